/*
 * Raises and lowers a hood by choosing one of three neighbouring cells. The logics object times
 * how long the owner has been active or at rest and writes the frame index straight into the hood
 * through a bound pointer, which the hood renews before each logics update.
 */
#include "itemrender/AnimatedHoodRenderObject.h"

#include "avatar/AvatarHost.h"
#include "avatar/AvatarRenderData.h"
#include "avatar/NetAvatar.h"
#include "itemrender/kit/ItemClock.h"
#include "items/ItemInfo.h"
#include "world/Tile.h"
#include "world/WorldTileMap.h"

#include <algorithm>

namespace {

// The hood's frames: down, half raised, raised.
constexpr int32_t kHoodFrameCount = 3;

}  // namespace

AnimatedHoodLogics::AnimatedHoodLogics(AvatarRenderData* owner, int32_t itemId)
    : AvatarRenderObjectLogics(owner, itemId), m_activeSinceTick(ItemClock::Now()), m_restSinceTick(ItemClock::Now())
{
}

void AnimatedHoodLogics::BindFrame(int32_t* frame, int32_t raiseDelayMS)
{
    m_pFrame = frame;
    m_raiseDelayMS = raiseDelayMS;
}

void AnimatedHoodLogics::Update()
{
    if (!m_pAvatarRenderData || !m_pFrame)
        return;
    const uint32_t now = ItemClock::Now();
    const int32_t state = m_pAvatarRenderData->m_animState;
    const uint32_t restDelay = static_cast<uint32_t>(m_restDelayMS);
    if (state != kAnimStand) {
        if (m_lastAnimState == kAnimStand)
            m_activeSinceTick = now;
        // Both clocks count. If rest began at 0, movement at 1000 and the raise delay is 200, the
        // hood stays put until 2001 and then goes straight to frame 2, since 1001 ms of activity
        // have passed.
        if (now - m_restSinceTick > restDelay)
            *m_pFrame = now - m_activeSinceTick > static_cast<uint32_t>(m_raiseDelayMS) ? 2 : 1;
    } else {
        if (m_lastAnimState != kAnimStand)
            m_restSinceTick = now;
        // Until the delay has passed the frame is left alone, so a short stop does not lower a
        // raised hood.
        if (now - m_restSinceTick > restDelay)
            *m_pFrame = 0;
    }
    m_lastAnimState = state;
}

AnimatedHoodRenderObject::AnimatedHoodRenderObject(int32_t itemId) : AvatarRenderObjectWithLogics(kSlotHat, itemId)
{
    GenericAvatarRenderObject::Init();
    if (!m_pItemInfo)
        return;
    m_hoodDrop = 4;
    // The item's animation interval serves as the delay before full height. A negative one becomes
    // 0, as the logics compare it unsigned.
    m_framePeriod = static_cast<uint32_t>(std::max(m_pItemInfo->animInterval, 0));
    const ItemCell own{m_pItemInfo->textureX, m_pItemInfo->textureY};
    if (m_frames.empty())
        m_frames.push_back(own);
    m_frames.push_back({own.x + 1, own.y});
    m_frames.push_back({own.x + 2, own.y});
}

void AnimatedHoodRenderObject::OnLogicsCreated()
{
    if (AnimatedHoodLogics* logics = GetLogics())
        logics->BindFrame(&m_frame, static_cast<int32_t>(m_framePeriod));
}

void AnimatedHoodRenderObject::Update()
{
    // Frame indexes up to 2 are written below, so all three cells must exist.
    if (m_frames.size() < kHoodFrameCount || !m_pAvatarRenderData)
        return;
    AnimatedHoodLogics* logics = GetLogics();
    if (!logics)
        return;
    OnLogicsCreated();
    logics->Update();
    GenericAvatarRenderObject::Update();
}

void AnimatedHoodRenderObject::RenderHat(float x, float y, int32_t item, uint32_t clothes, bool facingLeft)
{
    GenericAvatarRenderObject::RenderHat(x, y + static_cast<float>(m_hoodDrop) * m_scale.y, item, clothes,
                                         facingLeft);
}
