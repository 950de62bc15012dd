// The community hub over the running application: its panel and tab bar on 1280 x 720 and on
// 1024 x 768, the mark-up's builder lines and their errors, the flow of world buttons in two
// columns, the world-of-the-day picture (cached, missing, empty), tab and Back clicks, world and
// link buttons (tracking, joining, consent, dialog returns), the world-list pages that hold dialog
// elements, the influencer pop-up with its tracking, closing, and the world-picture downloads from
// the content host with their retries when they fail or are cut off.
#include "engine/core/EntityComponent.h"
#include "engine/core/FunctionObject.h"
#include "engine/core/VariantList.h"
#include "engine/gui/EntityAccessors.h"
#include "engine/renderer/HXFont.h"
#include "engine/util/ScreenUtils.h"
#include "source/hud/ScreensOverWorld.h"
#include "source/hud/TrackHandlerComponent.h"
#include "source/session/GameLogicComponent.h"
#include "source/session/NetMessage.h"
#include "source/store/CommunityHubMarkup.h"
#include "source/store/CommunityHubMenu.h"
#include "source/store/CommunityImageDownloads.h"
#include "source/store/MarkupLines.h"
#include "tests/source/store/StoreAppTest.h"
#include "tests/support/engine/FontFile.h"
#include "tests/support/engine/LoopbackServer.h"
#include "tests/support/engine/ShownText.h"
#include "tests/support/engine/TestRenderer.h"
#include "tests/support/engine/TextureFileImage.h"
#include "tests/support/game/DemoGameSession.h"
#include "tests/support/game/ItemsDatBuilder.h"
#include "tests/support/game/WorldBlobBuilder.h"

#include <gtest/gtest.h>

#include <atomic>
#include <filesystem>
#include <string>
#include <vector>

namespace {

using Texts = std::vector<std::string>;

// Feeds mark-up strings to the hub of a running client and checks the entities built, the messages
// a loopback game server receives, the tracked events and the web pages opened. LogOn has to come
// before Open, because the hub is hung under the world's GUI entity; Press then plays a click and
// Sent or m_tracked shows its effect. Hub state and the table of picture requests are shared by
// the whole process, so they are reset after each test. The download tests add a second loopback
// server as content host and run frames until the table changes.
class CommunityHubTest : public StoreAppTest {
protected:
    // The spawn and the talk bubble sent later both use this number, so the bubble speaks for the
    // player that LogOn created.
    static constexpr int32_t kLocalNetID = 42;

    // Writes the pictures and the font that the hub and the tests' mark-up name, before LogOn
    // starts the client that reads them.
    CommunityHubTest()
    {
        WritePicture("interface/test_hub_tabs.hxtex", 230, 160);
        WritePicture("interface/test_hub_tiles.hxtex", 512, 256);
        WritePicture("interface/large/social_buttons01.hxtex", 512, 128);
        WritePicture("interface/test_welcome.hxtex", 600, 200);
        WritePicture("interface/large/store_buttons.hxtex", 256, 128);
        for (const char* icon : {"interface/cash_icon_overlay.hxtex", "interface/token_icon_overlay.hxtex"})
            WritePicture(icon, 64, 64);
        const std::vector<uint8_t> font = testsupport::MakeFontFile(testsupport::TexturedSimpleTestFont());
        WriteProgramText("interface/test_font.hxfont", std::string(font.begin(), font.end()));
    }
    // Neither the hub state nor the request table belongs to the fixture; what one test left
    // there, such as a back target or an unfinished picture, would otherwise be found by the next.
    ~CommunityHubTest() override
    {
        GetCommunityHubState() = {};
        CommunityImageRequests().clear();
    }

    // Logs on (the content host given) and spawns the local player, in a world of empty tiles where it stands
    // for as long as a test runs: one spawned inside a block dies and asks for a respawn, which this server never
    // answers, and the session would end three seconds of game time later, inside a wait for the content host's
    // thread whenever the machine is slow enough.
    void LogOn(const std::string& contentHost = "127.0.0.1")
    {
        StartClient(&m_server);
        for (int i = 0; i < BaseApp::kFontCount; ++i)
            EXPECT_TRUE(m_app->GetFont(i)->Load("interface/test_font.hxfont"));
        // The item file goes into the client's cache first and its hash is sent with the logon
        // accept, so the two have to come from the same builder.
        testsupport::ItemsDatBuilder items;
        items.Place(0, 0).collisionType = 0;
        items.WriteFile(m_app->GetCacheFilePath("items.dat"));
        ASSERT_TRUE(RunUntil([&] { return m_server.FindText("requestedName|") != nullptr; }));
        m_server.SendLogonAccept("proto=150", items.Hash(), contentHost);
        ASSERT_TRUE(RunUntil([&] { return m_server.FindText("action|enter_game") != nullptr; }));
        testsupport::WorldBlobBuilder blob(8, 8);
        blob.Name("GARDEN");
        m_server.SendWorld(blob.Build());
        ASSERT_TRUE(RunUntil([&] { return GameLogic()->GetWorld() != nullptr; }));
        testsupport::SendDemoSpawn(m_server, kLocalNetID, "Bob", 64.0f, 64.0f, true);
        ASSERT_TRUE(RunUntil([&] { return GameLogic()->GetLocalPlayer() != nullptr; }));
        Frame();
        ASSERT_EQ(m_server.FindText("action|respawn"), nullptr) << "the player died in the hub's world";
        // Everything the logon and spawn caused is thrown away here, and the tracker is connected
        // after that. What Sent, TakeRequests and m_tracked show later is therefore the test's own
        // doing.
        m_server.TakeReceived();
        TakeRequests();
        m_tracked.clear();
        // Each event is kept as its name, a colon and its lines in one string, which is the form
        // the expectations are written in, such as "hubinfluencers:bramid|42\nlink|^^Star
        // Player\n".
        m_trackConnection = m_app->GetTrackHandler()->m_sig_eventRead.connect(
            [this](int32_t, const std::string& name, const std::string& lines) { m_tracked.push_back(name + ":" + lines); });
    }

