// The front-end menus in a running client: the main menu is the first screen, Online leads through
// the age select and legal menus on a first start and to the online menu later, and the online
// menu's Connect saves the fields, seals the password and logs in to the loopback game server with
// them; Back returns to the main menu; the options menu stores its sliders and switches and
// rebuilds itself for a new screen mode; hotkeys are stored only without duplicates; the personal
// settings password guards its menu; the consent menu keeps or drops the player's choice; the
// tribute screen lists the server's names; a changed skin colour reaches the server.
#include "engine/core/BaseApp.h"
#include "engine/core/Entity.h"
#include "engine/core/EntityComponent.h"
#include "engine/core/FunctionObject.h"
#include "engine/core/VariantList.h"
#include "engine/gui/EntityAccessors.h"
#include "engine/input/ArcadeInputComponent.h"
#include "engine/platform/BaseAppPath.h"
#include "engine/platform/TextInput.h"
#include "engine/util/CountryCode.h"
#include "engine/util/ScreenUtils.h"
#include "source/App.h"
#include "source/items/ItemsAccess.h"
#include "source/items/PlayerTribute.h"
#include "source/avatar/NetAvatar.h"
#include "source/hud/ChatInput.h"
#include "source/hud/GameMenu.h"
#include "source/hud/HudButtons.h"
#include "source/hud/InputMenu.h"
#include "source/hud/TrackHandlerComponent.h"
#include "source/menus/AboutMenu.h"
#include "source/menus/AgeSelectMenu.h"
#include "source/menus/LegalMenu.h"
#include "source/menus/LegalSummaryMenu.h"
#include "source/menus/OptionsMenu.h"
#include "source/menus/OnlineMenu.h"
#include "source/session/ENetClient.h"
#include "source/store/IAPManager.h"
#include "tests/support/client-sdk/LoopbackHttpServer.h"
#include "tests/support/client-sdk/TestPki.h"
#include "tests/support/engine/FileBytes.h"
#include "tests/support/engine/TestAuthorityTrust.h"
#include "tests/support/game/DemoGameSession.h"
#include "tests/support/game/GameSessionTest.h"
#include "tests/support/game/ScreenSizeForTest.h"
#include "tests/support/game/WorldBlobBuilder.h"

#include <boost/signals2/connection.hpp>
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace {

using testsupport::LoopbackGameServer;

class FrontEndMenuTest : public testsupport::GameSessionTest {
protected:
    static constexpr int32_t kDesktopPlatform = 0;
    // A platform with the interface-offset boxes.
    static constexpr int32_t kOffsetPlatform = 4;

    ~FrontEndMenuTest() override { SetEmulatedPlatformID(kDesktopPlatform); }

    static Entity* Find(const std::string& name) { return GetEntityRoot()->GetEntityByName(name); }

    // The first button of that name under `within` (the whole tree without it).
    static void Press(const std::string& name, Entity* within = nullptr)
    {
        Entity* button = (within ? within : GetEntityRoot())->GetEntityByName(name);
        ASSERT_NE(button, nullptr) << name;
        VariantList press;
        press.Get(1).SetEntity(button);
        button->GetFunction("OnButtonSelected")->Call(&press);
    }

    void WriteRules(const std::string& markup)
    {
        const std::filesystem::path path = m_program.Path() / "interface/rules.txt";
        std::filesystem::create_directories(path.parent_path());
        std::ofstream(path) << markup;
    }

    static void Type(const std::string& input, const std::string& text)
    {
        Entity* entity = Find(input);
        ASSERT_NE(entity, nullptr) << input;
        entity->GetComponentByName("InputTextRender")->GetVar("text")->SetString(text);
    }

    // A returning player (consent decided) at the main menu, its entrance over; then Online.
    void OpenOnlineMenu()
    {
        if (m_app->GetVar("GDPR")->GetInt32() == 0)
            m_app->GetVar("GDPR")->SetInt32(1);
        StartClient();
        RunFor(2000);
        Press("Online");
        RunFor(700);
        ASSERT_NE(Find("OnlineMenu"), nullptr);
        ASSERT_EQ(Find("MainMenu"), nullptr);
    }

    // Logged on to `server` and standing in a small world as its local player, the game menu built.
    void EnterWorld(LoopbackGameServer& server)
    {
        StartClient(&server);
        ASSERT_TRUE(RunUntil([&] { return server.FindText("requestedName|") != nullptr; }));
        server.SendLogonAccept("proto=150");
        RunFor(100);
        testsupport::WorldBlobBuilder blob(8, 6);
        blob.Name("GARDEN");
        server.SendWorld(blob.Build());
        testsupport::SendDemoSpawn(server, 7, "Me", 32.0f, 32.0f, true);
        ASSERT_TRUE(RunUntil([&] { return GameLogic()->GetLocalPlayer() != nullptr && Find("ItemsParent") != nullptr; }));
    }
};

TEST_F(FrontEndMenuTest, MainMenuIsTheFirstScreen)
{
    StartClient();
    Entity* menu = Find("MainMenu");
    ASSERT_NE(menu, nullptr);
    EXPECT_EQ(menu->GetParent()->GetName(), "GUI");
    for (const char* name : {"Online", "Options", "About", "Quit", "MainLogo", "version", "BGRectOnline"})
        EXPECT_NE(menu->GetEntityByName(name), nullptr) << name;
    EXPECT_FALSE(Connection()->IsConnected());
}

// A first start goes through the age select and legal menus: the markers are set without being
// applied, Confirm Age needs an age, and Accept stores the consent and shows the rules over the
// online menu until they are closed.
TEST_F(FrontEndMenuTest, ANewVideoModeLeavesExactlyOneMainMenu)
{
    StartClient();
    RunFor(600);
    m_app->RecreateSignal();
    RunFor(600);
    size_t menus = 0;
    for (Entity* child : Find("GUI")->GetChildren())
        menus += child->GetName() == "MainMenu" ? 1 : 0;
    EXPECT_EQ(menus, 1u);
}

// A menu on its way out is not built again when the window is made anew while it slides away: only
// the screen that replaces it stands, once.
TEST_F(FrontEndMenuTest, AMenuLeavingAsTheWindowIsMadeAnewIsNotBuiltAgain)
{
    struct Case {
        const char* press;
        const char* shown;
        const char* left;
    };
    const Case cases[] = {
        {"Options", "OptionsMenu", "MainMenu"},
        {"Back", "MainMenu", "OptionsMenu"},
        {"About", "AboutMenu", "MainMenu"},
    };
    const auto count = [](const char* name) {
        size_t menus = 0;
        for (Entity* child : Find("GUI")->GetChildren())
            menus += child->GetName() == name ? 1 : 0;
        return menus;
    };
    StartClient();
    RunFor(2000);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.press);
        Press(c.press);
        RunFor(100);
        m_app->RecreateSignal();
        RunFor(1000);
        EXPECT_EQ(count(c.shown), 1u);
        EXPECT_EQ(count(c.left), 0u);
    }
}

