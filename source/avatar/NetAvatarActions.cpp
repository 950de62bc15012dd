// The local player's action button (doors, punches and the charged punch) and the punch and place
// animations with their packet marks, which remote avatars replay through the same operations.
#include "avatar/NetAvatar.h"
#include "avatar/NetAvatarRules.h"

#include "avatar/AvatarHost.h"
#include "avatar/NetControllerBase.h"
#include "avatar/NetObjectManager.h"
#include "engine/gui/EntityAnimation.h"
#include "items/ItemInfo.h"
#include "items/ItemInfoManager.h"
#include "items/ItemsAccess.h"
#include "items/TeamGameState.h"
#include "session/ServerProtocolVersion.h"
#include "world/Tile.h"
#include "world/World.h"
#include "world/WorldObjectMap.h"
#include "world/WorldTileMap.h"

#include <algorithm>
#include <array>
#include <vector>

namespace {

using namespace NetAvatarRules;

namespace F = AvatarStateFlags;

// Serves three uses here: the inventory item DoAction requires before punching, the item ID sent
// with a punch's tile change request, and the m_punchEffect value that makes DoAction punch the
// tile under the avatar.
constexpr int32_t kActionFistItem = 18;
constexpr int32_t kMainDoorItem = 6;
// Compared with ItemInfo::type, not with an item ID like the constants around it.
constexpr int32_t kDoorTypeNotEntered = 43;
constexpr int32_t kChargeWeaponHand = 5480;
constexpr int32_t kChargeBlockingFace = 4288;
constexpr int32_t kPunchEffectCharge = 80;
constexpr float kPunchCooldownSeconds = 0.2f;
constexpr uint32_t kTutorialMessageMs = 1500;
// Servers from this protocol on expect a punch to close the inventory search's keyboard.
constexpr int32_t kSearchKeyboardProtocol = 104;
// Team flags lie about in flag games; only a team player without a flag may take one.
constexpr std::array<int32_t, 2> kTeamFlagItems = {1626, 5996};
// The charge levels rise at these times (ms since the charge began).
constexpr std::array<float, 3> kChargeLevelTimes = {501.0f, 1001.0f, 1501.0f};

}  // namespace

// Tries the choices in a fixed order and stops at the first that applies: a door underfoot, a
// punch on the avatar's own tile, disarming a charge, then a punch at the tiles ahead. The
// cooldown and freeze checks come first, so they hold back doors as well as punches.
void NetAvatar::DoAction()
{
    AvatarHost& host = GetAvatarHost();
    // A punch waits for its cooldown (unless a charge is armed) and never comes while knocked
    // back or dying.
    const uint8_t pose = m_renderData.m_animState;
    const bool canPunch = !(m_punchCooldown > 0.0f && m_bChargeArmed == 0.0f) && pose != kAnimHurt && pose != kAnimDying;
    if (!IsLocal() || (!canPunch && !IsAiming()))
        return;
    if (m_freezeState != 0 || (m_stateFlags & kStateFrozenInput) != 0)
        return;
    Tile* under = GetTileUnderAvatar(*this);
    if (!under)
        return;
    const ItemInfo* underItem = GetItemInfoManager()->GetItem(under->GetVisibleForeground());
    // Doors are handled before the inventory check, so entering one does not need the fist item. A
    // tile with door data whose item type is 43 falls through and is punched like other tiles.
    if (under->HasDoorExtra() && !(underItem && underItem->type == kDoorTypeNotEntered)) {
        EnterDoor(under, false);
        return;
    }
    if (!host.HasInventoryItem(kActionFistItem))
        return;
    if (m_punchEffect == kActionFistItem) {
        Punch(under);
        return;
    }
    if (m_wornClothes[kSlotHand] == kChargeWeaponHand && m_wornClothes[kSlotFace] != kChargeBlockingFace &&
        (m_stateFlags & kStateNoSpecialItems) == 0) {
        // A press while armed only disarms. Charge time and level stay as they are until
        // ResetChargedPunch clears them.
        if (m_bChargeArmed != 0.0f) {
            m_bChargeArmed = 0.0f;
            return;
        }
        if (m_chargeTime == 0.0f)
            m_bAiming = 1.0f;
    }
    WorldTileMap* map = GetTileMap();
    if (!map)
        return;
    NetObjectManager* objects = host.GetNetObjects();
    Tile* avatarTile = nullptr;
    Tile* last = nullptr;
    // Probes 32 and then 64 pixels ahead at the avatar's own height. Facing left from x = 100,
    // that is x = 68 and then x = 36.
    for (const float distance : {32.0f, 64.0f}) {
        const float x = m_pos.x + (m_bFacingLeft ? -distance : distance);
        Tile* tile = map->GetTileAtPixel({x, m_pos.y});
        if (!tile)
            continue;
        last = tile;
        // Keeps the nearer tile that holds another avatar, but the loop goes on: if that tile is
        // empty and the next one has a block, the block is punched instead.
        if (!avatarTile && objects && objects->FindAvatarOverlappingTile(tile, this))
            avatarTile = tile;
        if (tile->m_foreground == 0 && tile->m_background == 0)
            continue;
        // While aiming, the first tile with a block ends the search without a tile change request;
        // FireChargedShot sends its own.
        if (IsAiming())
            break;
        Punch(tile);
        host.SendTileChangeRequest(tile, kActionFistItem);
        return;
    }
    // A punch at an avatar or into the air reaches the server only through the state packet.
    Tile* target = avatarTile ? avatarTile : last;
    if (!target)
        return;
    if (IsAiming())
        m_renderData.StartAimedPunch(GetRect().GetCenter(), target->GetCenterPos());
    // Must follow StartAimedPunch, because Punch checks the current pose before deciding whether
    // to start the ordinary punch animation.
    Punch(target);
}