    static std::string TextOf(Entity* entity) { return testsupport::ShownText(entity); }
    void WritePicture(const std::string& name, int32_t width, int32_t height)
    {
        // Gives the smallest power of two that holds n, for the sides of the texture around the
        // picture: a 600 by 200 picture sits in a 1024 by 256 texture, while 512 by 256 stays as
        // it is.
        const auto power = [](int32_t n) {
            int32_t p = 1;
            while (p < n)
                p *= 2;
            return p;
        };
        const std::vector<uint8_t> bytes = testsupport::MakePictureTextureFile(
            power(width), power(height), width, height, true,
            [](int32_t, int32_t) { return testsupport::PictureColor{70, 140, 220, 255}; });
        // The string is built from the byte range, not from a C string, so zero bytes in the
        // picture do not cut the file short.
        WriteProgramText(name, std::string(bytes.begin(), bytes.end()));
    }

    // Opens the page and runs one frame before looking the menu up. Several tests call it again
    // without closing the hub, and the new page then takes the place of the old one. The pointer
    // may be null, so callers assert on it.
    Entity* Open(const std::string& markup)
    {
        OpenCommunityHub(Find("WorldSpecificGUI"), markup);
        Frame();
        return Find("CommunityHubMenu");
    }
    // The entity that the page's buttons are built into. Tabs hang under CommunityTabs instead and
    // are looked up from the root. The menu has to be open, as its lookup is not checked here.
    Entity* Content() { return Find("CommunityHubMenu")->GetEntityByName("scroll_child"); }
    // Calls the button's selection function directly, so neither the position on screen nor what
    // covers the button matters. A missing button fails the test here instead of being
    // dereferenced.
    void Press(Entity* button)
    {
        ASSERT_NE(button, nullptr);
        VariantList press;
        // The button travels in the second argument, index 1, which is where the handlers expect
        // the clicked entity; index 0 stays unset.
        press.Get(1).SetEntity(button);
        button->GetFunction("OnButtonSelected")->Call(&press);
        Frame();
    }
    // Gives the text messages that arrived since the last call and removes them from the server,
    // so two calls in a row do not report the same message twice. The 50 milliseconds let the
    // client's packets reach the server; messages of other types are dropped.
    Texts Sent()
    {
        RunFor(50);
        Texts texts;
        for (const testsupport::ReceivedMessage& message : m_server.TakeReceived()) {
            if (message.type == NET_MESSAGE_TEXT || message.type == NET_MESSAGE_GAME_TEXT)
                texts.push_back(message.Text());
        }
        return texts;
    }
    // Builds a line with the eight segments this command needs, ended by a newline so that lines
    // can be joined. World("w1", "p.hxtex", "ONE") gives "add_cmmnty_wotd_bttn|w1|World
    // ONE|p.hxtex|About ONE|0|0|ONE".
    static std::string World(const std::string& name, const std::string& image, const std::string& target)
    {
        return "add_cmmnty_wotd_bttn|" + name + "|World " + target + "|" + image + "|About " + target + "|0|0|" +
               target + "\n";
    }

    testsupport::TestRenderer m_renderer{m_program.Path(), 1024, 768};
    testsupport::LoopbackGameServer m_server;
    std::vector<std::string> m_tracked;
    // Declared last and so destroyed first: the handler is disconnected before the m_tracked it
    // writes to goes away.
    boost::signals2::scoped_connection m_trackConnection;
};

TEST_F(CommunityHubTest, ThePanelAndTabBarFollowTheScreen)
{
    struct Case {
        int32_t width;
        int32_t height;
        float tabsHeight;
        float menuY;
    };
    // The hub takes 0.87 of the screen's width. At 1280 that is 1113.6, which is 1.0875 times
    // 1024, so the bar grows by 41.5 * 0.0875 to about 86.63. At 1024 it is 890.88, below 1024,
    // and the bar keeps its 83.
    const Case cases[] = {{1280, 720, 83.0f + 41.5f * (1113.6f / 1024.0f - 1.0f), 0.0f},
                          {1024, 768, 83.0f, 0.0f}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.width);
        SetupScreenInfo(c.width, c.height, 0);
        // The first round logs on with its screen size already set; the second keeps that session
        // and changes the screen alone.
        if (!GameLogic())
            LogOn();
        Entity* menu = Open("community_hub_type|main\n");
        ASSERT_NE(menu, nullptr);
        Entity* tabs = Find("CommunityTabs");
        ASSERT_NE(tabs, nullptr);
        const float m = MapXFrom1024(10.0f);
        EXPECT_NEAR(GetSize2DEntity(tabs).y, c.tabsHeight, 0.01f);
        EXPECT_NEAR(GetPos2DEntity(tabs).y, 2.4f * m, 0.01f);
        EXPECT_NEAR(GetPos2DEntity(menu).y, 2.4f * m + c.tabsHeight, 0.01f);
        // p is the padding. It is taken off the available width to bound the content and then
        // added once more to get the menu's full width; the smallest of the three bounds wins.
        const float p = 2.0f * MapXFrom480(5.0f) + 10.0f;
        const float width = 0.87f * static_cast<float>(c.width);
        EXPECT_NEAR(GetSize2DEntity(menu).x, p + std::min({width - MapXFrom1024(12.0f) - p, 825.0f + p, width - p}),
                    0.01f)
            << "content narrower than 825 pixels is given 825";
        EXPECT_NE(Find("Back"), nullptr);
        EXPECT_NE(Find("DescriptionText"), nullptr);
        // The hub is closed and given 600 milliseconds to go, so that the next size lays out a new
        // one instead of finding the old.
        KillCommunityHubMenu();
        RunFor(600);
    }
    // Puts the screen back to the size the renderer member was made with; the setting is not part
    // of the fixture and is not undone by its destruction.
    SetupScreenInfo(1024, 768, 0);
}

