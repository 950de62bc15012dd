// The world's song; see NoteSequencer.h.
#include "world/NoteSequencer.h"

#include "engine/renderer/RenderUtils.h"
#include "source/items/ItemsAccess.h"
#include "source/items/ItemInfoManager.h"
#include "source/particles/ParticleWorld.h"
#include "world/IWorldSession.h"
#include "world/NoteSequencerSounds.h"
#include "world/Tile.h"
#include "world/World.h"
#include "world/WorldCamera.h"
#include "world/WorldLinks.h"
#include "world/WorldTileMap.h"

#include <algorithm>
#include <optional>

namespace {

// Turns frame time into song steps. Update gathers time and, once a step is due, calls
// PlayNoteStep, which sounds one column and moves the playhead; at intervals ScanNoteSheet
// refreshes the song's bounds and tempo, and it is also what starts a stopped song. A playhead
// position is one integer, the top row of the band times the map width plus the column, and -1
// means stopped. Repeat markers keep their state per band row, and the drawing reads the position
// the clock left behind.
constexpr uint8_t kLockMusicOff = 0x10;
constexpr uint8_t kLockPlayheadPrivate = 0x20;
constexpr int32_t kRepeatStartBlock = 4640;
constexpr int32_t kRepeatEndBlock = 4642;
constexpr int32_t kNoteTextItemType = 99;
constexpr uint32_t kPlayheadColor = 0xFFFFFF20;
// How much played time passes between two scans of the sheet.
constexpr float kNoteRescanSeconds = 3.0f;

// A note block: the instrument's sound and the background items of its plain, sharp and flat
// blocks (0 where the instrument has none).
struct NoteBlockRow {
    const char* stem;
    int32_t plain;
    int32_t sharp;
    int32_t flat;
};

// PlayColumnTile takes the first row that matches, so a background id belongs in one row only. A
// new block also needs its ids in kNoteItems, or the scan will not count it as part of the song.
constexpr NoteBlockRow kNoteBlocks[] = {
    {notesounds::kPiano, 420, 422, 424},
    {notesounds::kBass, 414, 416, 418},
    {notesounds::kSax, 4634, 4636, 4638},
    {notesounds::kFlute, 5726, 5728, 5730},
    {notesounds::kSpanishGuitar, 6030, 6032, 6034},
    {notesounds::kViolin, 6808, 6810, 6812},
    {notesounds::kLyre, 7218, 7220, 7222},
    {notesounds::kElectricGuitar, 10528, 10530, 10532},
    {notesounds::kMexicanTrumpet, 10828, 10830, 10832},
    {notesounds::kSpooky, 4192, 0, 0},
    {notesounds::kFestive, 5370, 0, 0},
};
constexpr int32_t kDrumBlock = 426;

// The background items of the note sheet, ranges inclusive.
struct NoteItemRange {
    int32_t first;
    int32_t last;
};

constexpr NoteItemRange kNoteItems[] = {
    {412, 426},     {4192, 4192},   {5370, 5370},   {4634, 4638},   {4640, 4640},   {4642, 4642},
    {5726, 5730},   {6030, 6034},   {6808, 6812},   {7218, 7222},   {10528, 10532}, {10828, 10832},
};

// The instrument letters of a written chord.
struct ChordInstrument {
    char letter;
    const char* stem;
};

constexpr ChordInstrument kChordInstruments[] = {
    {'B', notesounds::kBass},   {'D', notesounds::kDrum},          {'E', notesounds::kElectricGuitar},
    {'F', notesounds::kFlute},  {'G', notesounds::kSpanishGuitar}, {'L', notesounds::kLyre},
    {'P', notesounds::kPiano},  {'S', notesounds::kSax},           {'T', notesounds::kMexicanTrumpet},
    {'V', notesounds::kViolin},
};

// Band rows of the note letters, top to bottom: B A G F E D C b a g f e d c.
constexpr char kChordNoteLetters[] = "BAGFEDCbagfedc";

// Returns the lock only when it has extra data, so callers may read m_extra without a check of
// their own.
const Tile* WorldLockTile(const World& world)
{
    const Tile* lock = world.m_worldLockTile;
    return lock && lock->m_extra ? lock : nullptr;
}

// A world without a usable world lock counts as switched off, so the song needs that lock to run.
bool IsMusicSwitchedOff(const World& world)
{
    const Tile* lock = WorldLockTile(world);
    return !lock || (lock->m_extra->m_flags & kLockMusicOff) != 0;
}

bool HasChord(const Tile& tile)
{
    return GetTileItemType(tile.m_foreground) == kNoteTextItemType && tile.m_extra && tile.m_extra->m_value > 0;
}

}  // namespace

