// The library's access to what an entity keeps from its host: the fields the two kinds share (with the URLs of
// their extended storage), and the reading of a space entity.
#pragma once

#include <corservices/services/entity/EntityRecords.h>

namespace corservices {

class EntityServiceProxy {
public:
    // Null when the entity has no extended storage.
    static const ExtendedStorageInfo* getExtendedStorageInfo(const EntityProfile& entity)
    {
        return entity.m_fields.extendedStorage;
    }
    static const ExtendedStorageInfo* getExtendedStorageInfo(const EntitySpace& entity)
    {
        return entity.m_fields.extendedStorage;
    }
    static const EntityCommonFields& getFields(const EntityProfile& entity) { return entity.m_fields; }
    static const EntityCommonFields& getFields(const EntitySpace& entity) { return entity.m_fields; }
    static bool parseJson(EntitySpace& entity, const Json& json) { return entity.parseJson(json); }
};

}  // namespace corservices
