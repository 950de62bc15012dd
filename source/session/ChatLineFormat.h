// Small services of the protocol code for the rest of the game: a chat or console line read into its
// channel and display text (a coloured channel tag and, when wanted, the server's time in front), a
// random part of a generated name, and the sprite frame of a stack by its count.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

struct ChatLine {
    // One bit of the chat display's channel mask.
    uint8_t channel = 0;
    std::string text;
};

// `iconMode` draws the channel tags as the font's channel icons.
ChatLine ParseChatLine(const std::string& line, bool iconMode);
std::string GetRandomNamePart();
// One of the parts no longer than `longest` characters, drawn among those alone; every part of four
// characters or fewer is one, so from four on there is always a part to draw.
std::string GetRandomNamePartOfAtMost(size_t longest);
int32_t GetCountFrameIndex(int32_t count);
