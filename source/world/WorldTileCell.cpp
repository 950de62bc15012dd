// Which cell of an item's sheet a tile layer shows: the neighbour code and the item's texture
// position by spread type, then the tile's state (timers, on/off, attachment, locks, item rules).
// Drawing has side effects here: state changes play their sounds when the tile is drawn.
#include "world/WorldRenderer.h"

#include "engine/renderer/SurfaceAnim.h"
#include "engine/util/OutsideNumberReads.h"
#include "engine/util/RandomUtils.h"
#include "source/items/ItemInfoManager.h"
#include "source/items/ItemsAccess.h"
#include "source/session/ServerProtocolVersion.h"
#include "world/ILocalPlayer.h"
#include "world/ItemPeriod.h"
#include "world/IWorldSession.h"
#include "world/TileSheetManager.h"
#include "world/World.h"
#include "world/WorldClock.h"
#include "world/WorldLinks.h"
#include "world/WorldTileMap.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <limits>
#include <string_view>
#include <vector>

namespace {

// Dry ticks of every tile together are at least this far apart.
constexpr uint32_t kDryTickSpacingMs = 400;
// World tick after which a drying tile may tick again, shared by the tiles of type 36. Should the
// world tick start over from a low value, an old time kept here would hold the sound back until
// the tick had passed it, so ResetNextDryTickTime puts it back to 0.
uint32_t g_nextDryTickTime = 0;

bool IsTimerRunning(const Tile& tile) { return GetWorldTick() < tile.m_timer; }

// The comparison comes before the subtraction because both values are unsigned: with the tick at
// 1000 and the timer at 900 the result is 0, not a number near four thousand million.
uint32_t RemainingTime(const Tile& tile)
{
    const uint32_t now = GetWorldTick();
    return now < tile.m_timer ? tile.m_timer - now : 0;
}

bool HasFlag(const Tile& tile, uint16_t bits) { return (tile.m_flags & bits) != 0; }

// An item counts as a gate by its collision type or by its id, so the four listed items get the
// passing, timer and sound handling of ApplyForegroundRules whatever collision type their record
// holds.
bool IsGateItem(uint16_t item, const ItemInfo& info)
{
    const int32_t c = info.collisionType;
    return c == 3 || c == 6 || c == 11 || c == 13 || item == 4698 || item == 4834 || item == 4836 || item == 4838;
}

// Bits of the item's third flag word that the cell selection reads.
constexpr uint32_t kFlags3FrameListWhileOn = 0x1;
// Shared by both lists: it governs the list played while on (GetTileCell) and the one played while
// off (GetSwitchedItemCell).
constexpr uint32_t kFlags3BackAndForth = 0x2;
constexpr uint32_t kFlags3FrameListWhileOff = 0x20;

// Cuts the text at each separator and keeps empty fields: "a||b" gives three, and an empty text
// gives one empty field. The result therefore has at least one entry, which FrameListCell relies
// on when it takes frame 0. The fields are views into `text`, so they must not outlive it.
std::vector<std::string_view> SplitAt(std::string_view text, char separator)
{
    std::vector<std::string_view> fields;
    size_t start = 0;
    while (true) {
        const size_t end = text.find(separator, start);
        fields.push_back(text.substr(start, end == std::string_view::npos ? std::string_view::npos : end - start));
        if (end == std::string_view::npos)
            return fields;
        start = end + 1;
    }
}

// The read is noted (OutsideNumberReads.h) with the function that reads the list.
bool ParseNumber(std::string_view text, int32_t* value, const NumberSource& source = {})
{
    NoteOutsideNumberRead(source);
    // The whole text must be one number: a leading space, a plus sign or an empty text fails. A
    // text such as "12a" fails as well, yet has already written 12 to `value`, so callers must go
    // by the result and not by the value.
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), *value);
    return error == std::errc() && end == text.data() + text.size();
}

