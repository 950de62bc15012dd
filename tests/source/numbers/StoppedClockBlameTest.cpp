// A value that stops the game clock in its own frames is named by the sweep's failure itself, not
// the value after it, however seldom the ping is asked (the sanitized build asks every few values):
// through the loopback game server and the whole client, with the clock planted to stop once the
// server's gem count of 1 has reached the game logic.
#include "engine/core/CL_Vec3.h"
#include "engine/core/GameTimer.h"
#include "engine/core/VariantList.h"
#include "source/App.h"
#include "source/session/GameLogicComponent.h"
#include "tests/support/game/HostileServerTest.h"
#include "tests/support/game/NumberSweep.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

constexpr int32_t kStoppingGems = 1;

class StoppedClockBlameTest : public testsupport::HostileServerTest {
protected:
    StoppedClockBlameTest() { DrawEveryFrame(false); }

    // A frame, after which the game's clock stops for good once the planted value is in the wallet.
    void FrameStoppingTheClock()
    {
        Frame();
        if (GameLogic() && GameLogic()->m_gems == kStoppingGems)
            m_app->GetGameTimer()->SetPaused(true);
    }

    testsupport::FieldSweep::Client StoppingClient()
    {
        testsupport::FieldSweep::Client client = SweepClient();
        client.frame = [this] { FrameStoppingTheClock(); };
        client.undrawnFrame = client.frame;
        client.valuesPerPing = testsupport::FieldSweep::kSanitizedValuesPerPing;
        return client;
    }
};

TEST_F(StoppedClockBlameTest, TheValueThatStopsTheClockIsNamed)
{
    EnterWorld();
    testsupport::FieldSweep sweep(StoppingClient());
    const auto send = [&](const std::vector<uint8_t>& image) {
        VariantList call;
        call.Get(0).SetString("OnSetBux");
        call.Get(1).SetInt32(static_cast<int32_t>(testsupport::SweptInteger(FieldKind::kI32, image)));
        call.Get(4).SetVector3(CL_Vec3{0.0f, 0.0f, 0.0f});
        m_server.SendCall(call);
    };
    const ::testing::AssertionResult swept = sweep.Sweep("the gems", FieldKind::kI32, send);
    ASSERT_FALSE(swept);
    const std::string message = swept.message();
    EXPECT_EQ(message.rfind("the gems = 0x1: ", 0), 0u) << message;
    EXPECT_NE(message.find("the game clock stands"), std::string::npos) << message;
    m_app->GetGameTimer()->SetPaused(false);
}

}  // namespace