int32_t GetMusicNoteIndex(int32_t row, int32_t accidental, bool drum) { return MusicNoteIndexForRow(row, accidental, drum); }

bool IsNoteTile(const Tile& tile)
{
    const int32_t background = tile.m_background;
    for (const NoteItemRange& range : kNoteItems) {
        if (background >= range.first && background <= range.last)
            return true;
    }
    return HasChord(tile);
}

// An entry of -120 gives -60 / (4 * -120) = 0.125 s. Entries of 0 or more are passed over, which
// also keeps the divisor from being 0.
float GetLockNoteStepInterval(const Tile& lock)
{
    if (lock.m_extra) {
        for (const int32_t entry : lock.m_extra->m_list) {
            // In floating point: an entry as low as INT32_MIN must not overflow.
            if (entry < 0)
                return static_cast<float>(-60.0 / (4.0 * static_cast<double>(entry)));
        }
    }
    return NoteSequencer::kDefaultStepInterval;
}

void NoteSequencer::Update(World* world, float seconds, const std::string& musicTrack)
{
    if (!world || IsMusicSwitchedOff(*world)) {
        m_firstNoteColumn = -1;
        m_noteStepIndex = -1;
        return;
    }
    // Set before PlayNoteStep, because CanPlayNotes reads it there. With a track set the playhead
    // still moves, only silently.
    m_bMusicTrackSet = !musicTrack.empty();
    m_noteStepTime += seconds;
    // Taken every frame, not just on a step, so in a frame without a step both positions are equal
    // and IsInPlayedColumn covers a single column.
    m_previousNoteStep = m_noteStepIndex;
    // A long frame plays one step, not a burst.
    m_noteStepTime = std::min(m_noteStepTime, 2.0f * m_noteStepInterval);
    if (m_noteStepTime < m_noteStepInterval)
        return;
    PlayNoteStep(*world);
    m_noteStepTime -= m_noteStepInterval;
    m_noteRescanCountdown -= m_noteStepInterval;
    // The countdown runs even while no song plays, as PlayNoteStep then returns at once; this is
    // how newly placed notes get picked up. It starts at 0, so the first due step scans.
    if (m_noteRescanCountdown <= 0.0f) {
        m_noteRescanCountdown += kNoteRescanSeconds;
        ScanNoteSheet(*world);
    }
}

void NoteSequencer::ScanNoteSheet(const World& world)
{
    const WorldTileMap* map = world.GetTileMap();
    m_firstNoteColumn = map ? FindNoteColumn(*map, false) : -1;
    if (m_firstNoteColumn == -1) {
        m_noteStepIndex = -1;
        m_previousNoteStep = -1;
        ClearRepeats();
    } else {
        m_lastNoteColumn = FindNoteColumn(*map, true);
        // A running song keeps its place across rescans; only a stopped one is put on the first
        // column.
        if (m_noteStepIndex == -1)
            m_noteStepIndex = m_previousNoteStep = m_firstNoteColumn;
    }
    if (const Tile* lock = WorldLockTile(world); lock && lock->HasLockExtra())
        m_noteStepInterval = GetLockNoteStepInterval(*lock);
}

