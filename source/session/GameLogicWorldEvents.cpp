// World events other than the team game: avatars pointing at tiles, mechanical tiles switching and
// puffing, world NPCs, the local player's activated tiles and the item locator.
#include "source/session/GameLogicComponent.h"

#include "engine/core/Log.h"
#include "source/avatar/NetAvatar.h"
#include "source/items/ItemInfo.h"
#include "source/items/ItemInfoManager.h"
#include "source/items/ItemsAccess.h"
#include "source/session/ZezuUpdatePacket.h"
#include "source/world/Tile.h"
#include "source/world/World.h"
#include "source/world/WorldClock.h"
#include "source/world/WorldNpcList.h"
#include "source/world/WorldRenderer.h"
#include "source/world/WorldTileMap.h"

#include <algorithm>
#include <iterator>

namespace {

// The animation state of the avatar's render state while it belches.
constexpr uint8_t kBelchAnimation = 21;
// The face an avatar pulls while it throws up, for as many seconds as the event's value.
constexpr uint32_t kBarfFace = 21;

constexpr int32_t kPuffEffect = 162;
constexpr int32_t kSparkleEffect = 154;
constexpr int32_t kExplosionEffect = 97;
constexpr int32_t kBelchEffect = 204;

// The two bits that vary between the four switch steps; switchFlags clears them before it sets the
// new step.
constexpr uint16_t kMechanismSwitchFlags = 0x220;

// The direction (0 right, 1 down, 2 left, 3 up) a steam source's pulse leaves in, by sub-kind.
struct SteamSourceRow {
    uint8_t kind;
    uint8_t direction;
};
// Needs a row for each sub-kind that shares the steam source case in HandleMechanismPacket,
// because the row found there is used without a check for a miss.
constexpr SteamSourceRow kSteamSources[] = {{0, 1}, {16, 3}, {18, 0}, {19, 2}};

const ItemInfo* TileItem(const Tile& tile)
{
    ItemInfoManager* items = GetItemInfoManager();
    return items ? items->GetItem(tile.m_foreground) : nullptr;
}

}  // namespace

// The avatar is found by netID, and byte3 chooses what happens to its pose: 0 passes true with the
// target tile, 2 passes false, and other values change nothing.
void GameLogicComponent::HandleTilePointingPacket(ZezuUpdatePacket* packet)
{
    if (!m_pWorld)
        return;
    NetAvatar* avatar = m_netObjectManager.GetObjectByNetID(packet->netID);
    if (!avatar)
        return;
    // The pose is the render state's own, with its rate-limited log line.
    if (packet->byte3 == 0 || packet->byte3 == 2)
        avatar->m_renderData.SetTileTargetPose(packet->byte3 == 0, packet->tileX, packet->tileY);
}

