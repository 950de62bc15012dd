// The men-in-black glasses and their pet worn by the lab's avatar.
#include "itemrender/MenInBlackGlassesRenderObject.h"
#include "avatar/PetRenderData.h"
#include "tests/support/avatar/ItemRenderLab.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace {

constexpr uint16_t kGlasses = 10686;

class MenInBlackGlassesRenderObjectTest : public testsupport::ItemRenderLab {
protected:
    MenInBlackGlassesRenderObjectTest() { AddItem(kGlasses, kSlotFace, 5, 5, "particles8.hxtex").visualEffect = 6; }

    // A frame in which the pet has idled `idleSeconds` and moves at `velocity`.
    void PetFrame(uint32_t ms, float idleSeconds, CL_Vec2<float> velocity)
    {
        Update(ms);
        Owner().m_pet.m_idleTime = idleSeconds;
        Owner().m_pet.m_velocity = velocity;
        Draw();
    }

    size_t TeleportSounds() const
    {
        return static_cast<size_t>(std::count_if(m_host.sounds.begin(), m_host.sounds.end(),
                                                 [](const auto& s) { return s.file == "audio/teleport.wav"; }));
    }
};

// After two seconds of idling the pet's teleport sound plays once per second of further idling, at
// most four times in a row; the pet moving fills the allowance again. The wearer's own count: it is
// kept in the avatar's state.
TEST_F(MenInBlackGlassesRenderObjectTest, TeleportSoundsComeAtMostFourInARow)
{
    AvatarRenderData& d = Wear({0, 0, 0, 0, kGlasses, 0, 0, 0, 0});
    auto* glasses = RegistryObject<MenInBlackGlassesRenderObject>(kGlasses);
    ASSERT_NE(glasses, nullptr);
    Frame();
    m_host.sounds.clear();
    PetFrame(100, 1.0f, {});
    EXPECT_EQ(glasses->GetState(&d)->m_teleportSinceMS, 0u);
    for (int frame = 0; frame < 12; ++frame)
        PetFrame(1000, 3.0f, {});
    EXPECT_EQ(TeleportSounds(), 4u);
    EXPECT_EQ(glasses->GetState(&d)->m_teleportSoundsLeft, 0);
    PetFrame(100, 0.0f, {30.0f, 0.0f});
    EXPECT_EQ(glasses->GetState(&d)->m_teleportSoundsLeft, 4);
    m_host.sounds.clear();
    for (int frame = 0; frame < 4; ++frame)
        PetFrame(1000, 3.0f, {});
    EXPECT_EQ(TeleportSounds(), 2u);
}

// An idling pet keeps the sparkle 677 in the face slot and the two pool emitters 679 and 678; the
// pet moving stops all three.
TEST_F(MenInBlackGlassesRenderObjectTest, IdlePetSparklesAndTeleportEmitters)
{
    AvatarRenderData& d = Wear({0, 0, 0, 0, kGlasses, 0, 0, 0, 0});
    auto* glasses = RegistryObject<MenInBlackGlassesRenderObject>(kGlasses);
    ASSERT_NE(glasses, nullptr);
    Frame();
    Owner().m_pet.m_idleTime = 3.0f;
    Owner().m_pet.m_velocity = {};
    glasses->UpdateEffects(&d, false, false, false, false);
    EXPECT_TRUE(SlotEmitter(kSlotFace).m_bActive && SlotEmitter(kSlotFace).m_vars.m_effectType == 677);
    const std::array<EmitterHandle, 2> slots = glasses->GetState(&d)->m_teleportEmitterSlots;
    ParticleManager& world = *GetWorldParticleManager();
    ASSERT_NE(world.GetEmitter(slots[0]), nullptr);
    ASSERT_NE(world.GetEmitter(slots[1]), nullptr);
    EXPECT_EQ(world.GetEmitter(slots[0])->m_vars.m_effectType, 679);
    EXPECT_EQ(world.GetEmitter(slots[1])->m_vars.m_effectType, 678);
    Owner().m_pet.m_velocity = {20.0f, 0.0f};
    glasses->UpdateEffects(&d, false, false, false, false);
    EXPECT_FALSE(SlotEmitter(kSlotFace).m_bActive);
    EXPECT_EQ(glasses->GetState(&d)->m_teleportEmitterSlots[0].m_slot, -1);
    EXPECT_FALSE(world.GetEmitter(slots[0].m_slot)->m_bActive);
}

}  // namespace
