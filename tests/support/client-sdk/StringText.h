// The library's strings as standard ones, for comparisons whose failures print readably.
#pragma once

#include <corservices/core/types/String.h>

#include <string>

namespace cstest {

inline std::string text(const corservices::String& value)
{
    return value.getUtf8();
}

}  // namespace cstest
