// The parser: numbers, strings and escapes byte for byte, literals by prefix, blanks, failures with their
// positions, the nesting and node bounds, trailing text, texts that end in the middle of a string or an escape, and
// the blocks that hold the texts of a parse for as long as any of them lives.
#include "corservices/core/json/JsonParser.h"

#include "corservices/core/json/JsonNodesPoolManager.h"
#include "corservices/core/json/cJSON.h"

#include "tests/client-sdk/json/JsonTestFixture.h"

#include <corservices/core/memory/AllocationKind.h>

#include <gtest/gtest.h>

#include <cfloat>
#include <charconv>
#include <climits>
#include <cmath>
#include <cstring>
#include <memory>
#include <string>

namespace corservices {
namespace {

using cstest::TestHost;

// Feeds literal and generated texts to cJSON_Parse and cJSON_ParseWithOpts and compares the
// resulting trees, end positions and error positions with expected values. Most tests walk a table
// of cases: parse, check the node, then give the tree back with cJSON_Delete before the next case.
// The tests share state that outlives a single parse: the last error pointer, the node pools and
// the block counts of TestHost. Memory tests therefore compare against a count taken at their
// start, and a test that makes the host refuse allocations must lift the refusal before going on.
class JsonParserTest : public cstest::JsonTest {};

// Pins how far the number reader goes as well as what it returns. One leading zero is skipped and
// digits may follow it only if the next is not zero: "0123" is 123 with 4 bytes consumed, while
// "00" stops after 1. A point without a digit behind it is left unread, so "1.e5" is 1 with 1 byte
// consumed, but a bare exponent mark is taken, so "1e" consumes 2. A lone "-" reads as negative
// zero.
TEST_F(JsonParserTest, Numbers)
{
    // The integer field is the double cut towards zero, so -2.75 gives -2. Values beyond the int
    // range, on the evidence of 3000000000 and the infinity from "1e999", are expected as INT_MIN
    // and not as INT_MAX.
    const struct {
        const char* text;
        double value;
        int integer;
        std::size_t consumed;
    } cases[] = {
        {"0", 0, 0, 1},
        {"0123", 123, 123, 4},
        {"-", -0.0, 0, 1},
        {"-17", -17, -17, 3},
        {"2.75", 2.75, 2, 4},
        {"-2.75", -2.75, -2, 5},
        {"2e3", 2000, 2000, 3},
        {"1E+2", 100, 100, 4},
        {"25e-1", 2.5, 2, 5},
        {"3000000000", 3e9, INT_MIN, 10},
        {"-2147483648", -2147483648.0, INT_MIN, 11},
        {"2147483647", 2147483647.0, INT_MAX, 10},
        {"1.", 1, 1, 1},
        {"1.e5", 1, 1, 1},
        {"00", 0, 0, 1},
        {"1e", 1, 1, 2},
        {"0e999", 0, 0, 5},
        {"1e999", HUGE_VAL, INT_MIN, 5},
        {"1e-999", 0, 0, 6},
        {"7e99999999999999999999", HUGE_VAL, INT_MIN, 22},
    };
    for (const auto& c : cases) {
        const char* end = nullptr;
        cJSON* node = cJSON_ParseWithOpts(c.text, &end, 0);
        ASSERT_NE(node, nullptr) << c.text;
        EXPECT_EQ(node->type, cJSON_Number) << c.text;
        EXPECT_EQ(node->valuedouble, c.value) << c.text;
        // Negative zero compares equal to zero, so the value check alone would let "-" lose its
        // sign.
        EXPECT_EQ(std::signbit(node->valuedouble), std::signbit(c.value)) << c.text;
        EXPECT_EQ(node->valueint, c.integer) << c.text;
        EXPECT_EQ(static_cast<std::size_t>(end - c.text), c.consumed) << c.text;
        cJSON_Delete(node);
    }
}

// The digits and the exponent have to be weighed together. In "1" plus 400 zeros plus "e-400" the
// digits alone exceed the largest double, yet the value is exactly 1; "0." plus 400 zeros plus
// "1e401" is the same trap on the small side. Reading the two parts into doubles and multiplying
// them would give infinity or zero.
TEST_F(JsonParserTest, NumbersOfAnyLengthReadAsTheNearestDouble)
{
    const std::string zeros(400, '0');
    const std::string nines(1000, '9');
    // The last case is 2^53 + 1, which lies halfway between the doubles 9007199254740992 and
    // 9007199254740994; the tie goes to the even one, 9007199254740992. The two DBL_MAX neighbours
    // mark where rounding turns into infinity, and a thousand nines after the point round up to 1.
    const struct {
        std::string text;
        double value;
    } cases[] = {
        {"1" + zeros + "e-400", 1.0},
        {"-1" + zeros + "e-400", -1.0},
        {"0." + zeros + "1e401", 1.0},
        {"1" + zeros, HUGE_VAL},
        {"-0." + zeros + "1", -0.0},
        {"0." + nines, 1.0},
        {nines + "e-1000", 1.0},
        {"123.456", 123.456},
        {"0.1", 0.1},
        {"2.2250738585072014e-308", DBL_MIN},
        {"1.7976931348623157e308", DBL_MAX},
        {"1.7976931348623159e308", HUGE_VAL},
        {"9007199254740993", 9007199254740992.0},
    };
    for (const auto& c : cases) {
        // Some of these texts run to a thousand characters, so failure messages show the first 40.
        const std::string shown = c.text.substr(0, 40);
        cJSON* node = cJSON_Parse(c.text.c_str());
        ASSERT_NE(node, nullptr) << shown;
        EXPECT_EQ(node->valuedouble, c.value) << shown;
        EXPECT_EQ(std::signbit(node->valuedouble), std::signbit(c.value)) << shown;
        cJSON_Delete(node);
    }
}

// Uses std::from_chars as the reference, so a shortcut in the parser has to agree with a correctly
// rounded conversion to the last bit. The mantissas include 2^53 - 1, 2^53 and 2^53 + 1, around
// the point from which a double no longer holds all integers.
TEST_F(JsonParserTest, NumbersReadAsTheFullConversionReadsThem)
{
    // Around the bounds of the digits and powers of ten worked out directly, where a wrong rounding would show.
    const char* const mantissas[] = {"1", "7", "123456789", "4503599627370497", "9007199254740991",
                                     "9007199254740992", "9007199254740993", "18014398509481985", "99999999999999999"};
    for (const char* digits : mantissas) {
        for (int exponent = -26; exponent <= 26; ++exponent) {
            // The "0.00" form moves the decimal point, so the effective power of ten differs from
            // the written exponent: "0.007e5" is 7 times ten to the 2nd. The negative form checks
            // that the sign does not change the rounding.
            for (const std::string& text : {std::string(digits) + "e" + std::to_string(exponent),
                                            "-" + std::string(digits) + "e" + std::to_string(exponent),
                                            "0.00" + std::string(digits) + "e" + std::to_string(exponent)}) {
                double expected = 0;
                std::from_chars(text.data(), text.data() + text.size(), expected);
                cJSON* node = cJSON_Parse(text.c_str());
                ASSERT_NE(node, nullptr) << text;
                EXPECT_EQ(node->valuedouble, expected) << text;
                cJSON_Delete(node);
            }
        }
    }
    for (const char* text : {"1.05", "10.5", "100.000005", "0.30000000000000004", "123.456e-3", "-0.0", "-0e7"}) {
        double expected = 0;
        std::from_chars(text, text + std::strlen(text), expected);
        cJSON* node = cJSON_Parse(text);
        ASSERT_NE(node, nullptr) << text;
        EXPECT_EQ(node->valuedouble, expected) << text;
        // The list holds "-0.0" and "-0e7", whose sign the equality above cannot see.
        EXPECT_EQ(std::signbit(node->valuedouble), std::signbit(expected)) << text;
        cJSON_Delete(node);
    }
}

TEST_F(JsonParserTest, StringsAreFoundWhateverTheirLengthAndWhereverTheTextEnds)
{
    // Every length around the blocks the scan reads at once, with the stop bytes at every place, each text in a
    // block of exactly its own size so that a read past the terminator is caught.
    for (std::size_t length = 0; length <= 40; ++length) {
        const std::string plain(length, 'a');
        // The three forms are a closed string inside an array, a string cut off before its closing
        // quote, and one cut off right after a backslash. The last two are accepted as roots and
        // keep the text read so far; the dangling backslash adds nothing.
        for (const std::string& text : {"[\"" + plain + "\"]", "\"" + plain, "\"" + plain + "\\"}) {
            const std::size_t size = text.size() + 1;
            std::unique_ptr<char[]> exact(new char[size]);
            std::memcpy(exact.get(), text.c_str(), size);
            cJSON* node = cJSON_Parse(exact.get());
            ASSERT_NE(node, nullptr) << text;
            // In the bracketed form the string is the array's first child; in the other two it is
            // the root itself.
            const cJSON* string = node->type == cJSON_Array ? node->child : node;
            EXPECT_EQ(string->valuestring, plain) << text;
            cJSON_Delete(node);
        }
        // Replaces one letter by an escaped quote and moves it through all places. For length 3
        // and place 1 the source is a\"a and the decoded text a"a, so the escaped form is one byte
        // longer than the result. The same text serves as key and value, which takes both paths
        // through the string reader.
        for (std::size_t at = 0; at < length; ++at) {
            std::string escaped = plain;
            escaped.replace(at, 1, "\\\"");
            const std::string text = "{\"" + escaped + "\":\"" + escaped + "\"}";
            cJSON* node = cJSON_Parse(text.c_str());
            ASSERT_NE(node, nullptr) << text;
            std::string expected = plain;
            expected[at] = '"';
            EXPECT_EQ(cJSON_GetKey(node->child), expected) << text;
            EXPECT_EQ(node->child->valuestring, expected) << text;
            cJSON_Delete(node);
        }
    }
    // Strings on both sides of where the end of a long text is looked for ahead of the parse.
    std::string text = "[";
    // Lengths cycle from 0 to 36, so strings start and end at shifting offsets and empty ones are
    // among them.
    for (int i = 0; text.size() < 20000; ++i)
        text += "\"" + std::string(static_cast<std::size_t>(i % 37), 'b') + "\",";
    text += "\"last\"]";
    cJSON* node = cJSON_Parse(text.c_str());
    ASSERT_NE(node, nullptr);
    int index = 0;
    const cJSON* element = node->child;
    // Stops at the element without a successor, which is "last", so the index runs over the
    // generated strings alone and matches the counter that built them.
    for (; element->next; element = element->next, ++index)
        ASSERT_EQ(element->valuestring, std::string(static_cast<std::size_t>(index % 37), 'b')) << index;
    EXPECT_STREQ(element->valuestring, "last");
    cJSON_Delete(node);
}

TEST_F(JsonParserTest, StringsAndEscapes)
{
    const struct {
        const char* text;
        const char* bytes;
    } cases[] = {
        {R"("plain")", "plain"},
        {R"("\u00e9")", "\xC3\xA9"},
        {R"("\u00E9\u4e2D")", "\xC3\xA9\xE4\xB8\xAD"},
        {R"("\u007f\u0080\u07ff\u0800\uffff")", "\x7F\xC2\x80\xDF\xBF\xE0\xA0\x80\xEF\xBF\xBF"},
        {R"("\ud83d\ude00")", "\xF0\x9F\x98\x80"},
        {R"("a\u0000b")", "ab"},
        {R"("a\udc00b")", "ab"},
        {R"("\ud83dA")", "A"},
        {R"("\ud83d\u0041B")", "B"},
        {R"("\u12G4x")", "x"},
        {R"("\b\f\n\r\t")", "\b\f\n\r\t"},
        {R"("\"\\\/\q")", "\"\\/q"},
        {"\"raw \xE2\x82\xAC and \xFF bytes\"", "raw \xE2\x82\xAC and \xFF bytes"},
        {"\"unterminated", "unterminated"},
        {"\"ends in a backslash\\", "ends in a backslash"},
        {R"("\u00e)", ""},
        {R"("\ud83d\ude0)", ""},
        // Escape digits never run past the closing quote.
        {R"("\u12")", ""},
        {R"("x\u1"y")", "x"},
    };
    for (const auto& c : cases) {
        cJSON* node = cJSON_Parse(c.text);
        ASSERT_NE(node, nullptr) << c.text;
        EXPECT_EQ(node->type, cJSON_String) << c.text;
        EXPECT_STREQ(node->valuestring, c.bytes) << c.text;
        cJSON_Delete(node);
    }
}

TEST_F(JsonParserTest, EscapesCutOffByTheEndOfTheTextReadNothingBeyondIt)
{
    // Each text in a block of exactly its own size, so a read past the terminator is caught.
    for (const char* text : {"\"\\u", "\"\\u0", "\"\\u00e", "\"\\ud83d\\", "\"\\ud83d\\u", "\"\\ud83d\\ude0",
                             "\"\\", "[\"\\u12"}) {
        const std::size_t size = std::strlen(text) + 1;
        std::unique_ptr<char[]> exact(new char[size]);
        std::memcpy(exact.get(), text, size);
        cJSON* node = cJSON_Parse(exact.get());
        // Whether a text parses is not fixed here: the one that opens an array may fail for want
        // of its bracket. A string that does come back must be empty, since none of the texts has
        // a complete character.
        if (node) {
            EXPECT_STREQ(node->valuestring, "") << text;
            cJSON_Delete(node);
        }
    }
}

TEST_F(JsonParserTest, AStringEndsAtTheEndOfTheText)
{
    const struct {
        const char* text;
        std::size_t consumed;
    } cases[] = {
        {R"("abc" tail)", 5},
        {"\"abc", 4},
        {"\"abc\\", 5},
        {R"("\u12")", 6},
        {R"("\u00)", 5},
    };
    for (const auto& c : cases) {
        const char* end = nullptr;
        cJSON* node = cJSON_ParseWithOpts(c.text, &end, 0);
        ASSERT_NE(node, nullptr) << c.text;
        EXPECT_EQ(static_cast<std::size_t>(end - c.text), c.consumed) << c.text;
        cJSON_Delete(node);
    }
}

TEST_F(JsonParserTest, LiteralsContainersAndBlanks)
{
    // Literals match by prefix, so "nullx" is null followed by trailing text. Control bytes such
    // as 0x01 and 0x1F count as blanks like the space. The literal holding "[\x02" is split before
    // the 1 because a hex escape would otherwise take that digit as part of itself.
    const struct {
        const char* text;
        std::uint32_t type;
        int children;
    } cases[] = {
        {"null", cJSON_NULL, 0},
        {"nullx", cJSON_NULL, 0},
        {"true", cJSON_True, 0},
        {"false", cJSON_False, 0},
        {"[]", cJSON_Array, 0},
        {"{}", cJSON_Object, 0},
        {"[ ]", cJSON_Array, 0},
        {"{\x01}", cJSON_Object, 0},
        {"\x01\x1F [\x02" "1\x20,\t2\n,\r3\x1F]", cJSON_Array, 3},
        {R"({ "a" : 1 , "b":[ ] })", cJSON_Object, 2},
        {R"([[[]],{}])", cJSON_Array, 2},
    };
    for (const auto& c : cases) {
        cJSON* node = cJSON_Parse(c.text);
        ASSERT_NE(node, nullptr) << c.text;
        EXPECT_EQ(node->type, c.type) << c.text;
        EXPECT_EQ(cJSON_GetArraySize(node), c.children) << c.text;
        cJSON_Delete(node);
    }
    cJSON* truth = cJSON_Parse("true");
    EXPECT_EQ(truth->valueint, 1);
    cJSON_Delete(truth);
}

// The position is that of the first byte that does not fit. In "[nullx]" the literal ends at 4, so
// the x at 5 is reported as neither comma nor bracket; "[tru]" matches no literal and is reported
// at its start, 1. If the text runs out, the position is that of the terminator, as 2 for "[1".
TEST_F(JsonParserTest, FailuresReportWhereTheyHappened)
{
    const struct {
        const char* text;
        std::ptrdiff_t errorAt;
    } cases[] = {
        {"", 0},
        {"   ", 3},
        {"x", 0},
        {"[nullx]", 5},
        {"[1.e5]", 2},
        {"[1,]", 3},
        {"[1 2]", 3},
        {"[1", 2},
        {R"({"a" 1})", 5},
        {"{1:2}", 1},
        {R"({"a":1,})", 7},
        {R"({"a":})", 5},
        {R"({"a":1)", 6},
        {"[\"abc", 5},
        {"{\"abc", 5},
        {"+1", 0},
        {".5", 0},
        {"[tru]", 1},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(cJSON_Parse(c.text), nullptr) << c.text;
        ASSERT_NE(cJSON_GetErrorPtr(), nullptr) << c.text;
        EXPECT_EQ(cJSON_GetErrorPtr() - c.text, c.errorAt) << c.text;
    }
    EXPECT_EQ(cJSON_Parse(nullptr), nullptr);
    // A parse that succeeds clears the error left by the failures before it.
    cJSON_Delete(cJSON_Parse("[1]"));
    EXPECT_EQ(cJSON_GetErrorPtr(), nullptr);
}

TEST_F(JsonParserTest, TrailingTextIsIgnoredUnlessTheTextMustEnd)
{
    const char* text = "{} x";
    cJSON* lenient = cJSON_Parse(text);
    EXPECT_NE(lenient, nullptr);
    cJSON_Delete(lenient);

    EXPECT_EQ(cJSON_ParseWithOpts(text, nullptr, 1), nullptr);
    // Position 3 is the x itself, the blank before it having been skipped.
    EXPECT_EQ(cJSON_GetErrorPtr(), text + 3);

    const char* end = nullptr;
    const char* blanks = "[1] \n\t";
    cJSON* strict = cJSON_ParseWithOpts(blanks, &end, 1);
    ASSERT_NE(strict, nullptr);
    // With the end required, trailing blanks are consumed too, so the end pointer is on the
    // terminator, 6 bytes in.
    EXPECT_EQ(end, blanks + 6);
    cJSON_Delete(strict);
}

TEST_F(JsonParserTest, NestingIsBounded)
{
    for (const char* pair : {"[]", "{}"}) {
        // The limit itself must pass and one more must fail. The number in the middle is not a
        // container and takes no level.
        for (int depth : {JsonMaxNestingDepth, JsonMaxNestingDepth + 1}) {
            std::string text;
            for (int i = 0; i < depth; ++i)
                text += pair[0] == '[' ? "[" : R"({"k":)";
            text += pair[0] == '[' ? "1" : "1";
            for (int i = 0; i < depth; ++i)
                text += pair[1];
            cJSON* node = cJSON_Parse(text.c_str());
            EXPECT_EQ(node != nullptr, depth <= JsonMaxNestingDepth) << pair << " " << depth;
            cJSON_Delete(node);
        }
    }
    // A reply of nothing but openings is refused, not followed down.
    const std::string deep(1000000, '[');
    EXPECT_EQ(cJSON_Parse(deep.c_str()), nullptr);
}

// Every value, element and member is a node: a text needing more than the budget is refused, and its nodes, as
// those of any document, go back to the pools, whose memory goes back to the host beyond the reserve.
TEST_F(JsonParserTest, ATextOfMoreNodesThanTheBudgetIsRefused)
{
    const auto arrayOf = [](std::uint32_t elements) {
        std::string text = "[0";
        for (std::uint32_t i = 1; i < elements; ++i)
            text += ",0";
        return text + "]";
    };
    // All members carry the same name, so the test also shows that repeated names count separately
    // against the budget.
    const auto objectOf = [](std::uint32_t members) {
        std::string text = R"({"a":0)";
        for (std::uint32_t i = 1; i < members; ++i)
            text += R"(,"a":0)";
        return text + "}";
    };
    // The root takes a node of its own.
    const struct {
        std::string text;
        bool parses;
    } cases[] = {
        {arrayOf(JsonMaxNodesPerParse - 1), true},
        {arrayOf(JsonMaxNodesPerParse), false},
        {objectOf(JsonMaxNodesPerParse), false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text.substr(0, 8) + " of " + std::to_string(c.text.size()) + " bytes");
        cJSON* document = cJSON_Parse(c.text.c_str());
        EXPECT_EQ(document != nullptr, c.parses);
        cJSON_Delete(document);
        // Checked after refused texts as well as after the accepted one: the nodes made before the
        // refusal must have gone back, leaving at most 200 beyond the reserve.
        EXPECT_LE(JsonNodesPoolManager::getNumberOfPools() * 200, JsonNodesPoolManager::kReservedFreeNodes + 200);
    }
}

TEST_F(JsonParserTest, KeysMoveIntoTheNode)
{
    cJSON* object = cJSON_Parse(R"({"fifteen-bytes..":1,"sixteen-bytes...":2,"esc\u0061ped-to-15-b":3,"":4})");
    ASSERT_NE(object, nullptr);
    const cJSON* member = object->child;
    EXPECT_STREQ(member->key, "fifteen-bytes..");
    EXPECT_EQ(cJSON_LongKey(member), nullptr);
    member = member->next;
    EXPECT_STREQ(cJSON_LongKey(member), "sixteen-bytes...");
    member = member->next;
    EXPECT_STREQ(member->key, "escaped-to-15-b");
    EXPECT_EQ(cJSON_LongKey(member), nullptr);
    member = member->next;
    EXPECT_FALSE(cJSON_HasKey(member));
    // The values are numbers, so a text left in valuestring could only be a name that was not
    // moved out.
    for (member = object->child; member; member = member->next)
        EXPECT_EQ(member->valuestring, nullptr);
    cJSON_Delete(object);
}

TEST_F(JsonParserTest, AStringTheHostCannotHoldFailsTheParse)
{
    // The texts of a parse share blocks: the first text needs one, and a text too long for the rest of the first
    // block needs another.
    const std::string longText(2000, 'x');
    const struct {
        std::string text;
        std::size_t allowed;
    } cases[] = {
        {R"(["a string","another one"])", 0},
        {"[\"a string\",\"" + longText + "\"]", 1},
        {"[\"" + longText + "\",\"" + longText + "\"]", 1},
    };
    const std::size_t blocksBefore = TestHost::instance().liveBlocks(AllocationKind::ArrayAllocation);
    for (const auto& c : cases) {
        // The argument is how many further allocations succeed. With 1, the first string gets its
        // block and the second, 2000 bytes long, meets the refusal, so the parse fails with a text
        // already made.
        TestHost::instance().refuseAllocationsAfter(c.allowed);
        EXPECT_EQ(cJSON_Parse(c.text.c_str()), nullptr) << c.text.size();
        TestHost::instance().acceptAllAllocations();
        // The block of the earlier string must have gone back with the failed parse.
        EXPECT_EQ(TestHost::instance().liveBlocks(AllocationKind::ArrayAllocation), blocksBefore) << c.text.size();
    }
}

TEST_F(JsonParserTest, TextsOutliveTheirParseAndTheRestOfTheirTree)
{
    const std::size_t blocksBefore = TestHost::instance().liveBlocks(AllocationKind::ArrayAllocation);
    const std::string longText(6000, 'y');  // beyond what a shared block takes
    const std::string text = R"({"kept":"a value kept after its document","a member with a long key":[1,"two"],)"
                             R"("long":")" + longText + R"(","last":"the last text"})";
    cJSON* document = cJSON_Parse(text.c_str());
    ASSERT_NE(document, nullptr);
    // Detaching has to come before the document is deleted: it takes the item out of the tree, and
    // the test then owns it and deletes it itself.
    cJSON* kept = cJSON_DetachItemFromObject(document, "kept");
    cJSON* longKey = cJSON_DetachItemFromObject(document, "a member with a long key");
    cJSON* longValue = cJSON_DetachItemFromObject(document, "long");
    ASSERT_TRUE(kept && longKey && longValue);
    cJSON_Delete(document);

    // A failed parse and a good one in between give back every text they made and leave the kept ones alone.
    EXPECT_EQ(cJSON_Parse(R"(["a text", "another text", tru])"), nullptr);
    cJSON* other = cJSON_Parse(R"(["a text of another document"])");
    ASSERT_NE(other, nullptr);
    EXPECT_STREQ(other->child->valuestring, "a text of another document");
    cJSON_Delete(other);

    EXPECT_STREQ(kept->valuestring, "a value kept after its document");
    EXPECT_STREQ(cJSON_GetKey(longKey), "a member with a long key");
    EXPECT_STREQ(longKey->child->next->valuestring, "two");
    EXPECT_EQ(longValue->valuestring, longText);
    // The document is gone, yet its kept texts must still hold at least one block.
    EXPECT_GT(TestHost::instance().liveBlocks(AllocationKind::ArrayAllocation), blocksBefore);
    for (cJSON* item : {kept, longKey, longValue})
        cJSON_Delete(item);
    EXPECT_EQ(TestHost::instance().liveBlocks(AllocationKind::ArrayAllocation), blocksBefore)
        << "a block goes back with its last text";
}

}  // namespace
}  // namespace corservices
