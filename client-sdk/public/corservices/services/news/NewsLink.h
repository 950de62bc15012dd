// A link of a news item.
#pragma once

#include <corservices/Export.h>
#include <corservices/core/types/String.h>

namespace corservices {

class StringStream;

struct CORSERVICES_API NewsLink {
    String m_type;
    String m_param;
    String m_actionName;
    String m_actionDescription;
};

CORSERVICES_API StringStream& operator<<(StringStream& stream, const NewsLink& link);

}  // namespace corservices
