// Every item id the item render classes serve, asked of the real registry and drawn once on the
// lab's avatar in a real frame (update with effects, drawing, particles), moving and then punching.
#include "avatar/TSEDRenderObject.h"
#include "itemrender/AcmeRocketRenderObject.h"
#include "itemrender/AdditionalNoesShoesRenderObject.h"
#include "itemrender/AmeriCarRenderObject.h"
#include "itemrender/AnimatedCapeRenderObject.h"
#include "itemrender/AnimatedNoseEarsRenderObject.h"
#include "itemrender/AquaWingRenderObject.h"
#include "itemrender/AttackFrameHatRenderObject.h"
#include "itemrender/BackMountedWaterCannonRenderObject.h"
#include "itemrender/BeowulfBladeRenderObject.h"
#include "itemrender/BlinkFaceRenderObject.h"
#include "itemrender/CaldronCannonRenderObject.h"
#include "itemrender/CernunnosMaskRenderObject.h"
#include "itemrender/ClamCruiserRenderObject.h"
#include "itemrender/CloakOfEquilibriumRenderObject.h"
#include "itemrender/ConfettiJumpPackRenderObject.h"
#include "itemrender/CrystalAuraRenderObject.h"
#include "itemrender/CrystalOfHoaRenderObject.h"
#include "itemrender/DJumpUmbrellaRenderObject.h"
#include "itemrender/DaylightDragonRenderObject.h"
#include "itemrender/DemonicSoulAuraRenderObject.h"
#include "itemrender/DigitalBowRenderObject.h"
#include "itemrender/DraconicFlameCharmRenderObject.h"
#include "itemrender/DuzevedaKoalaRenderObject.h"
#include "itemrender/EagleWingsRenderObject.h"
#include "itemrender/ExecutionerAxeRenderObject.h"
#include "itemrender/FallWingsRenderObject.h"
#include "itemrender/FieldMechaMedKitRenderObject.h"
#include "itemrender/Flying2PetsRenderObject.h"
#include "itemrender/FoxSpiritRenderObject.h"
#include "itemrender/FramesWingsRenderObject.h"
#include "itemrender/FullPantsShoesRenderObject.h"
#include "itemrender/GODirtGrossBeanHairOverlayRenderObject.h"
#include "itemrender/GalaxyAuraRenderObject.h"
#include "itemrender/GauntletElementsRenderObject.h"
#include "itemrender/GhostlyRobeRenderObject.h"
#include "itemrender/GoldenHeartAuraRenderObject.h"
#include "itemrender/HarvestHoodRenderObject.h"
#include "itemrender/HarvestScarfRenderObject.h"
#include "itemrender/GhostCapeRenderObject.h"
#include "itemrender/HShakingWeaponRenderObject.h"
#include "itemrender/HatRenderObject2.h"
#include "itemrender/HeadlessHorsemanRenderObject.h"
#include "itemrender/HelpingHandRenderObject.h"
#include "itemrender/HoovesOfCernouosRenderObject.h"
#include "itemrender/HotAirBalloonRenderObject.h"
#include "itemrender/HoverGhostPetRenderObject.h"
#include "itemrender/HydraSpiritCapeRenderObject.h"
#include "itemrender/IceCreamSalesmanRenderObject.h"
#include "itemrender/InfestedHairRenderObject.h"
#include "itemrender/LauncherRenderObject.h"
#include "itemrender/LegendaryOwlRenderObject.h"
#include "itemrender/LensOfRichesRenderObject.h"
#include "itemrender/LightningUmbrellaRenderObject.h"
#include "itemrender/MagTronRenderObject.h"
#include "itemrender/MatrixVisorRenderObject.h"
#include "itemrender/MechButlerRenderObject.h"
#include "itemrender/MenInBlackGlassesRenderObject.h"
#include "itemrender/MiniMinokawaRenderObject.h"
#include "itemrender/MiningMechRenderObject.h"
#include "itemrender/MothManWingsRenderObject.h"
#include "itemrender/MultiStateRenderObject.h"
#include "itemrender/MysticTonfaRenderObject.h"
#include "itemrender/MysticalBowRenderObject.h"
#include "itemrender/NeonChristmasTreeAuraRenderObject.h"
#include "itemrender/NeonPartyCapeRenderObject.h"
#include "itemrender/NeptuneTridentRenderObject.h"
#include "itemrender/NeptunesChariotRenderObject.h"
#include "itemrender/NestHatRenderObject.h"
#include "itemrender/NewLegsRenderObject.h"
#include "itemrender/ObjectWithHatEffect.h"
#include "itemrender/OnKillShoesRenderObject.h"
#include "itemrender/OneWingedAngelRenderObject.h"
#include "itemrender/OuroborosCharmRenderObject.h"
#include "itemrender/PanFluteRenderObject.h"
#include "itemrender/ParticleHatRenderObject.h"
#include "itemrender/ParticlePetRenderObject.h"
#include "itemrender/PegasusLanceRenderObject.h"
#include "itemrender/PhoenixArmorRenderObject.h"
#include "itemrender/PineappleAuraRenderObject.h"
#include "itemrender/PineappleRocketVacuumRenderObject.h"
#include "itemrender/PirateShipRenderObject.h"
#include "itemrender/PlanetarySovereignRenderObject.h"
#include "itemrender/PlasmaGlobeHeartRenderObject.h"
#include "itemrender/PossessingScarfRenderObject.h"
#include "itemrender/PrimordialJadeSpearRenderObject.h"
#include "itemrender/PrismaticAuraRenderObject.h"
#include "itemrender/PureBeingRenderObject.h"
#include "itemrender/ProximityTileHairRenderObject.h"
#include "itemrender/RadicalRollerRidersRenderObject.h"
#include "itemrender/RainbowCapeRenderObject.h"
#include "itemrender/RidingBullRenderObject.h"
#include "itemrender/RidingCloudRenderObject.h"
#include "itemrender/RiftCapeRenderObject.h"
#include "itemrender/RinkRacketRenderObject.h"
#include "itemrender/RobotLordsCapeRenderObject.h"
#include "itemrender/RoboticAuraRenderObject.h"
#include "itemrender/SacredScarfRenderObject.h"
#include "itemrender/ScepterAvatarRenderObject.h"
#include "itemrender/ScimRenderObject.h"
#include "itemrender/SeedOfLifeRenderObject.h"
#include "itemrender/ShadowCrownRenderObject.h"
#include "itemrender/ShadowCubesAuraRenderObject.h"
#include "itemrender/SkullOfBurningHorrorsRenderObject.h"
#include "itemrender/SoulScytheRenderObject.h"
#include "itemrender/SpiderSniperRenderObject.h"
#include "itemrender/SpringyLegsRenderObject.h"
#include "itemrender/SpruceGooseRenderObject.h"
#include "itemrender/SquirrelRenderObject.h"
#include "itemrender/StaffOfSmoresRenderObject.h"
#include "itemrender/StateCapeRenderObject.h"
#include "itemrender/TMNTPartyWagonRenderObject.h"
#include "itemrender/TinyTechnodromeRenderObject.h"
#include "itemrender/TorchOfEnlightenmentRenderObject.h"
#include "itemrender/TotemOfWisdomRenderObject.h"
#include "itemrender/TransmogrifiedRenderObject.h"
#include "itemrender/TurkeyFloatRenderObject.h"
#include "itemrender/TurkeySuckerRenderObject.h"
#include "session/ServerProtocolVersion.h"
#include "itemrender/ScorpionLordStaffRenderObject.h"
#include "itemrender/UltravioletAuraRenderObject.h"
#include "itemrender/VorrelChivoMaskRenderObject.h"
#include "itemrender/WalkingPetRenderObject.h"
#include "itemrender/WaterfallCapeRenderObject.h"
#include "itemrender/WingHatRenderObject.h"
#include "itemrender/WyvernWingsRenderObject.h"
#include "itemrender/SteampunkClockRenderObject.h"
#include "itemrender/ShardsRenderObject.h"
#include "itemrender/SilkScarfRenderObject.h"
#include "itemrender/SlitheringSlippersRenderObject.h"
#include "itemrender/TesseractOfDimensionsRenderObject.h"
#include "itemrender/UltraSportsBatRenderObject.h"
#include "itemrender/RoseRifleRenderObject.h"
#include "itemrender/ZombieHorseRenderObject.h"
#include "itemrender/kit/AimAndFire.h"
#include "tests/support/avatar/ItemRenderLab.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <typeindex>

