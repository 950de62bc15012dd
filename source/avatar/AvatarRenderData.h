// The complete visual state of one avatar: where it stands and faces, what it wears and which render
// objects draw it, its animation and pose, its sale billboard, its particle emitters and the working
// values of the item visuals it wears. A plain record: the animation, punch and clothing code and
// the renderer and item render objects read and write its fields directly. Each NetAvatar holds one
// by value, as do both sides of a pet or card battle and the world renderer (for avatars stored in
// tiles).
//
// The record owns per-avatar logics objects and a footstep timer registration, so it is moved, never
// copied implicitly: CopyForPreview gives the copy that previews and particle copies need, sharing
// the item states and without the logics or the timer.
#pragma once

#include "avatar/AvROState.h"
#include "avatar/AvatarItemWorkingFields.h"
#include "avatar/AvatarLogicsMap.h"
#include "avatar/AvatarRenderTypes.h"
#include "avatar/RenderTimerSlot.h"
#include "avatar/RoleSkins.h"
#include "avatar/WornItemEmitters.h"
#include "source/particles/EmitterHandle.h"
#include "source/particles/ParticleEmitter.h"

#include "engine/core/CL_Rect.h"
#include "engine/core/CL_Vec2.h"
#include "engine/core/CL_Vec3.h"
#include "engine/core/Matrix4.h"

#include <array>
#include <cstdint>
#include <list>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

class AvatarData;
class AvatarRenderObject;
class ItemInfo;
class NetAvatar;
class ParticleManager;
class Tile;
struct ItemVisualOptions;
struct PunchContext;

class AvatarRenderData : public AvatarItemWorkingFields {
public:
    AvatarRenderData();
    ~AvatarRenderData();
    AvatarRenderData(AvatarRenderData&& other) noexcept;
    AvatarRenderData& operator=(AvatarRenderData&& other) noexcept;
    AvatarRenderData& operator=(const AvatarRenderData&) = delete;

    // Every field carried over, the item states shared; no logics objects and no timer.
    AvatarRenderData CopyForPreview() const;

    // Back to the per-avatar starting values; containers, clothing ids, position, rectangle and the
    // death and respawn animation ids stay. Removes the footstep timer it registered.
    void Reset();
    // Reset, then SyncFromOwner and SetClothes from the owner.
    void AttachToNetAvatar(NetAvatar& owner);
    // Upkeep of the owner-state emitters, once a frame.
    void UpdateStateEmitters();

    // Clothing change (worn render objects, logics, item states).
    void SetClothes(NetAvatar& owner);
    // The worn objects chosen from the shown clothes (a costume's own object, or the slots' and the
    // state words' objects), those worn so far told they are taken off. A clothing change also
    // forgets the server's state items (forgetStateItems).
    void ChooseWornObjects(bool forgetStateItems);
    void SetFromAvatarData(AvatarData& data);
    void UpdateStateRenderObjects();
    void RebuildLogics();
    // Keeps only the worn objects that draw a pet (none while the pet is suppressed).
    void KeepOnlyPetObjects();
    // Rebuilds the worn list from the clothes when the render-object registry was rebuilt after the
    // list was made from it (its objects are gone then). Every way into the worn objects from outside
    // the record (its update, punch, death, respawn, removal and drawing) asks first.
    void RefreshWornObjectsIfStale();
    AvatarRenderObjectLogics* FindLogics(int32_t itemId) const;
    // The item state of `itemId`, created as a T (make-shared, with its default values) when missing
    // or empty; null when the stored state is of another type. States are never removed: they live as
    // long as the record, so an item worn again finds the values it had.
    template <typename T>
    std::shared_ptr<T> GetOrCreateState(int32_t itemId)
    {
        std::shared_ptr<AvROState>& entry = m_states[itemId];
        if (!entry)
            entry = std::make_shared<T>();
        return std::dynamic_pointer_cast<T>(entry);
    }

    // Clothing and flags.
    const uint16_t* GetClothes(bool displayed) const;
    uint32_t GetWornObjectFlags() const;
    bool HasOverrideStateFlag() const;
    static bool IsCostumeSetB(const uint16_t* clothes);
    bool IsHoldingItem6874Family() const;
    bool UsesHandItemPunch() const;
    bool IsFeet10618Mounted() const;
    bool IsIdleCovered() const;
    CL_Vec2<float> SumRenderObjectOffsets() const;
    // Bit 0x4 of the owner's first state word.
    bool IsInvisible() const { return (m_ownerStateFlags & 0x4) != 0; }

    // Animation state tests.
    bool IsDancing() const { return m_animState == 8; }
    bool IsDabbing() const { return m_animState == 26; }
    bool IsDancing2() const { return m_animState == 28; }
    bool IsDanceEmote(bool includeDab, bool includeDance2) const;
    bool IsAnimStepOneOrThree() const { return m_animStep == 1 || m_animStep == 3; }
    bool IsSleepSpotUnder() const;
    bool IsSleepingOnListedItem() const { return m_animState == 9 && IsSleepSpotUnder(); }
    static bool IsNotDrawKind8(const ItemInfo* item);

    // Feet item queries.
    bool IsRidingFeetItem() const;
    bool IsSeatedOnFeetItem() const;
    bool IsBodyHiddenByFeetItem(bool duringTransformation) const;

