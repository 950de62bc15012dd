// The message layer without a connection: the key|value getters and prefix strippers on tables of
// texts, the reading of received messages, the validation of zezu records by length and flag, and
// the TCP stream's cutting into messages (split markers, several messages per read, marker bytes
// inside data, the pending bound).
#include "engine/util/LittleEndian.h"
#include "source/session/ChatPrefixes.h"
#include "source/session/KeyValueGetters.h"
#include "source/session/NetMessage.h"
#include "source/session/TcpFrameReader.h"
#include "source/session/ZezuUpdatePacket.h"
#include "tests/support/engine/HeadlessTest.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

namespace {

class MessageFormatTest : public testsupport::HeadlessTest {};

TEST_F(MessageFormatTest, KeyValueStringFindsValuesByPrefix)
{
    struct Case {
        const char* text;
        const char* key;
        bool lineStartOnly;
        bool found;
        const char* value;
    };
    const Case cases[] = {
        {"action|log\nmsg|hello\n", "msg|", false, true, "hello"},
        {"action|log\nmsg|hello\n", "sg|", false, true, "hello"},
        {"action|log\nmsg|\n", "msg|", false, true, ""},
        {"action|log\nmsg|", "msg|", false, true, ""},
        {"name|Bob\r\nnext|1", "name|", false, true, "Bob"},
        {"xplayer_chat=a\nplayer_chat=b", "player_chat=", true, true, "b"},
        {"xplayer_chat=a\nplayer_chat=b", "player_chat=", false, true, "a"},
        {"a|1|player_chat=c", "player_chat=", true, true, "c"},
        {"action|log", "msg|", false, false, "untouched"},
    };
    for (const Case& c : cases) {
        std::string value = "untouched";
        EXPECT_EQ(GetKeyValueString(c.text, c.key, &value, 1, c.lineStartOnly), c.found) << c.text << " / " << c.key;
        EXPECT_EQ(value, c.value) << c.text << " / " << c.key;
    }
    // The text ends at its first 0 byte.
    std::string value;
    EXPECT_FALSE(GetKeyValueString(std::string("a|1\0msg|x", 9), "msg|", &value));
    // A later occurrence.
    EXPECT_TRUE(GetKeyValueString("k|1\nk|2\n", "k|", &value, 2));
    EXPECT_EQ(value, "2");
}

TEST_F(MessageFormatTest, NumberVectorAndRectGetters)
{
    int32_t number = -7;
    EXPECT_TRUE(GetKeyValueInt("count|12abc", "count|", &number));
    EXPECT_EQ(number, 12);
    EXPECT_TRUE(GetKeyValueInt("count|", "count|", &number));
    EXPECT_EQ(number, 0);
    EXPECT_TRUE(GetKeyValueInt("count|-42\n", "count|", &number));
    EXPECT_EQ(number, -42);
    EXPECT_TRUE(GetKeyValueInt("count|99999999999", "count|", &number));
    EXPECT_EQ(number, 2147483647);
    number = 5;
    EXPECT_FALSE(GetKeyValueInt("other|1", "count|", &number));
    EXPECT_EQ(number, 5);

    CL_Vec2<float> vector{9.0f, 9.0f};
    EXPECT_TRUE(GetKeyValueVector2("pos|1.5|2\n", "pos|", &vector));
    EXPECT_EQ(vector, CL_Vec2<float>(1.5f, 2.0f));
    EXPECT_FALSE(GetKeyValueVector2("pos|3", "pos|", &vector));
    EXPECT_EQ(vector, CL_Vec2<float>(3.0f, 0.0f));

    CL_Rect<float> rect(9.0f, 9.0f, 9.0f, 9.0f);
    EXPECT_TRUE(GetKeyValueRect("r|1|2|3|4|5", "r|", &rect));
    EXPECT_EQ(rect, CL_Rect<float>(1.0f, 2.0f, 3.0f, 4.0f));
    EXPECT_FALSE(GetKeyValueRect("r|1|2|3", "r|", &rect));
    EXPECT_EQ(rect, CL_Rect<float>(0.0f, 0.0f, 0.0f, 0.0f));
    EXPECT_TRUE(Logged("not enough parts to make rect"));
}

TEST_F(MessageFormatTest, PrefixStrippers)
{
    struct Case {
        const char* text;
        int32_t cp;
        const char* afterCP;
        int32_t pl;
        const char* afterPL;
    };
    const Case cases[] = {
        {"CP:5_hello", 5, "hello", -1, "CP:5_hello"},
        {"abcCP:7_x", 7, "x", -1, "abcCP:7_x"},
        {"plain text", 1, "plain text", -1, "plain text"},
        {"CP:", 1, "CP:", -1, "CP:"},
        {"CP:12", 12, "", -1, "CP:12"},
        {"PL:12_text", 1, "PL:12_text", 12, "text"},
        {"PL:1a_text", 1, "PL:1a_text", -1, "PL:1a_text"},
        {"PL:_text", 1, "PL:_text", 0, "text"},
        {"XL:3_text", 1, "XL:3_text", -1, "XL:3_text"},
    };
    for (const Case& c : cases) {
        std::string text = c.text;
        EXPECT_EQ(StripCPPrefix(&text), c.cp) << c.text;
        EXPECT_EQ(text, c.afterCP) << c.text;
        text = c.text;
        EXPECT_EQ(StripPLPrefix(&text), c.pl) << c.text;
        EXPECT_EQ(text, c.afterPL) << c.text;
    }
    std::string text = "OID:ab12_rest";
    EXPECT_EQ(StripOIDPrefix(&text), "ab12");
    EXPECT_EQ(text, "rest");
    text = "no id";
    EXPECT_EQ(StripOIDPrefix(&text), "");
    EXPECT_EQ(text, "no id");
}

TEST_F(MessageFormatTest, ReceivedMessageTypeAndText)
{
    const uint8_t shortMessage[] = {3, 0, 0};
    EXPECT_EQ(GetMessageType(shortMessage, sizeof(shortMessage)), 0u);
    EXPECT_TRUE(Logged("Bad packet length, ignoring message"));

    // The last byte is the terminator's place, whatever it holds; a bare type word has no text.
    const uint8_t text[] = {3, 0, 0, 0, 'h', 'i', '!'};
    EXPECT_EQ(GetMessageType(text, sizeof(text)), 3u);
    EXPECT_EQ(GetMessageText(text, sizeof(text)), "hi");
    EXPECT_EQ(GetMessageText(text, 4), "");
    const uint8_t embedded[] = {3, 0, 0, 0, 'a', 0, 'b', 0};
    EXPECT_EQ(GetMessageText(embedded, sizeof(embedded)), "a");
}

// A type-4 message of `length` bytes: the record with `flags` and `extraLength`, the rest zeros.
std::vector<uint8_t> ZezuMessage(size_t length, uint32_t flags, uint32_t extraLength)
{
    std::vector<uint8_t> message(std::max<size_t>(length, kZezuMessageMinimumSize));
    WriteU32LE(message.data(), NET_MESSAGE_ZEZU_PACKET);
    WriteU32LE(message.data() + 4 + offsetof(ZezuUpdatePacket, flags), flags);
    WriteU32LE(message.data() + 4 + offsetof(ZezuUpdatePacket, extraDataLength), extraLength);
    message.resize(length);
    return message;
}

TEST_F(MessageFormatTest, ZezuRecordsAreCheckedAgainstTheirLength)
{
    struct Case {
        size_t length;
        uint32_t flags;
        uint32_t extraLength;
        bool accepted;
    };
    const Case cases[] = {
        {59, 0, 0, false},         {60, 0, 77, true},           {159, 0x8, 100, false},
        {160, 0x8, 100, true},     {161, 0x8, 100, true},       {60, 0x8, 0xFFFFFFF0, false},
        {60, 0x8, 0xFFFFFFFF, false}, {60, 0x8, 0, true},
    };
    for (const Case& c : cases) {
        std::vector<uint8_t> message = ZezuMessage(c.length, c.flags, c.extraLength);
        ZezuUpdatePacket* packet = GetZezuUpdatePacket(message.data(), message.size());
        EXPECT_EQ(packet != nullptr, c.accepted) << c.length << " bytes, flags " << c.flags;
        if (packet && (c.flags & kZezuFlagExtraData) == 0) {
            EXPECT_EQ(packet->extraDataLength, 0u);
            EXPECT_EQ(GetExtraData(packet), nullptr);
        }
    }
    EXPECT_TRUE(Logged("Packet too small for extended packet to be valid"));
    EXPECT_TRUE(Logged("Sizeof float is 4.  ZezuUpdatePacket size: 56"));
}

std::vector<uint8_t> Frame(uint32_t type, const std::string& payload)
{
    return BuildMessage(type, {payload, std::string_view(kTcpEndMarker, kTcpEndMarkerSize)});
}

std::vector<std::string> Feed(TcpFrameReader& reader, const std::vector<uint8_t>& bytes)
{
    std::vector<std::vector<uint8_t>> messages;
    EXPECT_TRUE(reader.Feed(bytes.data(), bytes.size(), &messages));
    std::vector<std::string> texts;
    for (const std::vector<uint8_t>& message : messages)
        texts.emplace_back(message.begin() + 4, message.end());
    return texts;
}

TEST_F(MessageFormatTest, TcpStreamIsCutAtEndMarkersAcrossReads)
{
    TcpFrameReader reader(true);
    std::vector<uint8_t> first = Frame(3, std::string("one\0", 4));
    // The marker's first three bytes end this read, its last byte starts the next.
    std::vector<uint8_t> split(first.begin(), first.end() - 1);
    EXPECT_TRUE(Feed(reader, split).empty());
    EXPECT_EQ(Feed(reader, {'!'}), std::vector<std::string>{std::string("one\0", 4)});
    EXPECT_TRUE(reader.Pending().empty());

    // Two whole messages and half of a third: two now, the half waits.
    std::vector<uint8_t> bytes = Frame(3, std::string("a\0", 2));
    const std::vector<uint8_t> second = Frame(3, std::string("b\0", 2));
    const std::vector<uint8_t> third = Frame(3, std::string("c\0", 2));
    bytes.insert(bytes.end(), second.begin(), second.end());
    bytes.insert(bytes.end(), third.begin(), third.begin() + 5);
    EXPECT_EQ(Feed(reader, bytes), (std::vector<std::string>{std::string("a\0", 2), std::string("b\0", 2)}));
    EXPECT_EQ(reader.Pending().size(), 5u);
    EXPECT_EQ(Feed(reader, std::vector<uint8_t>(third.begin() + 5, third.end())),
              std::vector<std::string>{std::string("c\0", 2)});

    // A marker right after another frames nothing.
    EXPECT_TRUE(Feed(reader, {'@', '.', '@', '!'}).empty());
}

TEST_F(MessageFormatTest, MarkerBytesInsideDataDoNotEndAMessage)
{
    TcpFrameReader server(true);
    // A sign text holding the marker: only the marker after the text's 0 byte ends it.
    const std::string sign = std::string("action|log\nmsg|look @.@! here") + '\0';
    EXPECT_EQ(Feed(server, Frame(3, sign)), std::vector<std::string>{sign});

    // A record whose extra data holds the marker: the record's length decides.
    const std::vector<uint8_t> head = ZezuMessage(60, kZezuFlagExtraData, 8);
    const std::vector<uint8_t> record =
        BuildMessage(NET_MESSAGE_ZEZU_PACKET, {std::string_view(reinterpret_cast<const char*>(head.data()) + 4, 56),
                                               "x@.@!yz0", std::string_view(kTcpEndMarker, kTcpEndMarkerSize)});
    std::vector<std::vector<uint8_t>> messages;
    ASSERT_TRUE(server.Feed(record.data(), record.size(), &messages));
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(messages[0].size(), 68u);

    // The client's own texts carry no terminator: the first marker ends them.
    TcpFrameReader client(false);
    EXPECT_EQ(Feed(client, Frame(2, "action|quit")), std::vector<std::string>{"action|quit"});
}

// The reader's work stays proportional to the bytes fed, however they are cut: a long text whose
// end is still to come is not scanned again on every read, and many messages in one read are not
// each followed by moving the rest of the read.
TEST_F(MessageFormatTest, TcpFramingWorkGrowsWithTheBytesNotTheirSquare)
{
    constexpr size_t kTextSize = 1024 * 1024;
    constexpr size_t kReadSize = 1024;
    // One full read of the client's.
    constexpr size_t kManySize = 64 * 1024;
    struct Case {
        const char* what;
        std::vector<uint8_t> stream;
        size_t messages;
    };
    // A text whose 0 byte and marker arrive only in its last read; marker bytes inside it (not after
    // a 0 byte) end nothing.
    std::string longText(kTextSize, 't');
    for (size_t at = 1000; at + 4 < longText.size(); at += 100000)
        longText.replace(at, kTcpEndMarkerSize, kTcpEndMarker);
    std::vector<uint8_t> manySmall;
    for (size_t i = 0; i < kManySize / 16; ++i) {
        const std::vector<uint8_t> frame = Frame(3, std::string("action|x\0", 9));
        manySmall.insert(manySmall.end(), frame.begin(), frame.end());
    }
    const Case cases[] = {
        {"one long text in small reads", Frame(3, longText + '\0'), 1},
        {"many small texts in one read", manySmall, kManySize / 16},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TcpFrameReader reader(true);
        const size_t readSize = c.messages == 1 ? kReadSize : c.stream.size();
        std::vector<std::vector<uint8_t>> messages;
        for (size_t at = 0; at < c.stream.size(); at += readSize)
            ASSERT_TRUE(reader.Feed(c.stream.data() + at, std::min(readSize, c.stream.size() - at), &messages));
        EXPECT_EQ(messages.size(), c.messages);
        EXPECT_TRUE(reader.Pending().empty());
        EXPECT_LE(reader.GetWorkByteCount(), 2 * c.stream.size());
    }
}

TEST_F(MessageFormatTest, TcpBytesWithoutAnEndAreBounded)
{
    TcpFrameReader reader(true, 64);
    std::vector<uint8_t> bytes(40, 'x');
    std::vector<std::vector<uint8_t>> messages;
    EXPECT_TRUE(reader.Feed(bytes.data(), bytes.size(), &messages));
    EXPECT_FALSE(reader.Feed(bytes.data(), bytes.size(), &messages));
    EXPECT_TRUE(reader.Pending().empty());
    EXPECT_TRUE(messages.empty());

    // A record announcing more extra data than the bound can never complete: it is refused as soon
    // as the header arrives, before the bytes it announces (and what follows them) are waited for.
    // One announcing the bound exactly, less the record, may still complete.
    TcpFrameReader small(true, 100);
    const std::vector<uint8_t> huge = ZezuMessage(60, kZezuFlagExtraData, 0xFFFFFF00);
    EXPECT_FALSE(small.Feed(huge.data(), huge.size(), &messages));
    EXPECT_TRUE(small.Pending().empty());
    const std::vector<uint8_t> fits = ZezuMessage(60, kZezuFlagExtraData, 100 - 60);
    EXPECT_TRUE(small.Feed(fits.data(), fits.size(), &messages));
    EXPECT_TRUE(messages.empty());
}

}  // namespace
