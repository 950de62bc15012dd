// The item render classes that the registry builds for its fixed entries, as stand-ins: each has
// the name, the base and the constructors of its class and draws as its base does, so that every
// worn item draws something and the registry's table keeps its final shape. The classes replace
// these one by one as their drawing is built. Included only by the registry's table.
#pragma once

#include "avatar/AvatarRenderObjectLogics.h"
#include "avatar/DefaultAvatarRenderObjects.h"
#include "avatar/DefaultVehicleRenderObject.h"
#include "avatar/GenericAvatarRenderObject.h"
#include "avatar/TSEDRenderObject.h"
// The real classes some stand-ins derive from.
#include "itemrender/RoboticAuraRenderObject.h"
#include "itemrender/kit/AvatarRenderObjectWithLogics.h"

#include <cstdint>
#include <string>

// A class whose default constructor fixes its item id (and, for the items drawn in a combination,
// the clothing slot).
#define ITEM_RENDER_STUB_FIXED(Name, Base, fixedSlot, fixedItemId)                                       \
    class Name : public Base {                                                                          \
    public:                                                                                             \
        Name() : Base(fixedSlot, fixedItemId) {}                                                        \
                                                                                                        \
    protected:                                                                                          \
        Name(int32_t clothingSlot, int32_t itemId) : Base(clothingSlot, itemId) {}                      \
    };

// A class built with the item id of its entry (or with a clothing slot and the id).
#define ITEM_RENDER_STUB_BY_ID(Name, Base)                                                                \
    class Name : public Base {                                                                          \
    public:                                                                                             \
        explicit Name(int32_t itemId) : Base(kSlotFromItemRecord, itemId) {}                            \
        Name(int32_t clothingSlot, int32_t itemId) : Base(clothingSlot, itemId) {}                      \
    };

// A base of item classes with no entry of its own.
#define ITEM_RENDER_STUB_BASE(Name, Base)                                                                 \
    class Name : public Base {                                                                          \
    protected:                                                                                          \
        Name(int32_t clothingSlot, int32_t itemId) : Base(clothingSlot, itemId) {}                      \
    };

// An overlay item: a texture file name (empty: the item's own sheet) and the item id.
#define ITEM_RENDER_STUB_OVERLAY(Name)                                                                    \
    class Name : public DefaultOverlayRenderObject {                                                    \
    public:                                                                                             \
        Name(const std::string& textureFile, int32_t itemId) : DefaultOverlayRenderObject(textureFile, itemId) {} \
    };

// The per-avatar logic objects of the classes with logics.
class AuroraWingsLogicsM4 : public AvatarRenderObjectLogics {
public:
    using AvatarRenderObjectLogics::AvatarRenderObjectLogics;
};
class RaptorLegsLogics : public AvatarRenderObjectLogics {
public:
    using AvatarRenderObjectLogics::AvatarRenderObjectLogics;
};
class ScepterOfTheHonorGuardLogics : public AvatarRenderObjectLogics {
public:
    using AvatarRenderObjectLogics::AvatarRenderObjectLogics;
};
class SorcererTunicOfMysteryLogics : public AvatarRenderObjectLogics {
public:
    using AvatarRenderObjectLogics::AvatarRenderObjectLogics;
};
class SpringyLegsLogics : public AvatarRenderObjectLogics {
public:
    using AvatarRenderObjectLogics::AvatarRenderObjectLogics;
};
class SquirrelKingLogics : public AvatarRenderObjectLogics {
public:
    using AvatarRenderObjectLogics::AvatarRenderObjectLogics;
};

