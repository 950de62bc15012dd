// The client's own filters for text players wrote: the emoticon texts removed before a talk bubble
// shows, and the word filter that masks offensive words with "@!#?" symbols, with the server's word
// list when the logon brought one and the built-in list otherwise (never both).
#pragma once

#include <string>

// Removes every occurrence of each emoticon text, in list order; a removal does not bring two halves
// together into one that is removed again in the same pass.
void RemoveEmoticons(std::string* text);
// Masks every match of `word` (upper-case letters; "." matches any character, a blank matches a blank
// or the end of the text); colour codes (a back-quote and the character after it) are skipped and
// never masked. The symbols cycle "@", "!", "#", "?" from the first, or from a random one.
void MaskFilterWord(std::string* text, const std::string& word, bool randomStart);
// The text with every word of the list in use masked.
std::string ApplySwearFilter(const std::string& text, bool randomStart);
// ApplySwearFilter while the saved setting "swearFilter" is on, else the text unchanged.
std::string ApplySwearFilterSetting(const std::string& text, bool randomStart);
