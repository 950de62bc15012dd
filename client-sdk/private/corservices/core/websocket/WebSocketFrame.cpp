// Names of the websocket frame kinds.
#include "corservices/core/websocket/WebSocketFrame.h"

#include "corservices/core/types/EnumNameTable.h"
#include "corservices/core/types/EnumValueFromName.h"

namespace corservices {

namespace {

// Indexed from the first named kind, Text.
constexpr const char* kNames[] = {"Text",          "Binary",        "CustomFrame_1", "CustomFrame_2",
                                  "CustomFrame_3", "CustomFrame_4", "CustomFrame_5"};
// Seven names starting at Text (1) give 1 + 7 = 8, the value getEnumValue() passes as its end.
constexpr int kEnd = WebSocketFrame::Text + static_cast<int>(sizeof(kNames) / sizeof(kNames[0]));
static_assert(kEnd == WebSocketFrame::CustomFrame_5 + 1, "one name per named kind");

}  // namespace

const char* WebSocketFrame::getString(Enum value)
{
    // Binary (2) becomes index 1, and 0 becomes -1, outside the table. Widening first keeps the
    // subtraction from overflowing at the lowest 32-bit value.
    return enumName(kNames, static_cast<long long>(value) - Text, "INVALID_ENUM_VALUE");
}

WebSocketFrame::Enum WebSocketFrame::getEnumValue(const char* text)
{
    return enumValueFromName<WebSocketFrame>(text, Text, kEnd);
}

}  // namespace corservices
