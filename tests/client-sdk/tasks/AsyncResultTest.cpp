// Result handles without a running job: sharing of the call and its value, completion by code, cancellation,
// child calls, the batch of per-key calls and the printout.
#include "corservices/core/log/EventLog.h"
#include "corservices/core/tasks/AsyncResultInternal.h"
#include "tests/client-sdk/tasks/TaskTestSupport.h"

#include <corservices/core/containers/Vector.h>
#include <corservices/core/errors/Errors.h>
#include <corservices/core/tasks/AsyncResult.h>
#include <corservices/core/tasks/AsyncResultBatch.h>
#include <corservices/core/types/String.h>

#include "tests/support/client-sdk/LibraryInstance.h"
#include "tests/support/client-sdk/TestHost.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <atomic>
#include <thread>
#include <utility>

namespace corservices {
namespace {

using ::testing::StartsWith;
using cstest::LibraryInstance;
using cstest::printout;
using cstest::TestHost;

// Drives the job side of a call by hand through AsyncResultInternal and reads the outcome back
// through the caller's handles, AsyncResult and AsyncResultBase. All handles of one call point at
// the same state, so a test usually changes it through one handle and checks it through another,
// or through the reference count in the printout. Completion is final: whichever of setToComplete
// and cancel comes first fixes the state and the error. What the library reports as a broken
// expectation arrives at TestHost and is checked there.
constexpr std::uint32_t kNoLine = 0xFFFFFFFFu;

// Has neither constructor nor member initialisers, so its fields are zero only if the result's
// storage is value-initialised; ValuesStartZeroEmptyOrNull relies on that.
struct PlainRecord {
    int count;
    double ratio;
    bool flag;
};

class AsyncResultTest : public ::testing::Test {
protected:
    // Part of the fixture, so it exists before a test's body begins and goes only after the
    // handles local to that body.
    LibraryInstance m_instance;
};

TEST_F(AsyncResultTest, ANewHandleIsAnAvailableCallOfItsOwn)
{
    const AsyncResultBase result;
    EXPECT_TRUE(result.isAvailable());
    EXPECT_FALSE(result.isProcessing() || result.hasSucceeded() || result.hasFailed() || result.isCanceled());
    EXPECT_EQ(result.getDescription(), nullptr);
    // A call that has not completed carries this code with "N/A" rather than 0, because 0 is the
    // code of success.
    EXPECT_EQ(result.getError().m_code, 0x7FFFFFFFu);
    EXPECT_EQ(result.getError().m_message, String("N/A"));
    EXPECT_EQ(result.getRetryCount(), 0u);
    EXPECT_FALSE(result.isDelayed());
    // The code is printed in hexadecimal without a prefix. RefCount 1 is the handle itself, and
    // CallId stays 0 until the call is started.
    EXPECT_EQ(printout(result), "Async Result: \nDescription: \nState: Available\n"
                                "ErrorCode: Error Details: N/A [7fffffff]\nRefCount: 1\nCallId: 0\n");
    // Two calls made alike are still two calls.
    EXPECT_NE(AsyncResult<int>("same"), AsyncResult<int>("same"));
    // Nothing but identity can tell these two apart: description, state and value are equal, so
    // equality must compare the shared call.
    EXPECT_NE(AsyncResult<int>(), AsyncResult<int>());
}

TEST_F(AsyncResultTest, AStartedCallHasAnIdUntilItCompletes)
{
    // The job side starting calls without a job, as the scheduler does when it runs one.
    struct Call : AsyncResultInternal<int> {
        using AsyncResultInternal<int>::AsyncResultInternal;
        using AsyncResultBase::initiateCall;
    };
    Call first("first");
    Call second("second");
    EXPECT_EQ(first.getCallId(), 0u);
    first.initiateCall();
    second.initiateCall();
    EXPECT_NE(first.getCallId(), 0u);
    // Ids are handed out in sequence, so this holds only while nothing else starts a call between
    // the two.
    EXPECT_EQ(second.getCallId(), first.getCallId() + 1);

    first.setToComplete(ErrorDetails(0, "OK", nullptr, 0));
    // Completion puts the id back to 0. With ids n and n+1 given so far, the third call below must
    // get n+2 and not the freed n.
    EXPECT_EQ(first.getCallId(), 0u);
    Call third("third");
    third.initiateCall();
    EXPECT_EQ(third.getCallId(), second.getCallId() + 1) << "the id of a completed call is not given again";
    second.setToComplete(ErrorDetails(0, "OK", nullptr, 0));
    third.setToComplete(ErrorDetails(0, "OK", nullptr, 0));
}

TEST_F(AsyncResultTest, CopiesMovesAndAssignmentsShareTheCallAndItsValue)
{
    AsyncResultInternal<int> internal("Test::operation");
    const AsyncResult<int> returned(internal);
    AsyncResult<int> copy(returned);
    // A handle of its own to move from, so that the source can still be examined after the move.
    AsyncResult<int> movedFrom(returned);
    const AsyncResult<int> moved(std::move(movedFrom));
    EXPECT_EQ(returned, internal);
    EXPECT_EQ(copy, internal);
    EXPECT_EQ(moved, internal);
    // Moving copies: the source still shares the call.
    EXPECT_EQ(movedFrom, internal);

    internal.setResult(5);
    // getResult gives a reference into the shared value: 5 set by the job side plus 2 added here
    // reads as 7 through every handle of the call.
    copy.getResult() += 2;
    EXPECT_EQ(returned.getResult(), 7);
    EXPECT_EQ(moved.getResult(), 7);
    // Compares the pointers, not the text: the handles share one description.
    EXPECT_EQ(returned.getDescription(), internal.getDescription());

    AsyncResult<int> other("Test::other");
    other.getResult() = 40;
    // Assignment moves the handle to the other call and does not write into the old one, so
    // `returned` still reads 7 while `copy` reads 40.
    copy = other;
    EXPECT_EQ(copy, other);
    EXPECT_EQ(copy.getResult(), 40);
    EXPECT_EQ(returned.getResult(), 7);
    AsyncResult<int>& sameHandle = copy;
    // Self-assignment must leave the handle on its call with the value intact.
    copy = sameHandle;
    EXPECT_EQ(copy.getResult(), 40);
    // The holders are `other` and `copy`. A self-assignment that released or acquired once too
    // often would show here as 1 or 3.
    EXPECT_EQ(cstest::printedField(other, "RefCount"), "2");
}

TEST_F(AsyncResultTest, TheValueOfTheLastHolderOutlivesTheOthers)
{
    AsyncResult<String> kept;
    {
        AsyncResultInternal<String> first("Test::first");
        first.setResult("text");
        // Leaves the call `kept` was created with and joins the one of `first`, whose own handle
        // ends with this scope.
        kept = first;
    }
    EXPECT_EQ(kept.getResult(), String("text"));
    EXPECT_EQ(cstest::printedField(kept, "RefCount"), "1");
}

TEST_F(AsyncResultTest, ValuesStartZeroEmptyOrNull)
{
    EXPECT_FALSE(AsyncResult<bool>().getResult());
    EXPECT_EQ(AsyncResult<unsigned int>().getResult(), 0u);
    EXPECT_EQ(AsyncResult<void*>().getResult(), nullptr);
    EXPECT_TRUE(AsyncResult<String>().getResult().isEmpty());
    EXPECT_TRUE(AsyncResult<Vector<int>>().getResult().empty());
    const PlainRecord record = AsyncResult<PlainRecord>().getResult();
    EXPECT_EQ(record.count, 0);
    EXPECT_EQ(record.ratio, 0.0);
    EXPECT_FALSE(record.flag);
}

TEST_F(AsyncResultTest, TheCodeOfTheCompletionChoosesTheFinalState)
{
    // There is no column for failure because it is derived: whatever did not succeed has failed,
    // cancelled calls included. 0xFFFE and 0xFFFD count as cancelled, while their neighbour 0xFFFF
    // is an ordinary failure like 5.
    const struct {
        Errors::ErrorCode code;
        bool succeeded;
        bool cancelled;
    } cases[] = {
        {0, true, false},
        {5, false, false},
        {0xFFFE, false, true},
        {0xFFFD, false, true},
        {0xFFFF, false, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.code);
        // A new call for each case, since a completed one would keep its first code.
        AsyncResultInternal<int> result("Test::complete");
        const ErrorDetails details(c.code, "message", "core/tasks/Test.cpp", 12);
        result.setToComplete(details);
        EXPECT_EQ(result.hasSucceeded(), c.succeeded);
        EXPECT_EQ(result.isCanceled(), c.cancelled);
        EXPECT_EQ(result.hasFailed(), !c.succeeded);
        EXPECT_FALSE(result.isProcessing() || result.isAvailable());
        EXPECT_EQ(result.getError().m_code, c.code);
        EXPECT_EQ(result.getError().m_message, String("message"));
        EXPECT_STREQ(result.getError().m_file, "core/tasks/Test.cpp");
        EXPECT_EQ(result.getError().m_line, 12u);
        EXPECT_EQ(Errors::isCancelErrorCode(c.code), c.cancelled);
    }
    // Going straight from available to complete, without ever processing, is allowed and reports
    // nothing.
    EXPECT_TRUE(TestHost::instance().takeHostAsserts().empty());
}

TEST_F(AsyncResultTest, ACallCompletesOnlyOnce)
{
    AsyncResultInternal<int> result("Test::twice");
    result.setToComplete(ErrorDetails(0, "first", nullptr, 1));
    // The second completion is dropped whole: neither its code 5 nor its message replaces the
    // first, and the host is told once.
    result.setToComplete(ErrorDetails(5, "second", nullptr, 2));
    EXPECT_TRUE(result.hasSucceeded());
    EXPECT_EQ(result.getError().m_message, String("first"));
    const auto asserts = TestHost::instance().takeHostAsserts();
    ASSERT_EQ(asserts.size(), 1u);
    EXPECT_EQ(asserts[0].message, "setToComplete: Call is already in final state: CallSuccess");
    EXPECT_EQ(asserts[0].expression, "!isComplete()");
}

TEST_F(AsyncResultTest, CancellingAnAvailableCallCompletesItAndWinsOverLaterCompletions)
{
    // The line checked at the end is logged at Debug level.
    m_instance.eventLog().setLogLevel(LogLevel::Debug);
    m_instance.showPlainLines();
    AsyncResultInternal<int> result("Test::cancel");
    result.cancel();
    EXPECT_TRUE(result.isCanceled());
    EXPECT_TRUE(result.hasFailed());
    EXPECT_FALSE(result.hasSucceeded());
    EXPECT_EQ(result.getError().m_code, Errors::CANCELED);
    EXPECT_EQ(result.getError().m_message, String("Canceled from AsyncResultBase::cancel"));
    EXPECT_EQ(result.getError().m_file, nullptr);
    // A cancel has no source position: the file is null and the line is the largest 32-bit value
    // instead of 0.
    EXPECT_EQ(result.getError().m_line, kNoLine);

    // Unlike a second completion after a success, one that arrives after a cancel is ignored
    // without an assert, because a job may finish after its caller has given up.
    result.setToComplete(ErrorDetails(0, "late", nullptr, 0));
    result.cancel();
    EXPECT_TRUE(result.isCanceled());
    EXPECT_EQ(result.getError().m_message, String("Canceled from AsyncResultBase::cancel"));
    EXPECT_TRUE(TestHost::instance().takeHostAsserts().empty());
    const auto texts = cstest::takeLogTexts();
    ASSERT_GE(texts.size(), 2u);
    // The state still reads Available because the line is written before the cancel completes the
    // call.
    EXPECT_THAT(texts[0], StartsWith("[CorServices - Debug| Async]: Canceling Async Result:  Description: Test::cancel "
                             "State: Available "));
}

TEST_F(AsyncResultTest, CancellingACompletedCallChangesNothing)
{
    AsyncResultInternal<int> result("Test::done");
    result.setToComplete(ErrorDetails(7, "failed", nullptr, 3));
    // The call keeps its code 7; a cancel that comes too late does not turn a failure into a
    // cancellation.
    result.cancel();
    EXPECT_FALSE(result.isCanceled());
    EXPECT_EQ(result.getError().m_code, 7u);
}

TEST_F(AsyncResultTest, ChildrenReportTheirDelayUpTheTree)
{
    AsyncResultInternal<int> root("Test::root");
    AsyncResultInternal<int> child("Test::child");
    AsyncResultInternal<int> grandchild("Test::grandchild");
    root.addChildAsync(child);
    child.addChildAsync(grandchild);
    // Only direct children are counted, so the grandchild does not make this 2.
    EXPECT_EQ(root.getChildAsyncCount(), 1u);
    EXPECT_FALSE(root.isDelayed());
    // The flag is set on the lowest call alone; both calls above it answer from their subtree.
    grandchild.setIsDelayed(true);
    EXPECT_TRUE(root.isDelayed());
    EXPECT_TRUE(child.isDelayed());
    grandchild.setIsDelayed(false);
    root.setIsDelayed(true);
    EXPECT_TRUE(root.isDelayed());
    // Delay travels upwards only: the root's own flag says nothing about its children.
    EXPECT_FALSE(child.isDelayed());
}

TEST_F(AsyncResultTest, CancellingTheChildrenCancelsEachChildButNotTheParent)
{
    AsyncResultInternal<int> parent("Test::parent");
    AsyncResultInternal<int> running("Test::running");
    AsyncResultInternal<int> finished("Test::finished");
    finished.setToComplete(ErrorDetails(0, "", nullptr, 0));
    parent.addChildAsync(running);
    parent.addChildAsync(finished);
    // The finished child is passed over since its state is final, and the parent stays available
    // although a child of it was cancelled.
    parent.cancelChildren();
    EXPECT_TRUE(running.isCanceled());
    EXPECT_TRUE(finished.hasSucceeded());
    EXPECT_TRUE(parent.isAvailable());
}

TEST_F(AsyncResultTest, RemovingAChildRemovesEveryEntryOfIt)
{
    AsyncResultInternal<int> parent("Test::parent");
    AsyncResultInternal<int> child("Test::child");
    AsyncResultInternal<int> other("Test::other");
    parent.addChildAsync(child);
    parent.addChildAsync(other);
    parent.addChildAsync(child);
    // Adding does not look for duplicates: child, other, child makes three entries, and the
    // removal below takes out two of them.
    EXPECT_EQ(parent.getChildAsyncCount(), 3u);
    parent.removeChildAsync(child);
    EXPECT_EQ(parent.getChildAsyncCount(), 1u);
    // Shows that the entry left is the one of `other`, which the count alone would not prove.
    other.setIsDelayed(true);
    EXPECT_TRUE(parent.isDelayed());
}

TEST_F(AsyncResultTest, DestroyingAHandleOfAChildDetachesTheChild)
{
    AsyncResultInternal<int> parent("Test::parent");
    AsyncResultInternal<int> child("Test::child");
    parent.addChildAsync(child);
    {
        // Any handle of the child, not only its last one.
        const AsyncResultInternal<int> copy(child);
    }
    // The child is still alive through `child`, yet the end of the copy took it out of the tree.
    // Code that copies the handle of an attached call must expect this.
    EXPECT_EQ(parent.getChildAsyncCount(), 0u);
    child.setIsDelayed(true);
    EXPECT_FALSE(parent.isDelayed());
    {
        AsyncResultInternal<int> shortLived("Test::shortLived");
        parent.addChildAsync(shortLived);
    }
    EXPECT_EQ(parent.getChildAsyncCount(), 0u);
}

// A job attaches a call below its caller's result and takes it out again while the host, on its own thread,
// asks the tree for its delay and retries and copies and drops handles of the call (each drop detaches it).
TEST_F(AsyncResultTest, TheTreeMayBeChangedOnOneThreadWhileAnotherReadsIt)
{
    AsyncResultInternal<int> parent("Test::parent");
    AsyncResultInternal<int> child("Test::child");
    // Makes the parent's answer depend on whether the child is attached at that moment, so each
    // read has to look into the list being changed.
    child.setIsDelayed(true);
    std::atomic<bool> done{false};
    std::thread job([&] {
        for (int i = 0; i < 2000; ++i) {
            parent.addChildAsync(child);
            parent.removeChildAsync(child);
        }
        done.store(true);
    });
    while (!done.load()) {
        // Dropping this copy may detach the child before the job does, so removeChildAsync must
        // accept a child that is no longer there.
        const AsyncResult<int> copy(child);
        EXPECT_EQ(copy.getRetryCount(), 0u);
        // The answer is not checked, as both are right while the job is running.
        parent.isDelayed();
    }
    // The checks below need the job finished: its last action is a removal, so no child may be
    // left.
    job.join();
    EXPECT_EQ(parent.getChildAsyncCount(), 0u);
    EXPECT_FALSE(parent.isDelayed());
    EXPECT_TRUE(TestHost::instance().takeHostAsserts().empty());
}

TEST_F(AsyncResultTest, ARetryCountMayOnlyRise)
{
    AsyncResultInternal<int> result("Test::retries");
    result.setRetryCount(3);
    // Repeating the current value is accepted; only a smaller one, such as 1 after 3, is reported.
    result.setRetryCount(3);
    EXPECT_TRUE(TestHost::instance().takeHostAsserts().empty());
    result.setRetryCount(1);
    const auto asserts = TestHost::instance().takeHostAsserts();
    ASSERT_EQ(asserts.size(), 1u);
    EXPECT_EQ(asserts[0].message, "Invalid retry count value : 1");
    EXPECT_EQ(asserts[0].expression, "value >= retryCount");
    // Only a processing root reports its table.
    EXPECT_EQ(result.getRetryCount(), 0u);
}

TEST_F(AsyncResultTest, ABatchHoldsOneNewCallPerDistinctKey)
{
    // Key 3 appears twice but gets a single call, hence two children for three keys.
    const Vector<int> keys = {3, 1, 3};
    const AsyncResultBatch<int, void*> batch(keys, "Test::batch");
    EXPECT_TRUE(batch.isAvailable());
    const auto& children = batch.getResult();
    ASSERT_EQ(children.size(), 2u);
    for (const auto& [key, child] : children) {
        SCOPED_TRACE(key);
        EXPECT_TRUE(child.isAvailable());
        EXPECT_STREQ(child.getDescription(), "Test::batch");
        // Children take over the batch's description, but each is a call separate from the batch.
        EXPECT_NE(child, batch);
    }
    EXPECT_NE(children.at(1), children.at(3));

    const AsyncResultBatch<int, void*> empty(Vector<int>(), "Test::empty");
    EXPECT_TRUE(empty.getResult().empty());
    EXPECT_TRUE(empty.isAvailable());
}

TEST_F(AsyncResultTest, ABatchMadeOnAnExistingCallSharesItAndAddsItsChildren)
{
    AsyncResultInternal<Map<int, AsyncResult<void*>>> operation("Test::operation");
    // Sharing the call means the children are put into the operation's own result map, where both
    // handles find them.
    const AsyncResultBatch<int, void*> batch(Vector<int>{7, 8}, operation);
    EXPECT_EQ(batch, operation);
    ASSERT_EQ(operation.getResult().size(), 2u);
    EXPECT_STREQ(operation.getResult().at(7).getDescription(), "Test::operation");
    EXPECT_EQ(operation.getResult().at(8), batch.getResult().at(8));
    // A key already present gets a new call.
    const AsyncResult<void*> before = operation.getResult().at(7);
    // Replaces the child of key 7 and leaves key 8, so the size stays 2. `before` keeps the old
    // call alive for the comparison.
    const AsyncResultBatch<int, void*> again(Vector<int>{7}, operation);
    EXPECT_NE(operation.getResult().at(7), before);
    EXPECT_EQ(operation.getResult().size(), 2u);
    // Made from the call alone, the batch adds nothing.
    const AsyncResultBatch<int, void*> joined(operation);
    EXPECT_EQ(joined, operation);
    EXPECT_EQ(joined.getResult().size(), 2u);
}

}  // namespace
}  // namespace corservices
