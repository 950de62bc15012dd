// The lines of one text (a file or a text in memory), read as tables: fields split at a
// delimiter, rows found by their first field.
#pragma once

#include <string>
#include <vector>

class LineTextParser {
public:
    LineTextParser() = default;
    // Loads the file with the program folder in front of its name.
    explicit LineTextParser(const std::string& fileName);
    // A parser holding the lines of `text` itself.
    static LineTextParser FromText(const std::string& text);

    // Clears the lines, then loads the whole file (file sources, the disk, packed files
    // unpacked); false when nothing was read.
    [[nodiscard]] bool LoadFile(const std::string& fileName, bool addBasePath);
    // The lines become the pieces of `text` split at "\n", each without "\r"; always true.
    bool LoadFromText(const std::string& text);

    // Line n; empty when there is no such line.
    std::string GetLine(int n) const;
    std::vector<std::string> GetParsedLine(int n, const std::string& delimiter) const;
    // Field `field` of line n split at the delimiter's first byte; empty for a missing field and
    // for lines of 4048 bytes or more.
    std::string GetLineField(int n, int field, const std::string& delimiter) const;
    // Field `field` of the first non-empty line whose first field is `key`; empty when none.
    std::string FindFieldByKey(const std::string& key, int field, const std::string& delimiter) const;

    size_t GetLineCount() const { return m_lines.size(); }

private:
    std::vector<std::string> m_lines;
};
