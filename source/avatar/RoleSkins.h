// The six roles an avatar can show: as a role skin, which swaps the avatar's head and its seated and
// sleeping head pictures, and as a role icon beside its name. The role table, the texture sets the
// avatar drawer chooses from, the pictures and names of the options menu's role pickers, and the
// lists of roles the player has unlocked. Game thread only.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

class SurfaceAnim;

// Role id 6: no role skin or icon.
inline constexpr uint32_t kNoRole = 6;

// Head, seated and sleeping pictures of a skin. The surfaces belong to the resource manager.
struct SkinTextureSet {
    SurfaceAnim* m_pHead = nullptr;
    SurfaceAnim* m_pSeated = nullptr;
    int32_t m_seatedCellX = 0;
    int32_t m_seatedCellY = 0;
    SurfaceAnim* m_pSleeping = nullptr;
    int32_t m_sleepingCellX = 0;
    int32_t m_sleepingCellY = 0;
    int32_t m_headFrameSize = 32;
    int32_t m_seatedFrameSize = 32;
};

// The set of an avatar's role skin, loaded again only when the role changes.
class RoleSkinTextures {
public:
    void SetRole(uint32_t role);

    uint32_t m_role = kNoRole;
    SkinTextureSet m_set;
};

// A picture of the game folder cut into square frames of `frameSize`, unsmoothed; null (logged with
// its path) when it does not load.
SurfaceAnim* LoadSkinTexture(const std::string& fileName, int32_t frameSize);
// The role's pictures into `set` (roles 0..5); any other role empties the three pictures and keeps
// the cells.
void LoadRoleSkin(uint32_t role, SkinTextureSet& set);
// The three fixed sets the drawer uses for a few worn items.
void BuildSpecialSkinSet7(SkinTextureSet& set);
void BuildSpecialSkinSet8(SkinTextureSet& set);
void BuildSpecialSkinSet9(SkinTextureSet& set);

// One of the fixed sets, built the first time the drawer asks for it: most avatars never wear the
// items that choose one, and a record made where no pictures can load stays quiet.
class FixedSkinSet {
public:
    explicit FixedSkinSet(void (*build)(SkinTextureSet&)) : m_build(build) {}
    const SkinTextureSet& Get();

private:
    void (*m_build)(SkinTextureSet&);
    bool m_built = false;
    SkinTextureSet m_set;
};

// "Farmer" .. "Starblian", "None" for role 6, "Error" for any other id.
void GetRoleName(uint32_t role, std::string& name);
// The role icon (frame 32) or role skin button picture (frame 104); `fileName` gets the picture's
// name (empty for a role without one, which then fails to load).
SurfaceAnim* LoadRoleIcon(uint32_t role, std::string& fileName);
SurfaceAnim* LoadRoleSkinButtonImage(uint32_t role, std::string& fileName);
SurfaceAnim* LoadRoleSkinButtonBackground(std::string& fileName);
void GetRoleIconButtonName(std::string& name);
void GetRoleSkinButtonName(std::string& name);
void GetRoleIconButtonName(uint32_t role, std::string& name);
void GetRoleSkinButtonName(uint32_t role, std::string& name);

// Appends the roles 0..5 whose icon (or skin) the server has unlocked, ascending; none outside a
// game.
void ListUnlockedRoleIcons(std::vector<int32_t>& roles);
void ListUnlockedRoleSkins(std::vector<int32_t>& roles);
