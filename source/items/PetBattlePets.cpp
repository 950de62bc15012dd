// PetBattle::DrawPets: the battle's four pets drawn into the world, tinted by what they are doing and
// by their side's statuses; see PetBattle.h.
#include "items/PetBattle.h"

#include "avatar/AvatarRenderer.h"
#include "avatar/PetRenderer.h"

namespace {

constexpr uint32_t kPetTintFainted = 0x323232FF;
constexpr uint32_t kPetTintHit = 0x6464FFFF;
constexpr uint32_t kPetTintNone = 0xFFFFFFFF;
constexpr int32_t kPetActionFainted = 3;
constexpr int32_t kPetActionHit = 9;
constexpr int32_t kStillArenaMode = 45;
constexpr int32_t kStatusTranslucent = 51;

// The tints of the active pet's statuses, in order: a later one that is on wins. A row without a
// tint only stops the pet's animation.
struct PetStatusTintRow {
    int32_t status;
    bool tints;
    uint32_t tint;
    bool stopsAnimation;
};

constexpr PetStatusTintRow kPetStatusTints[] = {
    {3, true, 0x6464FFFF, false},  {25, true, 0x6464FFFF, false}, {27, true, 0xC167FFFF, false},
    {28, true, 0x64FFFFFF, false}, {57, true, 0x64FFFFFF, false}, {11, true, 0x64FF64FF, false},
    {12, true, 0x64FF64FF, false}, {13, true, 0xFFFF64FF, true},  {6, false, 0, true},
};

}  // namespace

void PetBattle::DrawPets(int32_t flag, int32_t pass)
{
    if (!m_active)
        return;
    AvatarRenderer* renderer = GetAvatarRenderer();
    if (!renderer)
        return;
    for (int32_t s = 0; s < 2; ++s) {
        PetBattleSide& side = m_sides[static_cast<size_t>(s)];
        for (int32_t slot = 0; slot < 2; ++slot) {
            if ((slot == 0 && pass == 2) || (slot == 1 && pass == 1))
                continue;
            PetRenderData& pet = side.pets[static_cast<size_t>(slot)].render;
            if (pet.m_mode == kPetActionFainted) {
                pet.m_color = kPetTintFainted;
            } else if (pet.m_mode == kPetActionHit) {
                pet.m_color = kPetTintHit;
            } else {
                pet.m_color = kPetTintNone;
                for (const PetStatusTintRow& row : kPetStatusTints) {
                    if (slot != 0 || GetStatusLevel(s, row.status) == 0)
                        continue;
                    if (row.tints)
                        pet.m_color = row.tint;
                    if (row.stopsAnimation)
                        pet.m_animTime = 0.0f;
                }
                if (slot == 0 && GetStatusLevel(s, kStatusTranslucent) != 0)
                    pet.m_color = (pet.m_color & 0xFFFFFF00u) | 0x80u;
            }
            if (m_arenaMode == kStillArenaMode)
                pet.m_animTime = 0.0f;
            DrawPetWithAttachments(&renderer->m_petRenderer, &pet, &side.render, &pet.m_pos, flag != 0, 1.0f);
        }
    }
}
