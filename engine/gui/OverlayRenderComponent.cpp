// The image component; see OverlayRenderComponent.h.
#include "engine/gui/OverlayRenderComponent.h"

#include "engine/core/BaseApp.h"
#include "engine/core/EngineColor.h"
#include "engine/core/Entity.h"
#include "engine/core/Log.h"
#include "engine/core/VariantList.h"
#include "engine/gui/GuiConnect.h"
#include "engine/gui/GuiServices.h"
#include "engine/renderer/RenderGlue.h"
#include "engine/renderer/SurfaceAnim.h"
#include "engine/util/ColorUtils.h"

#include <algorithm>

namespace {

// At this alpha or below, OnRender draws nothing and OnUpdate does not step the frames.
constexpr float kOverlayMinVisibleAlpha = 0.01f;
constexpr uint32_t kFrameStepMs = 1000;
// A VariantList holds seven items: the count and at most six frames.
constexpr uint32_t kMaxAnimFrames = VariantList::kSize - 1;

// Item `index` of a function object's list as unsigned; a missing list or item reads as 0.
uint32_t UintParm(VariantList* list, int index)
{
    return list ? list->Get(index).GetUint32() : 0;
}

}  // namespace

OverlayRenderComponent::OverlayRenderComponent()
{
    SetName("OverlayRender");
}

// The texture is dropped before the release, because the release clears m_pSurface. The Kill
// applies to cached and owned surfaces alike.
OverlayRenderComponent::~OverlayRenderComponent()
{
    if (m_pSurface && GetVar("unloadImageAtOnKill")->GetUint32() != 0)
        m_pSurface->Kill();
    ReleaseOwnedSurface();
}

// Adding starts without an image: a surface given earlier is released, so SetSurface belongs after
// this call.
void OverlayRenderComponent::OnAdd(Entity* entity)
{
    EntityComponent::OnAdd(entity);
    ReleaseOwnedSurface();
    m_pPos2d = entity->GetVarWithDefault("pos2d", VariantFromVector2({0.0f, 0.0f}));
    m_pSize2d = entity->GetVarWithDefault("size2d", VariantFromVector2({0.0f, 0.0f}));
    m_pScale2d = entity->GetVarWithDefault("scale2d", VariantFromVector2({1.0f, 1.0f}));
    m_pRotation = entity->GetVarWithDefault("rotation", VariantFromFloat(0.0f));
    m_pRotationCenter = entity->GetVarWithDefault("rotationCenter", VariantFromVector2({0.5f, 0.5f}));
    m_pColor = entity->GetVarWithDefault("color", VariantFromUint32(kColorWhite));
    m_pColorMod = entity->GetVarWithDefault("colorMod", VariantFromUint32(kColorWhite));
    m_pUsePersonalColorMod = GetVarWithDefault("usePersonalColorMod", VariantFromUint32(0));
    // This is the component's own "colorMod", separate from the entity's variable of the same
    // name; OnRender uses one or the other, never both.
    m_pPersonalColorMod = GetVarWithDefault("colorMod", VariantFromUint32(kColorWhite));
    m_pAlpha = entity->GetVarWithDefault("alpha", VariantFromFloat(1.0f));
    m_pVisible = entity->GetVarWithDefault("visible", VariantFromUint32(1));
    m_pFrameX = GetVar("frameX");
    m_pFrameY = GetVar("frameY");
    m_pFlipX = GetVar("flipX");
    m_pFlipY = GetVar("flipY");
    m_pFileName = GetVar("fileName");
    m_pFrameSize2d = GetVarWithDefault("frameSize2d", VariantFromVector2({0.0f, 0.0f}));

    GuiConnectFunction(GetFunction("SetupAnim"), this, &OverlayRenderComponent::SetupAnim);
    GuiConnectFunction(GetFunction("SetupAnimBySize"), this, &OverlayRenderComponent::SetupAnimBySize);
    GuiConnectFunction(GetFunction("SetupAnimFrames"), this, &OverlayRenderComponent::SetupAnimFrames);
    GuiConnectFunction(GetFunction("RemoveAnimFrames"), this, &OverlayRenderComponent::RemoveAnimFrames);

    // The handlers work through the Variants fetched above, so they are connected after them.
    GuiConnectChange(m_pFileName, this, &OverlayRenderComponent::OnFileNameChanged);
    GuiConnectChange(m_pScale2d, this, &OverlayRenderComponent::OnScaleChanged);
    GuiConnectFunction(entity->GetFunction("OnRender"), this, &OverlayRenderComponent::OnRender);
    GuiConnectFunction(entity->GetFunction("OnUpdate"), this, &OverlayRenderComponent::OnUpdate);
}

