// A player character in the current world. The local player's avatar and the avatars of other
// players are the same class: the local one owns an input controller and a state-packet sender,
// every other one a state-packet receiver. It holds the platformer physics state, the input state,
// the staging area of the next outgoing state packet, the server's character state, the look data
// and the render state. Physics and movement live in NetAvatarPhysics.cpp, tile collisions and
// pushes in NetAvatarCollision.cpp, the state packets in NetAvatarStatePackets.cpp, actions in
// NetAvatarActions.cpp, life and death in NetAvatarLife.cpp and the small effects in
// NetAvatarEffects.cpp.
#pragma once

#include "avatar/AvatarData.h"
#include "avatar/AvatarRenderData.h"
#include "avatar/AvatarServerValues.h"
#include "avatar/NetMoving.h"
#include "avatar/PetRenderData.h"
#include "avatar/TouchedTiles.h"

#include <array>
#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

class AvatarPacketReceiver;
class AvatarPacketSender;
class FunctionObject;
class ItemInfo;
class NetAvatarWorldLink;
class NetControllerBase;
class PveNpc;
class SurfaceAnim;
class Tile;
class VariantList;
class WorldCamera;
struct NetAvatarLabelScale;
struct TileUnderAvatarLabel;
struct ZezuUpdatePacket;

// Bits of the pending state flag word, as the state packet carries them.
namespace AvatarStateFlags {
inline constexpr uint32_t kPositionJump = 0x4;
inline constexpr uint32_t kFacingLeft = 0x10;
inline constexpr uint32_t kOnGround = 0x20;
inline constexpr uint32_t kBurned = 0x40;
inline constexpr uint32_t kJumped = 0x80;
inline constexpr uint32_t kDied = 0x100;
inline constexpr uint32_t kPunched = 0x200;
inline constexpr uint32_t kPlaced = 0x400;
inline constexpr uint32_t kAction = 0x800;
inline constexpr uint32_t kPushed = 0x1000;
inline constexpr uint32_t kRespawned = 0x2000;
inline constexpr uint32_t kCollected = 0x4000;
inline constexpr uint32_t kPadTouched = 0x8000;
inline constexpr uint32_t kHurt = 0x10000;
inline constexpr uint32_t kSliding = 0x20000;
inline constexpr uint32_t kSlowedFall = 0x40000;
inline constexpr uint32_t kGliding = 0x80000;
inline constexpr uint32_t kSwimStroke = 0x100000;
inline constexpr uint32_t kWallCling = 0x200000;
inline constexpr uint32_t kChargeBegan = 0x400000;
inline constexpr uint32_t kChargedShot = 0x800000;
inline constexpr uint32_t kChargeLevelRose = 0x1000000;
inline constexpr uint32_t kItemJump = 0x4000000;
inline constexpr uint32_t kHurtAlt = 0x10000000;
}  // namespace AvatarStateFlags

// A push of the player-versus-environment mode: a direction, a strength and the id reported back.
struct AvatarPushRecord {
    CL_Vec2<float> direction;
    float strength = 0.0f;
    int32_t id = 0;
};

class NetAvatar final : public NetMoving {
public:
    // Second character-state word: the tutorial is not finished.
    static constexpr uint32_t kStateFlagTutorial = 0x8000;
    // Speeds and positions from outside are kept within these bounds before any use.
    static constexpr float kMaxPacketSpeed = 12000.0f;
    static constexpr float kMaxPacketCoordinate = 1.0e6f;

    NetAvatar();
    ~NetAvatar() override;

    // Virtual operations of the networked object.
    void Update() override;
    void ApplyStatePacket(const ZezuUpdatePacket& packet) override;
    void MarkForRemoval() override;
    bool IsOnGround() const override { return m_bOnGround; }
    bool CollideHorizontal(Tile* tile, float* speedX, float* speedY) override;
    bool CollideVertical(Tile* tile, float* speedX, float* speedY) override;
    // The shadow and the avatar itself, for avatars the local player may see (NetAvatarRender.cpp).
    void RenderBack() override;
    void Render() override;
    // The overhead label, for avatars the local player may see, inside the world.
    void RenderLabel() override;

