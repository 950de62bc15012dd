// The system clipboard's text.
#pragma once

#include <string>

namespace platform {

class IClipboard {
public:
    virtual ~IClipboard() = default;
    // The clipboard's text; empty when it holds none.
    virtual std::string GetText() const = 0;
    virtual void SetText(const std::string& text) = 0;
};

}  // namespace platform
