// The kinds of websocket frames the library sends and receives, and their names. Kind 0 has no name.
#pragma once


#include <cstdint>

namespace corservices {

struct WebSocketFrame {
    enum Enum : std::int32_t {
        Text = 1,
        Binary = 2,
        CustomFrame_1 = 3,
        CustomFrame_2 = 4,
        CustomFrame_3 = 5,
        CustomFrame_4 = 6,
        CustomFrame_5 = 7,
    };

    // "INVALID_ENUM_VALUE" for 0 and any other value outside the table.
    static const char* getString(Enum value);
    // The kind named exactly `text` (letter case counts); one past the last kind (8) when none is.
    static Enum getEnumValue(const char* text);

    WebSocketFrame& operator=(const WebSocketFrame&) { return *this; }
    WebSocketFrame& operator=(WebSocketFrame&&) { return *this; }
};

}  // namespace corservices