// The cell of an item's frame list ("column,row|column,row|..."; the list's last entry is left out
// of the cycle) at the game tick: each frame lasts the item's period, and with `backAndForth` the
// cycle runs back again. The list comes from the server: a list of one entry shows that entry, a
// period below 1 the first, and an entry that is not two numbers, or names no cell of a sheet, leaves
// `cell` as it is.
int32_t FrameListCell(const std::string& list, uint32_t tick, int32_t period, bool backAndForth, int32_t columns,
                      int32_t cell)
{
    const std::vector<std::string_view> frames = SplitAt(list, '|');
    const auto k = static_cast<int32_t>(frames.size());
    int32_t i = 0;
    if (k >= 2) {
        // With k = 5 entries the frames are 0 to 3. Forward there are 4 rounds; back and forth
        // there are 7, and rounds 4, 5 and 6 are turned below into 5 - 0 - 3 = 2, 5 - 1 - 3 = 1
        // and 5 - 2 - 3 = 0. The cycle reads 0 1 2 3 2 1 0, so frame 0 stands for two periods
        // where one cycle meets the next.
        const int32_t rounds = backAndForth ? 2 * k - 3 : k - 1;
        i = static_cast<int32_t>(PeriodCount(tick, period) % static_cast<uint32_t>(rounds));
        if (i >= k - 1)
            i = k - (i % (k - 1)) - 3;
    }
    const std::vector<std::string_view> parts = SplitAt(frames[static_cast<size_t>(i)], ',');
    int32_t x = 0;
    int32_t y = 0;
    if (parts.size() < 2 || !ParseNumber(parts[0], &x) || !ParseNumber(parts[1], &y))
        return cell;
    // A cell before the sheet's first or past any cell number shows the item's own.
    const int64_t listed = static_cast<int64_t>(x) + static_cast<int64_t>(y) * columns;
    // The sum is formed in 64 bits so that it can be compared at all: row 2000000000 on a sheet of
    // 32 columns gives 64000000000, which an int32_t could not hold.
    if (x < 0 || y < 0 || listed > std::numeric_limits<int32_t>::max())
        return cell;
    return static_cast<int32_t>(listed);
}

}  // namespace

void ResetNextDryTickTime() { g_nextDryTickTime = 0; }

// Picks one of four looks from the tile index alone, so a tile keeps its look from draw to draw
// without storing it. The unsigned arithmetic wraps on purpose, and bits 16 and 17 of the result
// are the variant: index 0 gives 2, index 1 gives 1 and index 3 gives 0.
int32_t WorldRenderer::GetSpreadVariant(uint16_t index)
{
    const uint32_t mixed = static_cast<uint32_t>(-90429) - static_cast<uint32_t>(index) * 48131u;
    return static_cast<int32_t>((mixed >> 16) & 3u);
}

// Null is allowed: GetSheetColumns then answers 0, and DrawTile finds no sheet to draw from.
void WorldRenderer::SetTileSheetManager(TileSheetManager* sheets) { m_pSheets = sheets; }

// The answer is 0 when there is no sheet manager or no surface for the item. Cell numbers are row
// * columns + column, so with 0 the row drops out and the cell cannot be turned back into a sheet
// position.
int32_t WorldRenderer::GetSheetColumns(uint16_t item)
{
    SurfaceAnim* sheet = m_pSheets ? m_pSheets->GetItemSurface(item, false) : nullptr;
    return sheet ? sheet->GetFramesX() : 0;
}

void WorldRenderer::PlayTileSound(const Tile& tile, const std::string& file) const
{
    GetWorldSession().PlayPositionedSound(tile.GetPixelPos(), file);
}

// For callers that do not have the sheet of the tile's own item at hand: the column count is
// looked up for the item that this layer really holds.
int32_t WorldRenderer::GetTileCell(Tile* tile, bool background)
{
    if (!tile)
        return 0;
    return GetTileCell(tile, background, GetSheetColumns(background ? tile->m_background : tile->GetVisibleForeground()));
}

