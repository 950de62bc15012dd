// The pop-up and the titled pop-up: one open at a time (the darkening loses its name as it closes,
// so the next may open during the fade), the places of one, two and three buttons, where a press
// goes (a web page, nothing, or the caller's function object), the titled pop-up's heights, button
// colours and currency texts; the server's first-time-user start pop-up against the loopback server.
#include "engine/core/BaseApp.h"
#include "engine/core/Entity.h"
#include "engine/core/FunctionObject.h"
#include "engine/core/VariantList.h"
#include "engine/gui/EntityAccessors.h"
#include "engine/gui/EntityInputState.h"
#include "engine/util/ScreenUtils.h"
#include "source/hud/PopUpMenu.h"
#include "source/hud/PopUpTitledMenu.h"
#include "source/session/ServerProtocolVersion.h"
#include "tests/source/hud/HudAppTest.h"
#include "tests/source/hud/HudSessionTest.h"
#include "tests/source/hud/PressButton.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace {

// The pop-ups are opened from one caller entity, under which the tests find them again, and which
// receives the answer of the button named OnAnswer.
class PopUpMenuTest : public HudAppTest {
protected:
    PopUpMenuTest()
    {
        m_caller = GetEntityRoot()->GetEntityByName("GUI")->AddEntity(new Entity("CallerMenu"));
    }
    // The protocol version is set through a free function and outlives the fixture, so it is put
    // back to 0 for the tests that follow.
    ~PopUpMenuTest() override { SetServerProtocolVersion(0); }

    // Varies the message, the link and the labels. The three buttons are always named "cancel",
    // "url" and "OnAnswer"; the last name is also that of the function called on the caller.
    Entity* Open(const std::string& text, const std::string& url, const std::string& label2,
                 const std::string& label3 = {})
    {
        return CreatePopUpMenu(m_caller, text, url, "cancel", "Cancel", "url", label2, false, "OnAnswer", label3, 3,
                               "about");
    }
    // The titled counterpart, with a fixed price text "5". The enabled state, the currency and the
    // picture are what the tests vary.
    Entity* OpenTitled(int32_t enabled, int32_t currency, const std::string& image = {})
    {
        return CreateTitledPopUpMenu(m_caller, "Bought!", "Enjoy it.", "OnAnswer", "5", "cancel", image, 0, 0, false,
                                     enabled, "", currency, 3, false);
    }
    // The component is a parameter because button labels keep their text in TextRender and the
    // message keeps it in TextBoxRender.
    static std::string TextOf(Entity* entity, const char* component)
    {
        return entity->GetComponentByName(component)->GetVar("text")->GetString();
    }

    // Lives in the entity tree, which the fixture leaves to remove it.
    Entity* m_caller;
};

TEST_F(PopUpMenuTest, OnlyOneIsOpenAndTheNextMayOpenWhileTheFirstFades)
{
    Entity* first = Open("Leave?", "", "`wOK");
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->GetVar("finishMenuName")->GetString(), "CallerMenu");
    EXPECT_EQ(first->GetVar("PopUpDescription")->GetString(), "about");
    // Both kinds of pop-up obey the same limit: while the first is open, neither another plain one
    // nor a titled one is made, and the result is null.
    EXPECT_EQ(Open("Again?", "", "`wOK"), nullptr);
    EXPECT_EQ(OpenTitled(1, 0), nullptr);

    PressButton(first->GetEntityByName("cancel"));
    // No time runs between the press and this call, so closing must free the place at once and not
    // at the end of the fade.
    Entity* second = Open("Again?", "", "`wOK");
    ASSERT_NE(second, nullptr);
    RunFor(600);
    // Once the fade is over, the second pop-up is the one found, and the first one's darkening has
    // gone as well.
    EXPECT_EQ(m_caller->GetEntityByName("PopUpMenu"), second);
    EXPECT_EQ(m_caller->GetEntityByName(""), nullptr);
}

