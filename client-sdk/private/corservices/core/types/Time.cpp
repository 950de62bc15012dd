// Printing of a Time.
#include <corservices/core/types/Time.h>

#include <corservices/core/types/String.h>
#include <corservices/core/types/StringStream.h>

namespace corservices {

StringStream& operator<<(StringStream& stream, const Time& time)
{
    stream << String::formatText("%02d:%02d:%02d", int(time.hour), int(time.minute), int(time.second));
    if (!time.isValid()) {
        stream << " (INVALID TIME)";
    }
    return stream;
}

}  // namespace corservices
