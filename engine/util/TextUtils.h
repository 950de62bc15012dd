// Byte-string helpers: splitting, joining, searching, trimming, filtering and the C-library style
// conversions of text to numbers. Text is handled as bytes; no character-set conversion here.
#pragma once

#include "engine/util/OutsideNumberReads.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

// The pieces between every occurrence of `delimiter`, empty pieces included; an empty text gives
// no pieces. An empty delimiter cannot split anything, so the whole text is the one piece.
std::vector<std::string> SplitString(const std::string& text, const std::string& delimiter);

// Appends the pieces that reading `text` line by line with `delimiter` as line end gives: empty
// pieces in the middle stay, a delimiter at the very end adds no empty last piece.
void SplitStringByChar(const std::string& text, std::vector<std::string>* pieces, char delimiter);

std::string ConcatStrings(const std::vector<std::string>& pieces);

// Replaces every occurrence of `find` in place, resuming after each inserted replacement, so a
// replacement that contains `find` is not replaced again. An empty `find` changes nothing.
void StringReplaceAll(const std::string& find, const std::string& replacement, std::string* text);

// Removes the first field of `text` and returns it; the other fields stay, joined again, but
// empty fields at the front lose their delimiters.
std::string PopFirstField(std::string* text, const std::string& delimiter);

// A copy with A-Z lowered; other bytes unchanged.
std::string ToLowerCaseString(const std::string& text);

bool StringStartsWith(const std::string& text, const std::string& prefix);
bool StringContains(const std::string& text, const std::string& sub);

// Copies without the leading (or trailing) bytes that are in `set`.
std::string TrimLeft(const std::string& text, const std::string& set);
std::string TrimRight(const std::string& text, const std::string& set);

// Cuts `text` to its first `length` bytes when it is longer.
void TruncateString(std::string* text, size_t length);

// Keeps the bytes that pass: with `nameCharactersOnly` '-', '.', digits and ASCII letters,
// otherwise the printable range ' ' to '~'; a newline also passes when `keepNewlines` is set.
std::string FilterText(const std::string& text, bool nameCharactersOnly, bool keepNewlines);

// `text` as one line: each run of line-break bytes ('\n', '\r') becomes one space, or nothing where
// the run begins or ends the text or a space stands beside it, so the words of several lines stay
// apart without a doubled or a trailing space.
std::string JoinLines(const std::string& text);

// Removes every back-quote colour code (the back-quote and the byte after it).
std::string DropColorCodes(const std::string& text);

// Field `index` (from 0) of `text` split at `delimiter`; empty when there are not that many.
std::string GetDelimitedField(const std::string& text, int index, char delimiter);

// The buffer size callers of GetDelimitedFieldToBuffer use.
inline constexpr size_t kDelimitedFieldBufferSize = 4048;

// GetDelimitedField into a caller's buffer of `bufferSize` bytes, zero-terminated. False, with the
// buffer emptied, when there is no such field or when the field does not fit.
bool GetDelimitedFieldToBuffer(const std::string& text, int index, char delimiter, char* buffer,
                               size_t bufferSize);

// Decimal text to a number as the C library reads it (leading blanks skipped, stops at the first
// byte that does not fit, 0 when none); values beyond int32 saturate. The read is noted with its
// source (OutsideNumberReads.h): the caller's place, and the key when the caller gives one.
int32_t StringToInt(const std::string& text, const NumberSource& source = {});
float StringToFloat(const std::string& text, const NumberSource& source = {});

// Whether a 16-bit character code fits in one byte.
bool IsByteCharacter(uint16_t code);
