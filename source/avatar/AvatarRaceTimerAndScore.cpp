// What each networked avatar adds over the world once its drawing is done: the local player's race
// clock or countdown above the inventory panel with its pet battle's HUD, and any avatar's card
// battle bars.
#include "avatar/AvatarRenderer.h"

#include "avatar/AvatarHost.h"
#include "avatar/NetAvatar.h"
#include "avatar/RaceTimerText.h"
#include "hud/InventoryLayout.h"
#include "items/PetBattle.h"
#include "items/PetBattleList.h"
#include "items/PvpCardBattle.h"
#include "items/PvpCardBattleList.h"

#include "engine/core/BaseApp.h"
#include "engine/gui/FontFitting.h"
#include "engine/renderer/HXFont.h"
#include "engine/util/ScreenUtils.h"

#include <cmath>

namespace {

constexpr float kRaceTextLinesPerScreen = 10.0f;
constexpr uint32_t kRaceTextShadowColor = 0x00000096;

// The line just above the inventory panel's grab handle, a tenth of the screen left of its middle.
void DrawRaceText(const RaceTimerLine& line)
{
    BaseApp* app = GetBaseApp();
    if (!app)
        return;
    uint32_t fontId = 0;
    float scale = 1.0f;
    FitFontToLinesPerScreenHeight(&fontId, &scale, kRaceTextLinesPerScreen);
    HXFont* font = app->GetFont(static_cast<int>(fontId));
    const InventoryLayout& layout = GetInventoryLayout();
    const float width = static_cast<float>(GetScreenWidth());
    const float x = std::trunc(width / 2) - 0.1f * width;
    const float y = InventoryPanelTopY() - (font->GetLineHeight(scale) + layout.gridTopPadding + layout.grabHeight);
    font->DrawScaled(x + 2, y + 2, line.text, scale, kRaceTextShadowColor);
    font->DrawScaledUnicode(x, y, line.text, scale, line.color);
}

}  // namespace

void AvatarRenderer::DrawRaceTimerAndScore(const NetAvatar* n)
{
    if (!n)
        return;
    const WorldCamera* camera = GetAvatarHost().GetCamera();
    if (n->IsLocal()) {
        const RaceTimerLine line = ChooseRaceTimerLine(*n, GetAvatarHost().GetRunningClockMs());
        if (!line.text.empty())
            DrawRaceText(line);
        const PetBattle* petBattle = n->m_petBattleID >= 0 ? FindPetBattle(n->m_petBattleID) : nullptr;
        if (petBattle && camera)
            petBattle->DrawHud(*camera, InventoryPanelTopY());
    }
    const PvpCardBattle* cardBattle = n->m_cardBattleID >= 0 ? FindPvpCardBattle(n->m_cardBattleID) : nullptr;
    if (cardBattle && camera)
        cardBattle->DrawHealthBars(*camera);
}
