// A value timed by keys over a normalised time (0..1): (time, value) pairs kept sorted by time and
// read by Evaluate, either as straight lines between keys or, with the hold flag, holding each key's
// value until the next. Tracks of whole-number values (cells) truncate the share between two keys,
// so they hold the earlier key until the later key's time is reached exactly. One implementation
// serves the item animations' cell lists, alphas, offsets and scales and the float curves
// (KeyframeCurve.h).
#pragma once

#include "engine/core/CL_Vec2.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <span>
#include <type_traits>
#include <utility>
#include <vector>

template <typename T>
struct TrackKey {
    float time = 0.0f;
    T value{};
};

namespace keyframe_detail {

template <typename T>
struct Component {
    using type = T;
};
template <typename U>
struct Component<CL_Vec2<U>> {
    using type = U;
};

}  // namespace keyframe_detail

template <typename T>
class KeyframeTrack {
public:
    using Key = TrackKey<T>;

    KeyframeTrack() = default;
    // The keys sorted by time (keys of one time keep no particular order); `hold` makes a step track.
    KeyframeTrack(std::vector<Key> keys, bool hold) : m_keys(std::move(keys)), m_hold(hold) { Sort(); }

    // One key (0, v).
    static KeyframeTrack FromValue(T value) { return KeyframeTrack({{0.0f, value}}, false); }
    // Value i at time i x step, the times summed step by step; step 1/(n - 1) when the last value
    // should sit at time 1 (`endpointInclusive`), else 1/n so that n values share the cycle.
    static KeyframeTrack FromValues(std::span<const T> values, bool endpointInclusive)
    {
        if (values.size() <= 1)
            return values.empty() ? KeyframeTrack() : FromValue(values.front());
        const float step = 1.0f / static_cast<float>(endpointInclusive ? values.size() - 1 : values.size());
        std::vector<Key> keys;
        keys.reserve(values.size());
        float time = 0.0f;
        for (const T& value : values) {
            keys.push_back({time, value});
            time += step;
        }
        return KeyframeTrack(std::move(keys), false);
    }
    static KeyframeTrack FromKeys(std::vector<Key> keys) { return KeyframeTrack(std::move(keys), false); }

    bool IsEmpty() const { return m_keys.empty(); }

    // The value at t: the zero value without keys; with `wrap`, t is first replaced by its
    // remainder of division by 1 (with the sign of t); the first key's value up to its time, the
    // last key's after it; between, the line from the last key before t to the first key at or
    // after it (or that earlier key's value with the hold flag). A time that is not a number reads
    // the first key.
    T Evaluate(float t, bool wrap) const
    {
        if (m_keys.empty())
            return T{};
        if (wrap)
            t = std::fmod(t, 1.0f);
        const Key* previous = &m_keys.front();
        const Key* next = previous;
        for (const Key& key : m_keys) {
            if (key.time < t) {
                previous = next = &key;
                continue;
            }
            next = &key;
            break;
        }
        // A later key always lies strictly after the earlier one here, so the span is never 0.
        if (m_hold || previous == next)
            return previous->value;
        float share = (t - previous->time) / (next->time - previous->time);
        using Part = typename keyframe_detail::Component<T>::type;
        if constexpr (std::is_integral_v<Part>)
            return previous->value - (previous->value - next->value) * static_cast<Part>(share);
        else
            return previous->value - (previous->value - next->value) * share;
    }

    std::vector<Key> m_keys;
    bool m_hold = false;

private:
    void Sort()
    {
        std::sort(m_keys.begin(), m_keys.end(), [](const Key& a, const Key& b) { return a.time < b.time; });
    }
};