// With a map 100 wide, a note at (7, 20) lies in the band starting at row 14 and gives 14 * 100 +
// 7 = 1407.
int32_t NoteSequencer::FindNoteColumn(const WorldTileMap& map, bool last)
{
    const int32_t width = map.GetWidth();
    const int32_t height = map.GetHeight();
    int32_t found = -1;
    for (int32_t top = 0; top < height; top += kBandRows) {
        const int32_t bottom = std::min(top + kBandRows, height);
        for (int32_t x = 0; x < width; ++x) {
            for (int32_t y = top; y < bottom; ++y) {
                const Tile* tile = map.GetTile(x, y);
                if (!tile || !IsNoteTile(*tile))
                    continue;
                found = top * width + x;
                if (!last)
                    return found;
                // One note is enough for the column; the search goes on with the next column, and
                // later finds overwrite `found`.
                break;
            }
        }
    }
    return found;
}

void NoteSequencer::Stop()
{
    m_firstNoteColumn = -1;
    m_noteStepIndex = -1;
}

void NoteSequencer::ClearRepeats()
{
    m_repeatStart.fill(0);
    m_repeatTaken.fill(0);
}

bool NoteSequencer::CanPlayNotes() const { return !m_bMusicTrackSet && !GetWorldSession().HasMusicOverride(); }

void NoteSequencer::PlayNoteStep(World& world)
{
    if (m_firstNoteColumn == -1 || m_lastNoteColumn == -1 || m_noteStepIndex == -1)
        return;
    const WorldTileMap* map = world.GetTileMap();
    if (IsMusicSwitchedOff(world) || !map || map->GetWidth() <= 0) {
        Stop();
        return;
    }
    const int32_t width = map->GetWidth();
    const int32_t top = m_noteStepIndex / width;
    const int32_t column = m_noteStepIndex % width;
    int32_t jump = -1;
    for (int32_t k = 0; k < kBandRows && top + k < map->GetHeight(); ++k) {
        if (const Tile* tile = map->GetTile(column, top + k))
            PlayColumnTile(*tile, top + k, k, &jump);
    }
    const bool jumped = jump != -1;
    // One less than the target, because the increment below adds it back. A repeat without a start
    // marker has target 0, which the maximum raises to the first note column.
    if (jumped)
        m_noteStepIndex = std::max(jump - 1, m_firstNoteColumn - 1);
    ++m_noteStepIndex;
    // Past the right edge the increment lands one row down, so the rest of the band is skipped: at
    // width 100, 99 becomes 100 and then (1 + 13) * 100 = 1400. A jump may rightly land on column
    // 0 and must not be moved on.
    if (!jumped && m_noteStepIndex % width == 0)
        m_noteStepIndex = (m_noteStepIndex / width + kBandRows - 1) * width;
    if (jumped) {
        for (int32_t k = 0; k < kBandRows; ++k) {
            // Repeats that start after the jump target are forgotten, so they play in full again
            // on the new pass. The one just taken starts at or before the target and stays taken,
            // which keeps it from looping forever.
            if (m_repeatStart[static_cast<size_t>(k)] > m_noteStepIndex)
                m_repeatStart[static_cast<size_t>(k)] = m_repeatTaken[static_cast<size_t>(k)] = 0;
        }
    }
    if (m_noteStepIndex > m_lastNoteColumn) {
        m_noteStepIndex = m_firstNoteColumn;
        ClearRepeats();
    }
}

void NoteSequencer::PlayColumnTile(const Tile& tile, int32_t row, int32_t k, int32_t* jump)
{
    const int32_t background = tile.m_background;
    std::optional<std::string> file;
    if (background == kDrumBlock) {
        file = notesounds::MakeNoteFile(notesounds::kDrum, GetMusicNoteIndex(row, 0, true));
    } else {
        for (const NoteBlockRow& block : kNoteBlocks) {
            int32_t accidental = 0;
            // The test against 0 keeps a background of 0 from matching an instrument that has no
            // sharp or flat.
            if (background == block.sharp && block.sharp != 0)
                accidental = 1;
            else if (background == block.flat && block.flat != 0)
                accidental = -1;
            else if (background != block.plain)
                continue;
            file = notesounds::MakeNoteFile(block.stem, GetMusicNoteIndex(row, accidental, false));
            break;
        }
    }
    if (HasChord(tile))
        PlayNoteText(tile.m_extra->m_value, tile.m_extra->m_name);
    const auto slot = static_cast<size_t>(k);
    if (background == kRepeatStartBlock)
        m_repeatStart[slot] = m_noteStepIndex;
    // The topmost untaken end marker in the column wins. Storing its tile index makes the
    // comparison fail on the next pass, so the playhead then goes on; a marker passed over because
    // of an earlier jump is not recorded as taken.
    if (background == kRepeatEndBlock && *jump == -1 && m_repeatTaken[slot] < tile.m_index) {
        *jump = m_repeatStart[slot];
        m_repeatTaken[slot] = tile.m_index;
    }
    // Checked only here, after the markers, so a silenced song still follows its repeats.
    if (file && CanPlayNotes())
        GetWorldSession().PlayNoteSound(*file, 1.0f);
}