// Plays one step of a mechanical tile, chosen by byte3. Most steps belong to one item and do
// nothing if the tile's foreground is a different one, so an event for a tile that has since been
// replaced has no effect there.
void GameLogicComponent::HandleMechanismPacket(ZezuUpdatePacket* packet)
{
    // The helpers and cases below use the renderer without testing it, so nothing at all is
    // applied to the tile while there is none.
    if (!m_pWorld || !m_pWorldRenderer)
        return;
    Tile* tile = GetTileMap() ? GetTileMap()->GetTile(packet->tileX, packet->tileY) : nullptr;
    if (!tile)
        return;
    // Can be null; the sound and wait helpers below allow for that.
    const ItemInfo* item = TileItem(*tile);
    const CL_Vec2<float> centre = tile->GetCenterPos();
    auto playTileSound = [&] {
        if (item && !item->extraFile.empty())
            PlayPositionedSound(centre, item->extraFile);
    };
    // A negative interval is raised to 0 before the cast, which would otherwise turn it into a
    // huge unsigned wait. Without an item the wait is 0 as well.
    auto waitTickTime = [&] { tile->SetTimeFromNow(item ? static_cast<uint32_t>(std::max(0, item->animInterval)) : 0); };
    auto puff = [&](float value, float second = 0.0f) {
        m_pWorldRenderer->SpawnEffect(kPuffEffect, centre, value, second, 0, 0);
    };
    // Writes a step from 0 to 3 into the tile's flags. Steps 0, 1, 2 and 3 set 0x40, 0x240, 0x60
    // and 0x260: 0x40 is set each time, 0x200 marks an odd step and 0x20 the upper two. Clearing
    // 0x220 first keeps bits of the previous step from lingering.
    auto switchFlags = [&](int32_t step) {
        const uint16_t odd = (step & 1) != 0 ? 16 : 0;
        tile->ClearFlags(kMechanismSwitchFlags);
        tile->SetFlags(static_cast<uint16_t>((odd + step / 2 + 2) * 32));
    };
    const uint16_t foreground = tile->m_foreground;

    switch (packet->byte3) {
    case 0:
    case 16:
    case 18:
    case 19: {
        waitTickTime();
        playTileSound();
        // The four case labels are exactly the kinds in kSteamSources, so the search succeeds.
        // Sub-kind 16, for example, finds direction 3 and sends the pulse up.
        const auto* source = std::find_if(std::begin(kSteamSources), std::end(kSteamSources),
                                          [&](const SteamSourceRow& row) { return row.kind == packet->byte3; });
        m_pWorldRenderer->GetSteamManager()->AddPulse(packet->tileX, packet->tileY, source->direction);
        if (foreground == 3558)
            m_pWorldRenderer->SpawnEffect(kPuffEffect, {centre.x, tile->GetPixelPos().y}, 270.0f, 0.0f, 0, 0);
        return;
    }
    case 1:
    case 2:
        if (foreground != 3280)
            return;
        playTileSound();
        // Sub-kind 1 clears the flip and 2 sets it; either way the tile is then switched on with a
        // time of 3000.
        if (packet->byte3 == 1)
            tile->ClearFlags(TILEFLAG_FLIPPED);
        else
            tile->SetFlags(TILEFLAG_FLIPPED);
        tile->SetFlags(TILEFLAG_ON);
        tile->SetTimeFromNow(3000);
        return;
    case 3:
        if (foreground != 3284)
            return;
        waitTickTime();
        tile->SetFlags(TILEFLAG_ON);
        playTileSound();
        // The flip flag already on the tile picks the puff's value; this event does not change it.
        puff((tile->m_flags & TILEFLAG_FLIPPED) != 0 ? 180.0f : 0.0f);
        return;
    case 4:
    case 5:
        if (foreground != 3286)
            return;
        if (packet->byte3 == 4)
            tile->SetFlags(TILEFLAG_ON);
        else
            tile->ClearFlags(TILEFLAG_ON);
        puff(0.0f, 1.0f);
        playTileSound();
        return;
    case 6:
    case 7:
    case 8:
    case 9:
        // Maps 6 to 9 onto steps 0 to 3. Sub-kinds 10 to 13 below do the same and also play the
        // item's sound.
        switchFlags(packet->byte3 - 6);
        return;
    case 10:
    case 11:
    case 12:
    case 13:
        switchFlags(packet->byte3 - 10);
        playTileSound();
        return;
    case 14:
        if (foreground != 3498)
            return;
        // Switched on in silence; sub-kind 15 is the one that switches this item off, with the
        // sound and the puff.
        tile->SetFlags(TILEFLAG_ON);
        tile->SetTimeFromNow(1000);
        return;
    case 15:
        if (foreground != 3498)
            return;
        tile->ClearFlags(TILEFLAG_ON);
        playTileSound();
        puff(90.0f);
        return;
    case 17:
        m_pWorldRenderer->GetSteamManager()->MarkStop(tile);
        return;
    case 20:
    case 21:
        if (foreground != 3724)
            return;
        tile->SetTimeFromNow(1000);
        PlayPositionedSound(centre, "audio/spell1.wav");
        SpawnScatteredEffects(kSparkleEffect, centre);
        return;
    case 22:
        if (foreground != 3724)
            return;
        // The tile turns from 3724 into 3726 before the blast is shown. The effect still gets the
        // old item number, as its second value.
        tile->SetForeground(3726, 0, m_pWorld.get(), false);
        PlayPositionedSound(centre, "audio/bigboom.wav");
        m_pWorldRenderer->SpawnEffect(kExplosionEffect, centre, 0.0f, 3724.0f, 0, 0);
        return;
    case 23:
        if (foreground != 3770)
            return;
        tile->SetFlags(TILEFLAG_ON);
        tile->SetTimeFromNow(10000);
        return;
    case 24:
    case 25:
        if (foreground != 3772)
            return;
        if (packet->byte3 == 24)
            tile->SetFlags(TILEFLAG_ON);
        else
            tile->ClearFlags(TILEFLAG_ON);
        tile->SetTimeFromNow(500);
        PlayPositionedSound(centre, packet->byte3 == 24 ? "audio/hiss3.wav" : "audio/hiss4.wav");
        return;
    default:
        return;
    }
}

