// Steam pulses; see SteamManager.h.
#include "world/SteamManager.h"

#include "engine/util/RandomUtils.h"
#include "source/items/ItemTables.h"
#include "source/session/ServerProtocolVersion.h"
#include "world/IWorldSession.h"
#include "world/IWorldView.h"
#include "world/NoteSequencerSounds.h"
#include "world/Tile.h"
#include "world/World.h"
#include "world/WorldClock.h"
#include "world/WorldLinks.h"
#include "world/WorldTileMap.h"

#include <algorithm>

namespace {

// Moves steam pulses from tile to tile in steps of 100 ms. AddPulse fills a slot, Update turns
// elapsed world clock into steps, and StepPulse applies the tile under each pulse and picks an
// open neighbour to enter. Headings are 0 right, 1 down, 2 left and 3 up, and index every table
// and `open` array here. A life of 0 marks a free slot; a wait above 0 marks a pulse held on its
// tile. Tiles that hold pulses release them on TILEFLAG_ON, which this code reads and clears but
// does not set.
constexpr int32_t kSteamDx[4] = {1, 0, -1, 0};
constexpr int32_t kSteamDy[4] = {0, 1, 0, -1};
constexpr uint32_t kSteamStepMs = 100;
constexpr uint32_t kSteamCatchUpMs = 1000;
constexpr int32_t kSteamPuffEffect = 20;
// Waits count steps, so 30 is about 3 seconds and the splitter's 200 about 20.
constexpr uint8_t kSteamValveWait = 30;
constexpr uint8_t kSteamSplitterWait = 200;
constexpr uint16_t kSteamStopMark = TILEFLAG_BIT4;

// Instruments 1 to 10 of a steam note tile's extra.
constexpr const char* kSteamNoteStems[] = {
    notesounds::kPiano, notesounds::kBass,  notesounds::kDrum,           notesounds::kSax,
    notesounds::kFlute, notesounds::kSpanishGuitar, notesounds::kViolin, notesounds::kLyre,
    notesounds::kElectricGuitar, notesounds::kMexicanTrumpet};
constexpr int32_t kSteamDrumInstrument = 3;

bool HasTileFlag(const Tile& tile, uint16_t flag) { return (tile.m_flags & flag) != 0; }

// Whether a pulse heading `direction` may enter the neighbour.
bool IsSteamExitOpen(const Tile* neighbour, int32_t direction)
{
    // `direction` is the way the pulse travels, not the side it enters by: heading 3 comes in from
    // below.
    if (!neighbour || !neighbour->IsSteamTile())
        return false;
    switch (neighbour->GetVisibleForeground()) {
    case 3770:
    case 3772: return direction == 3;
    case 3768:
        // Lets pulses through left and right while on, up and down while off; StepPulse closes the
        // exits by the same rule.
        return HasTileFlag(*neighbour, TILEFLAG_ON) ? direction == 0 || direction == 2 : direction == 1 || direction == 3;
    case 3280:
        // Flipped closes the right side, unflipped the left. StepPulse shuts the same side as an
        // exit.
        if (direction == 0)
            return HasTileFlag(*neighbour, TILEFLAG_FLIPPED);
        if (direction == 2)
            return !HasTileFlag(*neighbour, TILEFLAG_FLIPPED);
        return true;
    case 3284: return direction == 1 || direction == 3;
    case 3724: return direction != 1;
    default: return true;
    }
}

// The exit a pulse leaves by when flags 0x20 and 0x200 of the tile pick it.
int32_t FlaggedExit(const Tile& tile)
{
    // The first flag adds 2 and the second adds 1, so both set give 3, up. Item 3414 sends its
    // pulse there, while the splitter keeps that side blocked.
    return 2 * (HasTileFlag(tile, TILEFLAG_FLIPPED) ? 1 : 0) + (HasTileFlag(tile, TILEFLAG_BIT512) ? 1 : 0);
}

void MoveSteamPulse(SteamPulse& pulse, int32_t direction)
{
    pulse.x += kSteamDx[direction];
    pulse.y += kSteamDy[direction];
    pulse.direction = static_cast<uint8_t>(direction);
    // Each move costs one life, so a pulse of life 50 makes at most 50 moves.
    if (pulse.life > 0)
        --pulse.life;
}

void PlaySteamNote(Tile& tile, uint32_t now)
{
    // Within the tile's period the note stays silent, but the pulse still passes.
    if (tile.m_timer > now)
        return;
    const std::string file = GetSteamNoteFile(tile.m_extra->m_byteValue, tile.m_extra->m_value);
    if (!file.empty())
        GetWorldSession().PlayNoteSound(file, 1.0f);
    tile.m_timer = now + static_cast<uint32_t>(std::max(0, GetTileTimerPeriod(3282)));
}

}  // namespace

