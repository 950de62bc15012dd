// Strict UTF-8: the sequences RFC 3629 allows, and the forms it forbids that a lax reader would take.
#include "corservices/core/types/Utf8Validation.h"

#include <gtest/gtest.h>

#include <string>

namespace corservices {
namespace {

TEST(Utf8ValidationTest, OnlyWellFormedSequencesPass)
{
    struct Case {
        std::string bytes;
        bool valid;
    };
    const Case cases[] = {
        {"", true},
        {"plain ascii", true},
        {"caf\xc3\xa9 \xe2\x82\xac \xf0\x9f\x98\x80", true},
        {"\xf4\x8f\xbf\xbf", true},
        {"\xed\x9f\xbf", true},
        {"caf\xe9", false},
        {"\xc0\xaf", false},
        {"\xe0\x80\xaf", false},
        {"\xf0\x80\x80\xaf", false},
        {"\xed\xa0\x80", false},
        {"\xf4\x90\x80\x80", false},
        {"\xf5\x80\x80\x80", false},
        {"\x80", false},
        {"\xe2\x82", false},
        {"\xe2\x28\xa1", false},
    };
    for (const Case& c : cases) {
        const auto* bytes = reinterpret_cast<const unsigned char*>(c.bytes.data());
        EXPECT_EQ(isValidUtf8(bytes, c.bytes.size()), c.valid) << testing::PrintToString(c.bytes);
        // Byte by byte, as text arriving in pieces, the verdict is the same.
        Utf8Validator validator;
        for (std::size_t at = 0; at < c.bytes.size(); ++at)
            validator.feed(bytes + at, 1);
        EXPECT_EQ(validator.isComplete(), c.valid) << testing::PrintToString(c.bytes);
    }
}

// Long plain text is read several bytes at a time: a sequence anywhere in it, on or off those steps, still counts.
TEST(Utf8ValidationTest, ASequenceIsJudgedWhereverItSitsInLongPlainText)
{
    struct Case {
        std::string sequence;
        bool valid;
    };
    const Case cases[] = {{"\xc3\xa9", true}, {"\xf0\x9f\x98\x80", true}, {"\x80", false},
                          {"\xc3\x28", false}, {"\xed\xa0\x80", false}};
    for (const Case& c : cases) {
        for (std::size_t at = 0; at <= 20; ++at) {
            std::string text(24, 'a');
            text.insert(at, c.sequence);
            EXPECT_EQ(isValidUtf8(reinterpret_cast<const unsigned char*>(text.data()), text.size()), c.valid)
                << testing::PrintToString(c.sequence) << " at " << at;
        }
        // Cut short at the end of a long text, a sequence is incomplete.
        const std::string cut = std::string(17, 'a') + c.sequence.substr(0, 1);
        EXPECT_FALSE(isValidUtf8(reinterpret_cast<const unsigned char*>(cut.data()), cut.size()))
            << testing::PrintToString(c.sequence);
    }
}

TEST(Utf8ValidationTest, TextInPiecesFailsAtTheFirstBadByteAndMayCutASequence)
{
    const std::string good = "caf\xc3";
    const std::string rest = "\xa9 ok";
    Utf8Validator validator;
    EXPECT_TRUE(validator.feed(reinterpret_cast<const unsigned char*>(good.data()), good.size()));
    EXPECT_FALSE(validator.isComplete()) << "a sequence is still open";
    EXPECT_TRUE(validator.feed(reinterpret_cast<const unsigned char*>(rest.data()), rest.size()));
    EXPECT_TRUE(validator.isComplete());

    const std::string bad = "ab\xe2\x28";
    EXPECT_FALSE(validator.feed(reinterpret_cast<const unsigned char*>(bad.data()), bad.size()));
    const std::string later = "fine";
    EXPECT_FALSE(validator.feed(reinterpret_cast<const unsigned char*>(later.data()), later.size()))
        << "once broken, always broken";
    EXPECT_FALSE(validator.isComplete());
}

}  // namespace
}  // namespace corservices
