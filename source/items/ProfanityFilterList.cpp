// The filter word list; see ProfanityFilterList.h.
#include "items/ProfanityFilterList.h"

#include "engine/util/LineTextParser.h"

int ProfanityFilterList::LoadFromFile(const std::string& path)
{
    LineTextParser parser;
    if (!parser.LoadFile(path, false) || parser.GetLineCount() == 0)
        return 0;
    for (size_t i = 0; i < parser.GetLineCount(); ++i)
        m_words.push_back(parser.GetLine(static_cast<int>(i)));
    return 1;
}