// A caller with room for one more child: both pop-ups are refused, and neither leaves its darkening
// (which would count as an open pop-up for ever).
TEST_F(PopUpMenuTest, ARefusedPopUpTakesItsDarkeningAway)
{
    // Stops with exactly one place free. The darkening takes it, and the pop-up that should follow
    // finds the list full.
    while (m_caller->GetChildren().size() + 1 < Entity::kMaxListSize)
        m_caller->AddEntity(new Entity("filler"));
    EXPECT_EQ(Open("Leave?", "", "`wOK"), nullptr);
    EXPECT_FALSE(IsPopUpOpen());
    // This attempt again starts with one free place, provided the refused pop-up before it gave
    // its place back.
    EXPECT_EQ(OpenTitled(1, 0), nullptr);
    EXPECT_FALSE(IsPopUpOpen());
    EXPECT_EQ(m_caller->GetEntityByName("pop_up_darken"), nullptr);
}

TEST_F(PopUpMenuTest, ButtonsSitInOneRowWithoutCoveringEachOther)
{
    // One set of labels and the boxes expected for it; the number of boxes is what gets compared.
    struct Case {
        const char* label2;
        const char* label3;
        std::vector<const char*> boxes;
    };
    // The second case passes a third label and still expects a single button: a third one needs
    // the second beside it.
    const Case cases[] = {
        {"", "", {"button1"}},
        {"", "`wThird", {"button1"}},
        {"`wLaunch", "", {"button1", "button2"}},
        {"`wLaunch", "`wThird", {"button1", "button2", "button3"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.label2) + "/" + c.label3);
        Entity* menu = Open("Pick one", "", c.label2, c.label3);
        ASSERT_NE(menu, nullptr);
        const float boxWidth = MapXFrom1024(200.0f);
        std::vector<float> xs;
        for (const char* name : {"button1", "button2", "button3"}) {
            Entity* box = menu->GetEntityByName(name);
            // Boxes that were not made are skipped, so xs holds the existing ones from left to
            // right and its size is the number of buttons.
            if (box)
                xs.push_back(GetPos2DEntity(box).x);
        }
        ASSERT_EQ(xs.size(), c.boxes.size());
        // 1024 x 768 at an ordinary pixel density counts as tablet-sized.
        ASSERT_TRUE(IsTabletSize());
        // Exact places are checked for one and two buttons. The row of three is covered by the
        // general checks below, which hold for all the cases.
        if (xs.size() == 1) {
            EXPECT_FLOAT_EQ(xs[0], MapXFrom480(100.0f));
        }
        if (xs.size() == 2) {
            EXPECT_FLOAT_EQ(xs[0], MapXFrom480(10.0f));
            EXPECT_FLOAT_EQ(xs[1], MapXFrom480(180.0f));
        }
        for (size_t i = 1; i < xs.size(); ++i) {
            // Each box begins no earlier than the one before it ends, so no two share a pixel
            // column.
            EXPECT_GE(xs[i], xs[i - 1] + boxWidth);
        }
        EXPECT_GE(xs.front(), 0.0f);
        // The boxes are children of the pop-up and their x counts from its left edge, so the right
        // end of the row is compared with its width and not with the screen's.
        EXPECT_LE(xs.back() + boxWidth, GetSize2DEntity(menu).x);
        // Without closing this one, the next case's pop-up would be refused.
        PressButton(menu->GetEntityByName("cancel"));
        RunFor(600);
    }
}

