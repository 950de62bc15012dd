// Error details: defaults, copies and the printed form; the cancellation codes.
#include <corservices/core/errors/ErrorDetails.h>
#include <corservices/core/errors/Errors.h>
#include <corservices/core/types/StringStream.h>

#include <gtest/gtest.h>

#include <string>

namespace corservices {
namespace {

std::string printed(const ErrorDetails& details)
{
    StringStream stream;
    stream << details;
    return stream.getContent().getUtf8();
}

TEST(ErrorDetails, PrintedForms)
{
    static const char kPath[] = "/build/src/services/jobs/jobFoo.src";
    const struct {
        ErrorDetails details;
        const char* text;
    } cases[] = {
        {ErrorDetails(), "Error Details: N/A [7fffffff]"},
        {ErrorDetails(0x701, "Not found", kPath, 42),
         "Error Details Filename: jobFoo.src (Line #42), Error Details: Not found [701]"},
        {ErrorDetails(0, "", nullptr, 7), "Error Details:  [0]"},
        {ErrorDetails(0xFFFFFFFFu, "x", "C:\\a\\b.src", 0xFFFFFFFFu),
         "Error Details Filename: b.src (Line #4294967295), Error Details: x [ffffffff]"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(printed(c.details), c.text);
}

TEST(ErrorDetails, PrintingIntoAHexadecimalStreamKeepsTheLineDecimalAndLeavesTheStreamDecimal)
{
    StringStream stream;
    stream << hex << 255 << " ";
    stream << ErrorDetails(0x10, "m", "f.src", 42) << " " << 255;
    EXPECT_STREQ(stream.getContent().getUtf8(),
                 "0xff Error Details Filename: f.src (Line #42), Error Details: m [10] 255");
}

TEST(ErrorDetails, CopiesShareTheFileAndAMoveLeavesTheSourceAsItWas)
{
    static const char kFile[] = "core/x";
    ErrorDetails original(3, "three", kFile, 9);
    const ErrorDetails copy(original);
    EXPECT_EQ(copy.m_file, kFile);
    ErrorDetails moved(std::move(original));
    EXPECT_EQ(original.m_code, 3u);
    EXPECT_STREQ(original.m_message.getUtf8(), "three");
    ErrorDetails assigned;
    assigned = std::move(moved);
    EXPECT_EQ(assigned.m_line, 9u);
    EXPECT_STREQ(moved.m_message.getUtf8(), "three");
    EXPECT_EQ(ErrorDetails(0, "OK", nullptr, 0).m_code, Errors::SUCCESS);
}

TEST(Errors, OnlyTheTwoCancellationCodesAreCancellations)
{
    const struct {
        Errors::ErrorCode code;
        bool cancel;
    } cases[] = {{0xFFFE, true}, {0xFFFD, true}, {0xFFFF, false}, {0, false}, {0x7FFFFFFF, false}, {0x1FFFE, false}};
    for (const auto& c : cases)
        EXPECT_EQ(Errors::isCancelErrorCode(c.code), c.cancel) << c.code;
}

}  // namespace
}  // namespace corservices
