// The item cases of the tile drawing that decide how a tile is placed or which cell it shows: tiles
// that emit particles or notice two avatars on them, swinging and age-scaled foregrounds, tiles that
// count down, animated backgrounds and foregrounds, death traps, machines and displays with the item
// they hold, squashing and swaying tiles of the late pass.
#include "world/WorldRenderer.h"

#include "engine/core/Alignment.h"
#include "engine/core/EngineColor.h"
#include "engine/renderer/SurfaceAnim.h"
#include "engine/util/ColorUtils.h"
#include "engine/util/MathUtils.h"
#include "engine/util/RandomUtils.h"
#include "source/App.h"
#include "source/avatar/AvatarHost.h"
#include "source/avatar/NetAvatar.h"
#include "source/avatar/NetBase.h"
#include "source/avatar/NetObjectManager.h"
#include "source/items/ItemIcons.h"
#include "source/items/ItemInfo.h"
#include "source/items/ItemInfoManager.h"
#include "source/items/ItemPredicates.h"
#include "source/items/ItemsAccess.h"
#include "world/ILocalPlayer.h"
#include "world/ItemPeriod.h"
#include "world/JointedFigure.h"
#include "world/Tile.h"
#include "world/TileDraw.h"
#include "world/TileExtraRoles.h"
#include "world/TileGadgets.h"
#include "world/WorldClock.h"
#include "world/WorldLinks.h"
#include "world/WorldSheetFiles.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr uint32_t kVisualsWhite = 0xFFFFFFFF;
constexpr int32_t kItemTypeSwinging = 35;
constexpr int32_t kItemTypeAgeScaled = 51;
constexpr int32_t kItemTypeTinted = 141;
constexpr int32_t kItemTypeMachine = 111;

// The count-down tiles that show one column per 188 ms of their remaining time, from a base cell.
struct CountdownTile {
    int32_t item;
    int32_t column;
    int32_t row;
};
// Each row names the leftmost of eight neighbouring cells: item 6402 uses columns 8 to 15 of row
// 2.
constexpr CountdownTile kCountdownTiles[] = {
    {5238, 0, 3}, {5666, 0, 3}, {6402, 8, 2}, {7116, 8, 3}, {8526, 4, 0}, {8712, 8, 3},
};

const CountdownTile* FindCountdownTile(int32_t item)
{
    for (const CountdownTile& row : kCountdownTiles) {
        if (row.item == item)
            return &row;
    }
    return nullptr;
}

float GraphicDetailSetting()
{
    App* app = GetExistingApp();
    return app ? app->GetVar("graphic_detail")->GetFloat() : 1.0f;
}

// The bob of an item shown by a machine or a display: 0 to 1, with a period of its own per item.
float HeldItemBob(int32_t id, uint32_t gameTick)
{
    // Periods run from 1000 to 1590 ms and repeat every 60 ids: id 242 gives 2420 % 600 = 20, so
    // 1020 ms. The id also shifts the phase, so two items side by side seldom move together.
    const auto period = static_cast<uint32_t>(1000 + (10 * id) % 600);
    return (SinPulse(period, gameTick + static_cast<uint32_t>(10 * id)) + 1.0f) / 2.0f;
}

// A tile's phase by its place in the grid.
uint32_t GridPhase(const Tile& tile, uint32_t gameTick) { return gameTick + 100u * tile.m_x + 100u * tile.m_y; }

bool IsTwoCellMachine(int32_t id) { return id == 6946 || id == 6948; }


// False for null and for any object that is not a NetAvatar, as the cast gives null for both.
bool IsOnGround(const NetBase* object)
{
    const auto* avatar = dynamic_cast<const NetAvatar*>(object);
    return avatar && (avatar->m_stateFlags & AvatarStateFlags::kOnGround) != 0;
}

}  // namespace

uint32_t TileDraw::Remaining() const
{
    if (!tile)
        return 0;
    // Subtracting unsigned and then reading the result as signed keeps this right when the tick
    // counter wraps: timer 5 at tick 0xFFFFFFFB leaves 10. A timer already past turns negative and
    // counts as 0.
    const auto left = static_cast<int32_t>(tile->m_timer - gameTick);
    return left > 0 ? static_cast<uint32_t>(left) : 0;
}

