// The rows of the game folder's files; see GameDataTables.h. Sizes and cell grids are the ones the
// loading code cuts the pictures by.
#include "tools/gamedata/GameDataTables.h"

namespace {

// Holds the font, picture and sound rows as constant arrays and hands them out as read-only spans.
// ListGameFiles copies the name and loader of each row into the manifest, so a row added here
// appears there without further registration. The loader text is a description for readers of the
// manifest, and ListGameFiles does not interpret it. The fonts for a large screen have twice the
// size of their normal counterparts, 32 for 16 and 48 for 24.
constexpr FontRow kFontRows[] = {
    {"interface/font_century_gothic.hxfont", "App::Init (font 0)", 16, FontFace::Regular},
    {"interface/font_century_gothic_big.hxfont", "App::Init (font 1)", 24, FontFace::Bold},
    {"interface/font_century_gothicx2.hxfont", "App::Init (font 0 on a large screen)", 32, FontFace::Regular},
    {"interface/font_century_gothic_bigx2.hxfont", "App::Init (font 1 on a large screen)", 48, FontFace::Bold},
};

// The four numbers are the picture's width and height, then the width and height of a cell; 0, 0
// means the picture has no grid. A picture's size should be a whole multiple of its cell, since
// the drawing code divides one by the other and drops any remainder. The 30 x 30 boxes give 3 x 3
// cells of 10 pixels, and a 128 x 128 sheet with 128 x 32 cells gives one column of four frames.
constexpr PictureRow kPictureRows[] = {
    {"game/gui_box_white.hxtex", "RectRenderComponent (AddBGRectBehindEntity, InputAreaBuilder::AddBackground)",
     PictureStyle::BorderBox, 30, 30, 10, 10},
    {"game/gui_box_upwhite.hxtex", "RectRenderComponent (AddBGRectBehindEntity with the upper-white border)",
     PictureStyle::RaisedBorderBox, 30, 30, 10, 10},
    {"interface/checkbox.hxtex", "CreateCheckboxEntity", PictureStyle::Checkbox, 64, 32, 32, 32},
    {"interface/scroll_bar_caps.hxtex", "ScrollBarRenderComponent", PictureStyle::RoundCaps, 16, 16, 0, 0},
    {"interface/large/generic_menu.hxtex", "ResolutionMenu", PictureStyle::MenuBackground, 512, 384, 0, 0},
    {"interface/large/network.hxtex", "GameLogicComponent::SetNetworkWarning", PictureStyle::WarningIcon, 64, 64, 0,
     0},
    {"interface/large/game_title.hxtex", "CreateMainMenu (the title logo)", PictureStyle::Shape, 512, 192, 0, 0},
    {"interface/cross.hxtex", "AddDialogQuickExit (the dialog's close cross)", PictureStyle::Shape, 64, 64, 0, 0},
    {"interface/slider_button.hxtex", "CreateOptionsMenu (the sliders' knob)", PictureStyle::Shape, 32, 32, 0, 0},
    {"game/npc1.hxtex", "CommandRobot::Draw, PveShot::Draw", PictureStyle::CellSheet, 256, 256, 32, 32},
    {"game/ghast.hxtex", "WorldNpcList (ghosts)", PictureStyle::CellSheet, 256, 128, 32, 32},
    {"game/slobby_page1.hxtex", "WorldNpcList (slobbies, 4 x 4 frames)", PictureStyle::CellSheet, 128, 128, 32, 32},
    {"game/particles5.hxtex", "PveNpc::DrawAttackEffect", PictureStyle::CellSheet, 512, 512, 32, 32},
    {"game/pv_bos1_body.hxtex", "PveBoss::DrawBody", PictureStyle::Shape, 128, 128, 0, 0},
    {"game/pv_bos1_body2.hxtex", "PveBoss::DrawBody", PictureStyle::Shape, 128, 128, 0, 0},
    {"game/pv_bos1_body3.hxtex", "PveBoss::DrawBody", PictureStyle::Shape, 128, 256, 0, 0},
    {"game/pv_bos1_tent1.hxtex", "PveBossTentacle::Draw (1 x 4 frames)", PictureStyle::CellSheet, 128, 128, 128, 32},
    {"game/pv_bos1_tent2.hxtex", "PveBossTentacle::Draw (1 x 4 frames)", PictureStyle::CellSheet, 128, 128, 128, 32},
    {"game/pv_bos1_tent3.hxtex", "PveBossTentacle::Draw (1 x 4 frames)", PictureStyle::CellSheet, 128, 128, 128, 32},
};

// Several files share a style, so a style is not a key to a sound; the file name is what tells the
// rows apart.
constexpr SoundRow kSoundRows[] = {
    {"audio/click.wav", "App::LoadSavedSettings (preload), Button2DComponent", SoundStyle::Click},
    {"audio/door_open.wav", "GameLogicComponent (avatar warp through a door)", SoundStyle::RisingChirp},
    {"audio/teleport.wav", "GameLogicComponent (avatar warp through a teleporter)", SoundStyle::FallingChirp},
    {"audio/boo_evil_laugh.wav", "WorldNpcList (slobby retargeted)", SoundStyle::Tone},
    {"audio/flame_go.wav", "WorldNpcList (flame tile lit)", SoundStyle::NoiseBurst},
    {"audio/boo_death.wav", "WorldNpcList (ghost dies)", SoundStyle::FallingChirp},
    {"audio/punch_glass.wav", "WorldNpcList (thrown object lands)", SoundStyle::NoiseBurst},
    {"audio/tile_created.wav", "AddMainMenuButton (a button's entrance)", SoundStyle::Tone},
    {"audio/dialog_open.wav", "CreateGenericDialog", SoundStyle::RisingChirp},
    {"audio/dialog_close.wav", "GenericDialogClose", SoundStyle::FallingChirp},
    {"audio/dialog_cancel.wav", "GenericDialogClose (cancelled)", SoundStyle::Click},
};

}  // namespace

// The spans view arrays with static storage, so they and the rows behind them stay valid for the
// whole run, and callers may keep pointers to rows. Their lengths follow the arrays, with no count
// to update when a row is added.
std::span<const FontRow> FontRows() { return kFontRows; }
std::span<const PictureRow> PictureRows() { return kPictureRows; }
std::span<const SoundRow> SoundRows() { return kSoundRows; }
