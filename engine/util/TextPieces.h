// Walks a text piece by piece at a one-byte separator, without copying it or splitting it whole
// first: for texts from outside whose reading stops at a cap, so that what lies beyond the cap
// costs no memory. The pieces are those SplitString gives (empty ones kept; none for an empty text).
#pragma once

#include <string_view>

class TextPieces {
public:
    TextPieces(std::string_view text, char separator) : m_rest(text), m_separator(separator), m_done(text.empty()) {}

    // The next piece; false when none is left. The piece points into the text.
    bool Next(std::string_view* piece)
    {
        if (m_done)
            return false;
        const size_t found = m_rest.find(m_separator);
        if (found == std::string_view::npos) {
            *piece = m_rest;
            m_done = true;
            return true;
        }
        *piece = m_rest.substr(0, found);
        m_rest.remove_prefix(found + 1);
        return true;
    }

private:
    std::string_view m_rest;
    char m_separator;
    bool m_done;
};