// Needs a tile, unlike Remaining and Extra, which accept null; callers check first.
float TileDraw::GlowPulse() const
{
    const int32_t period = item.animInterval;
    // Each column runs a tenth of the period ahead and each row a thirteenth, so the glow travels
    // over the grid as a wave. With a period of 1300 that is 130 ms per column and 100 ms per row.
    const uint32_t phase = gameTick + static_cast<uint32_t>(period > 0 ? period / 13 : 0) * tile->m_y +
                           static_cast<uint32_t>(period > 0 ? period / 10 : 0) * tile->m_x;
    return (SinPulse(static_cast<uint32_t>(std::max(period, 0)), phase) + 1.0f) * 0.5f;
}

TileExtra* TileDraw::Extra() const { return tile ? tile->m_extra.get() : nullptr; }

void WorldRenderer::PlayPendingTileSound(TileDraw& d)
{
    if (d.tile->m_backgroundSoundPending == 0)
        return;
    // The request is cleared before the sound is looked up, so it plays once per request, and a
    // request on an item without a sound file is dropped.
    d.tile->m_backgroundSoundPending = 0;
    if (!d.item.extraFile.empty())
        PlayTileSound(*d.tile, d.item.extraFile);
}

// Makes the changes to cell and colour that must be in place before the main cell is drawn, and
// draws or emits what does not depend on that cell.
void WorldRenderer::ApplyEarlyItemCases(TileDraw& d)
{
    Tile& tile = *d.tile;
    const TileExtra* extra = d.Extra();
    const int32_t id = d.item.id;
    const CL_Vec2<float> worldCentre = tile.GetCenterPos();
    if (id == 2946 && d.IsForeground()) {
        const int32_t shown = extra ? ExtraItemId(*extra) : 0;
        // Item 2946 has three cases. In the early pass a given colour selects the cell one row
        // higher, and low detail draws the shown item's icon here. In the late pass the tile takes
        // the colour of the shown item's box style.
        if (!d.latePass && d.colorInput != 0) {
            d.cell -= d.sprite.columns;
        } else if (!d.latePass && GraphicDetailSetting() < 0.5f && shown != 0) {
            DrawTileItemIcon(shown, d.position, d.Zoom().x, -1, ICON_NO_COUNT);
            return;
        } else if (d.latePass && d.colorInput == 0 && shown != 0) {
            d.color = GetItemBoxStyleColor(GetItemBoxStyle(GetItemInfoManager()->GetItem(shown)));
        }
    }
    if (id == 4432 && d.IsForeground() && !d.latePass && d.colorInput == 0 && extra && extra->m_value != 0 && d.usable)
        d.sprite.DrawAt(7 + GetChemicalColumn(extra->m_value), 9, d.position, kAlignTopLeft, d.color, d.flip);
    if (id == 3548 && d.colorInput == 0 && extra && extra->m_value != 0)
        DrawTileItemIcon(extra->m_value, d.position, d.Zoom().x, -1, ICON_NO_COUNT);
    if ((tile.m_flags & TILEFLAG_ON) != 0) {
        // These chances are rolled on each draw of a switched-on tile: two in three, one in five,
        // and one in a hundred.
        if (id == 10444 && RandomInt(3) != 0)
            StartEmitter(594, worldCentre, 0);
        if (id == 11252 && RandomInt(5) == 0)
            StartEmitter(906, worldCentre, 0);
        if (id == 10682 && RandomInt(100) == 0)
            StartEmitter(674, worldCentre, 0);
    }
    if (id == 5660) {
        // The second search leaves out the avatar already found, so one avatar alone never counts
        // as two.
        const NetObjectManager* objects = GetAvatarHost().GetNetObjects();
        const NetBase* first = objects ? objects->FindAvatarOverlappingTile(&tile, nullptr) : nullptr;
        const NetBase* second = first ? objects->FindAvatarOverlappingTile(&tile, first) : nullptr;
        if (!second) {
            // Holding the timer at the present moment while the pair is incomplete makes the
            // effect start at once when the second avatar arrives.
            tile.SetTimeFromNow(0);
        } else if (d.Remaining() == 0) {
            // While both stay, the effect repeats no sooner than every 250 ms. It is emitter 58
            // when both stand on the ground, otherwise 57.
            tile.SetTimeFromNow(250);
            StartEmitter(IsOnGround(first) && IsOnGround(second) ? 58 : 57, worldCentre, 0);
        }
    }
}

