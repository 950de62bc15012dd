// The profanity word list; see ProfanityWordList.h.
#include "source/session/ProfanityWordList.h"

#include "engine/core/Log.h"
#include "engine/util/LineTextParser.h"

namespace {

// Every console line and bubble is checked against every word, so the list's length is a cost on
// each text: a filter list holds a few hundred words, and one of over 2,000, or a word of over 64
// letters, comes from a damaged or hostile file.
constexpr size_t kMaxProfanityWords = 2000;
constexpr size_t kMaxProfanityWordLength = 64;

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
    size_t refused = 0;
    for (size_t i = 0; i < parser.GetLineCount(); ++i) {
        std::string word = parser.GetLine(static_cast<int>(i));
        if (word.empty())
            continue;
        if (words.size() >= kMaxProfanityWords || word.size() > kMaxProfanityWordLength) {
            ++refused;
            continue;
        }
        words.push_back(std::move(word));
    }
    if (refused > 0)
        LogMessage("Filter word list %s: %zu words refused (more than %zu words, or longer than %zu letters)",
                   path.c_str(), refused, kMaxProfanityWords, kMaxProfanityWordLength);
}

const std::vector<std::string>& GetProfanityWordList() { return ProfanityWords(); }
