// The service identifiers: each is a Guid with a type of its own, so that one kind of id is not passed where another
// is meant. They add no data, and have the Guid constructors except the binary one.
#pragma once

#include <corservices/core/containers/Optional.h>
#include <corservices/core/types/Guid.h>

#include <concepts>

namespace corservices {

class GuidBasedId : public Guid {
public:
    GuidBasedId() = default;
    explicit GuidBasedId(const String& text) : Guid(text) {}
};

class ApplicationId : public GuidBasedId {
public:
    using GuidBasedId::GuidBasedId;
};
class ChallengeId : public GuidBasedId {
public:
    using GuidBasedId::GuidBasedId;
};
class ConnectionId : public GuidBasedId {
public:
    using GuidBasedId::GuidBasedId;
};
class EntityId : public GuidBasedId {
public:
    using GuidBasedId::GuidBasedId;
};
class PoolId : public GuidBasedId {
public:
    using GuidBasedId::GuidBasedId;
};
class ProfileId : public GuidBasedId {
public:
    using GuidBasedId::GuidBasedId;
};
class SessionId : public GuidBasedId {
public:
    using GuidBasedId::GuidBasedId;
};
class SpaceId : public GuidBasedId {
public:
    using GuidBasedId::GuidBasedId;
};
class StoreItemId : public GuidBasedId {
public:
    using GuidBasedId::GuidBasedId;
};
class StoreOfferId : public GuidBasedId {
public:
    using GuidBasedId::GuidBasedId;
};
class UserId : public GuidBasedId {
public:
    using GuidBasedId::GuidBasedId;
};

// Two optional ids are equal when both are set and the ids are equal, or when neither is set.
template <std::derived_from<GuidBasedId> Id>
bool operator==(const Optional<Id>& first, const Optional<Id>& second)
{
    if (first.isSpecified() != second.isSpecified()) {
        return false;
    }
    return !first.isSpecified() || first.value() == second.value();
}

}  // namespace corservices