namespace {

struct ServedItem {
    uint16_t id;
    std::type_index type;
    // The id the object reports, when it is not the item's own (0).
    int32_t reportedId = 0;
};

const ServedItem kServedItems[] = {
    {9470, typeid(AcmeRocketRenderObject)},
    {10260, typeid(AllYouCanEatBibRenderObject)},
    {11154, typeid(AnimeHairRenderObject)},
    {9954, typeid(AntiMatterHammerRenderObject)},
    {7950, typeid(AdditionalNoesShoesRenderObject)},
    {11076, typeid(AmbuLanceRenderObject)},
    {11352, typeid(AmericanAuraRenderObject)},
    {11356, typeid(AmeriCarRenderObject)},
    {7084, typeid(AnimatedCapeRenderObject)},
    {7080, typeid(AnimatedHoodRenderObject)},
    {7560, typeid(AnimatedHoodRenderObject)},
    {7836, typeid(AnimatedNoseEarsRenderObject)},
    {7838, typeid(AnimatedNoseEarsRenderObject)},
    {7840, typeid(AnimatedNoseEarsRenderObject)},
    {7842, typeid(AnimatedNoseEarsRenderObject)},
    {9652, typeid(AnimatedShitRenderObject)},
    {10170, typeid(AquaWingRenderObject)},
    {7174, typeid(ArtifactOfTime)},
    {9212, typeid(ArtifactOfTime), 7174},
    {8810, typeid(AttackFrameHatRenderObject)},
    {8372, typeid(AttackFrameHatRenderObject)},
    {9132, typeid(AttackFrameHatRenderObject2)},
    {9006, typeid(ASpiritOverlayRenderObject)},
    {11046, typeid(BackMountedWaterCannonRenderObject)},
    {11362, typeid(BarberSetRenderObject)},
    {10668, typeid(BattleWyvernRenderObject)},
    {11084, typeid(BeowulfBladeRenderObject)},
    {10338, typeid(BlackEggChampionCapeRenderObject)},
    {11380, typeid(BlackRainbowBowRenderObject)},
    {11382, typeid(BlackRadicalRollersRenderObject)},
    {10168, typeid(BlingWingRenderObject)},
    {7106, typeid(BlinkFaceRenderObject)},
    {10726, typeid(BloomAuraRenderObject)},
    {10718, typeid(BramRocketWingsRenderObject)},
    {9618, typeid(BongoDrumRenderObject)},
    {10670, typeid(BowRenderObject)},
    {10722, typeid(BunnyEarMagnifyingGlassRenderObject)},
    {10284, typeid(BurgerSuitRenderObject)},
    {11314, typeid(CaldronCannonRenderObject)},
    {10498, typeid(CandyCaneScytheRenderObject)},
    {10064, typeid(CapuchinLeashRenderObject)},
    {10688, typeid(CardboardNessieRenderObject)},
    {10674, typeid(CernunnosMaskRenderObject)},
    {11000, typeid(ChannelNewsVanRenderObject)},
    {11306, typeid(ClamCruiserRenderObject)},
    {11308, typeid(ClamCruiserRenderObject)},
    {10210, typeid(CloakOfEquilibriumRenderObject)},
    {9320, typeid(CloudCapeRenderObject)},
    {9322, typeid(CloudCapeRenderObject)},
    {10184, typeid(CloudCapeRenderObject)},
    {7100, typeid(CloudyHorseRenderObject)},
    {10534, typeid(ConfettiJumpPackRenderObject)},
    {8576, typeid(CoveredCapeRenderObject)},
    {8578, typeid(CoveredCapeRenderObject)},
    {8580, typeid(CoveredCapeRenderObject)},
    {8582, typeid(CoveredCapeRenderObject)},
    {11116, typeid(CrystalCrownRenderObject)},
    {9712, typeid(CrystalAuraRenderObject)},
    {11244, typeid(CrystalOfHoaRenderObject)},
    {9716, typeid(CrystalSwordRenderObject)},
    {10402, typeid(ChristmasTreeSwordRenderObject)},
    {11078, typeid(CuteMutantRenderObject)},
    {11080, typeid(CuteMutantRenderObject)},
    {11082, typeid(CuteMutantRenderObject)},
    {6300, typeid(DanceMastersCrownRenderObject)},
    {10186, typeid(DarkestSkullParasolRenderObject)},
    {9334, typeid(DatingDandysHairRenderObject)},
    {9338, typeid(DatingDandysHairRenderObject)},
    {10246, typeid(DaylightDragonRenderObject)},
    {9952, typeid(DeathAngelWingsRenderObject)},
    {11322, typeid(DemonicSoulAuraRenderObject)},
    {10454, typeid(DiamondDogRenderObject)},
    {10413, typeid(DiamondDustRenderObject)},
    {11438, typeid(DigitalBowRenderObject)},
    {7696, typeid(DJumpUmbrellaRenderObject)},
    {10576, typeid(DraconicFlameCharmRenderObject)},
    {10288, typeid(DuzevedaKoalaRenderObject)},
    {10778, typeid(DuzevedaKoalaRenderObject)},
    {11350, typeid(EagleWingsRenderObject)},
    {9446, typeid(EggChampionCapeRenderObject)},
    {7754, typeid(EmergonRenderObject)},
    {7104, typeid(EvilRoboticAuraRenderObject)},
    {9606, typeid(ExecutionerAxeRenderObject)},
    {11238, typeid(FallWingsRenderObject)},
    {11326, typeid(FerrymenRenderObject)},
    {10774, typeid(FieldMechaMedKitRenderObject)},
    {11162, typeid(FingerGunRenderObject)},
    {9738, typeid(FishFrenzyRenderObject)},
    {9736, typeid(FloatieCrownRenderObject)},
    {8954, typeid(FloatingHBookRenderObject)},
    {7648, typeid(Flying2PetsRenderObject)},
    {7676, typeid(FlyingPairsRenderObject)},
    {7678, typeid(FlyingPairsRenderObject)},
    {7680, typeid(FlyingPairsRenderObject)},
    {7682, typeid(FlyingPairsRenderObject)},
    {10426, typeid(FoxSpiritRenderObject)},
    {10456, typeid(FoxSpiritTransformedRenderObject)},
    {7196, typeid(FramesWingsRenderObject)},
    {9190, typeid(FramesWingsRenderObject2)},
    {10178, typeid(FriedWingsRenderObject)},
    {8018, typeid(FullPantsShoesRenderObject)},
    {9648, typeid(GoAnywhereSurfboardRenderObject)},
    {10044, typeid(GolemsGiftRenderObject)},
    {9034, typeid(FullPantsShoesRenderObject)},
    {8424, typeid(GODirtGrossBeanHairOverlayRenderObject)},
    {8422, typeid(GOSickLickedOverlayRenderObject)},
    {8420, typeid(GOSpaceFacedOverlayRenderObject)},
    {8418, typeid(GOWebbedHandOverlayRenderObject)},
    {9408, typeid(GalaxyAuraRenderObject)},
    {6866, typeid(GauntletElementsRenderObject_WithoutSpawnAndDeath)},
    {6868, typeid(GauntletElementsRenderObject)},
    {6870, typeid(GauntletElementsRenderObject)},
    {6872, typeid(GauntletElementsRenderObject)},
    {6874, typeid(GauntletElementsRenderObject_WithoutSpawn)},
    {6876, typeid(GauntletElementsRenderObject)},
    {6878, typeid(GauntletElementsRenderObject)},
    {5088, typeid(GhostlyRobeRenderObject)},
    {9424, typeid(GiantFallingShamrockRenderObject)},
    {10644, typeid(GoldenHeartAuraRenderObject)},
    {9732, typeid(GregTheOctopusRenderObject)},
    {11242, typeid(HarvestHoodRenderObject)},
    {11250, typeid(HarvestJadeHatRenderObject)},
    {5200, typeid(HarvestScarfRenderObject)},
    {10148, typeid(HarvestShawlRenderObject)},
    {11378, typeid(HarvestShawlRenderObject)},
    {9008, typeid(GhostCapeRenderObject)},
    {9010, typeid(GhostCapeRenderObject)},
    {9012, typeid(GhostCapeRenderObject)},
    {9014, typeid(GhostCapeRenderObject)},
    {10188, typeid(GhoulishWingsRenderObject)},
    {7406, typeid(HShakingWeaponRenderObject)},
    {8432, typeid(HShakingWeaponRenderObject)},
    {8434, typeid(HShakingWeaponRenderObject)},
    {8436, typeid(HShakingWeaponRenderObject)},
    {8438, typeid(HShakingWeaponRenderObject)},
    {8910, typeid(HShakingWeaponRenderObject)},
    {9450, typeid(HShakingWeaponRenderObject)},
    {8950, typeid(HShakingWeaponRenderObject2)},
    {8486, typeid(HatRenderObject2)},
    {9348, typeid(HatWithPunchAnimationRenderObject)},
    {9326, typeid(HeartthrobHelmRenderObject)},
    {9344, typeid(HeartLocketRenderObject)},
    {9948, typeid(HermesHeadGearRenderObject)},
    {10754, typeid(HelpingHandRenderObject)},
    {10166, typeid(HeadlessHorsemanRenderObject)},
    {10678, typeid(HoovesOfCernouosRenderObject)},
    {10390, typeid(JetSkiChariotRenderObject)},
    {11140, typeid(LegendaryDestroyerRenderObject)},
    {11142, typeid(LegendaryOwlRenderObject)},
    {5180, typeid(LensOfRichesMonocle_1), 310},
    {5184, typeid(LensOfRichesMonocle_2), 310},
    {5186, typeid(LensOfRichesOrbitGem)},
    {5188, typeid(LensOfRichesOrbitGem), 5186},
    {9378, typeid(LightningGauntlets)},
    {10666, typeid(HotAirBalloonRenderObject)},
    {7192, typeid(HoverGhostPetRenderObject)},
    {9956, typeid(HydraSpiritCapeRenderObject)},
    {11294, typeid(LucidWingsRenderObject)},
    {11292, typeid(LightningUmbrellaRenderObject)},
    {10652, typeid(LoveChargedHandsRenderObject)},
    {11384, typeid(MatrixVisorRenderObject)},
    {10332, typeid(MatrixAuraRenderObject)},
    {11052, typeid(IceCreamSalesmanRenderObject)},
    {10212, typeid(InfestedHairRenderObject)},
    {7044, typeid(JadeCrescentAxeRenderObject)},
    {5482, typeid(JumpHairRenderObject)},
    {10724, typeid(LilBramPeepsBlasterRenderObject)},
    {6376, typeid(MagTronRenderObject)},
    {6338, typeid(MightyTigerRenderObject)},
    {9612, typeid(MexicanPointyBootsRenderObject), kUnlayeredItemId},
    {9134, typeid(AnimShoesRenderObject)},
    {10128, typeid(MechButlerRenderObject)},
    {10994, typeid(MouserRenderObject)},
    {10686, typeid(MenInBlackGlassesRenderObject)},
    {10694, typeid(MiniMinokawaRenderObject)},
    {9376, typeid(MiningMechRenderObject)},
    {7098, typeid(MisteriousWeaponRenderObject)},
    {9552, typeid(MoonBeamStaffRenderObject)},
    {10578, typeid(MysticBattleLanceRenderObject), kUnlayeredItemId},
    {9610, typeid(MexicanRocketRenderObject)},
    {9428, typeid(MoneyAuraRenderObject)},
    {10684, typeid(MothManWingsRenderObject)},
    {5712, typeid(MultiStateRenderObject)},
    {10182, typeid(MusicalWingsRenderObject)},
    {10952, typeid(MysticTonfaRenderObject)},
    {10954, typeid(MysticTonfaRenderObject)},
    {10956, typeid(MysticTonfaRenderObject)},
    {10958, typeid(MysticTonfaRenderObject)},
    {10960, typeid(MysticTonfaRenderObject)},
    {11440, typeid(MysticalBowRenderObject)},
    {10502, typeid(NeonChristmasTreeAuraRenderObject)},
    {11300, typeid(NeonPartyCapeRenderObject)},
    {10172, typeid(NeonWingsRenderObject)},
    {9758, typeid(NeptuneTridentRenderObject), kUnlayeredItemId},
    {11012, typeid(NeptunesChariotRenderObject)},
    {9444, typeid(NestHatRenderObject)},
    {6294, typeid(NewLegsRenderObject)},
    {11132, typeid(NoodleBowlHatRenderObject)},
    {7216, typeid(ObjectWithHatEffect)},
    {7762, typeid(OnKillShoesRenderObject)},
    {10748, typeid(OneWingedAngelRenderObject)},
    {11134, typeid(OrdanneAbductorRenderObject)},
    {11232, typeid(OuroborosCharmRenderObject)},
    {10816, typeid(PanFluteRenderObject)},
    {11284, typeid(PaperWaspPetRenderObject)},
    {7102, typeid(ParticleHatRenderObject)},
    {8496, typeid(ParticleHatRenderObject)},
    {7256, typeid(ParticleHatRenderObjectJSet)},
    {10600, typeid(ParticlePetRenderObject)},
    {10602, typeid(ParticlePetRenderObject)},
    {10604, typeid(ParticlePetRenderObject)},
    {10606, typeid(ParticlePetRenderObject)},
    {10608, typeid(ParticlePetRenderObject)},
    {10610, typeid(ParticlePetRenderObject)},
    {10612, typeid(ParticlePetRenderObject)},
    {10614, typeid(ParticlePetRenderObject)},
    {9726, typeid(ParticlesTesterRenderObject)},
    {10922, typeid(PegasusLanceRenderObject)},
    {9760, typeid(PegasusWingsRenderObject)},
    {10180, typeid(PeacockWingsRenderObject)},
    {10648, typeid(PinkBearSuitRenderObject)},
    {11008, typeid(PhoenixArmorRenderObject)},
    {8588, typeid(PhoenixHairRenderObject)},
    {9730, typeid(PhoenixScarfRenderObject), kUnlayeredItemId},
    {10892, typeid(PineappleAuraRenderObject)},
    {10886, typeid(PineappleChakramRenderObject)},
    {10888, typeid(PineapplePizzaPaddleRenderObject)},
    {10890, typeid(PineappleRocketVacuumRenderObject)},
    {9654, typeid(PineappleSuperheroRenderObject)},
    {11324, typeid(PharaohsPendantRenderObject)},
    {10618, typeid(PirateShipRenderObject)},
    {10496, typeid(PlanetarySovereignRenderObject)},
    {10810, typeid(PlasmaGlobeHeartRenderObject)},
    {11318, typeid(PossessingScarfRenderObject)},
    {11120, typeid(PrimordialJadeSpearRenderObject)},
    {5020, typeid(PrismaticAuraRenderObject)},
    {9210, typeid(PrismaticAuraRenderObject2)},
    {10914, typeid(PureBeingRenderObject)},
    {10878, typeid(RadicalRiderRenderObject)},
    {5266, typeid(ProximityTileHairRenderObject)},
    {9462, typeid(PunchHairRenderObject)},
    {9464, typeid(PunchHairRenderObject)},
    {10492, typeid(RadicalRollerRidersRenderObject)},
    {9064, typeid(RainbowCapeRenderObject)},
    {11164, typeid(RainbowShoesRenderObject)},
    {6966, typeid(RidingBullRenderObject)},
    {6298, typeid(RidingDragonRenderObject)},
    {8898, typeid(RidingWorldLockRenderObject)},
    {8900, typeid(RidingWorldLockRenderObject)},
    {8902, typeid(RidingWorldLockRenderObject)},
    {8904, typeid(RidingWorldLockRenderObject)},
    {10424, typeid(RiftCapeRenderObject)},
    {11358, typeid(RinkRacketRenderObject)},
    {11168, typeid(RidingCloudRenderObject)},
    {10248, typeid(RidableRvRenderObject), -1},
    {10720, typeid(RidableRvRenderObject), -1},
    {10066, typeid(RidingGorillaRenderObject), -1},
    {11290, typeid(RobotLordsCapeRenderObject)},
    {6144, typeid(RoboticAuraRenderObject)},
    {7582, typeid(RoboticAuraRenderObjectM4)},
    {11298, typeid(SakurasRevengeRenderObject)},
    {11118, typeid(SonicBusterKatanaRenderObject)},
    {11048, typeid(SummerGliderRenderObject)},
    {11316, typeid(SkullOfBurningHorrorsRenderObject)},
    {11006, typeid(SoulScytheRenderObject)},
    {11312, typeid(SpiderSniperRenderObject)},
    {9950, typeid(SpringyLegsRenderObject)},
    {10506, typeid(SpruceGooseRenderObject)},
    {6754, typeid(SquirrelRenderObject)},
    {10406, typeid(StaffOfDeepestWinterRenderObject)},
    {11248, typeid(StaffOfSmoresRenderObject)},
    {7214, typeid(StateCapeRenderObject)},
    {7748, typeid(SupgonRenderObject)},
    {10690, typeid(SwampMonsterRenderObject)},
    {8908, typeid(TBasketRenderObject)},
    {5150, typeid(TesseractOfDimensionsOrbitTechStone)},
    {5152, typeid(TesseractOfDimensionsOrbitTechStone), 5150},
    {5144, typeid(TesseractOfDimensionsTechnoVisor_1), 3790},
    {5148, typeid(TesseractOfDimensionsTechnoVisor_2), 3790},
    {11302, typeid(SacredScarfRenderObject)},
    {11166, typeid(SeafoamScarfRenderObject)},
    {6756, typeid(ScepterAvatarRenderObject)},
    {9116, typeid(ScimRenderObject)},
    {9118, typeid(ScimRenderObject)},
    {9120, typeid(ScimRenderObject)},
    {9122, typeid(ScimRenderObject)},
    {11240, typeid(SeedGatlingGunRenderObject)},
    {10330, typeid(ShadowCrownRenderObject)},
    {6892, typeid(SorcererTunicRenderObject)},
    {11386, typeid(ShadowCubesAuraRenderObject)},
    {10500, typeid(SnowAuraRenderObject)},
    {9236, typeid(ShardsRenderObject)},
    {10632, typeid(SilkScarfRenderObject)},
    {10634, typeid(GoldenSilkScarfRenderObject)},
    {9420, typeid(SlitheringSlippersRenderObject)},
    {10438, typeid(SnowLeopardShawlRenderObject)},
    {5168, typeid(SeedOfLifeOrbitFlame)},
    {5170, typeid(SeedOfLifeOrbitFlame), 5168},
    {5162, typeid(SeedOfLifeWhipOfTruth_1), 4778},
    {5166, typeid(SeedOfLifeWhipOfTruth_2), 4778},
    {10990, typeid(TMNTPartyWagonRenderObject)},
    {10996, typeid(TinyTechnodromeRenderObject)},
    {5126, typeid(TotemOfWisdomWinterRobe_1), 3236},
    {5130, typeid(TotemOfWisdomWinterRobe_2), 3236},
    {5132, typeid(TotemOfWisdomMoon)},
    {5134, typeid(TotemOfWisdomMoon), 5132},
    {5481, typeid(TransmogrifiedRenderObject)},
    {7480, typeid(TransmogrifiedRenderObjectBot)},
    {9173, typeid(TransmogrifiedRenderObjectWBot)},
    {11354, typeid(TurkeyFloatRenderObject)},
    {10292, typeid(TurkeySuckerRenderObject)},
    {10048, typeid(TSEDRenderObject)},
    {10278, typeid(TorchOfEnlightenmentRenderObject)},
    {9620, typeid(TrumpetRenderObject)},
    {10250, typeid(UltraSportsBatRenderObject)},
    {11310, typeid(TrickOrTreatTrollRenderObject)},
    {10998, typeid(TurtleBlimpRenderObject)},
    {10018, typeid(ScorpionLordStaffRenderObject)},
    {10802, typeid(SombreroAssaultRenderObject)},
    {10016, typeid(SummoningHornsRenderObject)},
    {9410, typeid(RadiantDoomStaffRenderObject)},
    {11050, typeid(UltravioletAuraRenderObject)},
    {10806, typeid(VolcanicCapeRenderObject)},
    {10804, typeid(VorrelChivoMaskRenderObject)},
    {11320, typeid(VorrelChivoSkullRenderObject)},
    {5206, typeid(WaterfallCapeRenderObject)},
    {6758, typeid(WeirdRenderObject)},
    {5322, typeid(WingHatRenderObject)},
    {10494, typeid(WalkmanRenderObject)},
    {10440, typeid(WinterSweptHairRenderObject)},
    {11288, typeid(WyvernWingsRenderObject)},
    {10054, typeid(ZodiacWingsRenderObject)},
    {10714, typeid(SteampunkClockRenderObject)},
    {10626, typeid(RoseRifleRenderObject)},
    {10442, typeid(LauncherRenderObject)},
    {10800, typeid(LauncherRenderObject)},
    {11158, typeid(ZoadiacRingRenderObject)},
    {10132, typeid(YingYangPendantRenderObject)},
    {10236, typeid(ZombieHorseRenderObject)},
    {10504, typeid(ZambramniRenderObject)},
    {7142, typeid(WalkingPetRenderObject)},
    {8360, typeid(WalkingPetRenderObject)},
    {8374, typeid(WalkingPetRenderObject)},
};

class ItemRenderRegistryTest : public testsupport::ItemRenderLab {
protected:
    // The orbit sets are served from protocol 33 on; below it their pieces stay empty.
    ItemRenderRegistryTest() { SetServerProtocolVersion(33); }
    ~ItemRenderRegistryTest() override { SetServerProtocolVersion(0); }
};

TEST_F(ItemRenderRegistryTest, EveryServedItemIsItsClassAndDrawsInARealFrame)
{
    // Records first in the hat slot; each takes the slot its object serves once the registry is
    // built, so that wearing it puts it where the avatar code looks for it.
    for (const ServedItem& item : kServedItems)
        AddItem(item.id, kSlotHat, 1, 1, "particles8.hxtex").frameList = "1,1|2,1";
    ItemInfo& royal = m_items.Item(11308);
    royal.renderFlags = 0x100000;
    royal.prototypeItemId = 11306;
    Wear({});
    for (const ServedItem& item : kServedItems) {
        const AvatarRenderObject* object = GetAvatarRenderObjectRegistry()->Get(item.id);
        ASSERT_NE(object, nullptr) << item.id;
        if (object->m_clothingSlot >= 0 && static_cast<size_t>(object->m_clothingSlot) < kClothingSlots)
            m_items.Item(item.id).bodyPart = object->m_clothingSlot;
    }
    Wear({});
    for (const ServedItem& item : kServedItems) {
        SCOPED_TRACE(item.id);
        AvatarRenderObject* object = GetAvatarRenderObjectRegistry()->Get(item.id);
        ASSERT_NE(object, nullptr);
        EXPECT_EQ(std::type_index(typeid(*object)), item.type);
        EXPECT_EQ(object->m_itemId, item.reportedId != 0 ? item.reportedId : item.id);
        std::array<uint16_t, 9> clothes{};
        clothes[static_cast<size_t>(m_items.Item(item.id).bodyPart)] = item.id;
        ChangeClothes(clothes);
        AvatarRenderData& d = Record();
        const std::vector<AvatarRenderObject*>& worn = d.m_renderObjects;
        EXPECT_NE(std::find(worn.begin(), worn.end(), object), worn.end());
        Walk(40.0f);
        Frame();
        EXPECT_FALSE(m_log.m_frames.empty());
        HoldPunch(true);
        Frame(100);
        HoldPunch(false);
        ChangeClothes({});
        Frame(100);
    }
}

}  // namespace