TEST_F(CommunityHubTest, BuilderLinesWithTooFewFieldsAreSkippedWithTheirMessage)
{
    LogOn();
    struct Case {
        const char* line;
        const char* message;
    };
    // Each line is one segment short, counting the command itself: five of the commands get seven
    // where eight are needed, and add_cmmnty_ft_wrld_bttn gets five where six are needed.
    const Case cases[] = {
        {"add_commnty_bramtorial_bttn|a|b|interface/test_hub_tiles.hxtex|d|0|0\n",
         "Error with add_commnty_bramtorial_bttn parms"},
        {"add_cmmnty_wotd_bttn|a|b|interface/test_hub_tiles.hxtex|d|0|0\n", "Error with add_cmmnty_wotd_bttn parms"},
        {"add_cmmnty_ft_wrld_bttn|a|b|c|d\n", "Error with add_cmmnty_ft_wrld_bttn parms"},
        {"add_welcome_image|a|b|interface/test_welcome.hxtex|d|0|0\n", "Error with add_welcome_image parms"},
        {"add_cmmnty_inflncr_bttn|a|b|interface/test_hub_tiles.hxtex|d|0|0\n", "Error with add_cmmnty_inflncr_bttn parms"},
        {"add_tab_button|a|b|interface/test_hub_tabs.hxtex|d|0|0\n", "add_tab_button needs at least 8 segments"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line);
        // A bad line costs its own element, not the page: the menu still opens, with nothing in
        // its content or its tab bar.
        ASSERT_NE(Open(c.line), nullptr);
        EXPECT_TRUE(Logged(c.message));
        EXPECT_TRUE(Content()->GetChildren().empty());
        EXPECT_TRUE(Find("CommunityTabs")->GetChildren().empty());
    }
    // Lines of the command alone are not read past it.
    ASSERT_NE(Open("set_description_text\nset_back_target\nselect_item\n"), nullptr);
}

TEST_F(CommunityHubTest, ElementsCarryTheirFieldsAndTabsTheirCosts)
{
    LogOn();
    // Tab A has nine segments and tab B ten. The v cost in the ninth is read when the tenth, the
    // overlay text, is there too, so A's 9 is dropped and B's is kept. The gem cost in the eighth
    // needs no such company and may be negative.
    const std::string markup =
        "add_cmmnty_ft_wrld_bttn|feat|Featured<CR>world|x|https://example.org/w|Open it?\n"
        "add_commnty_bramtorial_bttn|tut1|Tutorial|interface/test_hub_tiles.hxtex|Learn|1|0|x\n"
        "add_tab_button|community_a|A|interface/test_hub_tabs.hxtex|Tab A|0|0|-5|9\n"
        "add_tab_button|community_b|B|interface/test_hub_tabs.hxtex|Tab B|0|1|5|9|over\n"
        "set_back_target|community_main\nset_description_text|Hello<CR>hub\nselect_item|community_b\n";
    ASSERT_NE(Open(markup), nullptr);
    // A featured-world button is named "_button_" plus its first field, whereas a tutorial tile
    // and a tab carry the bare field as their name. Lookups have to follow the kind of element.
    Entity* featured = Content()->GetEntityByName("_button_feat");
    ASSERT_NE(featured, nullptr);
    EXPECT_EQ(featured->GetVar("url")->GetString(), "https://example.org/w");
    EXPECT_EQ(featured->GetVar("urlPrompt")->GetString(), "Open it?");
    Entity* tutorial = Content()->GetEntityByName("tut1");
    ASSERT_NE(tutorial, nullptr);
    // Tutorials keep their link under "URL" in capitals, while featured worlds use "url" and
    // "urlPrompt"; the two spellings are different variables.
    EXPECT_EQ(tutorial->GetVar("URL")->GetString(), "tut1");
    EXPECT_EQ(tutorial->GetVar("description")->GetString(), "Learn");
    Entity* a = Find("community_a");
    Entity* b = Find("community_b");
    ASSERT_NE(a, nullptr);
    ASSERT_NE(b, nullptr);
    EXPECT_EQ(a->GetKindTag(), 14);
    EXPECT_EQ(a->GetVar("gemCost")->GetInt32(), -5);
    EXPECT_EQ(a->GetVar("vCost")->GetInt32(), 0) << "a ninth field alone is ignored";
    EXPECT_EQ(a->GetVar("textOverlay")->GetString(), "");
    EXPECT_EQ(b->GetVar("vCost")->GetInt32(), 9);
    EXPECT_EQ(b->GetVar("textOverlay")->GetString(), "over");
    EXPECT_EQ(GetPos2DEntity(b).x, GetPos2DEntity(a).x + GetSize2DEntity(a).x) << "tabs touch";
    // The current page's tab is highlighted, and its description replaces the mark-up's.
    EXPECT_NE(Find("CommunityTabsSelecttion"), nullptr);
    EXPECT_EQ(GetCommunityHubState().backTarget, "community_main");
    ASSERT_NE(Open("add_cmmnty_ft_wrld_bttn|x|y|z|u|p\n"), nullptr);
    EXPECT_EQ(GetCommunityHubState().backTarget, "") << "each parse starts without a back target";
}

