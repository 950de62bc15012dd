// The appearance sections of the options menu; see AppearanceChoices.h.
#include "source/menus/AppearanceChoices.h"

#include "engine/core/BaseApp.h"
#include "engine/core/Entity.h"
#include "engine/core/EntityComponent.h"
#include "engine/core/FunctionObject.h"
#include "engine/core/MessageManager.h"
#include "engine/core/VariantDB.h"
#include "engine/gui/Button2DComponent.h"
#include "engine/gui/EntityAccessors.h"
#include "engine/gui/EntityAnimation.h"
#include "engine/gui/EntityCreation.h"
#include "engine/gui/FontFitting.h"
#include "engine/gui/OverlayRenderComponent.h"
#include "engine/gui/TouchHandlerComponent.h"
#include "engine/renderer/ResourceManager.h"
#include "engine/renderer/SurfaceAnim.h"
#include "engine/util/ScreenUtils.h"
#include "engine/util/TextUtils.h"
#include "source/App.h"
#include "source/avatar/DeathRespawnRenderRegistry.h"
#include "source/avatar/DeathRespawnRenders.h"
#include "source/avatar/RoleSkins.h"
#include "source/dialogs/DialogIcons.h"
#include "source/menus/OptionsMenu.h"
#include "source/session/GameLogicComponent.h"
#include "source/session/ServerProtocolVersion.h"

#include <algorithm>
#include <vector>

