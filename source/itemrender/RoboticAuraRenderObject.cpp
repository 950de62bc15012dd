/*
 * Draws mechanical wings on both sides of an avatar and drives the particle emitter that goes with
 * them, in two variants. The render objects hold the sheet, transform and scale, while the state
 * of one avatar's wings lives in a logics object. Each callback therefore goes through
 * BoundLogics, which lends those resources to the logics by pointer, and then forwards the work.
 * In the fourth model, Render picks the wing cell and stores it in m_cell, and UpdateEffects later
 * reads that cell to match the particles to the wings.
 */
#include "itemrender/RoboticAuraRenderObject.h"

#include "avatar/AvatarRenderData.h"
#include "avatar/NetAvatar.h"
#include "items/ItemInfo.h"
#include "itemrender/kit/HideTerms.h"
#include "itemrender/kit/ItemClock.h"
#include "itemrender/kit/ItemColors.h"
#include "itemrender/kit/ItemDraw.h"
#include "itemrender/kit/ItemEmitters.h"
#include "itemrender/kit/ItemSheets.h"
#include "source/particles/ParticleEmitter.h"

#include <algorithm>
#include <iterator>
#include <map>

namespace {

constexpr int32_t kRoboticAuraEffect = 67;
constexpr int32_t kRoboticAuraM4Effect = 162;
constexpr int32_t kRoboticAuraM4WingJumpEffect = 164;
// Used when the item's record gives no period, so the cycle never runs on a period of zero.
constexpr uint32_t kRoboticAuraM4DefaultPeriodMs = 50;
constexpr ItemCell kRoboticAuraM4LiftCell{2, 2};
// Distance from the draw point to each wing, before scaling; the lift below raises both wings by
// the same scaled amount.
constexpr float kRoboticAuraM4Span = 40.0f;
constexpr float kRoboticAuraM4Lift = 15.0f;
// The emitter's direction value and burst size in the air, and by the wing cell shown otherwise.
constexpr float kRoboticAuraM4AirDirection = 3.0f;
constexpr int32_t kRoboticAuraM4AirParticles = 10;
struct RoboticAuraM4EmitterRow {
    ItemCell cell;
    float direction;
    int32_t particles;
};
// These are the three cells of the ground cycle. The air cell {0, 0} has no row, so a lookup with
// it finds nothing.
constexpr RoboticAuraM4EmitterRow kRoboticAuraM4EmitterRows[] = {
    {{1, 1}, 0.0f, 2},
    {{0, 1}, 1.0f, 4},
    {{1, 0}, 2.0f, 8},
};

// The first moments of a jump: in the air for under two steps.
bool RoboticAuraJumpStarting(const AvatarRenderData& d)
{
    // Without a net avatar there is no jump count to read, and being in the air alone counts as
    // the start of a jump.
    return d.m_animState == kAnimAir && (!d.m_pNetAvatar || d.m_pNetAvatar->m_airJumps < 2);
}

}  // namespace

const std::vector<ItemCell>& GetAuraWingsFrames(int32_t animState)
{
    // Built on the first call and kept for the life of the program, so the returned reference
    // stays valid for callers.
    static const std::map<int32_t, std::vector<ItemCell>> frames{
        {0, {{1, 1}}},
        {1, {{1, 1}, {0, 1}, {1, 0}}},
        {2, {{0, 0}}},
    };
    const auto found = frames.find(animState);
    // Key 0 must stay in the table: it is the fallback for unlisted states, and at() throws when
    // the key is absent.
    return found != frames.end() ? found->second : frames.at(0);
}

const std::vector<ItemCell>& GetAuraWingsFramesM4(int32_t animState)
{
    static const std::map<int32_t, std::vector<ItemCell>> frames{
        {0, {{1, 1}, {0, 1}, {1, 0}}},
        {1, {{1, 1}, {0, 1}, {1, 0}}},
        {2, {{0, 0}}},
    };
    const auto found = frames.find(animState);
    return found != frames.end() ? found->second : frames.at(0);
}

RoboticAuraRenderObject::RoboticAuraRenderObject(int32_t itemId) : RoboticAuraRenderObject(kSlotBack, itemId) {}

// Protected, so a derived aura can sit in another clothing slot while sharing the sheet and effect
// set here.
RoboticAuraRenderObject::RoboticAuraRenderObject(int32_t clothingSlot, int32_t itemId)
    : AvatarRenderObjectWithLogics(clothingSlot, itemId)
{
    m_pSurface = LoadItemTextureSheet(m_pItemInfo, 64, 64);
    m_effectType = kRoboticAuraEffect;
}

const std::vector<uint32_t>& RoboticAuraRenderObject::GetAuraColors() const
{
    // Static because the function returns a reference; a plain local would be gone by the time the
    // caller reads it.
    static const std::vector<uint32_t> colors{0x7EFF00FF, 0xFFC100FF, 0xFF3800FF, 0xFF0086FF};
    return colors;
}

