// Fuzzes the text-replacement dictionary that the server sends: the input is the dictionary
// message, a newline, then the text to rewrite. Whatever the dictionary holds (empty aliases,
// replacements that contain their alias, huge expansions), rewriting ends, the result stays within
// its length limit, and removing refused aliases never lengthens the text.
#include "engine/renderer/TextReplacementDictionary.h"

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const std::string input(reinterpret_cast<const char*>(data), size);
    const size_t split = input.find('\n');
    const std::string message = input.substr(0, split);
    const std::string text = split == std::string::npos ? std::string() : input.substr(split + 1);

    TextReplacementDictionary dictionary;
    LoadTextReplacements(dictionary, message);

    const size_t limit = std::max(kMaxReplacedTextLength, text.size());
    for (const bool onlyAllowed : {false, true}) {
        if (ApplyTextReplacements(dictionary, text, onlyAllowed).size() > limit)
            std::abort();
    }
    if (RemoveDisallowedAliases(dictionary, text).size() > text.size())
        std::abort();
    return 0;
}
