// What the player reads on the HUD and on the screens open over the world, as the frame draws it:
// the text of every label (the HUD bar's and the inventory's, a dialog's, the store's, a menu's), the
// gem count and the local player's countdown or race clock, each with its place on the screen and
// whether it is seen (visible, not transparent, its place inside the window). A number sweep reads
// them before and after each value (NumberSweep.h): every figure stands at a finite place, the gem
// count shows a magnitude, a figure of the HUD seen before the value is still seen after it, with its
// text, unless the value concerns it (a screen that now hides its part of the HUD excused, and a label
// slid away with its panel, but not the gem counter, which the bar's hiding takes away whole), and a
// countdown or race clock shown across frames has moved on by the time they took.
#pragma once

#include "engine/core/CL_Vec2.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

class Entity;
class GameLogicComponent;

namespace testsupport {

inline constexpr const char* kGemCountFigure = "the gem count";
inline constexpr const char* kCountdownFigure = "the countdown";
inline constexpr const char* kRaceClockFigure = "the race clock";

struct ShownFigure {
    // The label's entity path, or one of the figure names above.
    std::string name;
    // The entity that draws it, for telling a label kept from one built anew under the same path.
    const Entity* entity = nullptr;
    std::string text;
    CL_Vec2<float> place;
    bool seen = false;
    // A part of the HUD (the bar, the inventory, the gem count, the countdown), which stands from value
    // to value; the screens' labels are built anew by the values that concern them.
    bool onHud = false;
};

struct ShownFigures {
    std::vector<ShownFigure> figures;
    // The running clock when they were read (AvatarHost::GetRunningClockMs), by which the countdown and the
    // race clock count, as the server's.
    uint32_t runningClockMs = 0;

    const ShownFigure* Find(const std::string& name) const;
};

ShownFigures ReadShownFigures(GameLogicComponent* logic);

// Whether a figure's name is one the value just sent may change (a gem count for "OnSetBux").
using FigureConcerned = std::function<bool(const std::string& name)>;

// The figures read after a value (`after`) held to their ranges and compared with those read before
// it (`before`), as the header says; `concerned` null for a value that concerns none.
::testing::AssertionResult FiguresAsSeen(const ShownFigures& before, const ShownFigures& after,
                                         const FigureConcerned& concerned);

// A countdown shown in `earlier` and in `later` (no value sent between them) has counted down by the
// running clock's time between them, and a race clock up.
::testing::AssertionResult TimersMovedOn(const ShownFigures& earlier, const ShownFigures& later);

}  // namespace testsupport
