// The default REST error handler's codes by category, its copies, the codes of a fault's body at the ends of their
// type, and the printout of a REST fault.
#include "corservices/core/errors/DefaultCSErrorHandler.h"
#include "corservices/core/errors/RestErrorHandler.h"
#include "corservices/core/errors/RestServerFault.h"

#include "tests/support/client-sdk/JsonPools.h"
#include "tests/support/client-sdk/LibraryInstance.h"

#include <corservices/core/json/Json.h>
#include <corservices/core/memory/Allocation.h>
#include <corservices/core/types/StringStream.h>

#include <gtest/gtest.h>

#include <string>

namespace corservices {
namespace {

TEST(DefaultCSErrorHandler, DefaultCodeOfEachCategory)
{
    const struct {
        LogCategory::Enum category;
        Errors::ErrorCode code;
    } cases[] = {
        {LogCategory::ApplicationUsed, 0x700}, {LogCategory::Configuration, 0x400}, {LogCategory::Connection, 0x800},
        {LogCategory::Entity, 0x600},          {LogCategory::Event, 0xB00},         {LogCategory::Friend, 0x200},
        {LogCategory::MobileExtension, 0x1000}, {LogCategory::News, 0xD00},         {LogCategory::Population, 0x700},
        {LogCategory::SecondaryStore, 0xE00},  {LogCategory::Stats, 0x1100},       {LogCategory::User, 0xA00},
        {LogCategory::Club, 1},                {LogCategory::Core, 1},              {LogCategory::Websocket, 1},
        {static_cast<LogCategory::Enum>(40), 1},
    };
    for (const auto& c : cases) {
        const DefaultCSErrorHandler handler(c.category);
        EXPECT_EQ(handler.getDefaultErrorCode(), c.code) << c.category;
        EXPECT_EQ(handler.getLogLevel(), LogLevel::Error);
        EXPECT_EQ(handler.getLogCategory(), c.category);
        EXPECT_FALSE(handler.areErrorCodesInitialized());
    }
    const DefaultCSErrorHandler profile(0x701, LogLevel::Warning, LogCategory::Profile);
    EXPECT_EQ(profile.getDefaultErrorCode(), 0x701u);
    EXPECT_EQ(profile.getLogLevel(), LogLevel::Warning);
    EXPECT_EQ(DefaultCSErrorHandler(0xA05, LogCategory::User).getLogLevel(), LogLevel::Error);
}

TEST(DefaultCSErrorHandler, ACloneKeepsTheValuesAndTheInitialisedFlag)
{
    DefaultCSErrorHandler handler(0x1000, LogLevel::Warning, LogCategory::MobileExtension);
    handler.ensureErrorCodesInitialized();
    RestErrorHandler* copy = handler.clone();
    ASSERT_NE(copy, nullptr);
    EXPECT_NE(dynamic_cast<DefaultCSErrorHandler*>(copy), nullptr);
    EXPECT_TRUE(copy->areErrorCodesInitialized());
    EXPECT_EQ(copy->getDefaultErrorCode(), 0x1000u);
    EXPECT_EQ(copy->getLogLevel(), LogLevel::Warning);
    EXPECT_EQ(copy->getLogCategory(), LogCategory::MobileExtension);
    deleteObject(copy, CORSERVICES_HERE);
}

// A fault's codes are whole numbers of 32 bits (a negative one keeps its bits); a fraction or a number beyond is not
// taken, with a line that names its key, and the body reads as incomplete.
TEST(RestErrorHandler, AFaultCodeBeyond32BitsOrWithAFractionIsNotTaken)
{
    cstest::JsonPools pools;
    cstest::LibraryInstance instance;
    const struct {
        const char* number;
        bool taken;
        std::uint32_t code;
    } cases[] = {
        {"0", true, 0},
        {"4294967295", true, 4294967295u},
        {"-1", true, 4294967295u},
        {"-2147483648", true, 2147483648u},
        {"4294967296", false, 7},
        {"-2147483649", false, 7},
        {"59.9", false, 7},
        {"1e30", false, 7},
    };
    for (const char* key : {"errorCode", "httpCode"}) {
        for (const auto& c : cases) {
            SCOPED_TRACE(std::string(key) + " = " + c.number);
            const std::string other = std::string(key) == "errorCode" ? "httpCode" : "errorCode";
            const std::string body = "{\"" + std::string(key) + "\":" + c.number + ",\"" + other +
                                     "\":1,\"transactionId\":\"t\",\"errorContext\":\"c\",\"message\":\"m\","
                                     "\"transactionTime\":\"s\",\"moreInfo\":\"i\"}";
            RestServerFault fault;
            fault.m_errorCode = 7;
            fault.m_httpCode = 7;
            cstest::takeLogTexts();
            EXPECT_EQ(RestErrorHandler::parseJson(Json(body.c_str()), fault, LogCategory::Core), c.taken);
            EXPECT_EQ(std::string(key) == "errorCode" ? fault.m_errorCode : fault.m_httpCode, c.code);
            EXPECT_EQ(cstest::anyContains(cstest::takeLogTexts(),
                                          std::string("Number is no whole number from -2147483648 to 4294967295, "
                                                      "field refused: ") +
                                              key),
                      !c.taken);
        }
    }
}

TEST(RestServerFault, PrintoutOfADefaultFault)
{
    StringStream stream;
    stream << RestServerFault();
    EXPECT_STREQ(stream.getContent().getUtf8(),
                 "\n>>>> RestServerFault Content [BEGIN] <<<<\n"
                 "RequestMethod: \nRequestUrl: \n"
                 "CsErrorCode: 2147483647\nCsErrorMessage: \n"
                 "HttpCode: 0\n\n"
                 "---- REST details [BEGIN] ----\n"
                 "ErrorCode: 0\nErrorContext: \nMessage: \nLink: \nTransactionId: \nTransaction Time: \n\n"
                 "---- REST details [END] ----\n\n"
                 ">>>> RestServerFault Content [END] <<<<\n");
}

TEST(RestServerFault, NumbersFollowTheStreamsBase)
{
    RestServerFault fault;
    fault.m_sdkErrorCode = 0x201;
    fault.m_httpCode = 404;
    fault.m_requestMethod = "GET";
    fault.m_link = "https://example.invalid/more";
    StringStream stream;
    stream << hex << fault;
    const std::string text = stream.getContent().getUtf8();
    EXPECT_NE(text.find("CsErrorCode: 0x201\n"), std::string::npos) << text;
    EXPECT_NE(text.find("HttpCode: 0x194\n"), std::string::npos) << text;
    EXPECT_NE(text.find("RequestMethod: GET\n"), std::string::npos) << text;
    EXPECT_NE(text.find("Link: https://example.invalid/more\n"), std::string::npos) << text;
}

TEST(RestServerFault, CredentialsInTheRequestUrlAreMaskedInThePrintout)
{
    RestServerFault fault;
    fault.m_requestUrl = "https://example.invalid/v1/users?access_token=s3cr3t&page=2";
    StringStream stream;
    stream << fault;
    const std::string text = stream.getContent().getUtf8();
    EXPECT_NE(text.find("RequestUrl: https://example.invalid/v1/users?access_token=***&page=2\n"), std::string::npos)
        << text;
    EXPECT_EQ(text.find("s3cr3t"), std::string::npos) << text;
}

}  // namespace
}  // namespace corservices
