// Values that the server's calls and the tiles around an avatar set for the item visuals it wears:
// the handlers of the avatar's server functions and its tile effects store them, the item drawing
// reads them. A plain record held by the avatar.
#pragma once

#include "source/particles/EmitterHandle.h"

#include "engine/core/CL_Vec2.h"

#include <array>
#include <cstdint>
#include <string>

class AvatarRenderData;

// The rift cape's settings: nine switches and two three-way values from one flag word, then five
// values (the cape colours of the two looks, their trim colours, the alternation period in whole
// seconds); and the two particle emitters the cape runs for the avatar. Until the server says
// otherwise the cape shows its own colours and alternates every 10 s.
struct RiftCapeSettings {
    // Unless the avatar wears the cape on its back, stops the cape's emitters (592, 593) and forgets
    // them; a slot that another owner took over is left alone.
    void StopEmittersIfNotWorn(const AvatarRenderData* d);

    std::array<bool, 9> switches{};
    int32_t modeA = -1;
    int32_t modeB = -1;
    std::array<uint32_t, 5> values{0xE258EAFF, 0xE258EAFF, 0x7E3182FF, 0x7E3182FF, 10};
    EmitterHandle emitterSlotA;
    EmitterHandle emitterSlotB;
};

struct AvatarServerValues {
    // A bounce pad under the avatar puts it into jump phase 2 (0 otherwise).
    uint8_t jumpPhase = 0;
    int32_t balloonBunnyItem = 0;
    int32_t madHatterItem = 0;
    int32_t airBalloonStyle = 0;
    uint8_t pureBeingMode = 0;
    std::string pianoWingsText;
    int32_t pianoWingsValue = 0;
    int32_t pianoWingsRunningValue = 0;
    bool pianoWingsFlag = false;
    int32_t pineapplePaddleIndex = 0;
    // The faction side 1..3 (0 none), the aura switch, the items that stand for the three sides and
    // the one of the current side (-1 none).
    int32_t factionSide = 0;
    int32_t factionAura = 0;
    std::array<int32_t, 3> factionItems{};
    int32_t currentFactionItem = -1;
    // The Cernuous mask's two settings: its colour variant and its effect variant (1..4; variant 2
    // until the server says otherwise).
    uint32_t cernuousMaskA = 2;
    uint32_t cernuousMaskB = 2;
    RiftCapeSettings riftCape;
    // Paint of the last paintball hit, shown until the end tick; the last shot of a paint gun.
    uint32_t paintColor = 0;
    uint32_t paintEndTick = 0;
    CL_Vec2<float> paintShotFrom;
    CL_Vec2<float> paintShotTo;
    uint32_t paintShotTick = 0;
    // Set while a hand or feet item that extends the legs gives a faster swim.
    bool swimBoost = false;
    // Set while a floating item holds the avatar up in water.
    bool floating = false;
    // The look of the timed trap the avatar stands on (0 none).
    int32_t hazardVariant = 0;
};