TEST_F(PopUpMenuTest, APressClosesThePopUpAndAnswersTheCaller)
{
    std::vector<std::string> answers;
    // The handler stays connected for the rest of the test, so a call from the second pop-up would
    // be counted too. Slot 0 holds the caller, slot 1 the name of the function.
    m_caller->GetFunction("OnAnswer")->sig_function.connect([&](VariantList* list) {
        answers.push_back(list->Get(1).GetString());
        EXPECT_EQ(list->Get(0).GetEntity(), m_caller);
    });
    Entity* menu = Open("Buy it?<CR>`2Sure``", "", "`wLaunch", "`wBuy");
    ASSERT_NE(menu, nullptr);
    // The <CR> marker becomes a line break, while the colour codes reach the text unchanged.
    EXPECT_EQ(TextOf(menu->GetEntityByName("pop_up_text"), "TextBoxRender"), "Buy it?\n`2Sure``");
    Entity* buy = menu->GetEntityByName("OnAnswer");
    PressButton(buy);
    EXPECT_EQ(answers, std::vector<std::string>{"OnAnswer"});
    // Checked before any time runs: the other button is disabled by the press itself, so a second
    // press during the fade cannot add an answer.
    EXPECT_TRUE(IsButtonDisabledEntity(menu->GetEntityByName("cancel")));
    RunFor(600);
    EXPECT_EQ(m_caller->GetEntityByName("PopUpMenu"), nullptr);

    // A caller that has gone gets no call; the pop-up still closes.
    menu = Open("Buy it?", "", "`wLaunch", "`wBuy");
    // Renaming is enough to make the caller count as gone, because the pop-up looks for it by the
    // name it stored when it opened. The entity still exists, so it can be searched for the pop-up
    // below.
    m_caller->SetName("Gone");
    PressButton(menu->GetEntityByName("OnAnswer"));
    EXPECT_EQ(answers.size(), 1u);
    RunFor(600);
    EXPECT_EQ(m_caller->GetEntityByName("PopUpMenu"), nullptr);
}

TEST_F(PopUpMenuTest, TheLinkButtonOpensOnlyWebPages)
{
    // Each address gets its own pop-up, and the second can open just because the first has closed.
    // The full list is compared at the end, so the file address must have opened nothing.
    for (const char* url : {"https://bramblia.example/faq", "file:///etc/passwd"}) {
        Entity* menu = Open("Open the page?", url, "`wLaunch");
        ASSERT_NE(menu, nullptr);
        PressButton(menu->GetEntityByName("url"));
        RunFor(600);
    }
    EXPECT_EQ(m_system.WebPages().Opened(), std::vector<std::string>{"https://bramblia.example/faq"});
}

TEST_F(PopUpMenuTest, TitledPopUpHeightAndButtonRowFollowTheScreenWidth)
{
    struct Case {
        int32_t width;
        float heightShare;
        float rowY;
    };
    // The two widths lie on either side of the limit. At 1401 the pop-up takes 0.5 * 768 = 384 px,
    // and at 1400 it takes 0.57 * 768 = 437.76 px with its button row lower down.
    for (const Case& c : {Case{1401, 0.5f, 410.0f}, Case{1400, 0.57f, 455.0f}}) {
        SCOPED_TRACE(c.width);
        // The screen is changed before the pop-up is made, as its layout is worked out from the
        // width at that moment.
        SetupScreenInfo(c.width, 768, 0);
        Entity* menu = OpenTitled(1, 0);
        ASSERT_NE(menu, nullptr);
        EXPECT_FLOAT_EQ(GetSize2DEntity(menu).y, c.heightShare * 768.0f);
        EXPECT_FLOAT_EQ(GetPos2DEntity(menu->GetEntityByName("button1")).y, MapYFrom768(c.rowY));
        PressButton(menu->GetEntityByName("cancel"));
        RunFor(600);
    }
}