// Two columns: the third button starts a new row, lower by the second's height.
TEST_F(CommunityHubTest, WorldButtonsFlowInTwoColumns)
{
    LogOn();
    Entity* menu = Open(World("w1", "interface/test_hub_tiles.hxtex", "ONE") +
                        World("w2", "interface/test_hub_tiles.hxtex", "TWO") +
                        World("w3", "interface/test_hub_tiles.hxtex", "THREE"));
    ASSERT_NE(menu, nullptr);
    Entity* first = Content()->GetEntityByName("_button_w1");
    Entity* second = Content()->GetEntityByName("_button_w2");
    Entity* third = Content()->GetEntityByName("_button_w3");
    ASSERT_NE(third, nullptr);
    const CL_Vec2<float> size = GetSize2DEntity(first);
    // The gap is 5 pixels on each side. The second button starts at 5 + width + 5, and the third
    // returns to x 5 at y 5 + height + 5, which is where the 10s below come from.
    EXPECT_EQ(GetPos2DEntity(first), CL_Vec2<float>(5.0f, 5.0f));
    EXPECT_FLOAT_EQ(GetPos2DEntity(second).x, size.x + 10.0f);
    EXPECT_EQ(GetPos2DEntity(third), CL_Vec2<float>(5.0f, 10.0f + GetSize2DEntity(second).y));
    EXPECT_FLOAT_EQ(size.y, size.x / 2.0f);
    EXPECT_EQ(TextOf(second->GetEntityByName("text")), "World TWO");
    EXPECT_EQ(first->GetVar("URL")->GetString(), "ONE");
}

TEST_F(CommunityHubTest, AWorldOfTheDayPictureIsCachedMissingOrEmpty)
{
    LogOn();
    // The target names the picture's file: START is kept as social/wotd/START.hxtex. The three
    // bytes are no picture, which does not matter, as the file is to be deleted and not read.
    const std::string cached = m_app->GetCacheFilePath("social/wotd/START.hxtex");
    std::filesystem::create_directories(std::filesystem::path(cached).parent_path());
    testsupport::WriteBytes(cached, {1, 2, 3});
    ASSERT_NE(Open(World("OPENWORLD", "interface/large/social_buttons01.hxtex", "START")), nullptr);
    EXPECT_FALSE(std::filesystem::exists(cached)) << "the default picture: the world's own goes";
    EXPECT_TRUE(CommunityImageRequests().empty());
    EXPECT_NE(Content()->GetEntityByName("_button_OPENWORLD"), nullptr);

    // A picture that is not on disk is requested under its file name, and its button is named
    // after the target, MARKET, instead of the first field. The finished download finds the button
    // by that name, so the request and the button have to agree on it.
    ASSERT_NE(Open(World("OPENWORLD", "social/wotd/MARKET.hxtex", "MARKET")), nullptr);
    ASSERT_EQ(CommunityImageRequests().size(), 1u);
    const CommunityImageRequest& request = CommunityImageRequests().begin()->second;
    EXPECT_EQ(request.imageFile, "social/wotd/MARKET.hxtex");
    EXPECT_EQ(request.buttonName, "_button_MARKET");
    Entity* button = Content()->GetEntityByName("_button_MARKET");
    ASSERT_NE(button, nullptr);
    // The button still knows both parts: the first field as its url and the target as its prompt,
    // the same pair a featured-world button uses to join a world.
    EXPECT_EQ(button->GetVar("url")->GetString(), "OPENWORLD");
    EXPECT_EQ(button->GetVar("urlPrompt")->GetString(), "MARKET");

    // Emptied so that the check below speaks for the EMPTY picture alone.
    CommunityImageRequests().clear();
    // A file of no bytes counts as present but is not read. The button is built under its usual
    // name and no download is asked for, unlike the missing file above.
    WriteProgramText("social/wotd/EMPTY.hxtex", "");
    ASSERT_NE(Open(World("OPENWORLD", "social/wotd/EMPTY.hxtex", "EMPTY")), nullptr);
    EXPECT_TRUE(Logged("AddOpenWorldButtons() , the file is not valid , don't read it."));
    EXPECT_TRUE(CommunityImageRequests().empty());
    EXPECT_NE(Content()->GetEntityByName("_button_OPENWORLD"), nullptr);

    // The target becomes part of a file path, as with START above, so a name that would climb out
    // of the picture folder is refused and logged.
    ASSERT_NE(Open(World("OPENWORLD", "interface/large/social_buttons01.hxtex", "../evil")), nullptr);
    EXPECT_TRUE(Logged("Refusing the world picture name \"../evil\""));
}