    // Wiring (the spawn call). The controller makes this the local player, also for the world model.
    void AttachController(std::unique_ptr<NetControllerBase> controller);
    void AttachReceiver(std::unique_ptr<AvatarPacketReceiver> receiver);
    void AttachSender(std::unique_ptr<AvatarPacketSender> sender);
    NetControllerBase* GetController() const { return m_pController.get(); }
    AvatarPacketReceiver* GetPacketReceiver() const { return m_pPacketReceiver.get(); }
    AvatarPacketSender* GetPacketSender() const { return m_pPacketSender.get(); }
    // The local player's avatar is the one without a packet receiver.
    bool IsLocal() const { return m_pPacketReceiver == nullptr; }
    // Connects the fifty server-callable functions, each to its handler on this avatar, then sets
    // the render state up from the avatar and its clothes (NetAvatarServerFunctions.cpp).
    void RegisterServerFunctions();
    // The names a server's call reaches on an avatar, in the table's order.
    static std::vector<std::string> GetServerFunctionNames();

    // State packets.
    void AddPendingStateFlags(uint32_t bits);
    void BuildStatePacket(ZezuUpdatePacket* packet);
    // One received state: `current` is the interpolated one, `newest` the packet it moves toward;
    // the one-shot events run only while `applied` is false.
    void ApplyRemoteState(const ZezuUpdatePacket& current, bool applied, const ZezuUpdatePacket& newest);

    // Queries.
    CL_Vec2<float> GetCenter() const;
    // The collision rectangle on the screen: its top-left corner through the camera, its size times
    // the camera's horizontal zoom on both axes.
    CL_Rect<float> GetScreenRect(const WorldCamera& camera) const;
    // Whether the local player may see this avatar: always its own; an invisible one only with the
    // local player's see-all right, or its see right while this one lacks see-all itself.
    bool IsVisibleToLocalPlayer() const;
    // The scale of a tile label's text between `minScale` and `maxScale`, larger the nearer the
    // camera's zoom is to the game's smallest, limited to the lines the label font must fit, and half
    // `labelSize` through the zoom (NetAvatarDrawUtils.cpp).
    static NetAvatarLabelScale ComputeLabelScale(const WorldCamera& camera, float maxScale, float minScale,
                                                 uint32_t fontId, CL_Vec2<float> labelSize);
    float DistanceTo(CL_Vec2<float> point) const { return m_pos.Distance(point); }
    uint32_t GetFaceExpression() const { return m_faceExpression; }
    // The server's flag word of "OnFlagMay2019", and whether it has any of the bits of `mask`.
    uint32_t GetFlagMay2019() const { return m_flagMay2019; }
    bool HasFlagMay2019Bits(uint32_t mask) const { return (m_flagMay2019 & mask) != 0; }
    void StoreActivityState(int32_t value) { m_activityState = value; }
    // The input and status setters of the controller, the spawn and the game logic.
    void SetDownHeld(bool held) { m_bDownHeld = held; }
    void SetJumpButton(bool pressed) { m_bJumpHeld = m_bJumpRequested = pressed; }
    void SetLeftHeld(bool held) { m_bLeftHeld = held; }
    void SetRightHeld(bool held) { m_bRightHeld = held; }
    void SetInvisible(bool invisible) { m_bInvisible = invisible; }
    void SetVisibilityFlags(bool seeInvisible, bool seeAllInvisible)
    {
        m_bSeeInvisible = seeInvisible;
        m_bSeeAllInvisible = seeAllInvisible;
    }
    void SetFaceExpression(uint32_t id, float seconds)
    {
        m_faceExpression = id;
        m_faceExpressionTime = seconds;
    }
    // Stores the team game score, then the team game picks its leaders again.
    void SetBattleScore(int32_t score);
    FunctionObject* GetFunction(const std::string& name);
    bool IsJumpHeld() const { return m_bJumpHeld; }
    bool IsInvisible() const { return m_bInvisible; }
    bool IsAiming() const { return m_bAiming != 0.0f; }
    // The nine clothing ids, hat first: the displayed set, or the worn set.
    const uint16_t* GetClothing(bool displayed) const { return displayed ? m_clothes.data() : m_wornClothes.data(); }
    // Whether it holds either of the two player flags that also gate the "Move Down" hotkey.
    bool HasMoveDownFlags() const { return m_bSeeInvisible || m_bSeeAllInvisible; }
    void ResetPartyMarker() { m_partyMarker = 0; }

