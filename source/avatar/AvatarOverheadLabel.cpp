// Drawing the overhead label; the rules it draws by are in AvatarOverheadLabelRules.cpp.
#include "avatar/AvatarOverheadLabel.h"

#include "App.h"
#include "avatar/AvatarHost.h"
#include "avatar/AvatarRenderTypes.h"
#include "avatar/NetAvatar.h"
#include "avatar/NetAvatarDrawUtils.h"
#include "avatar/RoleSkins.h"
#include "items/ItemIcons.h"
#include "items/ItemInfo.h"
#include "items/ItemInfoManager.h"
#include "items/ItemsAccess.h"
#include "items/TeamGameState.h"
#include "session/ServerProtocolVersion.h"
#include "world/Tile.h"
#include "world/TileExtra.h"
#include "world/TileSheetManager.h"
#include "world/WorldCamera.h"
#include "world/WorldSheetFiles.h"
#include "world/WorldTileMap.h"

#include "engine/core/Alignment.h"
#include "engine/core/BaseApp.h"
#include "engine/core/EngineColor.h"
#include "engine/core/Log.h"
#include "engine/gui/FontFitting.h"
#include "engine/renderer/HXFont.h"
#include "engine/renderer/RenderUtils.h"
#include "engine/renderer/SurfaceAnim.h"
#include "engine/util/MathUtils.h"
#include "engine/util/ScreenUtils.h"

#include <cmath>
#include <numbers>
#include <vector>

