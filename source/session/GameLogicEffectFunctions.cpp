// The server changing what the world view shows: particle and item effects, the world's weather, and
// the tutorial's camera lock.
#include "source/session/GameLogicComponent.h"

#include "engine/core/BaseApp.h"
#include "engine/core/FloatToInt.h"
#include "engine/core/Log.h"
#include "engine/core/ServerLogLimiter.h"
#include "engine/core/VariantList.h"
#include "source/particles/ParticleManager.h"
#include "source/world/World.h"
#include "source/world/WorldCamera.h"
#include "source/world/WorldObject.h"
#include "source/world/WorldRenderer.h"

#include <algorithm>
#include <cmath>

namespace {

// Effect ids from these on name no effect of the client.
constexpr uint32_t kParticleEffectLimit = 395;
constexpr uint32_t kParticleEffectV2Limit = 1028;
constexpr const char* kGoneAvatarLine = "Well, one of them is gone, forget it";
// Weathers whose scenery is refreshed even when the shown weather stays.
constexpr uint16_t kAlwaysRefreshedWeathers[] = {28, 29, 34, 41, 42};
constexpr uint16_t kRainWeather = 4;

enum class ItemEffectKind : uint32_t {
    kDroppedObject = 2,
    kAvatarToAvatar = 3,
    kAvatarToPoint = 4,
    kPointToAvatar = 5,
    kPointToPoint = 6,
};

}  // namespace

void GameLogicComponent::OnParticleEffect(VariantList* list)
{
    if (!list || !m_pWorldRenderer || list->Get(0).GetUint32() >= kParticleEffectLimit)
        return;
    const CL_Vec2<float> position = list->Get(1).GetVector2();
    m_pWorldRenderer->GetParticleManager()->SpawnEffect(static_cast<int32_t>(list->Get(0).GetUint32()), position.x,
                                                        position.y, list->Get(2).GetFloat(), list->Get(3).GetFloat(), 0.0f,
                                                        0);
}

void GameLogicComponent::OnParticleEffectV2(VariantList* list)
{
    if (!list || !m_pWorldRenderer || list->Get(0).GetUint32() >= kParticleEffectV2Limit)
        return;
    const CL_Vec2<float> position = list->Get(1).GetVector2();
    const float direction = list->Get(2).GetFloat();
    // A position or direction that is no number or infinite would make every particle of the effect
    // the same, to be updated and drawn until the emitter ends.
    if (!std::isfinite(position.x) || !std::isfinite(position.y) || !std::isfinite(direction)) {
        static ServerLogLimiter limiter("Particle effect refused");
        if (limiter.Allow(uint64_t{list->Get(0).GetUint32()}, GetTick(TIMER_SYSTEM)))
            LogMessage("Particle effect %u refused: its position or direction is not a finite number",
                       list->Get(0).GetUint32());
        return;
    }
    m_pWorldRenderer->GetParticleManager()->StartEmitter(static_cast<int32_t>(list->Get(0).GetUint32()), position,
                                                         direction, list->Get(3).GetFloat() != 0.0f);
}

void GameLogicComponent::OnItemEffect(VariantList* list)
{
    // An effect flies in a world's view; without one it is dropped.
    if (!list || !m_pWorldRenderer)
        return;
    const auto kind = static_cast<ItemEffectKind>(list->Get(0).GetUint32());
    int32_t item = list->Get(1).GetInt32();
    int32_t count = list->Get(2).GetInt32();
    const CL_Vec2<float> start = list->Get(3).GetVector2();
    const CL_Vec2<float> end = list->Get(4).GetVector2();
    const int32_t netID = list->Get(5).GetInt32();
    const auto hasAvatar = [this](int32_t id) { return m_netObjectManager.GetObjectByNetID(id) != nullptr; };
    switch (kind) {
    case ItemEffectKind::kAvatarToAvatar: {
        // The target's net id comes as a float: one beyond the ints names no avatar.
        const int32_t target = TruncateToInt(end.x);
        if (!hasAvatar(netID) || !hasAvatar(target)) {
            LogMessage("%s", kGoneAvatarLine);
            return;
        }
        m_effectManager.AddAvatarToAvatar(item, count, netID, target);
        return;
    }
    case ItemEffectKind::kAvatarToPoint:
        if (hasAvatar(netID))
            m_effectManager.AddAvatarToPoint(item, count, netID, end);
        return;
    case ItemEffectKind::kPointToAvatar:
        if (!hasAvatar(netID)) {
            LogMessage("%s", kGoneAvatarLine);
            return;
        }
        m_effectManager.AddPointToAvatar(item, count, end, netID);
        return;
    case ItemEffectKind::kPointToPoint: m_effectManager.AddPointToPoint(item, count, start, end); return;
    case ItemEffectKind::kDroppedObject: {
        WorldObject* object = m_pWorld ? m_pWorld->GetObjectMap().FindObject(static_cast<uint32_t>(item)) : nullptr;
        if (!object)
            return;
        object->SetPosition(end.x, end.y);
        item = object->itemID;
        count = object->count;
        break;
    }
    }
    if (netID == -1)
        m_effectManager.AddPointToPoint(item, count, start, end);
    else
        m_effectManager.AddAvatarToPoint(item, count, netID, end);
}

