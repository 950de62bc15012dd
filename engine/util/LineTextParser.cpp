// Line tables; see LineTextParser.h.
#include "engine/util/LineTextParser.h"

#include "engine/core/Log.h"
#include "engine/util/FileInstance.h"
#include "engine/util/TextUtils.h"

namespace {

// A table line must be shorter than this; a longer one is taken as damaged and gives no fields.
constexpr size_t kMaxFieldLineLength = kDelimitedFieldBufferSize;

}  // namespace

LineTextParser::LineTextParser(const std::string& fileName)
{
    // A file that cannot be read leaves the parser without lines, which its readers see.
    (void)LoadFile(fileName, true);
}

LineTextParser LineTextParser::FromText(const std::string& text)
{
    LineTextParser parser;
    parser.LoadFromText(text);
    return parser;
}

bool LineTextParser::LoadFile(const std::string& fileName, bool addBasePath)
{
    m_lines.clear();
    FileInstance file(fileName, addBasePath);
    if (!file.IsLoaded())
        return false;
    return LoadFromText(std::string(file.GetAsChars(), static_cast<size_t>(file.GetSize())));
}

bool LineTextParser::LoadFromText(const std::string& text)
{
    m_lines = SplitString(text, "\n");
    for (std::string& line : m_lines)
        StringReplaceAll("\r", "", &line);
    return true;
}

std::string LineTextParser::GetLine(int n) const
{
    if (n < 0 || static_cast<size_t>(n) >= m_lines.size())
        return std::string();
    return m_lines[static_cast<size_t>(n)];
}

std::vector<std::string> LineTextParser::GetParsedLine(int n, const std::string& delimiter) const
{
    return SplitString(GetLine(n), delimiter);
}

std::string LineTextParser::GetLineField(int n, int field, const std::string& delimiter) const
{
    const std::string line = GetLine(n);
    if (delimiter.empty() || line.size() >= kMaxFieldLineLength)
        return std::string();
    return GetDelimitedField(line, field, delimiter[0]);
}

std::string LineTextParser::FindFieldByKey(const std::string& key, int field,
                                           const std::string& delimiter) const
{
    if (m_lines.empty()) {
        LogError("Load a file first");
        return std::string();
    }
    for (const std::string& line : m_lines) {
        if (line.empty())
            continue;
        const std::vector<std::string> pieces = SplitString(line, delimiter);
        if (pieces[0] != key)
            continue;
        if (field < 0 || static_cast<size_t>(field) >= pieces.size())
            return std::string();
        return pieces[static_cast<size_t>(field)];
    }
    return std::string();
}
