// Particles in a game world: the world the session receives gets a renderer whose manager is the
// one avatars and backgrounds spawn into, and the particles see the session's networked avatars as
// they are: their place, their render data's place and hand, the shadow strength of their skin
// colour, their worn extra item and their aim, and copies of them draw from their own render data;
// touching clouds start states on them. A big explosion flashes the world's background. Without an
// application (before the client made one, or once it ended) the particles' questions of it make none.
#include "source/App.h"
#include "source/avatar/NetAvatar.h"
#include "source/backgrounds/Background.h"
#include "source/avatar/NetObjectManager.h"
#include "source/particles/GameParticleAvatarDrawer.h"
#include "source/particles/ParticleManager.h"
#include "source/particles/ParticleSounds.h"
#include "source/particles/ParticleWorld.h"
#include "source/session/GameLogicComponent.h"
#include "source/world/WorldRenderer.h"
#include "tests/support/engine/HeadlessTest.h"
#include "tests/support/game/GameSessionTest.h"
#include "tests/support/game/WorldBlobBuilder.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

constexpr int32_t kParticleWorldAvatarId = 21;

class GameParticleWorldTest : public testsupport::GameSessionTest {
protected:
    void EnterWorld()
    {
        StartClient(&m_server);
        ASSERT_TRUE(RunUntil([&] { return m_server.FindText("requestedName|") != nullptr; }));
        m_server.SendLogonAccept("proto=150");
        ASSERT_TRUE(RunUntil([&] { return m_server.FindText("action|enter_game") != nullptr; }));
        m_server.SendWorld(testsupport::WorldBlobBuilder(8, 8).Name("SPARKS").Build());
        ASSERT_TRUE(RunUntil([&] { return GameLogic()->GetWorld() != nullptr; }));
    }

    testsupport::LoopbackGameServer m_server;
};

class ParticlesWithoutAnApplicationTest : public testsupport::HeadlessTest {};

// An application made by a question would outlive everything the asker's world holds, and keep
// sheets of resources that go with it.
TEST_F(ParticlesWithoutAnApplicationTest, AskingTheApplicationMakesNone)
{
    ASSERT_EQ(GetExistingApp(), nullptr);
    EXPECT_EQ(GetGameParticleWorld().GetGraphicDetail(), 1.0f);
    GetGameParticleSounds().PlayPositionedSound({10.0f, 10.0f}, "audio/punch.wav");
    EXPECT_EQ(GetExistingApp(), nullptr);
    if (App* made = GetExistingApp())
        made->Kill();
}

TEST_F(GameParticleWorldTest, ParticlesSeeTheSessionsAvatarsAsTheyAre)
{
    EnterWorld();
    WorldRenderer* renderer = GameLogic()->GetWorldRenderer();
    ASSERT_NE(renderer, nullptr);
    EXPECT_EQ(GetWorldParticleManager(), renderer->GetParticleManager());

    auto added = std::make_unique<NetAvatar>();
    added->SetNetID(kParticleWorldAvatarId);
    added->SetSize(20.0f, 30.0f);
    added->m_pos = {64.0f, 96.0f};
    added->m_bFacingLeft = true;
    added->m_speedX = 120.0f;
    added->m_avatarData.SetSkinColor(static_cast<int32_t>(0xB4C8F080u));
    added->m_extraItemId = 5170;
    added->m_renderData.m_pos = {66.0f, 98.0f};
    added->m_pet.m_itemId = 400;
    added->m_pet.m_pos = {40.0f, 92.0f};
    added->m_aimOffset = {48.0f, -6.0f};
    NetAvatar* avatar = GameLogic()->GetNetObjectManager()->AddObject(std::move(added));

    ParticleAvatarView view;
    ASSERT_TRUE(GetGameParticleWorld().FindAvatar(kParticleWorldAvatarId, view));
    EXPECT_EQ(view.pos, CL_Vec2<float>(64.0f, 96.0f));
    EXPECT_EQ(view.facing, 1);
    EXPECT_EQ(view.velocity.x, 120.0f);
    EXPECT_EQ(view.renderPos, CL_Vec2<float>(66.0f, 98.0f));
    EXPECT_EQ(view.hand, avatar->m_renderData.GetHandPosition(false, 0.0f));
    EXPECT_EQ(view.silhouetteByte, 0x80);
    EXPECT_EQ(view.stateValue, 5170);
    EXPECT_TRUE(view.hasPet);
    EXPECT_EQ(view.petPos, CL_Vec2<float>(40.0f, 92.0f));
    EXPECT_EQ(view.aimOffset, CL_Vec2<float>(48.0f, -6.0f));
    EXPECT_EQ(FindGameAvatarRenderData(kParticleWorldAvatarId), &avatar->m_renderData);

    // Found by a point inside it until it is marked for removal.
    ParticleAvatarView atPoint;
    EXPECT_TRUE(GetGameParticleWorld().FindAvatarAtPoint({70.0f, 100.0f}, atPoint));
    EXPECT_EQ(atPoint.netId, kParticleWorldAvatarId);
    avatar->MarkForRemoval();
    EXPECT_FALSE(GetGameParticleWorld().FindAvatarAtPoint({70.0f, 100.0f}, atPoint));
    EXPECT_EQ(FindGameAvatarRenderData(kParticleWorldAvatarId + 1), nullptr);
}

