// The user records and what the account service's jobs share: the creation and validation body, the complaints of
// a validation answer, the legal texts' reader, the account service's error mapping and the records' names.
#include "corservices/core/errors/RestServerFault.h"
#include "corservices/services/user/UserCreationBody.h"
#include "corservices/services/user/UsersErrorHandler.h"
#include "corservices/services/user/ValidationReports.h"

#include "tests/support/client-sdk/HttpResponses.h"
#include "tests/support/client-sdk/JsonPools.h"
#include "tests/support/client-sdk/ServicesTestServer.h"
#include "tests/support/client-sdk/StringText.h"

#include <corservices/core/http/HttpPut.h>
#include <corservices/core/json/Json.h>
#include <corservices/core/types/StringStream.h>
#include <corservices/services/user/LegalOptIns.h>
#include <corservices/services/user/UserAgeGroup.h>
#include <corservices/services/user/UserInfoError.h>
#include <corservices/services/user/UserInfoErrorCode.h>

#include <gtest/gtest.h>

#include <string>
#include <utility>

namespace corservices {
namespace {

using cstest::text;

UserInfoCreation accountOf(const char* email, const char* password)
{
    UserInfoCreation account;
    account.m_email = email;
    account.m_password = password;
    return account;
}

// The keys in the service's order; age information by precedence; validation leaves the empty key texts out.
TEST(UserRecordsTest, TheCreationBodyWritesItsKeysInOrderAndLeavesOutWhatValidationNeedsNot)
{
    UserInfoCreation full = accountOf("e", "");
    full.m_dateOfBirth = Date(2000, 5, 6);
    full.m_age = 30;
    full.m_gender = 2;
    UserInfoCreation aged = accountOf("e", "pw");
    aged.m_age = 41;
    aged.m_gender = 1;
    aged.m_firstName = "Ann";
    aged.m_lastName = "Lee";
    aged.m_nameOnPlatform = "annlee";
    UserInfoCreation grouped = accountOf("", "");
    grouped.m_ageGroup = 3;
    grouped.m_gender = 9;
    grouped.m_isPasswordGenerationRequested = true;
    const LegalOptInsKey key("FR", "fr", "K");
    const LegalOptInsKey emptyKey("", "", "");

    const struct {
        const char* name;
        UserInfoCreation account;
        LegalOptInsKey key;
        UserCreationBody::Mode mode;
        const char* body;
    } cases[] = {
        {"date of birth wins", full, LegalOptInsKey("FR", "", "K"), UserCreationBody::Create,
         R"({"country":"FR","dateOfBirth":"2000-05-06T00:00:00","email":"e","legalOptinsKey":"K","password":"","gender":"F"})"},
        {"age, names and language", aged, key, UserCreationBody::Create,
         R"({"country":"FR","age":41,"email":"e","legalOptinsKey":"K","password":"pw","firstName":"Ann","gender":"M",)"
         R"("lastName":"Lee","preferredLanguage":"fr","nameOnPlatform":"annlee"})"},
        {"create writes empty texts", grouped, emptyKey, UserCreationBody::Create,
         R"({"country":"","ageGroup":"Adult","email":"","legalOptinsKey":"","password":null,"gender":"F"})"},
        {"validate leaves them out", grouped, emptyKey, UserCreationBody::Validate,
         R"({"ageGroup":"Adult","password":null,"gender":"F"})"},
    };
    const cstest::JsonPools pools;
    for (const auto& c : cases)
        EXPECT_EQ(text(UserCreationBody::write(c.account, c.key, c.mode)), c.body) << c.name;

    EXPECT_TRUE(accountOf("e", "").arePasswordFieldsCoherent());
    UserInfoCreation incoherent = accountOf("e", "pw");
    incoherent.m_isPasswordGenerationRequested = true;
    EXPECT_FALSE(incoherent.arePasswordFieldsCoherent());
}

// Every complaint is kept; one without its code keeps its texts and the code 0, which names no complaint.
TEST(UserRecordsTest, ValidationComplaintsAreKeptEvenWithoutTheirCode)
{
    const cstest::JsonPools pools;
    const Json answer(R"({"validationReports":[
        {"ErrorCode":1003,"Field":"email","Message":"taken"},
        {"errorcode":1011,"field":"nameOnPlatform","message":"taken too","FieldValueSuggestion":"ann2"},
        {"Field":"country","Message":"no code"}],
        "ValidationReports":[{"ErrorCode":1006,"Field":"x","Message":"y"}],
        "other":[{"ErrorCode":1,"Field":"x","Message":"y"}]})");
    Vector<UserInfoError> errors;
    ValidationReports::read(answer, errors);
    ASSERT_EQ(errors.size(), 3u);
    EXPECT_EQ(errors[0].m_code, UserInfoErrorCode::EmailNotAvailable);
    EXPECT_EQ(text(errors[1].m_suggestion), "ann2");
    EXPECT_EQ(errors[1].m_code, UserInfoErrorCode::NameOnPlatformNotAvailable);
    EXPECT_EQ(static_cast<int>(errors[2].m_code), 0);
    EXPECT_EQ(text(errors[2].m_field), "country");
    StringStream printed;
    printed << errors[2];
    EXPECT_NE(text(printed.getContent()).find("Error: Unsupported"), std::string::npos);

