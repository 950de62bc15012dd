// The words and phrases the chat filters mask besides their built-in list, one per line of
// "Profanity_Filter_Update.dat", in file order. Each load replaces the list, so a reconnect does not
// add the file's words again.
#pragma once

#include <string>
#include <vector>

class ProfanityFilterList {
public:
    // Replaces the list with the lines of the text file at `path` (line ends "\n" or "\r\n"; empty
    // lines, a word past the list's cap and an overlong word are left out, with a log line for the
    // refused). 1 when the file had a line, 0 when it had none or could not be read (the list is then
    // empty).
    int LoadFromFile(const std::string& path);

    const std::vector<std::string>& GetWords() const { return m_words; }

private:
    std::vector<std::string> m_words;
};
