// Cutting the return type and the parameters off a compiler's function signature.
#include "corservices/core/cache/QualifiedFunctionName.h"

#include <cstring>

namespace corservices {

String qualifiedFunctionName(const char* prettyFunction)
{
    if (prettyFunction == nullptr)
        return String();
    const std::size_t length = std::strlen(prettyFunction);
    // The parameter list opens at the first "(" outside template brackets.
    std::size_t end = 0;
    int depth = 0;
    while (end < length && !(prettyFunction[end] == '(' && depth == 0)) {
        if (prettyFunction[end] == '<')
            ++depth;
        else if (prettyFunction[end] == '>')
            --depth;
        ++end;
    }
    // The name begins after the last blank outside template brackets before it; the return type ends there.
    std::size_t begin = end;
    depth = 0;
    while (begin > 0 && !(prettyFunction[begin - 1] == ' ' && depth == 0)) {
        if (prettyFunction[begin - 1] == '>')
            ++depth;
        else if (prettyFunction[begin - 1] == '<')
            --depth;
        --begin;
    }
    return String(prettyFunction + begin, end - begin);
}

}  // namespace corservices