    // Positions.
    float MirrorX(float v) const { return m_facingLeft ? -v : v; }
    float GetFacingSign() const { return m_facingLeft ? -1.0f : 1.0f; }
    CL_Vec2<float> GetHandPosition(bool extended, float reach) const;
    Tile* GetTileAtCenter() const;
    Tile* GetTileBelowCenter() const;
    CL_Vec2<float> GetSeatPosition() const;
    CL_Vec2<float> OffsetAlongFacing(CL_Vec2<float> p) const;
    CL_Vec2<float> SmoothFollowPoint(CL_Vec2<float> target) const;
    CL_Vec2<float> GetPetDrawPosition() const { return m_followerPos; }
    void SetPetDrawPosition(CL_Vec2<float> p) { m_followerPos = p; }
    CL_Vec2<float> GetFrontArmPoint(CL_Vec2<float> scale, float along, float across) const;
    float GetBodyYOffset(bool animated);
    Matrix4 GetColorMatrix();

    // Queries for effects and items.
    bool IsActionAllowed() const;
    CL_Vec2<float> GetSeatOffset(int32_t seatItem) const;
    float ComputeTiltTarget();
    float SmoothTilt();
    CL_Vec2<float> SumObjectOffsets(AvatarRenderData* forAvatar) const;
    bool HasStateFlag(uint32_t mask) const { return (m_stateFlags & mask) != 0; }
    bool HasOwnerStateFlag(uint32_t mask) const { return (m_ownerStateFlags & mask) != 0; }

    // Per-frame.
    void SyncFromOwner(NetAvatar& owner);
    void Update();
    void UpdateBodyOffset();
    // Keeps the timed avatar emitter of `handle` on the avatar, or ends it once `duration` ms passed.
    void UpdateTimedEmitter(EmitterHandle& handle, uint32_t& startTick, uint32_t duration, uint32_t effectType);
    void UpdateFaceItemColorPulse();
    void RunFrameHooks();
    // m_bodyDrawOffset from the render offset and the body offset (and the seat when seated).
    void UpdateEffectOffset();
    // The clothing particle effects of the frame: the built-in item cases and item routines in their
    // order, the extra emitters and the worn objects' own effects; then the slot emitters follow the
    // avatar and advance.
    void UpdateClothingEffects(bool tick300, bool tick100, bool tick2000, bool tick50);
    // Keeps slot emitter `slot` running `effectType` at `point` while `itemId` is worn in that slot
    // (started only when `condition` holds, if `requireCondition`) and stops it once the item is gone.
    // A slot outside 0..8 gets a spare emitter that no avatar shows.
    ParticleEmitter& DriveSlotEmitter(int32_t slot, int32_t itemId, int32_t effectType, CL_Vec2<float> point,
                                      float param, bool sound, bool requireCondition, bool condition);
    // The trail of the outfit of hat 10274, shirt 10276 and hand 10278 while the avatar moves.
    void UpdateOutfitTrail(const uint16_t* clothes, ParticleManager& particles);
    // While the clothing effects are off (state bit 0x400): the effects of worn item `itemId` alone,
    // its slot emitter (`slot`, 9 for the object's own) optionally at the feet centre, and advanced.
    bool UpdateWornItemEffects(int32_t itemId, int32_t slot, bool centre);

    // The arm pivot for the avatar standing (or sitting) at `at`.
    void PlaceArmPivot(CL_Vec2<float> at);

