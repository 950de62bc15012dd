#include "itemrender/MothManWingsRenderObject.h"

#include "avatar/AvatarHost.h"
#include "avatar/AvatarRenderData.h"
#include "avatar/AvatarRenderer.h"
#include "avatar/NetAvatar.h"
#include "items/ItemInfo.h"
#include "itemrender/kit/FrameCycle.h"
#include "itemrender/kit/HideTerms.h"
#include "itemrender/kit/ItemClock.h"
#include "itemrender/kit/ItemDraw.h"
#include "itemrender/kit/ItemEmitters.h"
#include "itemrender/kit/ItemSheets.h"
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

constexpr int32_t kMothTrailA = 675;
constexpr int32_t kMothTrailB = 676;
constexpr float kMothFlyingSpeed = 0.1f;
constexpr float kMothSpan = 32.0f;

constexpr int32_t kMusicalWings = 10182;
constexpr ItemCell kMusicalRestFrames[] = {{0, 2}};
constexpr ItemCell kMusicalPlayFrames[] = {{0, 2}, {1, 2}, {2, 2}, {3, 2}, {0, 3}, {1, 3}, {2, 3}};
constexpr uint32_t kMusicalPeriodMs = 100;
constexpr CL_Vec2<float> kMusicalWing{31.0f, -19.0f};
constexpr int32_t kMusicalTrail = 515;
constexpr int32_t kMusicalJumpBurst = 516;
constexpr int32_t kMusicalSlowHand = 2278;
constexpr float kMusicalSilentSeconds = 1.0f;
constexpr int32_t kMusicalDefaultVolume = 50;
constexpr int64_t kMusicalUnsetTile = -2;
constexpr int64_t kMusicalNoTile = -1;

// The note letters, highest first: their scale degree is their place in this text.
constexpr std::string_view kMusicalLetters = "BAGFEDCbagfedc";

constexpr ItemCell kRocketBack{17, 18};
constexpr ItemCell kRocketFront{17, 19};

constexpr int32_t kMoneyAuraEffect = 334;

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

MothManWingsRenderObject::MothManWingsRenderObject() : GenericAvatarRenderObject(kSlotBack, 10684) { Init(); }

void MothManWingsRenderObject::Init()
{
    GenericAvatarRenderObject::Init();
    if (m_pItemInfo && !m_pItemInfo->textureFile.empty()) {
        if (SurfaceAnim* wings = LoadItemTextureSheet(m_pItemInfo, 64, 64))
            m_pSurface = wings;
        m_framePeriod = static_cast<uint32_t>(std::max(m_pItemInfo->animInterval, 0));
    }
    m_frames.clear();
    m_secondFrames.clear();
    if (m_pItemInfo) {
        SetFrames(m_pItemInfo->frameList);
        SetSecondaryFrames(m_pItemInfo->secondaryFrameList);
    }
    m_stillFrames = m_frames;
    m_flyFrames = m_secondFrames;
}

std::shared_ptr<MothManWingsRenderObject::MothManWingsData> MothManWingsRenderObject::GetState(
    AvatarRenderData* d) const
{
    return d->GetOrCreateState<MothManWingsData>(m_itemId);
}

void MothManWingsRenderObject::Update()
{
    if (!m_pAvatarRenderData)
        return;
    GenericAvatarRenderObject::Update();
    m_frameCount = static_cast<uint32_t>(m_frames.size());
    if (m_frameCount != 0)
        m_frame = static_cast<int32_t>(CycleIndex(ItemClock::Now(), m_framePeriod, m_frameCount));
}

void MothManWingsRenderObject::RenderBackBehind(float x, float y, int32_t, uint32_t clothes, bool)
{
    const AvatarRenderData* d = m_pAvatarRenderData;
    if (!d || !m_pAvatarRenderer)
        return;
    const std::vector<CL_Vec2<int32_t>>& list =
        std::fabs(d->m_velocity.y) > kMothFlyingSpeed ? m_flyFrames : m_stillFrames;
    if (list.empty())
        return;
    // The index is counted for the first list (or taken from the flap) but picks in the chosen one.
    const auto index = static_cast<size_t>(d->m_animState == kAnimAir ? std::max(d->m_wingFrame, 0.0f)
                                                                       : static_cast<float>(std::max(m_frame, 0)));
    const CL_Vec2<int32_t> cell = list[index % list.size()];
    const CL_Vec2<float> s = m_pAvatarRenderer->m_scale;
    m_transform = BuildSpriteTransform(s * d->m_renderOffset + d->m_pos, s, 0.0f);
    const CellDraw how{.size = s, .alignment = 1, .color = clothes, .rotation = GetTransformRotationDegrees(m_transform)};
    CellDraw right = how;
    right.mirror = true;
    DrawItemCell(*this, m_pSurface, cell, {x + kMothSpan * s.x, y - kMothSpan * s.y}, right);
    DrawItemCell(*this, m_pSurface, cell, {x - kMothSpan * s.x, y - kMothSpan * s.y}, how);
}

