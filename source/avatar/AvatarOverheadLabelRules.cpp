// The overhead label's text, size, place and colours; see AvatarOverheadLabel.h.
#include "avatar/AvatarOverheadLabel.h"

#include "avatar/NetAvatar.h"
#include "avatar/NetAvatarDrawUtils.h"
#include "items/ItemNames.h"
#include "items/TeamGameState.h"

#include "engine/core/EngineColor.h"
#include "engine/util/MathUtils.h"

#include <algorithm>
#include <cmath>
#include <string>

namespace {

// Decides the label's text, size, place and colours without drawing anything.
// BuildOverheadLabelText comes first: its legend and big results feed both the line count and
// SelectOverheadNameStyle. The raise and the clamp place the label, and the bar colour stands
// alone. The avatar is only read here, but some colours follow the system pulse, so the same
// avatar can give a different style from one frame to the next.
constexpr uint32_t kLabelBigFlag = 0x1000000;
constexpr uint32_t kLabelNoRaiseFlag = 0x10000;
constexpr uint32_t kNameShadowColor = 0x00000096;
constexpr std::string_view kLegendSuffix = " of Legend``";

// One rule of the raise for tall clothing: the slot and item, and whether the no-raise bit skips it.
struct LabelRaiseRow {
    int32_t slot;
    uint16_t item;
    bool exemptable;
};

// The slot indexes the clothes array unchecked, so a row must name a slot the array has. The
// no-raise bit affects only rows marked exemptable.
bool LabelRaiseRowHolds(const LabelRaiseRow& row, const uint16_t* clothes, bool noRaise)
{
    return clothes[row.slot] == row.item && !(row.exemptable && noRaise);
}

// The style every named look falls back to on a team: a shadow two pixels off and the team's colour.
OverheadNameStyle TeamNameStyle(uint8_t team)
{
    // The text's unicode flag stays false, so the team colour is used instead of the name's own
    // colour codes.
    OverheadNameStyle style;
    style.shadow = true;
    style.shadowOffset = {2.0f, 2.0f};
    style.shadowColor = kNameShadowColor;
    style.textColor = GetBattleTeamColor(team);
    return style;
}

// Gives 128 to 255 for a pulse within -1 and 1, which keeps the channel in its byte and the colour
// light.
uint32_t PulseChannel(uint32_t period) { return static_cast<uint32_t>(std::fabs(SinPulseSystem(period)) * 127.0f + 128.0f); }

}  // namespace

std::optional<OverheadLabelText> BuildOverheadLabelText(const NetAvatar& avatar)
{
    constexpr uint16_t kGoblinCostume = 4260;
    constexpr size_t kShortestLabel = 5;
    OverheadLabelText label;
    label.text = avatar.GetClothing(true)[4] == kGoblinCostume ? "`9*Present Goblin*``" : avatar.m_name;
    const TouchedTiles& touched = avatar.m_touchedTiles;
    // Lives are shown on the local player's own label only, and one life has its own wording.
    if (avatar.IsLocal() && touched.AreLivesShown() && touched.GetLives() > 0)
        label.text += touched.GetLives() == 1 ? " `4(last life!)``" : " `1(" + std::to_string(touched.GetLives()) + " lives)``";
    // The guild tag is not counted, since it is added later: "`9Al" has four characters and gets
    // no label.
    if (label.text.size() < kShortestLabel)
        return std::nullopt;
    // Tested before the guild tag is added, because a tag at the end would hide the suffix.
    label.legend = label.text.size() >= kLegendSuffix.size() && label.text.ends_with(kLegendSuffix);
    if (avatar.m_bShowGuild)
        label.text += GetRoleTagSuffix(static_cast<int>(avatar.m_guildData[3]));
    label.big = (avatar.m_stateFlags & kLabelBigFlag) != 0;
    return label;
}

float GetOverheadLabelLines(bool legend, bool countryMaster, bool big)
{
    // Fewer lines mean larger text. From 24 lines a legend or country master gets 14.4 and a big
    // label 19.2; a label that is both gets 14.4, as the factors are not multiplied.
    const float lines = GetLabelFontLines();
    if (legend || countryMaster)
        return lines * 0.6f;
    return big ? lines * 0.8f : lines;
}

float GetOverheadLabelRaise(const uint16_t* clothes, uint32_t stateFlags)
{
    const bool noRaise = (stateFlags & kLabelNoRaiseFlag) != 0;
    float raise = 0.0f;
    // These two exclude each other, while the groups below add up. Items 1780, 11140 and 11318
    // worn together raise by 24 + 32 + 10 = 66; with the no-raise bit only the 10 remains.
    if (LabelRaiseRowHolds({1, 1780, true}, clothes, noRaise))
        raise += 24.0f;
    else if (LabelRaiseRowHolds({5, 6262, true}, clothes, noRaise))
        raise += 16.0f;
    if (LabelRaiseRowHolds({3, 11140, true}, clothes, noRaise))
        raise += 32.0f;
    if (LabelRaiseRowHolds({8, 11318, false}, clothes, noRaise))
        raise += 10.0f;
    // The five-piece suit raises only when all of it is worn.
    static constexpr LabelRaiseRow kSuit[] = {{5, 5480, false}, {1, 5484, false}, {3, 5486, false},
                                              {4, 5488, false}, {7, 5482, false}};
    // The suit needs item 5486 in slot 3, so it can never be worn with either of these two.
    if (LabelRaiseRowHolds({3, 11306, true}, clothes, noRaise) || LabelRaiseRowHolds({3, 11308, true}, clothes, noRaise))
        raise += 18.0f;
    else if (std::all_of(std::begin(kSuit), std::end(kSuit),
                         [&](const LabelRaiseRow& row) { return LabelRaiseRowHolds(row, clothes, noRaise); }))
        raise += 16.0f;
    return raise;
}