// Builds the cell in steps, each starting from the result of the one before: base cell, frame
// list, attachment, the rules of the layer, then the common ending. The call is not a pure query.
// It clears pending marks, flags and timers and plays sounds, so a second call in the same draw
// can give another cell and finds the one-time events already used up.
int32_t WorldRenderer::GetTileCell(Tile* tile, bool background, int32_t columns)
{
    if (!tile)
        return 0;
    const uint16_t itemId = background ? tile->m_background : tile->GetVisibleForeground();
    const ItemInfo* item = GetItemInfoManager()->GetItem(itemId);
    if (!item)
        return 0;
    const int32_t code = background ? tile->m_backgroundFrame : tile->m_foregroundFrame;
    int32_t cell = GetBaseCell(*tile, *item, code, columns);
    // The listed frame takes the place of the base cell here, before the rules, so whatever they
    // add counts from that frame. The base cell is passed along as the fallback for an unreadable
    // entry.
    if (item->spreadType == 1 && (item->flags3 & kFlags3FrameListWhileOn) != 0 && HasFlag(*tile, TILEFLAG_ON))
        cell = FrameListCell(item->frameList, GetWorldTick(), item->animInterval,
                             (item->flags3 & kFlags3BackAndForth) != 0, columns, cell);
    if (item->spreadType == 4 || item->spreadType == 9)
        cell = ApplyAttachment(*tile, *item, cell, background);
    if (background) {
        cell = ApplyBackgroundRules(*tile, *item, cell);
    } else {
        bool decided = false;
        cell = ApplyForegroundRules(*tile, *item, cell, columns, &decided);
        // Set by item type 62 alone, whose cell is final under newer protocols; the alternation of
        // ApplyCommonEnding must not be added to it.
        if (decided)
            return cell;
    }
    return ApplyCommonEnding(*tile, *item, cell, columns);
}

// Turns the neighbour code and the item's texture position into a cell number. The spread type
// says how the codes are laid out on the sheet, and types not listed take the code itself as the
// cell.
int32_t WorldRenderer::GetBaseCell(const Tile& tile, const ItemInfo& item, int32_t code, int32_t columns) const
{
    const int32_t tx = item.textureX;
    const int32_t ty = item.textureY;
    switch (item.spreadType) {
    case 1:
    case 4:
    case 9: return tx + ty * columns;
    // Codes lie in a block eight columns wide whose corner is the texture position. With texture
    // (8, 2), 32 columns and code 13 the cell is (1 + 2) * 32 + 8 + 5 = 109.
    case 2:
    case 5: return (code / 8 + ty) * columns + tx + code % 8;
    // Here the codes run on in one row from the texture position: texture (8, 2), 32 columns and
    // code 13 give 13 + 64 + 8 = 85.
    case 3:
    case 7:
    case 8:
    case 10: return code + ty * columns + tx;
    case 6: return tx + ty * columns + GetSpreadVariant(tile.m_index);
    default: return code;
    }
}

// Picks the picture that leans on a neighbour. Solid foregrounds are tried first; a background
// that finds none then tries neighbours that have a background. From cell 40, a hold below gives
// 43, above 41, left 40 and right 42. With no hold the result is 44, except for a foreground of
// spread type 9, which uses the same cell as one standing on the tile below.
int32_t WorldRenderer::ApplyAttachment(Tile& tile, const ItemInfo& item, int32_t cell, bool background)
{
    WorldTileMap* map = GetTileMap();
    if (!map)
        return cell;
    struct Side {
        int32_t dx;
        int32_t dy;
        int32_t add;
    };
    // Below, above, left, right: the first that holds the item decides.
    constexpr Side kSides[] = {{0, 1, 3}, {0, -1, 1}, {-1, 0, 0}, {1, 0, 2}};
    for (const Side& side : kSides) {
        const Tile* neighbour = map->GetTile(tile.m_x + side.dx, tile.m_y + side.dy);
        if (!neighbour || !neighbour->IsSolidFor(-1, m_pWorld, side.dy != 1))
            continue;
        const ItemInfo* held = GetItemInfoManager()->GetItem(neighbour->m_foreground);
        // A neighbour of type 6 gives no hold even when it is solid; the search goes on with the
        // next side.
        if (held && held->type == 6)
            continue;
        return cell + side.add;
    }
    if (!background)
        return cell + (item.spreadType == 4 ? 4 : 3);
    for (const Side& side : kSides) {
        const Tile* neighbour = map->GetTile(tile.m_x + side.dx, tile.m_y + side.dy);
        if (neighbour && neighbour->m_background != 0)
            return cell + side.add;
    }
    return cell + 4;
}