    // Triggers and helpers.
    void TurnTowardTarget(bool faceLeft, bool force);
    void SetPlasmaGlobeStyle(int32_t style);
    // The role skin the avatar shows: its head, seated and sleeping pictures load again only when it changes.
    void SetSkinType(uint32_t skinType) { m_roleSkin.SetRole(skinType); }
    void SetDragonMode(int32_t mode, bool force, bool queue, float x, float y, int32_t fallbackMode);
    // The emote of a command text the server relayed ("/dance", "/sleep", ...); an unknown text (or
    // one the server's protocol does not have yet) is logged and changes nothing.
    bool RunEmoteCommand(const std::string& text);
    void StartDanceEmote() { StartEmote("/dance"); }
    void StartDabEmote() { StartEmote("/dab"); }
    void StartDance2Emote() { StartEmote("/dance2"); }
    void StartShowerEmote() { StartEmote("/shower"); }
    void StartRollEyesEmote() { StartEmote("/rolleyes"); }
    void StartFuriousEmote() { StartEmote("/furious"); }
    void StartSleepEmote() { StartEmote("/sleep"); }
    void StartOmgEmote() { StartEmote("/omg"); }
    void StartYesEmote() { StartEmote("/yes"); }
    void StartIdkEmote() { StartEmote("/idk"); }
    void StartFoldEmote() { StartEmote("/fold"); }
    void StartNoEmote() { StartEmote("/no"); }
    void StartSassyEmote() { StartEmote("/sassy"); }
    void StartFacepalmEmote() { StartEmote("/fp"); }
    void StartCheerEmote() { StartEmote("/cheer"); }
    void StartSmhEmote() { StartEmote("/smh"); }
    void StartWaveEmote();
    void StartStomp();
    void StartAimedPunch(CL_Vec2<float> p, CL_Vec2<float> q);
    void StartEating();
    void SetEffectTimerA(uint8_t value);
    void SetEffectTimerB(uint8_t value);
    void StartBelch(uint8_t count);
    void SetTileEffectCooldown(uint32_t tick, uint32_t delay);
    void SetPullTarget(bool active, CL_Vec2<float> target);
    void StartFaceFlash();
    bool IsWearingFeetItem(int32_t itemId, bool useOwner) const;
    CL_Vec2<float> GetFrontArmMountPoint(CL_Vec2<float> scale, float along, float across) const;
    // The two points of a beam held in the hand toward `target` and the front arm angle that holds
    // it: the arm tilts by 320, 0 or -20 degrees with the direction of the target.
    struct BeamPoints {
        CL_Vec2<float> first;
        CL_Vec2<float> second;
        float angle = 0.0f;
    };
    BeamPoints ComputeBeamPoints(CL_Vec2<float> target) const;
    // One of the plain items of the database, chosen in turn by `index`; 2 when there is none.
    static int32_t PickCycledItem(uint32_t index);
    // The server's start (true) or end of the pose that points at tile (tileX, tileY).
    void SetTileTargetPose(bool start, int32_t tileX, int32_t tileY);
    void StartHurt(bool withBurst);
    // The server's report that the avatar placed or used `itemId` on `tile`: a seed flies there, a
    // splash item splashes, anything else plays the placing pose aimed at the tile.
    void StartPlaceOnTile(Tile* tile, int32_t itemId);
    // The sound of a push: the owner's own push sound, else the plain punch; none in a world whose
    // pushes are silent (world flag 0x40).
    void PlayPunchSound();
    void OnBounced();
    void OnJump();
    void OnKilled();
    void OnRespawned();
    void RespawnIfDying();
    // The timed effect the server names by item ("OnHitVFX"); other items only clear the type.
    void StartHitVfx(int32_t itemId);
    // The server's equip message for `itemId`: that item's render object reacts; false without one.
    bool OnEquipNewItem(int32_t itemId);
    // The owner leaves the world: every worn object is told, and every pool emitter started for it
    // stops.
    void NotifyObjectsOnRemove();
    // Whom the avatar's own pool emitters (its trail, hit effects, punches, changes of form, the
    // bursts of its moves; not a worn item's) are started for.
    EmitterOwner GetOwnEmitterOwner() const { return m_itemEmitters.OwnerForAvatar(); }
    // Feet item 7384 changes into (or out of) its launcher form with the transformation bit.
    void ApplyFeetTransform();
    // The owner jumped: the sounds of back items 7582 (with the boost flag) and 7734 (with thrust).
    void OnJumpItemEffect();
    void PlayJumpFlapSound();
    void PlayMetalWingsSound();
    // The hover sound of the jet feet, at most once per the owner's effect cool-down.
    void PlayThrusterSound();
    // Entering (leaving false) or leaving the water tile (tileX, tileY).
    void PlayWaterSplash(int32_t tileX, int32_t tileY, bool leaving, bool force);

