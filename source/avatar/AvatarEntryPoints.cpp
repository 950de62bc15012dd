// The renderer's entry points besides the whole-avatar pass: an avatar's head alone (as a tile shows
// it), its pet drawn for render objects and for copies of the avatar, and a pet's punch tether.
#include "avatar/AvatarRenderer.h"

#include "avatar/AvatarItemLook.h"
#include "avatar/AvatarRenderData.h"
#include "avatar/AvatarSkinSheets.h"
#include "avatar/AvatarRenderObject.h"
#include "avatar/NetAvatar.h"
#include "avatar/PetRenderData.h"

#include "engine/core/Alignment.h"
#include "engine/util/MathUtils.h"

#include <algorithm>

#include <cmath>

// Draws parts of an avatar outside the full pass: the head alone, its pet, and the stretching arm
// of a pet's punch. The head drawing first refreshes the worn objects, then binds this renderer to
// the avatar and sets m_scale, which the later drawing calls depend on. The pet methods do nothing
// when a pointer they need is null, and the tether is drawn through the shared renderer instead of
// this one.
void AvatarRenderer::DrawHeadPortrait(AvatarRenderData* d, float x, float y, uint32_t tint)
{
    if (!d)
        return;
    d->RefreshWornObjectsIfStale();
    SetRenderData(d);
    // A tile shows the head at 0.6 of its size, a tall hat's wearer at half.
    m_scale = d->GetClothes(false)[0] == 7216 ? CL_Vec2<float>{0.5f, 0.5f} : CL_Vec2<float>{0.6f, 0.6f};
    x += d->m_renderOffset.x;
    y += d->m_renderOffset.y;
    ComputeLayerColors(tint);
    const uint16_t* clothes = d->GetClothes(true);
    const bool facingLeft = d->m_facingLeft != 0;
    const CL_Vec2<float> head{d->m_pos.x, d->m_pos.y + 5.0f * m_scale.y};
    for (AvatarRenderObject* object : d->m_renderObjects) {
        // The object's back pointers and scale must be set before RenderBehind, as the object may
        // last have been drawn by another renderer or for another size.
        object->m_pAvatarRenderer = this;
        object->m_pAvatarRenderData = d;
        object->m_scale = m_scale;
        object->RenderBehind(std::floor(d->m_pos.x) + x * m_scale.x, std::floor(d->m_pos.y) + (y - 12.0f) * m_scale.y,
                             tint);
        object->Update();
    }
    // These two faces replace the head entirely, so neither the lying head nor the pose head is
    // drawn.
    const int32_t ownFace = d->GetClothes(false)[4];
    if (ownFace == 4260 || ownFace == 4288) {
        RenderFaceLayer(head.x, head.y - 6.0f, clothes[4], m_clothesColor, facingLeft);
        return;
    }
    if (!d->IsInvisible() && !(d->m_ownerStateFlags & 0x20)) {
        const SkinSprite lyingHead = ChooseLyingHead(*d, m_pPlayerSeveredHead, m_pPlayerHeadSno);
        DrawFrame(lyingHead.sheet, lyingHead.cellX, lyingHead.cellY, {head.x, head.y - 16.0f * m_scale.y}, m_scale, 2,
                  m_skinColor, 0.0f, {}, facingLeft);
    }
    DrawPoseHead(head.x, head.y, tint, false);
}

void AvatarRenderer::DrawAvatarPet(bool silhouette, float scale, CL_Vec2<float> position)
{
    AvatarRenderData* d = m_pAvatarRenderData;
    if (!d || d->IsInvisible() || !d->m_pNetAvatar)
        return;
    DrawPetWithAttachments(&m_petRenderer, &d->m_pNetAvatar->m_pet, d, &position, silhouette, scale);
}

void AvatarRenderer::DrawPetAt(PetRenderer* petRenderer, PetRenderData* pet, AvatarRenderData* d,
                               CL_Vec2<float> position, bool silhouette, float scale)
{
    if (!petRenderer || !pet || !d)
        return;
    petRenderer->Render(pet, d, &position, silhouette, scale);
}

void AvatarRenderer::DrawPetTether(const PetRenderData* pet, bool silhouette, float scale)
{
    AvatarRenderer* shared = GetAvatarRenderer();
    if (!pet || !shared)
        return;
    const bool left = pet->m_facingLeft != 0;
    const CL_Vec2<float> start = pet->GetBasePos() + CL_Vec2<float>(left ? -2.0f : 2.0f, 9.0f);
    const float reach = start.Distance(pet->m_actionTarget);
    float rotation = AngleBetweenPointsDeg(pet->m_actionTarget, start) - 90.0f;
    // Brings the angle back into range after the quarter turn: -100 becomes -190 and then 170.
    if (rotation < -180.0f)
        rotation += 360.0f;
    // The arm's cell is 48 pixels long: at the action's end it reaches the target exactly.
    const float t = pet->m_actionTimer;
    CL_Vec2<float> size{0.1f, 0.1f};
    if (t <= 0.25f) {
        // The arm grows as the timer runs from 0.25 to 0. With the target 96 pixels away, t = 0
        // gives a length factor of 4 * 0.25 * 96 / 48 = 2. Earlier in the action it stays a stub
        // of 0.1, and the 0.01 floor keeps it from vanishing at t = 0.25.
        const float g = 0.25f - t;
        size = {std::max(0.01f, 6.0f * g), std::max(0.01f, 4.0f * g * reach / 48.0f)};
    }
    // Colours keep alpha in the lowest byte, so the silhouette is black at half opacity.
    const uint32_t color = silhouette ? 0x00000080 : LayerColor::FirstColor(FindAvatarItem(pet->m_itemId));
    shared->DrawFrame(shared->m_pPlayerPunchArm, 9, 0, start, size * scale, kAlignTopCenter, color, rotation, {},
                      left);
}