TEST_F(PopUpMenuTest, TitledPopUpWithAPictureGrowsUpwardsKeepingItsBottomEdge)
{
    WritePicture("interface/large/banner_test.hxtex", 512, 400, {200, 40, 40, 255});
    // The pop-up without a picture gives the measures to compare with. They are copied before it
    // closes, since its entities go away with it.
    Entity* plain = OpenTitled(1, 0);
    const float plainHeight = GetSize2DEntity(plain).y;
    const float bottom = GetPos2DEntity(plain).y + plainHeight;
    const float rowY = GetPos2DEntity(plain->GetEntityByName("button1")).y;
    PressButton(plain->GetEntityByName("cancel"));
    RunFor(600);

    Entity* pictured = OpenTitled(1, 0, "interface/large/banner_test.hxtex");
    ASSERT_NE(pictured->GetEntityByName("pop_up_image"), nullptr);
    EXPECT_FLOAT_EQ(GetSize2DEntity(pictured).y, 0.7f * 768.0f);
    // The height grows from 437.76 to 537.6 px at this width. With the bottom edge fixed, the top
    // moves up by the difference, 99.84 px.
    EXPECT_FLOAT_EQ(GetPos2DEntity(pictured).y + GetSize2DEntity(pictured).y, bottom);
    // The row's y counts from the top of the pop-up. As that top rises by 99.84 px, the row must
    // move down by as much inside it to stay where it was on the screen.
    const float rise = 0.7f * 768.0f - plainHeight;
    EXPECT_FLOAT_EQ(GetPos2DEntity(pictured->GetEntityByName("button1")).y, rowY + rise);
    // Kept for the start pop-up below, whose title must stand lower than this one.
    const float titleY = GetPos2DEntity(pictured->GetEntityByName("pop_up_title")).y;
    PressButton(pictured->GetEntityByName("cancel"));
    RunFor(600);

    // The start pop-up puts its picture at the top and its title below it, over the message.
    Entity* start = CreateTitledPopUpMenu(m_caller, "Welcome!", "Dig.", "cancel", "Start the Tutorial", "cancel",
                                          "interface/large/banner_test.hxtex", 0, 0, true, 1, "", 0, 3, true);
    ASSERT_NE(start, nullptr);
    Entity* title = start->GetEntityByName("pop_up_title");
    Entity* picture = start->GetEntityByName("pop_up_image");
    ASSERT_NE(picture, nullptr);
    EXPECT_FLOAT_EQ(GetPos2DEntity(picture).y, 1.5f * MapYFrom320(10.0f));
    EXPECT_GT(GetPos2DEntity(title).y, titleY);
    // The title ends exactly where the message begins, with no gap and no overlap.
    EXPECT_FLOAT_EQ(GetPos2DEntity(title).y + GetSize2DEntity(title).y,
                    GetPos2DEntity(start->GetEntityByName("pop_up_text")).y);
}

TEST_F(PopUpMenuTest, TitledPopUpTakesADownloadedBannerAndRefusesClimbingNames)
{
    const std::string name = "interface/large/banner_cached.hxtex";
    // The app itself says where a download of this name belongs, so the test does not repeat the
    // folder layout.
    const std::string cached = m_app->GetCacheFilePath(name);
    // The stream below does not create folders and would write nothing if the parent were missing.
    std::filesystem::create_directories(std::filesystem::path(cached).parent_path());
    const std::vector<uint8_t> bytes = testsupport::MakePictureTextureFile(
        512, 200, 512, 200, true, [](int32_t, int32_t) { return testsupport::PictureColor{40, 40, 200, 255}; });
    // The stream is a temporary, destroyed at the end of this statement. That flushes and closes
    // the file before the pop-up reads it.
    std::ofstream(cached, std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()),
                                                  static_cast<std::streamsize>(bytes.size()));

    Entity* menu = OpenTitled(1, 0, name);
    Entity* picture = menu->GetEntityByName("pop_up_image");
    ASSERT_NE(picture, nullptr);
    // The picture must be loaded from the cache path and not from the name passed in.
    EXPECT_EQ(picture->GetComponentByName("OverlayRender")->GetVar("fileName")->GetString(), cached);
    // This picture is 200 px high and the one in the test above 400, yet both give the pop-up the
    // same 0.7 of the screen height.
    EXPECT_FLOAT_EQ(GetSize2DEntity(menu).y, 0.7f * 768.0f);
    PressButton(menu->GetEntityByName("cancel"));
    RunFor(600);

    // A name that climbs out of its folder is refused, even where the file it names would load.
    WritePicture("banner_outside.hxtex", 512, 200, {200, 40, 40, 255});
    menu = OpenTitled(1, 0, "interface/../banner_outside.hxtex");
    EXPECT_EQ(menu->GetEntityByName("pop_up_image"), nullptr);
    // With its picture refused, the pop-up is laid out like one that never had any: 0.57 * 768 =
    // 437.76 px.
    EXPECT_FLOAT_EQ(GetSize2DEntity(menu).y, 0.57f * 768.0f);
}