// True means the tile has been drawn here. False leaves it to the usual drawing, possibly with
// d.cell changed on the way, as for items 6154 and 8528. The order of the cases matters, since the
// first match returns.
bool WorldRenderer::DrawItemCase(TileDraw& d)
{
    if (!d.usable)
        return false;
    const Tile& tile = *d.tile;
    const ItemInfo& item = d.item;
    const uint32_t r = d.Remaining();
    const auto remaining = static_cast<int32_t>(r);
    const CL_Vec2<float> centre = d.Centre();
    const CL_Vec2<float> zoom = d.Zoom();
    const TileSprite& sprite = d.sprite;
    const uint32_t t = d.gameTick;
    const int32_t shown = d.shown;
    if (d.IsForeground()) {
        if (item.type == kItemTypeSwinging) {
            // The tile swells as its health falls: 0.9 of its size at full health, 1.9 at none.
            const float growth = 1.9f - d.tile->GetHealthFraction();
            sprite.Draw(d.cell, centre, kAlignCenter, d.color, d.flip, SinPulseSystem(2000) * 10.0f,
                        {growth * zoom.x, growth * zoom.y});
            return true;
        }
        if (item.type == kItemTypeAgeScaled) {
            const float age = d.Extra() ? static_cast<float>(d.Extra()->GetTreeAge()) : 0.0f;
            // Starts at 0.3 of full size and reaches 2.0 at age 2000. The bottom anchor keeps it
            // standing on the ground as it grows.
            const float scale = age / 2000.0f * 1.7f + 0.3f;
            sprite.Draw(d.cell, d.Bottom(), kAlignBottomCenter, d.color, d.flip, 0.0f, {scale * zoom.x, scale * zoom.y});
            return true;
        }
        if (shown == 10208) {
            // Steps from column 14 down over 1500 ms. With 1 ms left the division gives 8 and so
            // column 6, which the lower limit holds at 7. At rest it shows column 14 again.
            const int32_t column = remaining >= 1 ? std::max(14 - (1500 - remaining) / 187, 7) : 14;
            sprite.DrawAt(column, 31, centre, kAlignCenter, d.color, d.flip);
            return true;
        }
        if (shown == 7524 && remaining >= 1) {
            // Runs from column 7 at 2000 ms left down to 0 at the end. When the timer is out, this
            // item falls through to the usual drawing.
            const int32_t column = 7 - (2000 - remaining) / 251;
            // The picture is two tiles tall: its lower half lies one sheet row further down and is
            // drawn 32 units below.
            sprite.DrawAt(column, 10, {centre.x, centre.y + 32.0f * zoom.y}, kAlignCenter, d.color, d.flip);
            sprite.DrawAt(column, 9, centre, kAlignCenter, d.color, d.flip);
            return true;
        }
        if (shown == 7286) {
            // Same count as item 7524, but the idle tile keeps showing column 7 at double height.
            const int32_t column = remaining >= 1 ? 7 - (2000 - remaining) / 251 : 7;
            PlayPendingTileSound(d);
            sprite.DrawAt(column, 14, {centre.x, centre.y + 32.0f * zoom.y}, kAlignCenter, d.color, d.flip);
            sprite.DrawAt(column, 13, centre, kAlignCenter, d.color, d.flip);
            return true;
        }
        if (const CountdownTile* countdown = FindCountdownTile(shown)) {
            // The 3000 ms run goes through the cells and back. At 3000 left f is 0 and the last
            // column shows, around 1500 the first, at 0 the last again. Dividing by 188 keeps 1500
            // at 7, where 187 would give 8 and leave the strip.
            const int32_t f = remaining < 1501 ? remaining : 3000 - remaining;
            PlayPendingTileSound(d);
            sprite.DrawAt(countdown->column + 7 - f / 188, countdown->row, centre, kAlignCenter, d.color, d.flip);
            return true;
        }
    }
    // Dice come after the foreground cases but before the background ones, so they roll on either
    // layer, and only when no colour is given.
    if (d.colorInput == 0 && DrawRollTile(d))
        return true;
    if (d.background && item.id == 5258) {
        // Three steps of 200 ms show columns 0, 1 and 3; column 2 is passed over.
        uint32_t k = (t / 200u) % 3u;
        if (k == 2)
            k = 3;
        sprite.DrawAt(item.textureX + static_cast<int32_t>(k), item.textureY, centre, kAlignCenter, d.color, d.flip);
        return true;
    }
    if (d.background)
        return false;
    if (shown == 5240) {
        // The first cell is the rest state; while the timer runs, the next two alternate every 200
        // ms.
        const int32_t k = remaining >= 1 ? static_cast<int32_t>((t / 200u) & 1u) + 1 : 0;
        sprite.DrawAt(item.textureX + k, item.textureY, centre, kAlignCenter, d.color, d.flip);
        return true;
    }
    if (IsDeathTrapBlockItem(shown)) {
        DrawDeathTrap(d);
        return true;
    }
    if (shown == 5714) {
        // The lamp follows the local player's state bit 0x200, not anything in the tile, so all
        // tiles of this item light together. Without a local player they are dark.
        const ILocalPlayer* player = GetLocalPlayerLink();
        const bool lit = player && (player->GetStateFlags() & 0x200) != 0;
        sprite.DrawAt(item.textureX + (lit ? 1 : 0), item.textureY, centre, kAlignCenter, d.color, d.flip);
        return true;
    }
    if (shown == 5364) {
        sprite.DrawAt(item.textureX, item.textureY, centre, kAlignCenter, d.color, d.flip);
        if (remaining > 0)
            sprite.DrawAt(item.textureX + 1, item.textureY, {centre.x, centre.y - 30.0f * zoom.y}, kAlignCenter, d.color,
                          d.flip);
        return true;
    }
    if (shown == 10758) {
        // For this item the timer holds the moment of the last switch, so the elapsed time is
        // taken from it instead of the time left.
        const auto sinceSwitch = static_cast<int32_t>(t - tile.m_timer);
        const bool on = (tile.m_flags & TILEFLAG_ON) != 0;
        int32_t column = item.textureX;
        // The figure is still drawn for 500 ms after switching off, which gives it time to finish
        // its movement.
        if (on || sinceSwitch <= 500) {
            DrawJointedFigure({centre.x, centre.y + 6.0f * zoom.y}, d.color, on, sinceSwitch, 500,
                              std::fabs(PositionNoise(tile.GetPixelPos())), zoom);
            // Four cells of 100 ms each, right after the rest cell.
            column = item.textureX + 1 + static_cast<int32_t>((t / 100u) & 3u);
        }
        sprite.DrawAt(column, item.textureY, centre, kAlignCenter, d.color, d.flip);
        return true;
    }
    if (item.type == kItemTypeTinted) {
        // Without an extra there is no stored tint, and white takes its place.
        const uint32_t tint = d.Extra() ? ExtraTint(*d.Extra()) : kVisualsWhite;
        sprite.DrawAt(item.textureX, item.textureY, centre, kAlignCenter, CombineColors(d.color, tint, 1.0f), d.flip);
        return true;
    }
    if (shown == 6154 || shown == 8528) {
        const uint32_t since = t - tile.m_stateTick;
        // The cell as it is shows from just over 200 ms after the state change until 200 ms past
        // the item's interval: with 1000, from 201 to 1200 ms. Outside that time a switched-off
        // tile shows the cell two further on.
        const bool showing = since > 200u && since <= static_cast<uint32_t>(std::max(item.animInterval, 0)) + 200u;
        if (!showing && (tile.m_flags & TILEFLAG_ON) == 0)
            d.cell += 2;
    }
    return false;
}