// Binding is repeated on every call rather than done once, because the logics keep raw pointers
// into this object. Callers that receive an avatar must set m_pAvatarRenderData first, since the
// logics are those of the avatar being served, and must accept null.
AuroraWingsLogics* RoboticAuraRenderObject::BoundLogics()
{
    AuroraWingsLogics* logics = GetLogics();
    if (logics)
        logics->Bind(&m_transform, m_pSurface, &GetParticles(), &m_scale, this);
    return logics;
}

// Binds at creation, so new logics have their pointers before the first update or draw reaches
// them.
void RoboticAuraRenderObject::OnLogicsCreated() { BoundLogics(); }

void RoboticAuraRenderObject::Update()
{
    if (AuroraWingsLogics* logics = BoundLogics())
        logics->UpdateTransform();
}

void RoboticAuraRenderObject::UpdateEffects(AvatarRenderData* d, bool, bool, bool, bool)
{
    m_pAvatarRenderData = d;
    if (AuroraWingsLogics* logics = BoundLogics())
        logics->UpdateEmitter();
}

void RoboticAuraRenderObject::RenderBackBehind(float x, float y, int32_t, uint32_t clothes, bool)
{
    if (AuroraWingsLogics* logics = BoundLogics())
        logics->RenderWings(x, y, clothes);
}

void RoboticAuraRenderObject::OnUnequip(AvatarRenderData* d)
{
    // Set before BoundLogics, so the emitter stopped is that of the avatar taking the item off and
    // not of the one served before.
    m_pAvatarRenderData = d;
    if (AuroraWingsLogics* logics = BoundLogics())
        logics->StopEmitter();
}

RoboticAuraRenderObjectM4::RoboticAuraRenderObjectM4(int32_t itemId) : AvatarRenderObjectWithLogics(kSlotBack, itemId)
{
    m_pSurface = LoadItemTextureSheet(m_pItemInfo, 64, 64);
    // A negative interval is raised to 0 before the cast, since -1 would otherwise become a period
    // of over four billion. Zero then selects the 50 ms default in Render.
    m_framePeriod = m_pItemInfo ? static_cast<uint32_t>(std::max(m_pItemInfo->animInterval, 0)) : 0;
    m_effectType = kRoboticAuraM4Effect;
}

AuroraWingsLogicsM4* RoboticAuraRenderObjectM4::BoundLogics()
{
    AuroraWingsLogicsM4* logics = GetLogics();
    if (logics)
        logics->Bind(&m_transform, m_pSurface, &GetParticles(), &m_scale, this);
    return logics;
}

void RoboticAuraRenderObjectM4::OnLogicsCreated() { BoundLogics(); }

void RoboticAuraRenderObjectM4::Update()
{
    if (AuroraWingsLogicsM4* logics = BoundLogics())
        logics->Update();
}

void RoboticAuraRenderObjectM4::UpdateEffects(AvatarRenderData* d, bool, bool, bool, bool)
{
    m_pAvatarRenderData = d;
    if (AuroraWingsLogicsM4* logics = BoundLogics())
        logics->UpdateEffects();
}

void RoboticAuraRenderObjectM4::RenderBackBehind(float x, float y, int32_t, uint32_t clothes, bool)
{
    if (AuroraWingsLogicsM4* logics = BoundLogics())
        logics->Render(x, y, clothes);
}

void RoboticAuraRenderObjectM4::OnUnequip(AvatarRenderData* d)
{
    m_pAvatarRenderData = d;
    if (AuroraWingsLogicsM4* logics = BoundLogics())
        logics->OnUnequip();
}

// Stores borrowed pointers only and takes no ownership. The methods below check the pointers they
// depend on, so unbound logics do nothing.
void AuroraWingsLogicsM4::Bind(std::array<float, 9>* transform, SurfaceAnim* surface, ParticleEmitter* emitter,
                               const CL_Vec2<float>* scale, RoboticAuraRenderObjectM4* renderObject)
{
    m_pTransform = transform;
    m_pSurface = surface;
    m_pEmitter = emitter;
    m_pScale = scale;
    m_pRenderObject = renderObject;
}

// Rebuilds the shared transform from the avatar's position, at 1.1 times the item scale and with
// no rotation. Render takes its rotation from this transform.
void AuroraWingsLogicsM4::Update()
{
    const AvatarRenderData* d = m_pAvatarRenderData;
    if (!d || !m_pTransform)
        return;
    const CL_Vec2<float> s = m_pScale ? *m_pScale : CL_Vec2<float>{};
    *m_pTransform = BuildSpriteTransform(d->m_pos + s * d->m_renderOffset, s * 1.1f, 0.0f);
}

