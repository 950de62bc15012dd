/*
 * Animates a pair of wings and plays piano notes from a text held in the owner's server values.
 * Update picks the frames and decides whether a note is due: on a new tile, or repeatedly while a
 * song plays or the avatar dances. PlayNextNote then reads one note and moves the shared text
 * position on, clearing the song flag at the end. Timers and the last tile live in state on the
 * avatar. UpdateEffects handles the trail and jump burst separately.
 */
#include "itemrender/MusicalWingsRenderObject.h"

#include "avatar/AvatarHost.h"
#include "avatar/AvatarRenderData.h"
#include "avatar/AvatarRenderer.h"
#include "avatar/NetAvatar.h"
#include "itemrender/kit/FrameCycle.h"
#include "itemrender/kit/HideTerms.h"
#include "itemrender/kit/ItemClock.h"
#include "itemrender/kit/ItemDraw.h"
#include "itemrender/kit/ItemEmitters.h"
#include "itemrender/kit/ItemSheets.h"
#include "items/ItemInfo.h"
#include "source/particles/ParticleEmitter.h"
#include "world/IWorldSession.h"
#include "world/NoteSequencer.h"
#include "world/NoteSequencerSounds.h"
#include "world/Tile.h"
#include "world/WorldLinks.h"
#include "world/WorldRenderer.h"

#include <algorithm>
#include <cmath>
#include <string>

namespace {

constexpr int32_t kMusicalWings = 10182;
constexpr ItemCell kMusicalRestFrames[] = {{0, 2}};
constexpr ItemCell kMusicalPlayFrames[] = {{0, 2}, {1, 2}, {2, 2}, {3, 2}, {0, 3}, {1, 3}, {2, 3}};
constexpr uint32_t kMusicalPeriodMs = 100;
// Offset of the right wing, with x negated for the left: at scale 1 and (100, 200) they are placed
// at (131, 181) and (69, 181).
constexpr CL_Vec2<float> kMusicalWing{31.0f, -19.0f};
constexpr int32_t kMusicalTrail = 515;
constexpr int32_t kMusicalJumpBurst = 516;
constexpr int32_t kMusicalSlowHand = 2278;
constexpr float kMusicalSilentSeconds = 1.0f;
constexpr int32_t kMusicalDefaultVolume = 50;
// Distinct from the key for no tile, so the first update can be told from standing off the map.
constexpr int64_t kMusicalUnsetTile = -2;
constexpr int64_t kMusicalNoTile = -1;

// The note letters, highest first: their scale degree is their place in this text.
constexpr std::string_view kMusicalLetters = "BAGFEDCbagfedc";

// Packs a pixel position into one number: x 320, y 640 becomes 640000320. Keys stay distinct as
// long as x is from 0 to 999999.
int64_t TileKey(const Tile* tile)
{
    if (!tile)
        return kMusicalNoTile;
    const CL_Vec2<float> at = tile->GetPixelPos();
    return static_cast<int64_t>(std::lround(at.y)) * 1000000 + static_cast<int64_t>(std::lround(at.x));
}

int32_t NoteAccidental(char c)
{
    if (c == '#')
        return 1;
    return c == 'b' ? -1 : 0;
}

}  // namespace

MusicalWingsRenderObject::MusicalWingsRenderObject(int32_t itemId) : GenericAvatarRenderObject(kSlotBack, itemId)
{
    Init();
}

void MusicalWingsRenderObject::Init()
{
    if (!m_pItemInfo)
        m_pItemInfo = FindAvatarItem(m_itemId);
    if (!m_pItemInfo || m_pItemInfo->textureFile.empty())
        return;
    m_pSurface = LoadItemTextureSheet(m_pItemInfo, 64, 64);
    // Other item ids get no frames here; with both lists empty Update stops before any note or
    // animation.
    if (m_itemId == kMusicalWings) {
        m_restFrames.assign(std::begin(kMusicalRestFrames), std::end(kMusicalRestFrames));
        m_playFrames.assign(std::begin(kMusicalPlayFrames), std::end(kMusicalPlayFrames));
    }
    m_framePeriod = kMusicalPeriodMs;
}