// The old surface is released first, so `surface` must not be the one the component already owns.
void OverlayRenderComponent::SetSurface(SurfaceAnim* surface, bool owned)
{
    ReleaseOwnedSurface();
    m_pSurface = surface;
    m_bOwnsSurface = owned;
    // Before OnAdd the size Variants are still null, so there is nothing to refresh yet.
    if (GetParent())
        RefreshSizes();
}

// A surface can exist without a picture; drawing and sizing need both.
bool OverlayRenderComponent::HasLoadedSurface() const
{
    return m_pSurface && m_pSurface->HasPicture();
}

// Only an owned surface is deleted; a cached one is just forgotten. Both fields are reset, so a
// second call does nothing.
void OverlayRenderComponent::ReleaseOwnedSurface()
{
    if (m_bOwnsSurface)
        delete m_pSurface;
    m_pSurface = nullptr;
    m_bOwnsSurface = false;
}

// A frame of 64 by 32 at scale (2, 0.5) gives a "size2d" of 128 by 16. Without a picture the
// entity keeps the size it had.
void OverlayRenderComponent::RefreshEntitySize()
{
    if (!HasLoadedSurface())
        return;
    const CL_Vec2<float> scale = m_pScale2d->GetVector2();
    m_pSize2d->SetVector2({m_pSurface->GetFrameWidth() * scale.x, m_pSurface->GetFrameHeight() * scale.y});
}

// "frameSize2d" holds the unscaled frame size and falls back to zero without a picture, whereas
// "size2d" then stays as it was.
void OverlayRenderComponent::RefreshSizes()
{
    RefreshEntitySize();
    if (HasLoadedSurface())
        m_pFrameSize2d->SetVector2({m_pSurface->GetFrameWidth(), m_pSurface->GetFrameHeight()});
    else
        m_pFrameSize2d->SetVector2({0.0f, 0.0f});
}

// The release also clears the ownership mark, so the cached surface taken here is never deleted by
// the component. Without a resource manager the image is simply gone.
void OverlayRenderComponent::OnFileNameChanged(Variant* fileName)
{
    ReleaseOwnedSurface();
    const bool addBasePath = GetVar("dontAddBasePath")->GetUint32() == 0;
    if (ResourceManager* resources = GetResourceManager())
        m_pSurface = resources->GetSurfaceAnim(fileName->GetString(), addBasePath);
    RefreshSizes();
}

// The unscaled "frameSize2d" does not depend on the scale, so only the entity's size is renewed.
void OverlayRenderComponent::OnScaleChanged(Variant*)
{
    RefreshEntitySize();
}

// Asks only for a surface, not for a loaded picture, so a grid can be set while HasLoadedSurface
// is still false.
bool OverlayRenderComponent::HasSurfaceForGrid() const
{
    if (m_pSurface)
        return true;
    LogError("OverlayRenderComponent::SetupAnim: Must load an image first");
    return false;
}

// The counts are also published as "totalFramesX" and "totalFramesY". Cutting the picture changes
// the frame size, so the sizes are renewed last: 128 by 64 cut into 4 by 2 gives frames of 32 by
// 32.
void OverlayRenderComponent::SetupAnim(VariantList* list)
{
    if (!HasSurfaceForGrid())
        return;
    const uint32_t framesX = UintParm(list, 0);
    const uint32_t framesY = UintParm(list, 1);
    GetVar("totalFramesX")->SetUint32(framesX);
    GetVar("totalFramesY")->SetUint32(framesY);
    m_pSurface->SetupAnim(static_cast<int32_t>(framesX), static_cast<int32_t>(framesY));
    RefreshSizes();
}

// Takes the frame size instead of the counts, and leaves the "totalFrames" variables as they are.
void OverlayRenderComponent::SetupAnimBySize(VariantList* list)
{
    if (!HasSurfaceForGrid())
        return;
    m_pSurface->SetupAnimBySize(static_cast<int32_t>(UintParm(list, 0)), static_cast<int32_t>(UintParm(list, 1)));
    RefreshSizes();
}

// Item 0 is the count, and items 1 to count are (column, row) pairs whose fractions are cut off. A
// count of 9 reads six frames. A missing list counts as 0, so the loop never touches it; the frame
// list is then empty, which OnUpdate checks.
void OverlayRenderComponent::SetupAnimFrames(VariantList* list)
{
    // The count may come from a server's dialog: no more frames than the list can hold are read.
    const uint32_t count = std::min(UintParm(list, 0), kMaxAnimFrames);
    m_frames.clear();
    for (uint32_t i = 1; i <= count; ++i) {
        const CL_Vec2<float> frame = list->Get(static_cast<int>(i)).GetVector2();
        m_frames.emplace_back(static_cast<int32_t>(frame.x), static_cast<int32_t>(frame.y));
    }
    m_bStepping = true;
}

