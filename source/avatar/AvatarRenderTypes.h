// Small shared vocabulary of an avatar's render state: clothing slots, animation states and the
// entries of the item visuals' working lists.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>

// Clothing slots: they index an avatar's clothing ids, its slot emitters and its layer positions.
enum ClothingSlot : int32_t {
    kSlotHat = 0,
    kSlotShirt = 1,
    kSlotPants = 2,
    kSlotFeet = 3,
    kSlotFace = 4,
    kSlotHand = 5,
    kSlotBack = 6,
    kSlotHair = 7,
    kSlotChest = 8,
};
inline constexpr size_t kClothingSlots = 9;

// The skin colour of an avatar that has not been given one.
inline constexpr uint32_t kDefaultSkinColor = 0xE6E6E6FF;

// Values of AvatarRenderData::m_animState that other code names; 0..28 are the animations, values
// above 28 behave as 0.
enum AvatarAnimState : uint8_t {
    kAnimStand = 0,
    kAnimWalk = 1,
    kAnimAir = 2,
    kAnimHurt = 3,
    kAnimPunch = 4,
    kAnimPlace = 5,
    kAnimDying = 6,
    kAnimWave = 7,
    kAnimDance = 8,
    kAnimSleep = 9,
    kAnimYes = 10,
    kAnimNo = 11,
    kAnimCheer = 12,
    kAnimShower = 13,
    kAnimSwim = 14,
    kAnimFacepalm = 15,
    kAnimSmh = 16,
    kAnimOmg = 17,
    kAnimAimTile = 18,
    kAnimIdk = 19,
    kAnimStomp = 20,
    kAnimBelch = 21,
    kAnimRollEyes = 22,
    kAnimFurious = 23,
    kAnimEat = 24,
    kAnimFold = 25,
    kAnimDab = 26,
    kAnimSassy = 27,
    kAnimDance2 = 28,
};

// An entry of the crystal aura's working list: {0 or 1, start time, time}.
struct AuraTimeEntry {
    float flag = 0.0f;
    float startTime = 0.0f;
    float time = 0.0f;
};

// An entry of the golden heart aura's spark list: {0 or 1, angle 0..359}.
struct AuraSparkEntry {
    float flag = 0.0f;
    float angle = 0.0f;
};

// How an emote sets the legs: 1.0 lowered, 0 level, -1.0 raised.
enum class EmoteLegs { Up, Level, Raised, FrontRaised };

// One emote command the server relays: its text, the animation state and steps it starts, the leg
// targets and what else it sets.
struct EmoteCommand {
    std::string_view text;
    uint8_t state;
    uint8_t subStep;
    EmoteLegs legs;
    bool randomStep;      // step RandomRangeInt(0, 4): one of the four dance variants
    bool resetsAuxTime;   // m_animAuxTime = 0
    bool randomTime;      // m_animTime a random value in [0, 1] instead of 0
    bool whistles;        // "audio/whistle.wav" at the owner
    bool launchesShirt;   // the shirt launch effect
    int32_t minProtocol;  // only for servers above this protocol number
};

// The four effect ticks of a frame (every 0.3 s, 0.1 s, 2 s and 0.05 s): a spawn gated by one
// happens at most once per period.
struct EffectTicks {
    bool tick300 = false;
    bool tick100 = false;
    bool tick2000 = false;
    bool tick50 = false;
};