void GameLogicComponent::OnSetBaseWeather(VariantList* list)
{
    if (!list || !m_pWorld || !m_pWorldRenderer) {
        LogMessage("Can't set base weather, no map loaded");
        return;
    }
    const uint16_t before = m_pWorld->GetWeather();
    m_pWorld->m_baseWeather = static_cast<uint16_t>(list->Get(0).GetUint32());
    if (m_pWorld->GetWeather() != before)
        m_pWorldRenderer->SelectBackgroundForWeather();
}

void GameLogicComponent::OnSetCurrentWeather(VariantList* list)
{
    if (!list || !m_pWorld || !m_pWorldRenderer) {
        LogMessage("Can't set base weather, no map loaded");
        return;
    }
    const uint16_t before = m_pWorld->GetWeather();
    const auto requested = static_cast<uint16_t>(list->Get(0).GetUint32());
    m_pWorld->m_currentWeather = requested;
    const uint16_t after = m_pWorld->GetWeather();
    bool refresh = false;
    if (after == before) {
        refresh = std::find(std::begin(kAlwaysRefreshedWeathers), std::end(kAlwaysRefreshedWeathers), before) !=
                  std::end(kAlwaysRefreshedWeathers);
    } else {
        // Rain starting or stopping over a world without a base weather keeps its scenery.
        const bool rainOnly = m_pWorld->m_baseWeather == 0 &&
                              ((before == 0 && requested == kRainWeather) || (before == kRainWeather && requested == 0));
        refresh = !rainOnly;
    }
    if (refresh)
        m_pWorldRenderer->SelectBackgroundForWeather();
}

void GameLogicComponent::OnFTUECameraLock(VariantList* list)
{
    if (!list)
        return;
    const CL_Vec2<float> point = list->Get(1).GetVector2();
    const CL_Vec2<float> zoom = list->Get(2).GetVector2();
    // The lock's point and zoom become the camera's: a point or zoom that is no finite number, or
    // a locked zoom not above 0, would make the view infinite.
    const bool finite = std::isfinite(point.x) && std::isfinite(point.y) && std::isfinite(zoom.x) && std::isfinite(zoom.y);
    if (!finite || (list->Get(0).GetUint32() != 0 && (zoom.x <= 0.0f || zoom.y <= 0.0f))) {
        static ServerLogLimiter limiter("Camera lock refused");
        if (limiter.Allow(uint64_t{0}, GetTick(TIMER_SYSTEM)))
            LogMessage("Camera lock refused: its point or zoom is no finite number, or its zoom not above 0");
        return;
    }
    CameraLock lock;
    lock.locked = list->Get(0).GetUint32() != 0 ? 1 : 0;
    lock.set = 1;
    lock.x = std::floor(point.x + 0.5f);
    lock.y = std::floor(point.y + 0.5f);
    lock.zoomX = zoom.x;
    lock.zoomY = zoom.y;
    if (list->Get(3).GetUint32() != 0) {
        m_nextCameraLock = lock;
        return;
    }
    lock.set = m_cameraLock.set;
    m_cameraLock = lock;
    if (m_pWorldRenderer) {
        WorldCamera* camera = m_pWorldRenderer->GetCamera();
        camera->m_bFixedTarget = lock.locked != 0;
        camera->m_fixedTarget = {lock.x, lock.y};
    }
}

void GameLogicComponent::OnFTUEWorldSwitchSetActive(VariantList* list)
{
    m_ftueWorldSwitch = list && list->Get(0).GetInt32() != 0 ? 1 : 0;
}