int32_t WorldRenderer::ApplyBackgroundRules(Tile& tile, const ItemInfo& item, int32_t cell)
{
    const uint16_t id = tile.m_background;
    const bool flag100 = HasFlag(tile, TILEFLAG_BACKGROUND_ON);
    if (id == 3556 && flag100)
        cell += 32;
    if ((id == 9722 || id == 9724 || id == 9382 || id == 7458) && flag100)
        cell += 64;
    // The picture changes every two columns: x 0 and 1 show the cell itself, 2 and 3 the next one,
    // 4 and 5 the first again.
    if (id == 6668)
        cell += (tile.m_x / 2) & 1;
    switch (item.type) {
    case 22:
        // An avatar entered the background: a one-shot background (spread type 5) switches on for
        // good, any other sounds and shows its next cell for a while.
        if (tile.m_backgroundSoundPending != 0) {
            // Cleared at once so that one entry is answered once; otherwise each later draw would
            // start the sound or the time again.
            tile.m_backgroundSoundPending = 0;
            if (item.spreadType == 5) {
                if (!flag100) {
                    tile.SetFlags(TILEFLAG_BACKGROUND_ON);
                    PlayTileSound(tile, item.extraFile);
                }
            } else {
                // The test has to come before the time is renewed, since afterwards it would find
                // the time running and stay silent. Entering again during that time prolongs the
                // picture without a second sound. A negative interval is raised to 0 because as an
                // unsigned number it would be an enormous time.
                if (!tile.IsAnimTimeRunning())
                    PlayTileSound(tile, item.extraFile);
                tile.SetBackgroundTimeFromNow(static_cast<uint32_t>(std::max(item.animInterval, 0)));
            }
        }
        // The flag is read afresh because `flag100` was taken before the switch above and would
        // show the old cell for one more draw. For spread type 5 the item's interval is not a time
        // but the number of the cell to show.
        if (tile.IsAnimTimeRunning() || HasFlag(tile, TILEFLAG_BACKGROUND_ON))
            cell = item.spreadType == 5 ? item.animInterval : cell + 1;
        break;
    case 23:
        // Off shows the base cell; on swaps between the two cells after it.
        if (flag100)
            cell += Alternate(GetWorldSystemTick(), item.animInterval) == 1 ? 1 : 2;
        break;
    case 28:
        if (const WorldTileMap* map = GetTileMap();
            map && m_noteSequencer.IsInPlayedColumn(map->GetWidth(), tile.m_x, tile.m_y))
            cell += 1;
        break;
    default: break;
    }
    return cell;
}

// Keeps the music tile nearest to the local player among those offered. The distance must be
// strictly smaller, so of two equally distant tiles the first one offered stays. m_musicDistance
// only shrinks here, so a new search has to begin with it raised again.
void WorldRenderer::OfferMusicTile(const Tile& tile, const ItemInfo& item)
{
    const ILocalPlayer* player = GetLocalPlayerLink();
    if (!player)
        return;
    const CL_Vec2<float> centre = player->GetCenter();
    const CL_Vec2<float> point = tile.GetPixelPos();
    const float distance = std::hypot(point.x - centre.x, point.y - centre.y);
    if (distance < m_musicDistance) {
        m_musicDistance = distance;
        m_musicTrack = item.extraFile;
    }
}