    // Punches. HandlePunch shows one punch at `tile` (null: logged, only the punch state starts).
    void HandlePunch(Tile* tile);
    // The owner's custom punch sound, else the sound of the item the owner wears in `slot`.
    void PlayWornItemSound(int32_t slot);
    // Sets clothing-slot emitter `slot` up for `type` at `origin`; unless `keep`, one burst at once and
    // the emitter stops.
    void FireSlotEmitter(int32_t slot, int32_t type, CL_Vec2<float> target, CL_Vec2<float> origin, float param,
                         bool keep, CL_Vec2<float> offset);
    // Whether a worn item (slot order, pants 6294 skipped) has a punch particle; the record of the
    // last item looked at stays in m_pPunchEffectItemInfo.
    bool FindItemPunchEffect();
    // Shots that several punch effects share, aimed at m_targetPos.
    void FireAlternatingArmShot(PunchContext& punch, int32_t emitterType);
    void FireFlatArmShot(PunchContext& punch, int32_t emitterType);
    void FireTwinBeamShot(PunchContext& punch);
    void FireThreeWayShot(PunchContext& punch);
    void FireFiveWayShot(PunchContext& punch);
    void FireCoinShot(PunchContext& punch);
    void FireChestItemShot(PunchContext& punch);
    void FireChestBolt(PunchContext& punch, const CL_Rect<float>& rect);
    void FireOffsetShot(PunchContext& punch, CL_Vec2<float> target, CL_Vec2<float> offset, int32_t type, int32_t cellX,
                        int32_t cellY);
    void ClampFrontArmHorizontal();
    void PlayAirySound(PunchContext& punch);
    // Now and then a legacy spark burst, else one burst of the hand-slot emitter at `origin`.
    void FireHandBurstOrLegacyShot(PunchContext& punch, CL_Vec2<float> origin, float angle, float reach);
    void FireRatatatShot(PunchContext& punch);
    void FireVariantArmShot(PunchContext& punch);
    void FireThwoopShot(PunchContext& punch);
    // The feet-slot pulse from the arm toward the target; nothing while seated or while the last one
    // still runs.
    void StartIonicPulse(PunchContext& punch);
    void StartJitteredPunchEmitter(PunchContext& punch, int32_t type, CL_Vec2<float> target);
    // Arm routines of the poses: both arms hang with the legs, or rest for a held item.
    void HangArmsWithLegs();
    void RelaxArms();
    // Movement poses, once a frame for their animation state; StartWalk also ends the emotes.
    void StartWalk();
    void UpdateIdlePose();
    void UpdateWalkPose();
    void UpdateAirPose();
    void UpdateHurtPose();
    void UpdateSwimPose();
    void UpdateStompPose();
    void SpinArmsWhileHurt();
    // Emote and gesture handlers, once a frame for their animation state.
    void UpdatePlaceItemPose();
    void UpdateWaveEmote();
    void UpdateSleepEmote();
    void UpdateFacepalmEmote();
    void UpdateSmhEmote();
    void UpdateOmgEmote();
    void UpdateAimAtTileEmote();
    void UpdateCheerEmote();
    void UpdateShowerEmote();
    void UpdateIdkEmote();
    void UpdateBelchEmote();
    void UpdateFuriousEmote();
    void UpdateEatEmote();
    void UpdateFoldEmote();
    // The dying avatar (state 6): the kind of death this frame (0 spin, 1 drift, 2 pull, 3 shake, 4 the
    // invisible spin of feet 7762, 5 vortex) and its steps.
    void UpdateDying();
    int32_t GetDeathKind() const;
    void UpdateDeathSpin();
    void UpdateDeathShake();
    void UpdateDeathDrift();
    void UpdateDeathPull();
    void UpdateDeathVortex();
    void UpdateCustomDeathRender();
    // The forms of the third state word, in the update's order A (0x40), C (0x400), B (0x800).
    void UpdateTransformA();
    void UpdateTransformC();
    void UpdateTransformB();
    void RestartTransformAnimation();
    // "/dance": the plain dance, or with an instrument in hand its timed end.
    void UpdateDanceEmote();
    void SetDanceEndTick(uint32_t ms);
    // "/dab" and "/dance2".
    void UpdateDabEmote();
    void UpdateDance2Emote();
    // The beat sound of hand item 3594: its own sound, or the clatter.
    void PlayHand3594BeatSound(bool itemSound);
    // A timed dance whose end tick has passed stops.
    void CheckDanceEnd();
    // The playing poses of the instruments a dance holds: arms, face, beats and a note at each beat.
    void PlayStrummedInstrument();
    void PlayHeldInstrumentA();
    void PlayHeldInstrumentB();
    void PlayRaisedInstrument();
    void PlayKeyedInstrument();
    void PlayBowedInstrument();
    void PlayDrum();
    // The instrument part of "/dance2"; true when it handled the frame.
    bool PlayDance2Instrument();
    // "/yes", "/no", "/sassy" and "/rolleyes": the plain rows of the emote table.
    void UpdateSimpleEmote();
    // The handlers of states 10, 11, 22 and 27, which are plain rows of the emote table.
    void UpdateYesEmote() { UpdateSimpleEmote(); }
    void UpdateNoEmote() { UpdateSimpleEmote(); }
    void UpdateRollEyesEmote() { UpdateSimpleEmote(); }
    void UpdateSassyEmote() { UpdateSimpleEmote(); }
    // The per-frame half of a punch while the state is 4; `tick` is the frame's 0.1 s effect tick.
    void UpdatePunch(bool tick);
    // An item's punch told by its options: at the punch (null or an item without "ONPUNCHSTART":
    // nothing), the origin on the arm with the aim and reach from it, and once a frame while it lasts.
    void FirePunchPattern(const ItemInfo* item);
    void ComputePunchPatternOrigin(const ItemVisualOptions& options, CL_Vec2<float>& origin, float& angle,
                                   float& reach) const;
    void UpdatePunchOptions(const ItemInfo* item);
    // The per-frame punch steps of the effects that pose, shoot along the punch line and end the punch
    // themselves.
    void UpdatePunchRaiseFront();
    // Effect 179: the raised front arm with the hat's emitter shooting at the target.
    void UpdatePunchHatEmitter();
    void UpdatePunchRaiseFrontByFace();
    void UpdatePunchRaiseFrontWithItem();
    void UpdatePunchSpinFront();
    void UpdatePunchAimBackArm();
    void UpdatePunchHop();
    void UpdatePunchSpray();
    void UpdatePunchDoubleShot();
    void UpdatePunchGunShot();
    void UpdatePunchPetShot();
    void UpdatePunchPetTurn();
    void UpdatePunchPetStretch();
    void UpdatePunchChestShot();
    void UpdatePunchBeam();
    void UpdatePunchTwinBeam131();
    void UpdatePunchTwinBeams();
    void UpdatePunchHandRaised();
    void UpdatePunchRangedHit();
    // The strike at a tile the server reports: hit (the tile stays) or broken; nothing while disguised.
    void ShowTileHit(Tile* tile);
    void ShowTileBreak(Tile* tile);
    // Reactions to the avatars around: joining a nearby dance (and, for the local player, the dance
    // hat's music) and the "/omg" of hats 7102 and 8516; each given whether the avatar stands still,
    // sits and stands on the ground.
    void UpdateDanceJoin(bool standingStill, bool seated, bool onGround);
    void AdvanceDanceJoin(bool found, bool idle);
    void UpdateDanceMusic();
    void SetDanceMusic(bool on);
    void UpdateHat7102Reaction(bool standingStill, bool seated, bool onGround);
    void UpdateHat8516Reaction(bool standingStill, bool seated, bool onGround);
    // Once a frame while a hand item that aims them is held: sparks at the aimed point every 0.125 s,
    // and the emitter that follows the aim from the avatar.
    void UpdateTargetSparks();
    void UpdateAimedEmitter();
    // m_pos, or the tile-anchored seat point when seated on a tile.
    CL_Vec2<float> GetAnchoredBase() const;
    // The point of the front arm that arm shots start from.
    CL_Vec2<float> GetArmShotPoint() const;
    // A point beside the level arm, `along` and `height` from the shoulder.
    CL_Vec2<float> GetLevelArmPoint(float along, float height) const;

