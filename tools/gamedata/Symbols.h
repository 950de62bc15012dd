// Symbols drawn on buttons and icons instead of words: each a few anti-aliased shapes around a
// centre, scaled by a half-size, in one colour (the caller draws a shadow first where it wants one).
#pragma once

#include "tools/gamedata/Picture.h"
#include "tools/gamedata/SampledShapes.h"

#include <cstdint>
#include <string_view>

enum class Symbol : uint8_t {
    Menu,        // three bars
    Chat,        // a speech bubble
    Friends,     // two people side by side
    Trophy,      // a cup on a stand
    Bag,         // a shopping bag with handles
    Gem,         // a cut gem
    Coin,        // a coin with a rim
    Ticket,      // a ticket with notches
    ArrowLeft,
    ArrowRight,
    ArrowUp,
    ArrowDown,
    Fist,
    Sword,
    Gear,
    Magnifier,
    Plus,
    Minus,
    Star,
    Heart,
    Diamond,
    Shield,
    Globe,
    Cross,
    Grid,        // four squares
    Block,       // a block seen from the front
    Seed,
    Shirt,
    Clock,
    Dots,        // three dots, someone typing
    Check,
    Ring,
    Crown,
    Bolt,
    Leaf,
};
inline constexpr int32_t kSymbolCount = 35;

// Draws `symbol` centred on `centre`, reaching about `half` sixteenths from it each way.
void DrawSymbol(Picture& picture, Symbol symbol, SubPoint centre, int32_t half, Rgba color);

// A symbol and its shadow (offset down and right), the way buttons show theirs.
void DrawSymbolWithShadow(Picture& picture, Symbol symbol, SubPoint centre, int32_t half, Rgba color, Rgba shadow);