    // Movement and physics.
    void ApplyWalkForce(float force);
    void ApplyGravity();
    void SetSpeed(float x, float y);
    void CheckGround();
    void UpdateJump();
    void Jump();
    void TrackDoubleTap(int32_t direction, bool held);
    void UpdateDash();
    // Asks the game to collect every fully shown dropped object the rectangle overlaps (not in ghost
    // mode); the team flags 1626 and 5996 only for a player in a team who carries none.
    void PickUpTouchedObjects();
    // The character state (packet type 20) and the ability byte (type 45).
    void SetCharacterState(const ZezuUpdatePacket& packet);
    void SetAbilityByte(uint8_t abilities);

    // Tile collisions and pushes.
    void BounceOffTileX(float* speedX, float* speedY, bool burn, bool alternateHurt);
    void BounceOffTileY(float* speedX, float* speedY, bool burn, bool alternateHurt);
    void PlayBurnHurt();
    void PlayHurt();
    void PlayHurtAlt();
    void OnBouncePadHit(int32_t itemID, int32_t tileX, int32_t tileY);
    void Knockback(CL_Vec2<float> point);
    void PushByVector(const AvatarPushRecord& push);
    // Away from the NPC's position with its kind's push strength.
    void PushFromNpc(const PveNpc& npc);
    void PushFromPunch(CL_Vec2<float> origin, const NetAvatar& attacker);

    // Actions.
    void DoAction();
    bool Punch(Tile* tile);
    void Place(Tile* tile, int32_t itemID);
    void FireChargedShot(Tile* tile);
    void ResetChargedPunch();
    void UpdateChargedPunch(uint32_t frameMs);
    void EnterDoor(Tile* tile, bool force);
    // Race tiles ask the server to activate them, except a start tile during a race and an end
    // tile outside one.
    void ActivateRaceTile(Tile* tile);

    // Life, death and position.
    void DieOnSpikes(Tile* tile);
    void DieIfTouching(Tile* tile);
    void OnKilled();
    void OnSetFreezeState(int32_t state);
    void Respawn();
    void OnSetPos(CL_Vec2<float> position);
    bool IsChallengeFlagTile(const Tile* tile) const { return tile && (tile == m_challengeTileA || tile == m_challengeTileB); }
    // Whether `tile` is one of the two tiles the avatar is acting on (false for no tile). Nothing
    // the server sends names them yet, so both stay "none" (-1) unless set.
    bool IsActingOnTile(const Tile* tile) const;

    // What touching clouds of the particle effects start: a smile or a frown for half a second (not
    // while wearing the face item 3050 or the hat 4652), or the nodding emote.
    void ReactSmile() { ReactWithFace(kSmileFace); }
    void ReactFrown() { ReactWithFace(kFrownFace); }
    void ReactNod();

    // Reactions and small effects.
    void BounceOffTile(Tile* tile, float* speedX, float* speedY);
    void SetFaceFromChat(const std::string& text);
    // True, re-arming the 150 ms effect-sound cool-down, when the previous one has run out.
    bool CheckEffectCooldown();
    // Past the cool-down: the custom punch sound when the avatar has one, else `defaultFile` (nothing
    // when that is empty too).
    void PlayActionSound(const std::string& defaultFile);
    // Plays a sound file at the avatar's top-left corner (NetAvatarDrawUtils.cpp).
    void PlayPositionedSound(const std::string& file);
    bool IsNearLabelIcon(CL_Vec2<float> point) const;
    void ShowRespawnTileEffect();
    void OnBombDetonated(int32_t tileX, int32_t tileY);