TEST_F(FrontEndMenuTest, FirstStartGoesThroughAgeAndLegalToTheOnlineMenu)
{
    WriteRules("add_label|big|Be nice|left\nend_dialog|rules||OK\n");
    StartClient();
    RunFor(2000);
    Press("Online");
    RunFor(700);
    ASSERT_NE(Find("AgeSelectMenu"), nullptr);
    EXPECT_EQ(m_app->GetVar("classic_store")->GetInt32(), 1);
    EXPECT_EQ(m_app->GetVar("offset_set")->GetInt32(), 1);
    EXPECT_EQ(m_app->GetClientFlags() & 0x200, 0u);
    EXPECT_EQ(m_app->GetVar("swearFilter")->GetUint32(), 1u);

    Press("Accept");
    RunFor(100);
    EXPECT_EQ(Find("LegalMenu"), nullptr);
    Entity* slider = Find("AgeSlider");
    ASSERT_NE(slider, nullptr);
    slider->GetComponentByName("Slider")->GetVar("progress")->SetFloat(0.5f);
    EXPECT_EQ(m_app->GetPlayerAge(), 30);
    Press("Accept");
    RunFor(700);
    ASSERT_NE(Find("LegalMenu"), nullptr);
    EXPECT_EQ(Find("AgeSelectMenu"), nullptr);

    Press("Accept");
    RunFor(700);
    EXPECT_EQ(m_app->GetVar("GDPR")->GetInt32(), 1);
    EXPECT_EQ(m_app->GetVar("player_age")->GetInt32(), 30);
    EXPECT_EQ(m_app->GetVar("legal_progress")->GetInt32(), 1);
    Entity* online = Find("OnlineMenu");
    ASSERT_NE(online, nullptr);
    Entity* rules = online->GetEntityByName("GenericDialog");
    ASSERT_NE(rules, nullptr);
    EXPECT_TRUE(IsButtonDisabledEntity(online->GetEntityByName("Start")));
    RunFor(900);
    Press("button_ok");
    RunFor(700);
    EXPECT_EQ(online->GetEntityByName("GenericDialogClosing"), nullptr);
    EXPECT_FALSE(IsButtonDisabledEntity(online->GetEntityByName("Start")));
}

// The consent menu from the legal menu: Back restores the state exactly as it was, Accept keeps the
// choice, which the legal terms' acceptance then stores.
TEST_F(FrontEndMenuTest, ConsentMenuBackRestoresAndAcceptKeeps)
{
    m_app->SetPlayerAge(30);
    StartClient();
    CreateLegalMenu(Find("GUI"));
    RunFor(600);
    const uint32_t opening = m_app->GetConsentState();
    Press("summary");
    RunFor(600);
    ASSERT_NE(Find("LegalSummaryMenu"), nullptr);
    EXPECT_EQ(Find("LegalMenu"), nullptr);
    Press("GDPR_SETTING");
    EXPECT_EQ(m_app->GetConsentState(), static_cast<uint32_t>(App::kConsentDeclined));
    Press("Back");
    RunFor(600);
    EXPECT_EQ(m_app->GetConsentState(), opening);
    ASSERT_NE(Find("LegalMenu"), nullptr);

    Press("summary");
    RunFor(600);
    Press("GDPR_SETTING");
    Press("Apply");
    RunFor(600);
    Press("Accept");
    RunFor(600);
    EXPECT_EQ(m_app->GetVar("GDPR")->GetInt32(), 2);
}

// The legal menu reports that its notice was shown when it is built, and on Accept for how many whole
// seconds it was up (counted from the build, not from the program's start).
TEST_F(FrontEndMenuTest, TheLegalMenuReportsItsNoticeAndHowLongItWasUp)
{
    struct Event {
        int32_t type;
        std::string name;
        std::string parameters;
        bool operator==(const Event&) const = default;
    };
    m_app->SetPlayerAge(30);
    StartClient();
    std::vector<Event> events;
    const boost::signals2::scoped_connection watch = m_app->GetTrackHandler()->m_sig_eventRead.connect(
        [&](int32_t type, const std::string& name, const std::string& parameters) {
            if (name.starts_with("game.consentpopup"))
                events.push_back({type, name, parameters});
        });
    RunFor(3000);
    CreateLegalMenu(Find("GUI"));
    EXPECT_EQ(events, (std::vector<Event>{{0, "game.consentpopupdisplay", "source|Homepage\n"}}));
    events.clear();
    RunFor(2500);
    Press("Accept");
    EXPECT_EQ(events, (std::vector<Event>{{0, "game.consentpopup",
                                           "Age|30\nanalytics_optin|1\nduration|2\nmarketing_optin|1\n"
                                           "popup_modular_version|1_1_1\n"}}));
}

// In a game the consent menu's Accept stores the state and tells the server, once.
TEST_F(FrontEndMenuTest, ConsentChangedInAGameIsSent)
{
    LoopbackGameServer server;
    m_app->GetVar("GDPR")->SetInt32(1);
    m_app->GetVar("player_age")->SetInt32(30);
    m_app->SetPlayerAge(30);
    m_app->SetConsentAnswer(true);
    StartClient(&server);
    ASSERT_TRUE(RunUntil([&] { return server.FindText("requestedName|") != nullptr; }));
    server.SendLogonAccept("proto=150");
    RunFor(200);
    CreateOptionsMenu(Find("GUI"), false);
    RunFor(600);
    Press("dataSharing");
    RunFor(600);
    ASSERT_NE(Find("LegalSummaryMenu"), nullptr);
    Press("GDPR_SETTING");
    server.TakeReceived();
    Press("ApplyGame");
    RunFor(600);
    EXPECT_EQ(m_app->GetVar("GDPR")->GetInt32(), 2);
    ASSERT_NE(server.FindText("action|setGDPR"), nullptr);
    EXPECT_EQ(server.FindText("action|setGDPR")->Text(), "action|setGDPR\nGDPR|2\n");
    EXPECT_NE(Find("OptionsMenu"), nullptr);
}

