// A float value timed by keys, read with EvaluateKeyframeCurve: the keyframe track of floats
// (KeyframeTrack.h), its hold flag the curve's step flag. Item classes keep curves as members or in
// their per-avatar State.
#pragma once

#include "itemrender/kit/KeyframeTrack.h"

using KeyframeKey = TrackKey<float>;
using KeyframeCurve = KeyframeTrack<float>;

// The curve's value at time t (KeyframeTrack::Evaluate).
inline float EvaluateKeyframeCurve(const KeyframeCurve& curve, float t, bool wrap) { return curve.Evaluate(t, wrap); }
