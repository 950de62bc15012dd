// A like of a wall post.
#pragma once

#include <corservices/Export.h>
#include <corservices/core/types/DateTime.h>
#include <corservices/core/types/GuidBasedIds.h>

namespace corservices {

class StringStream;

struct CORSERVICES_API WallLike {
    ProfileId m_author;
    DateTime m_createdTime;
};

CORSERVICES_API StringStream& operator<<(StringStream& stream, const WallLike& like);

}  // namespace corservices