namespace {

// Builds the grids of skin colours, role skins, role icons and animations, and handles clicks on
// them. Each entry carries its own value in a variant, which a click copies to the App's settings;
// builders, click handlers and relayout read those settings again to decide which entry is marked.
// Names tie the parts together: markers, clicks and relayout find or tell apart entries by name.
// The lowest alpha gathered while the skin-colour section is built also limits the tint of the
// role-skin pictures, so that section has to be built first for a translucent colour to show on
// them.
constexpr uint32_t kDefaultSkinColor = 0x8295c3ff;
constexpr uint32_t kRoleIconFill = 0x7d5e1aff;
constexpr uint32_t kAnimationFill = 0xffffffff;
constexpr uint32_t kAnimationBorder = 0xccb887ff;
constexpr uint32_t kMarkerGlowColor = 0xffffffff;
constexpr uint32_t kEntryFrameStyle = 3;
constexpr uint32_t kAlignCentre = 1;
constexpr uint32_t kAlignLeftCentre = 6;
constexpr uint32_t kMarkerAnimationMs = 500;
constexpr uint32_t kMarkerCurve = 1;
constexpr float kRoleSkinFrameSide = 104.0f;
constexpr const char* kEntryBorder = "game/gui_box_white.hxtex";
constexpr const char* kMarkerPicture = "interface/large/skin_selected_marker.hxtex";
constexpr const char* kRoleIconMarkerFrame = "game/gui_box_glow_yellow.hxtex";

// When a skin colour is offered.
enum class SkinColorOffer { Always, Recycle, RecycleFromProtocol17, SecondSet, FirstPaw, SecondPaw };

struct SkinColorRow {
    uint32_t color;
    SkinColorOffer offer;
};

// The low byte is the alpha, so 0xd551a9ff and 0xd551a9a0 are two separate choices. Row order is
// grid order, and an entry is named by its position among the offered rows, not by its row here.
// What gets stored is the colour itself, so moving a row does not change a player's choice.
constexpr SkinColorRow kSkinColorRows[] = {
    {0x505c78ff, SkinColorOffer::Always},
    {0x647296ff, SkinColorOffer::Always},
    {0x788ab4ff, SkinColorOffer::Always},
    {0x8295c3ff, SkinColorOffer::Always},
    {0x96ace1ff, SkinColorOffer::Always},
    {0xaac3ffff, SkinColorOffer::Always},
    {0xb4ceffff, SkinColorOffer::Always},
    {0xc8e5ffff, SkinColorOffer::Always},
    {0xa3ddb1ff, SkinColorOffer::Recycle},
    {0xc5c241ff, SkinColorOffer::Recycle},
    {0x2b4bd7ff, SkinColorOffer::RecycleFromProtocol17},
    {0x2a8a41ff, SkinColorOffer::RecycleFromProtocol17},
    {0xd551a9ff, SkinColorOffer::RecycleFromProtocol17},
    {0xf0f0f0ff, SkinColorOffer::RecycleFromProtocol17},
    {0xd27a3cff, SkinColorOffer::SecondSet},
    {0xefcbb1ff, SkinColorOffer::SecondSet},
    {0x0b94ffff, SkinColorOffer::SecondSet},
    {0x5032ffa0, SkinColorOffer::SecondSet},
    {0xd551a9a0, SkinColorOffer::FirstPaw},
    {0xc5c241a0, SkinColorOffer::SecondPaw},
};

// Without a game logic component just the Always rows remain. The conditions add up row by row:
// recycle mode on protocol 16 gives 8 + 2 entries, and on protocol 17 it gives 8 + 2 + 4, before
// any of the later sets.
bool IsSkinColorOffered(SkinColorOffer offer)
{
    const GameLogicComponent* logic = GetGameLogic();
    const int32_t protocol = GetServerProtocolVersion();
    switch (offer) {
    case SkinColorOffer::Always: return true;
    case SkinColorOffer::Recycle: return logic && logic->IsRecycleMode();
    case SkinColorOffer::RecycleFromProtocol17: return logic && logic->IsRecycleMode() && protocol >= 17;
    case SkinColorOffer::SecondSet: return logic && logic->GetStatusFlag2();
    case SkinColorOffer::FirstPaw: return logic && protocol >= 42 && logic->m_skinColorFlags[0] != 0;
    case SkinColorOffer::SecondPaw: return logic && protocol >= 42 && logic->m_skinColorFlags[1] != 0;
    }
    return false;
}

// The lowest alpha the skin-colour section offers; a stored colour below it is not drawn on the role
// skins.
float& SkinColorMinAlpha()
{
    // Lives as long as the program, not the menu. Until a skin-colour section has been built it
    // stays at 255, so just fully opaque stored colours count as usable for the tint.
    static float minAlpha = 255.0f;
    return minAlpha;
}

VariantDB* AppearanceSettings()
{
    // Null while there is no App; the readers below then fall back to their defaults and the click
    // handlers do nothing.
    App* app = GetExistingApp();
    return app ? app->GetShared() : nullptr;
}

uint32_t StoredSkinColor()
{
    VariantDB* settings = AppearanceSettings();
    return settings ? settings->GetVarWithDefault("skinColor", VariantFromUint32(kDefaultSkinColor))->GetUint32()
                    : kDefaultSkinColor;
}

// The colour the role-skin pictures are tinted with.
uint32_t RoleSkinTint()
{
    const uint32_t color = StoredSkinColor();
    // A stored 0x5032ffa0 has alpha 160. While the lowest offered alpha is 255 it is replaced by
    // the default colour; once a row with alpha a0 has been offered the limit is 160, the test 160
    // < 160 fails and the stored colour is used.
    return color == 0 || static_cast<float>(color & 0xFF) < SkinColorMinAlpha() ? kDefaultSkinColor : color;
}

uint32_t StoredRole(const char* name)
{
    VariantDB* settings = AppearanceSettings();
    Variant* stored = settings ? settings->GetVarIfExists(name) : nullptr;
    // A missing setting reads as role 0, which is not the same as kNoRole: MarkStoredRole then
    // looks for role 0's entry, and places no marker if the grid has none.
    return stored ? stored->GetUint32() : 0;
}

// Animation ids are kept as floats in the settings and on the entries. Ids up to 32 are exact in a
// float, so comparing them with == is reliable. A missing setting gives 0, the entry without an
// animation.
float StoredAnimation(const char* name)
{
    VariantDB* settings = AppearanceSettings();
    return settings ? settings->GetVarWithDefault(name, VariantFromFloat(0.0f))->GetFloat() : 0.0f;
}

// The entries' grid: the cursor, the row start and the entry's footprint.
struct EntryGrid {
    // The cursor is held by pointer, so adding an entry through a const grid still moves the
    // position the next entry and the caller see.
    float* x;
    float* y;
    float x0;
    float width;
    float rowAdvance;
};

float EntryGap() { return MapXFrom480(16.0f); }

void AdvanceEntryCursor(const EntryGrid& grid)
{
    const float gap = EntryGap();
    *grid.x += grid.width + gap;
    // Wraps unless a whole entry and a gap still fit to the right. With a screen 1000 wide,
    // entries of 100, a gap of 30 and a row start of 20, the limit is 870: entries sit at 20, 150
    // and so on to 800, and the next position, 930, starts a new row.
    if (*grid.x > GetScreenWidthF() - (grid.width + gap)) {
        *grid.x = grid.x0;
        *grid.y += grid.rowAdvance;
    }
}

// Clicks go to the options menu's own handler, so an entry needs its name and its value variant
// set for OnAppearanceEntryChosen to make sense of it.
void MakeEntryPressable(Entity* entry)
{
    entry->AddComponent(MakeTouchHandlerComponent());
    entry->AddComponent(MakeButton2DComponent());
    ClearTouchPaddingEntity(entry);
    entry->GetFunction("OnButtonSelected")->sig_function.connect(1, &OptionsMenuOnButton);
}

Entity* MakeFramedEntry(Entity* parent, const std::string& name, const CL_Vec2<float>& position,
                        const CL_Vec2<float>& size, uint32_t fill, uint32_t style, uint32_t border)
{
    Entity* entry = CreateRectEntity(parent, position, size, fill, style);
    if (!entry)
        return nullptr;
    // The name is the key by which PlaceMarker and the relayout find the entry again, so it must
    // be unique within the content.
    entry->SetName(name);
    if (EntityComponent* rect = entry->GetComponentByName("RectRender")) {
        rect->GetVar("bmpBorderFileName")->SetString(kEntryBorder);
        rect->GetVar("borderColor")->SetUint32(border);
    }
    return entry;
}

void AddSectionHeader(Entity* parent, const char* name, const char* text, float x0, float* y, float gap,
                      uint32_t fontID)
{
    Entity* header = CreateTextLabelEntity(parent, name, x0, *y, text);
    if (!header)
        return;
    // The font is set before the height is measured below, because the cursor moves down by the
    // height of the finished text plus one gap. If the label can't be made, the cursor stays where
    // it was.
    SetupTextEntity(header, fontID, 0.0f);
    *y += gap + GetSize2DEntity(header).y;
}

// Markers are looked up through the open options menu, not through the parent given to a section
// builder. A section built before GetOptionsMenu returns its menu therefore gets no marker.
Entity* FindAppearanceContent()
{
    Entity* menu = GetOptionsMenu();
    return menu ? menu->GetEntityByName("scroll_child") : nullptr;
}

enum class MarkerScale { SkinColor, RoleSkin, RoleIcon, Animation };

CL_Vec2<float> StretchTo(const CL_Vec2<float>& target, const CL_Vec2<float>& size)
{
    // Scale per axis that brings `size` to `target`: a target of 105 over a size of 50 gives 2.1.
    // An axis without a size keeps scale 1 instead of dividing by zero.
    return {size.x > 0.0f ? target.x / size.x : 1.0f, size.y > 0.0f ? target.y / size.y : 1.0f};
}

// The marker becomes a child of the content, beside the entries and not inside one, so a single
// marker can move from entry to entry. Its position here is provisional; PlaceMarker sets the real
// one.
Entity* MakeMarker(Entity* content, const char* markerName, MarkerScale kind, const CL_Vec2<float>& entrySize)
{
    if (kind != MarkerScale::RoleIcon) {
        Entity* marker = CreateOverlayEntity(content, markerName, kMarkerPicture, 0.0f, 0.0f);
        SetAlignmentEntity(marker, kAlignCentre);
        return marker;
    }
    // The role-icon marker is a glowing frame the entry's size rather than the picture.
    Entity* marker = CreateRectEntity(content, CL_Vec2<float>(), entrySize, kMarkerGlowColor, kEntryFrameStyle);
    if (!marker)
        return nullptr;
    marker->SetName(markerName);
    SetAlignmentEntity(marker, kAlignCentre);
    if (EntityComponent* rect = marker->GetComponentByName("RectRender")) {
        rect->GetVar("bmpBorderFileName")->SetString(kRoleIconMarkerFrame);
        rect->GetVar("borderColor")->SetUint32(kMarkerGlowColor);
    }
    return marker;
}

CL_Vec2<float> MarkerEndScale(Entity* marker, MarkerScale kind, const CL_Vec2<float>& entrySize)
{
    // A reused marker still has the scale of its last placement, so it goes back to 1 before it is
    // measured.
    SetScale2DEntity(marker, {1.0f, 1.0f});
    const CL_Vec2<float> markerSize = GetSize2DEntity(marker);
    const bool layoutScreen = (GetScreenWidthF() == 1024.0f && GetScreenHeightF() == 768.0f) ||
                              (GetScreenWidthF() == 768.0f && GetScreenHeightF() == 1024.0f);
    switch (kind) {
    // On a 1024 × 768 screen, either way up, the picture is used at its own size; elsewhere it is
    // stretched to 5% more than the swatch so that it shows around the edges.
    case MarkerScale::SkinColor: return layoutScreen ? CL_Vec2<float>(1.0f, 1.0f) : StretchTo(entrySize * 1.05f, markerSize);
    case MarkerScale::RoleSkin: return StretchTo(entrySize * 1.05f, markerSize);
    case MarkerScale::RoleIcon: return StretchTo(entrySize, markerSize);
    // A fixed scale that depends neither on the entry's size nor on the picture's.
    case MarkerScale::Animation: return {1.0f, 1.66f};
    }
    return {1.0f, 1.0f};
}

// There is at most one marker per name: an existing one is moved, and a new one is made just when
// none is found. An entry name that is not in the grid leaves everything as it is, including a
// marker already on another entry.
void PlaceMarker(const char* markerName, const std::string& entryName, MarkerScale kind)
{
    Entity* content = FindAppearanceContent();
    Entity* entry = content ? content->GetEntityByName(entryName) : nullptr;
    if (!entry)
        return;
    const CL_Vec2<float> entrySize = GetSize2DEntity(entry);
    Entity* marker = content->GetEntityByName(markerName);
    if (!marker && !(marker = MakeMarker(content, markerName, kind, entrySize)))
        return;
    const CL_Vec2<float> scale = MarkerEndScale(marker, kind, entrySize);
    // The marker starts at twice its final scale and shrinks onto the entry. For a role skin of
    // 100 × 100 and a marker of 50 × 50 the final scale is 2.1, so it starts at 4.2.
    ScaleEntity(marker, scale * 2.0f, scale, kMarkerAnimationMs, 0, kMarkerCurve);
    // The marker is aligned by its centre, so it goes to the middle of the entry: an entry at (20,
    // 200) sized 100 × 70 puts it at (70, 235).
    SetPos2DEntity(marker, GetPos2DEntity(entry) + entrySize * 0.5f);
}

void RemoveMarker(const char* markerName)
{
    Entity* content = FindAppearanceContent();
    if (Entity* marker = content ? content->GetEntityByName(markerName) : nullptr)
        GetMessageManager()->CallEntityFunction(marker, 0, "OnDelete", nullptr, TIMER_SYSTEM);
}

void AddSkinColorEntry(Entity* parent, uint32_t color, const EntryGrid& grid, std::string* chosen, int32_t index)
{
    // Lowers the shared limit for each offered colour, which is why the section resets it to 255
    // before the first entry.
    SkinColorMinAlpha() = std::min(SkinColorMinAlpha(), static_cast<float>(color & 0xFF));
    const std::string name = std::to_string(index);
    Entity* entry = MakeFramedEntry(parent, name, {*grid.x, *grid.y}, {grid.width, grid.width * 0.7f}, color, 0, color);
    if (!entry)
        return;
    entry->GetVar("skinColor")->SetUint32(color);
    MakeEntryPressable(entry);
    AdvanceEntryCursor(grid);
    // Compares all four bytes, alpha included. A stored colour that is no longer offered matches
    // no entry, and the section then shows no marker.
    if (StoredSkinColor() == color)
        *chosen = name;
}

void AddRoleSkinEntry(Entity* parent, int32_t role, const EntryGrid& grid)
{
    std::string name;
    GetRoleSkinButtonName(static_cast<uint32_t>(role), name);
    Entity* entry = parent->AddEntity(new Entity(name));
    SetPos2DEntity(entry, {*grid.x, *grid.y});
    entry->GetVar("roleSkin")->SetUint32(static_cast<uint32_t>(role));
    OverlayRenderComponent* background = entry->AddComponent(MakeOverlayRenderComponent());
    OverlayRenderComponent* picture = entry->AddComponent(MakeOverlayRenderComponent());
    std::string file;
    picture->SetSurface(LoadRoleSkinButtonImage(static_cast<uint32_t>(role), file), false);
    picture->GetVar("colorMod")->SetUint32(RoleSkinTint());
    // Marks the picture as the component to retint. OnSkinColorChosen looks for this variant, so
    // the background, which lacks it, is left alone when the colour changes.
    picture->GetVar("usePersonalColorMod")->SetUint32(1);
    SurfaceAnim* sheet = LoadRoleSkinButtonBackground(file);
    if (!sheet)
        return;
    background->SetSurface(sheet, false);
    // The grid width is divided by the frame's side of 104, so on a screen 1040 wide the scale is
    // exactly 1. Because size is changed through the scale here, RelayoutGridEntry has to multiply
    // the two.
    SetScale2DEntity(entry, {grid.width / kRoleSkinFrameSide, grid.width / kRoleSkinFrameSide});
    MakeEntryPressable(entry);
    AdvanceEntryCursor(grid);
}

void AddRoleIconEntry(Entity* parent, int32_t role, const EntryGrid& grid)
{
    std::string name;
    GetRoleIconButtonName(static_cast<uint32_t>(role), name);
    // The icon and text are laid out as fractions of this height. On a screen 1000 wide the entry
    // is 200 × 72, the icon is fitted to a height of 28.8 and both are centred on y = 36.
    const float height = grid.width * 0.36f;
    Entity* entry = MakeFramedEntry(parent, name, {*grid.x, *grid.y}, {grid.width, height}, kRoleIconFill, 0,
                                    kRoleIconFill);
    if (!entry)
        return;
    entry->GetVar("roleIcon")->SetUint32(static_cast<uint32_t>(role));
    std::string file;
    SurfaceAnim* sheet = LoadRoleIcon(static_cast<uint32_t>(role), file);
    if (!sheet)
        return;
    Entity* icon = MakeSheetOverlayEntity(entry, "icon", sheet, {0.2f * height, 0.5f * height});
    if (!icon)
        return;
    CL_Vec2<float> iconHeight{grid.width, 0.4f * height};
    SetScaleBySizeEntity(icon, &iconHeight, true, true);
    SetAlignmentEntity(icon, kAlignLeftCentre);
    std::string roleName;
    GetRoleName(static_cast<uint32_t>(role), roleName);
    // Starts at twice the icon's width, so the icon must already have its final scale when it is
    // measured here.
    if (Entity* text = CreateTextLabelEntity(entry, "text", 2.0f * GetSize2DEntity(icon).x, 0.5f * height, roleName)) {
        SetAlignmentEntity(text, kAlignLeftCentre);
        uint32_t fontID = 0;
        float scale = 1.0f;
        FitFontToPixelHeight(&fontID, &scale, 0.35f * height);
        SetupTextEntity(text, fontID, scale);
    }
    MakeEntryPressable(entry);
    AdvanceEntryCursor(grid);
}

// Death or respawn.
struct AnimationKind {
    const char* headerName;
    const char* headerText;
    // Must contain "death" or "respawn", the words by which OnAppearanceEntryChosen recognises a
    // clicked entry.
    const char* entryPrefix;
    // Used twice: as the key in the App's settings and as the name of the variant on each entry
    // that holds its id.
    const char* setting;
    // A bit mask of owned animations, bit 0 standing for id 1.
    const char* ownedSetting;
    bool respawn;
};

constexpr AnimationKind kDeathAnimations{"Selectdeathanimation", "Select a death animation:", "death_", "deathAnim",
                                         "OwnedDeathAnim", false};
constexpr AnimationKind kRespawnAnimations{"Selectrespawnanimation", "Select a respawn animation:", "respawn_",
                                           "respawnAnim", "OwnedRespawnAnim", true};

const DeathRespawnRender* FindAnimation(const AnimationKind& kind, int32_t id)
{
    const DeathRespawnRenderRegistry* registry = GetDeathRespawnRenderRegistry();
    if (!registry)
        return nullptr;
    // The casts give both branches one type. A null result ends the id loop in
    // AddAnimationSection.
    return kind.respawn ? static_cast<const DeathRespawnRender*>(registry->GetRespawn(id))
                        : static_cast<const DeathRespawnRender*>(registry->Get(id));
}

void AddAnimationThumbnail(Entity* entry, const DeathRespawnRender& animation, float entryWidth)
{
    App* app = GetExistingApp();
    const float cell = animation.m_previewCellSize;
    // A cell size below 1 is refused before it is used as a divisor. An entry without a usable
    // preview remains in the grid and can still be pressed; it just has no picture.
    if (!app || animation.m_previewTexture.empty() || cell < 1.0f)
        return;
    SurfaceAnim* sheet = GetResourceManager()->GetSurfaceAnim(app->ResolveFilePath(animation.m_previewTexture), false);
    if (!sheet)
        return;
    // The sheet is cut into equally many columns and rows. A 256 × 256 sheet with cells of 64
    // gives 4; one smaller than a single cell both ways truncates to 0 and is skipped.
    const auto frames = static_cast<uint32_t>(std::max(static_cast<float>(sheet->GetWidth()) / cell,
                                                       static_cast<float>(sheet->GetHeight()) / cell));
    if (frames == 0)
        return;
    Entity* thumb = MakeSheetOverlayEntity(entry, "thumb", sheet, {5.0f, 5.0f});
    if (!thumb)
        return;
    SetupAnimEntity(thumb, frames, frames, animation.m_previewCellX, animation.m_previewCellY);
    // Leaves a margin of 5 on each side, matching the offset of the thumbnail: an entry of 100 and
    // a cell of 45 give scale 2.
    const float scale = (entryWidth - 10.0f) / cell;
    SetScale2DEntity(thumb, {scale, scale});
}

void AddAnimationEntry(Entity* parent, const AnimationKind& kind, int32_t id, const EntryGrid& grid,
                       std::string* chosen)
{
    const std::string name = kind.entryPrefix + std::to_string(id);
    Entity* entry = MakeFramedEntry(parent, name, {*grid.x, *grid.y}, {grid.width, grid.width}, kAnimationFill,
                                    kEntryFrameStyle, kAnimationBorder);
    if (!entry)
        return;
    entry->GetVar(kind.setting)->SetFloat(static_cast<float>(id));
    // Id 0 means no animation, so it is not looked up and gets no thumbnail.
    if (const DeathRespawnRender* animation = id > 0 ? FindAnimation(kind, id) : nullptr)
        AddAnimationThumbnail(entry, *animation, grid.width);
    MakeEntryPressable(entry);
    AdvanceEntryCursor(grid);
    if (StoredAnimation(kind.setting) == static_cast<float>(id))
        *chosen = name;
}

void AddAnimationSection(Entity* parent, const AnimationKind& kind, float* x, float* y, float x0, float gap,
                         uint32_t fontID)
{
    if (!parent || !x || !y)
        return;
    AddSectionHeader(parent, kind.headerName, kind.headerText, x0, y, gap, fontID);
    *x = x0;
    const float width = GetScreenWidthF() / 10.0f;
    const EntryGrid grid{x, y, x0, width, width + EntryGap()};
    VariantDB* settings = AppearanceSettings();
    Variant* ownedSetting = settings ? settings->GetVarIfExists(kind.ownedSetting) : nullptr;
    // Unsigned, so that the bit of id 32, the sign bit of the stored integer, is tested like the
    // others.
    const auto owned = static_cast<uint32_t>(ownedSetting ? ownedSetting->GetInt32() : 0);
    std::string chosen;
    AddAnimationEntry(parent, kind, 0, grid, &chosen);
    // Stops at the first id the registry does not know, so ids have to run without gaps from 1.
    // The limit of 32 is the number of bits in the mask. An owned value of 5 (binary 101) shows
    // ids 1 and 3.
    for (int32_t id = 1; id <= 32 && FindAnimation(kind, id); ++id) {
        if ((owned >> (id - 1)) & 1u)
            AddAnimationEntry(parent, kind, id, grid, &chosen);
    }
    if (!chosen.empty())
        (kind.respawn ? PlaceRespawnMarker : PlaceDeathMarker)(chosen);
}

std::vector<int32_t> UnlockedRoles(bool icons)
{
    std::vector<int32_t> roles;
    if (icons)
        ListUnlockedRoleIcons(roles);
    else
        ListUnlockedRoleSkins(roles);
    return roles;
}

// The role marker on the stored role's entry, or none for no role (6).
void MarkStoredRole(bool icons)
{
    const uint32_t current = StoredRole(icons ? "roleIcon" : "roleSkin");
    std::string name;
    if (icons)
        GetRoleIconButtonName(current, name);
    else
        GetRoleSkinButtonName(current, name);
    if (current == kNoRole)
        (icons ? RemoveRoleIconMarker : RemoveRoleSkinMarker)();
    else
        (icons ? PlaceRoleIconMarker : PlaceRoleSkinMarker)(name);
}

// Role skins or role icons.
void AddRoleSection(Entity* parent, bool icons, float xStart, float* y, float x0, float gap, uint32_t fontID)
{
    if (!parent || !y)
        return;
    // Checked before the cursor moves, so a section without roles leaves no empty space.
    const std::vector<int32_t> roles = UnlockedRoles(icons);
    if (roles.empty())
        return;
    *y += 3.0f * gap;
    AddSectionHeader(parent, icons ? "Selectaroleicon" : "Selectaroleskin",
                     icons ? "Select a role icon:" : "Select a role skin:", x0, y, gap, fontID);
    float x = xStart;
    const float width = GetScreenWidthF() / (icons ? 5.0f : 10.0f);
    // The first row starts at the caller's `xStart` and later rows at `x0`. Icon rows are spaced
    // by the entry height plus a gap, skin rows by the entry width alone. The x cursor is local,
    // so the caller's own is not moved.
    const EntryGrid grid{&x, y, x0, width, icons ? width * 0.36f + EntryGap() : width};
    for (int32_t role : roles) {
        if (icons)
            AddRoleIconEntry(parent, role, grid);
        else
            AddRoleSkinEntry(parent, role, grid);
    }
    MarkStoredRole(icons);
}

void RaiseMenuFlag(Entity* menu, const char* flag)
{
    // Without a menu the choice is still stored, but no flag is raised for it.
    if (menu)
        menu->GetVar(flag)->SetUint32(1);
}

void OnSkinColorChosen(Entity* entry, Entity* menu)
{
    VariantDB* settings = AppearanceSettings();
    if (!settings)
        return;
    PlaceSkinColorMarker(entry->GetName());
    // Has to come before the loop below, because RoleSkinTint reads the colour back from the
    // settings.
    settings->GetVar("skinColor")->SetUint32(entry->GetVar("skinColor")->GetUint32());
    RaiseMenuFlag(menu, "changedSkin");
    // The role-skin pictures show the new colour at once.
    Entity* content = entry->GetParent();
    if (!content)
        return;
    for (Entity* child : content->GetChildren()) {
        if (!StringStartsWith(child->GetName(), "RoleSkinButton"))
            continue;
        for (EntityComponent* component : child->GetComponents()) {
            // Looks the variant up without asking for it by GetVar, so components that aren't
            // marked are simply passed over.
            Variant* personal = component->GetShared()->GetVarIfExists("usePersonalColorMod");
            if (personal && personal->GetUint32() != 0)
                component->GetVar("colorMod")->SetUint32(RoleSkinTint());
        }
    }
}

// A second click on the chosen role takes it off (role 6).
void OnRoleChosen(Entity* entry, Entity* menu, bool icons)
{
    VariantDB* settings = AppearanceSettings();
    if (!settings)
        return;
    const char* setting = icons ? "roleIcon" : "roleSkin";
    (icons ? PlaceRoleIconMarker : PlaceRoleSkinMarker)(entry->GetName());
    const uint32_t chosen = entry->GetVar(setting)->GetUint32();
    Variant* stored = settings->GetVar(setting);
    // With role 2 stored, a click on role 2 stores kNoRole and removes the marker just placed; a
    // click on role 4 stores 4 and keeps it.
    if (chosen == stored->GetUint32()) {
        stored->SetUint32(kNoRole);
        (icons ? RemoveRoleIconMarker : RemoveRoleSkinMarker)();
    } else {
        stored->SetUint32(chosen);
    }
    RaiseMenuFlag(menu, icons ? "RoleIconUpdated" : "RoleSkinUpdated");
}

void OnAnimationChosen(Entity* entry, Entity* menu, const AnimationKind& kind)
{
    VariantDB* settings = AppearanceSettings();
    if (!settings)
        return;
    (kind.respawn ? PlaceRespawnMarker : PlaceDeathMarker)(entry->GetName());
    // A second click on the same animation just stores it again. Going back to none is done with
    // entry 0, unlike roles, which toggle.
    settings->GetVar(kind.setting)->SetFloat(entry->GetVar(kind.setting)->GetFloat());
    RaiseMenuFlag(menu, kind.respawn ? "changedRespawn" : "changedDeath");
}

}  // namespace