namespace {

// Draws, for one avatar per call, two cues in the world, an activity icon, a fill bar and the name
// with icons on both sides of it. DrawOverheadLabel sets the order: the cues come first because
// they need no text, then the text, font scale and clamped screen position are worked out and
// packed into a LabelPlacement that the later steps read. Left of the name a cursor is passed by
// reference from one icon to the next. The avatar's guild and team fields are corrected before the
// steps that read them, so the order of calls matters.
constexpr uint32_t kLabelShowGuildClientFlag = 0x80;
constexpr uint16_t kLabelArrowLockItem = 4802;
constexpr uint32_t kLabelGlowFlag = 0x100000;
constexpr uint32_t kLabelTeamIconFlags = 0x600000;
constexpr uint32_t kLabelFaintWhite = 0xFFFFFF64;
constexpr int32_t kLabelBlendAdditive = 1;
constexpr int32_t kLabelBlendNormal = 2;

// What the steps after the name share: the font and scale, the text's size and its top-left corner
// on the screen.
struct LabelPlacement {
    HXFont& font;
    float scale;
    CL_Vec2<float> size;
    // The unscaled measure of the text; the pulse of a top player's name is not included, so icons
    // placed by it hold still while the name grows.
    CL_Vec2<float> at;
    bool big;
};

// For a pulse between -1 and 1 this gives 130 to 250. It never passes 255 then, so adding it to a
// colour whose low byte is zero fills the alpha byte without carrying into blue.
uint32_t LabelPulseAlpha() { return static_cast<uint32_t>(SinPulseSystem(1000) * 60.0f + 190.0f); }

// For players who may manage the world's lock: an arrow at the screen's edge toward another player
// out of view.
void DrawLockHolderArrow(const NetAvatar& avatar, const WorldCamera& camera, AvatarHost& host)
{
    // The lock must be item 4802 with extra data that grants the local player access; if one of
    // these fails, nothing is drawn.
    const Tile* lock = host.GetWorldLockTile();
    const NetAvatar* local = host.GetLocalPlayer();
    SurfaceAnim* sheet = host.GetParticleSheet();
    if (avatar.IsLocal() || !lock || lock->GetVisibleForeground() != kLabelArrowLockItem || !lock->m_extra ||
        !local || !sheet || !lock->m_extra->HasAccess(local->m_userID, lock))
        return;
    const CL_Rect<float> view = camera.GetScreenRect();
    const CL_Rect<float> own = avatar.GetScreenRect(camera);
    // An avatar that is even partly in view needs no arrow.
    if (own.Overlaps(view))
        return;
    const CL_Vec2<float> target = own.GetCenter();
    const float angle = AngleBetweenPointsDeg(target, view.GetCenter());
    // The angle is in degrees for the blit but std::cos and std::sin need radians. The same angle
    // shifts the arrow 16 pixels from the clipped point and turns the picture, so both stay in
    // step; at 90 degrees the shift is (0, 16).
    const float radians = angle * std::numbers::pi_v<float> / 180.0f;
    const CL_Vec2<float> edge = ClipPointToRect(target, view);
    sheet->BlitScaledAnim(edge.x + std::cos(radians) * 16.0f, edge.y + std::sin(radians) * 16.0f, 14, 11,
                          camera.GetZoom(), kAlignCenter, kColorWhite, angle);
}

void DrawTurningGlow(const NetAvatar& avatar, WorldCamera& camera, AvatarHost& host)
{
    SurfaceAnim* sheet = host.GetParticleSheet();
    if ((avatar.m_stateFlags & kLabelGlowFlag) == 0 || !sheet)
        return;
    CL_Vec2<float> scale{3.0f, 3.0f};
    // One turn takes 5000 ticks: tick 2500 gives 180 degrees. The remainder wraps at 10000,
    // exactly two turns, so the picture does not jump when it starts again from 0.
    const float rotation = static_cast<float>(host.GetNowTick() % 10000) * 360.0f / 5000.0f;
    sheet->SetBlendingMode(kLabelBlendAdditive);
    camera.DrawSurfaceFrame(sheet, 4, 7, avatar.GetRect().GetCenter(), scale, kAlignCenter, kLabelFaintWhite, rotation,
                            {}, false, false, 0);
    // The blending mode stays on the sheet, which the arrow also draws from, so it must be set
    // back before anything else uses it.
    sheet->SetBlendingMode(kLabelBlendNormal);
}

// Activity states other than 1 and 2 leave the icon null and draw nothing. The position is taken
// by value, so the bobbing of state 1 does not move the rest of the label.
void DrawBusyIcon(const NetAvatar& avatar, CL_Vec2<float> at, CL_Vec2<float> zoom)
{
    SurfaceAnim* icon = nullptr;
    if (avatar.m_activityState == 1) {
        icon = LoadWorldSheet("game/busy_chatting.hxtex");
        at.y += 2.0f * SinPulseSystem(2000);
    } else if (avatar.m_activityState == 2) {
        icon = LoadWorldSheet("game/busy_brb.hxtex");
    }
    if (icon)
        icon->BlitScaledAnim(at.x, at.y, 0, 0, zoom, kAlignTopLeft, kLabelFaintWhite);
}

void DrawLabelName(const LabelPlacement& place, const std::string& text, const OverheadNameStyle& style)
{
    // The factor enlarges the drawn text only; the start position stays the same, so a pulsing
    // name grows away from its top-left corner.
    const float scale = place.scale * style.scaleFactor;
    if (style.shadow) {
        // The shadow goes first so that the text covers it.
        const CL_Vec2<float> shadow = place.at + style.shadowOffset;
        if (style.shadowUnicode)
            place.font.DrawScaledUnicode(shadow.x, shadow.y, text, scale, style.shadowColor);
        else
            place.font.DrawScaled(shadow.x, shadow.y, text, scale, style.shadowColor);
    }
    if (style.textUnicode)
        place.font.DrawScaledUnicode(place.at.x, place.at.y, text, scale, style.textColor);
    else
        place.font.DrawScaled(place.at.x, place.at.y, text, scale, style.textColor);
}

// The tappable icon right of the name while the selected item is of type 1; its centre becomes the
// avatar's marked point.
void DrawLabelIcon(NetAvatar& avatar, const LabelPlacement& place, int32_t selectedItem)
{
    constexpr int32_t kTappableItemType = 1;
    const ItemInfoManager* items = GetItemInfoManager();
    // Item 0 stands for no selection and is never looked up.
    const ItemInfo* item = items && selectedItem != 0 ? items->GetItem(selectedItem) : nullptr;
    if (!item || item->type != kTappableItemType)
        return;
    CL_Vec2<float> mark{place.at.x + place.size.x + MapXFrom1024(5.0f), place.at.y};
    // Scales a 32-pixel tile to 1.2 times the text's height: text 32 pixels high gives 1.2, or 1.8
    // on a big label.
    float k = place.size.y / 32.0f * 1.2f;
    if (place.big) {
        k *= 1.5f;
        mark -= CL_Vec2<float>{MapYFrom768(2.0f), MapYFrom768(3.0f)};
    }
    // Moves from the icon's top-left corner to its centre, half of a 32-pixel tile at the current
    // scale.
    mark += CL_Vec2<float>{16.0f * k, 16.0f * k};
    // Stored before the overlay is looked up, so the point is set even if the picture is missing.
    // The early return above leaves the previous point unchanged.
    avatar.m_markedPoint = mark;
    SurfaceAnim* overlay = GetTileGridOverlaySurface();
    if (!overlay)
        return;
    const uint32_t alpha = LabelPulseAlpha();
    if (place.big)
        overlay->BlitScaledAnim(mark.x, mark.y, 2, 0, {k, k}, kAlignCenter, 0x80FF8000 + alpha,
                                SinPulseSystem(3000) * 20.0f);
    else
        overlay->BlitScaledAnim(mark.x, mark.y, 2, 0, {k, k}, kAlignCenter, 0xFFFFFF00 + alpha);
}

// False when the faction sheet is missing, which ends the label.
bool DrawFactionIcon(const NetAvatar& avatar, const LabelPlacement& place)
{
    // Having no faction is not a failure: returning true lets the other icons be drawn.
    if (avatar.m_faction == 0)
        return true;
    SurfaceAnim* sheet = LoadSquareFrameSheet("interface/flags/faction_icons.hxtex", 16);
    if (!sheet) {
        LogMessage("Error loading Faction icons");
        return false;
    }
    const float fw = sheet->GetFrameWidth();
    const float fh = sheet->GetFrameHeight();
    // The centre lies half a frame beyond the gap to the left of the name. With 16-pixel frames
    // and a mapped gap of 12, that is 20 pixels left of the text.
    const CL_Vec2<float> centre{place.at.x - MapXFrom1024(place.big ? 15.96f : 12.0f) - fw / 2.0f,
                                place.at.y - MapYFrom768(place.big ? 26.6f : 20.0f) + fh / 2.0f};
    // An avatar with a bounty takes its icon from the sheet's second row.
    const int32_t row = avatar.m_bountyLevel > 0 ? 1 : 0;
    // The server's faction names a column of the sheet; any other number has no icon to draw.
    const bool known = avatar.m_faction >= 1 && avatar.m_faction <= sheet->GetFramesX();
    // Factions count from 1 and columns from 0, so faction 3 uses column 2.
    const int32_t column = known ? avatar.m_faction - 1 : 0;
    if (known && avatar.m_bountyLevel < 2)
        sheet->BlitScaledAnim(centre.x, centre.y, column, row, {1.5f, 1.5f}, kAlignCenter);
    else if (known)
        sheet->BlitScaledAnim(centre.x, centre.y, column, row, {1.5f, 1.5f}, kAlignCenter,
                              0xFFFFFF00 + LabelPulseAlpha(), SinPulseSystem(3000) * 20.0f);
    // The score does not depend on a known faction; it is centred over the icon's place, above it
    // by the name's height plus its own.
    if (avatar.m_bountyLevel >= 1) {
        const std::string score = std::to_string(avatar.m_bountyScore);
        const CL_Vec2<float> size = place.font.MeasureText(score, place.scale);
        place.font.DrawScaled(centre.x - size.x / 2.0f, centre.y - place.size.y - size.y, score, place.scale,
                              avatar.m_bountyLevel < 2 ? kColorWhite : 0x00FF00FF);
    }
    return true;
}

// The guild's flag: the background item's icon with the foreground's at 0.6 of its size centred on
// it, or the foreground's alone at full size when there is no background.
void DrawGuildFlag(const NetAvatar& avatar, const LabelPlacement& place, CL_Vec2<float>& cursor, float gap)
{
    // One 32-bit value packs both item ids, background in the high half: 0x000A0014 means
    // background 10 and foreground 20.
    const uint16_t back = static_cast<uint16_t>(avatar.m_guildData[2] >> 16);
    const uint16_t front = static_cast<uint16_t>(avatar.m_guildData[2] & 0xFFFF);
    TileSheetManager* sheets = GetTileSheetManager();
    const ItemInfoManager* items = GetItemInfoManager();
    if (!sheets || !items)
        return;
    SurfaceAnim* backSurface = back != 0 ? sheets->GetItemSurface(back, true) : nullptr;
    SurfaceAnim* frontSurface = sheets->GetItemSurface(front, true);
    // A flag with a missing part is skipped whole, and the cursor has not moved yet, so the role
    // icon takes the place instead.
    if (!frontSurface || (back != 0 && !backSurface))
        return;
    const float f = (back != 0 ? backSurface : frontSurface)->GetFrameWidth();
    const float frontFrame = frontSurface->GetFrameWidth();
    if (f <= 0.0f)
        return;
    // Makes the flag 1.5 text heights wide. With text 20 high and a 32-pixel frame the scale is
    // 0.9375 and the width 30, so the cursor goes left by the gap plus 30 and up by 7.5.
    const float scale = 1.5f * place.size.y / f;
    cursor += CL_Vec2<float>{-gap - f * scale, -f * scale / 4.0f};
    if (back == 0) {
        DrawItemIcon(items->GetItem(front), cursor, scale, kColorWhite, -1, 0, 0, kAlignTopLeft);
        return;
    }
    DrawItemIcon(items->GetItem(back), cursor, scale, kColorWhite, -1, 0, 0, kAlignTopLeft);
    // Half of the width left over around the smaller foreground. In the case of a 30-pixel flag
    // with equal frames the foreground is 18 wide, so the inset is 6 on each side.
    const float inset = (f * scale - frontFrame * 0.6f * scale) / 2.0f;
    cursor += CL_Vec2<float>{inset, inset};
    DrawItemIcon(items->GetItem(front), cursor, 0.6f * scale, kColorWhite, -1, 0, 0, kAlignTopLeft);
}

// A picture drawn a second time, larger and added to what is under it, before the top players' flag
// and role icon.
void DrawLabelGlow(SurfaceAnim& picture, CL_Vec2<float> centre, float scale)
{
    // The mode is switched for this one draw and restored, since the caller draws the same picture
    // normally right after.
    picture.SetBlendingMode(kLabelBlendAdditive);
    picture.BlitScaledAnim(centre.x, centre.y, 0, 0, {scale, scale}, kAlignCenter);
    picture.SetBlendingMode(kLabelBlendNormal);
}

void DrawCountryFlag(const NetAvatar& avatar, const LabelPlacement& place, CL_Vec2<float>& cursor, float gap)
{
    // The caller must have checked that the surface exists and is loaded; only the frame height is
    // checked here, because it is divided by.
    SurfaceAnim* flag = avatar.m_pCountryFlagSurface;
    const float fw = flag->GetFrameWidth();
    const float fh = flag->GetFrameHeight();
    if (fh <= 0.0f)
        return;
    float k = place.size.y / fh;
    cursor.x -= gap;
    // Turns the cursor from the flag's top-right corner into its centre, which the centred blits
    // need. A 24 by 16 frame beside text 20 high has scale 1.25, so the centre is 15 pixels left
    // and 10 down. The role icon continues from this centre.
    cursor = {cursor.x - fw * k / 2.0f, cursor.y + fh * k / 2.0f};
    if (avatar.m_bMaxLevel || avatar.m_bCountryMaster)
        DrawLabelGlow(*flag, cursor, (k + std::fabs(SinPulseSystem(8000)) * 0.3f) * (place.big ? 1.25f : 1.0f));
    // Applied after the cursor was placed, so a big label enlarges the flag around the same
    // centre. The glow above multiplies by 1.25 itself.
    if (place.big)
        k *= 1.25f;
    const float scale = avatar.m_bCountryMaster ? 2.0f * k + std::fabs(SinPulseSystem(4000)) * 0.25f : k;
    flag->BlitScaledAnim(cursor.x, cursor.y, 0, 0, {scale, scale}, kAlignCenter);
}

void DrawRoleIcon(const NetAvatar& avatar, const LabelPlacement& place, CL_Vec2<float>& cursor, float gap)
{
    constexpr uint32_t kNoRoleIcon = 6;
    std::string fileName;
    // Icon number 6 means none and skips the load.
    SurfaceAnim* icon = avatar.m_roleIcon != kNoRoleIcon ? LoadRoleIcon(avatar.m_roleIcon, fileName) : nullptr;
    if (!icon || !icon->IsLoaded() || icon->GetFrameHeight() <= 0.0f)
        return;
    cursor.x -= gap;
    float k = place.size.y / icon->GetFrameHeight();
    float x = cursor.x - icon->GetFrameWidth() * k;
    // A big label moves the icon further left as well as enlarging it.
    if (place.big) {
        x -= 1.25f * gap;
        k *= 1.25f;
    }
    if (avatar.m_bMaxLevel || avatar.m_bCountryMaster)
        DrawLabelGlow(*icon, {x, cursor.y}, k + std::fabs(SinPulseSystem(8000)) * 0.3f);
    icon->BlitScaledAnim(x, cursor.y, 0, 0, {k, k}, kAlignCenter);
}

// The faction icon, then one of team icon, guild flag or country flag, then the role icon, leftwards
// from the name.
void DrawIconsLeftOfName(const NetAvatar& avatar, const LabelPlacement& place)
{
    if (!DrawFactionIcon(avatar, place))
        return;
    const float gap = MapXFrom1024(7.0f);
    // Starts at the name's top-left corner; the guild and country flags leave it at their own
    // position, from which the role icon steps on.
    CL_Vec2<float> cursor = place.at;
    // A team icon wins over a guild flag, and a guild flag over a country flag, so at most one of
    // the three is drawn.
    if (avatar.m_battleTeam < TeamGameState::kMaxTeams || (avatar.m_stateFlags & kLabelTeamIconFlags) != 0) {
        SurfaceAnim* sheet = LoadSquareFrameSheet("interface/flags/game_icons.hxtex", 16);
        if (!sheet) {
            LogMessage("Error loading team icons");
            return;
        }
        cursor.x -= gap;
        // Without a valid team, the state bits alone select frame 5.
        const int32_t frame = avatar.m_battleTeam < TeamGameState::kMaxTeams ? avatar.m_battleTeam : 5;
        const float scale = place.size.y / sheet->GetFrameHeight();
        sheet->BlitScaledAnim(cursor.x, cursor.y, frame, 0, {scale, scale}, kAlignTopRight);
    } else if (avatar.m_bShowGuild && avatar.m_guildData[0] != 0 && avatar.m_guildData[2] != 0) {
        DrawGuildFlag(avatar, place, cursor, gap);
    } else if (avatar.m_pCountryFlagSurface && avatar.m_pCountryFlagSurface->IsLoaded()) {
        DrawCountryFlag(avatar, place, cursor, gap);
    }
    DrawRoleIcon(avatar, place, cursor, gap);
}

// The tiles the local player carries, side by side over its name.
void DrawCarriedTiles(NetAvatar& avatar, const LabelPlacement& place)
{
    constexpr int32_t kCarriedIconsProtocol = 27;
    if (!avatar.IsLocal() || GetServerProtocolVersion() < kCarriedIconsProtocol)
        return;
    std::vector<const Tile*> carried;
    for (int32_t slot = 0; slot < TouchedTiles::kSlotCount; ++slot) {
        if (const Tile* tile = avatar.m_touchedTiles.GetSlotTile(slot))
            carried.push_back(tile);
    }
    TileSheetManager* sheets = GetTileSheetManager();
    // Returning on an empty list also keeps the unsigned size minus one below from wrapping round
    // to a huge number.
    if (carried.empty() || !sheets)
        return;
    const float k = place.size.y / 32.0f * 1.2f;
    // Centres the row on the name. Steps are 38.4 times k, so three tiles start one full step left
    // of the middle and end one step right of it.
    CL_Vec2<float> at{place.at.x + place.size.x / 2.0f - static_cast<float>(carried.size() - 1) * 32.0f * k * 0.6f,
                      place.at.y - place.size.y};
    for (const Tile* tile : carried) {
        const ItemInfo* item = GetItemInfoManager()->GetItem(tile->m_foreground);
        SurfaceAnim* sheet = item ? sheets->GetItemSurface(tile->m_foreground, false) : nullptr;
        if (sheet)
            sheet->BlitScaledAnim(at.x, at.y, item->textureX, item->textureY, {k, k});
        // Advances even when a tile had no picture, so the others keep their places.
        at.x += 32.0f * k * 1.2f;
    }
}

float GetOverheadLabelScale(float lines)
{
    // Large screens of other devices take the scale straight from the line count; elsewhere the
    // scale starts from 1 and is only clamped by it.
    if (!IsDesktop() && GetScreenWidth() > 2300)
        return GetFontScaleForLinesPerScreenHeight(0, lines);
    return ClampFontScaleToLinesPerScreenHeight(0, 1.0f, lines);
}

}  // namespace