std::string GetSteamNoteFile(int32_t instrument, int32_t value)
{
    // Instruments count from 1; others give an empty name, and PlaySteamNote then plays nothing.
    if (instrument < 1 || instrument > static_cast<int32_t>(std::size(kSteamNoteStems)))
        return std::string();
    // A negative value leaves a negative remainder, which becomes 0. For example 33 gives note 7,
    // which the drum folds to 0.
    int32_t note = value % 26;
    if (note < 0)
        note = 0;
    if (instrument == kSteamDrumInstrument)
        note %= 7;
    return notesounds::MakeNoteFile(kSteamNoteStems[instrument - 1], note);
}

SteamManager::SteamManager(IWorldView* effects) : m_pEffects(effects), m_lastStepTime(GetWorldTick()) {}

void SteamManager::AddPulse(int32_t x, int32_t y, uint8_t direction)
{
    // Takes a free slot, or else replaces the pulse with the least life left.
    auto slot = std::find_if(m_pulses.begin(), m_pulses.end(), [](const SteamPulse& p) { return p.life == 0; });
    if (slot == m_pulses.end())
        slot = std::min_element(m_pulses.begin(), m_pulses.end(),
                                [](const SteamPulse& a, const SteamPulse& b) { return a.life < b.life; });
    *slot = SteamPulse{};
    slot->x = x;
    slot->y = y;
    // Keeps the heading within 0 to 3, as it indexes the tables unchecked.
    slot->direction = static_cast<uint8_t>(direction & 3);
    slot->life = GetServerProtocolVersion() >= 31 ? 100 : 50;
}

void SteamManager::MarkStop(Tile* tile)
{
    // The mark acts on a held pulse only: the next one stepped on this tile ends and clears it, so
    // one mark ends one pulse.
    if (tile)
        tile->SetFlags(kSteamStopMark);
}

void SteamManager::Update(World* world)
{
    const uint32_t now = GetWorldTick();
    // After a long gap only 1000 ms are made up. That is nine steps, because the loop stops once
    // exactly 100 ms are left.
    if (now - m_lastStepTime > kSteamCatchUpMs)
        m_lastStepTime = now - kSteamCatchUpMs;
    WorldTileMap* map = world ? world->GetTileMap() : nullptr;
    while (now - m_lastStepTime > kSteamStepMs) {
        // Time advances even without a map, so no steps pile up for the next world.
        m_lastStepTime += kSteamStepMs;
        if (map)
            Step(*map, now);
    }
}

void SteamManager::Step(WorldTileMap& map, uint32_t now)
{
    for (SteamPulse& pulse : m_pulses) {
        if (pulse.life != 0)
            StepPulse(map, pulse, now);
    }
}