// Returns false only when the backpack requirement fails. The cooldown is set before that check,
// so a refused punch still costs 0.2 seconds.
bool NetAvatar::Punch(Tile* tile)
{
    m_punchCooldown = kPunchCooldownSeconds;
    if (!CheckBackpackRequirement())
        return false;
    if (IsLocal() && GetServerProtocolVersion() >= kSearchKeyboardProtocol)
        GetAvatarHost().CloseInventorySearchKeyboard();
    m_aimOffset = tile->GetCenterPos() - GetRect().GetCenter();
    // Only a punch made with no charge armed or running marks the state packet or arms a charge.
    // Later punches during a charge just refresh the aim offset and the animation.
    if (m_bChargeArmed == 0.0f && m_chargeTime == 0.0f) {
        if (m_wornClothes[kSlotHand] == kChargeWeaponHand && m_wornClothes[kSlotFace] != kChargeBlockingFace &&
            (m_stateFlags & kStateNoSpecialItems) == 0) {
            m_punchEffect = kPunchEffectCharge;
            m_renderData.m_punchEffectId = kPunchEffectCharge;
            m_bChargeArmed = 1.0f;
            m_chargeLevel = 0.0f;
            if (!IsLocal()) {
                // A remote avatar stores the target tile directly and returns before the packet
                // marks below, which are meant for the local player's charge.
                m_pendingTileX = tile->m_x;
                m_pendingTileY = tile->m_y;
                if (m_renderData.m_animState != kAnimAimTile)
                    m_renderData.HandlePunch(tile);
                return true;
            }
            AddPendingStateFlags(F::kChargeBegan);
        }
        AddPendingStateFlags(F::kAction | F::kPunched);
        SetPendingTile(tile->m_x, tile->m_y, 0);
    }
    if (m_renderData.m_animState != kAnimAimTile)
        m_renderData.HandlePunch(tile);
    return true;
}

// Unlike a punch, which passes 0, this puts the placed item's ID beside the tile. It sends no tile
// change request itself.
void NetAvatar::Place(Tile* tile, int32_t itemID)
{
    AddPendingStateFlags(F::kAction | F::kPlaced);
    SetPendingTile(tile->m_x, tile->m_y, itemID);
    m_renderData.StartPlaceOnTile(tile, itemID);
}

void NetAvatar::FireChargedShot(Tile* tile)
{
    // A remote avatar skips the sending and only has its charge cleared.
    if (IsLocal()) {
        AddPendingStateFlags(F::kAction | F::kChargedShot);
        SetPendingTile(tile->m_x, tile->m_y, 0);
        GetAvatarHost().SendTileChangeRequest(tile, kActionFistItem);
    }
    ResetChargedPunch();
}

