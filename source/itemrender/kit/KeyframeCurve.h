// A value timed by keys: (time, value) pairs sorted by time, read with EvaluateKeyframeCurve, either
// as straight lines between keys or, with the step flag, holding each key's value until the next.
// Item classes keep curves as members or in their per-avatar State.
#pragma once

#include <cstdint>
#include <vector>

struct KeyframeKey {
    float time = 0.0f;
    float value = 0.0f;
};

struct KeyframeCurve {
    KeyframeCurve() = default;
    // The keys sorted by time (keys of one time keep no particular order).
    KeyframeCurve(std::vector<KeyframeKey> keys, bool step);

    std::vector<KeyframeKey> m_keys;
    uint8_t m_step = 0;
};

// The curve's value at time t: 0 without keys; with `wrap`, t is first replaced by its remainder of
// division by 1 (with the sign of t); the first key's value up to its time, the last key's value
// after it; between, the line from the last key before t to the first key at or after t (or that
// earlier key's value with the step flag).
float EvaluateKeyframeCurve(const KeyframeCurve& curve, float t, bool wrap);
