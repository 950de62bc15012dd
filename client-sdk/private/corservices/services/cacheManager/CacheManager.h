// Empties groups of a session's caches when what they hold may no longer be right for the session: when the
// session is deleted, when the locale code changes, and when the application resumes from suspension or from a
// focus change. A handler class: invalidateAll calls the per-area operations through their virtual slots, so a
// derived handler changes one area without repeating the rest. Emptying removes every entry, valid or not. The
// club area empties the session's progressions too: the club's progression lists are views cut from them, so
// they go together, or the next look would cut the lists of before again without asking the service.
//
// The manager takes no lock of its own: each cache it empties takes its own lock, so other threads go on reading
// the other caches meanwhile.
#pragma once

#include <corservices/core/memory/RootObject.h>

namespace corservices {

class FacadeInternal;

class CacheManager : public RootObject {
public:
    CacheManager() = default;
    CacheManager(const CacheManager&) = delete;
    CacheManager& operator=(const CacheManager&) = delete;
    virtual ~CacheManager() = default;

    // The areas in this order: club (the session's progressions, then the club client's caches), friends,
    // applications used, profile, the empty step, populations, news.
    virtual void invalidateAll(FacadeInternal& facade);
    virtual void invalidateClubCaches(FacadeInternal& facade);
    virtual void invalidateFriendsCache(FacadeInternal& facade);
    virtual void invalidateCacheApplicationUsed(FacadeInternal& facade);
    virtual void invalidateProfileCaches(FacadeInternal& facade);
    // A step that empties nothing, for derived handlers.
    virtual void emptyInvalidate(FacadeInternal& facade);
    virtual void invalidatePopulationsCache(FacadeInternal& facade);
    virtual void invalidateNewsCaches(FacadeInternal& facade);

    // Runs `handler`'s invalidateAll on the facade; with a null handler, a default CacheManager's.
    static void clearCaches(FacadeInternal& facade, CacheManager* handler);
};

}  // namespace corservices
