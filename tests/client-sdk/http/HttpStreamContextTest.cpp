// The shared state of a streamed request as both sides use it: the host lends buffers and takes them back with
// the notifications, the transfer reads and writes them by stream offset.
#include "corservices/core/http/HttpStreamContextData.h"

#include <corservices/core/http/HttpStreamContext.h>
#include <corservices/core/memory/Allocation.h>

#include <gtest/gtest.h>

#include <cstring>
#include <vector>

namespace corservices {
namespace {

using Code = HttpStreamNotification::Code;

// Stops at None, which popNotification gives once nothing is queued. Returned buffers are left
// alone: they are fetched separately with popBuffer, one for each BufferReturned.
std::vector<Code> drain(HttpStreamContext& stream)
{
    std::vector<Code> codes;
    for (Code code = stream.popNotification(); code != HttpStreamNotification::None; code = stream.popNotification())
        codes.push_back(code);
    return codes;
}

class CountingResumer : public HttpStreamResumer {
public:
    void resume() override { ++calls; }
    int calls = 0;
};

TEST(HttpStreamContextTest, ADownloadFillsLentBuffersInOrderAndHandsEachBackOnceFull)
{
    HttpStreamContext host;
    HttpStreamContextData& transfer = host.getData();
    std::vector<unsigned char> first(8192), second(8192), third(8192);
    transfer.announceContentLength(20000);
    transfer.requestBuffer();
    // Nothing has been lent since the first ask, so this one adds no notification: the host sees a
    // single BufferWanted for the two calls.
    transfer.requestBuffer();
    EXPECT_EQ(drain(host), (std::vector<Code>{HttpStreamNotification::StatusReceived, HttpStreamNotification::BufferWanted}));
    EXPECT_EQ(host.getContentLength(), 20000u);

    host.pushBuffer(HttpBuffer(first.data(), 8192));
    host.pushBuffer(HttpBuffer(second.data(), 8192));
    EXPECT_EQ(transfer.getAvailableSize(0), 16384u);
    // A view stops at the end of the buffer it starts in: 10000 bytes asked for at offset 0 give
    // 8192, and the rest takes another call at offset 8192.
    HttpEntityBuffer view = transfer.getBufferView(0, 10000);
    EXPECT_EQ(view.m_data, first.data());
    EXPECT_EQ(view.m_size, 8192u);
    std::memset(view.m_data, 'a', view.m_size);
    // Asking for offset 8192 shows that bytes 0 to 8191 are done with, and that is what hands the
    // first buffer back. The second stays with the transfer, so only one pop finds a buffer.
    view = transfer.getBufferView(8192, 10000);
    EXPECT_EQ(view.m_data, second.data());
    EXPECT_EQ(view.m_size, 8192u);
    EXPECT_EQ(drain(host), std::vector<Code>{HttpStreamNotification::BufferReturned});
    const HttpBuffer full = host.popBuffer();
    EXPECT_EQ(full.getData(), first.data());
    EXPECT_EQ(full.getSize(), 8192u);
    EXPECT_EQ(host.popBuffer().getData(), nullptr);

    // Once the host has lent again, the transfer may ask again.
    host.pushBuffer(HttpBuffer(third.data(), 8192));
    transfer.requestBuffer();
    // The third buffer starts at offset 16384, which leaves 20000 - 16384 = 3616 bytes for it.
    // Moving there returns the second buffer; finish(20000) then returns the third with size 3616,
    // not its capacity, ahead of RequestRemoved.
    EXPECT_EQ(transfer.getBufferView(16384, 3616).m_data, third.data());
    transfer.finish(20000);
    EXPECT_EQ(drain(host), (std::vector<Code>{HttpStreamNotification::BufferWanted, HttpStreamNotification::BufferReturned,
                                              HttpStreamNotification::BufferReturned,
                                              HttpStreamNotification::RequestRemoved}));
    EXPECT_EQ(host.popBuffer().getSize(), 8192u);
    EXPECT_EQ(host.popBuffer().getSize(), 3616u);
    EXPECT_EQ(host.popBuffer().getData(), nullptr);
}

TEST(HttpStreamContextTest, BuffersThatCannotBeUsedComeBackAtOnceEmpty)
{
    HttpStreamContext host;
    HttpStreamContextData& transfer = host.getData();
    unsigned char bytes[16];
    host.pushBuffer(HttpBuffer(bytes, 0));
    EXPECT_EQ(host.popBuffer().getData(), bytes);

    host.pushBuffer(HttpBuffer(bytes, 16));
    host.notifyCancel();
    EXPECT_TRUE(transfer.getBufferView(0, 16).isEmpty());
    EXPECT_EQ(transfer.getAvailableSize(0), 0u);
    // After a cancel the ask is dropped: the list drained at the end of the request holds no
    // BufferWanted.
    transfer.requestBuffer();
    // Starting at bytes + 8 gives this buffer an address of its own, so the pop tells it apart
    // from the one at bytes, which is still held.
    host.pushBuffer(HttpBuffer(bytes + 8, 8));
    EXPECT_EQ(host.popBuffer().getData(), bytes + 8);
    // The buffer lent before the cancel comes back only when the request is removed, unused.
    transfer.finish(0);
    const HttpBuffer lent = host.popBuffer();
    EXPECT_EQ(lent.getData(), bytes);
    EXPECT_EQ(lent.getSize(), 0u);
    EXPECT_EQ(drain(host), (std::vector<Code>{HttpStreamNotification::BufferReturned,
                                              HttpStreamNotification::BufferReturned,
                                              HttpStreamNotification::BufferReturned,
                                              HttpStreamNotification::RequestRemoved}));
    host.pushBuffer(HttpBuffer(bytes, 16));
    EXPECT_EQ(host.popBuffer().getData(), bytes);
}

TEST(HttpStreamContextTest, APushResumesThePausedTransferAndCopiesShareOneStream)
{
    HttpStreamContext host;
    const HttpStreamContext copy = host;
    const SmartPtr<CountingResumer> resumer(newObject<CountingResumer>(CORSERVICES_HERE));
    host.getData().setResumer(SmartPtr<HttpStreamResumer>(resumer.getPtr()));
    unsigned char bytes[4];
    // A temporary made from the copy lends the buffer and is gone after this statement, yet host
    // finds the 4 bytes: the loan is held by the shared state, not by one handle.
    HttpStreamContext(copy).pushBuffer(HttpBuffer(bytes, 4));
    EXPECT_EQ(resumer->calls, 1);
    EXPECT_EQ(host.getData().getAvailableSize(0), 4u);
    host.getData().finish(0);
    // A finished stream has no transfer to wake, so this push leaves the resumer's count at 1.
    host.pushBuffer(HttpBuffer(bytes, 4));
    EXPECT_EQ(resumer->calls, 1);
    // Nothing was popped, so all three are still queued: BufferReturned and RequestRemoved from
    // finish, then BufferReturned for the late push.
    EXPECT_EQ(host.getNotificationCount(), 3u);
}

}  // namespace
}  // namespace corservices