    // --- Sale billboard ---
    uint8_t m_billboardVisible = 0;
    int32_t m_billboardItemId = 0;
    int32_t m_billboardPrice = 0;
    uint8_t m_billboardPriceIsEach = 0;

    // --- Particle emitters ---
    std::array<ParticleEmitter, kClothingSlots> m_clothingParticles{};
    uint32_t m_extraItemId = 0;
    ParticleEmitter m_extraParticles1{};
    ParticleEmitter m_extraParticles2{};
    std::map<uint32_t, ParticleEmitter> m_stateEmitters;
    uint8_t m_stateEmitterStarted = 0;
    // The pool emitters started for this avatar: its worn items' and its own.
    WornItemEmitters m_itemEmitters;
    uint8_t m_teaSoaked = 0;

    // --- Copies of the owner, colours and identity ---
    uint32_t m_skinColor = kDefaultSkinColor;
    // The pictures of the owner's role skin (none for role 6, the default).
    RoleSkinTextures m_roleSkin;
    uint32_t m_bodyColor = 0;
    uint32_t m_eyeColor = 0xFFFFFFFF;
    uint32_t m_eyeLensColor = 0x000000FF;
    uint32_t m_hairColor = 0;
    uint32_t m_ownerStateFlags = 0;
    uint32_t m_stateFlags = 0;
    uint32_t m_stateFlags2 = 0;
    uint32_t m_anchorTileItem = 0;
    uint8_t m_suppressPet = 0;
    uint8_t m_isDisguised = 0;
    uint8_t m_onGround = 1;
    uint8_t m_hurtFlag = 0;
    uint8_t m_inWater = 0;
    uint8_t m_ownerMoveFlag = 0;
    uint8_t m_itemJumpUsed = 0;
    uint8_t m_itemGlideUsed = 0;
    // Copy of the owner's slow-fall flag (a floating item slows its fall).
    uint8_t m_slowFallUsed = 0;
    uint8_t m_facingLeft = 0;
    uint8_t m_prevFacingLeft = 0;
    uint8_t m_disguiseActive = 0;
    uint8_t m_legsExtended = 0;
    uint32_t m_punchEffectId = 0;
    uint8_t m_jumpSeen = 1;
    uint32_t m_lastJumpTick = 0;
    std::list<AuraTimeEntry> m_crystalAuraList;
    std::list<AuraTimeEntry> m_heartAuraPulses;
    std::list<AuraSparkEntry> m_heartAuraSparks;
    int32_t m_battleWyvernTick = 0;
    uint8_t m_drawnAsPet = 0;
    float m_idleShakeNextTick = 0.0f;
    int32_t m_plasmaGlobeStyle = 0;
    int32_t m_plasmaGlobeStyleCurrent = 0;
    uint8_t m_plasmaGlobeStyleSet = 0;
    const ItemInfo* m_pPunchEffectItemInfo = nullptr;
    uint8_t m_battleTeam = 255;
    NetAvatar* m_pNetAvatar = nullptr;
    int32_t m_ownerNetId = 0;
    std::array<uint32_t, 3> m_factionColors{0x3232FFFF, 0x32FF32FF, 0xFF3232FF};
    std::vector<EmitterHandle> m_danceMastersCrownList;
    // The galaxy aura visual's emitter handles, whose running aura emitters (326 to 330) the
    // clothing effects move with the avatar.
    std::vector<EmitterHandle> m_galaxyAuraPoints = std::vector<EmitterHandle>(2);
    uint32_t m_lastJumpGameTick = 0;
    int32_t m_pizzaPaddleTick = 0;
    int32_t m_idleCoverDelay = 2000;
    uint8_t m_vortexActive = 0;
    CL_Vec2<float> m_vortexStart;
    float m_followerRate = 7.6f;
    CL_Vec2<float> m_followerPos;
    uint32_t m_idleSinceTick = 0;
    CL_Vec3 m_colorScale{1.0f, 1.0f, 1.0f};
    float m_colorSaturation = 1.0f;
    float m_colorOffset = 0.0f;
    int32_t m_burstShotCount = 0;

    // --- Position and body geometry ---
    CL_Vec2<float> m_pos;
    CL_Vec2<float> m_velocity;
    CL_Rect<float> m_rect;
    CL_Vec2<float> m_renderOffset;
    CL_Vec2<float> m_handAnchor;
    std::array<CL_Vec2<float>, kClothingSlots> m_layerDrawPos{};
    CL_Vec2<float> m_armPivot;
    uint8_t m_isSeated = 0;
    CL_Vec2<float> m_scale{1.0f, 1.0f};
    CL_Vec2<float> m_bodyScale{1.0f, 1.0f};
    CL_Vec2<float> m_bodyOffset;
    CL_Vec2<float> m_bodyDrawOffset;

    // --- Animation state and death or respawn animation ---
    uint8_t m_animState = 0;
    int32_t m_deathAnimId = 0;
    int32_t m_respawnAnimId = 0;
    std::vector<CL_Vec2<int32_t>> m_deathAnimData;
    std::vector<CL_Vec2<int32_t>> m_respawnAnimData;
    int32_t m_animParam = 0;
    float m_animTime = 0.0f;
    float m_backArmAngle = 0.0f;
    float m_frontArmAngle = 0.0f;