void AddSkinColorSection(Entity* parent, float* x, float* y, float x0, float gap, uint32_t fontID)
{
    if (!parent || !x || !y)
        return;
    // Clears the limit left by an earlier menu, whose server may have offered translucent colours
    // this one does not.
    SkinColorMinAlpha() = 255.0f;
    AddSectionHeader(parent, "Selectaskincolor", "Select a skin color:", x0, y, gap, fontID);
    *x = x0;
    const float width = GetScreenWidthF() / 10.0f;
    const EntryGrid grid{x, y, x0, width, width * 0.7f + EntryGap()};
    std::string chosen;
    int32_t index = 0;
    for (const SkinColorRow& row : kSkinColorRows) {
        // The index counts offered rows only, so names have no gaps. The first SecondSet colour is
        // "8" when just the Always rows precede it, and "14" when both recycle groups are offered
        // too.
        if (IsSkinColorOffered(row.offer))
            AddSkinColorEntry(parent, row.color, grid, &chosen, index++);
    }
    if (!chosen.empty())
        PlaceSkinColorMarker(chosen);
}

void AddDeathAnimationSection(Entity* parent, float* x, float* y, float x0, float gap, uint32_t fontID)
{
    AddAnimationSection(parent, kDeathAnimations, x, y, x0, gap, fontID);
}

