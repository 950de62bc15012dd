// The filter word list; see ProfanityFilterList.h.
#include "items/ProfanityFilterList.h"

#include "engine/core/Log.h"
#include "engine/util/LineTextParser.h"

namespace {

// Every console line and bubble is checked against every word, so the list's length is a cost on
// each text: a filter list holds a few hundred words, and one of over 2,000, or a word of over 64
// letters, comes from a damaged or hostile file.
constexpr size_t kMaxWords = 2000;
constexpr size_t kMaxWordLength = 64;

}  // namespace

int ProfanityFilterList::LoadFromFile(const std::string& path)
{
    m_words.clear();
    LineTextParser parser;
    if (!parser.LoadFile(path, false) || parser.GetLineCount() == 0)
        return 0;
    size_t refused = 0;
    for (size_t i = 0; i < parser.GetLineCount(); ++i) {
        std::string word = parser.GetLine(static_cast<int>(i));
        if (word.empty())
            continue;
        if (m_words.size() >= kMaxWords || word.size() > kMaxWordLength) {
            ++refused;
            continue;
        }
        m_words.push_back(std::move(word));
    }
    if (refused > 0)
        LogMessage("Filter word list %s: %zu words refused (more than %zu words, or longer than %zu letters)",
                   path.c_str(), refused, kMaxWords, kMaxWordLength);
    return 1;
}