// Carries two sorts of message, told apart by byte3: the NPC list and its messages go to
// WorldNpcList, while kind 5 is about an avatar and is handled after the switch.
void GameLogicComponent::HandleWorldNpcPacket(ZezuUpdatePacket* packet)
{
    if (!m_pWorld)
        return;
    const uint8_t kind = packet->byte3;
    WorldNpcList* npcs = GetWorldNpcList();
    switch (kind) {
    case 0: {
        const uint8_t* extra = GetExtraData(packet);
        size_t offset = 0;
        // A list refused is logged and leaves the one before.
        if (extra && packet->extraDataLength > 0)
            (void)npcs->Load(extra, packet->extraDataLength, &offset);
        return;
    }
    case 1:
    case 2:
    case 3:
    case 4:
    case 6:
    case 7:
    case 9:
        // The NPC list gets the kind along with the raw fields, so what each of them means for a
        // given kind is decided there.
        npcs->OnNpcMessage(kind, packet->byte2, packet->byte1, {packet->posX, packet->posY},
                           {packet->speedX, packet->speedY}, packet->tileX, packet->tileY, packet->valueF2);
        return;
    case 5:
        // Leaves the switch for the avatar part below; each other kind has returned by then.
        break;
    default:
        return;
    }

    // For this kind tileX holds the avatar's net ID, not a tile column.
    NetAvatar* avatar = m_netObjectManager.GetObjectByNetID(packet->tileX);
    if (!avatar)
        return;
    AvatarRenderData& look = avatar->m_renderData;
    const uint8_t value = packet->byte2;
    switch (packet->byte1) {
    case 1:
        if (m_pWorldRenderer)
            m_pWorldRenderer->SpawnEffect(kBelchEffect, avatar->GetCenter(), 0.0f, 0.0f, 0, 0);
        // Each avatar shows the effect, but only the local player can die of it, and only if it is
        // still in the belch animation when the event arrives.
        if (avatar == m_pLocalPlayer && look.m_animState == kBelchAnimation)
            avatar->DieOnSpikes(nullptr);
        return;
    case 2:
        look.StartEating();
        return;
    case 3:
        look.SetEffectTimerB(value);
        return;
    case 4:
        // The same value drives the face and effect timer A, so the two are started with equal
        // lengths.
        avatar->SetFaceExpression(kBarfFace, value);
        look.SetEffectTimerA(value);
        PlayPositionedSound(avatar->GetCenter(), "audio/barf.wav");
        return;
    default:
        // Any byte1 other than 1 to 4, including 0, starts a belch.
        look.StartBelch(value);
        return;
    }
}

// Updates the local player's record of touched tiles and cues, with byte3 naming the part. The
// packet's fields are shared out differently per part: netID is a slot for part 0, and tileX is
// either a column or an on/off switch.
void GameLogicComponent::HandleActivatedTilesPacket(ZezuUpdatePacket* packet)
{
    if (!m_pWorld || !m_pLocalPlayer)
        return;
    WorldTileMap* map = GetTileMap();
    if (!map)
        return;
    // The carried tiles and cues are the local player's own record.
    TouchedTiles& touched = m_pLocalPlayer->m_touchedTiles;
    // Used by the flame, gong and door parts only, where 1 means on and any other number off. In
    // the other parts tileX is a column.
    const bool on = packet->tileX == 1;
    const CL_Vec2<float> position{packet->posX, packet->posY};
    switch (packet->byte3) {
    case 0:
        // A netID of -1 stands for all slots at once; otherwise it is the number of the slot that
        // receives the tile.
        if (packet->netID == -1)
            touched.ReleaseAll(true);
        else
            touched.SetSlotTile(packet->netID, map->GetTile(packet->tileX, packet->tileY));
        return;
    case 1:
        touched.SetFlame(on, position);
        return;
    case 2:
        touched.SetGong(on, position);
        return;
    case 3:
        // Only notes the position in m_activatedTiles; nothing is done to the tile here.
        m_activatedTiles.pendingX = packet->tileX;
        m_activatedTiles.pendingY = packet->tileY;
        return;
    case 4:
        touched.SetMarkerTile(map->GetTile(packet->tileX, packet->tileY));
        return;
    case 5:
        touched.SetDoor(on);
        return;
    default:
        return;
    }
}

// Starts or stops the item locator. The item ID travels in netID, and 0 means stop.
void GameLogicComponent::HandleItemLocatorPacket(ZezuUpdatePacket* packet)
{
    if (!m_pWorldRenderer)
        return;
    ItemLocator& locator = m_pWorldRenderer->GetItemLocator();
    const int32_t itemId = packet->netID;
    // Mode and item are filled in before Start is called. On a stop they keep their previous
    // values.
    if (itemId != 0) {
        locator.m_mode = packet->byte1;
        locator.m_itemId = itemId;
    }
    locator.Start(itemId != 0);
    // Done after Start and for a stop as well, so the locator holds no effect slot from an earlier
    // search.
    locator.m_effectSlot = locator.m_noEffect;
}
