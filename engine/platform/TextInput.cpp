#include "engine/platform/TextInput.h"

#include <mutex>

#include "platform/system/IClipboard.h"
#include "platform/system/SystemServices.h"

namespace {

struct TextInputBuffer {
    std::mutex mutex;
    std::string text;
};

TextInputBuffer& TheTextInputBuffer()
{
    static TextInputBuffer* buffer = new TextInputBuffer;
    return *buffer;
}

}  // namespace

std::string GetClipboardText() { return platform::GetSystemServices().clipboard->GetText(); }

void SetTextInputBuffer(const std::string& text)
{
    TextInputBuffer& buffer = TheTextInputBuffer();
    std::lock_guard<std::mutex> lock(buffer.mutex);
    buffer.text = text;
}

std::string GetTextInputBuffer()
{
    TextInputBuffer& buffer = TheTextInputBuffer();
    std::lock_guard<std::mutex> lock(buffer.mutex);
    return buffer.text;
}