void DrawOverheadLabel(NetAvatar& avatar)
{
    AvatarHost& host = GetAvatarHost();
    if (avatar.IsLocal()) {
        App* app = GetExistingApp();
        // The client flag hides the guild when set, hence the negation. This must precede
        // BuildOverheadLabelText, which adds the guild tag according to this field.
        avatar.m_bShowGuild = !(app && app->HasClientFlag(kLabelShowGuildClientFlag));
    }
    WorldCamera* camera = host.GetCamera();
    const WorldTileMap* map = host.GetTileMap();
    BaseApp* app = GetBaseApp();
    if (!camera || !map || !app)
        return;
    DrawLockHolderArrow(avatar, *camera, host);
    DrawTurningGlow(avatar, *camera, host);

    const std::optional<OverheadLabelText> label = BuildOverheadLabelText(avatar);
    HXFont* font = app->GetFont(0);
    if (!label || !font->IsLoaded())
        return;
    const float scale = GetOverheadLabelScale(GetOverheadLabelLines(label->legend, avatar.m_bCountryMaster, label->big));
    // A dying avatar's label stays with its death drawing position instead of its rectangle.
    CL_Vec2<float> anchor =
        avatar.m_renderData.m_animState == kAnimDying ? avatar.m_renderData.m_deathDrawPos : avatar.GetRect().GetCenter();
    // World y grows downwards, so subtracting lifts the label: 32 pixels at least, more for tall
    // clothing.
    anchor.y -= 32.0f + GetOverheadLabelRaise(avatar.GetClothing(true), avatar.m_stateFlags);
    const CL_Vec2<float> size = font->MeasureText(label->text, scale);
    // The clamp works in world pixels, so it has to come before the conversion to the screen.
    const CL_Vec2<float> screen =
        camera->WorldToScreen(ClampOverheadLabelAnchor(anchor, size, scale, {map->GetWidth(), map->GetHeight()}));
    DrawBusyIcon(avatar, screen, camera->GetZoom());

    LabelPlacement place{*font, scale, size, screen - size / 2.0f, label->big};
    // Makes room for the flag by half a text height. The bar, tiles, name and icons all read the
    // shifted corner; the busy icon was placed before it.
    if (avatar.m_pCountryFlagSurface)
        place.at.x += size.y / 2.0f;
    // A team left over from a finished game has to go before the name style and the icons read it.
    if (avatar.m_battleTeam < TeamGameState::kMaxTeams && !host.IsTeamGameActive())
        avatar.m_battleTeam = TeamGameState::kNoTeam;
    // Both ends are excluded, so 0 and 1 show no bar; 0.25 fills a quarter of the text's width. It
    // is drawn before the name, which stays readable on top.
    if (avatar.m_fade > 0.0f && avatar.m_fade < 1.0f)
        DrawFilledRect(GetOverheadFillBarColor(avatar.m_fade), place.at.x, place.at.y, avatar.m_fade * size.x, size.y);
    DrawCarriedTiles(avatar, place);
    DrawLabelName(place, label->text, SelectOverheadNameStyle(avatar, *label, host.GetParticleAmount()));
    DrawLabelIcon(avatar, place, host.GetSelectedItem());
    DrawIconsLeftOfName(avatar, place);
}
