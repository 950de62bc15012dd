// The id-value list text the server sends for transmutation links: up to two sections of
// "id:value" pairs, the second optionally followed by a count ("5:2,7:1;9:3|4"). The text comes
// from the server, so the reader is bounded: every id, value and count must be a whole decimal
// number that fits in 32 bits and the pairs are limited in number; a list that breaks either rule
// is refused whole, with a log line.
#pragma once

#include <cstdint>
#include <map>
#include <string>

using IdValueMap = std::map<int32_t, int32_t>;

// At most this many pairs over both sections.
inline constexpr size_t kMaxIdValuePairs = 4096;

// The first section's pairs (a repeated id keeps its last value; a piece without a key separator is
// skipped; sections after the second are ignored). With a second section, `second` and `number` get
// its pairs and its count (0 without one); with none they are cleared to empty and 0. An empty text,
// and a refused one, give an empty map and leave `second` and `number` as they were.
IdValueMap ParseIdValueLists(const std::string& text, char pairSeparator, char keySeparator,
                             char sectionSeparator, char countSeparator, IdValueMap* second, int32_t* number);