void AddRespawnAnimationSection(Entity* parent, float* x, float* y, float x0, float gap, uint32_t fontID)
{
    AddAnimationSection(parent, kRespawnAnimations, x, y, x0, gap, fontID);
}

void AddRoleSkinSection(Entity* parent, float xStart, float* y, float x0, float gap, uint32_t fontID)
{
    AddRoleSection(parent, false, xStart, y, x0, gap, fontID);
}

void AddRoleIconSection(Entity* parent, float xStart, float* y, float x0, float gap, uint32_t fontID)
{
    AddRoleSection(parent, true, xStart, y, x0, gap, fontID);
}

void OnAppearanceEntryChosen(Entity* entry, Entity* menu)
{
    if (!entry)
        return;
    // Swatches have plain numbers for names, so they match none of the words and reach the last
    // branch. Any other unmatched name would land there as well, so callers should pass appearance
    // entries only.
    const std::string name = entry->GetName();
    if (StringContains(name, "RoleSkinButton"))
        OnRoleChosen(entry, menu, false);
    else if (StringContains(name, "RoleIconButton"))
        OnRoleChosen(entry, menu, true);
    else if (StringContains(name, "death"))
        OnAnimationChosen(entry, menu, kDeathAnimations);
    else if (StringContains(name, "respawn"))
        OnAnimationChosen(entry, menu, kRespawnAnimations);
    else
        OnSkinColorChosen(entry, menu);
}