// "PC# Bb-" plays piano C sharp (row 6), then bass b (row 7) without an accidental, since any
// third character but '#' or 'b' means none. An unknown letter or a token cut short ends the text,
// but the notes before it have already been played.
void NoteSequencer::PlayNoteText(int32_t volumePercent, const std::string& text) const
{
    if (!CanPlayNotes())
        return;
    const float volume = static_cast<float>(volumePercent) / 100.0f;
    size_t i = 0;
    while (true) {
        while (i < text.size() && text[i] == ' ')
            ++i;
        if (i + 2 >= text.size())
            return;
        const auto instrument = std::find_if(std::begin(kChordInstruments), std::end(kChordInstruments),
                                             [&](const ChordInstrument& c) { return c.letter == text[i]; });
        if (instrument == std::end(kChordInstruments))
            return;
        const char* letter = std::char_traits<char>::find(kChordNoteLetters, sizeof(kChordNoteLetters) - 1, text[i + 1]);
        if (!letter)
            return;
        const int32_t accidental = text[i + 2] == '#' ? 1 : text[i + 2] == 'b' ? -1 : 0;
        // Compares pointers, not characters, so the drum entry of the table has to use
        // notesounds::kDrum itself.
        const bool drum = instrument->stem == notesounds::kDrum;
        const auto row = static_cast<int32_t>(letter - kChordNoteLetters);
        GetWorldSession().PlayNoteSound(
            notesounds::MakeNoteFile(instrument->stem, GetMusicNoteIndex(row, accidental, drum)), volume);
        i += 3;
    }
}

bool NoteSequencer::IsInPlayedColumn(int32_t mapWidth, int32_t x, int32_t y) const
{
    if (m_firstNoteColumn == -1 || mapWidth <= 0)
        return false;
    const int32_t p = m_previousNoteStep;
    const int32_t q = m_noteStepIndex;
    const int32_t band = y / kBandRows;
    // At width 100, a step from 1407 to 1408 covers columns 7 and 8 in rows 14 to 27.
    return (p / mapWidth) / kBandRows <= band && band <= (q / mapWidth) / kBandRows && p % mapWidth <= x &&
           x <= q % mapWidth;
}

void NoteSequencer::DrawPlayhead(const World& world, const WorldCamera& camera, int32_t lockAccessLevel) const
{
    const WorldTileMap* map = world.GetTileMap();
    if (m_noteStepIndex == -1 || !map)
        return;
    const Tile* lock = WorldLockTile(world);
    if (lock && (lock->m_extra->m_flags & kLockPlayheadPrivate) != 0 && lockAccessLevel == 0)
        return;
    DrawNotePlayhead(camera, map->GetWidth(), m_noteStepIndex);
}

void NoteSequencer::DrawNotePlayhead(const WorldCamera& camera, int32_t mapWidth, int32_t position)
{
    if (mapWidth <= 0 || position < 0)
        return;
    // The row part of a position is the band's top row, so the bar hangs down from there: 1407 at
    // width 100 starts at world pixel (224, 448).
    const CL_Vec2<float> at = camera.WorldToScreen(
        {static_cast<float>(position % mapWidth) * 32.0f, static_cast<float>(position / mapWidth) * 32.0f});
    const CL_Vec2<float> zoom = camera.GetZoom();
    DrawFilledRect(kPlayheadColor, at.x, at.y, 32.0f * zoom.x, 32.0f * kBandRows * zoom.y, 0.0f, {0.0f, 0.0f});
}
