// The role table and the loaders around it; see RoleSkins.h.
#include "avatar/RoleSkins.h"

#include "avatar/AvatarItemLook.h"
#include "source/App.h"
#include "source/session/GameLogicComponent.h"

#include "engine/core/Log.h"
#include "engine/gui/GuiGameLink.h"

#include <array>

namespace {

// Also the offset of the icon flags, which follow the skin flags.
constexpr int32_t kRoleCount = 6;
constexpr int32_t kButtonFrameSize = 104;
constexpr int32_t kIconFrameSize = 32;
constexpr const char* kSeatedSkinSheet = "game/player_sit_skins.hxtex";
constexpr const char* kSleepingSkinSheet = "game/player_head_sleep.hxtex";

// One row per role id; the picture numbers are not the ids.
struct RoleRow {
    const char* name;
    const char* icon;
    const char* skinButton;
    const char* head;
    int32_t cellX;
    int32_t cellY;
};

// The row index is the role id, so the order must not change. Cells follow the picture number in
// rows of four: Chef uses picture 6, and 6 - 1 = 5 gives column 1, row 1.
constexpr std::array<RoleRow, kRoleCount> kRoleRows{{
    {"Farmer", "game/gui_rol_1.hxtex", "game/gui_sn1.hxtex", "game/player_head_skin1.hxtex", 0, 0},
    {"Builder", "game/gui_rol_3.hxtex", "game/gui_sn3.hxtex", "game/player_head_skin3.hxtex", 2, 0},
    {"Doctor", "game/gui_rol_2.hxtex", "game/gui_sn2.hxtex", "game/player_head_skin2.hxtex", 1, 0},
    {"Fisherman", "game/gui_rol_4.hxtex", "game/gui_sn4.hxtex", "game/player_head_skin4.hxtex", 3, 0},
    {"Chef", "game/gui_rol_6.hxtex", "game/gui_sn6.hxtex", "game/player_head_skin6.hxtex", 1, 1},
    {"Starblian", "game/gui_rol_5.hxtex", "game/gui_sn5.hxtex", "game/player_head_skin5.hxtex", 0, 1},
}};

// The id is unsigned, so a negative number converted to it is also out of range and gives null.
const RoleRow* FindRoleRow(uint32_t role) { return role < kRoleRows.size() ? &kRoleRows[role] : nullptr; }

// The fixed sets: head picture, seated cell, and whether they have a sleeping picture.
void BuildSpecialSkinSet(SkinTextureSet& set, const char* head, int32_t cellX, int32_t cellY, bool sleeping)
{
    // Starting from a fresh set restores the default frame sizes, which the loads below read, and
    // leaves the sleeping picture null when `sleeping` is false.
    set = SkinTextureSet{};
    set.m_pHead = LoadSkinTexture(head, set.m_headFrameSize);
    set.m_pSeated = LoadSkinTexture(kSeatedSkinSheet, set.m_seatedFrameSize);
    set.m_seatedCellX = cellX;
    set.m_seatedCellY = cellY;
    if (sleeping) {
        set.m_pSleeping = LoadSkinTexture(kSleepingSkinSheet, set.m_headFrameSize);
        set.m_sleepingCellX = cellX;
        set.m_sleepingCellY = cellY;
    }
}

// Flags 0..5 of the game logic's role flags are the skins, 6..11 the icons.
void ListUnlockedRoles(size_t firstFlag, std::vector<int32_t>& roles)
{
    const GameLogicComponent* logic = GetGameLogic();
    if (!logic)
        return;
    for (int32_t role = 0; role < kRoleCount; ++role) {
        if (logic->m_roleFlags[firstFlag + static_cast<size_t>(role)] != 0)
            roles.push_back(role);
    }
}

}  // namespace

SurfaceAnim* LoadSkinTexture(const std::string& fileName, int32_t frameSize)
{
    // An empty name skips the load but is still logged as an error.
    SurfaceAnim* surface = fileName.empty() ? nullptr : LoadAvatarSheet(fileName, frameSize, frameSize, false);
    if (!surface)
        LogError("Error loading %s", ResolveFilePathForGui(fileName).c_str());
    return surface;
}

