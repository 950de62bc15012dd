// Cutting file paths and function names down to the part a message shows.
#include "corservices/core/log/Debug.h"

#include <corservices/core/containers/Vector.h>

#include <string_view>

namespace corservices::Debug {

namespace {

// Shortens paths and function names by searching for separators, without parsing C++. The path
// functions split or search a String; the function-name ones cut string views out of their
// argument and copy the result into a new text before returning. They share no state and can be
// called in any order.
constexpr std::string_view kScope = "::";

// The text after the last "::", or all of it.
std::string_view afterLastScope(std::string_view text)
{
    const std::size_t scope = text.rfind(kScope);
    return scope == std::string_view::npos ? text : text.substr(scope + kScope.size());
}

}  // namespace

String getFileName(const String& path)
{
    // The npos limit leaves the number of parts open; a path that yields no part gives an empty
    // name, because back() needs an element.
    const Vector<String> parts = path.splitText("\\/", String::npos);
    return parts.empty() ? String() : parts.back();
}

String getFileNameEx(const String& path, const String& root)
{
    // The backslash form is tried first and wins even if the slash form occurs earlier:
    // "src/a/src\b" with root "src" gives "src/b".
    const std::uint64_t backslashed = path.findSubstringCase(root + "\\");
    if (backslashed != String::npos)
        return path.truncateFrom(backslashed).replaceAll("\\", "/");
    const std::uint64_t slashed = path.findSubstringCase(root + "/");
    if (slashed == String::npos)
        return String();
    return path.truncateFrom(slashed);
}

String getWhereTxt(const String& functionText)
{
    const std::string_view text(functionText.getUtf8());
    std::size_t start = 0;
    while (start < text.size()) {
        // The last word has no blank after it, so npos is lowered to the text's length; start then
        // becomes size + 1, which ends the loop.
        const std::size_t end = std::min(text.find(' ', start), text.size());
        const std::string_view word = text.substr(start, end - start);
        const std::size_t parenthesis = word.find('(');
        if (parenthesis != std::string_view::npos) {
            // Cutting at the "(" before looking for "::" keeps scopes in the parameter list out of
            // the name.
            const std::string_view name = afterLastScope(word.substr(0, parenthesis));
            return String(name.data(), name.size());
        }
        start = end + 1;
    }
    // No word holds a "(", so the text is taken as a bare qualified name; without "::" it comes
    // back whole.
    const std::string_view name = afterLastScope(text);
    return String(name.data(), name.size());
}

BasicString<char> parseClassName(const BasicString<char>& functionText)
{
    const std::string_view text(functionText);
    const std::size_t lastScope = text.rfind(kScope);
    if (lastScope == std::string_view::npos)
        return BasicString<char>();
    const std::string_view before = text.substr(0, lastScope);
    // Without a further "::" the component starts after the last blank (a return type), else at the start.
    std::size_t start = before.rfind(kScope);
    if (start != std::string_view::npos) {
        start += kScope.size();
    } else {
        const std::size_t blank = before.rfind(' ');
        start = blank == std::string_view::npos ? 0 : blank + 1;
    }
    const std::string_view name = before.substr(start);
    return BasicString<char>(name.data(), name.size());
}

BasicString<char> parseMethodName(const BasicString<char>& functionText)
{
    const std::string_view text(functionText);
    if (text.find(kScope) == std::string_view::npos)
        return BasicString<char>();
    std::string_view name = afterLastScope(text);
    // Searching from the end keeps the name of a call operator: "A::operator()(int)" gives
    // "operator()".
    const std::size_t parenthesis = name.rfind('(');
    if (parenthesis != std::string_view::npos)
        name = name.substr(0, parenthesis);
    return BasicString<char>(name.data(), name.size());
}

}  // namespace corservices::Debug
