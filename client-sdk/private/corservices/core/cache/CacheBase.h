// A keyed cache of asynchronous calls with a time to live per entry. For each key it keeps the handle of the call
// that produces the value, not the value: every caller that asks for a key while its entry is valid gets a handle
// on the same call, so a running request is shared and a finished one answers at once. An entry stops being
// served when its time to live has passed or its call has failed or been cancelled; the next lookup of any key
// removes it, and the next lookup of its key starts afresh. No timer runs and nothing bounds the number of entries.
//
// Calling order for a service client: getResult; when the handle isAvailable() (nobody has started it), build and
// start the job that completes it; in every case hand the handle on to the client's own caller.
#pragma once

#include "corservices/core/cache/CacheAction.h"
#include "corservices/core/cache/ClearableCache.h"
#include "corservices/core/chrono/ClockSteady.h"
#include "corservices/core/locks/CriticalSection.h"
#include "corservices/core/locks/LockLevels.h"
#include "corservices/core/locks/ScopedCS.h"
#include "corservices/core/log/LogStatement.h"
#include "corservices/core/tasks/AsyncResultInternal.h"
#include "corservices/core/types/TypeName.h"

#include <corservices/core/chrono/Duration.h>
#include <corservices/core/chrono/TimePoint.h>
#include <corservices/core/containers/Vector.h>
#include <corservices/core/memory/RootObject.h>

#include <cstdint>
#include <limits>

// The cache's log lines: category Core, after the name of the function that writes them (logName) and a blank.
#define CORSERVICES_CACHE_LOG(level, function, message)                                                            \
    CORSERVICES_LOG(level, LogCategory::Core, CacheBase::logName(function) << " " << message)

namespace corservices {

template <class K, class V>
class CacheBase : public RootObject, public ClearableCache {
public:
    struct CacheEntry {
        // A new, unstarted call described by `description` (a constant text that outlives every handle), with a
        // value-initialised key and no time to live yet.
        explicit CacheEntry(const char* description) : m_key(), m_result(description), m_ttlTime() {}

        // Entries answer the same request when their keys are equal; the call and the expiry take no part.
        bool operator==(const CacheEntry& other) const { return m_key == other.m_key; }

        // True when the entry must not be served: its expiry is strictly earlier than the steady clock's reading
        // (at exactly its instant it is still served), or its call has failed or been cancelled. A call that is
        // still running is served until its entry expires. The caller holds the cache's lock.
        static bool isInvalid(const CacheEntry& entry)
        {
            CORSERVICES_CACHE_LOG(LogLevel::Debug, "CacheEntry::isInvalid",
                                  "Current time:" << ClockSteady::getTimeNano());
            CORSERVICES_CACHE_LOG(LogLevel::Debug, "CacheEntry::isInvalid",
                                  "    TTL Time:" << entry.m_ttlTime.getTimeSinceOrigin().getCount());
            return entry.m_ttlTime.getTimeSinceOrigin().getCount() < ClockSteady::getTimeNano() ||
                   entry.m_result.hasFailed();
        }

        K m_key;
        AsyncResultInternal<V> m_result;
        TimePoint<ClockSteady> m_ttlTime;
    };

    CacheBase() : m_lock("CacheBase", LockLevels::Cache) {}
    CacheBase(const CacheBase&) = delete;
    CacheBase& operator=(const CacheBase&) = delete;

    // The handle for `key`: the stored one when a valid entry has the key, else the unstarted handle of a new
    // entry that expires `ttl` from now. Every invalid entry of the cache is removed first. The handle is the
    // job-side one, so that the caller can start the call it is the first to see.
    AsyncResultInternal<V> getResult(const K& key, NanoDuration ttl, const char* description)
    {
        clearEntries(CacheAction::ClearExpired);
        ScopedCS guard(m_lock);
        const auto found = findValidEntry(key);
        if (found != m_entries.end() && !CacheEntry::isInvalid(*found)) {
            CORSERVICES_CACHE_LOG(LogLevel::Debug, "getResult", "Entry found and returned.");
            return found->m_result;
        }
        // An entry found here went invalid after the clean-up above; the next lookup's clean-up removes it.
        CORSERVICES_CACHE_LOG(LogLevel::Debug, "getResult", "Entry not found. Adding to cache.");
        CacheEntry entry(description);
        entry.m_key = key;
        entry.m_ttlTime = expiryAfter(ttl);
        m_entries.push_back(entry);
        CORSERVICES_CACHE_LOG(LogLevel::Debug, "getResult", "Cache size after adding new entry: " << m_entries.size());
        return m_entries.back().m_result;
    }