// Applies the rules tied to single items and then hands the sum to the rule of the item's type.
// The steps add to the same cell, so an item that meets several conditions moves on by all of them
// together.
int32_t WorldRenderer::ApplyForegroundRules(Tile& tile, const ItemInfo& item, int32_t cell, int32_t columns,
                                            bool* decided)
{
    const ILocalPlayer* player = GetLocalPlayerLink();
    const uint16_t shown = tile.GetVisibleForeground();
    const Tile* left = nullptr;
    const Tile* right = nullptr;
    // Only the two items that lean on their neighbours look at them.
    if (shown == 3586 || shown == 4700) {
        WorldTileMap* map = GetTileMap();
        left = map ? map->GetTile(tile.m_x - 1, tile.m_y) : nullptr;
        right = map ? map->GetTile(tile.m_x + 1, tile.m_y) : nullptr;
    }
    if (shown == 3586) {
        // The flag is stored on the tile because DrawTile reads it for mirroring once the cell is
        // known. Blocked on the left means mirrored, blocked on both sides also means the next
        // cell, and blocked on the right alone means the plain picture.
        if (left && left->IsBlockingNow()) {
            tile.SetFlags(TILEFLAG_FLIPPED);
            if (right && right->IsBlockingNow())
                cell += 1;
        } else {
            tile.ClearFlags(TILEFLAG_FLIPPED);
        }
    }
    if (shown == 4700) {
        if (left && left->IsBlockingNow())
            tile.SetFlags(TILEFLAG_FLIPPED);
        else
            tile.ClearFlags(TILEFLAG_FLIPPED);
        // Adding the column count moves one row down on the sheet, at the same column.
        if (player && player->TouchedTilesContainItem(1694))
            cell += columns;
    }
    if (IsGateItem(shown, item)) {
        // The team gates look shut to a player outside the team game.
        if ((shown == 4834 || shown == 4836 || shown == 4838) && player && !player->IsInTeam())
            cell += 16;
        if (tile.m_avatarPassed != 0) {
            // An avatar walking through opens the gate for 200 ms more; only a closed gate sounds.
            tile.m_avatarPassed = 0;
            // The timer is tested before it is set: after SetTimeFromNow the gate would count as
            // open and the sound would never play.
            if (!IsTimerRunning(tile))
                PlayTileSound(tile, item.extraFile.empty() ? std::string("audio/gate_open.wav") : item.extraFile);
            tile.SetTimeFromNow(200);
        }
        // While the timer runs the gate shows its open cell. ConsumeDueTimer stands first in the
        // condition so that the timer is used up for gates with a sound file of their own too,
        // although they close silently.
        if (IsTimerRunning(tile))
            cell += 1;
        else if (tile.ConsumeDueTimer() && item.extraFile.empty())
            PlayTileSound(tile, "audio/gate_close.wav");
    }
    if (shown == 3280 && tile.ConsumeDueTimer())
        tile.ToggleFlags(TILEFLAG_FLIPPED);
    if (shown == 4654 && HasFlag(tile, TILEFLAG_ON)) {
        // Age 900 gives 900 * 100 / 3600 = 25, so about a quarter of the draws show the grown cell
        // and the picture flickers towards it as the age rises. Below age 36 the division gives 0
        // and the draw never succeeds. From 3600 on the first test decides, which also keeps the
        // product from overflowing for very large ages.
        const uint32_t age = tile.m_extra ? tile.m_extra->GetTreeAge() : 0;
        const bool grown = age >= 3600 || RandomRangeInt(0, 100) < static_cast<int32_t>(age * 100 / 3600);
        cell += grown ? 2 : 1;
    }
    if (shown == 3770) {
        if (HasFlag(tile, TILEFLAG_ON))
            cell += 1;
        if (tile.ConsumeDueTimer())
            tile.ClearFlags(TILEFLAG_ON);
    }
    if (item.id == 9270 && HasFlag(tile, TILEFLAG_FLIPPED))
        cell += 1;
    // Two flag bits, 0x100 and 0x200, hold a number from 0 to 3 that selects the cell: flags of
    // 0x200 add 2.
    if (item.id == 7866 || item.id == 9030 || item.id == 9200)
        cell += (tile.m_flags / 256) & 3;
    if (item.type == 103 && tile.m_extra)
        cell += tile.m_extra->m_byteValue2;
    if ((shown == 7394 || shown == 3768) && HasFlag(tile, TILEFLAG_ON))
        cell += 1;
    if (shown == 3282 && IsTimerRunning(tile))
        cell += 1;
    if (shown == 3564 && HasFlag(tile, TILEFLAG_ON))
        cell += 32;
    if (shown == 9380 && HasFlag(tile, TILEFLAG_BACKGROUND_ON))
        cell += 64;
    // The local player's special modes: 4704 blinks while the first is on, 4708 shows the second.
    if (shown == 4704 && player && player->IsGateSwitchOn(4706))
        cell += static_cast<int32_t>((GetWorldSystemTick() / 100) & 1) + 1;
    if (shown == 4708 && player && player->IsGateSwitchOn(4710))
        cell += 1;
    // Together with the mirrored test above, item 9270 moves on by 0, 1 or 2 cells: one for being
    // mirrored and one for being off.
    if (shown == 9270 && !HasFlag(tile, TILEFLAG_ON))
        cell += 1;
    if (shown == 9346 && tile.m_extra)
        cell += tile.m_extra->m_value;
    return ApplyForegroundTypeRule(tile, item, cell, columns, decided);
}