TEST_F(CommunityHubTest, TabsAskForTheirPagesAndBackForItsTargetOrTheFriends)
{
    LogOn();
    ASSERT_NE(Open("add_tab_button|communityworlds_toprated|A|interface/test_hub_tabs.hxtex|a|0|0|0\n"
                   "add_tab_button|community_communityworlds|B|interface/test_hub_tabs.hxtex|b|0|0|0\n"
                   "add_tab_button|community_communityworlds_x|C|interface/test_hub_tabs.hxtex|c|0|0|0\n"
                   "set_back_target|community_main\n"),
              nullptr);
    Press(Find("communityworlds_toprated"));
    EXPECT_EQ(Sent(), Texts{"action|communitytabs\ntype|communityworlds_toprated\n"});
    Press(Find("community_communityworlds"));
    EXPECT_EQ(Sent(), Texts{"action|communitytabs\ntype|community_communityworlds\n"});
    // Texts(2, ...) is a list of two equal strings: this longer name sends its request twice,
    // while the two tabs before it send theirs once.
    Press(Find("community_communityworlds_x"));
    EXPECT_EQ(Sent(), Texts(2, "action|communitytabs\ntype|community_communityworlds_x\n"));
    // With a back target set, Back asks the server for that page and leaves the hub open. The page
    // opened next has none, so Back there closes the hub and asks for the friends list.
    Press(Find("Back"));
    EXPECT_EQ(Sent(), Texts{"action|communitytabs\ntype|community_main\n"});
    EXPECT_NE(Find("CommunityHubMenu"), nullptr);

    ASSERT_NE(Open("community_hub_type|main\n"), nullptr);
    Press(Find("Back"));
    EXPECT_EQ(Find("CommunityHubMenu"), nullptr);
    RunFor(600);
    EXPECT_EQ(Sent(), Texts{"action|friends\ndelay|500\n"});
    // The hub is already gone, so a second close changes nothing and logs a message.
    KillCommunityHubMenu();
    EXPECT_TRUE(Logged("KillCommunityHubMenu() dialog not active"));
}

TEST_F(CommunityHubTest, WorldAndLinkButtonsJoinAnswerOrOfferTheirLinks)
{
    LogOn();
    // With OPENWORLD in the url field the last field is a world to join, not a question to ask:
    // the click is tracked with START as its link, the join goes to the server and the hub closes.
    ASSERT_NE(Open("add_cmmnty_ft_wrld_bttn|start|Start|x|OPENWORLD|START\n"), nullptr);
    Press(Content()->GetEntityByName("_button_start"));
    EXPECT_EQ(m_tracked, Texts{"hubfeatureworlds:bramid|42\nlink|^^START\n"});
    // The join is looked for among all texts sent, because its exact wording and any messages
    // around it are not what this test checks.
    bool joined = false;
    for (const std::string& text : Sent())
        joined = joined || text.find("START") != std::string::npos;
    EXPECT_TRUE(joined);
    EXPECT_EQ(Find("CommunityHubMenu"), nullptr);
    RunFor(600);

    // Three kinds of answer: an empty prompt opens the page at once, a prompt asks in a pop-up
    // first, and a world button whose first field is not OPENWORLD reports itself to the server as
    // a dialog button.
    ASSERT_NE(Open("add_cmmnty_ft_wrld_bttn|web|Web|x|https://example.org/a|\n"
                   "add_cmmnty_ft_wrld_bttn|ask|Ask|x|https://example.org/b|Go there?\n" +
                   World("plain", "interface/test_hub_tiles.hxtex", "https://example.org/c")),
              nullptr);
    Press(Content()->GetEntityByName("_button_web"));
    EXPECT_EQ(m_system.WebPages().Opened(), Texts{"https://example.org/a"});
    Press(Content()->GetEntityByName("_button_ask"));
    EXPECT_EQ(TextOf(Find("pop_up_text")), "Go there?");
    Press(Content()->GetEntityByName("_button_web"));
    EXPECT_EQ(m_system.WebPages().Opened().size(), 2u) << "a pop-up does not stop link buttons";
    // Declined consent stops the link, so the count of opened pages stays at 2. The plain button
    // pressed after it still answers the server, since consent holds back links and not dialog
    // returns.
    m_app->SetConsentState(App::kConsentDeclined);
    Press(Content()->GetEntityByName("_button_web"));
    EXPECT_EQ(m_system.WebPages().Opened().size(), 2u) << "no links without consent";
    Press(Content()->GetEntityByName("_button_plain"));
    // An exact match also shows that the link buttons pressed before sent the server no text.
    EXPECT_EQ(Sent(), Texts{"action|dialog_return\ndialog_name|\nbuttonClicked|plain\n\n"});
}

TEST_F(CommunityHubTest, AWorldListPageShowsTheDialogsElements)
{
    LogOn();
    // The page type decides how the lines are read. On this world list the label is built as a
    // dialog element, and the hub's own world button, which other pages would show, is left out.
    ASSERT_NE(Open("community_hub_type|communityworlds_toptoday\n" +
                   World("w1", "interface/test_hub_tiles.hxtex", "ONE") + "add_label|small|Top worlds|left|\n"),
              nullptr);
    RunFor(50);
    EXPECT_EQ(Content()->GetEntityByName("_button_w1"), nullptr);
    EXPECT_FALSE(Content()->GetChildren().empty());
    EXPECT_EQ(GetCommunityHubState().currentPage, "communityworlds_toptoday");
}

