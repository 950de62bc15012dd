// The world's own sprite sheets, which it loads by name from the game folder (the ghosts', the command
// robots', the PvE boss's and its shots'), are drawn: a ghost the server lists in front of the player
// changes the frame where it stands, through the loopback game server and the whole client. They
// are loaded through the path the application resolves, which is whole already.
#include "platform/render/Framebuffer.h"
#include "source/App.h"
#include "source/avatar/NetAvatar.h"
#include "source/session/GameLogicComponent.h"
#include "source/session/ZezuUpdatePacket.h"
#include "tests/support/game/DemoGameSession.h"
#include "tests/support/game/GeneratedGameData.h"
#include "tests/support/game/HostileServerTest.h"
#include "tests/support/game/RecordBytes.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

namespace {

// A ghost, which shows to a player who wears the item that shows the hidden ones on the face.
constexpr uint8_t kGhost = 1;
constexpr uint16_t kSeeHiddenItem = 3710;
constexpr size_t kFaceSlot = 4;

class WorldSheetsDrawnTest : public testsupport::HostileServerTest {
protected:
    WorldSheetsDrawnTest()
    {
        EXPECT_TRUE(testsupport::LinkGeneratedGameData(m_program.Path()));
        DrawEachFrame([this] {
            m_app->Draw();
            m_lastFrame = m_renderer.FinishFrame();
        });
    }

    // The world NPC list of the server: one ghost at rest at `at` (none at all when `ghost` is false).
    void SendList(bool ghost, CL_Vec2<float> at)
    {
        testsupport::RecordBytes list;
        list.U8(ghost ? 1 : 0);
        if (ghost)
            list.U8(kGhost).U8(1).F32(at.x).F32(at.y).F32(at.x).F32(at.y).I32(0).I32(0).F32(0.0f);
        ZezuUpdatePacket record = MakeZezuPacket(ZEZU_WORLD_NPC);
        record.flags = kZezuFlagExtraData;
        record.extraDataLength = static_cast<uint32_t>(list.Size());
        m_server.SendPacket(record, list.Get());
        ASSERT_TRUE(AnswersPing());
        Frame();
    }

    // Enters the world wearing what shows the ghosts and lists one ghost in view; the pixels it changed.
    size_t PixelsAGhostChanges()
    {
        EnterWorld();
        testsupport::DemoOutfit seesHidden{};
        seesHidden.clothes[kFaceSlot] = kSeeHiddenItem;
        testsupport::SendDemoClothing(m_server, kLocalNetID, seesHidden);
        // The player has landed and the world stands still, but for what moves by itself (the console's
        // lines), which two frames without the ghost show.
        RunFor(3000);
        SendList(false, {});
        const platform::render::Framebuffer without = m_lastFrame;
        SendList(false, {});
        const platform::render::Framebuffer again = m_lastFrame;
        // Above the player, where the camera looks.
        SendList(true, GameLogic()->GetLocalPlayer()->m_pos + CL_Vec2<float>(64.0f, -64.0f));
        size_t changed = 0;
        for (int32_t y = 0; y < static_cast<int32_t>(kScreenHeight); ++y) {
            for (int32_t x = 0; x < static_cast<int32_t>(kScreenWidth); ++x) {
                const bool still = without.GetPixel(x, y) == again.GetPixel(x, y);
                changed += still && !(m_lastFrame.GetPixel(x, y) == without.GetPixel(x, y)) ? 1 : 0;
            }
        }
        return changed;
    }

    platform::render::Framebuffer m_lastFrame;
};

TEST_F(WorldSheetsDrawnTest, AGhostTheServerListsIsDrawn)
{
    // A ghost's cell is 32 pixels square; the picture is 320 x 240.
    EXPECT_GT(PixelsAGhostChanges(), 200u);
}

// The NPC list outlives a run of the client, but the sheets are the run's own resources: the client of a later test
// of this process, run after the one above as the suite's tests run in one process, draws its ghosts from sheets of
// its own, not from those the earlier client's end released.
TEST_F(WorldSheetsDrawnTest, AGhostIsDrawnAgainByTheNextClientOfTheProcess)
{
    EXPECT_GT(PixelsAGhostChanges(), 200u);
}

}  // namespace