TEST_F(PopUpMenuTest, TitledButtonShowsItsStateAndCurrency)
{
    struct Case {
        int32_t enabled;
        int32_t currency;
        int32_t protocol;
        const char* label;
        uint32_t color;
        bool hitArea;
        bool icon;
    };
    // A disabled button turns grey and has no hit area. The last two rows differ in the protocol
    // alone: currency 5 gets its icon from the extended version on, and its label stays the same.
    const Case cases[] = {
        {1, 3, 150, "`w5 Video Credits", 0xCCB887FF, true, false},
        {0, 1, 150, "`s5", 0x515151FF, false, true},
        {1, 5, 150, "`w5", 0xCCB887FF, true, false},
        {1, 5, kExtendedServerProtocolVersion, "`w5", 0xCCB887FF, true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.currency);
        // Set before the pop-up is made, because the icon depends on it.
        SetServerProtocolVersion(c.protocol);
        Entity* menu = OpenTitled(c.enabled, c.currency);
        ASSERT_NE(menu, nullptr);
        Entity* box = menu->GetEntityByName("button1");
        EXPECT_EQ(box->GetVar("color")->GetUint32(), c.color);
        EXPECT_EQ(TextOf(box->GetEntityByName("label"), "TextRender"), c.label);
        // The hit area carries the name of the caller's function. Without that entity there is
        // nothing to press, so a disabled button cannot answer.
        EXPECT_EQ(box->GetEntityByName("OnAnswer") != nullptr, c.hitArea);
        EXPECT_EQ(box->GetEntityByName("icon") != nullptr, c.icon);
        // The close cross always closes.
        PressButton(menu->GetEntityByName("cancel"));
        RunFor(600);
        EXPECT_EQ(m_caller->GetEntityByName("PopUpMenu"), nullptr);
    }
}

// Runs against the loopback server, because here the server's call opens the pop-up and the
// closing is reported back to it.
class StartPopUpTest : public HudSessionTest {
protected:
    static bool IsShown(Entity* entity) { return entity->GetVar("visible")->GetUint32() != 0; }
    // A removed entity may stay in the tree until its deletion is carried out, so the tag counts
    // as gone.
    static bool IsGone(Entity* entity) { return !entity || entity->IsTaggedForDeletion(); }
};