// A changed skin colour goes to the server when the options menu closes in a game; from the main
// menu it waits for the next world.
TEST_F(FrontEndMenuTest, ChangedSkinColorIsSentInAGameAndLaterFromTheMainMenu)
{
    LoopbackGameServer server;
    StartClient(&server);
    ASSERT_TRUE(LogOnAt(server));
    for (const bool fromMainMenu : {false, true}) {
        SCOPED_TRACE(fromMainMenu ? "from the main menu" : "in a game");
        server.TakeReceived();
        m_app->GetVar("sendSkinColor")->SetUint32(0);
        CreateOptionsMenu(Find("GUI"), fromMainMenu);
        RunFor(600);
        Press("0");
        Press("Back");
        RunFor(600);
        const bool sent = server.FindText("action|setSkin") != nullptr;
        EXPECT_EQ(sent, !fromMainMenu);
        if (sent) {
            EXPECT_EQ(server.FindText("action|setSkin")->Text(), "action|setSkin\ncolor|1348237567\n");
        }
        EXPECT_EQ(m_app->GetVar("sendSkinColor")->GetUint32(), fromMainMenu ? 1u : 0u);
        Find("GUI")->RemoveEntitiesByNameNow("MainMenu");
    }
}

TEST_F(FrontEndMenuTest, PlayerTributeShowsTheServersTwoLists)
{
    LoopbackGameServer server;
    StartClient(&server);
    ASSERT_TRUE(RunUntil([&] { return server.FindText("requestedName|") != nullptr; }));
    PlayerTribute* tribute = GetPlayerTribute();
    tribute->hash = 7;
    tribute->texts = {"A<CR>B", ""};
    CreateOptionsMenu(Find("GUI"), false);
    RunFor(600);
    Press("player_tribute");
    RunFor(600);
    Entity* screen = Find("ParentalMenu");
    ASSERT_NE(screen, nullptr);
    std::vector<std::string> lists;
    for (Entity* child : screen->GetEntityByName("scroll_child")->GetChildren()) {
        if (child->GetName() == "list")
            lists.push_back(child->GetComponentByName("TextBoxRender")->GetVar("text")->GetString());
    }
    EXPECT_EQ(lists, (std::vector<std::string>{"A\nB", ""}));
    Press("Back");
    RunFor(600);
    EXPECT_EQ(Find("ParentalMenu"), nullptr);
    tribute->hash = 0;
    tribute->texts = {};
}

TEST(AgeFromSliderProgressTest, SixtyStepsAndNothingOutside)
{
    const std::pair<float, int32_t> cases[] = {{0.0f, 0},  {0.999f, 59}, {1.0f, 60},   {0.5f, 30},
                                               {-1.0f, 0}, {2.0f, 60},   {NAN, 0},     {INFINITY, 0}};
    for (const auto& [progress, age] : cases)
        EXPECT_EQ(AgeFromSliderProgress(progress), age) << progress;
}

// A returning player gets the classic store categories and zero screen-side offsets once.
TEST_F(FrontEndMenuTest, ReturningPlayerGetsTheClassicStoreOnce)
{
    m_app->GetVar("GDPR")->SetInt32(1);
    m_app->GetVar("left_uis_offset")->SetUint32(3);
    OpenOnlineMenu();
    EXPECT_EQ(m_app->GetClientFlags() & 0x200, 0x200u);
    EXPECT_EQ(m_app->GetVar("left_uis_offset")->GetUint32(), 0u);
    EXPECT_EQ(m_app->GetVar("classic_store")->GetInt32(), 1);
}

TEST_F(FrontEndMenuTest, ConnectSavesTheFieldsSealsThePasswordAndLogsIn)
{
    LoopbackGameServer server;
    AddServer(&server);
    OpenOnlineMenu();
    m_app->SetServerOverride("127.0.0.1");
    m_app->SetServerPort(server.GetPort());

    Type("name_input_box_online", "Jo hn_!9");
    Press("check_tankid");
    Type("tankid_name", "player.one");
    Type("tankid_password", "s3cr|et pass");
    SetTextInputBuffer("s3cr|et pass");
    Press("Start");
    // With an account the login text starts with the account's lines.
    ASSERT_TRUE(RunUntil([&] { return server.FindText("zezuIDName|") != nullptr; }));

    EXPECT_EQ(m_app->GetVar("name")->GetString(), "John9");
    EXPECT_EQ(m_app->GetVar("tankid_checkbox")->GetUint32(), 1u);
    EXPECT_EQ(m_app->GetVar("tankid_name")->GetString(), "player.one");
    EXPECT_EQ(m_app->GetSecureString("tankid_password"), "s3cr|et pass");
    EXPECT_EQ(GetTextInputBuffer(), "");
    const std::string saved = testsupport::ReadText(GetSavePath() + "save.dat");
    EXPECT_NE(saved.find("player.one"), std::string::npos);
    EXPECT_EQ(saved.find("s3cr|et pass"), std::string::npos);

    const std::string login = server.FindText("zezuIDName|")->Text();
    EXPECT_NE(login.find("requestedName|John9\n"), std::string::npos);
    EXPECT_NE(login.find("zezuIDName|player.one\nzezuIDPass|s3cr|et pass\n"), std::string::npos);
}

// Connect with the key gone bad after a password was saved: the server gets the password typed, at
// its server and at the next one it sends the player to, never the one saved before nor an empty
// one. An emptied key file is moved aside and a new key remembers the password; a configuration
// folder that cannot be made (its parent a file, which binds root too) keeps it for the run, and the
// player is told once on the console and on the menu it comes back to, which leaves with the move's
// Connect. No file, log line or console line holds it in the clear.
struct UnusableKeyCase {
    const char* what;
    bool remembered;
};

class UnusableKeyConnectTest : public FrontEndMenuTest, public ::testing::WithParamInterface<UnusableKeyCase> {};

