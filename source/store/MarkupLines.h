// Reading the server-fed menus' mark-up: one command a line (carriage returns dropped), fields split
// at "|" with the command in field 0, and numbers as decimal integers (leading blanks, an optional
// sign, digits up to the first other character; 0 without digits; saturated at the 32-bit range).
#pragma once

#include <cstdint>
#include <string>
#include <vector>

using MarkupFields = std::vector<std::string>;

// Each line's fields; an empty line has none.
std::vector<MarkupFields> SplitMarkupLines(const std::string& markup);
int32_t ParseMarkupNumber(const std::string& field);
