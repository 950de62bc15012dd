// The default REST error handler's codes by category, its copies, and the printout of a REST fault.
#include "corservices/core/errors/DefaultCSErrorHandler.h"
#include "corservices/core/errors/RestServerFault.h"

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
