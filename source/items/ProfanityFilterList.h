// The words and phrases the chat filter masks, one per line of "Profanity_Filter_Update.dat", in
// file order.
#pragma once

#include <string>
#include <vector>

class ProfanityFilterList {
public:
    // Appends every line of the text file at `path` (line ends "\n" or "\r\n", empty lines kept) to
    // the list, which is not emptied first. 1 when the file had a line, 0 when it had none or could
    // not be read.
    int LoadFromFile(const std::string& path);

    const std::vector<std::string>& GetWords() const { return m_words; }

private:
    std::vector<std::string> m_words;
};
