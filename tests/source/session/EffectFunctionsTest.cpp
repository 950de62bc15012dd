// The server changing the world view: weather needs a world, the tutorial camera lock goes to this
// world or the next, rounded to whole pixels, and an item flight between avatars that are gone is
// only logged.
#include "engine/core/VariantList.h"
#include "source/session/GameLogicComponent.h"
#include "source/world/World.h"
#include "source/world/WorldCamera.h"
#include "tests/support/game/GameSessionTest.h"

#include <gtest/gtest.h>

namespace {

// Drives the effect functions without a server. The constructor starts the client, so each test
// body finds a game logic but no world, and Call looks a function up by its name and runs it
// directly on an argument list. What the call did is then read from the log or from the state of
// the game logic, its world and its camera.
class EffectFunctionsTest : public testsupport::GameSessionTest {
protected:
    EffectFunctionsTest() { StartClient(); }

    // The list comes in by value, so the function works on a copy and a test can change one
    // argument of its own list and send it again.
    void Call(const std::string& name, VariantList list) { GameLogic()->GetFunction(name)->Call(&list); }
};

TEST_F(EffectFunctionsTest, WeatherNeedsAWorld)
{
    // No world exists yet, so this call may only leave the log line; the same function takes
    // effect after CreateWorld.
    Call("OnSetBaseWeather", VariantListFromOne(VariantFromUint32(5)));
    EXPECT_TRUE(Logged("Can't set base weather, no map loaded"));
    GameLogic()->CreateWorld();
    // 0x10005 is 65536 + 5. The weather read back is 5, so the bit above the low 16 does not reach
    // it.
    Call("OnSetBaseWeather", VariantListFromOne(VariantFromUint32(0x10005)));
    EXPECT_EQ(GameLogic()->GetWorld()->GetWeather(), 5);
    Call("OnSetCurrentWeather", VariantListFromOne(VariantFromUint32(4)));
    EXPECT_EQ(GameLogic()->GetWorld()->GetWeather(), 4);
}

TEST_F(EffectFunctionsTest, TheCameraLockGoesToThisWorldOrTheNext)
{
    GameLogic()->CreateWorld();
    VariantList lock;
    lock.Get(0).SetUint32(1);
    lock.Get(1).SetVector2({10.5f, 20.4f});
    lock.Get(2).SetVector2({2.0f, 2.0f});
    lock.Get(3).SetUint32(1);
    Call("OnFTUECameraLock", lock);
    EXPECT_EQ(GameLogic()->m_nextCameraLock.set, 1);
    EXPECT_EQ(GameLogic()->m_cameraLock.locked, 0);

    // Only argument 3 changes between the two calls: 1 stored the lock for the next world and left
    // this one unlocked, 0 locks this world.
    lock.Get(3).SetUint32(0);
    Call("OnFTUECameraLock", lock);
    EXPECT_EQ(GameLogic()->m_cameraLock.locked, 1);
    // 10.5 goes up to 11 and 20.4 goes down to 20.
    EXPECT_EQ(GameLogic()->m_cameraLock.x, 11.0f);
    EXPECT_EQ(GameLogic()->m_cameraLock.y, 20.0f);
    EXPECT_TRUE(GameLogic()->GetWorldCamera()->m_bFixedTarget);
}

TEST_F(EffectFunctionsTest, AFlightBetweenAvatarsThatAreGoneIsOnlyLogged)
{
    GameLogic()->CreateWorld();
    VariantList flight;
    flight.Get(0).SetUint32(3);
    flight.Get(4).SetVector2({7.0f, 0.0f});
    flight.Get(5).SetInt32(9);
    Call("OnItemEffect", flight);
    EXPECT_TRUE(Logged("Well, one of them is gone, forget it"));
}

}  // namespace