void AuroraWingsLogicsM4::Render(float x, float y, uint32_t color)
{
    const AvatarRenderData* d = m_pAvatarRenderData;
    if (!m_pRenderObject || !d || !m_pSurface)
        return;
    const bool jumpStarting = RoboticAuraJumpStarting(*d);
    // While a jump is starting the wings keep flapping with the walking cells; after that the
    // avatar's own state picks the cells, which in the air is the single cell {0, 0}.
    const std::vector<ItemCell>& cells = GetAuraWingsFramesM4(jumpStarting ? int32_t{kAnimWalk} : d->m_animState);
    const uint32_t period = m_pRenderObject->m_framePeriod != 0 ? m_pRenderObject->m_framePeriod
                                                                : kRoboticAuraM4DefaultPeriodMs;
    const ItemCell* cell = CycledCell(cells, ItemClock::SystemTick(), period);
    if (!cell)
        return;
    // Stored before the colour test below, so the emitter keeps following the wing cycle even when
    // the wings themselves are not drawn.
    m_cell = *cell;
    const float rotation = m_pTransform ? GetTransformRotationDegrees(*m_pTransform) : 0.0f;
    if (!ItemColor::IsOpaque(color))
        return;
    const CL_Vec2<float> s = m_pScale ? *m_pScale : CL_Vec2<float>{};
    // At scale 1 and a draw point of (100, 50), the left wing goes to (60, 35) and the right wing
    // to (140, 35).
    const CL_Vec2<float> left{x - kRoboticAuraM4Span * s.x, y - kRoboticAuraM4Lift * s.y};
    const CL_Vec2<float> right{x + kRoboticAuraM4Span * s.x, y - kRoboticAuraM4Lift * s.y};
    const CellDraw unflipped{.size = s, .alignment = 1, .color = ItemColor::OrWhite(color), .rotation = rotation};
    // The right wing is the same drawing mirrored, so only this flag may differ between the two.
    CellDraw flipped = unflipped;
    flipped.mirror = true;
    // The lift cells are drawn first and so lie beneath the wings.
    if (jumpStarting) {
        DrawItemCell(*m_pRenderObject, m_pSurface, kRoboticAuraM4LiftCell, left, unflipped);
        DrawItemCell(*m_pRenderObject, m_pSurface, kRoboticAuraM4LiftCell, right, flipped);
    }
    // Each wing is two cells laid on the same point, the second found two columns further along
    // the sheet: {1, 1} pairs with {3, 1}, and {0, 1} with {2, 1}.
    const ItemCell outer{m_cell.x + 2, m_cell.y};
    DrawItemCell(*m_pRenderObject, m_pSurface, m_cell, left, unflipped);
    DrawItemCell(*m_pRenderObject, m_pSurface, outer, left, unflipped);
    DrawItemCell(*m_pRenderObject, m_pSurface, m_cell, right, flipped);
    DrawItemCell(*m_pRenderObject, m_pSurface, outer, right, flipped);
}

void AuroraWingsLogicsM4::UpdateEffects()
{
    const AvatarRenderData* d = m_pAvatarRenderData;
    if (!m_pRenderObject || !d || !m_pEmitter)
        return;
    ParticleEmitter& emitter = *m_pEmitter;
    const int32_t own = m_pRenderObject->m_effectType;
    // A hidden avatar's emitter is stopped only if it is running this item's own effect; one
    // carrying another effect is left alone.
    if (IsItemHidden(*d, kHidePlainForm | kHideDying | kHideSleeping | kHideDisguised)) {
        if (IsRunningEffect(emitter, own))
            StopEmitter(emitter);
        return;
    }
    emitter.m_vars.m_scale = d->m_scale;
    const bool wingJump = d->m_animState == kAnimAir && d->m_pNetAvatar && d->m_pNetAvatar->m_bGlideJump;
    const int32_t type = wingJump ? kRoboticAuraM4WingJumpEffect : own;
    const CL_Vec2<float> p = d->m_pos + d->m_renderOffset;
    if (!emitter.m_bActive)
        emitter.Setup(type, p, 0.0f, false);
    // Going from the own effect to the wing jump's stops the emitter before setting it up again.
    // Going back finds the jump effect running and only calls Setup.
    if (emitter.m_vars.m_effectType != type) {
        if (emitter.m_vars.m_effectType == own)
            StopEmitter(emitter);
        emitter.Setup(type, p, 0.0f, false);
    }
    // The wing-jump effect keeps the direction and burst size it was set up with.
    if (wingJump)
        return;
    if (d->m_animState == kAnimAir) {
        emitter.m_vars.m_value = kRoboticAuraM4AirDirection;
        emitter.m_vars.m_particlesPerBurst = kRoboticAuraM4AirParticles;
        return;
    }
    const ItemCell cell = m_cell;
    const auto row = std::find_if(std::begin(kRoboticAuraM4EmitterRows), std::end(kRoboticAuraM4EmitterRows),
                                  [cell](const RoboticAuraM4EmitterRow& r) { return r.cell == cell; });
    // Just after landing m_cell can still be the air cell until the next Render, and the emitter
    // then keeps its last values. With {0, 1} it gets direction 1 and 4 particles.
    if (row == std::end(kRoboticAuraM4EmitterRows))
        return;
    emitter.m_vars.m_value = row->direction;
    emitter.m_vars.m_particlesPerBurst = row->particles;
}

void AuroraWingsLogicsM4::OnUnequip()
{
    if (m_pRenderObject && m_pAvatarRenderData && m_pEmitter &&
        m_pEmitter->m_vars.m_effectType == m_pRenderObject->m_effectType)
        StopEmitter(*m_pEmitter);
}