TEST_P(UnusableKeyConnectTest, TheLogonSendsThePasswordTypedAndThePlayerIsToldWhenItIsNotRemembered)
{
    static constexpr const char* kNotRemembered = "Your password could not be remembered on this computer";
    const std::string typed = "newpass-Wq4";
    m_app->GetVar("tankid_checkbox")->SetUint32(1);
    m_app->GetVar("tankid_name")->SetString("player.one");
    ASSERT_TRUE(m_app->SetSecureString("tankid_password", "oldpass-Wq4"));
    if (GetParam().remembered) {
        testsupport::WriteBytes(m_save.File("config/secret.key"), {});
    } else {
        testsupport::WriteBytes(m_save.File("not-a-folder"), {1});
        m_system.Folders().SetConfigFolder(m_save.File("not-a-folder/config"));
    }
    LoopbackGameServer first;
    LoopbackGameServer next;
    AddServer(&first);
    AddServer(&next);
    OpenOnlineMenu();
    m_app->SetServerOverride("127.0.0.1");
    m_app->SetServerPort(first.GetPort());
    Entity* field = Find("tankid_password");
    ASSERT_NE(field, nullptr);
    EXPECT_EQ(field->GetComponentByName("InputTextRender")->GetVar("text")->GetString(), "");
    Type("tankid_password", typed);
    Press("Start");
    ASSERT_TRUE(RunUntil([&] { return first.FindText("zezuIDName|") != nullptr; }));
    const auto password = [](const LoopbackGameServer& server) {
        const std::vector<std::pair<std::string, std::string>> lines =
            testsupport::SplitTextLines(server.FindText("zezuIDName|")->Text());
        return lines.size() > 1 && lines[1].first == "zezuIDPass" ? lines[1].second : std::string("(none)");
    };
    EXPECT_EQ(password(first), typed);
    const auto toldLines = [&] {
        size_t count = 0;
        for (const std::string& line : ConsoleLines())
            count += line.find(kNotRemembered) != std::string::npos ? 1 : 0;
        return count;
    };
    EXPECT_EQ(toldLines(), GetParam().remembered ? 0u : 1u);

    // The server sends the player on through the online menu, which shows the password kept.
    first.SendLogonAccept("proto=150");
    RunFor(100);
    VariantList redirect;
    redirect.Get(0).SetString("OnRedirectServer");
    redirect.Get(1).SetString("127.0.0.1");
    redirect.Get(2).SetInt32(next.GetPort());
    first.SendCall(redirect);
    bool menuSaidSo = false;
    ASSERT_TRUE(RunUntil([&] {
        menuSaidSo = menuSaidSo || Find("password_not_remembered") != nullptr;
        return next.FindText("zezuIDName|") != nullptr;
    }));
    EXPECT_EQ(menuSaidSo, !GetParam().remembered);
    EXPECT_EQ(password(next), typed);
    // The move ends in its logon: the connect flow's record of it lasts past the test otherwise.
    next.SendLogonAccept("proto=150");
    ASSERT_TRUE(RunUntil([&] { return CountLogged("Processing connection...") == 2; }));
    EXPECT_EQ(toldLines(), GetParam().remembered ? 0u : 1u) << "told again for the same password";
    EXPECT_EQ(m_app->IsSecureStringThisRunOnly("tankid_password"), !GetParam().remembered);
    EXPECT_EQ(m_app->GetSecureString("tankid_password"), typed);
    // The move came while the menu the player's Connect left still slid away: the menu it showed
    // left with its own Connect, and neither stays over the session.
    RunFor(700);
    EXPECT_EQ(Find("OnlineMenu"), nullptr) << "an online menu stayed after the move";

    EXPECT_FALSE(Logged(typed));
    for (const std::string& line : ConsoleLines())
        EXPECT_EQ(line.find(typed), std::string::npos) << line;
    EXPECT_EQ(testsupport::ReadText(GetSavePath() + "save.dat").find(typed), std::string::npos);
}

INSTANTIATE_TEST_SUITE_P(Keys, UnusableKeyConnectTest,
                         ::testing::Values(UnusableKeyCase{"EmptiedKeyFile", true},
                                           UnusableKeyCase{"FolderThatCannotBeMade", false}),
                         [](const ::testing::TestParamInfo<UnusableKeyCase>& info) { return info.param.what; });

TEST_F(FrontEndMenuTest, AccountFieldsFollowTheCheckBoxAndTheAge)
{
    m_app->GetVar("player_age")->SetInt32(13);
    m_app->GetVar("GDPR")->SetInt32(1);
    OpenOnlineMenu();
    auto disabled = [](const char* name) {
        Entity* entity = Find(name);
        EntityComponent* render = entity ? entity->GetComponentByName("InputTextRender") : nullptr;
        return render && render->GetVar("disabled")->GetUint32() != 0;
    };
    EXPECT_TRUE(disabled("tankid_name"));
    EXPECT_TRUE(disabled("tankid_password"));
    // Younger than 14: the plain name keeps the name it shows.
    EXPECT_TRUE(disabled("name_input_box_online"));
    Press("check_tankid");
    EXPECT_FALSE(disabled("tankid_name"));
    EXPECT_FALSE(disabled("tankid_password"));
}

TEST_F(FrontEndMenuTest, AboutAndBackToTheMainMenu)
{
    StartClient();
    RunFor(2000);
    Press("About");
    RunFor(700);
    ASSERT_NE(Find("AboutMenu"), nullptr);
    EXPECT_EQ(Find("MainMenu"), nullptr);
    for (const char* name : {"privacy", "terms", "eula", "forums", "twitter", "facebook", "TextBox2"})
        EXPECT_NE(Find(name), nullptr) << name;
    Press("Back");
    RunFor(700);
    EXPECT_EQ(Find("AboutMenu"), nullptr);
    EXPECT_NE(Find("MainMenu"), nullptr);
}