void NetAvatar::ResetChargedPunch()
{
    m_chargeTime = 0.0f;
    m_chargeLevel = 0.0f;
    m_bChargeArmed = 0.0f;
    m_bAiming = 0.0f;
}

void NetAvatar::UpdateChargedPunch(uint32_t frameMs)
{
    if (m_bChargeArmed == 0.0f)
        return;
    if ((m_stateFlags & kStateNoSpecialItems) != 0) {
        ResetChargedPunch();
        return;
    }
    m_chargeTime += static_cast<float>(frameMs);
    for (size_t level = 0; level < kChargeLevelTimes.size(); ++level) {
        // The levels are tested in rising order, so one long frame can raise several. From zero, a
        // 1200 ms frame passes 501 and 1001 but not 1501, leaving level 2. The level stops at 3.
        if (m_chargeLevel == static_cast<float>(level) && m_chargeTime >= kChargeLevelTimes[level]) {
            m_chargeLevel = static_cast<float>(level + 1);
            AddPendingStateFlags(F::kChargeLevelRose | F::kAction);
        }
    }
}

void NetAvatar::ActivateRaceTile(Tile* tile)
{
    constexpr int32_t kRaceStart = 428;
    constexpr int32_t kRaceEnd = 430;
    const int32_t shown = tile->GetVisibleForeground();
    // A start tile is ignored while a race is running and an end tile while none is. Other tiles
    // always send the request, and the start tick is not changed here.
    if ((shown == kRaceStart && m_raceStartTick != 0) || (shown == kRaceEnd && m_raceStartTick == 0))
        return;
    GetAvatarHost().SendTileActivateRequest(tile);
}

bool IsChargedPunchArmed(const NetAvatar& avatar) { return avatar.m_bChargeArmed != 0.0f; }

// All refusals come before the first side effect, so a refused door leaves the camera, freeze
// state and dialogs untouched. The force argument bypasses only the pause menu check.
void NetAvatar::EnterDoor(Tile* tile, bool force)
{
    constexpr float kDoorZoom = 10.5f;
    constexpr uint32_t kDoorZoomMs = 1000;
    const int32_t shown = tile->GetVisibleForeground();
    if (shown == kMainDoorItem && (m_stateFlags2 & kStateFlagTutorial) != 0) {
        ShowTextMessage("You must complete the tutorial first!", kTutorialMessageMs, 0);
        return;
    }
    // This door opens only with item 9356 in the hand slot, and refuses without a message. It
    // reads m_clothes, whereas the punch code reads m_wornClothes.
    if (shown == 9358 && m_clothes[kSlotHand] != 9356)
        return;
    AvatarHost& host = GetAvatarHost();
    if (host.IsPauseMenuOpen() && !force)
        return;
    host.ZoomCamera(kDoorZoom, kDoorZoomMs);
    OnSetFreezeState(1);
    m_bEnteringDoor = true;
    host.CloseServerDialog();
    host.SendTileActivateRequest(tile);
    if (m_pController)
        m_pController->ReleaseActionAndJump();
    // The main door, and tiles without door data, show no loading message.
    if (tile->HasDoorExtra() && shown != kMainDoorItem)
        host.ShowLoadingMessage("Entering world");
}

void NetAvatar::PickUpTouchedObjects()
{
    if (IsGhost())
        return;
    WorldTileMap* map = GetTileMap();
    World* world = map ? map->GetWorld() : nullptr;
    if (!world)
        return;
    CL_Rect<float> rect = GetRect();
    std::vector<WorldObject*> touched;
    world->GetObjectMap().GetObjectsInRect(&rect, &touched);
    // Both conditions are needed: the player belongs to a team and carries no flag yet.
    const bool mayTakeTeamFlag = m_battleTeam != TeamGameState::kNoTeam && m_battleFlag == TeamGameState::kNoTeam;
    AvatarHost& host = GetAvatarHost();
    for (WorldObject* object : touched) {
        // Objects still appearing, or already being collected, are not fully shown.
        if (object->GetFadeFactor() != 1.0f)
            continue;
        const bool teamFlag = std::find(kTeamFlagItems.begin(), kTeamFlagItems.end(), object->itemID) != kTeamFlagItems.end();
        if (teamFlag && !mayTakeTeamFlag)
            continue;
        // Only asks for the pickup; the object is not removed from the map here.
        host.RequestObjectPickup(*object);
    }
}