ITEM_RENDER_STUB_FIXED(BramRocketWingsRenderObject, GenericAvatarRenderObject, kSlotFromItemRecord, 10718)
ITEM_RENDER_STUB_BY_ID(FernlowKoalaRenderObject, CustomAnimatedRenderObject)
ITEM_RENDER_STUB_BY_ID(FullPantsShoesRenderObject, GenericAvatarRenderObject)
ITEM_RENDER_STUB_BY_ID(GhostCapeRenderObject, GenericAvatarRenderObject)
ITEM_RENDER_STUB_FIXED(GhostlyRobeRenderObject, GenericAvatarRenderObject, kSlotFromItemRecord, 5088)
ITEM_RENDER_STUB_FIXED(GhoulishWingsRenderObject, GenericAvatarRenderObject, kSlotFromItemRecord, 10188)
ITEM_RENDER_STUB_FIXED(GiantFallingShamrockRenderObject, GenericAvatarRenderObject, kSlotFromItemRecord, 9424)
ITEM_RENDER_STUB_FIXED(GoAnywhereSurfboardRenderObject, GenericAvatarRenderObject, kSlotFromItemRecord, 9648)
ITEM_RENDER_STUB_BASE(SilkScarfBaseRenderObject, GenericAvatarRenderObject)
ITEM_RENDER_STUB_FIXED(GoldenSilkScarfRenderObject, SilkScarfBaseRenderObject, kSlotFromItemRecord, 10634)
ITEM_RENDER_STUB_FIXED(GolemsGiftRenderObject, GenericAvatarRenderObject, kSlotFromItemRecord, 10044)
ITEM_RENDER_STUB_BY_ID(HShakingWeaponRenderObject, GenericAvatarRenderObject)
ITEM_RENDER_STUB_FIXED(HShakingWeaponRenderObject2, GenericAvatarRenderObject, kSlotFromItemRecord, 8950)
ITEM_RENDER_STUB_FIXED(HarvestHoodRenderObject, GenericAvatarRenderObject, kSlotFromItemRecord, 11242)
ITEM_RENDER_STUB_FIXED(HarvestJadeHatRenderObject, GenericAvatarRenderObject, kSlotFromItemRecord, 11250)
ITEM_RENDER_STUB_FIXED(HarvestScarfRenderObject, GenericAvatarRenderObject, kSlotFromItemRecord, 5200)
ITEM_RENDER_STUB_BY_ID(HarvestShawlRenderObject, GenericAvatarRenderObject)
// `punchEffectId`: the punch effect whose punches play the hat's animation.
ITEM_RENDER_STUB_FIXED(HoverGhostPetRenderObject, GenericAvatarRenderObject, kSlotFromItemRecord, 7192)
ITEM_RENDER_STUB_FIXED(LegendaryOwlRenderObject, GenericAvatarRenderObject, kSlotFromItemRecord, 11142)
ITEM_RENDER_STUB_FIXED(LensOfRichesMonocle_1, GenericAvatarRenderObject, 8, 310)
ITEM_RENDER_STUB_FIXED(LensOfRichesMonocle_2, LensOfRichesMonocle_1, 8, 310)
ITEM_RENDER_STUB_FIXED(LensOfRichesOrbitGem, GenericAvatarRenderObject, kSlotFromItemRecord, 5186)
ITEM_RENDER_STUB_FIXED(LightningGauntlets, GenericAvatarRenderObject, kSlotFromItemRecord, 9378)
// `secondTextureFile`: a second sheet of the game folder that the mech draws from.
ITEM_RENDER_STUB_BY_ID(MysticTonfaRenderObject, DefaultReplacementSpriteRenderObject)
ITEM_RENDER_STUB_FIXED(NeonPartyCapeRenderObject, GenericAvatarRenderObject, kSlotFromItemRecord, 11300)
ITEM_RENDER_STUB_FIXED(NeonWingsRenderObject, CustomAnimatedRenderObject, kSlotFromItemRecord, 10172)
ITEM_RENDER_STUB_FIXED(NeptunesChariotRenderObject, DefaultVehicleRenderObject, kSlotFromItemRecord, 11012)
ITEM_RENDER_STUB_FIXED(NewLegsRenderObject, AvatarRenderObjectWithLogics<RaptorLegsLogics>, kSlotFromItemRecord, 6294)
ITEM_RENDER_STUB_FIXED(OrdanneAbductorRenderObject, GenericAvatarRenderObject, kSlotFromItemRecord, 11134)
ITEM_RENDER_STUB_FIXED(PanFluteRenderObject, GenericAvatarRenderObject, kSlotFromItemRecord, 10816)
ITEM_RENDER_STUB_FIXED(PaperWaspPetRenderObject, GenericAvatarRenderObject, kSlotFromItemRecord, 11284)
ITEM_RENDER_STUB_BY_ID(ParticleHatRenderObject, GenericAvatarRenderObject)
ITEM_RENDER_STUB_FIXED(ParticleHatRenderObjectJSet, GenericAvatarRenderObject, kSlotFromItemRecord, 7256)
ITEM_RENDER_STUB_BY_ID(ParticlePetRenderObject, GenericAvatarRenderObject)
ITEM_RENDER_STUB_FIXED(ParticlesTesterRenderObject, GenericAvatarRenderObject, kSlotFromItemRecord, 9726)
ITEM_RENDER_STUB_FIXED(PeacockWingsRenderObject, CustomAnimatedRenderObject, kSlotFromItemRecord, 10180)
ITEM_RENDER_STUB_FIXED(PegasusLanceRenderObject, GenericAvatarRenderObject, kSlotFromItemRecord, 10922)
ITEM_RENDER_STUB_FIXED(PegasusWingsRenderObject, GenericAvatarRenderObject, kSlotFromItemRecord, 9760)
ITEM_RENDER_STUB_FIXED(PharaohsPendantRenderObject, GenericAvatarRenderObject, kSlotFromItemRecord, 11324)
ITEM_RENDER_STUB_FIXED(PhoenixArmorRenderObject, GenericAvatarRenderObject, kSlotFromItemRecord, 11008)
ITEM_RENDER_STUB_FIXED(PhoenixHairRenderObject, GenericAvatarRenderObject, kSlotFromItemRecord, 8588)
ITEM_RENDER_STUB_FIXED(PhoenixScarfRenderObject, GenericAvatarRenderObject, kSlotFromItemRecord, 9730)
ITEM_RENDER_STUB_FIXED(PineappleAuraRenderObject, GenericAvatarRenderObject, kSlotFromItemRecord, 10892)
ITEM_RENDER_STUB_FIXED(PineappleChakramRenderObject, GenericAvatarRenderObject, kSlotFromItemRecord, 10886)
ITEM_RENDER_STUB_FIXED(PineapplePizzaPaddleRenderObject, GenericAvatarRenderObject, kSlotFromItemRecord, 10888)
ITEM_RENDER_STUB_FIXED(PineappleRocketVacuumRenderObject, GenericAvatarRenderObject, kSlotFromItemRecord, 10890)
ITEM_RENDER_STUB_BY_ID(PineappleSuperheroRenderObject, GenericAvatarRenderObject)
ITEM_RENDER_STUB_FIXED(PinkBearSuitRenderObject, GenericAvatarRenderObject, kSlotFromItemRecord, 10648)
ITEM_RENDER_STUB_FIXED(PirateShipRenderObject, GenericAvatarRenderObject, kSlotFromItemRecord, 10618)
ITEM_RENDER_STUB_FIXED(PlanetarySovereignRenderObject, GenericAvatarRenderObject, kSlotFromItemRecord, 10496)
ITEM_RENDER_STUB_FIXED(PlasmaGlobeHeartRenderObject, GenericAvatarRenderObject, kSlotFromItemRecord, 10810)
ITEM_RENDER_STUB_FIXED(PossessingScarfRenderObject, GenericAvatarRenderObject, kSlotFromItemRecord, 11318)
ITEM_RENDER_STUB_FIXED(PrimordialJadeSpearRenderObject, GenericAvatarRenderObject, kSlotFromItemRecord, 11120)
ITEM_RENDER_STUB_FIXED(PrismaticAuraRenderObject, GenericAvatarRenderObject, kSlotFromItemRecord, 5020)
ITEM_RENDER_STUB_FIXED(PrismaticAuraRenderObject2, GenericAvatarRenderObject, kSlotFromItemRecord, 9210)
// The hair drawn differently while a tile within `searchRadius` tiles of the avatar's shows one of
// the two tile items.
class ProximityTileHairRenderObject : public DefaultHairRenderObject {
public:
    ProximityTileHairRenderObject(int32_t itemId, int32_t firstTileItem, int32_t searchRadius, int32_t secondTileItem)
        : DefaultHairRenderObject(kSlotFromItemRecord, itemId), m_firstTileItem(firstTileItem),
          m_searchRadius(searchRadius), m_secondTileItem(secondTileItem)
    {
    }

