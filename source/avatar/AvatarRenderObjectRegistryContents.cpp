// The fixed entries of the render-object registry: every item id with the function that builds its
// object, one row per entry. Classes that serve several items have one object per item.
#include "avatar/AvatarRenderObjectRegistry.h"

#include "avatar/AvatarRenderObjectLogics.h"
#include "avatar/DefaultAvatarRenderObjects.h"
#include "avatar/DefaultVehicleRenderObject.h"
#include "avatar/GenericAvatarRenderObject.h"
#include "avatar/TSEDRenderObject.h"
#include "itemrender/ASpiritOverlayRenderObject.h"
#include "itemrender/AcmeRocketRenderObject.h"
#include "itemrender/AdditionalNoesShoesRenderObject.h"
#include "itemrender/AllYouCanEatBibRenderObject.h"
#include "itemrender/AmbuLanceRenderObject.h"
#include "itemrender/AmeriCarRenderObject.h"
#include "itemrender/AmericanAuraRenderObject.h"
#include "itemrender/AnimShoesRenderObject.h"
#include "itemrender/AnimatedCapeRenderObject.h"
#include "itemrender/AnimatedHoodRenderObject.h"
#include "itemrender/AnimatedNoseEarsRenderObject.h"
#include "itemrender/AnimatedShitRenderObject.h"
#include "itemrender/AnimeHairRenderObject.h"
#include "itemrender/AntiMatterHammerRenderObject.h"
#include "itemrender/AquaWingRenderObject.h"
#include "itemrender/ArtifactOfTime.h"
#include "itemrender/AttackFrameHatRenderObject.h"
#include "itemrender/BackMountedWaterCannonRenderObject.h"
#include "itemrender/BarberSetRenderObject.h"
#include "itemrender/BattleWyvernRenderObject.h"
#include "itemrender/BeowulfBladeRenderObject.h"
#include "itemrender/BlackEggChampionCapeRenderObject.h"
#include "itemrender/BlackRadicalRollersRenderObject.h"
#include "itemrender/BlackRainbowBowRenderObject.h"
#include "itemrender/BlingWingRenderObject.h"
#include "itemrender/BlinkFaceRenderObject.h"
#include "itemrender/BloomAuraRenderObject.h"
#include "itemrender/BongoDrumRenderObject.h"
#include "itemrender/BowRenderObject.h"
#include "itemrender/BramRocketWingsRenderObject.h"
#include "itemrender/BunnyEarMagnifyingGlassRenderObject.h"
#include "itemrender/BurgerSuitRenderObject.h"
#include "itemrender/CaldronCannonRenderObject.h"
#include "itemrender/CandyCaneScytheRenderObject.h"
#include "itemrender/CapuchinLeashRenderObject.h"
#include "itemrender/CardboardNessieRenderObject.h"
#include "itemrender/CernunnosMaskRenderObject.h"
#include "itemrender/ChannelNewsVanRenderObject.h"
#include "itemrender/ChristmasTreeSwordRenderObject.h"
#include "itemrender/ClamCruiserRenderObject.h"
#include "itemrender/CloakOfEquilibriumRenderObject.h"
#include "itemrender/CloudCapeRenderObject.h"
#include "itemrender/CloudyHorseRenderObject.h"
#include "itemrender/ConfettiJumpPackRenderObject.h"
#include "itemrender/CoveredCapeRenderObject.h"
#include "itemrender/CrystalAuraRenderObject.h"
#include "itemrender/CrystalCrownRenderObject.h"
#include "itemrender/CrystalOfHoaRenderObject.h"
#include "itemrender/CrystalSwordRenderObject.h"
#include "itemrender/CuteMutantRenderObject.h"
#include "itemrender/DJumpUmbrellaRenderObject.h"
#include "itemrender/DanceMastersCrownRenderObject.h"
#include "itemrender/DarkestSkullParasolRenderObject.h"
#include "itemrender/DatingDandysHairRenderObject.h"
#include "itemrender/DaylightDragonRenderObject.h"
#include "itemrender/DeathAngelWingsRenderObject.h"
#include "itemrender/DemonicSoulAuraRenderObject.h"
#include "itemrender/DiamondDogRenderObject.h"
#include "itemrender/DiamondDustRenderObject.h"
#include "itemrender/DigitalBowRenderObject.h"
#include "itemrender/DraconicFlameCharmRenderObject.h"
#include "itemrender/DuzevedaKoalaRenderObject.h"
#include "itemrender/EagleWingsRenderObject.h"
#include "itemrender/EggChampionCapeRenderObject.h"
#include "itemrender/EmergonRenderObject.h"
#include "itemrender/EvilRoboticAuraRenderObject.h"
#include "itemrender/ExecutionerAxeRenderObject.h"
#include "itemrender/FallWingsRenderObject.h"
#include "itemrender/FerrymenRenderObject.h"
#include "itemrender/FieldMechaMedKitRenderObject.h"
#include "itemrender/FingerGunRenderObject.h"
#include "itemrender/FishFrenzyRenderObject.h"
#include "itemrender/FloatieCrownRenderObject.h"
#include "itemrender/FloatingHBookRenderObject.h"
#include "itemrender/Flying2PetsRenderObject.h"
#include "itemrender/FlyingPairsRenderObject.h"
#include "itemrender/FoxSpiritRenderObject.h"
#include "itemrender/FramesWingsRenderObject.h"
#include "itemrender/FriedWingsRenderObject.h"
#include "itemrender/FullPantsShoesRenderObject.h"
#include "itemrender/GOStateOverlayRenderObject.h"
#include "itemrender/GalaxyAuraRenderObject.h"
#include "itemrender/GauntletElementsRenderObject.h"
#include "itemrender/GhostCapeRenderObject.h"
#include "itemrender/GhostlyRobeRenderObject.h"
#include "itemrender/GhoulishWingsRenderObject.h"
#include "itemrender/GiantFallingShamrockRenderObject.h"
#include "itemrender/GoAnywhereSurfboardRenderObject.h"
#include "itemrender/GoldenHeartAuraRenderObject.h"
#include "itemrender/GolemsGiftRenderObject.h"
#include "itemrender/GregTheOctopusRenderObject.h"
#include "itemrender/HShakingWeaponRenderObject.h"
#include "itemrender/HarvestHoodRenderObject.h"
#include "itemrender/HarvestJadeHatRenderObject.h"
#include "itemrender/HarvestScarfRenderObject.h"
#include "itemrender/HarvestShawlRenderObject.h"
#include "itemrender/HatRenderObject2.h"
#include "itemrender/HatWithPunchAnimationRenderObject.h"
#include "itemrender/HeadlessHorsemanRenderObject.h"
#include "itemrender/HeartLocketRenderObject.h"
#include "itemrender/HeartthrobHelmRenderObject.h"
#include "itemrender/HelpingHandRenderObject.h"
#include "itemrender/HermesHeadGearRenderObject.h"
#include "itemrender/HoovesOfCernouosRenderObject.h"
#include "itemrender/HotAirBalloonRenderObject.h"
#include "itemrender/HoverGhostPetRenderObject.h"
#include "itemrender/HydraSpiritCapeRenderObject.h"
#include "itemrender/IceCreamSalesmanRenderObject.h"
#include "itemrender/InfestedHairRenderObject.h"
#include "itemrender/JadeCrescentAxeRenderObject.h"
#include "itemrender/JetSkiChariotRenderObject.h"
#include "itemrender/JumpHairRenderObject.h"
#include "itemrender/LauncherRenderObject.h"
#include "itemrender/LegendaryDestroyerRenderObject.h"
#include "itemrender/LegendaryOwlRenderObject.h"
#include "itemrender/LensOfRichesRenderObject.h"
#include "itemrender/LightningGauntlets.h"
#include "itemrender/LightningUmbrellaRenderObject.h"
#include "itemrender/LilBramPeepsBlasterRenderObject.h"
#include "itemrender/LoveChargedHandsRenderObject.h"
#include "itemrender/LucidWingsRenderObject.h"
#include "itemrender/MagTronRenderObject.h"
#include "itemrender/MatrixAuraRenderObject.h"
#include "itemrender/MatrixVisorRenderObject.h"
#include "itemrender/MechButlerRenderObject.h"
#include "itemrender/MenInBlackGlassesRenderObject.h"
#include "itemrender/MexicanPointyBootsRenderObject.h"
#include "itemrender/MexicanRocketRenderObject.h"
#include "itemrender/MightyTigerRenderObject.h"
#include "itemrender/MiniMinokawaRenderObject.h"
#include "itemrender/MiningMechRenderObject.h"
#include "itemrender/MisteriousWeaponRenderObject.h"
#include "itemrender/MoneyAuraRenderObject.h"
#include "itemrender/MoonBeamStaffRenderObject.h"
#include "itemrender/MothManWingsRenderObject.h"
#include "itemrender/MouserRenderObject.h"
#include "itemrender/MultiStateRenderObject.h"
#include "itemrender/MusicalWingsRenderObject.h"
#include "itemrender/MysticBattleLanceRenderObject.h"
#include "itemrender/MysticTonfaRenderObject.h"
#include "itemrender/MysticalBowRenderObject.h"
#include "itemrender/NeonChristmasTreeAuraRenderObject.h"
#include "itemrender/NeonPartyCapeRenderObject.h"
#include "itemrender/NeonWingsRenderObject.h"
#include "itemrender/NeptuneTridentRenderObject.h"
#include "itemrender/NeptunesChariotRenderObject.h"
#include "itemrender/NestHatRenderObject.h"
#include "itemrender/NewLegsRenderObject.h"
#include "itemrender/NoodleBowlHatRenderObject.h"
#include "itemrender/ObjectWithHatEffect.h"
#include "itemrender/OnKillShoesRenderObject.h"
#include "itemrender/OneWingedAngelRenderObject.h"
#include "itemrender/OrdanneAbductorRenderObject.h"
#include "itemrender/OuroborosCharmRenderObject.h"
#include "itemrender/PanFluteRenderObject.h"
#include "itemrender/PaperWaspPetRenderObject.h"
#include "itemrender/ParticleHatRenderObject.h"
#include "itemrender/ParticlePetRenderObject.h"
#include "itemrender/ParticlesTesterRenderObject.h"
#include "itemrender/PeacockWingsRenderObject.h"
#include "itemrender/PegasusLanceRenderObject.h"
#include "itemrender/PegasusWingsRenderObject.h"
#include "itemrender/PharaohsPendantRenderObject.h"
#include "itemrender/PhoenixArmorRenderObject.h"
#include "itemrender/PhoenixHairRenderObject.h"
#include "itemrender/PhoenixScarfRenderObject.h"
#include "itemrender/PineappleAuraRenderObject.h"
#include "itemrender/PineappleChakramRenderObject.h"
#include "itemrender/PineapplePizzaPaddleRenderObject.h"
#include "itemrender/PineappleRocketVacuumRenderObject.h"
#include "itemrender/PineappleSuperheroRenderObject.h"
#include "itemrender/PinkBearSuitRenderObject.h"
#include "itemrender/PirateShipRenderObject.h"
#include "itemrender/PlanetarySovereignRenderObject.h"
#include "itemrender/PlasmaGlobeHeartRenderObject.h"
#include "itemrender/PossessingScarfRenderObject.h"
#include "itemrender/PrimordialJadeSpearRenderObject.h"
#include "itemrender/PrismaticAuraRenderObject.h"
#include "itemrender/ProximityTileHairRenderObject.h"
#include "itemrender/PunchHairRenderObject.h"
#include "itemrender/PureBeingRenderObject.h"
#include "itemrender/RadiantDoomStaffRenderObject.h"
#include "itemrender/RadicalRiderRenderObject.h"
#include "itemrender/RadicalRollerRidersRenderObject.h"
#include "itemrender/RainbowCapeRenderObject.h"
#include "itemrender/RainbowShoesRenderObject.h"
#include "itemrender/RidableRvRenderObject.h"
#include "itemrender/RidingBullRenderObject.h"
#include "itemrender/RidingCloudRenderObject.h"
#include "itemrender/RidingDragonRenderObject.h"
#include "itemrender/RidingGorillaRenderObject.h"
#include "itemrender/RidingWorldLockRenderObject.h"
#include "itemrender/RiftCapeRenderObject.h"
#include "itemrender/RinkRacketRenderObject.h"
#include "itemrender/RobotLordsCapeRenderObject.h"
#include "itemrender/RoboticAuraRenderObject.h"
#include "itemrender/RoseRifleRenderObject.h"
#include "itemrender/SacredScarfRenderObject.h"
#include "itemrender/SakurasRevengeRenderObject.h"
#include "itemrender/ScepterAvatarRenderObject.h"
#include "itemrender/ScimRenderObject.h"
#include "itemrender/ScorpionLordStaffRenderObject.h"
#include "itemrender/SeafoamScarfRenderObject.h"
#include "itemrender/SeedGatlingGunRenderObject.h"
#include "itemrender/SeedOfLifeRenderObject.h"
#include "itemrender/ShadowCrownRenderObject.h"
#include "itemrender/ShadowCubesAuraRenderObject.h"
#include "itemrender/ShardsRenderObject.h"
#include "itemrender/SilkScarfRenderObject.h"
#include "itemrender/SkullOfBurningHorrorsRenderObject.h"
#include "itemrender/SlitheringSlippersRenderObject.h"
#include "itemrender/SnowAuraRenderObject.h"
#include "itemrender/SnowLeopardShawlRenderObject.h"
#include "itemrender/SombreroAssaultRenderObject.h"
#include "itemrender/SonicBusterKatanaRenderObject.h"
#include "itemrender/SorcererTunicRenderObject.h"
#include "itemrender/SoulScytheRenderObject.h"
#include "itemrender/SpiderSniperRenderObject.h"
#include "itemrender/SpringyLegsRenderObject.h"
#include "itemrender/SpruceGooseRenderObject.h"
#include "itemrender/SquirrelRenderObject.h"
#include "itemrender/StaffOfDeepestWinterRenderObject.h"
#include "itemrender/StaffOfSmoresRenderObject.h"
#include "itemrender/StateCapeRenderObject.h"
#include "itemrender/SteampunkClockRenderObject.h"
#include "itemrender/SummerGliderRenderObject.h"
#include "itemrender/SummoningHornsRenderObject.h"
#include "itemrender/SupgonRenderObject.h"
#include "itemrender/SwampMonsterRenderObject.h"
#include "itemrender/TBasketRenderObject.h"
#include "itemrender/TMNTPartyWagonRenderObject.h"
#include "itemrender/TesseractOfDimensionsRenderObject.h"
#include "itemrender/TinyTechnodromeRenderObject.h"
#include "itemrender/TorchOfEnlightenmentRenderObject.h"
#include "itemrender/TotemOfWisdomRenderObject.h"
#include "itemrender/TransmogrifiedRenderObject.h"
#include "itemrender/TrickOrTreatTrollRenderObject.h"
#include "itemrender/TrumpetRenderObject.h"
#include "itemrender/TurkeyFloatRenderObject.h"
#include "itemrender/TurkeySuckerRenderObject.h"
#include "itemrender/TurtleBlimpRenderObject.h"
#include "itemrender/UltraSportsBatRenderObject.h"
#include "itemrender/UltravioletAuraRenderObject.h"
#include "itemrender/VolcanicCapeRenderObject.h"
#include "itemrender/VorrelChivoMaskRenderObject.h"
#include "itemrender/VorrelChivoSkullRenderObject.h"
#include "itemrender/WalkingPetRenderObject.h"
#include "itemrender/WalkmanRenderObject.h"
#include "itemrender/WaterfallCapeRenderObject.h"
#include "itemrender/WeirdRenderObject.h"
#include "itemrender/WingHatRenderObject.h"
#include "itemrender/WinterSweptHairRenderObject.h"
#include "itemrender/WyvernWingsRenderObject.h"
#include "itemrender/YingYangPendantRenderObject.h"
#include "itemrender/ZambramniRenderObject.h"
#include "itemrender/ZoadiacRingRenderObject.h"
#include "itemrender/ZodiacWingsRenderObject.h"
#include "itemrender/ZombieHorseRenderObject.h"

