// The news lists of a news client, profile news (unit 17) and space news (unit 18), each keyed by the space and
// the market asked for: news asked for another market is never answered with a list made for the first. The news
// proxy registers them with the facade.
#pragma once

#include "corservices/core/cache/CacheBase.h"
#include "corservices/core/types/TypeName.h"

#include <corservices/core/localization/CountryName.h>
#include <corservices/core/types/GuidBasedIds.h>
#include <corservices/services/news/NewsInfo.h>

namespace corservices {

struct NewsCacheKey {
    SpaceId m_spaceId;
    CountryName::Enum m_country = CountryName::NotSpecified;

    bool operator==(const NewsCacheKey& other) const
    {
        return m_spaceId == other.m_spaceId && m_country == other.m_country;
    }
};

// The caches' log lines name their key and value types.
template <>
struct TypeName<NewsCacheKey> {
    static void write(StringStream& out) { out << "corservices::NewsCacheKey"; }
};
template <>
struct TypeName<NewsInfo> {
    static void write(StringStream& out) { out << "corservices::NewsInfo"; }
};

class NewsCaches {
public:
    using Cache = CacheBase<NewsCacheKey, Vector<NewsInfo>>;

    NewsCaches() = default;
    NewsCaches(const NewsCaches&) = delete;
    NewsCaches& operator=(const NewsCaches&) = delete;

    Cache& profileNews() { return m_profileNews; }
    Cache& spaceNews() { return m_spaceNews; }

private:
    Cache m_profileNews;
    Cache m_spaceNews;
};

}  // namespace corservices
