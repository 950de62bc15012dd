// The renderer's entry points besides the whole-avatar pass: an avatar's head alone (as a tile shows
// it), and its pet drawn for render objects and for copies of the avatar.
#include "avatar/AvatarRenderer.h"

#include "avatar/AvatarRenderData.h"
#include "avatar/AvatarRenderObject.h"
#include "avatar/NetAvatar.h"
#include "avatar/PetRenderData.h"

#include <cmath>

void AvatarRenderer::DrawHeadPortrait(AvatarRenderData* d, float x, float y, uint32_t tint)
{
    if (!d)
        return;
    SetAvatar(d);
    // A tile shows the head at 0.6 of its size, a tall hat's wearer at half.
    m_scale = d->GetClothes(false)[0] == 7216 ? CL_Vec2<float>{0.5f, 0.5f} : CL_Vec2<float>{0.6f, 0.6f};
    x += d->m_renderOffset.x;
    y += d->m_renderOffset.y;
    ComputeLayerColors(tint);
    const uint16_t* clothes = d->GetClothes(true);
    const bool facingLeft = d->m_facingLeft != 0;
    const CL_Vec2<float> head{d->m_pos.x, d->m_pos.y + 5.0f * m_scale.y};
    for (AvatarRenderObject* object : d->m_renderObjects) {
        object->m_pAvatarRenderer = this;
        object->m_pAvatarRenderData = d;
        object->m_scale = m_scale;
        object->RenderBehind(std::floor(d->m_pos.x) + x * m_scale.x, std::floor(d->m_pos.y) + (y - 12.0f) * m_scale.y,
                             tint);
        object->Update();
    }
    const int32_t ownFace = d->GetClothes(false)[4];
    if (ownFace == 4260 || ownFace == 4288) {
        RenderFaceLayer(head.x, head.y - 6.0f, clothes[4], m_clothesColor, facingLeft);
        return;
    }
    if (!d->IsInvisible() && !(d->m_ownerStateFlags & 0x20)) {
        SurfaceAnim* lyingHead = d->m_bodySheetVariant == 1 && m_pPlayerHeadSno ? m_pPlayerHeadSno : m_pPlayerSeveredHead;
        DrawFrame(lyingHead, 0, 0, {head.x, head.y - 16.0f * m_scale.y}, m_scale, 2, m_skinColor, 0.0f, {}, facingLeft);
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