void LoadRoleSkin(uint32_t role, SkinTextureSet& set)
{
    const RoleRow* row = FindRoleRow(role);
    if (!row) {
        set.m_pHead = nullptr;
        set.m_pSeated = nullptr;
        set.m_pSleeping = nullptr;
        return;
    }
    // The frame sizes are inputs taken from the set, so they must be filled in before this call.
    // The sleeping sheet is cut with the head's frame size.
    set.m_pHead = LoadSkinTexture(row->head, set.m_headFrameSize);
    set.m_pSeated = LoadSkinTexture(kSeatedSkinSheet, set.m_seatedFrameSize);
    set.m_pSleeping = LoadSkinTexture(kSleepingSkinSheet, set.m_headFrameSize);
    // The seated and sleeping sheets share one layout, so one cell serves both.
    set.m_seatedCellX = set.m_sleepingCellX = row->cellX;
    set.m_seatedCellY = set.m_sleepingCellY = row->cellY;
}

void RoleSkinTextures::SetRole(uint32_t role)
{
    // A new record already holds `kNoRole` and null pictures, so setting that role first does
    // nothing. Because the role is stored whether or not its pictures load, a failed load is not
    // tried again until the role changes.
    if (role == m_role)
        return;
    m_role = role;
    LoadRoleSkin(role, m_set);
}

void BuildSpecialSkinSet7(SkinTextureSet& set) { BuildSpecialSkinSet(set, "game/player_head_skin7.hxtex", 2, 1, true); }
void BuildSpecialSkinSet8(SkinTextureSet& set) { BuildSpecialSkinSet(set, "game/player_head_skin8.hxtex", 3, 1, true); }
void BuildSpecialSkinSet9(SkinTextureSet& set) { BuildSpecialSkinSet(set, "game/player_head_skin9.hxtex", 0, 2, false); }

const SkinTextureSet& FixedSkinSet::Get()
{
    if (!m_built) {
        // Set before building, so a picture that fails to load is logged once and not on every
        // call. The returned reference points into this object and lives only as long as it does.
        m_built = true;
        m_build(m_set);
    }
    return m_set;
}

void GetRoleName(uint32_t role, std::string& name)
{
    const RoleRow* row = FindRoleRow(role);
    // Role 6 gives "None", while 7 and above give "Error".
    name = row ? row->name : role == kNoRole ? "None" : "Error";
}

SurfaceAnim* LoadRoleIcon(uint32_t role, std::string& fileName)
{
    const RoleRow* row = FindRoleRow(role);
    // An unknown role still goes through the loader, which logs the empty name and returns null,
    // so callers must handle a null picture.
    fileName = row ? row->icon : "";
    return LoadSkinTexture(fileName, kIconFrameSize);
}

SurfaceAnim* LoadRoleSkinButtonImage(uint32_t role, std::string& fileName)
{
    const RoleRow* row = FindRoleRow(role);
    fileName = row ? row->skinButton : "";
    return LoadSkinTexture(fileName, kButtonFrameSize);
}

SurfaceAnim* LoadRoleSkinButtonBackground(std::string& fileName)
{
    fileName = "game/gui_sn_bg.hxtex";
    return LoadSkinTexture(fileName, kButtonFrameSize);
}

void GetRoleIconButtonName(std::string& name) { name = "RoleIconButton"; }
void GetRoleSkinButtonName(std::string& name) { name = "RoleSkinButton"; }
// The id in signed decimal, as the pickers have always named their buttons.
void GetRoleIconButtonName(uint32_t role, std::string& name)
{
    // The cast makes 0xFFFFFFFF end in "-1" instead of "4294967295"; code that looks a button up
    // by name has to build it the same way.
    name = "RoleIconButton" + std::to_string(static_cast<int32_t>(role));
}
void GetRoleSkinButtonName(uint32_t role, std::string& name)
{
    name = "RoleSkinButton" + std::to_string(static_cast<int32_t>(role));
}

// Icons start at flag 6, right after the six skin flags, and both lists yield role ids from 0 to
// 5.
void ListUnlockedRoleIcons(std::vector<int32_t>& roles) { ListUnlockedRoles(kRoleCount, roles); }
void ListUnlockedRoleSkins(std::vector<int32_t>& roles) { ListUnlockedRoles(0, roles); }