// Each menu's document and product buttons ask first; Launch opens the page its setting names (only
// http(s) pages), and while the question is up the about menu's Back waits.
TEST_F(FrontEndMenuTest, WebPageButtonsAskBeforeTheirPageOpens)
{
    StartClient();
    RunFor(2000);
    m_app->GetVar("termsPageURL")->SetString("https://example.org/terms");
    m_app->GetVar("forumsPageURL")->SetString("file:///etc/passwd");
    struct Case {
        Entity* (*open)(Entity* gui);
        const char* menu;
        const char* button;
        const char* opened;
    };
    const Case cases[] = {
        {[](Entity* gui) { return CreateLegalMenu(gui); }, "LegalMenu", "support", "https://bramblia.example/faq"},
        {[](Entity* gui) { return CreateLegalMenu(gui); }, "LegalMenu", "eula", "https://bramblia.example/legal"},
        {[](Entity* gui) { return CreateOptionsMenu(gui, true); }, "OptionsMenu", "dontsell",
         "https://bramblia.example/privacy"},
        {[](Entity* gui) { return CreateOptionsMenu(gui, true); }, "OptionsMenu", "terms", "https://example.org/terms"},
        {[](Entity* gui) { return CreateAboutMenu(gui); }, "AboutMenu", "twitter", "https://bramblia.example/twitter"},
        {[](Entity* gui) { return CreateAboutMenu(gui); }, "AboutMenu", "forums", nullptr},
        {[](Entity* gui) { return CreateLegalSummaryMenu(gui, false, false); }, "LegalSummaryMenu", "accountFAQ",
         "https://bramblia.example/faq/account"},
    };
    Find("MainMenu")->TagForDeletion();
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.menu) + " " + c.button);
        Entity* menu = c.open(Find("GUI"));
        ASSERT_NE(menu, nullptr);
        RunFor(700);
        const size_t openedBefore = m_system.WebPages().Opened().size();
        Press(c.button);
        ASSERT_NE(Find("PopUpMenu"), nullptr);
        EXPECT_EQ(m_system.WebPages().Opened().size(), openedBefore);
        // Back waits while the pop-up is open.
        if (std::string(c.menu) == "AboutMenu" || std::string(c.menu) == "LegalSummaryMenu") {
            Press("Back");
            EXPECT_NE(Find(c.menu), nullptr);
        }
        RunFor(900);
        Press("url");
        RunFor(700);
        EXPECT_EQ(Find("PopUpMenu"), nullptr);
        if (c.opened) {
            ASSERT_EQ(m_system.WebPages().Opened().size(), openedBefore + 1);
            EXPECT_EQ(m_system.WebPages().Opened().back(), c.opened);
        } else {
            EXPECT_EQ(m_system.WebPages().Opened().size(), openedBefore);
        }
        menu->TagForDeletion();
        RunFor(100);
    }
}

// Online asks the store service for its pack list over https. Each reply's prices replace the known
// ones product by product (a price that is no string reads as empty); a reply that is no product
// list, or an error, changes nothing (the error is logged); each request's component goes once its
// request has ended.
TEST_F(FrontEndMenuTest, OnlineAsksTheStoreForItsPackList)
{
    using cstest::ScriptedResponse;
    using Products = IAPManager::ProductTable;
    testsupport::TestAuthorityTrust trust;
    cstest::LoopbackHttpServer store(cstest::TestPki::get().services);
    struct Case {
        ScriptedResponse reply;
        Products products;
    };
    const Products first{{"gem_bag", {"0.99", "USD"}}, {"gem_rain", {"", "USD"}}};
    const Products second{{"gem_bag", {"0.89", "EUR"}}, {"gem_chest", {"1.99", "EUR"}}, {"gem_rain", {"", "USD"}}};
    const Case cases[] = {
        {ScriptedResponse::withBody(200, R"([{"id":"gem_bag","currency_iso":"USD","price":"0.99"},)"
                                         R"({"id":"gem_rain","currency_iso":"USD","price":9.99}])"),
         first},
        {ScriptedResponse::withBody(200, R"([{"id":"gem_chest","currency_iso":"EUR","price":"1.99"},)"
                                         R"({"id":"gem_bag","currency_iso":"EUR","price":"0.89","tier":"1"}])"),
         second},
        {ScriptedResponse::withBody(200, R"([{"id":"gem_bag","price":{"amount":"0.01"}}])"), second},
        {ScriptedResponse::withBody(200, R"({"id":"gem_bag","price":"0.01"})"), second},
        {ScriptedResponse::withBody(200, "[{\"id\":\"gem_bag\",\"price\":\"0.0"), second},
        {ScriptedResponse::withBody(404, "gone"), second},
    };
    std::vector<ScriptedResponse> replies;
    for (const Case& c : cases)
        replies.push_back(c.reply);
    store.route("/shop/store/v2/packs.php", replies);
    m_app->GetShared()->GetVar("store_service")->SetString(store.url("/shop/", "localhost"));
    OpenOnlineMenu();
    IAPManager* manager = m_app->GetIAPManager();
    // The replies join the products the manager knows from the start.
    const Products builtIn = manager->GetProducts();
    for (size_t i = 0; i < std::size(cases); ++i) {
        SCOPED_TRACE(i);
        if (i > 0)
            manager->RequestPackList();
        ASSERT_TRUE(RunUntilAnswered([&] { return store.requests().size() > i; }, "the store's pack-list request"));
        ASSERT_TRUE(RunUntilAnswered([] { return GetEntityRoot()->GetComponentByName(kPackListComponentName) == nullptr; },
                                     "the pack-list request to end"));
        Products expected = builtIn;
        for (const auto& [id, product] : cases[i].products)
            expected[id] = product;
        EXPECT_EQ(manager->GetProducts(), expected);
    }
    EXPECT_EQ(store.requests().front().target, "/shop/store/v2/packs.php?product=761&portal=ios&country=us");
    EXPECT_TRUE(Logged("ERROR: `4Server gave a 404: File not found. Bad url?"));

    m_app->GetShared()->GetVar("store_service")->SetString("http://example.org/");
    manager->RequestPackList();
    EXPECT_TRUE(Logged("No pack list requested from http://example.org/: plain http is only used on the loopback"));
}

// The options menu's "LaunchCSTSPage" opens the support page with the player's values: the paying
// flag follows the setting's number, and an application id of the wrong form is left out.
TEST_F(FrontEndMenuTest, CustomerSupportPageCarriesThePayingChoice)
{
    StartClient();
    RunFor(2000);
    m_app->GetVar("customerSupportPageURL")->SetString("https://example.org/help");
    const std::string validId = "0123456789abcdef0123456789abcdef";
    const std::string query = "&country=" + GetCountryCode() + "&locale=en%2DUS&paying=";
    struct Case {
        const char* paying;
        std::string appId;
        std::string opened;
    };
    const Case cases[] = {
        {"1", validId, "https://example.org/help?app_id=" + validId + query + "1&env=PROD"},
        {"0", validId, "https://example.org/help?app_id=" + validId + query + "0&env=PROD"},
        {"12", validId, "https://example.org/help?app_id=" + validId + query + "1&env=PROD"},
        {"yes", validId, "https://example.org/help?app_id=" + validId + query + "0&env=PROD"},
        {nullptr, "0123456789ABCDEF0123456789ABCDEF", "https://example.org/help?" + query.substr(1) + "0&env=PROD"},
    };
    Entity* menu = CreateOptionsMenu(Find("GUI"), true);
    ASSERT_NE(menu, nullptr);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.paying ? c.paying : "unset");
        if (c.paying)
            m_app->GetVar("isPayingUser")->SetString(c.paying);
        else
            m_app->GetShared()->DeleteVariable("isPayingUser");
        m_app->GetVar("customerSupportAppId")->SetString(c.appId);
        const size_t openedBefore = m_system.WebPages().Opened().size();
        menu->GetFunction("LaunchCSTSPage")->Call(nullptr);
        ASSERT_EQ(m_system.WebPages().Opened().size(), openedBefore + 1);
        EXPECT_EQ(m_system.WebPages().Opened().back(), c.opened);
    }
}