void SteamManager::StepPulse(WorldTileMap& map, SteamPulse& pulse, uint32_t now)
{
    Tile* tile = map.GetTile(pulse.x, pulse.y);
    if (m_pEffects)
        m_pEffects->SpawnEffect(kSteamPuffEffect, {pulse.x * 32.0f + 16.0f, pulse.y * 32.0f + 16.0f},
                                RandomRangeFloat(0.0f, 360.0f), 0.0f, 0, 0);
    const uint16_t item = tile ? tile->GetVisibleForeground() : 0;
    if (pulse.wait > 0) {
        if (tile && HasTileFlag(*tile, kSteamStopMark)) {
            pulse.wait = 0;
            pulse.life = 0;
            tile->ClearFlags(kSteamStopMark);
            return;
        }
        // `item` is 0 without a tile, so a holder also means that `tile` is not null below.
        const bool holder = item == 3280 || item == 3414 || item == 3412;
        if (holder && HasTileFlag(*tile, TILEFLAG_ON)) {
            // Goes on to the switch in this same step, where the tile decides the way out.
            pulse.wait = 0;
        } else {
            // The wait also runs down if the tile has changed meanwhile; at 0 the pulse ends.
            if (--pulse.wait == 0)
                pulse.life = 0;
            return;
        }
    }
    bool open[4];
    int32_t openCount = 0;
    for (int32_t i = 0; i < 4; ++i) {
        // Asks only whether the neighbour lets the pulse in; the current tile closes its own sides
        // in the switch below. The side the pulse came from is counted too.
        open[i] = IsSteamExitOpen(map.GetTile(pulse.x + kSteamDx[i], pulse.y + kSteamDy[i]), i);
        openCount += open[i] ? 1 : 0;
    }
    int32_t h = pulse.direction;
    if (tile) {
        const bool flipped = HasTileFlag(*tile, TILEFLAG_FLIPPED);
        const bool on = HasTileFlag(*tile, TILEFLAG_ON);
        switch (item) {
        case 3282:
            if (tile->m_extra)
                PlaySteamNote(*tile, now);
            break;
        case 3770:
        case 3772:
        case 3286:
        case 3498:
        case 3724: pulse.life = 0; return;
        case 3766: {
            static constexpr int32_t kFlippedBend[4] = {3, 2, 1, 0};
            static constexpr int32_t kBend[4] = {1, 0, 3, 2};
            // A bend turns right to down, or right to up when flipped. All other exits are closed,
            // so a blocked bend ends the pulse instead of turning it elsewhere.
            h = flipped ? kFlippedBend[h] : kBend[h];
            for (int32_t i = 0; i < 4; ++i)
                open[i] = open[i] && i == h;
            break;
        }
        case 3768:
            if (on)
                open[1] = open[3] = false;
            else
                open[0] = open[2] = false;
            break;
        case 3752:
            // A single exit whatever the heading: left when flipped, otherwise right.
            open[1] = open[3] = false;
            open[flipped ? 0 : 2] = false;
            h = flipped ? 2 : 0;
            break;
        case 3754:
            open[0] = open[1] = open[2] = false;
            h = 3;
            break;
        case 3756:
            open[0] = open[2] = open[3] = false;
            h = 1;
            break;
        case 3280:
            if (!on) {
                pulse.wait = kSteamValveWait;
                return;
            }
            // Each switching-on lets one pulse through, and the flip below closes the opposite
            // side for the next one.
            tile->ClearFlags(TILEFLAG_ON);
            open[flipped ? 0 : 2] = false;
            // A pulse moving up or down turns to the side left open: unflipped closes the left, so
            // it goes right if that neighbour accepts it. `flipped` was read before the toggle.
            if (pulse.direction == 1 || pulse.direction == 3)
                h = open[0] ? 0 : open[2] ? 2 : h;
            tile->ToggleFlags(TILEFLAG_FLIPPED);
            tile->m_timer = 0;
            break;
        case 3414:
            if (!on) {
                pulse.wait = kSteamValveWait;
                return;
            }
            // If this exit is closed, the turning rule after the switch still applies.
            h = FlaggedExit(*tile);
            tile->ClearFlags(TILEFLAG_ON);
            break;
        // Returns without the move below, because a release moves this pulse along with the
        // others.
        case 3412: HoldOnSplitter(pulse, *tile, open, openCount); return;
        default: break;
        }
    }
    // A pulse turns right before left and never goes back the way it came.
    if (!open[h]) {
        // For heading 3, right is (3 + 1) % 4 = 0 and left is (3 + 3) % 4 = 2.
        if (open[(h + 1) % 4]) {
            h = (h + 1) % 4;
        } else if (open[(h + 3) % 4]) {
            h = (h + 3) % 4;
        } else {
            pulse.life = 0;
            return;
        }
    }
    MoveSteamPulse(pulse, h);
}

void SteamManager::HoldOnSplitter(SteamPulse& pulse, Tile& splitter, const bool open[4], int32_t openCount)
{
    // Set before counting, so that this pulse is included among those waiting.
    pulse.wait = kSteamSplitterWait;
    // Copied because the release loop may move `pulse` itself, and waitsHere must keep testing the
    // splitter's place.
    const int32_t x = pulse.x;
    const int32_t y = pulse.y;
    auto waitsHere = [x, y](const SteamPulse& p) { return p.life > 0 && p.wait > 0 && p.x == x && p.y == y; };
    const auto waiting = static_cast<int32_t>(std::count_if(m_pulses.begin(), m_pulses.end(), waitsHere));
    // Counts the side the pulse came from even if it cannot be entered. With four sides, three
    // waiting pulses are enough, as one side stays blocked.
    const int32_t needed = openCount + (open[(pulse.direction + 2) % 4] ? 0 : 1);
    if (needed > waiting + 1 || !HasTileFlag(splitter, TILEFLAG_ON))
        return;
    const int32_t blocked = FlaggedExit(splitter);
    splitter.ClearFlags(TILEFLAG_ON);
    int32_t exit = 0;
    for (SteamPulse& other : m_pulses) {
        if (!waitsHere(other))
            continue;
        // Exits are handed out in rising order, one pulse each: with all open and 1 blocked, they
        // are 0, 2 and 3.
        while (exit < 4 && (exit == blocked || !open[exit]))
            ++exit;
        if (exit < 4) {
            other.wait = 0;
            MoveSteamPulse(other, exit);
            ++exit;
        } else {
            // Pulses left without an exit stay, but for no more than the shorter valve wait.
            other.wait = std::min(other.wait, kSteamValveWait);
        }
    }
}
