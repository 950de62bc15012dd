// The shared readers of service sub-records, over small stand-ins of the owners' record parts.
#include "corservices/core/json/JsonRecordReaders.h"

#include <corservices/core/chrono/Duration.h>
#include <corservices/core/containers/Optional.h>
#include <corservices/core/types/GuidBasedIds.h>

#include "tests/client-sdk/json/JsonTestFixture.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace corservices {
namespace {

using cstest::TestHost;

struct AgeRating {
    Optional<String> m_ratingSystem;
    Optional<String> m_ratingImage;
    Optional<Vector<String>> m_descriptors;
};

struct Images {
    Optional<String> m_lowThumbnail;
    Optional<String> m_highThumbnail;
    Optional<String> m_background;
    Optional<String> m_lowLogo;
    Optional<String> m_highLogo;
    Optional<String> m_lowBoxArt;
    Optional<String> m_highBoxArt;
};

struct RetryParam {
    MilliDuration m_initialDelayMsec{1};
    MilliDuration m_incrementFactorMsec{1};
    MilliDuration m_randomDelayMsec{1};
    MilliDuration m_connectionLostDelayMsec{1};
};

struct Requirement {
    String m_id;
    SpaceId m_spaceId;
};

struct PlayerChallenges {
    std::int32_t m_activationLimit = 0;
    Vector<String> m_challengeIds;
};

bool readChallengeIds(const Json& member, void* content)
{
    for (const Json& challenge : member.getValueArray())
        static_cast<PlayerChallenges*>(content)->m_challengeIds.push_back(challenge["id"].getValueString());
    return !member.getValueArray().empty();
}

std::vector<std::string> texts(const Vector<String>& list)
{
    std::vector<std::string> result;
    for (const String& text : list)
        result.emplace_back(text.getUtf8());
    return result;
}

class JsonRecordReadersTest : public cstest::JsonTest {};

TEST_F(JsonRecordReadersTest, AgeRating)
{
    AgeRating onlyDescriptors;
    EXPECT_TRUE(parseAgeRating(Json(R"({"descriptors":[1,"Violence",null,"Language"]})"), onlyDescriptors));
    EXPECT_FALSE(onlyDescriptors.m_ratingSystem.isSpecified());
    EXPECT_FALSE(onlyDescriptors.m_ratingImage.isSpecified());
    ASSERT_TRUE(onlyDescriptors.m_descriptors.isSpecified());
    EXPECT_EQ(texts(onlyDescriptors.m_descriptors.value()), (std::vector<std::string>{"Violence", "Language"}));

    AgeRating full;
    EXPECT_TRUE(parseAgeRating(Json(R"({"ratingsystem":"PEGI","RatingImage":null,"descriptors":null})"), full));
    EXPECT_STREQ(full.m_ratingSystem.value().getUtf8(), "PEGI");
    EXPECT_FALSE(full.m_ratingImage.isSpecified());
    EXPECT_FALSE(full.m_descriptors.isSpecified());

    AgeRating wrongKind;
    EXPECT_TRUE(parseAgeRating(Json(R"({"RatingSystem":12})"), wrongKind));
    EXPECT_FALSE(wrongKind.m_ratingSystem.isSpecified());
}

TEST_F(JsonRecordReadersTest, StringListReplacesItsTarget)
{
    Vector<String> list{String("old")};
    EXPECT_TRUE(parseStringList(Json(R"(["a",{},"b"])"), list));
    EXPECT_EQ(texts(list), (std::vector<std::string>{"a", "b"}));
    EXPECT_TRUE(parseStringList(Json("{}"), list));
    EXPECT_TRUE(list.empty());
}

TEST_F(JsonRecordReadersTest, Images)
{
    Images none;
    EXPECT_TRUE(parseImages(Json("{}"), none));
    EXPECT_FALSE(none.m_lowThumbnail.isSpecified() || none.m_highThumbnail.isSpecified() ||
                 none.m_background.isSpecified() || none.m_lowLogo.isSpecified() || none.m_highLogo.isSpecified() ||
                 none.m_lowBoxArt.isSpecified() || none.m_highBoxArt.isSpecified());

    Images some;
    EXPECT_TRUE(parseImages(Json(R"({"lowThumbnail":"a","highThumbnail":"b","background":"c","lowLogo":"d",)"
                                 R"("highLogo":"e","lowBoxArt":"f","highBoxArt":null})"),
                            some));
    const Optional<String>* fields[] = {&some.m_lowThumbnail, &some.m_highThumbnail, &some.m_background,
                                        &some.m_lowLogo,      &some.m_highLogo,      &some.m_lowBoxArt};
    std::string joined;
    for (const Optional<String>* field : fields)
        joined += field->value().getUtf8();
    EXPECT_EQ(joined, "abcdef");
    EXPECT_FALSE(some.m_highBoxArt.isSpecified());
}

TEST_F(JsonRecordReadersTest, RetryDelays)
{
    const struct {
        const char* json;
        bool accepted;
        std::uint64_t delays[4];  // after parseRetryDelaysWithConnectionLost
    } cases[] = {
        {R"({"initialDelayMsec":100,"incrementFactorMsec":200,"randomDelayMsec":300,"connectionLostDelayMsec":400})",
         true, {100, 200, 300, 400}},
        {R"({"initialDelayMsec":100,"incrementFactorMsec":200,"randomDelayMsec":300})", true, {100, 200, 300, 0}},
        {R"({"initialDelayMsec":100,"incrementFactorMsec":200})", false, {1, 1, 1, 1}},
        {R"({"initialDelayMsec":"100","incrementFactorMsec":200,"randomDelayMsec":300})", false, {1, 1, 1, 1}},
        {R"({"initialDelayMsec":-5,"incrementFactorMsec":200,"randomDelayMsec":300})", false, {1, 1, 1, 1}},
    };
    for (const auto& c : cases) {
        RetryParam withLost;
        EXPECT_EQ(parseRetryDelaysWithConnectionLost(Json(c.json), withLost), c.accepted) << c.json;
        EXPECT_EQ(withLost.m_initialDelayMsec.getCount(), c.delays[0]) << c.json;
        EXPECT_EQ(withLost.m_incrementFactorMsec.getCount(), c.delays[1]) << c.json;
        EXPECT_EQ(withLost.m_randomDelayMsec.getCount(), c.delays[2]) << c.json;
        EXPECT_EQ(withLost.m_connectionLostDelayMsec.getCount(), c.delays[3]) << c.json;

        // The first form never keeps the fourth delay.
        RetryParam firstForm;
        EXPECT_EQ(parseRetryDelays(Json(c.json), firstForm), c.accepted) << c.json;
        EXPECT_EQ(firstForm.m_randomDelayMsec.getCount(), c.delays[2]) << c.json;
        EXPECT_EQ(firstForm.m_connectionLostDelayMsec.getCount(), 1u) << c.json;
    }
}

TEST_F(JsonRecordReadersTest, RequiredSpacesSkipWhatTheyCannotUse)
{
    Vector<Requirement> spaces(3);
    EXPECT_TRUE(parseRequiredSpaces(Json(R"([
        {"id":"first","spaceId":"0b9d3f4c-8a1e-4b7d-9c2f-1a2b3c4d5e6f"},
        {"id":"bad guid","spaceId":"not-a-guid"},
        {"spaceId":"0b9d3f4c-8a1e-4b7d-9c2f-1a2b3c4d5e6f"},
        "not an object",
        {"id":"second","spaceId":"AAAAAAAA-BBBB-CCCC-DDDD-EEEEEEEEEEEE"}
    ])"), spaces));
    ASSERT_EQ(spaces.size(), 2u);
    EXPECT_STREQ(spaces[0].m_id.getUtf8(), "first");
    EXPECT_TRUE(spaces[0].m_spaceId.isValid());
    EXPECT_STREQ(spaces[1].m_id.getUtf8(), "second");
    EXPECT_TRUE(spaces[1].m_spaceId == SpaceId(String("aaaaaaaa-bbbb-cccc-dddd-eeeeeeeeeeee")));

    EXPECT_TRUE(parseRequiredSpaces(Json(R"({"not":"an array"})"), spaces));
    EXPECT_TRUE(spaces.empty());
}

TEST_F(JsonRecordReadersTest, ChallengePoolsBundle)
{
    PlayerChallenges bundle;
    EXPECT_TRUE(parseChallengePoolsBundle(Json(R"({"activationLimit":3,"challenges":[{"id":"c1"},{"id":"c2"}]})"),
                                          bundle, &readChallengeIds));
    EXPECT_EQ(bundle.m_activationLimit, 3);
    EXPECT_EQ(texts(bundle.m_challengeIds), (std::vector<std::string>{"c1", "c2"}));

    PlayerChallenges missing;
    EXPECT_FALSE(parseChallengePoolsBundle(Json(R"({"challenges":[{"id":"c1"}]})"), missing, &readChallengeIds));
    PlayerChallenges rejected;
    EXPECT_FALSE(parseChallengePoolsBundle(Json(R"({"activationLimit":1,"challenges":[]})"), rejected,
                                           &readChallengeIds));
}

}  // namespace
}  // namespace corservices
