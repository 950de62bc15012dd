// The ordering of Strings without regard to the case of ASCII letters: two keys that differ only in case are the
// same key of a map ordered by it.
#pragma once

#include <corservices/core/types/String.h>

namespace corservices {

struct CaseInsensitiveStringComp {
    bool operator()(const String& first, const String& second) const
    {
        return first.caseInsensitiveCompare(second) < 0;
    }
};

}  // namespace corservices