    // ClearAll removes every entry, ClearExpired the invalid ones (keeping the others in order); any other value
    // is logged as an error and changes nothing.
    void clearEntries(CacheAction::Enum cacheAction) override
    {
        ScopedCS guard(m_lock);
        switch (cacheAction) {
        case CacheAction::ClearAll:
            CORSERVICES_CACHE_LOG(LogLevel::Debug, "clearEntries", "Clearing all entries");
            m_entries.clear();
            return;
        case CacheAction::ClearExpired:
            CORSERVICES_CACHE_LOG(LogLevel::Debug, "clearEntries",
                                  "Clearing expired entries. Cache size before cleanup: " << m_entries.size());
            std::erase_if(m_entries, [](const CacheEntry& entry) { return CacheEntry::isInvalid(entry); });
            CORSERVICES_CACHE_LOG(LogLevel::Debug, "clearEntries",
                                  "Clearing expired entries. Cache size after cleanup: " << m_entries.size());
            return;
        }
        CORSERVICES_CACHE_LOG(LogLevel::Error, "clearEntries",
                              "cacheAction is invalid " << static_cast<std::int32_t>(cacheAction));
    }

    // Removes the first entry with the key, valid or not; a later entry with the same key stays.
    void clearEntry(const K& key)
    {
        ScopedCS guard(m_lock);
        const auto found = findValidEntry(key);
        if (found == m_entries.end())
            return;
        CORSERVICES_CACHE_LOG(LogLevel::Debug, "clearEntry", "Clearing specific entry");
        m_entries.erase(found);
    }

    // The call of the valid entry with the key, without making an entry; false when there is none.
    bool findResult(const K& key, AsyncResultInternal<V>& result) const
    {
        ScopedCS guard(m_lock);
        const auto found = findValidEntry(key);
        if (found == m_entries.end() || CacheEntry::isInvalid(*found))
            return false;
        result = found->m_result;
        return true;
    }

    // Puts `replacement` in place of the call of the entry with the key, keeping its expiry, when that entry still
    // holds `current`: a value is changed by replacing it, so that handles taken earlier never see it change.
    // False, and nothing changed, when the entry is gone or holds another call.
    bool replaceResult(const K& key, const AsyncResultBase& current, const AsyncResultInternal<V>& replacement)
    {
        ScopedCS guard(m_lock);
        const auto found = findValidEntry(key);
        if (found == m_entries.end() || found->m_result != current)
            return false;
        found->m_result = replacement;
        return true;
    }

    // Whether any entry is held, expired ones included.
    bool hasEntries() const
    {
        ScopedCS guard(m_lock);
        return !m_entries.empty();
    }

    // Whether an entry has the key, whatever its expiry or the state of its call.
    bool hasEntry(const K& key) const
    {
        ScopedCS guard(m_lock);
        return findValidEntry(key) != m_entries.end();
    }

private:
    // "corservices::CacheBase<K, V>::" and `function`, with K and V spelled by TypeName.
    static String logName(const char* function)
    {
        StringStream name;
        name << "corservices::CacheBase<";
        TypeName<K>::write(name);
        name << ", ";
        TypeName<V>::write(name);
        name << ">::" << function;
        return name.getContent();
    }

    // The first entry with the key, valid or not; the caller holds the lock.
    typename Vector<CacheEntry>::iterator findValidEntry(const K& key)
    {
        for (auto it = m_entries.begin(); it != m_entries.end(); ++it) {
            if (it->m_key == key)
                return it;
        }
        return m_entries.end();
    }

    typename Vector<CacheEntry>::const_iterator findValidEntry(const K& key) const
    {
        return const_cast<CacheBase*>(this)->findValidEntry(key);
    }

    // Now plus `ttl`, held at the clock's last instant rather than wrapping round to the past when a configured
    // time to live is too large.
    static TimePoint<ClockSteady> expiryAfter(NanoDuration ttl)
    {
        const std::uint64_t now = ClockSteady::getTimeNano();
        const std::uint64_t room = std::numeric_limits<std::uint64_t>::max() - now;
        return TimePoint<ClockSteady>(NanoDuration(now + (ttl.getCount() < room ? ttl.getCount() : room)));
    }

    Vector<CacheEntry> m_entries;
    mutable CriticalSection m_lock;
};

}  // namespace corservices

#undef CORSERVICES_CACHE_LOG