// A new left offset moves the open options menu's rows and frames, its Back button and its skin
// colour grid (which wraps at the screen's edge as when it was built) with the marker on the stored
// colour.
TEST_F(FrontEndMenuTest, TheOptionsMenuFollowsTheLeftOffset)
{
    const testsupport::ScreenSizeForTest screen(1024, 768);
    StartClient();
    RunFor(2000);
    Press("Options");
    RunFor(700);
    ASSERT_NE(Find("OptionsMenu"), nullptr);
    const auto x = [](const char* name) { return GetPos2DEntity(Find(name)).x; };
    const float supportFrame = x("BGRectsupport") - x("support");
    const float secondRowY = GetPos2DEntity(Find("7")).y;

    m_app->SetLeftUIOffset(1);
    RunFor(600);
    const float left = m_app->GetLeftUIOffset();
    ASSERT_GT(left, 0.0f);
    EXPECT_FLOAT_EQ(x("support"), MapXFrom480(5.0f) + left);
    EXPECT_FLOAT_EQ(x("BGRectsupport") - x("support"), supportFrame);
    EXPECT_FLOAT_EQ(x("Selectaskincolor"), MapXFrom480(5.0f) + left);
    EXPECT_FLOAT_EQ(x("Back"), MapXFrom480(25.0f) + left);
    EXPECT_FLOAT_EQ(x("0"), MapXFrom480(5.0f) + left);
    EXPECT_FLOAT_EQ(x("7"), MapXFrom480(5.0f) + left);
    EXPECT_FLOAT_EQ(GetPos2DEntity(Find("7")).y, secondRowY);
    Entity* stored = Find("3");
    EXPECT_EQ(GetPos2DEntity(Find("SkinSelected")), GetPos2DEntity(stored) + GetSize2DEntity(stored) * 0.5f);
    m_app->SetLeftUIOffset(0);
}

TEST_F(FrontEndMenuTest, BackSavesAndReturnsToTheMainMenu)
{
    OpenOnlineMenu();
    Type("name_input_box_online", "Back Name");
    Press("Back");
    RunFor(700);
    EXPECT_EQ(m_app->GetVar("name")->GetString(), "BackName");
    EXPECT_NE(Find("MainMenu"), nullptr);
    EXPECT_EQ(Find("OnlineMenu"), nullptr);
}

// In beta mode the online menu says so; Back ends beta mode, so the next online menu does not. An
// emptied name field is saved as a new random name.
TEST_F(FrontEndMenuTest, BackEndsBetaModeAndAnEmptyNameBecomesARandomOne)
{
    m_app->SetBeta2Mode(true);
    OpenOnlineMenu();
    EXPECT_NE(Find("BetaText"), nullptr);
    Type("name_input_box_online", "");
    Press("Back");
    RunFor(700);
    EXPECT_FALSE(m_app->IsBetaMode());
    EXPECT_FALSE(m_app->IsBeta2Mode());
    const std::string saved = m_app->GetVar("name")->GetString();
    EXPECT_FALSE(saved.empty());
    EXPECT_EQ(StripNonAlphanumeric(saved), saved);
    Press("Online");
    RunFor(700);
    ASSERT_NE(Find("OnlineMenu"), nullptr);
    EXPECT_EQ(Find("BetaText"), nullptr);
}

TEST_F(FrontEndMenuTest, OptionsChangeVolumesAndFullScreenAndGoBack)
{
    StartClient();
    RunFor(2000);
    Press("Options");
    RunFor(700);
    ASSERT_NE(Find("OptionsMenu"), nullptr);
    EXPECT_EQ(Find("MainMenu"), nullptr);

    // A slider at its left end stores 0, not an unset value, and the sounds follow.
    Entity* sfx = Find("SfxVolSlider");
    ASSERT_NE(sfx, nullptr);
    sfx->GetComponentByName("Slider")->GetVar("progress")->SetFloat(0.0f);
    EXPECT_EQ(m_app->GetVar("sfx_vol")->GetType(), kVariantFloat);
    EXPECT_EQ(m_app->GetVar("sfx_vol")->GetFloat(), 0.0f);
    Find("MusicVolSlider")->GetComponentByName("Slider")->GetVar("progress")->SetFloat(0.25f);
    EXPECT_EQ(m_app->GetVar("music_vol")->GetFloat(), 0.25f);

    // Full screen from the main menu: the menu is built again, once.
    // The press toggles the box first, then the menu reads it.
    Press("check_fullscreen");
    RunFor(300);
    EXPECT_EQ(m_app->GetVar("fullscreen")->GetUint32(), 1u);
    size_t menus = 0;
    for (Entity* child : Find("GUI")->GetChildren())
        menus += child->GetName() == "OptionsMenu" ? 1 : 0;
    EXPECT_EQ(menus, 1u);

    // The machine's profile line stands under the title.
    Entity* profile = Find("DNA ID");
    ASSERT_NE(profile, nullptr);
    EXPECT_TRUE(profile->GetComponentByName("TextRender")->GetVar("text")->GetString().starts_with(
        "CorServices Profile ID: "));
    // Switching the touch controls asks the next in-game menu to lay its panels out afresh.
    guiResetRequested = false;
    Press("check_touch");
    EXPECT_TRUE(guiResetRequested);
    guiResetRequested = false;
    RunFor(300);

    Press("Back");
    RunFor(700);
    EXPECT_EQ(Find("OptionsMenu"), nullptr);
    EXPECT_NE(Find("MainMenu"), nullptr);
    const std::string saved = testsupport::ReadText(GetSavePath() + "save.dat");
    EXPECT_NE(saved.find("music_vol"), std::string::npos);
}