// A dialog element's answer button closes the panel as it closes a dialog; the rest of the hub goes
// with it rather than staying over the world as an empty modal menu. A top-world button joins.
TEST_F(CommunityHubTest, AWorldListPagesButtonsTakeTheWholeHubAlong)
{
    LogOn();
    struct Case {
        const char* line;
        const char* button;
        const char* sent;
    };
    const Case cases[] = {
        {"add_cmmnty_toprated_bttn|MARKET|MARKET|noflags|OPENWORLD|MARKET\n", "_button_MARKET", "name|MARKET"},
        {"add_button|answer|Answer|noflags|0|0|\n", "_button_answer", "buttonClicked|answer"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line);
        ASSERT_NE(Open(std::string("community_hub_type|community_communityworlds\n") + c.line), nullptr);
        RunFor(1100);
        Press(Content()->GetEntityByName(c.button));
        bool sent = false;
        for (const std::string& text : Sent())
            sent = sent || text.find(c.sent) != std::string::npos;
        EXPECT_TRUE(sent);
        // Any answer will do for the client's watch on unanswered actions.
        m_server.SendCall(VariantListFromThree(VariantFromString("OnTalkBubble"),
                                               VariantFromUint32(kLocalNetID), VariantFromString("ok")));
        RunFor(1000);
        // The check is on the container and not just the menu inside it. The modal flag matters as
        // well: left set, it would tell the game that a menu still covers the world.
        EXPECT_EQ(Find("CommunityHubContainer"), nullptr);
        EXPECT_FALSE(GetScreensOverWorld().IsModalOpen());
    }
}

TEST_F(CommunityHubTest, AnInfluencerTileOffersItsLinkWithTrackedButtons)
{
    SetupScreenInfo(800, 600, 0);
    LogOn();
    ASSERT_NE(Open("add_cmmnty_inflncr_bttn|star|Star Player|interface/test_hub_tiles.hxtex|Visit?|0|0|x\n"), nullptr);
    Entity* tile = Content()->GetEntityByName("star");
    Press(tile);
    EXPECT_NE(Content()->GetEntityByName("SelectedOverlay"), nullptr);
    EXPECT_EQ(m_tracked, Texts{"hubinfluencers:bramid|42\nlink|^^Star Player\n"});
    Entity* popUp = Find("PopUpMenu");
    ASSERT_NE(popUp, nullptr);
    // On 800 by 600 the pop-up leaves a tenth free on each side: it starts at 80, 60 and measures
    // 640 by 480.
    EXPECT_EQ(GetPos2DEntity(popUp), CL_Vec2<float>(80.0f, 60.0f));
    EXPECT_EQ(GetSize2DEntity(popUp), CL_Vec2<float>(640.0f, 480.0f));
    EXPECT_EQ(TextOf(popUp->GetEntityByName("pop_up_text")), "Visit?");
    Entity* launch = popUp->GetEntityByName("url");
    ASSERT_NE(launch, nullptr);
    // The launch button carries the tile's title as well as its link, so the launch is tracked as
    // "Star Player" and not as "star".
    EXPECT_EQ(launch->GetVar("displayKey")->GetString(), "Star Player");
    Press(tile);
    EXPECT_EQ(m_tracked.size(), 1u) << "the tiles wait while the pop-up is open";
    Press(launch);
    EXPECT_EQ(m_tracked.back(), "hubinfluencerslaunch:bramid|42\nlink|^^Star Player\nbutton|1\n");
    // The tile's first field is its link, and "star" is no web address. The opener refuses it, so
    // the launch is tracked but no page opens.
    EXPECT_TRUE(m_system.WebPages().Opened().empty());
    EXPECT_TRUE(Logged("LaunchURL: refused to open \"star\"")) << "the link goes through the web-page opener";
    EXPECT_EQ(Find("pop_up_darken"), nullptr) << "a new pop-up may open at once";
    SetupScreenInfo(1024, 768, 0);
}

// Tutorial and influencer tiles track the click and offer their link in a pop-up, but only to a
// player whose consent allows links; a tutorial's click is tracked either way.
TEST_F(CommunityHubTest, TileLinksWaitForTheLinkConsent)
{
    LogOn();
    struct Case {
        const char* command;
        uint32_t consent;
        const char* tracked;
        bool popUp;
    };
    // A null tracked text means that nothing may be recorded. Of the influencer rows, just the one
    // with unset consent is tracked, while the three tutorial rows expect the same event whatever
    // the consent.
    const Case cases[] = {
        {"add_commnty_bramtorial_bttn", App::kConsentUnset, "hubbramtorials:bramid|42\nlink|^^Tile\n", true},
        {"add_commnty_bramtorial_bttn", App::kConsentDeclined, "hubbramtorials:bramid|42\nlink|^^Tile\n", false},
        {"add_commnty_bramtorial_bttn", App::kConsentChildUS, "hubbramtorials:bramid|42\nlink|^^Tile\n", false},
        {"add_cmmnty_inflncr_bttn", App::kConsentUnset, "hubinfluencers:bramid|42\nlink|^^Tile\n", true},
        {"add_cmmnty_inflncr_bttn", App::kConsentDeclined, nullptr, false},
        {"add_cmmnty_inflncr_bttn", App::kConsentChildUS, nullptr, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.command) + " " + std::to_string(c.consent));
        m_app->SetConsentState(c.consent);
        // The recorder keeps adding to its list, so it is emptied for each row; otherwise the
        // exact comparison would see the events of earlier rows.
        m_tracked.clear();
        ASSERT_NE(Open(std::string(c.command) + "|https://example.org/t|Tile|interface/test_hub_tiles.hxtex|Go?|0|0|x\n"),
                  nullptr);
        Press(Content()->GetEntityByName("https://example.org/t"));
        EXPECT_EQ(m_tracked, c.tracked ? Texts{c.tracked} : Texts{});
        Entity* popUp = Find("PopUpMenu");
        EXPECT_EQ(popUp != nullptr, c.popUp);
        if (popUp) {
            EXPECT_EQ(TextOf(popUp->GetEntityByName("pop_up_text")), "Go?");
            Press(popUp->GetEntityByName("url"));
            EXPECT_EQ(m_system.WebPages().Opened().back(), "https://example.org/t");
        }
        KillCommunityHubMenu();
        RunFor(600);
    }
    // Two of the six rows show a pop-up and each opens its link once, so a total of 2 proves that
    // the other four opened none.
    EXPECT_EQ(m_system.WebPages().Opened().size(), 2u);
}

