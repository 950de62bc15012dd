#include "itemrender/RoboticAuraRenderObject.h"

#include "avatar/AvatarRenderData.h"
#include "itemrender/kit/ItemSheets.h"

#include <map>

namespace {

constexpr int32_t kRoboticAuraEffect = 67;

}  // namespace

const std::vector<ItemCell>& GetAuraWingsFrames(int32_t animState)
{
    static const std::map<int32_t, std::vector<ItemCell>> frames{
        {0, {{1, 1}}},
        {1, {{1, 1}, {0, 1}, {1, 0}}},
        {2, {{0, 0}}},
    };
    const auto found = frames.find(animState);
    return found != frames.end() ? found->second : frames.at(0);
}

RoboticAuraRenderObject::RoboticAuraRenderObject(int32_t itemId) : RoboticAuraRenderObject(kSlotBack, itemId) {}

RoboticAuraRenderObject::RoboticAuraRenderObject(int32_t clothingSlot, int32_t itemId)
    : AvatarRenderObjectWithLogics(clothingSlot, itemId)
{
    m_pSurface = LoadItemTextureSheet(m_pItemInfo, 64, 64);
    m_effectType = kRoboticAuraEffect;
}

const std::vector<uint32_t>& RoboticAuraRenderObject::GetAuraColors() const
{
    static const std::vector<uint32_t> colors{0x7EFF00FF, 0xFFC100FF, 0xFF3800FF, 0xFF0086FF};
    return colors;
}

AuroraWingsLogics* RoboticAuraRenderObject::BoundLogics()
{
    AuroraWingsLogics* logics = GetLogics();
    if (logics)
        logics->Bind(&m_transform, m_pSurface, &GetParticles(), &m_scale, this);
    return logics;
}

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

void RoboticAuraRenderObject::RenderBackBehind(float x, float y, int32_t item, uint32_t clothes, bool facingLeft)
{
    (void)item;
    (void)facingLeft;
    if (AuroraWingsLogics* logics = BoundLogics())
        logics->RenderWings(x, y, clothes);
}

void RoboticAuraRenderObject::OnUnequip(AvatarRenderData* d)
{
    m_pAvatarRenderData = d;
    if (AuroraWingsLogics* logics = BoundLogics())
        logics->StopEmitter();
}
