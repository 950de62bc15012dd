// The clipboard text and the text-input buffer.
#include "engine/platform/TextInput.h"

#include <gtest/gtest.h>

#include "platform/system/HeadlessSystem.h"
#include "tests/support/TempDir.h"

namespace {

TEST(TextInputTest, ClipboardTextComesFromTheInstalledClipboard)
{
    testsupport::TempDir folder;
    platform::HeadlessSystem system(folder.Path().string());
    EXPECT_EQ(GetClipboardText(), "");
    system.Clipboard().SetText("pasted \xC3\xA9");
    EXPECT_EQ(GetClipboardText(), "pasted \xC3\xA9");
}

TEST(TextInputTest, TextInputBufferKeepsACopy)
{
    std::string text = "typed";
    SetTextInputBuffer(text);
    text += " more";
    EXPECT_EQ(GetTextInputBuffer(), "typed");
    SetTextInputBuffer("");
    EXPECT_EQ(GetTextInputBuffer(), "");
}

}  // namespace
