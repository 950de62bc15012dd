// A type's name spelled by the library itself, for log lines that name a template instance. Compilers spell
// template arguments each their own way ("CacheBase<K, V>", "CacheBase<int, int>", "class corservices::SpaceId"),
// so a line built from the compiler's text would differ from one build to the next. A type without a spelling
// here does not compile: whoever gives a new type to such a template adds its line below.
#pragma once

#include <corservices/core/containers/Vector.h>
#include <corservices/core/types/GuidBasedIds.h>
#include <corservices/core/types/String.h>
#include <corservices/core/types/StringStream.h>

namespace corservices {

template <class T>
struct TypeName;

#define CORSERVICES_TYPE_NAME(type, text)                                                                          \
    template <>                                                                                                     \
    struct TypeName<type> {                                                                                         \
        static void write(StringStream& out) { out << text; }                                                      \
    }

CORSERVICES_TYPE_NAME(bool, "bool");
CORSERVICES_TYPE_NAME(int, "int");
CORSERVICES_TYPE_NAME(unsigned int, "unsigned int");
CORSERVICES_TYPE_NAME(String, "corservices::String");
CORSERVICES_TYPE_NAME(ApplicationId, "corservices::ApplicationId");
CORSERVICES_TYPE_NAME(ChallengeId, "corservices::ChallengeId");
CORSERVICES_TYPE_NAME(ConnectionId, "corservices::ConnectionId");
CORSERVICES_TYPE_NAME(EntityId, "corservices::EntityId");
CORSERVICES_TYPE_NAME(PoolId, "corservices::PoolId");
CORSERVICES_TYPE_NAME(ProfileId, "corservices::ProfileId");
CORSERVICES_TYPE_NAME(SessionId, "corservices::SessionId");
CORSERVICES_TYPE_NAME(SpaceId, "corservices::SpaceId");
CORSERVICES_TYPE_NAME(StoreItemId, "corservices::StoreItemId");
CORSERVICES_TYPE_NAME(StoreOfferId, "corservices::StoreOfferId");
CORSERVICES_TYPE_NAME(UserId, "corservices::UserId");

#undef CORSERVICES_TYPE_NAME

template <class T>
struct TypeName<Vector<T>> {
    static void write(StringStream& out)
    {
        out << "corservices::Vector<";
        TypeName<T>::write(out);
        out << ">";
    }
};

}  // namespace corservices
