// Guid and the Guid-based ids: what is stored and what is valid, the binary record both ways, comparison without
// regard to case, and printing.
#include <corservices/core/types/GuidBasedIds.h>
#include <corservices/core/types/StringStream.h>

#include "tests/support/client-sdk/LibraryInstance.h"
#include "tests/support/client-sdk/TestHost.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using namespace corservices;

const char* const kSample = "00112233-4455-6677-8899-aabbccddeeff";

std::string textOf(const Guid& guid)
{
    return static_cast<const String&>(guid).getUtf8();
}

TEST(Guid, DefaultAndEmpty)
{
    const Guid none;
    EXPECT_TRUE(none.isDefaultGuid());
    EXPECT_FALSE(none.isValid());
    EXPECT_EQ(textOf(none), "");

    Guid emptied;
    EXPECT_FALSE(emptied.set(String()));
    EXPECT_EQ(textOf(emptied), Guid::s_nilText);
    EXPECT_FALSE(emptied.isDefaultGuid()) << "the nil text is not the empty text";
    EXPECT_FALSE(emptied.isValid());
}

TEST(Guid, Validity)
{
    struct Case {
        const char* text;
        bool valid;
    };
    const std::vector<Case> cases = {
        {kSample, true},
        {"00112233-4455-6677-8899-AABBCCDDEEFF", true},
        {"00000000-0000-0000-0000-000000000001", true},
        {"00000000-0000-0000-0000-000000000000", false},  // the nil text
        {"ZZZZZZZZ-ZZZZ-ZZZZ-ZZZZ-ZZZZZZZZZZZZ", false},  // digits that are not hexadecimal
        {"00112233-4455-6677-8899-aabbccdd/e?f", false},  // would change a request URL
        {"00112233-4455-6677-8899-aabbcc ddeef", false},
        {"001122334-455-6677-8899-aabbccddeeff", false},  // hyphen out of place
        {"{00112233-4455-6677-8899-aabbccddeeff}", false},
        {"00112233-4455-6677-8899-aabbccddeef", false},
        {"", false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Guid::isValid(String(c.text), false), c.valid) << c.text;
        Guid guid;
        EXPECT_EQ(guid.set(String(c.text)), c.valid) << c.text;
        EXPECT_EQ(guid.isValid(), c.valid) << c.text;
        if (c.text[0] != 0) {
            EXPECT_EQ(textOf(guid), c.text) << "any text is stored as it was given";
        }
    }
}

TEST(Guid, InvalidTextsAreLoggedWhenStored)
{
    cstest::LibraryInstance library;
    auto& host = cstest::TestHost::instance();
    host.takeLogLines();
    struct Case {
        const char* text;
        const char* logged;
    };
    const Case cases[] = {
        {"{00112233-4455-6677-8899-aabbccddeeff}",
         "[CorServices - Error| Core]: GUID length does not comply: {00112233-4455-6677-8899-aabbccddeeff} "
         "(expected length is 36 vs 38)"},
        {"001122334-455-6677-8899-aabbccddeeff",
         "[CorServices - Error| Core]: GUID hyphens do not comply: 001122334-455-6677-8899-aabbccddeeff"},
        {"00112233-4455-6677-8899-aabbccdd/e?f",
         "[CorServices - Error| Core]: GUID digits do not comply: 00112233-4455-6677-8899-aabbccdd/e?f"},
    };
    for (const Case& c : cases) {
        const Guid guid{String(c.text)};
        const auto lines = host.takeLogLines();
        ASSERT_EQ(lines.size(), 1u) << c.text;
        EXPECT_THAT(lines[0].text, ::testing::HasSubstr(c.logged));
        EXPECT_FALSE(guid.isValid());
        EXPECT_TRUE(host.takeLogLines().empty()) << "the test without the flag never logs";
    }
    Guid nil;
    EXPECT_FALSE(nil.set(String(Guid::s_nilText)));
    EXPECT_FALSE(nil.set(String()));
    EXPECT_TRUE(host.takeLogLines().empty()) << "the nil text is refused without a log line";
}

