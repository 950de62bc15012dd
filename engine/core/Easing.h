// The easing curves of value interpolation: progress t reshaped by a curve kind.
#pragma once

// Kinds 0-8: 0 linear, 1 smooth step, 2 ease out (quadratic), 3 ease in (quadratic), 4 ease out
// (quartic), 5 ease in (quartic), 6 bounce, 7 smooth step in colour mode, 8 linear in colour mode.
// Any other kind logs "Unknown interpolation type" and is linear.
float EaseProgress(float t, int kind);

// Whether the kind blends unsigned colours channel by channel.
bool IsColorInterpolation(int kind);
