// Simulated input; see FakeInput.h.
#include "engine/gui/FakeInput.h"

#include "engine/core/BaseApp.h"
#include "engine/core/Entity.h"
#include "engine/core/MessageManager.h"
#include "engine/core/VariantList.h"

void SendFakeInputMessageEntity(Entity* entity, int32_t messageType, CL_Vec2<float> position, uint32_t delayMs)
{
    if (!entity)
        return;
    VariantList list = VariantListFromThree(VariantFromInt32(messageType), VariantFromVector2(position),
                                            VariantFromUint32(kSimulatedFinger));
    if (delayMs > 0) {
        GetMessageManager()->CallEntityFunction(entity, delayMs, "OnInput", &list, GetTiming());
        return;
    }
    if (BaseApp* app = GetBaseApp()) {
        TouchTrackInfo* touch = app->GetTouch(static_cast<int>(kSimulatedFinger));
        touch->MarkHandled(false, nullptr);
        touch->SetIsDown(true);
        touch->SetPos(position);
    }
    entity->CallFunctionRecursively("OnInput", &list);
}

void FakeClickEntity(Entity* entity, uint32_t delayMs)
{
    if (!entity)
        return;
    const CL_Vec2<float> pos = entity->GetVarWithDefault("pos2d", VariantFromVector2({0.0f, 0.0f}))->GetVector2();
    SendFakeInputMessageEntity(entity, MESSAGE_TYPE_GUI_CLICK_START, pos, delayMs);
    SendFakeInputMessageEntity(entity, MESSAGE_TYPE_GUI_CLICK_END, pos, delayMs);
}
