// The working values that item render objects keep per avatar in its render state. The record
// only stores them (ResetItemWorkingFields puts back the ones a reset covers); each item class
// named beside a group gives them their meaning. Items whose state has a shape of its own keep it
// in their class's per-avatar state instead.
#pragma once

#include "source/particles/EmitterHandle.h"

#include "engine/core/CL_Vec2.h"

#include <array>
#include <cstdint>
#include <vector>

struct AvatarItemWorkingFields {
    // Sets the fields that a reset of the record covers; `now` is the current tick in ms.
    void ResetItemWorkingFields(uint32_t now);

    // ComingHomeDeathRender (and DeathStandingDeathRender, SeasonsCloseDeathRender for Value2).
    float m_comingHomeDeathRenderValue1 = 0.0f;
    uint8_t m_comingHomeDeathRenderFlag = 0;
    float m_comingHomeDeathRenderValue2 = 0.0f;
    // ComingHomeDeathRender: which way the flapping arms go next (below 128 up, from 128 down).
    uint8_t m_armFlapParam = 0;
    // Read by the hair and hat layers: the column offset of hair item 5234, and the effect level at
    // which hat 2418 shows its next cell. Nothing sets them yet.
    int32_t m_hairCell = 0;
    int32_t m_effectLevel = 0;
    // Read by the hand-item layer: a jump under way (some held items show their next cell while it
    // comes down), the fishing cast's progress (0 to 1), and the timer and turn of the hand items
    // that animate on their own. Nothing but the layer sets them yet.
    uint8_t m_jumpState = 0;
    float m_castProgress = 0.0f;
    float m_handItemTimer = 0.0f;
    float m_handItemRotation = 0.0f;
    // Read by the feet layer: the owner's state number (feet 2402 show their other cells in state 8)
    // and the width share of feet 9470's far and near cells. Nothing sets them yet.
    int32_t m_netState = 0;
    float m_feetShrink = 1.0f;
    // VolcanicCapeRenderObject.
    EmitterHandle m_volcanicCapeId;
    EmitterHandle m_volcanicCapeValue;
    // PunchHairRenderObject: the system tick at which the avatar began to stand still (negative: not
    // idle), whether the idle show's start effect is still to come, the idle show playing (0, 1 or
    // 2) and the head emitter.
    int64_t m_hairIdleSince = -1;
    uint8_t m_hairIdleShowPending = 0;
    float m_hairIdleAnimation = 0.0f;
    EmitterHandle m_hairEmitterSlot;
    // NestHatRenderObject.
    int32_t m_nestHatValue1 = 0;
    int32_t m_nestHatValue2 = 0;
    uint8_t m_nestHatFlag1 = 0;
    uint8_t m_nestHatFlag2 = 0;
    // AcmeRocketRenderObject (Value3 shared with PineappleRocketVacuum and ScepterAvatar).
    uint8_t m_acmeRocketFlag1 = 1;
    uint8_t m_acmeRocketFlag2 = 0;
    uint8_t m_acmeRocketFlag3 = 0;
    float m_acmeRocketValue1 = 1.0f;
    float m_acmeRocketValue2 = 0.0f;
    float m_acmeRocketTick = 0.0f;
    float m_acmeRocketValue3 = 1.0f;
    // MechButlerRenderObject; ChannelNewsVan, MechButler and Mouser share the second pair.
    int32_t m_mechButlerValue = 0;
    uint8_t m_mechButlerFlag = 0;
    int32_t m_channelNewsVanValue = 0;
    uint8_t m_channelNewsVanFlag = 0;
    // PhoenixScarfRenderObject.
    float m_phoenixScarfValue = 0.0f;
    // Timers shared by the classes named: BlackRainbowBow, Bow, MysticalBow.
    float m_blackRainbowBowValue = 0.0f;
    // AmbuLance, AntiMatterHammer, Ferrymen.
    float m_ambuLanceValue = 0.0f;
    // CaldronCannon, HydraSpiritCape.
    float m_caldronCannonValue = 0.0f;
    // GregTheOctopus, HydraSpiritCape, NeonChristmasTreeAura.
    float m_gregTheOctopusValue = 0.0f;
    // AntiMatterHammerRenderObject.
    float m_antiMatterHammerValue = 0.0f;
    uint8_t m_antiMatterHammerFlag = 0;
    // NeptunesChariot, RidingGorilla.
    float m_neptunesChariotValue = 0.0f;
    // MysticBattleLance, NeptuneTrident, ScepterAvatar.
    float m_mysticBattleLanceValue = 0.0f;
    // HydraSpiritCapeRenderObject.
    int32_t m_hydraSpiritCapeValue = 0;
    // GoAnywhereSurfboard (the tick shared with NeptunesChariot).
    uint32_t m_goAnywhereSurfboardTick = 0;
    uint8_t m_goAnywhereSurfboardFlag1 = 1;
    uint8_t m_goAnywhereSurfboardFlag2 = 1;
    // AquaWingRenderObject.
    uint8_t m_aquaWingFlag1 = 1;
    uint8_t m_aquaWingFlag2 = 0;
    float m_aquaWingValue1 = 0.0f;
    float m_aquaWingValue2 = 1.0f;
    uint8_t m_aquaWingFlag3 = 1;
    int32_t m_aquaWingValue3 = 0;
    uint32_t m_aquaWingTick1 = 0;
    uint32_t m_aquaWingTick2 = 0;
    uint32_t m_aquaWingTick3 = 0;
    // AnimatedShitRenderObject.
    uint32_t m_animatedShitTick = 0;
    // CrystalAuraRenderObject.
    float m_crystalAuraValue = 1.0f;
    // CrystalSword, FishFrenzy.
    int32_t m_crystalSwordValue = 0;
    // FloatieCrownRenderObject (Value1 shared with NoodleBowlHat).
    uint8_t m_floatieCrownFlag = 0;
    int32_t m_floatieCrownValue2 = 0;
    int32_t m_floatieCrownValue3 = 0;
    float m_floatieCrownValue1 = -1.0f;
    // DeathAngelWingsRenderObject.
    EmitterHandle m_deathAngelWingsId;
    EmitterHandle m_deathAngelWingsValue;
    // MoonBeamStaffRenderObject.
    int32_t m_moonBeamStaffValue1 = 0;
    float m_moonBeamStaffValue2 = -1.0f;
    // ScorpionLordStaffRenderObject.
    int32_t m_scorpionLordStaffValue = 0;
    // ZodiacWingsRenderObject.
    int32_t m_zodiacWingsValue = 0;
    // DeathStandingDeathRender.
    float m_deathStandingDeathRenderValue = 0.0f;
    // BlingWingRenderObject.
    int32_t m_blingWingId = -1;
    // NeonWingsRenderObject.
    int32_t m_neonWingsValue = 0;
    // FriedWings (Value2 shared with PeacockWings).
    int32_t m_friedWingsValue1 = 0;
    int32_t m_friedWingsValue2 = 0;
    // DJumpUmbrella, DarkestSkullParasol.
    EmitterHandle m_dJumpUmbrellaId;
    // InfestedHairRenderObject.
    float m_infestedHairValue = 0.0f;
    // RidableRv, Zambramni.
    float m_ridableRvTick1 = 0.0f;
    float m_ridableRvTick2 = 0.0f;
    // PirateShipRenderObject.
    uint8_t m_pirateShipFlag = 0;
    EmitterHandle m_pirateShipId;
    // HotAirBalloonRenderObject.
    int32_t m_hotAirBalloonValue1 = 0;
    int32_t m_hotAirBalloonValue2 = 0;
    uint8_t m_hotAirBalloonFlag = 0;
    // CardboardNessieRenderObject.
    EmitterHandle m_cardboardNessieId;
    uint8_t m_cardboardNessieFlag = 0;
    // BloomAuraRenderObject.
    int32_t m_bloomAuraValue1 = 0;
    int32_t m_bloomAuraValue2 = 0;
    uint8_t m_bloomAuraFlag = 0;
    EmitterHandle m_bloomAuraId;
    // OneWingedAngelRenderObject.
    EmitterHandle m_oneWingedAngelValue;
    // VorrelChivoMaskRenderObject.
    int32_t m_vorrelChivoMaskValue1 = 0;
    uint8_t m_vorrelChivoMaskFlag1 = 0;
    int32_t m_vorrelChivoMaskValue2 = 0;
    uint8_t m_vorrelChivoMaskFlag2 = 0;
    EmitterHandle m_vorrelChivoMaskId;
    // ChristmasTreeSwordRenderObject.
    float m_christmasTreeSwordValue1 = 0.0f;
    float m_christmasTreeSwordValue2 = 0.0f;
    // DiamondDustRenderObject.
    EmitterHandle m_diamondDustValue1;
    EmitterHandle m_diamondDustId;
    EmitterHandle m_diamondDustValue2;
    // ScepterAvatarRenderObject.
    int32_t m_scepterAvatarValue = 0;
    // WeirdRenderObject.
    int32_t m_weirdValue = 0;
    // GauntletElementsRenderObject and its two variants.
    std::vector<EmitterHandle> m_gauntletElementsList1;
    std::vector<EmitterHandle> m_gauntletElementsList2;
    float m_gauntletElementsValue1 = 0.0f;
    float m_gauntletElementsValue2 = 0.0f;
    int32_t m_gauntletElementsValue3 = 0;
    // RidingDragonRenderObject: the avatar's dragon frame period in ms (0 until first drawn) and
    // its breath phase (the flame shows while it is above 0).
    int32_t m_dragonFramePeriod = 0;
    float m_dragonBreath = 0.0f;
    // BlinkFaceRenderObject.
    int32_t m_blinkFaceValue = 0;
    // TransmogrifiedRenderObjectBot, TransmogrifiedRenderObjectWBot.
    int32_t m_transmogrifiedValue = 0;
    // CoveredCapeRenderObject.
    uint8_t m_coveredCapeFlag = 0;
    // HarvestShawlRenderObject (Value3 shared with VolcanicCape).
    int32_t m_harvestShawlValue1 = 0;
    int32_t m_harvestShawlValue2 = 0;
    EmitterHandle m_harvestShawlId;
    int32_t m_harvestShawlValue4 = 0;
    float m_harvestShawlValue3 = 0.0f;
    // MatrixAuraRenderObject.
    EmitterHandle m_matrixAuraId;
    int32_t m_matrixAuraValue = -1;
    // LoveChargedHandsRenderObject: two pairs of emitter handles.
    EmitterHandle m_loveChargedHandsId1;
    EmitterHandle m_loveChargedHandsValue1;
    EmitterHandle m_loveChargedHandsId2;
    EmitterHandle m_loveChargedHandsValue2;
    // PinkBearSuitRenderObject: two emitters of the particle manager.
    EmitterHandle m_pinkBearSuitData1;
    EmitterHandle m_pinkBearSuitData2;
    // MenInBlackGlassesRenderObject.
    int32_t m_menInBlackGlassesId = -1;
    int32_t m_menInBlackGlassesValue1 = -1;
    int32_t m_menInBlackGlassesValue2 = 0;
    // HoovesOfCernouosRenderObject.
    std::array<int32_t, 2> m_hoovesOfCernouosData{};
    // UltravioletAuraRenderObject.
    int32_t m_ultravioletAuraValue = 0;
    // AmbuLanceRenderObject.
    uint8_t m_ambuLanceFlag = 0;
    // ScimRenderObject.
    int32_t m_scimValue1 = 0;
    int32_t m_scimValue2 = 0;
    // ExecutionerAxeRenderObject.
    EmitterHandle m_executionerAxeId;
    // FoxSpiritRenderObject and FoxSpiritTransformedRenderObject: the next starts of the trail
    // effects 583, 584 and 585 and of the idle spark (Tick1 shared with SnowAura); per flame its last
    // alpha, the system time in seconds at which it began to come back (-1: not fading) and the next
    // start of its punch spark. The punch code picks the flame that fires by m_threeWayShotIndex.
    uint32_t m_foxSpiritTick1 = 0;
    uint32_t m_foxSpiritTick2 = 0;
    uint32_t m_foxSpiritTick3 = 0;
    uint32_t m_foxSpiritTick4 = 0;
    std::array<uint8_t, 3> m_foxSpiritFlags{255, 255, 255};
    std::array<float, 3> m_foxSpiritValues{-1.0f, -1.0f, -1.0f};
    std::array<uint32_t, 3> m_foxSpiritTicks{};
    // NeptunesChariotRenderObject.
    std::array<int32_t, 2> m_neptunesChariotData{};

    // Fields the item classes name for themselves. AllYouCanEatBibRenderObject: the position of the
    // first avatar it met while serving this one (written, read by nothing yet).
    CL_Vec2<float> m_effectPoint;
    // Shared by hand items (one is held at a time): the bows' shot timer in seconds, the magnifier
    // beam's fade in milliseconds.
    float m_itemEffectTimer = 0.0f;
    // The beat of the drumming instruments (BongoDrumRenderObject): 0, 1, 2, 1 every 100 ms.
    int32_t m_performBeat = 0;
    // The argument of the held item's punch effect (196: the magnifier is in use). Nothing sets it
    // yet.
    int32_t m_punchEffectArg = 0;
};