std::shared_ptr<MusicalWingsRenderObject::State> MusicalWingsRenderObject::GetState(AvatarRenderData* d) const
{
    return d->GetOrCreateState<State>(m_itemId);
}

void MusicalWingsRenderObject::Update()
{
    AvatarRenderData* d = m_pAvatarRenderData;
    if (!d)
        return;
    NetAvatar* owner = d->m_pNetAvatar;
    if (!owner) {
        m_frames = m_restFrames;
        return;
    }
    State& state = *GetState(d);
    // Runs from the first update with an owner, and PlayNextNote stays silent until it has passed
    // one second.
    state.m_songClock += ItemClock::DeltaSeconds();
    const bool playing = owner->m_serverValues.pianoWingsFlag;
    const bool dancing = d->m_animState == kAnimDance;
    const bool moving = d->m_velocity.Length() > 0.0f || playing;
    const bool plain = IsPlainForm(*d);
    m_frames = (moving || dancing) && !plain ? m_playFrames : m_restFrames;
    m_frameCount = static_cast<uint32_t>(m_frames.size());
    if (m_frameCount == 0)
        return;
    m_frame = static_cast<int32_t>(CycleIndex(ItemClock::Now(), m_framePeriod, m_frameCount));
    const int64_t below = TileKey(d->GetTileBelowCenter());
    // The tile is recorded without a note, so the first tile seen makes no sound and neither do
    // tiles crossed in these states.
    if (state.m_lastNoteTile == kMusicalUnsetTile || plain || d->m_animState == kAnimDying ||
        d->GetClothes(true)[kSlotShirt] == kDeviceShirt) {
        state.m_lastNoteTile = below;
    } else if ((below != state.m_lastNoteTile && d->m_onGround) || playing || dancing) {
        state.m_lastNoteTile = below;
        PlayNextNote(*d, state, playing || dancing);
    } else if (!d->m_onGround) {
        // In the air the tile at the avatar's centre is stored. Once it lands, the tile below
        // normally has another key, so coming down on the same tile again also sounds a note.
        state.m_lastNoteTile = TileKey(d->GetTileAtCenter());
    }
    GenericAvatarRenderObject::Update();
}

// Reads a letter and an accidental per note. From "C# D-" the first call takes C sharp and leaves
// the position at 2; the next skips the space and takes D, where '-' counts as natural. The caller
// must have checked that the avatar has an owner.
void MusicalWingsRenderObject::PlayNextNote(AvatarRenderData& d, State& state, bool forced) const
{
    const WorldRenderer* world = GetAvatarHost().GetWorldRenderer();
    if (!world || !world->GetMusicTrack().empty() || GetWorldSession().HasMusicOverride() ||
        state.m_songClock <= kMusicalSilentSeconds)
        return;
    AvatarServerValues& song = d.m_pNetAvatar->m_serverValues;
    const std::string& text = song.pianoWingsText;
    const auto length = static_cast<int32_t>(text.size());
    const int32_t volume = length > 0 ? song.pianoWingsValue : kMusicalDefaultVolume;
    // A reference, so the position advances in the owner's values and survives between calls.
    int32_t& pos = song.pianoWingsRunningValue;
    if (pos < 0 || pos >= length) {
        // Reaching the end ends the song, but a dance still forces notes and starts the text over.
        // An empty text also lands here, so its song flag is cleared and the check below returns.
        if (pos >= length && forced)
            song.pianoWingsFlag = false;
        pos = 0;
    }
    if (!song.pianoWingsFlag && length == 0)
        return;
    const float interval = d.GetClothes(true)[kSlotHand] == kMusicalSlowHand ? 0.75f : 0.5f;
    // Forced calls come on each update and are spaced by this timer; a step onto a new tile does
    // not wait. The timer grows only in forced calls.
    if (state.m_noteTimer <= interval && forced) {
        state.m_noteTimer += ItemClock::DeltaSeconds();
        return;
    }
    while (pos < length && text[static_cast<size_t>(pos)] == ' ')
        ++pos;
    if (pos >= length)
        return;
    const char letter = text[static_cast<size_t>(pos++)];
    // A letter with nothing after it ends the text without sounding.
    if (pos >= length)
        return;
    const int32_t accidental = NoteAccidental(text[static_cast<size_t>(pos++)]);
    // Reset before the letter is looked up, so an unknown letter uses up its two characters and
    // leaves a pause as long as a note.
    state.m_noteTimer = 0.0f;
    // 'C' is found at 6 and 'c' at 13, so a lower-case letter lies seven degrees after its
    // capital.
    const size_t degree = kMusicalLetters.find(letter);
    if (degree == std::string_view::npos)
        return;
    const int32_t note = GetMusicNoteIndex(static_cast<int32_t>(degree), accidental, false);
    // The server's volume is a percentage; anything outside 0..100 is held to it.
    const float share = static_cast<float>(std::clamp(volume, 0, 100)) / 100.0f;
    GetAvatarHost().PlayNote(notesounds::MakeNoteFile("audio/notes/piano_", note), share);
}

