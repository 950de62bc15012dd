// TeamGameState::DrawScoreboard; see TeamGameState.h.
#include "items/TeamGameState.h"

#include "engine/core/Alignment.h"
#include "engine/core/BaseApp.h"
#include "engine/core/EngineColor.h"
#include "engine/core/Log.h"
#include "engine/gui/FontFitting.h"
#include "engine/renderer/HXFont.h"
#include "engine/renderer/RenderBatcher.h"
#include "engine/renderer/SurfaceAnim.h"
#include "engine/util/ScreenUtils.h"
#include "world/WorldSheetFiles.h"

#include <algorithm>

namespace {

// Draws the title and, above it, either team rows or player rows, while a game is on and there is
// a local player. One running y starts at the title and shrinks by a line step per row, so what is
// drawn first stands lowest. A team count above zero selects the icon and score rows and returns
// before the player part. Player rows take their ids from the leaders the state holds and their
// scores and names from the view at draw time.
constexpr uint32_t kScoreboardShadow = 0x00000096;

// A text with its shadow 2 pixels right of and below it.
void DrawScoreboardText(HXFont* font, float x, float y, const std::string& text, uint32_t alignment, float scale)
{
    font->DrawAligned(x + 2.0f, y + 2.0f, text, alignment, scale, kScoreboardShadow);
    font->DrawAlignedUnicode(x, y, text, alignment, scale, kColorWhite);
}

}  // namespace

void TeamGameState::DrawScoreboard(const TeamGameView& view, float titleY) const
{
    BaseApp* app = GetBaseApp();
    const int32_t local = view.GetLocalPlayerNetId();
    if (!active || !app || local < 0)
        return;
    uint32_t fontA = 0;
    float scaleA = 1.0f;
    FitFontToLinesPerScreenHeight(&fontA, &scaleA, 15.0f);
    HXFont* font = app->GetFont(static_cast<int>(fontA));
    // One row's height for both layouts: the line height of the larger font plus 5 pixels of a
    // 768-high screen, scaled to the real one.
    const float lineStep = font->GetLineHeight(scaleA) + MapYFrom768(5.0f);
    float y = titleY;
    DrawScoreboardText(font, MapXFrom1024(10.0f), y, title, kAlignLeftCenter, scaleA);
    y -= lineStep;

    if (teamCount > 0) {
        y -= lineStep / 4.0f;
        SurfaceAnim* icons = LoadWorldSheet("interface/flags/game_icons.hxtex");
        if (!icons) {
            LogMessage("Error loading team icons");
            return;
        }
        // The 16 by 16 frames must be set before the frame size is read for the scale below; a
        // sheet that is no longer fresh keeps its set-up.
        if (IsFreshSheet(icons)) {
            icons->SetupAnimBySize(16, 16);
            icons->SetSmoothing(false);
        }
        // Brings a frame to 32 by 32 on a 1024 by 768 screen, a factor of 2 for a 16-pixel frame,
        // and stretches with the screen on each axis.
        const CL_Vec2<float> iconScale = {MapXFrom1024(32.0f) / icons->GetFrameWidth(),
                                          MapYFrom768(32.0f) / icons->GetFrameHeight()};
        const float x = MapXFrom1024(20.0f);
        // Counts down because rows grow upwards: with three teams, team 2 is drawn next to the
        // title and team 0 ends on top. The team index is also the icon's column in the sheet.
        for (int team = std::min<int>(teamCount, kMaxTeams) - 1; team >= 0; --team) {
            icons->BlitScaledAnim(x, y + MapXFrom1024(8.0f), team, 0, iconScale, kAlignTopLeft, kColorWhite, 0.0f, {},
                                  false, false, &g_globalBatcher);
            DrawScoreboardText(font, x + MapXFrom1024(36.0f), y, std::to_string(teamScores[static_cast<size_t>(team)]),
                               kAlignTopLeft, scaleA);
            y -= lineStep;
        }
        return;
    }

    // The width of three digits is the right edge of the score column, so scores of different
    // lengths line up and the names start at one x.
    const float scoreRight = font->MeasureText("000", scaleA).x;
    uint32_t fontB = 0;
    float scaleB = 1.0f;
    FitFontToLinesPerScreenHeight(&fontB, &scaleB, 30.0f);
    HXFont* nameFont = app->GetFont(static_cast<int>(fontB));
    const auto drawLine = [&](int32_t netId) {
        TeamGamePlayer player;
        std::string name;
        // A leader who has left the world is skipped before y moves, so no empty row is left.
        if (!view.GetPlayer(netId, &player, &name))
            return;
        DrawScoreboardText(font, scoreRight, y, std::to_string(player.score), kAlignRightCenter, scaleA);
        DrawScoreboardText(nameFont, scoreRight + MapXFrom1024(8.0f), y, name, kAlignLeftCenter, scaleB);
        y -= lineStep;
    };
    TeamGamePlayer me;
    std::string myName;
    // Empty leader places hold -1 and cannot match, since a negative local id returned earlier.
    const bool leading = local == leaders[0] || local == leaders[1] || local == leaders[2];
    if (view.GetPlayer(local, &me, &myName) && me.team != kNoTeam && !leading)
        drawLine(local);
    // Third place first, so that the first ends on top.
    for (int i = 2; i >= 0; --i) {
        if (leaders[static_cast<size_t>(i)] >= 0)
            drawLine(leaders[static_cast<size_t>(i)]);
    }
}
