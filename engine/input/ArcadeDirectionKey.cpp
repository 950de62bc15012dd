// The arcade input's direction keys and its output route.
#include "engine/input/ArcadeDirectionKey.h"

#include "engine/core/BaseApp.h"
#include "engine/core/FunctionObject.h"
#include "engine/core/VariantList.h"

void SendArcadeEvent(FunctionObject* output, uint32_t keyCode, bool pressed)
{
    VariantList event = VariantListFromTwo(VariantFromUint32(keyCode), VariantFromUint32(pressed ? 1 : 0));
    if (output) {
        output->Call(&event);
        return;
    }
    if (BaseApp* app = GetBaseApp())
        app->VirtualKeySignal(&event);
}

void ArcadeDirectionKey::PressFor(uint32_t ms, FunctionObject* output, bool send)
{
    if (!held) {
        held = 1;
        if (send)
            SendArcadeEvent(output, keyCode, true);
    }
    const uint32_t now = GetTick(TIMER_SYSTEM);
    const uint32_t from = releaseTime < now ? now : releaseTime;
    releaseTime = from + ms;
}

void ArcadeDirectionKey::SetPressed(bool pressed, FunctionObject* output, bool send)
{
    if (pressed)
        PressFor(kHoldMs, output, send);
    else
        Release(output, send);
}

void ArcadeDirectionKey::Release(FunctionObject* output, bool send)
{
    if (!held)
        return;
    held = 0;
    if (send)
        SendArcadeEvent(output, keyCode, false);
}
