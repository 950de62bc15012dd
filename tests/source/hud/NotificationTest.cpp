// The server's notifications at 1024 x 768: the banner under its picture, which leaves by itself or
// when selected; the pop-up whose tall picture is scaled into the screen and which ignores taps for
// its first 1.3 s; a picture name that leaves the game folder is refused.
#include "engine/core/Entity.h"
#include "engine/core/FunctionObject.h"
#include "engine/core/MessageManager.h"
#include "engine/core/VariantList.h"
#include "engine/gui/EntityAccessors.h"
#include "source/hud/Notification.h"
#include "tests/source/hud/HudAppTest.h"

#include <vector>

namespace {

// Both helpers act on the running app: one counts the notifications still alive under GUI, the
// other plays one touch event and the frame after it.
class NotificationTest : public HudAppTest {
protected:
    size_t CountLiveNotifications()
    {
        // A notification that has left may stay in the tree until its deletion, so those tagged
        // for it are not counted. The name is compared because the walk also returns the pictures
        // and texts inside.
        std::vector<Entity*> all;
        Find("GUI")->CollectDescendants(&all);
        size_t count = 0;
        for (Entity* entity : all)
            count += entity->GetName() == "Notification" && !entity->IsTaggedForDeletion() ? 1 : 0;
        return count;
    }
    void Touch(uint32_t type, CL_Vec2<float> at)
    {
        // The event goes in with a frame behind it, so a press and its release never fall into the
        // same frame.
        GetMessageManager()->SendInputEventWithParm(type, at.x, at.y, 0, 0, TIMER_SYSTEM);
        RunFor(kFrameMs);
    }
};

TEST_F(NotificationTest, TheBannerSlidesInUnderItsPictureAndLeavesByItselfOrWhenSelected)
{
    WritePicture("game/news.hxtex", 200, 100, {40, 120, 200, 255});
    Entity* banner = ShowNotification("game/news.hxtex", "A new world opened!", "", false);
    ASSERT_NE(banner, nullptr);
    EXPECT_EQ(banner->GetParent(), Find("GUI"));
    Entity* picture = banner->GetEntityByName("NotificationPic");
    ASSERT_NE(picture, nullptr);
    // Centred: half of the 200 px picture is taken from the middle of the 1024 px screen, which
    // gives x = 412. The top is at 0.3 * 768 = 230.4.
    EXPECT_EQ(GetPos2DEntity(picture), CL_Vec2<float>(512.0f - 100.0f, 0.3f * 768.0f));
    Entity* text = banner->GetEntityByName("text");
    ASSERT_NE(text, nullptr);
    // The text starts 34 px under the picture: 230.4 + 100 + 34 = 364.4.
    EXPECT_FLOAT_EQ(GetPos2DEntity(text).y, 0.3f * 768.0f + 100.0f + 34.0f);
    // It starts a screen above and has slid into place after 800 ms.
    EXPECT_LT(GetPos2DEntity(banner).y, -700.0f);
    RunFor(900);
    EXPECT_EQ(GetPos2DEntity(banner), CL_Vec2<float>(0.0f, 0.0f));
    // Nothing is touched here. 900 + 3,100 ms bring the banner to 4,000 ms, by which time it must
    // have gone by itself.
    RunFor(3100);
    EXPECT_EQ(CountLiveNotifications(), 0u);

    // This banner is selected at 900 ms and counted at 1,600 ms, long before the 4,000 ms allowed
    // above, so the press is meant to remove it and not the time.
    Entity* second = ShowNotification("game/news.hxtex", "Again", "", false);
    RunFor(900);
    Entity* button = second->GetEntityByName("NotificationPic");
    // The handler gets a position in slot 0 and the pressed entity in slot 1.
    VariantList pressed = VariantListFromTwo(VariantFromVector2({0.0f, 0.0f}), VariantFromEntity(button));
    button->GetFunction("OnButtonSelected")->Call(&pressed);
    EXPECT_TRUE(Logged("Clicked Notification entity"));
    RunFor(700);
    EXPECT_EQ(CountLiveNotifications(), 0u);
}

TEST_F(NotificationTest, ATallPopUpIsScaledIntoTheScreenAndIgnoresTapsForItsFirstSecond)
{
    WritePicture("game/tall.hxtex", 500, 1000, {200, 80, 40, 255});
    WritePicture("interface/tutorial/taptocontinue.hxtex", 128, 32, {255, 255, 255, 255});
    Entity* popup = ShowNotification("game/tall.hxtex", "Welcome", "", true);
    ASSERT_NE(popup, nullptr);
    Entity* picture = popup->GetEntityByName("NotificationImage");
    ASSERT_NE(picture, nullptr);
    // 1,000 px do not fit 768 - 120: scaled by 708 / 1,000 and put 5 px below the top.
    const float s = 708.0f / 1000.0f;
    EXPECT_FLOAT_EQ(GetScale2DEntity(picture).x, s);
    RunFor(900);
    // The scaled picture is 500 * 0.708 = 354 px wide, so half of it, 177 px, is taken from the
    // middle: x = 335.
    EXPECT_FLOAT_EQ(GetPos2DEntity(picture).x, 512.0f - 250.0f * s);
    EXPECT_FLOAT_EQ(GetPos2DEntity(picture).y, 5.0f);
    Entity* text = picture->GetEntityByName("NotificationText");
    ASSERT_NE(text, nullptr);
    // The text is a child of the picture, and its offset of 17, 390 shrinks with the same scale.
    EXPECT_EQ(GetPos2DEntity(text), CL_Vec2<float>(17.0f * s, 390.0f * s));
    Entity* tap = popup->GetEntityByName("NotificationTap");
    ASSERT_NE(tap, nullptr);
    // The tap hint begins where the scaled picture ends, at 5 + 708 = 713.
    EXPECT_FLOAT_EQ(GetPos2DEntity(tap).y, 5.0f + 1000.0f * s);

    // This tap comes about 900 ms after opening, inside the 1.3 s, and must change nothing. The
    // further 500 ms carry the same tap past that limit, where it closes the pop-up.
    Touch(MESSAGE_TYPE_GUI_CLICK_START, {100.0f, 100.0f});
    Touch(MESSAGE_TYPE_GUI_CLICK_END, {100.0f, 100.0f});
    EXPECT_EQ(CountLiveNotifications(), 1u);
    RunFor(500);
    Touch(MESSAGE_TYPE_GUI_CLICK_START, {100.0f, 100.0f});
    Touch(MESSAGE_TYPE_GUI_CLICK_END, {100.0f, 100.0f});
    RunFor(700);
    EXPECT_EQ(CountLiveNotifications(), 0u);
}

TEST_F(NotificationTest, APictureNameLeavingTheGameFolderIsRefused)
{
    // The picture name climbs with "..", the sound name is an absolute path. Both are refused, yet
    // the banner itself is still made.
    Entity* banner = ShowNotification("../../secret.hxtex", "Hello", "/etc/sound.wav", false);
    ASSERT_NE(banner, nullptr);
    EXPECT_TRUE(Logged("Notification file name refused: ../../secret.hxtex"));
    EXPECT_TRUE(Logged("Notification file name refused: /etc/sound.wav"));
}

}  // namespace
