// The profanity word list; see ProfanityWordList.h.
#include "source/session/ProfanityWordList.h"

#include "engine/util/LineTextParser.h"

namespace {

std::vector<std::string>& ProfanityWords()
{
    static std::vector<std::string> words;
    return words;
}

}  // namespace

void ReloadProfanityWordList(const std::string& path)
{
    std::vector<std::string>& words = ProfanityWords();
    words.clear();
    LineTextParser parser;
    if (!parser.LoadFile(path, false))
        return;
    for (size_t i = 0; i < parser.GetLineCount(); ++i) {
        std::string word = parser.GetLine(static_cast<int>(i));
        if (!word.empty())
            words.push_back(std::move(word));
    }
}

const std::vector<std::string>& GetProfanityWordList() { return ProfanityWords(); }