    // The running clock's milliseconds (AvatarHost::GetRunningClockMs) when the server started the race, 0 for none:
    // the game clock, which takes at most 100 ms a frame, ran the race's clock slow below 10 frames a second.
    uint32_t m_raceStartTick = 0;
    int32_t m_countdownValue = 0;
    // The server countdown's whole milliseconds left, lowered by the running clock's milliseconds since the
    // last frame (m_countdownClockMs): a float of seconds lost the frames of a countdown of a day or more to
    // its rounding, and the game's frame time, which takes at most 100 ms a frame, ran it slow below 10
    // frames a second and lost every stall.
    uint64_t m_countdownMs = 0;
    uint32_t m_countdownClockMs = 0;
    float m_punchCooldown = 0.0f;
    uint32_t m_tintColor = 0;
    std::array<uint32_t, 4> m_guildData{};
    float m_jumpCharge = 0.0f;
    int32_t m_airJumps = 0;
    int32_t m_pendingTileX = -1;
    int32_t m_pendingTileY = -1;
    bool m_bOnGround = true;
    bool m_bNoFriction = false;
    bool m_bSlowGround = false;
    bool m_bSlowFall = false;
    bool m_bGlideJump = false;
    bool m_bItemJump = false;
    float m_speedX = 0.0f;
    float m_speedY = 0.0f;
    bool m_bJumpRequested = false;
    uint32_t m_faceExpression = 0;
    float m_faceExpressionTime = 0.0f;
    // From the centre of the collision rectangle to the centre of the tile last punched or aimed at.
    CL_Vec2<float> m_aimOffset;
    bool m_bJumpHeld = false;
    bool m_bBouncing = false;
    uint32_t m_pendingStateFlags = 0;
    int32_t m_freezeState = 0;
    int32_t m_userID = -1;
    bool m_bLeftGround = false;
    CL_Vec2<float> m_remoteStep;
    std::string m_country;
    // The country flag picture; null when there is none.
    SurfaceAnim* m_pCountryFlagSurface = nullptr;
    bool m_bInvisible = false;
    bool m_bSeeInvisible = false;
    bool m_bSeeAllInvisible = false;
    int32_t m_pendingPacketValue = 0;
    int32_t m_effectCooldownEnd = 0;
    int32_t m_activityState = 0;
    uint32_t m_stateFlags = 0;
    uint32_t m_stateFlags2 = 0;
    // The third state word, the hurt and movement flags and the hair, eye and eye-lens colours (0 =
    // the defaults) that the render state copies every frame. No server record carries them, so they
    // keep these values.
    uint32_t m_stateFlags3 = 0;
    bool m_bHurtFlag = false;
    bool m_bMoveFlag = false;
    uint32_t m_hairColor = 0;
    uint32_t m_eyeColor = 0;
    uint32_t m_eyeLensColor = 0;
    uint32_t m_flagMay2019 = 0;
    int32_t m_stateParamA = 0;
    int32_t m_stateParamB = -1;
    int32_t m_stateParamC = 255;
    bool m_bDownHeld = false;
    bool m_bInWater = false;
    uint32_t m_waterEnterTick = 0;
    bool m_bEnteringDoor = false;
    int32_t m_punchEffect = 0;
    uint8_t m_abilityByte = 0;
    bool m_bChargeJump = false;
    bool m_bDashEnabled = false;
    bool m_bDashing = false;
    uint32_t m_dashStartTick = 0;
    bool m_bLandingJump = false;
    bool m_bLandingJumpArmed = false;
    bool m_bLandingJumpUsed = false;
    bool m_bShortTap = false;
    float m_tapHoldTime = 0.0f;
    float m_tapReleaseTime = 0.0f;
    bool m_bLeftHeld = false;
    bool m_bRightHeld = false;
    int32_t m_tapDirection = 0;
    float m_gravity = 1000.0f;
    float m_walkAcceleration = 1200.0f;
    float m_maxSpeed = 250.0f;
    float m_waterMaxSpeed = 125.0f;
    bool m_bExtraJump = false;
    float m_punchStrength = 400.0f;
    // Entry 0 replaces the default action sound, entry 1 the push sound; entry 2 silences the scream.
    std::array<std::string, 3> m_weaponSounds;
    float m_fadeTarget = 1.0f;
    float m_fade = 1.0f;
    int32_t m_lastActivatedTile = -1;
    int32_t m_respawnTileIndex = -1;
    int32_t m_faction = 0;
    int32_t m_bountyLevel = 0;
    int32_t m_bountyScore = 0;
    bool m_bFactionFlag = false;
    uint8_t m_battleTeam = 255;
    uint8_t m_battleFlag = 255;
    int32_t m_battleScore = 0;
    // The local player's own count in a score game (the server's game-mode event 7).
    int32_t m_personalCount = 0;
    int32_t m_factionSide = 0;
    int32_t m_factionAura = 0;
    CL_Vec2<float> m_markedPoint;
    std::array<uint16_t, kClothingSlotCount> m_clothes{};
    std::array<uint16_t, kClothingSlotCount> m_wornClothes{};
    int32_t m_clothingScore = 0;
    AvatarData m_avatarData;
    AvatarRenderData m_renderData;
    Tile* m_lastCentreTile = nullptr;
    Tile* m_lastTileBelow = nullptr;
    int32_t m_battlePetItem = 0;
    int32_t m_petBattleID = -1;
    int32_t m_cardBattleID = -1;
    bool m_bKnockedThisFrame = false;
    Tile* m_challengeTileA = nullptr;
    Tile* m_challengeTileB = nullptr;
    // The two tiles the avatar is acting on, by tile index; -1 = none.
    std::array<int32_t, 2> m_actingOnTiles{-1, -1};
    bool m_bPadBoost = false;
    float m_padBoostFactor = 0.0f;
    float m_chargeTime = 0.0f;
    float m_bChargeArmed = 0.0f;
    float m_bAiming = 0.0f;
    float m_chargeLevel = 0.0f;
    bool m_bShowGuild = false;
    bool m_bMaxLevel = false;
    bool m_bCountryMaster = false;
    bool m_bDoctor = false;
    uint32_t m_roleIcon = 6;
    Tile* m_pDisguiseTile = nullptr;
    // The tile that holds the avatar inside it; while set (and the render state says so) only the
    // head is drawn, at that tile. Nothing sets it yet: no server message carries it.
    Tile* m_pTrappingTile = nullptr;
    int32_t m_disguise = 0;
    uint16_t m_disguiseSavedBg = 0;
    std::map<int32_t, int32_t> m_transmuteLinks;
    std::map<int32_t, int32_t> m_transmuteLinksDisplayed;
    bool m_bFriendOfWorldOwner = false;