// In a world the options menu (from the pause menu) closes the chat input as it opens, places the
// touch jump bar as soon as its box changes, and its Back slides the inventory panel and the
// console back from where the pause menu put them.
TEST_F(FrontEndMenuTest, InAGameTheOptionsCloseTheChatSwitchTheJumpBarAndGiveTheHudBack)
{
    const testsupport::ScreenSizeForTest screen(1024, 768);
    LoopbackGameServer server;
    m_app->GetVar("touch")->SetUint32(1);
    m_app->GetVar("addJump")->SetUint32(0);
    EnterWorld(server);
    RunFor(600);
    const CL_Vec2<float> panel = GetPos2DEntity(Find("ItemsParent"));
    const CL_Vec2<float> console = GetPos2DEntity(Find("ConsoleGrab"));
    ASSERT_NE(CreateConsoleInputBox(false), nullptr);
    OpenPauseMenuFromHud();
    RunFor(600);
    ASSERT_GT(GetPos2DEntity(Find("ItemsParent")).y, panel.y);
    Press("Options", Find("PauseMenu"));
    RunFor(600);
    ASSERT_NE(Find("OptionsMenu"), nullptr);
    EXPECT_EQ(Find("ConsoleInputBG"), nullptr);

    Entity* wide = Find("JumpWideButton");
    ASSERT_NE(wide, nullptr);
    ASSERT_EQ(wide->GetVar("visible")->GetUint32(), 0u);
    Press("check_addJump");
    EXPECT_EQ(m_app->GetVar("addJump")->GetUint32(), 1u);
    EXPECT_EQ(wide->GetVar("visible")->GetUint32(), 1u);

    Press("Back", Find("OptionsMenu"));
    RunFor(700);
    EXPECT_EQ(Find("OptionsMenu"), nullptr);
    EXPECT_FLOAT_EQ(GetPos2DEntity(Find("ItemsParent")).y, panel.y);
    EXPECT_FLOAT_EQ(GetPos2DEntity(Find("ConsoleGrab")).y, console.y);
}

// An interface-offset box moves with the rows when its offset changes: the bounce its press started
// is dropped (it would carry the box back to where it stood) and the box is set again with a bounce
// of its own from its new place.
TEST_F(FrontEndMenuTest, TheInterfaceOffsetBoxesBounceFromTheirNewPlace)
{
    const testsupport::ScreenSizeForTest screen(1024, 768);
    SetEmulatedPlatformID(kOffsetPlatform);
    StartClient();
    RunFor(2000);
    Press("Options");
    RunFor(700);
    for (const char* name : {"left_uis_offset", "right_uis_offset"}) {
        SCOPED_TRACE(name);
        Entity* box = Find(name);
        ASSERT_NE(box, nullptr);
        const float y = GetPos2DEntity(box).y;
        Press(name);
        EXPECT_NE(box->GetComponentByName("ic_bob"), nullptr);
        RunFor(600);
        EXPECT_EQ(box->GetComponentByName("ic_bob"), nullptr);
        EXPECT_TRUE(IsCheckboxChecked(box));
        EXPECT_EQ(m_app->GetVar(name)->GetUint32(), 1u);
        EXPECT_EQ(GetPos2DEntity(box), CL_Vec2<float>(MapXFrom480(5.0f) + m_app->GetLeftUIOffset(), y));
    }
    EXPECT_GT(m_app->GetLeftUIOffset(), 0.0f);
    m_app->SetLeftUIOffset(0);
    m_app->SetRightUIOffset(0);
}

// The options left by Back and opened again at once, the first still sliding out: an interface offset
// set in the open menu moves that menu's rows, Back and skin colour grid with its mark, once the first
// has gone as before.
TEST_F(FrontEndMenuTest, AnOffsetSetInTheOptionsOpenedAgainMovesTheirOwnRows)
{
    const testsupport::ScreenSizeForTest screen(1024, 768);
    SetEmulatedPlatformID(kOffsetPlatform);
    StartClient();
    RunFor(2000);
    Press("Options");
    RunFor(700);
    Entity* leaving = Find("OptionsMenu");
    ASSERT_NE(leaving, nullptr);
    Press("Back", leaving);
    RunFor(50);
    ASSERT_NE(Find("MainMenu"), nullptr);
    Press("Options", Find("MainMenu"));
    RunFor(50);
    Entity* open = nullptr;
    for (Entity* child : Find("GUI")->GetChildren())
        open = child->GetName() == "OptionsMenu" && child != leaving ? child : open;
    ASSERT_NE(open, nullptr) << "the options did not open again";
    ASSERT_EQ(Find("OptionsMenu"), leaving) << "the leaving options went first; the test shows nothing";
    Press("left_uis_offset", open);
    RunFor(700);
    ASSERT_EQ(Find("OptionsMenu"), open);
    const float left = m_app->GetLeftUIOffset();
    ASSERT_GT(left, 0.0f);
    const auto x = [open](const char* name) { return GetPos2DEntity(open->GetEntityByName(name)).x; };
    EXPECT_FLOAT_EQ(x("support"), MapXFrom480(5.0f) + left);
    EXPECT_FLOAT_EQ(x("Back"), MapXFrom480(25.0f) + left);
    EXPECT_FLOAT_EQ(x("7"), MapXFrom480(5.0f) + left);
    Entity* stored = open->GetEntityByName("3");
    Entity* mark = open->GetEntityByName("SkinSelected");
    ASSERT_NE(mark, nullptr);
    EXPECT_EQ(GetPos2DEntity(mark), GetPos2DEntity(stored) + GetSize2DEntity(stored) * 0.5f);
    m_app->SetLeftUIOffset(0);
}