CL_Vec2<float> ClampOverheadLabelAnchor(CL_Vec2<float> anchor, CL_Vec2<float> textSize, float scale,
                                        CL_Vec2<int32_t> mapTiles)
{
    // Text scaled above 1.5 may hang over the left edge: with text 200 wide the smallest x is 40
    // instead of 100.
    const float leftShare = scale > 1.5f ? 0.2f : 0.5f;
    float x = std::max(anchor.x, textSize.x * leftShare);
    // In a map 100 tiles wide, text 200 wide stops at 3200 - 100 = 3100. This limit is applied
    // last, so it wins if the text does not fit the map.
    x = std::min(x, static_cast<float>(mapTiles.x) * 32.0f - textSize.x * 0.5f);
    float y = std::max(anchor.y, textSize.y);
    y = std::min(y, static_cast<float>(mapTiles.y) * 32.0f - textSize.y * 0.5f);
    return {x, y};
}

uint32_t GetOverheadFillBarColor(float fill)
{
    // At 0.25 green is 128 under full red; at 0.75 red is 128 under full green. At 0.5 the product
    // is 256, which the minimum holds to 255.
    if (fill <= 0.5f)
        return MakeColor(255, static_cast<uint32_t>(std::min(255.0f, fill * 512.0f)), 0, 255);
    return MakeColor(static_cast<uint32_t>(std::min(255.0f, (1.0f - fill) * 512.0f)), 255, 0, 255);
}

OverheadNameStyle SelectOverheadNameStyle(const NetAvatar& avatar, const OverheadLabelText& label,
                                          float graphicDetail)
{
    const bool onTeam = avatar.m_battleTeam < TeamGameState::kMaxTeams;
    OverheadNameStyle style;
    // The length check covers the read of the second character below. Looks are tried from legend
    // through top level and country master to doctor, and the first match returns.
    if (label.legend && label.text.size() > 3) {
        if (onTeam)
            return TeamNameStyle(avatar.m_battleTeam);
        style.shadow = true;
        style.shadowOffset = {2.0f, 2.0f};
        // A name that opens with colour code 9 gets the dark shadow; others get a white one drawn
        // as unicode.
        if (label.text[1] == '9') {
            style.shadowColor = kNameShadowColor;
        } else {
            style.shadowColor = kColorWhite;
            style.shadowUnicode = true;
        }
        // Three different periods keep the channels out of step, so the hue drifts.
        style.textColor = MakeColor(PulseChannel(16000), PulseChannel(12000), PulseChannel(20000), 255);
        return style;
    }
    if (avatar.m_bMaxLevel) {
        if (onTeam)
            return TeamNameStyle(avatar.m_battleTeam);
        style.shadow = true;
        style.shadowOffset = {2.0f, 2.0f};
        style.shadowColor = 0x86620396;
        style.textColor = 0xFFFF0096;
        // The name swells between 1 and 1.175 times the label scale.
        style.scaleFactor = std::fabs(SinPulseSystem(8000)) * 0.175f + 1.0f;
        return style;
    }
    if (avatar.m_bCountryMaster) {
        if (onTeam)
            return TeamNameStyle(avatar.m_battleTeam);
        style.shadow = true;
        style.shadowOffset = {2.0f, 2.0f};
        style.shadowColor = 0x6FF0F9C8;
        style.textColor = 0x1E94F7FF;
        return style;
    }
    // A doctor with a big label falls through to the plain look.
    if (avatar.m_bDoctor && !label.big) {
        if (onTeam)
            return TeamNameStyle(avatar.m_battleTeam);
        style.textColor = 0x0000FFFF;
        return style;
    }
    // Only this plain look gives up its shadow at low detail.
    if (graphicDetail >= 0.2f) {
        style.shadow = true;
        style.shadowOffset = label.big ? CL_Vec2<float>{2.0f, 2.0f} : CL_Vec2<float>{1.0f, 1.0f};
        style.shadowColor = label.big ? 0x000000FF : kNameShadowColor;
    }
    if (onTeam) {
        style.textColor = GetBattleTeamColor(avatar.m_battleTeam);
    } else {
        style.textColor = kColorWhite;
        // Off a team, white is just the base and the name's own colour codes show.
        style.textUnicode = true;
    }
    return style;
}
