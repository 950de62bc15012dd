// The records of one array of a long store reply, read a batch at a time so that a job step stays short: the
// array's elements are taken once, then each pass reads at most 50 of them until the array is done or an element
// is refused.
#pragma once

#include <corservices/core/containers/Vector.h>
#include <corservices/core/json/Json.h>

#include <cstdint>

namespace corservices {

template <class Record>
class StoreRecordBatches {
public:
    static constexpr std::uint64_t kBatchSize = 50;

    enum class Pass {
        More,
        Done,
        // `getRefused` is the element that could not be read; the records read so far are dropped.
        Refused,
    };

    // The elements of the last member of `reply` named exactly `key` whose value is an array; false when there is
    // none, and nothing is taken.
    bool take(const Json& reply, const char* key)
    {
        bool found = false;
        for (const Json& member : reply.getItems()) {
            if (member.getKey() != key || !member.isTypeArray())
                continue;
            m_elements = member.getValueArray();
            found = true;
        }
        if (found) {
            m_position = 0;
            m_records.clear();
            m_records.reserve(m_elements.size());
        }
        return found;
    }

    template <class Reader>
    Pass readNextBatch(Reader readRecord)
    {
        const std::uint64_t end =
            m_elements.size() - m_position > kBatchSize ? m_position + kBatchSize : m_elements.size();
        for (; m_position < end; ++m_position) {
            Record record;
            if (!readRecord(m_elements[m_position], record)) {
                m_refused = m_elements[m_position];
                m_records.clear();
                return Pass::Refused;
            }
            m_records.push_back(record);
        }
        return m_position == m_elements.size() ? Pass::Done : Pass::More;
    }

    const Json& getRefused() const { return m_refused; }
    const Vector<Record>& getRecords() const { return m_records; }

private:
    Vector<Json> m_elements;
    std::uint64_t m_position = 0;
    Vector<Record> m_records;
    Json m_refused;
};

}  // namespace corservices