// Touching clouds make the avatar they touch smile or frown for half a second, or nod; the face
// item 3050 and the hat 4652 keep the faces off.
TEST_F(GameParticleWorldTest, TouchingCloudsStartTheAvatarsStates)
{
    EnterWorld();
    struct StateCase {
        ParticleAvatarState state;
        uint16_t faceItem;
        uint16_t hat;
        uint32_t face;
        uint8_t animState;
    };
    const StateCase cases[] = {
        {ParticleAvatarState::kTimedState1, 0, 0, 1, 0},
        {ParticleAvatarState::kTimedState3, 0, 0, 3, 0},
        {ParticleAvatarState::kTimedState3, 3050, 0, 0, 0},
        {ParticleAvatarState::kTimedState1, 0, 4652, 0, 0},
        {ParticleAvatarState::kAnimState10, 3050, 0, 0, 10},
    };
    auto added = std::make_unique<NetAvatar>();
    added->SetNetID(kParticleWorldAvatarId);
    NetAvatar* avatar = GameLogic()->GetNetObjectManager()->AddObject(std::move(added));
    for (const StateCase& c : cases) {
        avatar->SetFaceExpression(0, 0.0f);
        avatar->m_renderData.m_animState = 0;
        avatar->m_clothes[4] = c.faceItem;
        avatar->m_clothes[0] = c.hat;
        GetGameParticleWorld().StartAvatarState(kParticleWorldAvatarId, c.state);
        EXPECT_EQ(avatar->m_faceExpression, c.face) << static_cast<int>(c.state) << " " << c.faceItem;
        EXPECT_EQ(avatar->m_faceExpressionTime, c.face != 0 ? 0.5f : 0.0f);
        EXPECT_EQ(avatar->m_renderData.m_animState, c.animState);
    }

    // Nodding already: its animation goes on where it is.
    avatar->m_renderData.m_animTime = 0.7f;
    GetGameParticleWorld().StartAvatarState(kParticleWorldAvatarId, ParticleAvatarState::kAnimState10);
    EXPECT_EQ(avatar->m_renderData.m_animTime, 0.7f);
    GetGameParticleWorld().StartAvatarState(kParticleWorldAvatarId + 1, ParticleAvatarState::kTimedState1);
}

TEST_F(GameParticleWorldTest, ABigExplosionFlashesTheBackground)
{
    EnterWorld();
    auto* background = dynamic_cast<Background*>(GameLogic()->GetWorldRenderer()->GetBackground());
    ASSERT_NE(background, nullptr);
    background->m_fadeAlpha = 0.0f;
    GetGameParticleWorld().SetBackgroundExplosion(1.0f);
    EXPECT_EQ(background->m_fadeAlpha, 1.0f);
}

}  // namespace
