// The generation of a cached view that answers store values into (not the handle of a call): every word that may
// make what the view shows stale advances it (a change of what it shows went out or ended, the view was emptied),
// and an answer is stored only under the generation its request was sent in. A read sent before a change, or
// before the view was emptied, so never writes the view of before over a newer one; a change's own answer stores
// as now, advancing the generation as it does. Guarded by the lock of the view that holds it.
#pragma once

#include <cstdint>

namespace corservices {

class ViewGeneration {
public:
    using Value = std::uint64_t;

    // The generation a request is sent under.
    Value get() const { return m_value; }
    void advance() { ++m_value; }
    // Whether an answer to a request sent under `sentUnder` may still be stored.
    bool admits(Value sentUnder) const { return sentUnder == m_value; }

private:
    Value m_value = 0;
};

}  // namespace corservices
