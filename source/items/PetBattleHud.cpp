// PetBattle::DrawHud: the side names, the health bars of the four pets and the side messages of the
// battle the local player fights in, over the world in screen pixels; see PetBattle.h.
#include "items/PetBattle.h"

#include "engine/core/Alignment.h"
#include "engine/core/BaseApp.h"
#include "engine/core/EngineColor.h"
#include "engine/gui/FontFitting.h"
#include "engine/renderer/HXFont.h"
#include "engine/renderer/RenderUtils.h"
#include "engine/util/ScreenUtils.h"
#include "items/BattleHost.h"
#include "items/PetAbilityTable.h"
#include "world/WorldCamera.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr uint32_t kHudShadow = 0x00000096;
constexpr uint32_t kHudBarBack = 0x000000FF;
constexpr uint32_t kHudBarFill = 0x00FF00FF;
constexpr int32_t kHudMessageMs = 5000;

struct HudFont {
    HXFont* font = nullptr;
    float scale = 1.0f;
};

HudFont FontForLines(BaseApp& app, float lines)
{
    uint32_t id = 0;
    HudFont fitted;
    FitFontToLinesPerScreenHeight(&id, &fitted.scale, lines);
    fitted.font = app.GetFont(static_cast<int>(id));
    return fitted;
}

// The text with its shadow 2 pixels right of and below it; `shadowOnly` leaves the text out.
void DrawHudText(const HudFont& font, float x, float y, const std::string& text, uint32_t alignment, float scale,
                 bool shadowOnly = false)
{
    font.font->DrawAligned(x + 2.0f, y + 2.0f, text, alignment, scale, kHudShadow);
    if (!shadowOnly)
        font.font->DrawAlignedUnicode(x, y, text, alignment, scale, kColorWhite);
}

// One pet's bar at (x, y) with its name above it, at `nameX` with `nameAlignment`. A bench pet's bar
// (not `active`) shows its outline and coloured name only while it has health left.
void DrawPetBar(const PetBattlePet& pet, float x, float y, float width, float height, bool active, const HudFont& font,
                float nameX, uint32_t nameAlignment)
{
    float ratio = 0.0f;
    if (pet.maxHealth >= 1)
        ratio = std::clamp(pet.displayedHealth / static_cast<float>(pet.maxHealth), 0.0f, 1.0f);
    const bool shown = active || ratio > 0.0f;
    DrawFilledRectXYWH(x, y, width, height, kHudBarBack);
    if (shown)
        DrawRect(x, y, width, height, kColorWhite);
    if (ratio > 0.0f) {
        const float inset = MapXFrom1024(2.0f);
        DrawFilledRectXYWH(x + inset, y + inset, (width - 2.0f * inset) * ratio, height - 2.0f * inset, kHudBarFill);
    }
    DrawHudText(font, nameX, y, GetElementColorCode(pet.element) + pet.name + "``", nameAlignment, font.scale, !shown);
}

}  // namespace

void PetBattle::DrawHud(const WorldCamera& camera, float inventoryTopY) const
{
    BaseApp* app = GetBaseApp();
    if (!app || !HasLocalPlayer())
        return;
    const CL_Rect<float> screen = camera.GetScreenRect();
    const float w = screen.right - screen.left;

    const HudFont names = FontForLines(*app, 20.0f);
    const float y1 = inventoryTopY - MapXFrom1024(3.0f);
    DrawHudText(names, MapXFrom1024(5.0f), y1, m_sides[0].name, kAlignBottomLeft, names.scale);
    DrawHudText(names, w - MapXFrom1024(10.0f), y1, m_sides[1].name, kAlignBottomRight, names.scale);

    const float y2 = y1 - names.font->GetLineHeight(names.scale);
    const float benchWidth = std::floor(w / 5.0f);
    const float benchHeight = MapXFrom1024(10.0f);
    const HudFont benchFont = FontForLines(*app, 40.0f);
    const float gap = benchFont.font->GetLineHeight(benchFont.scale) + MapYFrom768(3.0f);
    const float benchY = y2 - benchHeight;
    DrawPetBar(m_sides[0].pets[1], MapXFrom1024(5.0f), benchY, benchWidth, benchHeight, false, benchFont,
               MapXFrom1024(5.0f), kAlignBottomLeft);
    DrawPetBar(m_sides[1].pets[1], w - MapXFrom1024(5.0f) - benchWidth, benchY, benchWidth, benchHeight, false,
               benchFont, w - MapXFrom1024(5.0f), kAlignBottomRight);

    const float activeWidth = 1.25f * benchWidth;
    const float activeHeight = 1.5f * benchHeight;
    const float y3 = y2 - benchHeight - gap - activeHeight;
    const HudFont activeFont = FontForLines(*app, 30.0f);
    DrawPetBar(m_sides[0].pets[0], MapXFrom1024(5.0f), y3, activeWidth, activeHeight, true, activeFont,
               MapXFrom1024(5.0f), kAlignBottomLeft);
    DrawPetBar(m_sides[1].pets[0], w - MapXFrom1024(5.0f) - activeWidth, y3, activeWidth, activeHeight, true,
               activeFont, w - MapXFrom1024(5.0f), kAlignBottomRight);

    // Each message sinks by up to 50 pixels and shrinks to nothing over its 5 seconds.
    const uint32_t now = GetBattleHost().GetTick();
    for (const PetBattleSide& side : m_sides) {
        const int32_t left = std::min(static_cast<int32_t>(side.messageTick + kHudMessageMs - now), kHudMessageMs);
        if (side.message.empty() || left <= 0)
            continue;
        CL_Vec2<float> anchor;
        if (side.netId >= 0) {
            anchor = camera.WorldToScreen(side.render.m_pos);
        } else {
            anchor = camera.WorldToScreen(side.render.m_rect.GetCenter());
            anchor.y += 32.0f;
        }
        const float sink = static_cast<float>(kHudMessageMs - left) / 100.0f;
        DrawHudText(activeFont, anchor.x, anchor.y + MapXFrom1024(3.0f) + sink, side.message, kAlignTopCenter,
                    activeFont.scale * static_cast<float>(left) / static_cast<float>(kHudMessageMs));
    }
}
