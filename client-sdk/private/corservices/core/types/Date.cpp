// Printing of a Date.
#include <corservices/core/types/Date.h>

#include <corservices/core/types/String.h>
#include <corservices/core/types/StringStream.h>

namespace corservices {

StringStream& operator<<(StringStream& stream, const Date& date)
{
    stream << String::formatText("%04d-%02d-%02d", int(date.year), int(date.month), int(date.day));
    if (!date.isValid()) {
        stream << " (INVALID DATE)";
    }
    return stream;
}

}  // namespace corservices