    // Values of the session's own records: the state byte of the ping answer, the party marker of
    // the team join, the item sent with the clothing besides the nine slots and the flag carried in
    // a flag game (5 raises both arms).
    uint8_t m_stateByte = 0;
    uint8_t m_partyMarker = 0;
    uint32_t m_extraItemId = 0;
    int32_t m_carriedFlag = 0;

    // The pet the avatar wears: picked from its displayed clothes and moved once a frame.
    PetRenderData m_pet;
    void UpdatePet(float dt);

    // Identity and social state (NetAvatarIdentity.cpp). The local player's activity (0 none, 1
    // typing, 2 in a menu) is sent to the server when it changes.
    void SendActivityState(int32_t state);
    // A country text "code|option|..." (options "maxLevel", "showGuild", "master",
    // "doctor"); a code of anything but letters is refused with a log line and shows no flag.
    void SetCountry(const std::string& text);
    // The code alone, options kept: "lg" only for a legend's name, "master_icon" for a master.
    void SetCountryCode(std::string code);
    void LoadCountryFlag();
    // Once a frame: the disguise holds while the avatar stands still on a tile showing its block.
    void UpdateDisguise();
    void EndDisguise();

    // Look (NetAvatarLook.cpp): the worn set as the server sends it and the displayed set, in which
    // transmutation links put other items (or nothing) in place of worn ones.
    const uint16_t* GetWornClothes() const { return m_wornClothes.data(); }
    const uint16_t* GetDisplayedClothes() const { return m_clothes.data(); }
    // The item linked to `item`, 0 when it has no link.
    int32_t GetTransmuteLink(int32_t item) const;
    int32_t GetDisplayedTransmuteLink(int32_t item) const;
    void OnSetClothing(VariantList* args);
    void OnTransmutateLinkDataModified(VariantList* args);
    void OnChangeSkin(uint32_t color);
    void OnChangeDeathAnim(float id);
    void OnChangeRespawnAnim(float id);
    void OnChangeRoleSkin(uint32_t roleSkin);
    void OnChangeRoleIcon(uint32_t roleIcon);
    void OnSetRoleSkinsAndIcons(uint32_t roleSkin, uint32_t roleIcon, int32_t reapply);
    void OnEquipNewItem(int32_t item);
    void OnDisguiseChanged(int32_t item);
    void OnNameChanged(const std::string& name);
    void OnCountryState(const std::string& text) { SetCountry(text); }
    // The server's mask of owned animations: a current animation it lacks falls back to 0.
    void UpdateOwnedDeathAnim(int32_t mask);
    void UpdateOwnedRespawnAnim(int32_t mask);
    void SetRespawnPos(uint32_t tileIndex);