    int32_t m_firstTileItem;
    int32_t m_searchRadius;
    int32_t m_secondTileItem;
};
ITEM_RENDER_STUB_BY_ID(PunchHairRenderObject, GenericAvatarRenderObject)
ITEM_RENDER_STUB_FIXED(PureBeingRenderObject, GenericAvatarRenderObject, kSlotFromItemRecord, 10914)
ITEM_RENDER_STUB_FIXED(RadicalRiderRenderObject, GenericAvatarRenderObject, kSlotFromItemRecord, 10878)
ITEM_RENDER_STUB_BY_ID(RainbowCapeRenderObject, GenericAvatarRenderObject)
ITEM_RENDER_STUB_FIXED(RainbowShoesRenderObject, GenericAvatarRenderObject, kSlotFromItemRecord, 11164)
ITEM_RENDER_STUB_FIXED(RidableRvRenderObject, GenericAvatarRenderObject, kSlotFromItemRecord, 10248)
ITEM_RENDER_STUB_FIXED(RidingBullRenderObject, GenericAvatarRenderObject, kSlotFromItemRecord, 6966)
ITEM_RENDER_STUB_FIXED(RidingCloudRenderObject, GenericAvatarRenderObject, kSlotFromItemRecord, 11168)
ITEM_RENDER_STUB_BY_ID(RidingDragonRenderObject, GenericAvatarRenderObject)
ITEM_RENDER_STUB_FIXED(RidingGorillaRenderObject, CustomAnimatedRenderObject, kSlotFromItemRecord, 10066)
ITEM_RENDER_STUB_BY_ID(RidingWorldLockRenderObject, GenericAvatarRenderObject)
ITEM_RENDER_STUB_BY_ID(RiftCapeRenderObject, CustomAnimatedRenderObject)
ITEM_RENDER_STUB_FIXED(RinkRacketRenderObject, GenericAvatarRenderObject, kSlotFromItemRecord, 11358)
ITEM_RENDER_STUB_FIXED(RobotLordsCapeRenderObject, GenericAvatarRenderObject, kSlotFromItemRecord, 11290)
ITEM_RENDER_STUB_BY_ID(RoboticAuraRenderObjectM4, AvatarRenderObjectWithLogics<AuroraWingsLogicsM4>)
ITEM_RENDER_STUB_FIXED(RoseRifleRenderObject, GenericAvatarRenderObject, kSlotFromItemRecord, 10626)
ITEM_RENDER_STUB_FIXED(SacredScarfRenderObject, GenericAvatarRenderObject, kSlotFromItemRecord, 11302)
ITEM_RENDER_STUB_FIXED(SakurasRevengeRenderObject, GenericAvatarRenderObject, kSlotFromItemRecord, 11298)
ITEM_RENDER_STUB_FIXED(ScepterAvatarRenderObject, AvatarRenderObjectWithLogics<ScepterOfTheHonorGuardLogics>, kSlotFromItemRecord, 6756)
ITEM_RENDER_STUB_BY_ID(ScimRenderObject, GenericAvatarRenderObject)
ITEM_RENDER_STUB_FIXED(SeafoamScarfRenderObject, GenericAvatarRenderObject, kSlotFromItemRecord, 11166)
ITEM_RENDER_STUB_FIXED(SeedGatlingGunRenderObject, GenericAvatarRenderObject, kSlotFromItemRecord, 11240)
ITEM_RENDER_STUB_FIXED(SeedOfLifeOrbitFlame, GenericAvatarRenderObject, kSlotFromItemRecord, 5168)
ITEM_RENDER_STUB_FIXED(SeedOfLifeWhipOfTruth_1, GenericAvatarRenderObject, 5, 4778)
ITEM_RENDER_STUB_FIXED(SeedOfLifeWhipOfTruth_2, SeedOfLifeWhipOfTruth_1, 5, 4778)
ITEM_RENDER_STUB_FIXED(ShadowCrownRenderObject, GenericAvatarRenderObject, kSlotFromItemRecord, 10330)
ITEM_RENDER_STUB_FIXED(ShadowCubesAuraRenderObject, GenericAvatarRenderObject, kSlotFromItemRecord, 11386)
ITEM_RENDER_STUB_FIXED(ShardsRenderObject, GenericAvatarRenderObject, kSlotFromItemRecord, 9236)
ITEM_RENDER_STUB_FIXED(SilkScarfRenderObject, SilkScarfBaseRenderObject, kSlotFromItemRecord, 10632)
ITEM_RENDER_STUB_FIXED(SkullOfBurningHorrorsRenderObject, GenericAvatarRenderObject, kSlotFromItemRecord, 11316)
ITEM_RENDER_STUB_FIXED(SlitheringSlippersRenderObject, GenericAvatarRenderObject, kSlotFromItemRecord, 9420)
ITEM_RENDER_STUB_FIXED(SnowAuraRenderObject, GenericAvatarRenderObject, kSlotFromItemRecord, 10500)
ITEM_RENDER_STUB_FIXED(SnowLeopardShawlRenderObject, GenericAvatarRenderObject, kSlotFromItemRecord, 10438)
ITEM_RENDER_STUB_FIXED(SonicBusterKatanaRenderObject, GenericAvatarRenderObject, kSlotFromItemRecord, 11118)
ITEM_RENDER_STUB_FIXED(SorcererTunicRenderObject, AvatarRenderObjectWithLogics<SorcererTunicOfMysteryLogics>, kSlotFromItemRecord, 6892)
ITEM_RENDER_STUB_FIXED(SoulScytheRenderObject, GenericAvatarRenderObject, kSlotFromItemRecord, 11006)
ITEM_RENDER_STUB_FIXED(SpiderSniperRenderObject, GenericAvatarRenderObject, kSlotFromItemRecord, 11312)
ITEM_RENDER_STUB_FIXED(SpringyLegsRenderObject, AvatarRenderObjectWithLogics<SpringyLegsLogics>, kSlotFromItemRecord, 9950)
ITEM_RENDER_STUB_FIXED(SpruceGooseRenderObject, GenericAvatarRenderObject, kSlotFromItemRecord, 10506)
ITEM_RENDER_STUB_FIXED(SquirrelRenderObject, AvatarRenderObjectWithLogics<SquirrelKingLogics>, kSlotFromItemRecord, 6754)
ITEM_RENDER_STUB_FIXED(StaffOfDeepestWinterRenderObject, CustomAnimatedRenderObject, kSlotFromItemRecord, 10406)
ITEM_RENDER_STUB_FIXED(StaffOfSmoresRenderObject, GenericAvatarRenderObject, kSlotFromItemRecord, 11248)
ITEM_RENDER_STUB_FIXED(StateCapeRenderObject, GenericAvatarRenderObject, kSlotFromItemRecord, 7214)
ITEM_RENDER_STUB_FIXED(SteampunkClockRenderObject, GenericAvatarRenderObject, kSlotFromItemRecord, 10714)
ITEM_RENDER_STUB_FIXED(SummerGliderRenderObject, GenericAvatarRenderObject, kSlotFromItemRecord, 11048)
ITEM_RENDER_STUB_BY_ID(SupgonRenderObject, GenericAvatarRenderObject)
ITEM_RENDER_STUB_FIXED(SwampMonsterRenderObject, GenericAvatarRenderObject, kSlotFromItemRecord, 10690)
ITEM_RENDER_STUB_FIXED(TBasketRenderObject, GenericAvatarRenderObject, kSlotFromItemRecord, 8908)
ITEM_RENDER_STUB_FIXED(TMNTPartyWagonRenderObject, GenericAvatarRenderObject, kSlotFromItemRecord, 10990)
ITEM_RENDER_STUB_FIXED(TesseractOfDimensionsOrbitTechStone, GenericAvatarRenderObject, kSlotFromItemRecord, 5150)
ITEM_RENDER_STUB_FIXED(TesseractOfDimensionsTechnoVisor_1, GenericAvatarRenderObject, 4, 3790)
ITEM_RENDER_STUB_FIXED(TesseractOfDimensionsTechnoVisor_2, TesseractOfDimensionsTechnoVisor_1, 4, 3790)
ITEM_RENDER_STUB_FIXED(TinyTechnodromeRenderObject, GenericAvatarRenderObject, kSlotFromItemRecord, 10996)
ITEM_RENDER_STUB_FIXED(TorchOfEnlightenmentRenderObject, GenericAvatarRenderObject, kSlotFromItemRecord, 10278)
ITEM_RENDER_STUB_FIXED(TotemOfWisdomMoon, GenericAvatarRenderObject, kSlotFromItemRecord, 5132)
ITEM_RENDER_STUB_FIXED(TotemOfWisdomWinterRobe_1, GenericAvatarRenderObject, 8, 3236)
ITEM_RENDER_STUB_FIXED(TotemOfWisdomWinterRobe_2, GenericAvatarRenderObject, 8, 3236)
ITEM_RENDER_STUB_FIXED(TransmogrifiedRenderObject, DefaultReplacementSpriteRenderObject, kSlotFromItemRecord, 5481)
ITEM_RENDER_STUB_FIXED(TransmogrifiedRenderObjectBot, DefaultReplacementSpriteRenderObject, kSlotFromItemRecord, 7480)
ITEM_RENDER_STUB_FIXED(TransmogrifiedRenderObjectWBot, DefaultReplacementSpriteRenderObject, kSlotFromItemRecord, 9173)
ITEM_RENDER_STUB_FIXED(TrickOrTreatTrollRenderObject, GenericAvatarRenderObject, kSlotFromItemRecord, 11310)
ITEM_RENDER_STUB_FIXED(TrumpetRenderObject, GenericAvatarRenderObject, kSlotFromItemRecord, 9620)
ITEM_RENDER_STUB_FIXED(TurkeyFloatRenderObject, GenericAvatarRenderObject, kSlotFromItemRecord, 11354)
ITEM_RENDER_STUB_FIXED(TurkeySuckerRenderObject, CustomAnimatedRenderObject, kSlotFromItemRecord, 10292)
ITEM_RENDER_STUB_FIXED(TurtleBlimpRenderObject, GenericAvatarRenderObject, kSlotFromItemRecord, 10998)
ITEM_RENDER_STUB_FIXED(UltraSportsBatRenderObject, GenericAvatarRenderObject, kSlotFromItemRecord, 10250)
ITEM_RENDER_STUB_BY_ID(WalkingPetRenderObject, GenericAvatarRenderObject)

#undef ITEM_RENDER_STUB_FIXED
#undef ITEM_RENDER_STUB_BY_ID
#undef ITEM_RENDER_STUB_BASE
#undef ITEM_RENDER_STUB_OVERLAY
