/*
 * Fetches the clipboard's text from the system services, and keeps the text-input buffer in one
 * locked object for the whole process.
 */
#include "engine/platform/TextInput.h"

#include "engine/platform/SharedText.h"
#include "platform/system/IClipboard.h"
#include "platform/system/SystemServices.h"

namespace {

// Never destroyed, so it outlives its readers.
SharedText& TheTextInputBuffer()
{
    // Made on the first call; the language runs this initialisation once even when several threads
    // arrive together.
    static SharedText* buffer = new SharedText;
    return *buffer;
}

}  // namespace

std::string GetClipboardText() { return platform::GetSystemServices().clipboard->GetText(); }

void SetTextInputBuffer(const std::string& text) { TheTextInputBuffer().Set(text); }

std::string GetTextInputBuffer() { return TheTextInputBuffer().Get(); }