TEST_F(CommunityHubTest, WorldPicturesDownloadOneAFrameAndLandOnTheirButtons)
{
    const std::vector<uint8_t> picture = testsupport::MakePictureTextureFile(
        512, 128, 512, 128, true, [](int32_t, int32_t) { return testsupport::PictureColor{10, 200, 10, 255}; });
    const std::string body(picture.begin(), picture.end());
    testsupport::LoopbackServer content(testsupport::LoopbackServer::Replying(
        {"HTTP/1.0 200 OK\r\nContent-Length: " + std::to_string(body.size()) + "\r\n\r\n" + body}));
    // The requests are made before the client even starts and wait in the table, which is keyed by
    // file. Three requests for two files give two entries, and A's ends up with _button_A and not
    // _button_other.
    RequestCommunityImageDownload({"social/wotd/B.hxtex", "CommunityHubMenu", "_button_B", false});
    RequestCommunityImageDownload({"social/wotd/A.hxtex", "CommunityHubMenu", "_button_A", false});
    RequestCommunityImageDownload({"social/wotd/A.hxtex", "CommunityHubMenu", "_button_other", false});
    LogOn("127.0.0.1:" + std::to_string(content.Port()));
    RunFor(100);
    // A request names the menu its button lives in. Until that menu exists, frames pass without
    // starting the download.
    EXPECT_FALSE(CommunityImageRequests().begin()->second.started) << "no hub yet";
    ASSERT_NE(Open(World("OPENWORLD", "social/wotd/A.hxtex", "A")), nullptr);
    ASSERT_EQ(CommunityImageRequests().size(), 2u);
    EXPECT_EQ(CommunityImageRequests().at("social/wotd/A.hxtex").buttonName, "_button_A");
    // An entry leaves the table once its download is done, so its absence is what to wait for; the
    // file is then expected in the cache.
    ASSERT_TRUE(RunUntilAnswered([] { return CommunityImageRequests().count("social/wotd/A.hxtex") == 0; },
                                 "the world picture's download"));
    EXPECT_TRUE(std::filesystem::exists(m_app->GetCacheFilePath("social/wotd/A.hxtex")));
    Entity* button = Content()->GetEntityByName("_button_A");
    ASSERT_NE(button, nullptr);
    EXPECT_EQ(button->GetComponentByName("OverlayRender")->GetVar("frameX")->GetUint32(), 0u);
}

// A picture whose downloads fail is tried three times in all and then gives its place in the table
// up; one that fails once lands on its second try. No downloader entity is left behind under the hub.
TEST_F(CommunityHubTest, FailedWorldPictureDownloadsAreRetriedThenGiveTheirPlaceUp)
{
    const std::vector<uint8_t> picture = testsupport::MakePictureTextureFile(
        512, 128, 512, 128, true, [](int32_t, int32_t) { return testsupport::PictureColor{10, 200, 10, 255}; });
    const std::string ok = "HTTP/1.0 200 OK\r\nContent-Length: " + std::to_string(picture.size()) + "\r\n\r\n" +
                           std::string(picture.begin(), picture.end());
    // Counted by the content server's handler, away from the test's own thread, hence atomic. It
    // is declared before the server, as is the good reply, because the handler holds references to
    // both.
    std::atomic<int> onceAsked{0};
    // By file: always missing, never a picture, missing the first time only.
    testsupport::LoopbackServer content([&](testsupport::LoopbackServer::Connection& connection) {
        // A failure may be an HTTP error or a good status whose five bytes are no picture; both
        // use up a try. The third file gets 503 on its first request, when the counter is still 0,
        // and the picture after that.
        const std::string request = connection.ReadRequest();
        if (request.find("/social/wotd/missing.hxtex") != std::string::npos)
            connection.Write("HTTP/1.0 404 Not Found\r\nContent-Length: 0\r\n\r\n");
        else if (request.find("/social/wotd/text.hxtex") != std::string::npos)
            connection.Write("HTTP/1.0 200 OK\r\nContent-Length: 5\r\n\r\nhello");
        else if (onceAsked++ == 0)
            connection.Write("HTTP/1.0 503 Busy\r\nContent-Length: 0\r\n\r\n");
        else
            connection.Write(ok);
    });
    LogOn("127.0.0.1:" + std::to_string(content.Port()));
    ASSERT_NE(Open(World("OPENWORLD", "social/wotd/missing.hxtex", "M") +
                   World("OPENWORLD", "social/wotd/text.hxtex", "T") + World("OPENWORLD", "social/wotd/once.hxtex", "O")),
              nullptr);
    ASSERT_EQ(CommunityImageRequests().size(), 3u);
    // Entries go both when a picture lands and when it is given up, so an empty table means that
    // all three are settled either way.
    ASSERT_TRUE(RunUntilAnswered([] { return CommunityImageRequests().empty(); }, "every picture's last try"));
    // Counts the requests the server saw for one file. The expected totals are three for each
    // hopeless file and two for the one that failed once.
    const auto asked = [&](const std::string& file) {
        int count = 0;
        for (const std::string& request : content.Requests())
            count += request.find("/social/wotd/" + file) != std::string::npos ? 1 : 0;
        return count;
    };
    EXPECT_EQ(asked("missing.hxtex"), 3);
    EXPECT_EQ(asked("text.hxtex"), 3);
    EXPECT_EQ(asked("once.hxtex"), 2);
    EXPECT_TRUE(Logged("World picture social/wotd/missing.hxtex could not be had after 3 tries"));
    EXPECT_TRUE(Logged("World picture social/wotd/text.hxtex could not be had after 3 tries"));
    EXPECT_FALSE(Logged("World picture social/wotd/once.hxtex could not be had"));
    // One more frame runs after the last entry is gone, before the menu is searched for leftover
    // downloaders.
    Frame();
    ASSERT_NE(Find("CommunityHubMenu"), nullptr);
    EXPECT_EQ(Find("CommunityHubMenu")->GetEntityByName("Downloader"), nullptr);
    Entity* landed = Content()->GetEntityByName("_button_O");
    ASSERT_NE(landed, nullptr);
    EXPECT_EQ(landed->GetComponentByName("OverlayRender")->GetVar("frameX")->GetUint32(), 0u);
}

