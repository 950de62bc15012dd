// The rows of the game folder's files; see GameDataTables.h. Sizes and cell grids are the ones the
// loading code cuts the pictures by.
#include "tools/gamedata/GameDataTables.h"

namespace {

constexpr FontRow kFontRows[] = {
    {"interface/font_century_gothic.hxfont", "App::Init (font 0)", 16, FontFace::Regular},
    {"interface/font_century_gothic_big.hxfont", "App::Init (font 1)", 24, FontFace::Bold},
    {"interface/font_century_gothicx2.hxfont", "App::Init (font 0 on a large screen)", 32, FontFace::Regular},
    {"interface/font_century_gothic_bigx2.hxfont", "App::Init (font 1 on a large screen)", 48, FontFace::Bold},
};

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
    {"game/player_head.hxtex", "AvatarRenderer::LoadBodyTextures (torso and legs, 4 x 2)", PictureStyle::CellSheet, 128,
     64, 32, 32},
    {"game/player_severedhead.hxtex", "AvatarRenderer::LoadBodyTextures", PictureStyle::CellSheet, 128, 32, 32, 16},
    {"game/pom.hxtex", "AvatarRenderer::LoadBodyTextures (hat pom-poms)", PictureStyle::CellSheet, 20, 8, 4, 8},
    {"game/player_arm.hxtex", "AvatarRenderer::LoadBodyTextures", PictureStyle::CellSheet, 6, 10, 6, 10},
    {"game/player_arm_thumbsup.hxtex", "AvatarRenderer::LoadBodyTextures", PictureStyle::CellSheet, 16, 10, 8, 10},
    {"game/player_arm_pointerup.hxtex", "AvatarRenderer::LoadBodyTextures", PictureStyle::CellSheet, 8, 16, 8, 16},
    {"game/player_puncharm.hxtex", "AvatarRenderer::LoadBodyTextures (10 x 1)", PictureStyle::CellSheet, 200, 48, 20,
     48},
    {"game/player_face.hxtex", "AvatarRenderer::LoadBodyTextures (8 x 8)", PictureStyle::CellSheet, 256, 256, 32, 32},
    {"game/player_eyes.hxtex", "AvatarRenderer::LoadBodyTextures (8 x 8)", PictureStyle::CellSheet, 256, 256, 32, 32},
    {"game/player_eyes2.hxtex", "AvatarRenderer::LoadBodyTextures (8 x 8)", PictureStyle::CellSheet, 256, 256, 32, 32},
    {"game/player_iris1.hxtex", "AvatarRenderer::LoadBodyTextures (8 x 8)", PictureStyle::CellSheet, 256, 256, 32, 32},
    {"game/player_face2.hxtex", "AvatarRenderer::LoadBodyTextures (8 x 8)", PictureStyle::CellSheet, 256, 256, 32, 32},
    {"game/player_eyes3.hxtex", "AvatarRenderer::LoadBodyTextures (8 x 8)", PictureStyle::CellSheet, 256, 256, 32, 32},
    {"game/player_extraleg.hxtex", "AvatarRenderer::LoadBodyTextures (2 x 1)", PictureStyle::CellSheet, 8, 4, 4, 4},
    {"game/player_horsepants.hxtex", "AvatarRenderer::LoadBodyTextures", PictureStyle::CellSheet, 32, 32, 16, 16},
    {"game/player_sit.hxtex", "AvatarRenderer::LoadBodyTextures (seated legs)", PictureStyle::CellSheet, 128, 64, 32,
     32},
    {"game/player_sit2.hxtex", "AvatarRenderer::LoadBodyTextures", PictureStyle::CellSheet, 128, 64, 32, 32},
    {"game/lb9_back.hxtex", "AvatarRenderer::LoadBodyTextures", PictureStyle::Shape, 64, 64, 0, 0},
    {"game/lb9_parts.hxtex", "AvatarRenderer::LoadBodyTextures", PictureStyle::CellSheet, 128, 128, 32, 32},
    {"game/ld_wn.hxtex", "AvatarRenderer::LoadBodyTextures (wing pairs)", PictureStyle::CellSheet, 128, 128, 64, 64},
    {"game/ld_wn2.hxtex", "AvatarRenderer::LoadBodyTextures (wing pairs)", PictureStyle::CellSheet, 128, 128, 64, 64},
    {"game/sp_lefor.hxtex", "AvatarRenderer::LoadBodyTextures (wing pairs)", PictureStyle::CellSheet, 128, 128, 64, 64},
    {"game/player_sleeve.hxtex", "AvatarRenderer::LoadBodyTextures (sleeve styles)", PictureStyle::CellSheet, 128, 128,
     32, 32},
    {"game/lkat.hxtex", "AvatarRenderer::LoadBodyTextures", PictureStyle::Shape, 64, 64, 0, 0},
    {"game/pbod.hxtex", "AvatarRenderer::LoadBodyTextures", PictureStyle::Shape, 64, 64, 0, 0},
    {"game/pbodrot.hxtex", "AvatarRenderer::LoadBodyTextures", PictureStyle::Shape, 64, 64, 0, 0},
    {"game/prez.hxtex", "AvatarRenderer::LoadBodyTextures", PictureStyle::CellSheet, 128, 128, 32, 32},
    {"game/sp_tran.hxtex", "AvatarRenderer::LoadBodyTextures", PictureStyle::CellSheet, 128, 128, 32, 32},
    {"game/io_rcko.hxtex", "AvatarRenderer::LoadBodyTextures", PictureStyle::CellSheet, 128, 128, 32, 32},
    {"game/player_head_sno.hxtex", "AvatarRenderer::LoadBodyTextures (snow form)", PictureStyle::CellSheet, 128, 64, 32,
     32},
    {"game/player_arm_sno.hxtex", "AvatarRenderer::LoadBodyTextures (snow form)", PictureStyle::CellSheet, 6, 10, 6, 10},
    {"game/player_clothes.hxtex", "GetAvatarItemSheet (clothing sheet named by the item database)",
     PictureStyle::CellSheet, 256, 256, 32, 32},
};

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

std::span<const FontRow> FontRows() { return kFontRows; }
std::span<const PictureRow> PictureRows() { return kPictureRows; }
std::span<const SoundRow> SoundRows() { return kSoundRows; }
