// The desktop's clipboard through SDL, installed as the clipboard service while a real window is open.
#pragma once

#include "platform/system/IClipboard.h"

namespace platform::window {

class SdlClipboard final : public IClipboard {
public:
    std::string GetText() const override;
    void SetText(const std::string& text) override;
};

}  // namespace platform::window