void MothManWingsRenderObject::UpdateEffects(AvatarRenderData* d, bool tick300, bool tick100, bool tick2000,
                                             bool tick50)
{
    GenericAvatarRenderObject::UpdateEffects(d, tick300, tick100, tick2000, tick50);
    if (!d)
        return;
    if (IsItemHidden(*d, kHideDisguised | kHidePlainForm | kHideSleeping)) {
        OnUnequip(d);
        return;
    }
    MothManWingsData& state = *GetState(d);
    const bool moving = d->m_velocity.Length() > kMothFlyingSpeed;
    const float side = d->m_facingLeft ? 1.0f : -1.0f;
    const CL_Vec2<float> offset{d->m_onGround ? 12.0f * d->m_scale.x * side : 0.0f, -32.0f * d->m_scale.y};
    UpdateAvatarEmitter(*d, EmitterOwnerFor(*d), kMothTrailA, state.m_emitterA, moving, offset);
    UpdateAvatarEmitter(*d, EmitterOwnerFor(*d), kMothTrailB, state.m_emitterB, moving, offset);
}

void MothManWingsRenderObject::OnUnequip(AvatarRenderData* d)
{
    m_pAvatarRenderData = d;
    if (!d)
        return;
    MothManWingsData& state = *GetState(d);
    StopTrackedEmitter(state.m_emitterA);
    StopTrackedEmitter(state.m_emitterB);
}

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
    if (state.m_lastNoteTile == kMusicalUnsetTile || plain || d->m_animState == kAnimDying ||
        d->GetClothes(true)[kSlotShirt] == kDeviceShirt) {
        state.m_lastNoteTile = below;
    } else if ((below != state.m_lastNoteTile && d->m_onGround) || playing || dancing) {
        state.m_lastNoteTile = below;
        PlayNextNote(*d, state, playing || dancing);
    } else if (!d->m_onGround) {
        state.m_lastNoteTile = TileKey(d->GetTileAtCenter());
    }
    GenericAvatarRenderObject::Update();
}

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
    int32_t& pos = song.pianoWingsRunningValue;
    if (pos < 0 || pos >= length) {
        if (pos >= length && forced)
            song.pianoWingsFlag = false;
        pos = 0;
    }
    if (!song.pianoWingsFlag && length == 0)
        return;
    const float interval = d.GetClothes(true)[kSlotHand] == kMusicalSlowHand ? 0.75f : 0.5f;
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
    state.m_noteTimer = 0.0f;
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
    trail.m_vars.m_pos = at;
    if (d->m_animState == kAnimAir && d->m_pNetAvatar && d->m_pNetAvatar->m_bItemJump)
        StartBurst(EmitterOwnerFor(*d), kMusicalJumpBurst, at, 0.0f);
}

void MusicalWingsRenderObject::OnUnequip(AvatarRenderData* d)
{
    m_pAvatarRenderData = d;
    if (d && IsRunningEffect(GetParticles(), kMusicalTrail))
        StopEmitter(GetParticles());
}

MexicanRocketRenderObject::MexicanRocketRenderObject() : GenericAvatarRenderObject(kSlotBack, 9610) { Init(); }

void MexicanRocketRenderObject::Init()
{
    GenericAvatarRenderObject::Init();
    m_backCell = kRocketBack;
    m_frontCell = kRocketFront;
}

void MexicanRocketRenderObject::RenderBackBehind(float x, float y, int32_t item, uint32_t clothes, bool facingLeft)
{
    DrawFrame(x, y, item, clothes, facingLeft, m_backCell);
}

void MexicanRocketRenderObject::RenderBackFront(float x, float y, int32_t item, uint32_t clothes, bool facingLeft)
{
    if (m_pAvatarRenderData)
        DrawFrame(x, y, item, clothes, facingLeft, m_frontCell);
}

MoneyAuraRenderObject::MoneyAuraRenderObject() : GenericAvatarRenderObject(kSlotBack, 9428)
{
    m_pItemInfo = FindAvatarItem(m_itemId);
}

void MoneyAuraRenderObject::RenderBackBehind(float, float, int32_t, uint32_t, bool)
{
}

void MoneyAuraRenderObject::UpdateEffects(AvatarRenderData* d, bool tick300, bool tick100, bool tick2000, bool tick50)
{
    GenericAvatarRenderObject::UpdateEffects(d, tick300, tick100, tick2000, tick50);
    if (!d)
        return;
    ParticleEmitter& aura = GetParticles();
    if (!aura.m_bActive)
        aura.Setup(kMoneyAuraEffect, {d->m_pos.x, d->m_pos.y - 2.0f * m_scale.y}, 0.0f, false);
}

void MoneyAuraRenderObject::OnUnequip(AvatarRenderData* d)
{
    if (!d)
        return;
    m_pAvatarRenderData = d;
    StopEmitter(GetParticles());
}
