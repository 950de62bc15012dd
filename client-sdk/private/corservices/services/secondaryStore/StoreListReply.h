// The record lists of store replies: every array under one key read element by element, a bad element logged and
// the others still read, so that one reply tells about all its bad elements at once.
#pragma once

#include "corservices/core/log/LogStatement.h"

#include <corservices/core/containers/Vector.h>
#include <corservices/core/json/Json.h>

namespace corservices {

struct StoreListReply {
    enum class Outcome {
        Read,
        // The reply holds no array under the key.
        Missing,
        // At least one element could not be read.
        BadElement,
    };

    // The records of every `key` array of `reply` (an object), appended to `records` in order; `warning` begins
    // the line of each element `read` refuses.
    template <class Record, class Reader>
    static Outcome read(const Json& reply, const char* key, const char* warning, Reader readRecord,
                        Vector<Record>& records)
    {
        bool found = false;
        bool bad = false;
        for (const Json& member : reply.getItems()) {
            if (member.getKey() != key || !member.isTypeArray())
                continue;
            found = true;
            for (const Json& element : member.getValueArray()) {
                Record record;
                if (readRecord(element, record)) {
                    records.push_back(record);
                    continue;
                }
                CORSERVICES_LOG(LogLevel::Warning, LogCategory::SecondaryStore,
                                warning << element.renderContent(Json::Unformatted));
                bad = true;
            }
        }
        if (bad)
            return Outcome::BadElement;
        return found ? Outcome::Read : Outcome::Missing;
    }
};

}  // namespace corservices