    // Emotes and server-set state (NetAvatarServerState.cpp).
    void OnAction(const std::string& text);
    void OnFactionDataChanged(VariantList* args);
    void OnGuildDataChanged(VariantList* args);
    // The billboard of the avatar the first argument names, which need not be this one.
    void OnBillboardChange(VariantList* args);
    void OnDaylightDragon(VariantList* args);
    void OnPlasmaGlobeHeartStyle(int32_t style, int32_t mode);
    void OnRiftCape(VariantList* args);
    // The mask's two settings, indices below 5; a call with any other value is refused whole.
    void OnCernuousMask(VariantList* args);
    // Sound names from the server: a name that is not a safe relative path is refused with a log line.
    void OnPlayPositioned(const std::string& file);
    void OnWepSfx(VariantList* args);

    // Tiles around avatars (NetAvatarTileEffects.cpp): effects of entering tiles, seats, treadmills and
    // water, every frame; the timed traps near an avatar (the local player dies in them, others keep
    // them cycling); the punch particles of a remote punch by hand item; the local player's punch
    // target in front of it.
    void UpdateTileEffects();
    void UpdateTimedTiles();
    void PlayPortalEffects(Tile* tile);
    void PlayTilePunchEffect(Tile* tile);
    void UpdatePunchTarget();

    // The tile under the local player, once a frame after the collision probe (NetAvatarTileUnder.cpp).
    void UpdateTileUnderAvatar();

    // The local player's tile overlays (NetAvatarTileOverlays.cpp), drawn over the tiles around it
    // before the avatar, in this order: the numbered tile grid of a world whose grid switch is on, the
    // tiles in reach that the selected item can act on, and in music mode the note letters in reach
    // with a band over the player's column. DrawTileOverlays draws nothing for other avatars.
    void DrawTileOverlays();
    void DrawTileIndexGrid();
    void DrawReachPreview();
    void DrawMusicOverlay();
    void DrawMusicColumnHighlight(int32_t tileIndex);
    // The pull of the switched-on pull tiles `tiles` (tile indices) on an avatar centred at `from` and
    // falling at `fallSpeed`: toward the nearest whose range holds it, (0, 0) when none does.
    // `tileIndex` gets that tile's index (-1 for none), `atCentre` whether it is within half a tile
    // of its centre on both axes (NetAvatarTileEffects.cpp).
    CL_Vec2<float> GetPullTowardsTiles(const std::set<uint16_t>& tiles, CL_Vec2<float> from, float fallSpeed,
                                       bool* atCentre, int32_t* tileIndex) const;
    // This frame's pull on the local player, added to its speeds for the frame's probe and move.
    CL_Vec2<float> m_framePull;
    // Hand items that punch only with a pack on the back: false, with the missing pack named in the
    // avatar's talk bubble, when it lacks one; else true, with the punch effect its pack gives
    // (NetAvatarEffects.cpp).
    bool CheckBackpackRequirement();

