// Reading the server-fed menus' mark-up: one command a line (carriage returns dropped), fields split
// at "|" with the command in field 0, and numbers as decimal integers (leading blanks, an optional
// sign, digits up to the first other character; 0 without digits; saturated at the 32-bit range).
// Like a dialog's, a page is read to at most kMaxMarkupLines lines that are not empty and
// kMaxMarkupBytes bytes of them in all (room for a store page's 500 elements); the lines past either
// limit are left out while reading, with one log line, so a flood costs a frame no more than a full
// page does. A reader may name commands that the page needs whatever it holds (its tabs and
// navigation): their lines are read past the limits too, up to kMaxKeptMarkupLines lines and
// kMaxKeptMarkupBytes bytes of them.
#pragma once

#include "engine/util/OutsideNumberReads.h"

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

using MarkupFields = std::vector<std::string>;

inline constexpr size_t kMaxMarkupLines = 1000;
inline constexpr size_t kMaxMarkupBytes = 256 * 1024;
inline constexpr size_t kMaxKeptMarkupLines = 64;
inline constexpr size_t kMaxKeptMarkupBytes = 16 * 1024;

// The lines read of a page, and how many were left out past the limits.
struct MarkupPage {
    std::vector<MarkupFields> lines;
    size_t refused = 0;
    // Of those, the lines of commands the reader acts on: what it would have shown.
    size_t refusedRead = 0;
};

// Whether a reader acts on the lines of `command`.
using MarkupCommandTest = bool (*)(std::string_view command);

// The fields of each line that is not empty, in order, within the limits; the lines of
// `keptCommands` also past them. Refused lines count as read when `readsCommand` says so (all of
// them without it).
MarkupPage ReadMarkupPage(const std::string& markup, std::span<const std::string_view> keptCommands = {},
                          MarkupCommandTest readsCommand = nullptr);
// The lines of ReadMarkupPage with no kept commands.
std::vector<MarkupFields> SplitMarkupLines(const std::string& markup);
// Noted as StringToInt is (OutsideNumberReads.h).
int32_t ParseMarkupNumber(const std::string& field, const NumberSource& source = {});

// A number a reader of these menus takes from its mark-up: the command whose lines hold it, the field
// it stands in and the fewest fields a line must have for the reader to take it. Each reader lists its
// numbers in a table of its own and reads each through its row, so that the tests which put every
// number of the mark-up at the ends of its range take the list from the readers themselves.
struct MarkupNumber {
    const char* command;
    size_t field;
    size_t fromFields;
};

// The number `row` names in `fields`, a line of its command with at least the row's fields; noted by
// its command and field ("add_button|7") at the caller's place.
int32_t ReadMarkupNumber(const MarkupNumber& row, const MarkupFields& fields, const NumberSource& where = {});
