// The label over every avatar: its name with the decorations of legends, top-level players, country
// masters and doctors, a busy icon, a fill bar, the faction, team, guild, flag icons left of the
// name, a tappable icon right of it, and two world cues (an arrow at the screen edge toward other
// players for those who may manage the world's lock, and a turning glow). The rules that decide
// text, size, place and colours are plain functions here so they can be checked without drawing;
// DrawOverheadLabel (AvatarOverheadLabel.cpp) draws with them.
#pragma once

#include "engine/core/CL_Vec2.h"

#include <cstdint>
#include <optional>
#include <string>

class NetAvatar;

// The label's text and the two looks it picks.
struct OverheadLabelText {
    std::string text;
    // The name ends in " of Legend``".
    bool legend = false;
    // The server's big-label bit.
    bool big = false;
};

// How the name is drawn: an optional shadow, then the text. A "unicode" draw lets the text's own
// colour codes apply.
struct OverheadNameStyle {
    bool shadow = false;
    CL_Vec2<float> shadowOffset;
    uint32_t shadowColor = 0;
    bool shadowUnicode = false;
    uint32_t textColor = 0xFFFFFFFF;
    bool textUnicode = false;
    // Both draws use the label scale times this.
    float scaleFactor = 1.0f;
};

// The label text (with the guild tag when shown); none when it is too short to draw (under five
// characters, colour codes included).
std::optional<OverheadLabelText> BuildOverheadLabelText(const NetAvatar& avatar);
// Text lines that must fit the screen height: 46 on a tablet, 28 on a device that is not a desktop
// and is wider than 2300 pixels, else 24; then 0.6 of that for a legend or a country master, else
// 0.8 for a big label.
float GetOverheadLabelLines(bool legend, bool countryMaster, bool big);
// How far tall displayed clothing raises the label (pixels, positive up).
float GetOverheadLabelRaise(const uint16_t* clothes, uint32_t stateFlags);
// The label's world anchor kept inside a map of `mapTiles` tiles for text of `textSize`.
CL_Vec2<float> ClampOverheadLabelAnchor(CL_Vec2<float> anchor, CL_Vec2<float> textSize, float scale,
                                        CL_Vec2<int32_t> mapTiles);
// The fill bar's colour: red through yellow to green as `fill` goes from 0 to 1.
uint32_t GetOverheadFillBarColor(float fill);
// The first matching look of the name; `graphicDetail` decides the plain shadow.
OverheadNameStyle SelectOverheadNameStyle(const NetAvatar& avatar, const OverheadLabelText& label,
                                          float graphicDetail);

// Draws the avatar's label for this frame (the label pass). Writes `m_markedPoint` where the
// tappable icon stands, drops a remembered team while no team game is on, and for the local avatar
// takes the show-guild flag from the application's client flags.
void DrawOverheadLabel(NetAvatar& avatar);