    // Paintball hits (NetAvatarPaintball.cpp).
    void OnAvatarBePaintBalled(int32_t paintItem, int32_t sourceNetID);
    void OnTileBePaintballed(int32_t paintItem, int32_t tileIndex);
    void OnHitVFX(int32_t item) { m_renderData.StartHitVfx(item); }

    // The server's strikes of this avatar at a tile, shown there by the render state: a hit that
    // leaves the tile, a break, and a harvested tree (its sound at the avatar, then the break).
    void OnTileHitEffect(Tile* tile) { m_renderData.ShowTileHit(tile); }
    void OnTileBreakEffect(Tile* tile) { m_renderData.ShowTileBreak(tile); }
    void OnTreeHarvested(Tile* tile)
    {
        PlayPositionedSound("audio/tree_harvest.wav");
        m_renderData.ShowTileBreak(tile);
    }

    AvatarServerValues m_serverValues;
    // The carried tiles and tile cues; the server drives only the local player's.
    TouchedTiles m_touchedTiles;

private:
    void UpdateLocal(float dt, uint32_t frameMs);
    void UpdateRemoteMove();
    void MoveLocal(float dt);
    std::optional<bool> CollideHead(Tile* tile, const ItemInfo& item, float* speedX, float* speedY, bool horizontal);
    bool TryWallCling(Tile* tile, float* speedX, float* speedY);
    void SetPendingTile(int32_t tileX, int32_t tileY, int32_t value);
    // The trail and dust of a running dash, at the render position, facing the render direction.
    void StartDashEmitters();
    void ApplyRemoteEvents(const ZezuUpdatePacket& newest);
    // The push reaction: the second weapon sound (or the default punch sound) at the avatar, unless
    // the world silences pushes (the render state's PlayPunchSound decides).
    void PlayPushSound();
    void PushLocalPlayerFrom(Tile* tile);
    Tile* GetTileAt(int32_t tileX, int32_t tileY) const;
    bool IsGhost() const { return (m_stateFlags & 0x1) != 0; }
    static constexpr uint32_t kSmileFace = 1;
    static constexpr uint32_t kFrownFace = 3;
    void ReactWithFace(uint32_t face);
    bool IsSwitchTileOn() const;
    // Steps of UpdateTileUnderAvatar.
    void ShowTileLabel(const Tile& tile, const TileUnderAvatarLabel& label, bool selling);
    void UseTreeBoots(Tile& tree, int32_t selected);
    void ActivateTile(Tile& tile);
    void ActivateTriggerTile(Tile& tile);
    void EnterDoorTile(Tile& door);
    void ShowSellingLabel(const Tile& tile);
    // The tint from the displayed pants' colour record, else the skin colour.
    void UpdateTintColor();
    // The paint shot's emitter from `from` to `to` and its sound, at most every 150 ms.
    void ShowPaintShot(int32_t paintItem, CL_Vec2<float> from, CL_Vec2<float> to);

    std::unique_ptr<NetControllerBase> m_pController;
    std::unique_ptr<AvatarPacketReceiver> m_pPacketReceiver;
    std::unique_ptr<AvatarPacketSender> m_pPacketSender;
    // The local avatar's face toward the world model, installed while it lives.
    std::unique_ptr<NetAvatarWorldLink> m_pWorldLink;
};

// Whether the avatar's charged punch is armed.
bool IsChargedPunchArmed(const NetAvatar& avatar);
// The worn ids with each id that `links` maps replaced by its mapped item (empty slots stay empty).
void ApplyTransmuteLinks(const uint16_t* worn, const std::map<int32_t, int32_t>& links, uint16_t* displayed);
// The tile at the centre of the avatar's collision rectangle, or null.
Tile* GetTileUnderAvatar(const NetAvatar& avatar);
// The solid tile one pixel below the rectangle (centre, then left, then right), else the centre one.
Tile* GetGroundTileUnderAvatar(const NetAvatar& avatar);
// The point itself when strictly inside the rectangle; else where the line toward the centre crosses
// the rectangle's edge.
CL_Vec2<float> ClipPointToRect(CL_Vec2<float> point, const CL_Rect<float>& rect);