// Chooses the cell by item type from the tile's flag, its timer, its extra data or the clock.
// Several cases also use up a flag or a due timer as they go, so they answer an event on the first
// draw that sees it.
int32_t WorldRenderer::ApplyForegroundTypeRule(Tile& tile, const ItemInfo& item, int32_t n, int32_t columns,
                                               bool* decided)
{
    const ILocalPlayer* player = GetLocalPlayerLink();
    const uint32_t system = GetWorldSystemTick();
    const int32_t period = item.animInterval;
    // Taken before the cases run: some of them change the tile's flag, and what they do next still
    // goes by the state the draw began with.
    const bool on = HasFlag(tile, TILEFLAG_ON);
    const bool muted = HasFlag(tile, TILEFLAG_BIT512);
    const uint16_t shown = tile.GetVisibleForeground();
    // The one, two and three cells after the given one.
    const int32_t s = n + 1;
    const int32_t u = n + 2;
    const int32_t v = n + 3;
    TileExtra* extra = tile.m_extra.get();
    switch (item.type) {
    // The owner sees the third cell on, a player with access the first and everybody else the
    // second. When the player or the tile's extra data is missing, the tile looks as it does to a
    // player without access.
    case 3: {
        if (!player || !extra)
            return n + 2;
        int32_t cell = n + 3;
        if (extra->m_owner != player->GetUserID())
            cell = extra->HasAccess(player->GetUserID(), &tile) ? n + 1 : n + 2;
        if (item.id == 4994 && (extra->m_flags & 0x40) != 0)
            cell += 16;
        return cell;
    }
    case 7:
    case 24:
    case 108:
        // With visual effect 20 a picture takes two cells, because DrawTile lays the following
        // cell over the main one. The running state therefore starts two cells on and not one.
        if (IsTimerRunning(tile))
            return item.visualEffect == 20 ? u : s;
        return n;
    case 11:
    case 38:
        // The flag works as a message here: it is cleared when seen, so the sound plays once per
        // switching. Item 974 stays silent once seven are counted as running, and item 5246 sounds
        // when its timer falls due instead.
        if (on) {
            tile.ClearFlags(TILEFLAG_ON);
            if (item.id != 5246 && (item.id != 974 || m_runningItem974Count < 7))
                PlayTileSound(tile, item.extraFile);
        }
        if (item.id == 5246 && tile.m_timer != 0 && tile.ConsumeDueTimer())
            PlayTileSound(tile, "audio/scream.wav");
        // Type 11 does its own blinking, 200 ms on each cell, which is why ApplyCommonEnding
        // passes over it.
        if (IsTimerRunning(tile))
            return item.type == 11 && item.visualEffect == 4 && (system / 200) % 2 == 1 ? u : s;
        return n;
    case 12: {
        if (!on)
            return n;
        int32_t cell = Alternate(system, period) == 1 ? s : u;
        // A fixed cycle of 800 ms takes the place of the item's period: the second cell until 75,
        // the third until 175, the second until 250, then the first for the rest. System tick 900
        // is at 100 and shows the third.
        if (item.id == 4380) {
            const uint32_t p = system % 800;
            cell = p < 75 ? u : p < 175 ? v : p < 250 ? u : s;
        }
        if (!item.extraFile.empty() && !muted)
            OfferMusicTile(tile, item);
        return cell;
    }
    case 21: return Alternate(system, period) == 1 ? s : n;
    case 27: return on ? (Alternate(system, period) == 1 ? s : u) : n;
    case 31:
    case 32:
    case 39:
        // The local player's own switch reverses what the tile's flag shows: the next cell appears
        // when exactly one of the two is on. Without a player the flag alone decides.
        if (shown == 4706 || shown == 4710 || shown == 4744) {
            if (!player)
                return on ? s : n;
            if (player->IsGateSwitchOn(shown))
                return on ? n : s;
            return on ? s : n;
        }
        if (on) {
            // Spread types 3, 7 and 10 use the columns after the texture position for neighbour
            // codes, so their lit picture lies one row down; for the others it is the next cell.
            const int32_t g = item.spreadType;
            n += (g == 3 || g == 7 || g == 10) ? columns : 1;
            if (item.visualEffect == 4)
                n += static_cast<int32_t>(Alternate(system, period));
        }
        return n;
    case 33:
    case 47:
    case 48:
    case 75:
    case 110:
    case 119: return on ? s : n;
    case 36:
        if (IsTimerRunning(tile)) {
            const auto r = static_cast<int32_t>(RemainingTime(tile));
            const uint32_t now = GetWorldTick();
            // One spacing serves all drying tiles, so a field of them ticks at a steady pace and
            // not once per tile.
            if (g_nextDryTickTime < now) {
                if (!muted)
                    PlayTileSound(tile, "audio/dry_tick.wav");
                g_nextDryTickTime = now + kDryTickSpacingMs;
            }
            // The same as (r / 400) % 6: the picture steps back through six cells, 400 ms each.
            // With 3000 ms left it is 7 - 6 = 1, with 2300 ms left it is 5.
            return n + (r / 400 - (r / 2400) * 6);
        }
        if (extra) {
            // Once dry, the stored value selects the face, and the flag lets the sound play on the
            // first such draw alone.
            n += extra->m_byteValue;
            if (on) {
                tile.ClearFlags(TILEFLAG_ON);
                if (!muted)
                    PlayTileSound(tile, item.extraFile);
            }
        }
        return n;
    case 41:
    case 81:
    case 89:
    case 134: {
        const int32_t weather = m_pWorld ? m_pWorld->GetWeather() : 0;
        // For these types the interval is a weather number, not a time: the tile blinks while its
        // weather is the current one, and weather 0 counts as 4. The two items named here go by
        // their own flag instead.
        const bool switched = shown == 5958 || shown == 10058;
        const bool blinking = switched ? on : (period == weather || (weather == 0 && period == 4));
        if (blinking)
            return (system / 300) % 2 == 1 ? u : s;
        return n;
    }
    case 43:
        // Below seven the cell shows the count itself, so 3 running gives n + 3. Here the flag
        // means that the sound has been played: it is set at seven and cleared when the count
        // falls, which lets the sound play again the next time.
        if (m_runningItem974Count < 7) {
            tile.ClearFlags(TILEFLAG_ON);
            return n + m_runningItem974Count;
        }
        if (!on) {
            tile.SetFlags(TILEFLAG_ON);
            PlayTileSound(tile, item.extraFile);
        }
        return Alternate(system, period) == 1 ? n + 8 : n + 7;
    case 45:
        if (shown == 4712)
            return static_cast<int32_t>((system / 400) & 1) + (on ? n : u);
        // The condition takes in both tests before the choice is made: item 3772 shows its base
        // cell even while on.
        return shown != 3772 && on ? s : n;
    // Off alternates between the cells n and n + 1, on between n + 2 and n + 3, changing every 500
    // ms.
    case 46: return (on ? u : n) + static_cast<int32_t>((system / 500) & 1);
    case 62:
        // From protocol 30 on the flag selects the base cell when set and the next one when clear,
        // and nothing may be added afterwards. Older protocols ignore the flag and go on to the
        // common ending.
        if (GetServerProtocolVersion() >= 30) {
            *decided = true;
            return on ? n : s;
        }
        return n;
    case 65: return extra && extra->GetTreeAge() > 86399 ? s : n;
    case 70:
        if (on && tile.ConsumeDueTimer())
            tile.ClearFlags(TILEFLAG_ON);
        return s;
    case 82: return IsTimerRunning(tile) ? s : n;
    case 90: return on ? n + 16 : n;
    case 91:
        // A nonzero age swaps between the second and the first cell every 500 ms; age 0 holds the
        // third.
        if (extra && on)
            return extra->GetTreeAge() != 0 ? s + 1 - static_cast<int32_t>((system / 500) & 1) : v;
        return n;
    case 92: return n + static_cast<int32_t>((system / 200) & 3);
    case 93: {
        if (item.id == 8020)
            return on ? n + static_cast<int32_t>((system / 500) & 1) + 1 : n;
        // As the timer runs out the picture goes from the first cell (951 ms and more) to the
        // second (401 to 950), back to the first (1 to 400) and then to the base cell at 0.
        const uint32_t r = RemainingTime(tile);
        if (r >= 951)
            return s;
        if (r >= 401)
            return u;
        return r >= 1 ? s : n;
    }
    case 94: return on ? n + 2 : n + static_cast<int32_t>(Alternate(system, period));
    case 95: return on ? n + static_cast<int32_t>((system / 200) & 1) + 1 : n;
    case 96:
        if (on)
            return s;
        // The owner must not be 0, because two unset numbers are equal too and would look like a
        // match.
        return extra && extra->m_owner != 0 && extra->m_owner == extra->m_value ? u : n;
    case 98:
        if (extra && extra->m_value >= 1) {
            OfferMusicTile(tile, item);
            return s;
        }
        return n;
    case 122: return GetSwitchedItemCell(tile, item, columns, n, player);
    default: return n;
    }
}