// Draws the two-step trap cell, then the extra effect of a trap that has just been set off. The
// cell follows the game clock, but the trigger stamp is compared with the system clock.
void WorldRenderer::DrawDeathTrap(TileDraw& d)
{
    const ItemInfo& item = d.item;
    const CL_Vec2<float> centre = d.Centre();
    const CL_Vec2<float> zoom = d.Zoom();
    const int32_t bit = static_cast<int32_t>((d.gameTick / 200u) & 1u);
    d.sprite.DrawAt(item.textureX + bit, item.textureY, centre, kAlignCenter, d.color, d.flip);
    Tile& tile = *d.tile;
    const uint32_t stamp = tile.m_animStart;
    // A stamp of 0 means the trap is not running. The test for a stamp ahead of the clock must
    // come before the subtraction, which would otherwise wrap to a huge number.
    if (stamp == 0 || d.systemTick < stamp ||
        d.systemTick - stamp > static_cast<uint32_t>(std::max(item.animInterval, 0)))
        return;
    if (d.shown == 5274) {
        if (SurfaceAnim* page = LoadWorldSheet("game/tiles_page9.hxtex")) {
            // The picture hovers 18 to 30 units above the centre.
            const float rise = SinPulseGame(2000) * 6.0f + 24.0f;
            page->BlitScaledAnim(centre.x - 16.0f * zoom.x, centre.y - rise * zoom.y, bit == 1 ? 3 : 2, 5, zoom,
                                 kAlignTopLeft, kVisualsWhite);
        }
    } else if (d.shown == 6994) {
        SpawnEffect(97, tile.GetCenterPos(), 6994.0f, 0.0f, 0, 0);
        // Clearing the stamp makes the effect appear once per trigger; left set, it would spawn on
        // each draw until the interval ended.
        tile.m_animStart = 0;
    }
}