void PlaceSkinColorMarker(const std::string& entryName) { PlaceMarker("SkinSelected", entryName, MarkerScale::SkinColor); }
void PlaceRoleSkinMarker(const std::string& entryName) { PlaceMarker("RoleSkinSelected", entryName, MarkerScale::RoleSkin); }
void PlaceRoleIconMarker(const std::string& entryName) { PlaceMarker("RoleIconSelected", entryName, MarkerScale::RoleIcon); }
void PlaceDeathMarker(const std::string& entryName) { PlaceMarker("DeathSelected", entryName, MarkerScale::Animation); }
void PlaceRespawnMarker(const std::string& entryName)
{
    PlaceMarker("RespawnSelected", entryName, MarkerScale::Animation);
}
// The name must be the one PlaceRoleSkinMarker uses, or the marker would not be found; the same
// goes for the role icon pair.
void RemoveRoleSkinMarker() { RemoveMarker("RoleSkinSelected"); }
void RemoveRoleIconMarker() { RemoveMarker("RoleIconSelected"); }

namespace {

void RelayoutGridEntry(Entity* entry, float* x, float startX)
{
    if (!entry || !x)
        return;
    SetPos2DEntity(entry, {*x, GetPos2DEntity(entry).y});
    // Role-skin entries are sized by their scale, so their width on screen is size times scale.
    // The step and wrap test below follow AdvanceEntryCursor, except that y is left alone.
    const float width = GetSize2DEntity(entry).x * GetScale2DEntity(entry).x;
    *x += width + EntryGap();
    if (*x > GetScreenWidthF() - (width + EntryGap()))
        *x = startX;
}

}  // namespace