TEST_F(FrontEndMenuTest, PersonalSettingsPasswordGuardsTheMenu)
{
    LoopbackGameServer server;
    StartClient(&server);
    ASSERT_TRUE(RunUntil([&] { return server.FindText("requestedName|") != nullptr; }));
    server.SendLogonAccept("proto=150");
    RunFor(200);
    // A client that connects leaves the main menu; logged on, the player reaches the options as the
    // pause menu opens them.
    CreateOptionsMenu(Find("GUI"), false);
    RunFor(700);
    Press("Parental");
    RunFor(600);
    ASSERT_NE(Find("ParentalMenu"), nullptr);

    Type("pass1", "kid-lock");
    Type("pass2", "kid-lok");
    Press("OK");
    EXPECT_EQ(m_app->GetVar("parentalpass")->GetString(), "");
    ASSERT_NE(Find("ParentalMenu"), nullptr);

    Type("pass2", "kid-lock");
    Press("check_no_friend_add");
    server.TakeReceived();
    Press("OK");
    RunFor(600);
    const std::string stored = m_app->GetVar("parentalpass")->GetString();
    EXPECT_FALSE(stored.empty());
    EXPECT_EQ(stored.find("kid-lock"), std::string::npos);
    EXPECT_TRUE(m_app->HasClientFlag(0x2));
    // Logged on: the filter and the friends-only chat go to the server.
    ASSERT_NE(server.FindText("action|setFilter"), nullptr);
    EXPECT_EQ(server.FindText("action|setFilter")->Text(),
              "action|setFilter\nfiltering|" + std::to_string(m_app->GetVar("swearFilter")->GetUint32()) +
                  "\ncbits|" + std::to_string(m_app->GetClientFlags()) + "\n");
    EXPECT_NE(server.FindText("action|setOnlyFriendsChat"), nullptr);
    EXPECT_EQ(Find("ParentalMenu"), nullptr);

    // Next time the password is asked first.
    Press("Parental");
    RunFor(600);
    ASSERT_NE(Find("ParentalVerifyMenu"), nullptr);
    Type("pass1", "guess");
    Press("OK");
    RunFor(100);
    EXPECT_NE(Find("ParentalVerifyMenu"), nullptr);
    EXPECT_EQ(Find("ParentalMenu"), nullptr);
    Type("pass1", "kid-lock");
    Press("OK");
    RunFor(600);
    EXPECT_NE(Find("ParentalMenu"), nullptr);
    EXPECT_EQ(Find("ParentalVerifyMenu"), nullptr);
    // The messages on screen go away on their own.
    RunFor(3000);
}

TEST_F(FrontEndMenuTest, HotkeysCaptureAndPersistOnlyWithoutDuplicates)
{
    auto openHotkeys = [this] {
        Press("HotkeySettings");
        RunFor(600);
        ASSERT_NE(Find("HotkeySettingsMenu"), nullptr);
    };
    auto box = [](const char* name) { return Find(name)->GetComponentByName("InputTextRender"); };
    StartClient();
    RunFor(2000);
    Press("Options");
    RunFor(700);
    openHotkeys();
    // First run: the boxes show the defaults, whose settings now exist.
    EXPECT_EQ(m_app->GetVar("jump_primary")->GetUint32(), 38u);
    EXPECT_EQ(m_app->GetVar("jump_secondary")->GetUint32(), 87u);
    EXPECT_EQ(box("move_left_secondary")->GetVar("lastKeyPressed")->GetUint32(), 65u);
    EXPECT_EQ(Find("move_down_primary"), nullptr);

    // W for jump is taken by Move Left's A: both boxes turn red and Save stores nothing, the menu
    // staying open with the keys.
    box("jump_primary")->GetVar("lastKeyPressed")->SetUint32(65);
    EXPECT_EQ(Find("jump_primary")->GetVar("color")->GetUint32(), 0x2814ffffu);
    EXPECT_EQ(Find("move_left_secondary")->GetVar("color")->GetUint32(), 0x2814ffffu);
    EXPECT_EQ(Find("punch_primary")->GetVar("color")->GetUint32(), 0xffffffffu);
    Press("Save");
    RunFor(700);
    EXPECT_EQ(m_app->GetVar("jump_primary")->GetUint32(), 38u);
    ASSERT_NE(Find("HotkeySettingsMenu"), nullptr);
    EXPECT_EQ(box("jump_primary")->GetVar("lastKeyPressed")->GetUint32(), 65u);

    // A free key is stored; Reset then Save puts every default back, 0 for Punch included.
    box("jump_primary")->GetVar("lastKeyPressed")->SetUint32(75);
    box("punch_primary")->GetVar("lastKeyPressed")->SetUint32(80);
    Press("Save");
    RunFor(700);
    EXPECT_EQ(m_app->GetVar("jump_primary")->GetUint32(), 75u);
    EXPECT_EQ(m_app->GetVar("punch_primary")->GetUint32(), 80u);
    openHotkeys();
    Press("Reset");
    Press("Save");
    RunFor(700);
    EXPECT_EQ(m_app->GetVar("jump_primary")->GetUint32(), 38u);
    EXPECT_EQ(m_app->GetVar("punch_primary")->GetUint32(), 0u);
    EXPECT_NE(testsupport::ReadText(GetSavePath() + "save.dat").find("punch_primary"), std::string::npos);
    RunFor(3000);
}

// In a world whose player the server's data configuration flagged, "Move Down" has its row; Save
// switches an action left without keys off in the player's input and keeps the others on.
TEST_F(FrontEndMenuTest, HotkeysInAGameShowMoveDownAndSwitchOffKeylessActions)
{
    LoopbackGameServer server;
    EnterWorld(server);
    VariantList config;
    config.Get(0).SetString("OnDataConfig");
    config.Get(1).SetUint32(1);
    config.Get(2).SetUint32(0);
    server.SendCall(config, 7);
    ASSERT_TRUE(RunUntil([&] { return GameLogic()->GetLocalPlayer()->HasMoveDownFlags(); }));

    CreateOptionsMenu(Find("GUI"), false);
    RunFor(600);
    Press("HotkeySettings");
    RunFor(600);
    ASSERT_NE(Find("move_down_primary"), nullptr);
    ArcadeInputComponent* input = GetArcadeInputComponent();
    ASSERT_NE(input, nullptr);
    Press("Save");
    RunFor(100);
    constexpr uint32_t kPunchOutput = 500014;
    constexpr uint32_t kJumpOutput = 500056;
    size_t punch = 0;
    size_t jump = 0;
    for (const ArcadeKeyBinding& binding : input->GetBindings()) {
        if (binding.outputKeyCode == kPunchOutput) {
            ++punch;
            EXPECT_EQ(binding.enabled, 0);
        } else if (binding.outputKeyCode == kJumpOutput) {
            ++jump;
            EXPECT_EQ(binding.enabled, 1);
        }
    }
    EXPECT_GT(punch, 0u);
    EXPECT_GT(jump, 0u);
    // The "Changes saved" message runs out before the client goes.
    RunFor(3000);
}

TEST(StripNonAlphanumericTest, KeepsLettersAndDigitsInOrder)
{
    const std::pair<const char*, const char*> cases[] = {
        {"Jo hn_!9", "John9"}, {"", ""}, {"!!__  ", ""}, {"ÄbC\x01" "9", "bC9"}};
    for (const auto& [text, kept] : cases)
        EXPECT_EQ(StripNonAlphanumeric(text), kept) << text;
}

}  // namespace