// Draws the held item first and the housing over it, then the lights that tell the machine's
// state. Returns false when the tile is no machine or display, or lacks the data for it.
bool WorldRenderer::DrawMachineTile(TileDraw& d)
{
    const TileExtra* extra = d.Extra();
    const ItemInfo& item = d.item;
    const bool display = item.type == 123 || item.type == 124 || item.type == 125;
    if (d.background || !extra || !d.usable || (item.type != kItemTypeMachine && !display))
        return false;
    // The slot record counts only for the two extra types that use it. Machines require it, while
    // displays can do without.
    const SlotRecord* record = extra->m_slot && (extra->m_type == kExtraSlot || extra->m_type == kExtraStorage)
                                   ? extra->m_slot.get()
                                   : nullptr;
    // A machine without its record has nothing to show.
    if (item.type == kItemTypeMachine && !record)
        return false;
    const uint32_t q = d.systemTick / 200u;
    const bool evenStep = q % 2u == 0;
    const int32_t x = item.textureX;
    const int32_t y = item.textureY;
    const CL_Vec2<float> centre = d.Centre();
    const CL_Vec2<float> worldCentre = d.tile->GetCenterPos();
    auto cell = [&](int32_t column) { d.sprite.DrawAt(column, y, centre, kAlignCenter, d.color, d.flip); };
    auto held = [&](int32_t id, CL_Vec2<float> at, float half) {
        // The bob lowers the item by up to 3 units, scaled by its size.
        CL_Vec2<float> offset{8.0f * half, (8.0f + 3.0f * HeldItemBob(id, d.gameTick)) * half};
        DrawWorldItem(id, at, offset, 0, half, false, 0, nullptr, false, false, false);
    };
    const bool pairMachine = IsTwoCellMachine(item.id);
    if (item.type == kItemTypeMachine) {
        const auto id = static_cast<int32_t>(record->m_itemID);
        const auto amount = static_cast<int32_t>(record->m_amount);
        const bool running = record->m_byteA != 0;
        const bool ready = record->m_byteB != 0;
        const auto j = static_cast<int32_t>(q % 4u);
        if (id != 0)
            held(id, worldCentre - CL_Vec2<float>(8.0f, 9.0f), 1.0f);
        cell(x);
        // A ready machine cycles through the four cells from x + 2, one every 200 ms; one that is
        // not ready shows x + 1.
        if (id != 0)
            cell(ready ? x + 2 + j : x + 1);
        // The running light has four cells too, from x + 6, or from x + 2 in the two-cell
        // machines.
        if (running)
            cell(x + j + (pairMachine ? 2 : 6));
        // Warns when the stock is within 25 of the limit in the extra's value: with a limit of
        // 100, from 76 on. The even step makes it blink, 200 ms on and 200 ms off.
        if (amount > extra->m_value - 25 && amount != 0 && evenStep)
            cell(x + (pairMachine ? 7 : 11));
        // Blinks when an item is set but its stock is used up. Machines other than the pair must
        // also be ready.
        if (amount == 0 && id != 0 && evenStep && (pairMachine || ready))
            cell(x + (pairMachine ? 6 : 10));
        return true;
    }
    const int32_t value = extra->m_value;
    const int32_t stockA = ExtraStockA(*extra);
    const int32_t stockB = ExtraStockB(*extra);
    // The display's light moves only while its second stock is not 0; otherwise it rests on the
    // first cell.
    const int32_t j = stockB != 0 ? static_cast<int32_t>(q % 4u) : 0;
    if (value != 0 && item.type == 125) {
        // The first item's id is the sum of two numbers cut to 16 bits, so a large second number
        // works as a step back: 10 + 65534 gives 8.
        held((value + ExtraItemId(*extra)) & 0xFFFF, worldCentre - CL_Vec2<float>(8.0f, 9.0f), 0.5f);
        // The second item comes from the slot record, at half size like the first, and sits to its
        // lower right.
        if (record)
            held(static_cast<int32_t>(record->m_itemID), worldCentre - CL_Vec2<float>(0.0f, 4.5f), 0.5f);
    } else if (value != 0) {
        held(value, worldCentre - CL_Vec2<float>(8.0f, 9.0f), 1.0f);
    }
    cell(x);
    if (value != 0)
        cell(x + 1 + j);
    // Types 123 and 124 end here with their out-of-stock cell; the rest is for type 125.
    if (item.type != 125) {
        if (stockA == 0)
            cell(x + 5);
        return true;
    }
    if (record) {
        const auto id = static_cast<int32_t>(record->m_itemID);
        const auto amount = static_cast<int32_t>(record->m_amount);
        // Here the limit depends on the item, not on the extra, and the warning starts 25 below
        // it: at 4975 for a limit of 5000.
        const int32_t full = pairMachine ? 1500 : (item.id == 6954 ? 3000 : 5000);
        if (stockA >= 1 && stockB != 0 && id != 0)
            cell(x + 6 + j);
        if (amount >= full - 25 && amount != 0 && evenStep)
            cell(x + 11);
        if (amount == 0 && id != 0 && evenStep)
            cell(x + 10);
    }
    if (stockA == 0)
        cell(x + 12);
    return true;
}

