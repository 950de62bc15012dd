// Calls a client refuses, sent again and again: a talk bubble for a player who is not there, a
// billboard for one, a camera lock on no finite point. Each refusal is logged once for the flood,
// not once per call, and the client answers its ping.
#include "engine/core/VariantList.h"
#include "tests/support/game/HostileServerTest.h"

#include <gtest/gtest.h>

#include <limits>
#include <string>

namespace {

class HostileRefusalLinesTest : public testsupport::HostileServerTest {};

TEST_F(HostileRefusalLinesTest, EachRefusedCallIsLoggedOnceForAFlood)
{
    EnterWorld();
    constexpr int kCalls = 1000;
    for (int i = 0; i < kCalls; ++i) {
        m_server.SendCall(VariantListFromThree(VariantFromString("OnTalkBubble"), VariantFromUint32(77),
                                               VariantFromString("hello")));
        VariantList billboard;
        billboard.Get(0).SetString("OnBillboardChange");
        billboard.Get(1).SetUint32(78);
        m_server.SendCall(billboard, kLocalNetID);
        VariantList lock;
        lock.Get(0).SetString("OnFTUECameraLock");
        lock.Get(1).SetUint32(1);
        lock.Get(2).SetVector2({std::numeric_limits<float>::infinity(), 0.0f});
        lock.Get(3).SetVector2({1.0f, 1.0f});
        m_server.SendCall(lock);
    }
    ASSERT_TRUE(AnswersPing());
    for (const char* text : {"Unable to find netObj 77", "Unable to find netObj 78", "Camera lock refused"}) {
        SCOPED_TRACE(text);
        EXPECT_EQ(CountLogged(text), 1u);
    }
}

}  // namespace