    // --- Worn render objects, logics and item states ---
    uint8_t m_stateObject5262Shown = 0;
    uint8_t m_stateObject5406Shown = 0;
    uint8_t m_stateObject5408Shown = 0;
    uint8_t m_stateObject5410Shown = 0;
    uint8_t m_stateObject5412Shown = 0;
    uint8_t m_stateItemAShown = 0;
    int32_t m_stateItemA = 0;
    uint8_t m_stateItemBShown = 0;
    int32_t m_stateItemB = 0;
    uint8_t m_stateObject8418Shown = 0;
    uint8_t m_stateObject8420Shown = 0;
    uint8_t m_stateObject8422Shown = 0;
    uint8_t m_stateObject8424Shown = 0;
    std::vector<AvatarRenderObject*> m_renderObjects;
    // The registry generation m_renderObjects was built in (GetAvatarRenderObjectRegistryGeneration).
    uint32_t m_wornObjectsGeneration = 0;
    uint32_t m_wornObjectFlags = 0;
    RenderTimerSlot m_pRenderTimer;
    uint8_t m_renderTimerStarted = 0;
    AvatarLogicsMap m_logics;
    std::array<uint16_t, kClothingSlots> m_clothes{};
    std::unordered_map<int32_t, std::shared_ptr<AvROState>> m_states;

    // --- Pet and skin textures ---
    // The fixed skin sets chosen by a few worn items.
    FixedSkinSet m_skinSet7{BuildSpecialSkinSet7};
    FixedSkinSet m_skinSet8{BuildSpecialSkinSet8};
    FixedSkinSet m_skinSet9{BuildSpecialSkinSet9};
    int32_t m_animPhaseSeed = 0;

    // --- Punch handling ---
    uint8_t m_punchAlternate = 0;
    uint32_t m_lastPunchEffect = 0;
    CL_Vec2<float> m_patternOrigin;
    float m_patternDistance = 0.0f;
    float m_patternAngle = 0.0f;
    int32_t m_patternShotCount = 0;
    uint8_t m_hairEmitterAimed = 0;
    uint32_t m_lastTimedShotTick = 0;
    uint8_t m_spreadToggle = 0;
    int32_t m_fiveWayShotIndex = 0;
    int32_t m_threeWayShotIndex = 0;
    int32_t m_effectVariant = 0;
    uint32_t m_lastPunchTime = 0;
    CL_Vec2<float> m_muzzlePos;
    // The muzzle emitter (530) of effect 173's last shot, started for this avatar.
    EmitterHandle m_muzzleEmitterSlot{-1, 530};
    int32_t m_punchCount = 0;
    uint8_t m_itemVariantIndex = 0;
    CL_Vec2<float> m_beamOrigin;
    CL_Vec2<float> m_cannonOrigin;
    EmitterHandle m_punchEmitterHandle{};
    uint32_t m_alternateShot = 0;
    uint8_t m_launcherPunchActive = 0;

    // --- Per-frame animation ---
    uint8_t m_onBobbingTile = 0;
    uint32_t m_feetPuffTick = 0;
    CL_Vec2<float> m_deathDrawPos;
    CL_Vec2<float> m_armScale{1.0f, 1.0f};
    uint8_t m_walkLeadLeg = 0;
    CL_Vec2<float> m_headBob;
    float m_backLegOffset = 0.0f;
    float m_backLegTarget = 0.0f;
    float m_frontLegOffset = 0.0f;
    float m_frontLegTarget = 0.0f;
    uint8_t m_faceFrame = 0;
    // The age a tile figure stands at: a display's tree age in seconds, 0 for a mannequin. Nothing
    // draws by it yet.
    uint32_t m_ageValue = 0;
    uint8_t m_animStep = 0;
    uint8_t m_animSubStep = 0;
    float m_particleAccum = 0.0f;
    float m_animAuxTime = 0.0f;
    float m_tickAccum300 = 0.0f;
    float m_tickAccum100 = 0.0f;
    float m_tickAccum50 = 0.0f;
    float m_tickAccum2000 = 0.0f;
    // The effect ticks the last update raised, for the clothing effects and the punch arm.
    EffectTicks m_effectTicks;
    float m_splashCooldown = 0.0f;
    CL_Vec2<float> m_targetPos;
    float m_seatTimer = 0.0f;
    float m_frameDelta = 0.0f;
    float m_jumpEffectTimer = 0.0f;
    float m_hatSwingAngle = 0.0f;
    float m_hatSpinAngle = 0.0f;
    float m_hatBobStartTick = 0.0f;
    float m_hatTiltAngle = 0.0f;
    uint8_t m_hatBobActive = 0;
    uint32_t m_hideUntilBase = 0;
    uint32_t m_instrumentCounter = 0;
    uint32_t m_instrumentStartTick = 0;
    uint32_t m_instrumentLastTick = 0;
    uint8_t m_instrumentAnimActive = 0;
    int32_t m_dragonMode = -1;
    int32_t m_dragonNextMode = -1;
    CL_Vec2<float> m_dragonTarget;
    // The outfit trail (542), started for this avatar (no slot when not running).
    EmitterHandle m_trailEmitter{-1, 542};
    uint16_t m_companionState = 0;
    uint32_t m_companionValue = 0;
    uint8_t m_companionActive = 0;
    uint8_t m_transformBActive = 0;
    float m_lastMoveTick = 0.0f;
    float m_feetSway = 0.0f;
    float m_feetSwayVelocity = 13.0f;
    // The timed hit effect's emitter, started for this avatar (no slot when none).
    EmitterHandle m_timedEmitterSlot;
    uint32_t m_timedEmitterDuration = 0;
    uint32_t m_timedEmitterStartTick = 0;
    uint32_t m_timedEmitterType = 0;
    float m_blinkTimer = 0.0f;
    float m_impactCooldown = 0.0f;
    float m_effectTimerA = 0.0f;
    float m_effectTimerB = 0.0f;
    CL_Vec2<float> m_targetTile;
    int32_t m_faceExpression = 0;
    float m_walkSpeedRef = 400.0f;
    float m_wingFrame = 3.0f;
    uint8_t m_wingState = 0;
    float m_verticalLean = 0.0f;
    uint8_t m_bounced = 0;
    uint32_t m_stompUntilTick = 0;
    CL_Vec2<float> m_vortexOffset;
    CL_Vec2<float> m_vortexTarget;
    uint32_t m_punchTime = 0;
    int32_t m_danceEndTick = 0;
    uint8_t m_respawnBurstPending = 0;
    CL_Vec2<float> m_deathTrailStart;
    // The emitter the punch and point animations steer, started for this avatar (no slot when none).
    EmitterHandle m_punchEmitterSlot;
    uint8_t m_pullActive = 0;
    CL_Vec2<float> m_pullTarget;
    CL_Vec2<float> m_pullOffset;
    uint32_t m_faceFlashUntilTick = 0;
    float m_feetEquipPending = 0.0f;
    uint32_t m_tileEffectNextTick = 0;
    uint32_t m_facePulseNextTick = 0;
    uint32_t m_facePulseBurstsLeft = 0;
    uint8_t m_vortexDone = 0;
    uint8_t m_transformAActive = 0;
    uint8_t m_transformAReverse = 0;
    uint32_t m_transformAStartTick = 0;
    uint32_t m_transformAEndTick = 0;
    uint32_t m_transformADuration = 800;
    uint8_t m_transformCActive = 0;

