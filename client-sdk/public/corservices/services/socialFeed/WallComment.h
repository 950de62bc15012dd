// A comment on a wall post.
#pragma once

#include <corservices/Export.h>
#include <corservices/core/types/DateTime.h>
#include <corservices/core/types/GuidBasedIds.h>
#include <corservices/core/types/String.h>

namespace corservices {

class StringStream;

struct CORSERVICES_API WallComment {
    explicit WallComment(const String& message = String()) : m_message(message) {}

    String m_commentId;
    ProfileId m_author;
    String m_message;
    DateTime m_createdTime;
};

CORSERVICES_API StringStream& operator<<(StringStream& stream, const WallComment& comment);

}  // namespace corservices
