// Reading the server-fed menus' mark-up: one command a line (carriage returns dropped), fields split
// at "|" with the command in field 0, and numbers as decimal integers (leading blanks, an optional
// sign, digits up to the first other character; 0 without digits; saturated at the 32-bit range).
// Like a dialog's, a page is read to at most kMaxMarkupLines lines that are not empty and
// kMaxMarkupBytes bytes of them in all (room for a store page's 500 elements); the lines past either
// limit are left out while reading, with one log line, so a flood costs a frame no more than a full
// page does.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

using MarkupFields = std::vector<std::string>;

inline constexpr size_t kMaxMarkupLines = 1000;
inline constexpr size_t kMaxMarkupBytes = 256 * 1024;

// The fields of each line that is not empty, in order, within the limits.
std::vector<MarkupFields> SplitMarkupLines(const std::string& markup);
int32_t ParseMarkupNumber(const std::string& field);
