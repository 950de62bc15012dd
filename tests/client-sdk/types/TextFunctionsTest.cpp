// The small text functions of the streams: enumeration values from their names, and optional record parts.
#include "corservices/core/types/EnumValueFromName.h"
#include "corservices/core/types/PrintOptionalInfo.h"

#include <corservices/core/types/String.h>

#include <gtest/gtest.h>

#include <string>

namespace {

// An enumeration whose named values start at 1, as the websocket frame kinds do.
struct Frame {
    enum Enum { Text = 1, Binary = 2, Count = 3 };
    static const char* getString(Enum value)
    {
        switch (value) {
        case Text:
            return "Text";
        case Binary:
            return "Binary";
        default:
            return "INVALID_ENUM_VALUE";
        }
    }
};

TEST(TextFunctions, EnumValueFromNameIsExactAndGivesOnePastTheLastOtherwise)
{
    struct Case {
        const char* name;
        Frame::Enum expected;
    };
    const Case cases[] = {
        {"Text", Frame::Text},  {"Binary", Frame::Binary},
        {"text", Frame::Count}, {"", Frame::Count},
        {nullptr, Frame::Count}, {"INVALID_ENUM_VALUE", Frame::Count},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name ? c.name : "(null)");
        EXPECT_EQ(corservices::enumValueFromName<Frame>(c.name, Frame::Text, Frame::Count), c.expected);
    }
}

struct ClubInfo {
    int level;
};

corservices::StringStream& operator<<(corservices::StringStream& stream, const ClubInfo& info)
{
    return stream << "level " << info.level << corservices::endl;
}

TEST(TextFunctions, OptionalInfoIsPrintedUnderItsLabelOrNamedAsMissing)
{
    const ClubInfo club{3};
    corservices::StringStream present;
    corservices::printOptionalInfo(present, &club, "Club");
    EXPECT_EQ(present.getContent(), "Club: level 3\n");

    corservices::StringStream absent;
    corservices::printOptionalInfo<ClubInfo>(absent, nullptr, "Club");
    EXPECT_EQ(absent.getContent(), "No info for Club\n");
}

}  // namespace