    // --- Clothing effects ---
    uint8_t m_factionGlowOn = 0;
    float m_handBurstTimer = 0.0f;
    uint8_t m_breathToggle = 0;
    uint8_t m_faceItemAltFrame = 0;
    float m_aimTimer = 0.0f;
    uint32_t m_colorOverrideActive = 0;
    uint32_t m_factionGlow = 0;
    float m_tiltTarget = 0.0f;
    float m_tilt = 0.0f;

    // --- Punch arm, tile hook and proximity ---
    uint8_t m_shotAlternate = 0;
    float m_petPunchAngle = 0.0f;
    CL_Vec2<float> m_staffTipPos;
    float m_danceJoinTime = 0.0f;
    uint8_t m_danceJoinStarted = 0;
    uint8_t m_danceMusicOn = 0;
    float m_hat7102Time = 0.0f;
    uint8_t m_hat7102Done = 0;
    float m_hat8516Time = 0.0f;
    uint8_t m_hat8516Done = 0;

    // --- Read by the avatar renderer ---
    int32_t m_bodySheetVariant = 0;
    CL_Vec2<float> m_backArmPos;
    uint32_t m_flashEndTick = 0;
    uint32_t m_flashColor = 0xFFFFFFFF;
    float m_punchColorTimer = 0.0f;
    uint8_t m_fading = 0;
    float m_fadeAlpha = 1.0f;
    uint32_t m_colorOverride = 0xFFFFFFFF;
    uint8_t m_trappedInTile = 0;
    uint32_t m_timedSkinColor = 0;
    uint32_t m_timedSkinColorEndTick = 0;
    uint8_t m_showHeadWhenTrapped = 1;