    Vector<UserInfoError> none;
    ValidationReports::read(Json(R"({"validationReports":{"ErrorCode":1}})"), none);
    EXPECT_TRUE(none.empty());
    EXPECT_FALSE(UserInfoError().parseJson(Json(R"({"Field":"f","Message":"m"})")));
}

TEST(UserRecordsTest, LegalTextsNeedEveryMemberWithItsType)
{
    const cstest::JsonPools pools;
    const std::string complete =
        R"({"ageRequired":13,"communicationOptInDefaultValue":false,"legalOptinsKey":"K","policyAcceptance":"ok?",)"
        R"("policyAcceptanceDefaultValue":true,"policyAcceptanceIsRequired":true,"privacyPolicyContent":"p",)"
        R"("termOfUseContent":"u","termOfSaleContent":"s","policyLocaleCode":"fr-FR"})";
    LegalOptIns texts;
    ASSERT_TRUE(texts.parseJson(Json(complete.c_str())));
    EXPECT_EQ(texts.m_ageRequired, 13);
    EXPECT_EQ(text(texts.m_legalOptinsKey), "K");
    EXPECT_TRUE(texts.m_policyAcceptanceIsRequired);
    EXPECT_EQ(text(texts.m_policyLocaleCode), "fr-FR");

    const std::pair<std::string, std::string> spoilers[] = {
        {R"("policyLocaleCode":"fr-FR")", R"("policyLocale":"fr-FR")"},
        {R"("ageRequired":13)", R"("ageRequired":"13")"},
        {R"("policyAcceptanceIsRequired":true)", R"("policyAcceptanceIsRequired":null)"},
    };
    for (const auto& [original, replacement] : spoilers) {
        std::string broken = complete;
        broken.replace(broken.find(original), original.size(), replacement);
        EXPECT_FALSE(LegalOptIns().parseJson(Json(broken.c_str()))) << broken;
    }
}

// The account service's own answers: status, service code and words of the message (letter case counting);
// anything else goes to the common mapping.
TEST(UserRecordsTest, TheAccountServicesErrorsMapByStatusCodeAndWords)
{
    const cstest::JsonPools pools;
    const struct {
        std::uint32_t status;
        std::uint32_t serviceCode;
        const char* message;
        Errors::ErrorCode code;
    } cases[] = {
        {400, 2, "InvalidKey and Country Code", 2566},
        {400, 2, "bad Country Code", 2567},
        {400, 2, "invalidkey", 2560},
        {400, 1205, "anything", 2562},
        {401, 3, "profile already linked", 2562},
        {401, 3, "Already Linked", 93},
        {403, 2, "InvalidKey", 95},
    };
    UsersErrorHandler handler;
    const HttpPut request("https://localhost/v3/users/x/policies", HttpHeader(), "{}");
    for (const auto& c : cases) {
        SCOPED_TRACE(c.message);
        const RestServerFault fault = handler.handleErrorResponse(
            request, cstest::responseWithBody(c.status, cstest::serviceErrorJson(c.status, c.serviceCode, c.message)));
        EXPECT_EQ(fault.m_sdkErrorCode, c.code);
        if (c.code > 2560) {
            EXPECT_EQ(text(fault.m_sdkErrorMessage), std::string("UsersErrorHandler received server error : ") + c.message);
        }
    }
}

TEST(UserRecordsTest, CodesAndAgeGroupsHaveTheirNames)
{
    EXPECT_STREQ(UserInfoErrorCode::getString(UserInfoErrorCode::UserIsBanned), "UserInfoErrorCode::UserIsBanned");
    EXPECT_STREQ(UserInfoErrorCode::getString(UserInfoErrorCode::PasswordFilledButGenerationRequested),
                 "UserInfoErrorCode::PasswordFilledButGenerationRequested");
    for (int unknown : {0, 7, 1019, 2000})
        EXPECT_STREQ(UserInfoErrorCode::getString(static_cast<UserInfoErrorCode::Enum>(unknown)), "Unsupported");
    EXPECT_STREQ(UserAgeGroup::getString(UserAgeGroup::Teen), "Teen");
    EXPECT_STREQ(UserAgeGroup::getString(static_cast<UserAgeGroup::Enum>(4)), "Unknown");
}

}  // namespace
}  // namespace corservices