// Draws the tile in its moving shape and returns true, or returns false to leave the ordinary cell
// in place. Items 3266 and 3268 move only in the late pass, and on either layer; the others are
// foreground cases without a pass test.
bool WorldRenderer::DrawLatePassMotion(TileDraw& d)
{
    const Tile& tile = *d.tile;
    const int32_t shown = d.shown;
    const CL_Vec2<float> zoom = d.Zoom();
    const uint32_t r = d.Remaining();
    const bool on = (tile.m_flags & TILEFLAG_ON) != 0;
    const float period = static_cast<float>(d.item.animInterval);
    if (d.latePass && (shown == 3266 || shown == 3268)) {
        // The phase grows by 100 per column and row, so neighbours move one after another. The
        // negative half is damped: the tile shrinks to 0.4 of its size but swells to only 1.09.
        // Item 3266 changes in width, 3268 in height.
        float e = SinPulse(2000, GridPhase(tile, d.gameTick)) * 0.6f;
        if (e < 0.0f)
            e *= 0.15f;
        const CL_Vec2<float> scale = shown == 3266 ? CL_Vec2<float>{zoom.x * (1.0f - e), zoom.y}
                                                   : CL_Vec2<float>{zoom.x, zoom.y * (1.0f - e)};
        d.sprite.Draw(d.cell, d.Centre(), kAlignCenter, d.color, d.flip, 0.0f, scale);
        return true;
    }
    if (d.background)
        return false;
    auto drawSquashed = [&](CL_Vec2<float> scale, bool flip) {
        d.sprite.Draw(d.cell, d.Bottom(), kAlignBottomCenter, d.color, flip, 0.0f, scale);
    };
    if (shown == 3270 && r > 0) {
        const float done = PeriodRatio(r, d.item.animInterval);
        // The height drops fast and comes back slowly: ratio 1 gives full height, 0.95 half, and
        // just above 0.9 almost none. From 0.9 down to 0 it rises from 0.1 to full again.
        const float k = done > 0.9f ? 1.0f - (1.0f - done) * 10.0f : 1.0f - done;
        drawSquashed({zoom.x, zoom.y * k}, d.flip);
        return true;
    }
    if (shown == 3772) {
        float k = 0.0f;
        // Switched on, the tile rises over 500 ms: 400 left gives 0.2 of its height. Switched off,
        // it sinks over the same time.
        if (on)
            k = r < 1 ? 1.0f : (500.0f - static_cast<float>(r)) / 500.0f;
        else if (r >= 1)
            k = static_cast<float>(r) / 500.0f;
        if (k > 0.0f)
            drawSquashed({zoom.x, zoom.y * k}, false);
        // True even at height 0, so that the tile stays hidden instead of showing its ordinary
        // cell.
        return true;
    }
    if (shown == 3496 && r > 0 && period > 0.0f) {
        // A period is four full turns of 2 each. The test for a period above 0 keeps this division
        // valid.
        float f = static_cast<float>(r) / period * 8.0f;
        while (f > 2.0f)
            f -= 2.0f;
        // Between 0.5 and 1.5 the back of the turning tile is seen, so the picture is mirrored.
        const bool flip = (f > 0.5f && f <= 1.5f) ? !d.flip : d.flip;
        float w = 0.5f - f;
        if (f > 1.5f)
            w = f - 1.5f;
        else if (f > 1.0f)
            w = 1.5f - f;
        else if (f > 0.5f)
            w = f - 0.5f;
        // The width is greatest at 0, 1 and 2 and least at 0.5 and 1.5. The lower limit of 0.1
        // keeps a thin edge visible when w reaches 0.
        drawSquashed({zoom.x * std::clamp(2.1f * w, 0.1f, 1.0f), zoom.y}, flip);
        return true;
    }
    if (shown == 3498 && (on || r > 0)) {
        // The height runs between half, at ratio 0, and full, at ratio 1.
        drawSquashed({zoom.x, zoom.y * (PeriodRatio(r, d.item.animInterval) * 0.5f + 0.5f)}, d.flip);
        return true;
    }
    return false;
}