    // --- Other named fields ---
    uint8_t m_spriteFrameLocked = 0;
    int32_t m_spriteFrame = 0;

private:
    // Steps of the movement poses: arms turned at `rate` degrees a second, legs moved by `step`.
    void TurnArmsToward(float back, float front, float rate);
    void MoveLegsTowardTargets(float step);
    // The arm pair of the swinging hand items 2890 and 4278; false for other hands.
    bool RunItemArmPair(uint16_t hand);
    void HoldItem11240Arms();
    // Flips the raised leg once the leading leg has reached its target.
    void RunLegCycle(bool walking);
    // The emote skeleton for `state` with these arm targets: pushed away into a walk, face, arms, legs,
    // head bob and the end by time.
    void RunEmoteRow(uint8_t state, float backTarget, float frontTarget);
    void UpdateHandToFaceEmote(bool slap);
    void RunPlainDance(const uint16_t* clothes);
    // The dances' leg bounce (with the beat of hand item 3594), the front leg following the back.
    void BounceDanceLegs();
    void EmitBeatEffect(CL_Vec2<float> at, float angle, float value);
    // The beat of hand item 3594 and the sparkle of feet item 6780; nothing without the item.
    void PlayHand3594Beat(bool itemSound);
    void EmitFeet6780Sparkle();
    // Instrument play by the hand item in "/dance" (or "/dance2"); false when the hand holds none it plays.
    bool PlayHandInstrument(uint16_t hand, bool dance2);
    // An item the players around hear from this avatar (none while it is disguised).
    void NoteMusicSource(int32_t item);
    // The first music-making worn item of the dances (with feet 6780 for "/dab" and "/dance2"), with
    // the singing face of some.
    void NoteDanceMusicSource(bool dabOrDance2);
    // The instrument poses' shared beat: the clock, the legs' bounce, and at each full second the next
    // beat with its note (`countsBeats`: 0..3, else a flip between 0 and 1).
    void BeginInstrumentBeat(bool countsBeats);
    void FinishInstrumentBeat(int32_t noteEffect, CL_Vec2<float> notePos, bool countsBeats);
    // Turns an arm toward the swing side's end of its band: slowly inside the band, quickly outside.
    void TurnArmInBand(float& arm, float side1, float side0);
    void FlipSwingAtFrontTarget(float target);
    CL_Vec2<float> RaisedInstrumentNotePos() const;
    CL_Vec2<float> BowedInstrumentNotePos() const;
    // Shared steps of the deaths: the spinning pose, the worn objects' dying frame and the glide of the
    // pull and the vortex toward `target` by `step` pixels a frame, shrinking as it goes.
    void PlayTransformSound();
    // Every worn object is told it is put on, then only the pets stay and the form's own object joins.
    void ShowOnlyFormObject(int32_t formItem);
    // The end of the 0x400 or 0x800 form, whose object is `formItem`: the other form takes over while
    // its bit holds; else the shown clothes' objects are worn again in place of the form's.
    void EndForm(int32_t formItem);
    void SpinWhileDying();
    void TellWornObjectsDying();
    void PullWhileDying(CL_Vec2<float> target, CL_Vec2<float>& offset, float step, float earlyShrink, float minLength);
    // A legacy effect of an emote (none while disguised).
    void SpawnEmoteEffect(int32_t effect, CL_Vec2<float> at, float angle, float length);
    // Steps 40 and 42 of Update: the particles of worn items while dying and at a respawn.
    void SpawnDeathParticles(const uint16_t* clothes);
    // Step 41 of Update: after the death animation of a wearer of hat 4820, sparks that travel to its
    // checkpoint (or the main door).
    void SpawnDeathTrail(const uint16_t* clothes);
    void SpawnRespawnBurst(const uint16_t* clothes);
    // Step 32 of Update: the handler of the current animation state.
    void RunStateHandler();
    void UpdatePunchState() { UpdatePunch(m_effectTicks.tick100); }
    // Steps of UpdatePunch.
    uint32_t ResolvePunchFrameEffect();
    // The punch time advances by the frame and the punch ends once it passes `length` seconds.
    void EndPunchAfter(float length);
    bool IsHairStreamItem() const;
    void RunPunchFrameExtras(uint32_t effect, ParticleManager* particles);
    void FireTsedSparks();
    // The worn objects' offer, else the arm that stretches to the target and shrinks back.
    void UpdateDefaultPunch(uint32_t effect);
    // The per-effect step that animates `effect` this frame; false when the effect has none.
    bool RunPunchStep(uint32_t effect);
    // Step 25 of Update: the three reactions to nearby wearers.
    void UpdateNearbyWearerReactions();
    // The "/omg" reaction to a nearby wearer of `hat`, with its clock and once-per-approach flag.
    void RunHatReaction(int32_t hat, float& clock, uint8_t& done, bool settled);

    // Steps of HandlePunch.
    uint32_t ResolvePunchEffect(PunchContext& punch);
    void RunPunchExtras(PunchContext& punch);
    void OfferPunchToWornObjects(PunchContext& punch);
    void ShowItemPunchParticle(PunchContext& punch);

    void StartEmote(std::string_view command);
    void StartEmote(const EmoteCommand& command);
    // The shirt launch of the face-palm and head-shake emotes.
    void LaunchShirt();
    // The two emitters of an effect type to the sides of the avatar that some back items start.
    void StartSideEmitters(ParticleManager& particles, int32_t effectType);
    // The first matching burst of the worn items at death, around the box centre (cx, cy).
    void SpawnDeathBurst(ParticleManager& particles, float cx, float cy);
    // Steps of UpdateClothingEffects.
    CL_Vec2<float> ComputeClothingAnchor() const;
    bool RunClothingEffectMode(const EffectTicks& ticks);
    void MoveAndAdvanceClothingEmitters(const uint16_t* clothes, ParticleManager& particles);
    CL_Vec2<float> GetExtraEmitterPosition(CL_Vec2<float> p) const;
    void UpdateExtraEmitter1(CL_Vec2<float> p);
    void UpdateExtraEmitter2(CL_Vec2<float> p);
    // Steps of Update.
    void UpdateWings(uint16_t back, uint16_t chest, float delta);
    void UpdateSeat(float delta);
    void UpdateHatOrnaments(uint32_t now, float delta);
    void ApplyArmOverrides(uint16_t hand, uint16_t feet, uint16_t shirt);
    // Appends the objects of the nine slots of `clothes` (a combination with the extra item first),
    // then the extra item's own, OR-ing their flag words.
    void AddWornObjects(const uint16_t* clothes);

    // Every field; the logics and the timer slot start empty (see CopyForPreview).
    AvatarRenderData(const AvatarRenderData& other);
};

// The star-sign cell 0..11 of a date (0 from 21 March); another month leaves `cell` as it is.
void ZodiacCellForDate(int32_t month, int32_t day, int32_t& cell);
// Whether another avatar of the game's object list, wearing `itemId` in clothing `slot` (and in
// animation `state` when `requireState`), has its centre nearer than `radius` pixels to self's.
bool IsNearbyAvatarWearing(const NetAvatar* self, int32_t slot, int32_t itemId, bool requireState, uint8_t state,
                           float radius);