namespace {

// The builder for classes that need no item id at construction. Each class used in the table gets
// its own instance of this function, and its signature matches the `make` pointer of a row. The
// row's id is ignored, so where two rows use one class, as 7174 and 9212 do with ArtifactOfTime,
// the result is two separate objects built in exactly the same way. Use MakeObjectForId for a
// class whose look depends on the id.
template <typename T>
AvatarRenderObject* MakeFixedObject(int32_t)
{
    // The plain pointer is handed straight to the registry, which stores it in a unique_ptr and
    // deletes it through the virtual destructor of AvatarRenderObject. T must derive publicly from
    // AvatarRenderObject, or the return does not compile. Do not return a static or otherwise
    // shared object from a builder, because the registry would delete it, and twice if two rows
    // returned it.
    return new T();
}

// The builder for classes that tell their items apart by id. The rows 8576, 8578, 8580 and 8582
// all use CoveredCapeRenderObject, and each gets its own object constructed with its own id, so
// state kept in one is not seen by the others. The id comes from the row by way of the registry's
// Stored, so it cannot differ from the id the object is stored under.
template <typename T>
AvatarRenderObject* MakeObjectForId(int32_t itemId)
{
    // T needs a constructor that can be called with the id alone. A class that requires more
    // arguments, such as BowRenderObject with 10670 and 648, uses a small lambda in its row
    // instead.
    return new T(itemId);
}

// The built-in vehicles: item, cars (item, count, spacing), leash (drawn, colour), feet effect
// (type, only while moving), cars drawn; three of them then place the leash, body and legs.
AvatarRenderObject* MakeVehicle5422(int32_t)
{
    // Six cars of item 2224, spaced 24 apart, with feet effect 45 only while moving. This is the
    // one vehicle of the four that skips SetupVehicle, so its leash, body and legs stay where the
    // class itself puts them. The id is written out here and has to agree with the table row that
    // names this function, because the parameter is ignored.
    return new DefaultVehicleRenderObject(5422, true, 2224, 6, 24.0f, true, 0x400AB4FF, 45, true, true);
}

// Built in two steps, construction and then placement, which is why it needs a function of its own
// and does not fit the one-line templates. Both steps are finished before the registry sees the
// pointer, so no avatar can be drawn with a half-placed vehicle.
AvatarRenderObject* MakeVehicle7432(int32_t)
{
    // Four cars of item 7430, spaced 30 apart, the widest spacing of the four vehicles. The feet
    // effect is 149, the same as for vehicle 7654, and again shown only while moving.
    auto* vehicle = new DefaultVehicleRenderObject(7432, true, 7430, 4, 30.0f, true, 0x0E640AFF, 149, true, true);
    // The first pair, both switches and the last number are the same for 7432, 7654 and 7908. Only
    // the second pair differs between them: (20, 0) here, (0, 0) for 7654 and (10, 9) for 7908. To
    // adjust one vehicle alone, change its second pair; a change to the common values has to be
    // repeated in all three functions to keep them alike.
    vehicle->SetupVehicle({3.0f, -8.0f}, {20.0f, 0.0f}, true, true, -0.3f);
    return vehicle;
}

// Follows the same two steps as MakeVehicle7432, and the differences are in the cars, the leash
// colour and the second placement pair.
AvatarRenderObject* MakeVehicle7654(int32_t)
{
    // Two cars of item 7674, spaced 25 apart, against four at 30 for vehicle 7432. The car item is
    // a separate id from the vehicle's own, so the two must not be swapped: the first argument is
    // the worn item, the third is the item of the cars.
    auto* vehicle = new DefaultVehicleRenderObject(7654, true, 7674, 2, 25.0f, true, 0x223D89FF, 149, true, true);
    // The second pair is (0, 0), so this vehicle adds no shift there, while the other values match
    // those of 7432 and 7908.
    vehicle->SetupVehicle({3.0f, -8.0f}, {0.0f, 0.0f}, true, true, -0.3f);
    return vehicle;
}

// The last of the vehicles with explicit placement, and the only one of the four built with feet
// effect type 0.
AvatarRenderObject* MakeVehicle7908(int32_t)
{
    // Two cars of item 6194, spaced 15 apart, the tightest of the four. The switch that limits the
    // feet effect to movement is false here and true for the others. Anyone giving this vehicle an
    // effect has to choose both values together, since with false the effect is not tied to
    // moving.
    auto* vehicle = new DefaultVehicleRenderObject(7908, true, 6194, 2, 15.0f, true, 0x271C57FF, 0, false, true);
    // The one placement of the three whose second pair has a nonzero second value, (10, 9), so
    // this vehicle is shifted along both axes.
    vehicle->SetupVehicle({3.0f, -8.0f}, {10.0f, 9.0f}, true, true, -0.3f);
    return vehicle;
}

// Row order has no effect, because the registry copies the rows into a map keyed by id; each id
// should appear once, as a later row replaces an earlier one. A row here also keeps its item off
// the default path chosen by render flags. Lambdas that ignore their parameter repeat the id as a
// literal, as in 9320 with CloudCapeRenderObject(9320, 314), and nothing checks that the two
// agree, so change both together. The lambdas capture nothing, which lets them convert to the
// plain function pointer a row holds.
constexpr AvatarRenderObjectRow kAvatarRenderObjectRows[] = {
    {9470, MakeFixedObject<AcmeRocketRenderObject>},
    {7950, MakeObjectForId<AdditionalNoesShoesRenderObject>},
    {10260, MakeFixedObject<AllYouCanEatBibRenderObject>},
    {11076, MakeFixedObject<AmbuLanceRenderObject>},
    {11352, MakeFixedObject<AmericanAuraRenderObject>},
    {11356, MakeFixedObject<AmeriCarRenderObject>},
    {7084, MakeFixedObject<AnimatedCapeRenderObject>},
    {7080, MakeObjectForId<AnimatedHoodRenderObject>},
    {7560, MakeObjectForId<AnimatedHoodRenderObject>},
    {7836, MakeObjectForId<AnimatedNoseEarsRenderObject>},
    {7838, MakeObjectForId<AnimatedNoseEarsRenderObject>},
    {7840, MakeObjectForId<AnimatedNoseEarsRenderObject>},
    {7842, MakeObjectForId<AnimatedNoseEarsRenderObject>},
    {9652, MakeObjectForId<AnimatedShitRenderObject>},
    {11154, MakeFixedObject<AnimeHairRenderObject>},
    {9954, MakeFixedObject<AntiMatterHammerRenderObject>},
    {10170, MakeFixedObject<AquaWingRenderObject>},
    {7174, MakeFixedObject<ArtifactOfTime>},
    {9212, MakeFixedObject<ArtifactOfTime>},
    {9006, [](int32_t) -> AvatarRenderObject* { return new ASpiritOverlayRenderObject("ld_bisuna.hxtex", 9006); }},
    {8372, [](int32_t) -> AvatarRenderObject* { return new AttackFrameHatRenderObject(); }},
    {8810, [](int32_t) -> AvatarRenderObject* { return new AttackFrameHatRenderObject(8810); }},
    {9132, MakeObjectForId<AttackFrameHatRenderObject2>},
    {11046, MakeFixedObject<BackMountedWaterCannonRenderObject>},
    {11362, MakeFixedObject<BarberSetRenderObject>},
    {10668, MakeFixedObject<BattleWyvernRenderObject>},
    {11084, MakeFixedObject<BeowulfBladeRenderObject>},
    {10338, MakeObjectForId<BlackEggChampionCapeRenderObject>},
    {11382, MakeObjectForId<BlackRadicalRollersRenderObject>},
    {11380, MakeFixedObject<BlackRainbowBowRenderObject>},
    {10168, MakeFixedObject<BlingWingRenderObject>},
    {7106, MakeObjectForId<BlinkFaceRenderObject>},
    {10726, MakeFixedObject<BloomAuraRenderObject>},
    {9618, MakeFixedObject<BongoDrumRenderObject>},
    {10670, [](int32_t) -> AvatarRenderObject* { return new BowRenderObject(10670, 648); }},
    {10722, MakeFixedObject<BunnyEarMagnifyingGlassRenderObject>},
    {10284, MakeFixedObject<BurgerSuitRenderObject>},
    {11314, MakeFixedObject<CaldronCannonRenderObject>},
    {10498, MakeFixedObject<CandyCaneScytheRenderObject>},
    {10064, [](int32_t) -> AvatarRenderObject* { return new CapuchinLeashRenderObject(5, 10064); }},
    {10688, MakeFixedObject<CardboardNessieRenderObject>},
    {10674, MakeFixedObject<CernunnosMaskRenderObject>},
    {11000, MakeFixedObject<ChannelNewsVanRenderObject>},
    {10402, MakeFixedObject<ChristmasTreeSwordRenderObject>},
    {11306, MakeObjectForId<ClamCruiserRenderObject>},
    {10210, MakeFixedObject<CloakOfEquilibriumRenderObject>},
    {9320, [](int32_t) -> AvatarRenderObject* { return new CloudCapeRenderObject(9320, 314); }},
    {9322, [](int32_t) -> AvatarRenderObject* { return new CloudCapeRenderObject(9322, 317); }},
    {10184, [](int32_t) -> AvatarRenderObject* { return new CloudCapeRenderObject(10184, 518); }},
    {7100, MakeFixedObject<CloudyHorseRenderObject>},
    {10534, MakeFixedObject<ConfettiJumpPackRenderObject>},
    {8576, MakeObjectForId<CoveredCapeRenderObject>},
    {8578, MakeObjectForId<CoveredCapeRenderObject>},
    {8580, MakeObjectForId<CoveredCapeRenderObject>},
    {8582, MakeObjectForId<CoveredCapeRenderObject>},
    {9712, MakeFixedObject<CrystalAuraRenderObject>},
    {11116, MakeFixedObject<CrystalCrownRenderObject>},
    {11244, MakeFixedObject<CrystalOfHoaRenderObject>},
    {9716, MakeFixedObject<CrystalSwordRenderObject>},
    {11078, MakeObjectForId<CuteMutantRenderObject>},
    {11080, MakeObjectForId<CuteMutantRenderObject>},
    {11082, MakeObjectForId<CuteMutantRenderObject>},
    {6300, MakeFixedObject<DanceMastersCrownRenderObject>},
    {10186, MakeFixedObject<DarkestSkullParasolRenderObject>},
    {9334, MakeObjectForId<DatingDandysHairRenderObject>},
    {9338, MakeObjectForId<DatingDandysHairRenderObject>},
    {10246, MakeFixedObject<DaylightDragonRenderObject>},
    {9952, MakeFixedObject<DeathAngelWingsRenderObject>},
    {11322, MakeFixedObject<DemonicSoulAuraRenderObject>},
    {10454, MakeFixedObject<DiamondDogRenderObject>},
    {10413, MakeFixedObject<DiamondDustRenderObject>},
    {11438, MakeFixedObject<DigitalBowRenderObject>},
    {7696, MakeFixedObject<DJumpUmbrellaRenderObject>},
    {10576, MakeFixedObject<DraconicFlameCharmRenderObject>},
    {11350, MakeFixedObject<EagleWingsRenderObject>},
    {9446, MakeObjectForId<EggChampionCapeRenderObject>},
    {7754, [](int32_t) -> AvatarRenderObject* { return new EmergonRenderObject(5, 7754); }},
    {7104, MakeFixedObject<EvilRoboticAuraRenderObject>},
    {9606, MakeFixedObject<ExecutionerAxeRenderObject>},
    {11238, MakeFixedObject<FallWingsRenderObject>},
    {11326, MakeFixedObject<FerrymenRenderObject>},
    {10774, MakeFixedObject<FieldMechaMedKitRenderObject>},
    {11162, MakeFixedObject<FingerGunRenderObject>},
    {9738, MakeFixedObject<FishFrenzyRenderObject>},
    {9736, MakeFixedObject<FloatieCrownRenderObject>},
    {8954, MakeFixedObject<FloatingHBookRenderObject>},
    {7648, MakeFixedObject<Flying2PetsRenderObject>},
    {7676, MakeObjectForId<FlyingPairsRenderObject>},
    {7678, MakeObjectForId<FlyingPairsRenderObject>},
    {7680, MakeObjectForId<FlyingPairsRenderObject>},
    {7682, MakeObjectForId<FlyingPairsRenderObject>},
    {10426, MakeFixedObject<FoxSpiritRenderObject>},
    {10456, MakeFixedObject<FoxSpiritTransformedRenderObject>},
    {7196, MakeFixedObject<FramesWingsRenderObject>},
    {9190, MakeFixedObject<FramesWingsRenderObject2>},
    {10178, MakeFixedObject<FriedWingsRenderObject>},
    {9134, MakeObjectForId<AnimShoesRenderObject>},
    {10718, MakeFixedObject<BramRocketWingsRenderObject>},
    {8018, MakeObjectForId<FullPantsShoesRenderObject>},
    {9034, MakeObjectForId<FullPantsShoesRenderObject>},
    {9408, MakeFixedObject<GalaxyAuraRenderObject>},
    {6868, MakeObjectForId<GauntletElementsRenderObject>},
    {6870, MakeObjectForId<GauntletElementsRenderObject>},
    {6872, MakeObjectForId<GauntletElementsRenderObject>},
    {6876, MakeObjectForId<GauntletElementsRenderObject>},
    {6878, MakeObjectForId<GauntletElementsRenderObject>},
    {6874, MakeObjectForId<GauntletElementsRenderObject_WithoutSpawn>},
    {6866, MakeObjectForId<GauntletElementsRenderObject_WithoutSpawnAndDeath>},
    {9008, MakeObjectForId<GhostCapeRenderObject>},
    {9010, MakeObjectForId<GhostCapeRenderObject>},
    {9012, MakeObjectForId<GhostCapeRenderObject>},
    {9014, MakeObjectForId<GhostCapeRenderObject>},
    {5088, MakeFixedObject<GhostlyRobeRenderObject>},
    {10188, MakeFixedObject<GhoulishWingsRenderObject>},
    {9424, MakeFixedObject<GiantFallingShamrockRenderObject>},
    {9648, MakeFixedObject<GoAnywhereSurfboardRenderObject>},
    {8424, [](int32_t) -> AvatarRenderObject* { return new GODirtGrossBeanHairOverlayRenderObject("", 8424); }},
    {10644, MakeFixedObject<GoldenHeartAuraRenderObject>},
    {10044, MakeFixedObject<GolemsGiftRenderObject>},
    {8422, [](int32_t) -> AvatarRenderObject* { return new GOSickLickedOverlayRenderObject("", 8422); }},
    {8420, [](int32_t) -> AvatarRenderObject* { return new GOSpaceFacedOverlayRenderObject("", 8420); }},
    {8418, [](int32_t) -> AvatarRenderObject* { return new GOWebbedHandOverlayRenderObject("", 8418); }},
    {9732, MakeFixedObject<GregTheOctopusRenderObject>},
    {11242, MakeFixedObject<HarvestHoodRenderObject>},
    {11250, MakeFixedObject<HarvestJadeHatRenderObject>},
    {5200, MakeFixedObject<HarvestScarfRenderObject>},
    {10148, MakeObjectForId<HarvestShawlRenderObject>},
    {11378, MakeObjectForId<HarvestShawlRenderObject>},
    {8486, MakeFixedObject<HatRenderObject2>},
    {9348, [](int32_t) -> AvatarRenderObject* { return new HatWithPunchAnimationRenderObject(9348, 119); }},
    {10166, MakeFixedObject<HeadlessHorsemanRenderObject>},
    {9344, MakeFixedObject<HeartLocketRenderObject>},
    {9326, MakeObjectForId<HeartthrobHelmRenderObject>},
    {10754, MakeFixedObject<HelpingHandRenderObject>},
    {9948, MakeFixedObject<HermesHeadGearRenderObject>},
    {10678, MakeFixedObject<HoovesOfCernouosRenderObject>},
    {10666, MakeFixedObject<HotAirBalloonRenderObject>},
    {7192, MakeFixedObject<HoverGhostPetRenderObject>},
    {7406, [](int32_t itemId) -> AvatarRenderObject* { return new HShakingWeaponRenderObject(5, itemId); }},
    {8432, [](int32_t itemId) -> AvatarRenderObject* { return new HShakingWeaponRenderObject(5, itemId); }},
    {8434, [](int32_t itemId) -> AvatarRenderObject* { return new HShakingWeaponRenderObject(5, itemId); }},
    {8436, [](int32_t itemId) -> AvatarRenderObject* { return new HShakingWeaponRenderObject(5, itemId); }},
    {8438, [](int32_t itemId) -> AvatarRenderObject* { return new HShakingWeaponRenderObject(5, itemId); }},
    {8910, [](int32_t itemId) -> AvatarRenderObject* { return new HShakingWeaponRenderObject(5, itemId); }},
    {9450, [](int32_t itemId) -> AvatarRenderObject* { return new HShakingWeaponRenderObject(5, itemId); }},
    {8950, MakeFixedObject<HShakingWeaponRenderObject2>},
    {9956, MakeFixedObject<HydraSpiritCapeRenderObject>},
    {11052, MakeFixedObject<IceCreamSalesmanRenderObject>},
    {10212, MakeFixedObject<InfestedHairRenderObject>},
    {10288, MakeObjectForId<DuzevedaKoalaRenderObject>},
    {10778, MakeObjectForId<DuzevedaKoalaRenderObject>},
    {7044, MakeFixedObject<JadeCrescentAxeRenderObject>},
    {10390, MakeFixedObject<JetSkiChariotRenderObject>},
    {5482, MakeFixedObject<JumpHairRenderObject>},
    {11140, MakeFixedObject<LegendaryDestroyerRenderObject>},
    {11142, MakeFixedObject<LegendaryOwlRenderObject>},
    {5180, MakeFixedObject<LensOfRichesMonocle_1>},
    {5184, MakeFixedObject<LensOfRichesMonocle_2>},
    {5186, MakeFixedObject<LensOfRichesOrbitGem>},
    {5188, MakeFixedObject<LensOfRichesOrbitGem>},
    {9378, MakeFixedObject<LightningGauntlets>},
    {11292, MakeFixedObject<LightningUmbrellaRenderObject>},
    {10724, MakeFixedObject<LilBramPeepsBlasterRenderObject>},
    {10652, MakeFixedObject<LoveChargedHandsRenderObject>},
    {11294, MakeFixedObject<LucidWingsRenderObject>},
    {6376, MakeObjectForId<MagTronRenderObject>},
    {10332, MakeFixedObject<MatrixAuraRenderObject>},
    {11384, MakeFixedObject<MatrixVisorRenderObject>},
    {10128, MakeFixedObject<MechButlerRenderObject>},
    {10686, MakeObjectForId<MenInBlackGlassesRenderObject>},
    {9612, MakeFixedObject<MexicanPointyBootsRenderObject>},
    {9610, MakeFixedObject<MexicanRocketRenderObject>},
    {6338, MakeObjectForId<MightyTigerRenderObject>},
    {10694, MakeFixedObject<MiniMinokawaRenderObject>},
    {9376, [](int32_t) -> AvatarRenderObject* { return new MiningMechRenderObject("mi_minbot.hxtex", 9376); }},
    {7098, MakeFixedObject<MisteriousWeaponRenderObject>},
    {9428, MakeFixedObject<MoneyAuraRenderObject>},
    {9552, MakeFixedObject<MoonBeamStaffRenderObject>},
    {10684, MakeFixedObject<MothManWingsRenderObject>},
    {10994, MakeFixedObject<MouserRenderObject>},
    {5712, MakeFixedObject<MultiStateRenderObject>},
    {10182, MakeObjectForId<MusicalWingsRenderObject>},
    {11440, MakeObjectForId<MysticalBowRenderObject>},
    {10578, MakeFixedObject<MysticBattleLanceRenderObject>},
    {10952, MakeObjectForId<MysticTonfaRenderObject>},
    {10954, MakeObjectForId<MysticTonfaRenderObject>},
    {10956, MakeObjectForId<MysticTonfaRenderObject>},
    {10958, MakeObjectForId<MysticTonfaRenderObject>},
    {10960, MakeObjectForId<MysticTonfaRenderObject>},
    {10502, MakeFixedObject<NeonChristmasTreeAuraRenderObject>},
    {11300, MakeFixedObject<NeonPartyCapeRenderObject>},
    {10172, MakeFixedObject<NeonWingsRenderObject>},
    {11012, MakeFixedObject<NeptunesChariotRenderObject>},
    {9758, MakeFixedObject<NeptuneTridentRenderObject>},
    {9444, MakeFixedObject<NestHatRenderObject>},
    {6294, MakeFixedObject<NewLegsRenderObject>},
    {11132, MakeFixedObject<NoodleBowlHatRenderObject>},
    {7216, MakeFixedObject<ObjectWithHatEffect>},
    {10748, MakeFixedObject<OneWingedAngelRenderObject>},
    {7762, MakeObjectForId<OnKillShoesRenderObject>},
    {11232, MakeFixedObject<OuroborosCharmRenderObject>},
    {10634, MakeFixedObject<GoldenSilkScarfRenderObject>},
    {10442, CreateLauncherRenderObject},
    {10800, CreateLauncherRenderObject},
    {10816, MakeFixedObject<PanFluteRenderObject>},
    {11284, MakeFixedObject<PaperWaspPetRenderObject>},
    {7102, MakeObjectForId<ParticleHatRenderObject>},
    {8496, MakeObjectForId<ParticleHatRenderObject>},
    {7256, MakeFixedObject<ParticleHatRenderObjectJSet>},
    {10600, MakeObjectForId<ParticlePetRenderObject>},
    {10602, MakeObjectForId<ParticlePetRenderObject>},
    {10604, MakeObjectForId<ParticlePetRenderObject>},
    {10606, MakeObjectForId<ParticlePetRenderObject>},
    {10608, MakeObjectForId<ParticlePetRenderObject>},
    {10610, MakeObjectForId<ParticlePetRenderObject>},
    {10612, MakeObjectForId<ParticlePetRenderObject>},
    {10614, MakeObjectForId<ParticlePetRenderObject>},
    {9726, MakeFixedObject<ParticlesTesterRenderObject>},
    {10180, MakeFixedObject<PeacockWingsRenderObject>},
    {10922, MakeFixedObject<PegasusLanceRenderObject>},
    {9760, MakeFixedObject<PegasusWingsRenderObject>},
    {11324, MakeFixedObject<PharaohsPendantRenderObject>},
    {11008, MakeFixedObject<PhoenixArmorRenderObject>},
    {8588, MakeFixedObject<PhoenixHairRenderObject>},
    {9730, MakeFixedObject<PhoenixScarfRenderObject>},
    {10892, MakeFixedObject<PineappleAuraRenderObject>},
    {10886, MakeFixedObject<PineappleChakramRenderObject>},
    {10888, MakeFixedObject<PineapplePizzaPaddleRenderObject>},
    {10890, MakeFixedObject<PineappleRocketVacuumRenderObject>},
    {9654, [](int32_t) -> AvatarRenderObject* { return new PineappleSuperheroRenderObject(5, 9654); }},
    {10648, MakeFixedObject<PinkBearSuitRenderObject>},
    {10618, MakeFixedObject<PirateShipRenderObject>},
    {10496, MakeFixedObject<PlanetarySovereignRenderObject>},
    {10810, MakeFixedObject<PlasmaGlobeHeartRenderObject>},
    {11318, MakeFixedObject<PossessingScarfRenderObject>},
    {11120, MakeFixedObject<PrimordialJadeSpearRenderObject>},
    {5020, MakeFixedObject<PrismaticAuraRenderObject>},
    {9210, MakeFixedObject<PrismaticAuraRenderObject2>},
    {5266, [](int32_t) -> AvatarRenderObject* { return new ProximityTileHairRenderObject(5266, 5204, 3, 410); }},
    {9462, MakeObjectForId<PunchHairRenderObject>},
    {9464, MakeObjectForId<PunchHairRenderObject>},
    {10914, MakeFixedObject<PureBeingRenderObject>},
    {9410, MakeFixedObject<RadiantDoomStaffRenderObject>},
    {10878, MakeFixedObject<RadicalRiderRenderObject>},
    {10492, MakeObjectForId<RadicalRollerRidersRenderObject>},
    {9064, MakeObjectForId<RainbowCapeRenderObject>},
    {11164, MakeFixedObject<RainbowShoesRenderObject>},
    {10248, MakeFixedObject<RidableRvRenderObject>},
    {10720, MakeFixedObject<RidableRvRenderObject>},
    {6966, MakeFixedObject<RidingBullRenderObject>},
    {11168, MakeFixedObject<RidingCloudRenderObject>},
    {6298, MakeObjectForId<RidingDragonRenderObject>},
    {10066, MakeFixedObject<RidingGorillaRenderObject>},
    {8898, MakeObjectForId<RidingWorldLockRenderObject>},
    {8900, MakeObjectForId<RidingWorldLockRenderObject>},
    {8902, MakeObjectForId<RidingWorldLockRenderObject>},
    {8904, MakeObjectForId<RidingWorldLockRenderObject>},
    {10424, MakeObjectForId<RiftCapeRenderObject>},
    {11358, MakeFixedObject<RinkRacketRenderObject>},
    {6144, MakeObjectForId<RoboticAuraRenderObject>},
    {7582, MakeObjectForId<RoboticAuraRenderObjectM4>},
    {11290, MakeFixedObject<RobotLordsCapeRenderObject>},
    {10626, MakeFixedObject<RoseRifleRenderObject>},
    {11302, MakeFixedObject<SacredScarfRenderObject>},
    {11298, MakeFixedObject<SakurasRevengeRenderObject>},
    {11134, MakeFixedObject<OrdanneAbductorRenderObject>},
    {6756, MakeFixedObject<ScepterAvatarRenderObject>},
    {9116, MakeObjectForId<ScimRenderObject>},
    {9118, MakeObjectForId<ScimRenderObject>},
    {9120, MakeObjectForId<ScimRenderObject>},
    {9122, MakeObjectForId<ScimRenderObject>},
    {10018, MakeFixedObject<ScorpionLordStaffRenderObject>},
    {11166, MakeFixedObject<SeafoamScarfRenderObject>},
    {11240, MakeFixedObject<SeedGatlingGunRenderObject>},
    {5168, MakeFixedObject<SeedOfLifeOrbitFlame>},
    {5170, MakeFixedObject<SeedOfLifeOrbitFlame>},
    {5162, MakeFixedObject<SeedOfLifeWhipOfTruth_1>},
    {5166, MakeFixedObject<SeedOfLifeWhipOfTruth_2>},
    {10330, MakeFixedObject<ShadowCrownRenderObject>},
    {11386, MakeFixedObject<ShadowCubesAuraRenderObject>},
    {9236, MakeFixedObject<ShardsRenderObject>},
    {10632, MakeFixedObject<SilkScarfRenderObject>},
    {11316, MakeFixedObject<SkullOfBurningHorrorsRenderObject>},
    {9420, MakeFixedObject<SlitheringSlippersRenderObject>},
    {10500, MakeFixedObject<SnowAuraRenderObject>},
    {10438, MakeFixedObject<SnowLeopardShawlRenderObject>},
    {10802, MakeFixedObject<SombreroAssaultRenderObject>},
    {11118, MakeFixedObject<SonicBusterKatanaRenderObject>},
    {6892, MakeFixedObject<SorcererTunicRenderObject>},
    {11006, MakeFixedObject<SoulScytheRenderObject>},
    {11312, MakeFixedObject<SpiderSniperRenderObject>},
    {9950, MakeFixedObject<SpringyLegsRenderObject>},
    {10506, MakeFixedObject<SpruceGooseRenderObject>},
    {6754, MakeFixedObject<SquirrelRenderObject>},
    {10406, MakeFixedObject<StaffOfDeepestWinterRenderObject>},
    {11248, MakeFixedObject<StaffOfSmoresRenderObject>},
    {7214, MakeFixedObject<StateCapeRenderObject>},
    {10714, MakeFixedObject<SteampunkClockRenderObject>},
    {11048, MakeFixedObject<SummerGliderRenderObject>},
    {10016, MakeFixedObject<SummoningHornsRenderObject>},
    {7748, [](int32_t) -> AvatarRenderObject* { return new SupgonRenderObject(4, 7748); }},
    {10690, MakeFixedObject<SwampMonsterRenderObject>},
    {8908, MakeFixedObject<TBasketRenderObject>},
    {5150, MakeFixedObject<TesseractOfDimensionsOrbitTechStone>},
    {5152, MakeFixedObject<TesseractOfDimensionsOrbitTechStone>},
    {5144, MakeFixedObject<TesseractOfDimensionsTechnoVisor_1>},
    {5148, MakeFixedObject<TesseractOfDimensionsTechnoVisor_2>},
    {10996, MakeFixedObject<TinyTechnodromeRenderObject>},
    {10990, MakeFixedObject<TMNTPartyWagonRenderObject>},
    {10278, MakeFixedObject<TorchOfEnlightenmentRenderObject>},
    {5132, MakeFixedObject<TotemOfWisdomMoon>},
    {5134, MakeFixedObject<TotemOfWisdomMoon>},
    {5126, MakeFixedObject<TotemOfWisdomWinterRobe_1>},
    {5130, MakeFixedObject<TotemOfWisdomWinterRobe_2>},
    {5481, MakeFixedObject<TransmogrifiedRenderObject>},
    {7480, MakeFixedObject<TransmogrifiedRenderObjectBot>},
    {9173, MakeFixedObject<TransmogrifiedRenderObjectWBot>},
    {11310, MakeFixedObject<TrickOrTreatTrollRenderObject>},
    {9620, MakeFixedObject<TrumpetRenderObject>},
    {10048, MakeFixedObject<TSEDRenderObject>},
    {11354, MakeFixedObject<TurkeyFloatRenderObject>},
    {10292, MakeFixedObject<TurkeySuckerRenderObject>},
    {10998, MakeFixedObject<TurtleBlimpRenderObject>},
    {10250, MakeFixedObject<UltraSportsBatRenderObject>},
    {11050, MakeFixedObject<UltravioletAuraRenderObject>},
    {10806, MakeFixedObject<VolcanicCapeRenderObject>},
    {10804, MakeFixedObject<VorrelChivoMaskRenderObject>},
    {11320, MakeFixedObject<VorrelChivoSkullRenderObject>},
    {7142, MakeObjectForId<WalkingPetRenderObject>},
    {8360, MakeObjectForId<WalkingPetRenderObject>},
    {8374, MakeObjectForId<WalkingPetRenderObject>},
    {10494, MakeFixedObject<WalkmanRenderObject>},
    {5206, MakeFixedObject<WaterfallCapeRenderObject>},
    {6758, MakeFixedObject<WeirdRenderObject>},
    {5322, MakeFixedObject<WingHatRenderObject>},
    {10440, MakeFixedObject<WinterSweptHairRenderObject>},
    {11288, MakeFixedObject<WyvernWingsRenderObject>},
    {10132, MakeFixedObject<YingYangPendantRenderObject>},
    {10504, MakeFixedObject<ZambramniRenderObject>},
    {11158, MakeFixedObject<ZoadiacRingRenderObject>},
    {10054, MakeFixedObject<ZodiacWingsRenderObject>},
    {10236, MakeFixedObject<ZombieHorseRenderObject>},
    {5422, MakeVehicle5422},
    {7432, MakeVehicle7432},
    {7654, MakeVehicle7654},
    {7908, MakeVehicle7908},
};

}  // namespace

// The span refers to the constant table itself and copies nothing, so it stays valid for the whole
// run and may be read again whenever a registry is rebuilt after a destroy. Its length comes from
// the array type, so adding or removing a row needs no count to be updated.
std::span<const AvatarRenderObjectRow> GetAvatarRenderObjectRows() { return kAvatarRenderObjectRows; }
