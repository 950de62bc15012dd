// The handle of an operation on several targets at once: its value maps each key to the child call of that key,
// an AsyncResult<V> of its own. Build the batch before the work of the call starts: the constructors fill the
// shared map without a lock.
#pragma once

#include <corservices/core/containers/Map.h>
#include <corservices/core/containers/Vector.h>
#include <corservices/core/tasks/AsyncResult.h>

namespace corservices {

template <class K, class V>
class AsyncResultBatch : public AsyncResult<Map<K, AsyncResult<V>>> {
    using Base = AsyncResult<Map<K, AsyncResult<V>>>;

public:
    // A new call with one new Available child per distinct key, each described by `description`.
    AsyncResultBatch(const Vector<K>& keys, const char* description) : Base(description)
    {
        addChildren(keys, description);
    }
    // Joins `result`'s call and adds a new child per key with that call's description; a key already in the map
    // gets a new child in place of its old one.
    AsyncResultBatch(const Vector<K>& keys, const Base& result) : Base(result)
    {
        addChildren(keys, this->getDescription());
    }
    // Joins `result`'s call as it is.
    AsyncResultBatch(const Base& result) : Base(result) {}
    AsyncResultBatch(const AsyncResultBatch& other) = default;
    AsyncResultBatch& operator=(const AsyncResultBatch& other) = default;
    ~AsyncResultBatch() override = default;

private:
    void addChildren(const Vector<K>& keys, const char* description)
    {
        Map<K, AsyncResult<V>>& children = this->getResult();
        for (const K& key : keys)
            children[key] = AsyncResult<V>(description);
    }
};

}  // namespace corservices
