// Argument checks of service operations: a valid value lets the operation go on; an invalid one logs the value
// and completes the operation's result with the caller's code and a message without the value.
#include "corservices/core/helpers/ServiceRequirements.h"
#include "corservices/core/log/EventLog.h"

#include "tests/support/client-sdk/LibraryInstance.h"
#include "tests/support/client-sdk/TestHost.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

namespace corservices {
namespace {

using cstest::takeLogTexts;
using cstest::TestHost;

// An operation's result as far as the checks use it.
struct RecordingResult {
    void setToComplete(const ErrorDetails& details) { completion = details; }
    std::optional<ErrorDetails> completion;
};

class ServiceRequirementsTest : public ::testing::Test {
protected:
    ServiceRequirementsTest() { m_instance.showPlainLines(); }

    cstest::LibraryInstance m_instance;
};

constexpr const char* kBadId = "00112233-4455-6677-8899-aabbccddeeZZ";
constexpr LogCategory::Enum kCategory = LogCategory::Profile;

TEST_F(ServiceRequirementsTest, InvalidValuesFailTheOperation)
{
    const struct {
        const char* name;
        bool (*check)(RecordingResult&);
        const char* message;
        const char* valueText;
    } cases[] = {
        {"profile",
         [](RecordingResult& r) { return validateProfileId(r, ProfileId(String(kBadId)), kCategory, 0x701); },
         "Cannot perform request with invalid profile Id", kBadId},
        {"application", [](RecordingResult& r) { return validateApplicationId(r, ApplicationId(), kCategory, 0x701); },
         "Cannot perform request with invalid application Id", nullptr},
        {"space", [](RecordingResult& r) { return validateSpaceId(r, SpaceId(String("x")), kCategory, 0x701); },
         "Cannot perform request with invalid space Id", nullptr},
        // Month 13.
        {"datetime",
         [](RecordingResult& r) { return validateDateTime(r, DateTime(2019, 13, 7, 8, 5, 9), kCategory, 0x701); },
         "Cannot perform request with invalid datetime", nullptr},
    };
    for (const auto& c : cases) {
        RecordingResult result;
        EXPECT_FALSE(c.check(result)) << c.name;
        ASSERT_TRUE(result.completion.has_value()) << c.name;
        EXPECT_EQ(result.completion->m_code, 0x701u);
        EXPECT_STREQ(result.completion->m_message.getUtf8(), c.message);
        // The last line is the check's own (making an id from a bad text is logged as well).
        const auto lines = TestHost::instance().takeLogLines();
        ASSERT_FALSE(lines.empty()) << c.name;
        const std::string start = std::string("[CorServices - Error| Profile]: ") + c.message + " ";
        EXPECT_EQ(lines.back().text.rfind(start, 0), 0u) << lines.back().text;
        if (c.valueText) {
            EXPECT_EQ(lines.back().text, start + c.valueText + " \n");
        }
    }
}

TEST_F(ServiceRequirementsTest, ValidValuesLetTheOperationGoOn)
{
    RecordingResult result;
    const ProfileId id(String("00112233-4455-6677-8899-aabbccddeeff"));
    EXPECT_TRUE(validateProfileId(result, id, LogCategory::Profile, 1));
    EXPECT_TRUE(validateDateTime(result, DateTime(2020, 2, 29, 23, 59, 59), LogCategory::Stats, 1));
    EXPECT_FALSE(result.completion.has_value());
    EXPECT_TRUE(TestHost::instance().takeLogLines().empty());
}

}  // namespace
}  // namespace corservices
