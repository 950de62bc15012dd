// A value animated over a normalised time 0..1 by straight lines between keys, written into a
// target field. Particles drive their curves with their age / life; item animations build on the
// same type. Keys are sorted by time once, stably, so two keys at one time make the value jump
// from the first to the second there.
#pragma once

#include <algorithm>
#include <cmath>
#include <utility>
#include <vector>

class IAnimationCurve {
public:
    virtual ~IAnimationCurve() = default;
    // Writes the value at time t (wrapped into [0, 1)) into the target.
    virtual void Evaluate(float t) = 0;
};

template <typename T>
struct AnimationKey {
    float time = 0.0f;
    T value{};
};

template <typename T>
class AnimationCurve final : public IAnimationCurve {
public:
    using Key = AnimationKey<T>;

    // The target must outlive the curve (a field of the record that holds the curve).
    AnimationCurve(T* target, std::vector<Key> keys) : m_pTarget(target), m_keys(std::move(keys))
    {
        std::stable_sort(m_keys.begin(), m_keys.end(), [](const Key& a, const Key& b) { return a.time < b.time; });
    }

    void Evaluate(float t) override
    {
        if (m_pTarget)
            *m_pTarget = ValueAt(t);
    }

    // No keys gives the zero value; before the first key its value, after the last key the last
    // value; between, the line from the key before t to the first key at or after t.
    T ValueAt(float t) const
    {
        if (m_keys.empty())
            return T{};
        t = std::isfinite(t) ? std::fmod(t, 1.0f) : 0.0f;
        if (t < 0.0f)
            t += 1.0f;
        if (t <= m_keys.front().time)
            return m_keys.front().value;
        if (t >= m_keys.back().time)
            return m_keys.back().value;
        const auto next = std::find_if(m_keys.begin(), m_keys.end(), [t](const Key& key) { return key.time >= t; });
        const Key& after = *next;
        const Key& before = *(next - 1);
        const float span = after.time - before.time;
        if (span <= 0.0f)
            return after.value;
        const float f = (t - before.time) / span;
        return before.value + (after.value - before.value) * f;
    }

    const std::vector<Key>& GetKeys() const { return m_keys; }

private:
    T* m_pTarget = nullptr;
    std::vector<Key> m_keys;
};