void MusicalWingsRenderObject::RenderBackBehind(float x, float y, int32_t, uint32_t clothes, bool)
{
    const AvatarRenderData* d = m_pAvatarRenderData;
    if (!d || !m_pAvatarRenderer)
        return;
    const CL_Vec2<float> s = m_pAvatarRenderer->m_scale;
    m_transform = BuildSpriteTransform(s * d->m_renderOffset + d->m_pos, s * 1.1f, 0.0f);
    const CL_Vec2<int32_t>* cell = CurrentCell();
    if (!cell)
        return;
    CellDraw how{.size = s, .alignment = 1, .color = clothes, .rotation = GetTransformRotationDegrees(m_transform)};
    DrawItemCell(*this, m_pSurface, *cell, {x - kMusicalWing.x * s.x, y + kMusicalWing.y * s.y}, how);
    how.mirror = true;
    DrawItemCell(*this, m_pSurface, *cell, {x + kMusicalWing.x * s.x, y + kMusicalWing.y * s.y}, how);
}

void MusicalWingsRenderObject::UpdateEffects(AvatarRenderData* d, bool tick300, bool tick100, bool tick2000,
                                             bool tick50)
{
    GenericAvatarRenderObject::UpdateEffects(d, tick300, tick100, tick2000, tick50);
    if (!d)
        return;
    const bool playing = d->m_pNetAvatar && d->m_pNetAvatar->m_serverValues.pianoWingsFlag;
    // Unlike the frames in Update, the trail also needs the avatar to be alive and not disguised.
    const bool active = !IsPlainForm(*d) && d->m_animState != kAnimDying && !d->m_isDisguised &&
                        (d->m_velocity.Length() > 0.0f || d->m_animState == kAnimDance || playing);
    if (!active) {
        OnUnequip(d);
        return;
    }
    const CL_Vec2<float> at = d->m_pos + d->m_renderOffset;
    ParticleEmitter& trail = GetParticles();
    EnsureEmitter(trail, kMusicalTrail, at, 0.0f);
    trail.m_vars.m_scale = d->m_scale;
    // Moves a trail that is already running; without it the effect would stay where it was
    // started.
    trail.m_vars.m_pos = at;
    if (d->m_animState == kAnimAir && d->m_pNetAvatar && d->m_pNetAvatar->m_bItemJump)
        StartBurst(EmitterOwnerFor(*d), kMusicalJumpBurst, at, 0.0f);
}

void MusicalWingsRenderObject::OnUnequip(AvatarRenderData* d)
{
    m_pAvatarRenderData = d;
    // The slot's emitter is stopped only if it runs this trail, so a different effect in it is
    // left alone.
    if (d && IsRunningEffect(GetParticles(), kMusicalTrail))
        StopEmitter(GetParticles());
}
