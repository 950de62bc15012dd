/*
 * Sorts a curve's keys once on construction, so that evaluation can find the two keys around a
 * time in a single forward pass.
 */
#include "itemrender/kit/KeyframeCurve.h"

#include <algorithm>
#include <cmath>
#include <utility>

KeyframeCurve::KeyframeCurve(std::vector<KeyframeKey> keys, bool step) : m_keys(std::move(keys)), m_step(step ? 1 : 0)
{
    std::sort(m_keys.begin(), m_keys.end(), [](const KeyframeKey& a, const KeyframeKey& b) { return a.time < b.time; });
}

float EvaluateKeyframeCurve(const KeyframeCurve& curve, float t, bool wrap)
{
    if (curve.m_keys.empty())
        return 0.0f;
    if (wrap)
        t = std::fmod(t, 1.0f);
    const KeyframeKey* previous = &curve.m_keys.front();
    const KeyframeKey* next = previous;
    // Stops at the first key at or after t. With keys (0, 0) and (1, 10), t = 0.25 leaves previous
    // on the first and next on the second, and the share of 0.25 gives 2.5.
    for (const KeyframeKey& key : curve.m_keys) {
        if (key.time < t) {
            previous = next = &key;
            continue;
        }
        next = &key;
        break;
    }
    // A later key always lies strictly after the earlier one here, so the span is never 0.
    if (curve.m_step || previous == next)
        return previous->value;
    const float share = (t - previous->time) / (next->time - previous->time);
    return previous->value - share * (previous->value - next->value);
}