TEST(Guid, ComparesWithoutRegardToCase)
{
    const Guid lower(String("00112233-4455-6677-8899-aabbccddeeff"));
    const Guid upper(String("00112233-4455-6677-8899-AABBCCDDEEFF"));
    const Guid other(String("00112233-4455-6677-8899-aabbccddef00"));
    EXPECT_TRUE(lower == upper);
    EXPECT_FALSE(lower != upper);
    EXPECT_FALSE(lower < upper);
    EXPECT_FALSE(upper < lower);
    EXPECT_TRUE(lower != other);
    EXPECT_TRUE(lower < other);
    EXPECT_FALSE(other < upper);
    EXPECT_EQ(textOf(upper), "00112233-4455-6677-8899-AABBCCDDEEFF") << "the text keeps its case";
}

TEST(Guid, BinaryRecordBothWays)
{
    const GuidBinary binary = Guid(String(kSample)).getBinary();
    EXPECT_EQ(binary.data1, 0x00112233u);
    EXPECT_EQ(binary.data2, 0x4455u);
    EXPECT_EQ(binary.data3, 0x6677u);
    EXPECT_EQ(binary.data4[0], 0x8899u);
    EXPECT_EQ(binary.data4[1], 0xaabbu);
    EXPECT_EQ(binary.data4[2], 0xccddu);
    EXPECT_EQ(binary.data4[3], 0xeeffu);
    static_assert(sizeof(GuidBinary) == 16);

    Guid fromBinary;
    EXPECT_TRUE(fromBinary.set(binary));
    EXPECT_EQ(textOf(fromBinary), kSample);
    EXPECT_EQ(textOf(Guid(Guid(String("00112233-4455-6677-8899-AABBCCDDEEFF")).getBinary())), kSample)
        << "written back in lower case";

    Guid zero;
    EXPECT_FALSE(zero.set(GuidBinary{}));
    EXPECT_EQ(textOf(zero), Guid::s_nilText);
    EXPECT_EQ(cstest::TestHost::instance().takeSystemChecks().size(), 0u);
}

TEST(Guid, BinaryOfAShortTextStaysInsideIt)
{
    const GuidBinary binary = Guid(String("abc")).getBinary();
    EXPECT_EQ(binary.data1, 0xabcu);
    EXPECT_EQ(binary.data2, 0u);
    EXPECT_EQ(binary.data4[3], 0u);
    EXPECT_EQ(cstest::TestHost::instance().takeSystemChecks().size(), 7u) << "each group of the wrong length";
}

TEST(Guid, CopiesAndMovesKeepTheText)
{
    Guid source{String(kSample)};
    Guid moved(std::move(source));
    EXPECT_EQ(textOf(source), kSample) << "a move copies";
    EXPECT_EQ(textOf(moved), kSample);
    Guid assigned;
    assigned = std::move(moved);
    EXPECT_EQ(textOf(moved), kSample);
    EXPECT_EQ(textOf(assigned), kSample);
}

TEST(GuidBasedIds, PrintAndCompareAsGuids)
{
    const ProfileId profile{String(kSample)};
    const ProfileId same(String("00112233-4455-6677-8899-AABBCCDDEEFF"));
    EXPECT_TRUE(profile.isValid());
    EXPECT_TRUE(profile == same);
    EXPECT_TRUE(ProfileId().isDefaultGuid());

    StringStream stream;
    stream << profile << " " << SpaceId(String("space")) << " " << Guid();
    EXPECT_STREQ(stream.getContent().getUtf8(), "00112233-4455-6677-8899-aabbccddeeff space ");
}

TEST(GuidBasedIds, OptionalIdsCompareBySetFlagThenValue)
{
    const Optional<SpaceId> unsetA;
    const Optional<SpaceId> unsetB;
    const Optional<SpaceId> lower{SpaceId(String(kSample))};
    const Optional<SpaceId> upper(SpaceId(String("00112233-4455-6677-8899-AABBCCDDEEFF")));
    const Optional<SpaceId> other(SpaceId(String("00000000-0000-0000-0000-000000000001")));
    EXPECT_TRUE(unsetA == unsetB);
    EXPECT_TRUE(lower == upper);
    EXPECT_FALSE(lower == unsetA);
    EXPECT_FALSE(unsetA == lower);
    EXPECT_FALSE(lower == other);

    Optional<SpaceId> cleared = lower;
    cleared.clear();
    EXPECT_TRUE(cleared == unsetA) << "an unset optional ignores the value it still holds";
}

}  // namespace