// While off, the tile may play its second frame list; while on, it alternates between two cells,
// or keeps the frame GetTileCell has already chosen, and offers its music.
int32_t WorldRenderer::GetSwitchedItemCell(Tile& tile, const ItemInfo& item, int32_t columns, int32_t cell,
                                           const ILocalPlayer* player)
{
    const int32_t period = item.animInterval;
    if ((tile.m_flags & TILEFLAG_ON) == 0) {
        if (columns > 0 && (item.flags3 & kFlags3FrameListWhileOff) != 0)
            cell = FrameListCell(item.secondaryFrameList, GetWorldTick(), period,
                                 (item.flags3 & kFlags3BackAndForth) != 0, columns, cell);
        return cell;
    }
    // An item that plays its frame list while on already stands on its frame.
    if (item.spreadType != 1 || (item.flags3 & kFlags3FrameListWhileOn) == 0)
        cell += 1 + (1 - static_cast<int32_t>(Alternate(GetWorldSystemTick(), period)));
    if (!item.extraFile.empty() && (tile.m_flags & TILEFLAG_BIT512) == 0 && player)
        OfferMusicTile(tile, item);
    // Item 10682 bursts once when it is switched on.
    if (item.id == 10682 && tile.m_timer != 0) {
        // Clearing the timer ends the burst after one draw, since the tile itself stays on.
        tile.m_timer = 0;
        StartEmitter(672, tile.GetCenterPos(), 0);
        StartEmitter(673, tile.GetCenterPos(), 0);
    }
    return cell;
}