// Moves d.drawAt instead of drawing the main cell, so the overlays that start from d.drawAt move
// along with the tile.
void WorldRenderer::ApplyLatePassOffsets(TileDraw& d)
{
    Tile& tile = *d.tile;
    const CL_Vec2<float> zoom = d.Zoom();
    if (d.latePass && (d.shown == 3262 || d.shown == 3264)) {
        float sway = SinPulse(2000, GridPhase(tile, d.gameTick)) * 10.0f;
        // The sway goes up to 10 units one way but only 1 the other. Item 3262 moves sideways,
        // mirrored when flipped, and 3264 mostly upwards.
        if (sway < 0.0f)
            sway /= 10.0f;
        if (d.shown == 3262)
            d.drawAt.x += (d.flip ? -sway : sway) * zoom.x;
        else
            d.drawAt.y -= sway * zoom.y;
        return;
    }
    if (d.latePass && d.shown == 3558) {
        const float side = d.flip ? 1.0f : -1.0f;
        // The two copies start to bob once the extra's age reaches 500.
        const bool grown = d.Extra() && d.Extra()->GetTreeAge() >= 500;
        const float bob = grown ? SinPulse(1000, GridPhase(tile, d.gameTick)) * 3.0f * zoom.y : 0.0f;
        d.sprite.Draw(d.cell, {d.drawAt.x + 3.0f * side * zoom.x, d.drawAt.y + 9.0f * zoom.y + bob}, kAlignTopLeft,
                      d.color, d.flip);
        // The first copy is drawn above, and this places the second, 6 units further to the side.
        // Its bob has the opposite sign, so one rises as the other sinks.
        d.drawAt = {d.drawAt.x + 9.0f * side * zoom.x, d.drawAt.y + 9.0f * zoom.y - bob};
        return;
    }
    if (!d.latePass && d.IsForeground() && d.shown == 7394 && d.Extra() && d.Extra()->m_value == 2) {
        // New random offsets on each draw make the tile shake, and three draws in ten also start
        // an emitter.
        d.drawAt.x += static_cast<float>(RandomRangeInt(-3, 3));
        d.drawAt.y += static_cast<float>(RandomRangeInt(-1, 1));
        if (RandomInt(10) < 3)
            StartEmitter(152, tile.GetCenterPos(), 0);
    }
}