void RelayoutSkinColorSwatch(Entity* content, float* x, float startX, int32_t* counter, Entity** selected)
{
    if (!content || !counter)
        return;
    // The counter moves on even if no swatch has that name, which keeps the numbers in step with
    // the offered rows.
    Entity* swatch = content->GetEntityByName(std::to_string((*counter)++));
    RelayoutGridEntry(swatch, x, startX);
    if (swatch && selected && swatch->GetVar("skinColor")->GetUint32() == StoredSkinColor())
        *selected = swatch;
}

void RelayoutRoleSkinButton(Entity* content, int32_t role, float* x, float startX)
{
    std::string name;
    GetRoleSkinButtonName(static_cast<uint32_t>(role), name);
    RelayoutGridEntry(content ? content->GetEntityByName(name) : nullptr, x, startX);
}

void RelayoutRoleIconButton(Entity* content, int32_t role, float* x, float startX)
{
    std::string name;
    GetRoleIconButtonName(static_cast<uint32_t>(role), name);
    RelayoutGridEntry(content ? content->GetEntityByName(name) : nullptr, x, startX);
}

void RelayoutAppearanceGrids(Entity* content, float startX)
{
    if (!content)
        return;
    float x = startX;
    int32_t counter = 0;
    Entity* selected = nullptr;
    for (const SkinColorRow& row : kSkinColorRows) {
        // Repeats the test used when the section was built. The names are positions among offered
        // rows, so the answers must be the same as then for each number to find its own swatch.
        if (IsSkinColorOffered(row.offer))
            RelayoutSkinColorSwatch(content, &x, startX, &counter, &selected);
    }
    // Done after the swatches have moved, since PlaceMarker takes the entry's position at the time
    // of the call.
    if (selected)
        PlaceSkinColorMarker(selected->GetName());
    for (const bool icons : {false, true}) {
        x = startX;
        for (int32_t role : UnlockedRoles(icons))
            (icons ? RelayoutRoleIconButton : RelayoutRoleSkinButton)(content, role, &x, startX);
        // Places the role marker again at the entry's new position, which also replays its
        // shrinking animation.
        MarkStoredRole(icons);
    }
}
