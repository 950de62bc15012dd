// Wraps a value into one period, for animations that loop.
#pragma once

// The remainder of x by the period, except that a positive x that is a whole number of periods
// gives the period itself: positive values land in (0, period].
float FmodOrPeriod(float x, float period);
