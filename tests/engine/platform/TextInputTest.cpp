// The clipboard text and the text-input buffer.
#include "engine/platform/TextInput.h"

#include <gtest/gtest.h>

#include "tests/support/engine/HeadlessTest.h"

namespace {

using TextInputTest = testsupport::HeadlessTest;

// Checks that clipboard reads follow the fixture's clipboard, empty at first and with UTF-8 bytes
// unchanged, and that the input buffer is independent of the caller's string.
TEST_F(TextInputTest, ClipboardTextComesFromTheInstalledClipboard)
{
    EXPECT_EQ(GetClipboardText(), "");
    m_system.Clipboard().SetText("pasted \xC3\xA9");
    EXPECT_EQ(GetClipboardText(), "pasted \xC3\xA9");
}

TEST_F(TextInputTest, TextInputBufferKeepsACopy)
{
    std::string text = "typed";
    SetTextInputBuffer(text);
    // Changing the source after the call would show through if the buffer only referred to it.
    text += " more";
    EXPECT_EQ(GetTextInputBuffer(), "typed");
    SetTextInputBuffer("");
    EXPECT_EQ(GetTextInputBuffer(), "");
}

}  // namespace
