// One optional part of a record's printout: the part under its label, or a line saying there is none.
#pragma once

#include <corservices/core/types/StringStream.h>

namespace corservices {

// "<label>: " and the part through its own printer (which writes its own line ends), or "No info for <label>"
// and a line end when the part is absent.
template <class T>
void printOptionalInfo(StringStream& stream, const T* info, const char* label)
{
    if (!info) {
        stream << "No info for " << label << endl;
        return;
    }
    stream << label << ": " << *info;
}

}  // namespace corservices