// Failures never fill the table: after more failed pictures than it holds, a new one is still
// taken and fetched.
TEST_F(CommunityHubTest, TheRequestTableDoesNotFillWithFailures)
{
    // The .invalid top-level domain is reserved and does not resolve, so each download fails
    // without a content server.
    LogOn("nowhere.invalid");
    ASSERT_NE(Open(World("OPENWORLD", "social/wotd/A.hxtex", "A")), nullptr);
    // The opened page's own picture already holds a place, so this loop asks for one more than
    // fits. The size stays at the limit: a request to a full table is turned away.
    for (size_t i = 0; i < kMaxCommunityImageRequests; ++i)
        RequestCommunityImageDownload(
            {"social/wotd/f" + std::to_string(i) + ".hxtex", "CommunityHubMenu", "_button_f", false});
    ASSERT_EQ(CommunityImageRequests().size(), kMaxCommunityImageRequests);
    // Short frames: one start a frame, and the session's own timers stay far away.
    const int frameLimit = 2 * static_cast<int>(kMaxCommunityImageRequests) * kMaxCommunityImageAttempts;
    for (int frame = 0; frame < frameLimit && !CommunityImageRequests().empty(); ++frame)
        Frame(1);
    ASSERT_TRUE(CommunityImageRequests().empty()) << CommunityImageRequests().size() << " requests left";
    EXPECT_LT(Find("CommunityHubMenu")->GetChildren().size(), 100u) << "no downloader stays behind";
    RequestCommunityImageDownload({"social/wotd/new.hxtex", "CommunityHubMenu", "_button_new", false});
    EXPECT_EQ(CommunityImageRequests().size(), 1u);
}

// Closing the hub cuts its downloads off; their pictures are fetched again when it opens next.
TEST_F(CommunityHubTest, ADownloadCutOffByClosingTheHubStartsAgainOnItsNextOpening)
{
    // Each download hangs until the test lets its connection go.
    testsupport::LoopbackServer silent([](testsupport::LoopbackServer::Connection& connection) {
        connection.ReadRequest();
        connection.AwaitStep();
    });
    LogOn("127.0.0.1:" + std::to_string(silent.Port()));
    ASSERT_NE(Open(World("OPENWORLD", "social/wotd/A.hxtex", "A")), nullptr);
    // The hub may be closed only after the download has reached the server; closed sooner, there
    // would be nothing to cut off.
    ASSERT_TRUE(RunUntilAnswered([&] { return silent.ConnectionCount() == 1; }, "the first download"));
    KillCommunityHubMenu();
    RunFor(600);
    ASSERT_EQ(Find("CommunityHubMenu"), nullptr);
    // Lets the first hanging connection end, after the hub has gone, so the cut-off and not a
    // reply is what ended the download.
    ASSERT_TRUE(silent.Step());
    ASSERT_EQ(CommunityImageRequests().size(), 1u);
    // The entry stays in the table but is marked as not started. That mark is what lets the next
    // opening fetch the picture; left as started, it would wait for a download that no longer
    // exists.
    EXPECT_FALSE(CommunityImageRequests().begin()->second.started);
    ASSERT_NE(Open(World("OPENWORLD", "social/wotd/A.hxtex", "A")), nullptr);
    // A second connection is the proof of a new start; the picture itself does not arrive in this
    // test.
    EXPECT_TRUE(RunUntilAnswered([&] { return silent.ConnectionCount() == 2; }, "the download's new start"));
}

// The hub's mark-up has the menus' limits of lines: what follows a flood is not built.
TEST_F(CommunityHubTest, AFloodedPageIsReadOnlyToItsLimitOfLines)
{
    LogOn();
    std::string markup;
    for (size_t i = 0; i < kMaxMarkupLines; ++i)
        markup += "set_back_target|x\n";
    ASSERT_NE(Open(markup + World("Z", "social/wotd/Z.hxtex", "Z")), nullptr);
    EXPECT_EQ(Content()->GetEntityByName("_button_Z"), nullptr);
    EXPECT_TRUE(Logged("Menu mark-up: 1 lines refused beyond 1000 lines"));
}

}  // namespace
