// The figures a number from outside reaches that the player meets, on screen or in a timer, each held
// to its kind's range after every value a sweep sends (NumberSweep.h): a duration (a pet battle's
// cool-downs, swap and status times) is not negative and lasts no longer than the game's own times
// (a day) unless the value itself asked for longer; a price a store button shows is its magnitude,
// digits and commas only; an angle an avatar is drawn at is a finite number; a share a slider of the
// options shows (the graphic detail, the volumes) lies in the slider's 0 to 1; a trade slot's count
// lies in 0 to 255. A sweep that finds a
// figure out of its range has found what the player would see go wrong, even where nothing crashed.
#pragma once

#include <gtest/gtest.h>

class GameLogicComponent;

namespace testsupport {

// No time the game keeps lasts this long: its cool-downs, count-downs and waits are seconds to hours.
inline constexpr double kLongestGameTimeMs = 24.0 * 60 * 60 * 1000;

// The longest time a value `sent` may leave in a timer: the game's own longest, or the value read as
// seconds (a time in a record counts milliseconds or seconds) when that is longer.
double LongestTimeAsked(double sent);

// The longest of the timers above now (0 without one): a value may leave a long time that an
// earlier value asked for to run down.
double LongestTimeKept();

// Every figure of the kinds above, with `sent` the value just sent (its integer, or its float) and
// `keptBefore` the longest time kept before it.
::testing::AssertionResult FiguresAreInRange(GameLogicComponent* logic, double sent, double keptBefore);

}  // namespace testsupport