// "frameX" and "frameY" keep the last stepped frame, so the image stays on it.
void OverlayRenderComponent::RemoveAnimFrames(VariantList*)
{
    m_frames.clear();
    m_bStepping = false;
}

void OverlayRenderComponent::OnUpdate(VariantList*)
{
    // The check for an empty list also protects the modulo below from a zero divisor.
    if (m_pVisible->GetUint32() == 0 || !HasLoadedSurface() || m_pAlpha->GetFloat() <= kOverlayMinVisibleAlpha ||
        !m_bStepping || m_frames.empty())
        return;
    // The index comes from the clock and not from a counter: with three frames, tick 7400 gives 7
    // % 3 = 1. Images with equally many frames therefore step together, and skipped updates do not
    // delay the sequence.
    const size_t index = (GetGuiTick(TIMER_SYSTEM) / kFrameStepMs) % m_frames.size();
    m_pFrameX->SetUint32(static_cast<uint32_t>(m_frames[index].first));
    m_pFrameY->SetUint32(static_cast<uint32_t>(m_frames[index].second));
}

// Item 0 of the list is an offset added to "pos2d". The early returns come first, so an image that
// is not drawn leaves m_lastDrawnRect at its previous value.
void OverlayRenderComponent::OnRender(VariantList* list)
{
    if (m_pVisible->GetUint32() == 0 || !HasLoadedSurface() || m_pAlpha->GetFloat() <= kOverlayMinVisibleAlpha)
        return;
    const CL_Vec2<float> offset = list ? list->Get(0).GetVector2() : CL_Vec2<float>(0.0f, 0.0f);
    const CL_Vec2<float> pos = m_pPos2d->GetVector2() + offset;

    const uint32_t modifier =
        m_pUsePersonalColorMod->GetUint32() != 0 ? m_pPersonalColorMod->GetUint32() : m_pColorMod->GetUint32();
    const uint32_t color = CombineColors(m_pColor->GetUint32(), modifier, m_pAlpha->GetFloat());
    if (ColorAlpha(color) == 0)
        return;

    const float rotation = m_pRotation->GetFloat();
    // Skips images wholly above or below the screen: at height 50, a y of -51 is out. A rotated
    // image can reach beyond its upright box, so it is not tested.
    if (rotation == 0.0f && (pos.y < -m_pSize2d->GetVector2().y || pos.y > GetProjectionHeight()))
        return;

    const CL_Vec2<float> scale = m_pScale2d->GetVector2();
    const float width = m_pSurface->GetFrameWidth() * scale.x;
    const float height = m_pSurface->GetFrameHeight() * scale.y;
    const CL_Vec2<float> center = m_pRotationCenter->GetVector2();
    // The centre is a fraction of the scaled frame, turned into a screen position: x 100, width 64
    // and centre 0.5 give 132.
    const CL_Vec2<float> pivot(pos.x + width * center.x, pos.y + height * center.y);
    m_lastDrawnRect = CL_Rect<float>(pos.x, pos.y, pos.x + width, pos.y + height);

    const int32_t frameX = static_cast<int32_t>(m_pFrameX->GetUint32());
    const int32_t frameY = static_cast<int32_t>(m_pFrameY->GetUint32());
    const bool flipX = m_pFlipX->GetUint32() != 0;
    const bool flipY = m_pFlipY->GetUint32() != 0;
    // The plain blit takes neither scale nor mirroring, so it serves only the unchanged case.
    if (scale == CL_Vec2<float>(1.0f, 1.0f) && !flipX && !flipY) {
        m_pSurface->BlitAnim(pos.x, pos.y, frameX, frameY, color, rotation, pivot);
        return;
    }
    // A zero scale leaves no area to draw. The empty rectangle has already been recorded above.
    if (scale.x == 0.0f || scale.y == 0.0f)
        return;
    m_pSurface->BlitScaledAnim(pos.x, pos.y, frameX, frameY, scale, kAlignTopLeft, color, rotation, pivot, flipX,
                               flipY, nullptr, 0);
}

std::unique_ptr<OverlayRenderComponent> MakeOverlayRenderComponent()
{
    return std::make_unique<OverlayRenderComponent>();
}