// Adds the steps that hold for many item types, after the rules of the layer. The early return for
// type 38 keeps a grown tile out of the alternation below.
int32_t WorldRenderer::ApplyCommonEnding(Tile& tile, const ItemInfo& item, int32_t n, int32_t columns) const
{
    // While the timer runs, the type rule has already moved the cell on by one, so it is left as
    // it is.
    if (item.type == 38 && tile.GetMaturityProgress() >= 1.0f)
        return IsTimerRunning(tile) ? n : n + 2;
    if (item.visualEffect == 42 && HasFlag(tile, TILEFLAG_ON))
        n += 1;
    // Types 11 and 39 step their own cells in ApplyForegroundTypeRule and would move twice if they
    // were let in here.
    if ((item.visualEffect == 4 || item.visualEffect == 10) && item.type != 11 && item.type != 39) {
        const uint32_t alternate = Alternate(GetWorldSystemTick(), item.animInterval);
        switch (item.spreadType) {
        case 3:
        case 4:
        case 7:
        case 8:
        case 9:
        // Where the neighbour codes fill the row, the second picture lies below the first: from
        // cell 40 on 32 columns it is 72. Spread type 5 goes two rows down, to 104, and the
        // default goes to 41.
        case 10: return n + static_cast<int32_t>(alternate) * columns;
        case 5: return n + static_cast<int32_t>(alternate) * 2 * columns;
        default:
            if (item.type == 113 && tile.m_extra && tile.m_extra->m_value > 0)
                n += 2;
            return n + static_cast<int32_t>(alternate);
        }
    }
    return n;
}