TEST_F(StartPopUpTest, HidesTheHudAndTellsTheServerWhicheverButtonClosesIt)
{
    EnterWorld("proto=150|active_holiday=6", {});
    // The HUD bar makes no Brampedia button yet; a stand-in shows that it is hidden too.
    Find("WorldSpecificGUI")->AddEntity(new Entity("BRAMPEDIA"));
    // These buttons stay in the tree and just lose their visibility, unlike the three entities
    // checked next, which are removed.
    const std::vector<std::string> hidden = {"MENU", "CHAT", "FRIENDS", "BRAMPEDIA"};
    for (const std::string& name : hidden)
        ASSERT_NE(Find(name), nullptr) << name;
    // They must exist beforehand; otherwise the later check that they are gone would prove
    // nothing.
    for (const char* name : {"progressUIBackground", "BuxEnt", "GemTouch"})
        ASSERT_NE(Find(name), nullptr) << name;

    // The button and the close cross both carry the name "cancel".
    const struct {
        const char* holder;
    } presses[] = {{"button1"}, {"close_bg"}};
    for (const auto& press : presses) {
        SCOPED_TRACE(press.holder);
        SendCall({"ShowStartFTUEPopup", "Welcome!", "Dig<CR>and build."});
        // Lets the server's call arrive and be handled before the tree is searched.
        RunFor(3 * kFrameMs);
        Entity* menu = Find("PopUpMenu");
        ASSERT_NE(menu, nullptr);
        EXPECT_EQ(menu->GetParent(), GetEntityRoot());
        EXPECT_EQ(menu->GetEntityByName("pop_up_title")->GetComponentByName("TextRender")->GetVar("text")->GetString(),
                  "Welcome!");
        EXPECT_EQ(menu->GetEntityByName("label")->GetComponentByName("TextRender")->GetVar("text")->GetString(),
                  "`wStart the Tutorial");
        EXPECT_EQ(menu->GetEntityByName("button1")->GetVar("color")->GetUint32(), 0x19BE19FFu);
        for (const std::string& name : hidden)
            EXPECT_FALSE(IsShown(Find(name))) << name;
        for (const char* name : {"progressUIBackground", "BuxEnt", "GemTouch"})
            EXPECT_TRUE(IsGone(Find(name))) << name;
        // Item 18 must be in the first quick slot and in hand as well.
        EXPECT_EQ(GameLogic()->GetPlayerItems()->GetQuickSlot(0), 18);
        EXPECT_EQ(GameLogic()->m_selectedItem, 18);

        // Shown again while the pop-up is up, the buttons are hidden once more when it closes.
        for (const std::string& name : hidden)
            Find(name)->GetVar("visible")->SetUint32(1);
        // Empties the record of sent messages, so the comparison after the press sees that press
        // alone.
        Sent();
        // The search goes through the holder, since looking up "cancel" from the menu would give
        // the same one of the two in both rounds.
        PressButton(menu->GetEntityByName(press.holder)->GetEntityByName("cancel"));
        EXPECT_EQ(Sent(), std::vector<std::string>{"ftue_start_popup_close"});
        for (const std::string& name : hidden)
            EXPECT_FALSE(IsShown(Find(name))) << name;
        RunFor(600);
        EXPECT_EQ(Find("PopUpMenu"), nullptr);
    }
}

// A parent with room for one more child takes the pop-up's darkening and refuses the pop-up itself:
// no darkening may stay behind it, covering the screen and counting as an open pop-up, so the
// server's next start pop-up opens once the root has room.
TEST_F(StartPopUpTest, ARefusedPopUpLeavesNoDarkeningBehind)
{
    EnterWorld("proto=150|active_holiday=6", {});
    Entity* root = GetEntityRoot();
    std::vector<Entity*> fillers;
    // The start pop-up hangs on the root, so here the root is filled up to its last free place.
    // The fillers are remembered so that they can be taken out again.
    while (root->GetChildren().size() + 1 < Entity::kMaxListSize)
        fillers.push_back(root->AddEntity(new Entity("filler")));

    SendCall({"ShowStartFTUEPopup", "Welcome!", "Dig<CR>and build."});
    RunFor(3 * kFrameMs);
    EXPECT_EQ(Find("PopUpMenu"), nullptr) << "refused by the full root";
    EXPECT_EQ(Find("pop_up_darken"), nullptr) << "a darkening without its pop-up";
    EXPECT_FALSE(IsPopUpOpen());

    // Removed by address, since they all share one name.
    for (Entity* filler : fillers)
        root->RemoveEntityByAddress(filler);
    // The same call succeeds once there is room, which shows that the refused attempt left nothing
    // that blocks the next.
    SendCall({"ShowStartFTUEPopup", "Welcome!", "Dig<CR>and build."});
    RunFor(3 * kFrameMs);
    EXPECT_NE(Find("PopUpMenu"), nullptr);
}

}  // namespace
