// A request from the game to the platform layer (frame-rate cap, close the window, soft keyboard,
// device reset, ...), queued on the application base and drained by the frame loop.
#pragma once

#include <cstdint>
#include <string>

// The request types the platform layer of this build acts upon; every other type is dropped there.
// The purchase requests go on to the platform's store layer (platform/store/IPurchaseStore.h).
enum eOSMessageType : int32_t {
    OS_MESSAGE_OPEN_TEXT_BOX = 1,
    OS_MESSAGE_CLOSE_TEXT_BOX = 2,
    OS_MESSAGE_CHECK_CONNECTION = 3,
    OS_MESSAGE_SET_FPS_LIMIT = 4,
    OS_MESSAGE_FINISH_APP = 6,
    OS_MESSAGE_DEVICE_RESET = 7,
    OS_MESSAGE_IAP_HISTORY = 15,
    OS_MESSAGE_FINISH_APP_ALT = 34,
    // Places a purchase: text 1 the product id, text 2 the buyer's extra text.
    OS_MESSAGE_IAP_PURCHASE = 37,
    OS_MESSAGE_IAP_FINISH_ITEM = 38,
    OS_MESSAGE_IAP_ITEM_DETAILS = 39,
    OS_MESSAGE_IAP_TRACKING = 40,
    OS_MESSAGE_OPEN_TEXT_BOX_SPECIAL = 41,
    OS_MESSAGE_TRACKING = 1004,
    OS_MESSAGE_WINDOW_MODE_CHANGE = 1005,
};

struct OSMessage {
    int32_t m_type = 0;
    int32_t m_parm1 = 0;
    float m_x = 0.0f;
    float m_y = 0.0f;
    float m_sizeX = 0.0f;
    float m_sizeY = 0.0f;
    float m_fontSize = 0.0f;
    std::string m_string;
    int32_t m_subtype = 0;
    std::string m_string2;
    std::string m_string3;
};
