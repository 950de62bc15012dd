// Dialogs in a running client against the loopback game server: the server's dialog request opens a
// window, a scripted press answers it, and the server receives the answer text; which presses and
// closes answer, the once-a-frame guard, the 800 ms before buttons work, where web addresses go, and
// the report dialogs posted to a loopback HTTPS report service.
#include "engine/core/BaseApp.h"
#include "engine/core/Entity.h"
#include "engine/core/EntityComponent.h"
#include "engine/core/FunctionObject.h"
#include "engine/core/VariantList.h"
#include "engine/gui/EntityAccessors.h"
#include "engine/gui/EntityCreation.h"
#include "engine/util/ScreenUtils.h"
#include "source/App.h"
#include "source/avatar/NetAvatar.h"
#include "source/avatar/NetControllerLocal.h"
#include "source/dialogs/DialogButtonHandler.h"
#include "source/dialogs/DialogRows.h"
#include "source/dialogs/GenericDialog.h"
#include "source/dialogs/ReportRequest.h"
#include "source/items/ItemInfoManager.h"
#include "source/items/ItemsAccess.h"
#include "source/session/GameLogicComponent.h"
#include "source/session/NetMessage.h"
#include "source/session/ZezuUpdatePacket.h"
#include "source/world/WorldWebReport.h"
#include "tests/support/client-sdk/LoopbackHttpServer.h"
#include "tests/support/client-sdk/TestPki.h"
#include "tests/support/engine/TestAuthorityTrust.h"
#include "tests/support/game/DemoGameSession.h"
#include "tests/support/game/GameSessionTest.h"
#include "tests/support/game/ItemsDatBuilder.h"
#include "tests/support/game/ScreenSizeForTest.h"
#include "tests/support/game/WorldBlobBuilder.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using testsupport::LoopbackGameServer;

// The once-a-frame guard remembers the tick of the last answering press for the whole process, and
// every fixture's clock starts alike: each fixture starts a millisecond later than the one before.
uint32_t NextDialogFixtureStartMs()
{
    static uint32_t start = 0;
    return ++start;
}

class DialogSessionTest : public testsupport::GameSessionTest {
protected:
    DialogSessionTest() { m_system.Clock().AdvanceMs(NextDialogFixtureStartMs()); }

    void Connect()
    {
        StartClient(&m_server);
        ASSERT_TRUE(RunUntil([&] { return m_server.FindText("requestedName|") != nullptr; }));
        m_server.SendLogonAccept("proto=150");
        RunFor(100);
    }

    Entity* OpenDialog(const std::string& markup)
    {
        Entity* dialog = CreateGenericDialog(GetEntityRoot()->GetEntityByName("GUI"), markup);
        RunFor(900);
        return dialog;
    }

    static void Press(Entity* button)
    {
        ASSERT_NE(button, nullptr);
        VariantList press;
        press.Get(1).SetEntity(button);
        button->GetFunction("OnButtonSelected")->Call(&press);
    }

    std::vector<std::string> Answers()
    {
        RunFor(100);
        std::vector<std::string> answers;
        for (const testsupport::ReceivedMessage& message : m_server.GetReceived()) {
            if (message.Text().starts_with("action|dialog_return"))
                answers.push_back(message.Text());
        }
        return answers;
    }

    // Enters the world "GARDEN" as the local player whose user id is 7.
    void EnterWorldAsPlayerSeven()
    {
        testsupport::WorldBlobBuilder blob(8, 6);
        blob.Name("GARDEN");
        m_server.SendWorld(blob.Build());
        testsupport::SendDemoSpawn(m_server, 7, "Me", 32.0f, 32.0f, true);
        ASSERT_TRUE(RunUntil([&] { return GameLogic()->GetLocalPlayer() != nullptr; }));
    }

    LoopbackGameServer m_server;
};

TEST_F(DialogSessionTest, ServerDialogIsAnsweredByAPress)
{
    Connect();
    VariantList call;
    call.Get(0).SetString("OnDialogRequest");
    call.Get(1).SetString("set_default_color|`o\nadd_label_with_icon|big|`wHello``|left|32|\n"
                          "add_text_input|t|Name:|Hello|10\nadd_checkbox|c|Agree|1\nembed_data|a|5\n"
                          "add_checkicon|k|Hat|o|2|1|1\nadd_checkicon|e|END_ROW|o|0||0\n"
                          "add_button|b|Go|noflags|0|0|\nend_dialog|S|Cancel|OK|\n");
    m_server.SendCall(call);
    ASSERT_TRUE(RunUntil([] { return GetEntityRoot()->GetEntityByName("GenericDialog") != nullptr; }));
    Entity* dialog = GetEntityRoot()->GetEntityByName("GenericDialog");
    EXPECT_EQ(GameLogic()->m_dialogState, 1);
    Entity* button = dialog->GetEntityByName("_button_b");
    ASSERT_NE(button, nullptr);
    // The press that opened the dialog cannot reach its buttons for 800 ms.
    EXPECT_TRUE(IsButtonDisabledEntity(button));
    RunFor(900);
    EXPECT_FALSE(IsButtonDisabledEntity(button));

    Entity* input = dialog->GetEntityByName("input_string|t");
    ASSERT_NE(input, nullptr);
    input->GetComponentByName("InputTextRender")->GetVar("text")->SetString("x|y");
    Press(button);
    EXPECT_EQ(Answers(), std::vector<std::string>{"action|dialog_return\ndialog_name|S\na|5|\nbuttonClicked|b\n\n"
                                                  "t|x[y\nc|1\nk|1\n"});
    EXPECT_EQ(GameLogic()->m_dialogState, 0);
    EXPECT_NE(GameLogic()->m_lastDialogCloseTick, 0u);
    RunFor(600);
    EXPECT_EQ(GetEntityRoot()->GetEntityByName("GenericDialogClosing"), nullptr);

    // A second request while a dialog is open is ignored.
    OpenDialog("add_label|big|One|left");
    m_server.SendCall(call);
    RunFor(200);
    EXPECT_TRUE(Logged("Ignoring dialog request"));
}

TEST_F(DialogSessionTest, WhichPressesAndClosesAnswer)
{
    struct AnswerCase {
        const char* returnName;
        const char* button;
        std::vector<std::string> answers;
    };
    const AnswerCase cases[] = {
        {"plain", "button_cancel", {}},
        {"plain", "button_ok", {"action|dialog_return\ndialog_name|plain\n"}},
        {"dialog_brampedia", "button_ok", {"action|dialog_return\ndialog_name|dialog_brampedia\nbuttonClicked|button_ok\n\n"}},
        {"pve_respawn", "button_cancel", {"action|dialog_return\ndialog_name|pve_respawn\n"}},
        {"give_ring", "button_cancel", {"action|dialog_return\ndialog_name|give_ring\nbuttonClicked|button_cancel\n\n"}},
        {"surgery", "button_quick_exit", {"action|dialog_return\ndialog_name|surgery\n"}},
    };
    Connect();
    for (const AnswerCase& test : cases) {
        SCOPED_TRACE(std::string(test.returnName) + " " + test.button);
        m_server.TakeReceived();
        Entity* dialog = OpenDialog(std::string("add_quick_exit\nend_dialog|") + test.returnName + "|Cancel|OK");
        ASSERT_NE(dialog, nullptr);
        Press(dialog->GetEntityByName(test.button));
        EXPECT_EQ(Answers(), test.answers);
        RunFor(600);
    }
}

TEST_F(DialogSessionTest, TwoPressesInOneFrameAnswerOnce)
{
    Connect();
    Entity* dialog = OpenDialog("add_button|a|A|x\nadd_button|b|B|x\nend_dialog|S||");
    Press(dialog->GetEntityByName("_button_a"));
    Press(dialog->GetEntityByName("_button_b"));
    EXPECT_EQ(Answers().size(), 1u);
    EXPECT_TRUE(Logged("You seem clicked buttons twice in a tick"));
}

TEST_F(DialogSessionTest, LocalActionsAndWebAddresses)
{
    Connect();
    struct UrlCase {
        const char* url;
        const char* prompt;
        uint32_t consent;
        const char* sent;
        const char* opened;
    };
    const UrlCase cases[] = {
        {"OPENSTORE", "shop/hats", App::kConsentAccepted, "action|storenavigate\nitem|shop\nselection|hats\n", ""},
        {"OPENCOMMUNITY", "t/x/s", App::kConsentAccepted, "action|communitytabs\ntype|t\ncategory|\nselection|s\n", ""},
        {"OPENSURVEY", "", App::kConsentAccepted, "action|survey\n", ""},
        {"https://example.org/page", "", App::kConsentAccepted, "", "https://example.org/page"},
        {"https://example.org/no", "", App::kConsentDeclined, "", ""},
        {"file:///etc/passwd", "", App::kConsentAccepted, "", ""},
        {"/usr/bin/xterm", "", App::kConsentAccepted, "", ""},
    };
    for (const UrlCase& test : cases) {
        SCOPED_TRACE(test.url);
        m_server.TakeReceived();
        m_app->SetConsentAnswer(test.consent == App::kConsentAccepted);
        const size_t openedBefore = m_system.WebPages().Opened().size();
        Entity* dialog = OpenDialog(std::string("add_url_button|u|Go|x|") + test.url + "|" + test.prompt + "\n");
        ASSERT_NE(dialog, nullptr);
        Press(dialog->GetEntityByName("_button_u"));
        RunFor(100);
        const testsupport::ReceivedMessage* sent = m_server.GetReceived().empty() ? nullptr : &m_server.GetReceived().back();
        EXPECT_EQ(sent ? sent->Text() : std::string(), test.sent);
        const std::vector<std::string>& opened = m_system.WebPages().Opened();
        EXPECT_EQ(opened.size() > openedBefore ? opened.back() : std::string(), test.opened);
        GenericDialogClose(nullptr, false, false);
        RunFor(600);
    }
}

TEST_F(DialogSessionTest, HostileLinesBuildWhatIsSafe)
{
    Connect();
    Entity* dialog = OpenDialog("add_image_button|n|interface/cross.hxtex|3imageslayout|flag_frames:0,0,0,0|"
                                "flag_surfsize:0,0\n"
                                "add_image_button|p|../../../etc/passwd|x|a|b\n"
                                "add_image|/etc/shadow|0.5|0|2|display:block\n"
                                "add_progress_bar|T|small|L|5|0|R\n"
                                "add_player_info|N|100|5|0\n"
                                "add_spacer\nadd_layout_spacer\nmax_checks\n"
                                "end_dialog|hostile||OK\n");
    ASSERT_NE(dialog, nullptr);
    EXPECT_NE(dialog->GetEntityByName("_button_n"), nullptr);
    EXPECT_TRUE(Logged("refusing the frame grid flag_frames:0,0,0,0"));
    EXPECT_TRUE(Logged("refusing the frame size flag_surfsize:0,0"));
    EXPECT_EQ(dialog->GetEntityByName("_button_p"), nullptr);
    EXPECT_EQ(dialog->GetEntityByName("dialogImage"), nullptr);
    EXPECT_NE(dialog->GetEntityByName("button_ok"), nullptr);
}

// Custom buttons answer with their own name; those in the tab strip answer for the dialog below it,
// and the strip goes when the dialog closes. Frame sizes of 0 build nothing.
TEST_F(DialogSessionTest, CustomButtonsAndTabsAnswer)
{
    Connect();
    Entity* dialog = OpenDialog("start_custom_tabs\n"
                                "add_custom_button|tab_one|image:interface/cross.hxtex;image_size:32,32;display:inline\n"
                                "end_custom_tabs\n"
                                "add_custom_button|zero|image:interface/cross.hxtex;image_size:0,0\n"
                                "add_custom_button|pick|image:interface/cross.hxtex;display:block;color:255,0,0,128\n"
                                "add_custom_textbox|Hello<CR>there|size:small\n"
                                "add_custom_label|Tag|target:pick;top:0.5;left:0.5\n"
                                "end_dialog|custom||\n");
    ASSERT_NE(dialog, nullptr);
    Entity* tabs = GetEntityRoot()->GetEntityByName("DialogTabs");
    ASSERT_NE(tabs, nullptr);
    EXPECT_NE(tabs->GetEntityByName("tab_one"), nullptr);
    EXPECT_EQ(dialog->GetEntityByName("zero"), nullptr);
    Entity* pick = dialog->GetEntityByName("pick");
    ASSERT_NE(pick, nullptr);
    EXPECT_EQ(pick->GetVar("color")->GetUint32(), 65408u);
    EXPECT_FLOAT_EQ(pick->GetVar("alpha")->GetFloat(), 128.0f / 255.0f);
    Press(tabs->GetEntityByName("tab_one"));
    EXPECT_EQ(Answers(), std::vector<std::string>{"action|dialog_return\ndialog_name|custom\nbuttonClicked|tab_one\n\n"});
    RunFor(600);
    EXPECT_EQ(GetEntityRoot()->GetEntityByName("DialogTabs"), nullptr);
}

// Every tab strip of a dialog goes when it closes, so none of its buttons answers the next dialog;
// and a tabbed dialog opened while the last one's strip still fades out gets its strip above it.
TEST_F(DialogSessionTest, EveryTabStripGoesWithItsDialogAndTheNextDialogPlacesItsOwn)
{
    const std::string tabs = "start_custom_tabs\n"
                             "add_custom_button|tab_one|image:interface/cross.hxtex;image_size:32,32;display:inline\n"
                             "end_custom_tabs\n"
                             "start_custom_tabs\n"
                             "add_custom_button|tab_two|image:interface/cross.hxtex;image_size:32,32;display:inline\n"
                             "end_custom_tabs\n"
                             "add_custom_button|stay|image:interface/cross.hxtex;display:block\n"
                             "end_dialog|first||\n";
    testsupport::ScreenSizeForTest screen(1024, 768);
    Connect();
    auto request = [this](const std::string& markup) {
        VariantList call;
        call.Get(0).SetString("OnDialogRequest");
        call.Get(1).SetString(markup);
        m_server.SendCall(call);
    };
    auto strips = [] {
        std::vector<Entity*> found;
        for (Entity* child : GetEntityRoot()->GetEntityByName("GUI")->GetChildren()) {
            if (child->GetName() == "DialogTabs")
                found.push_back(child);
        }
        return found;
    };
    // Each strip stands above the dialog, placed by its own height.
    auto expectAboveTheDialog = [](Entity* strip) {
        Entity* dialog = GetEntityRoot()->GetEntityByName("GenericDialog");
        ASSERT_NE(dialog, nullptr);
        ASSERT_NE(LastDialogElement(strip), nullptr);
        const CL_Vec2<float> size = dialog->GetVar("actualSize2D")->GetVector2();
        const float stripHeight = GetSize2DEntity(LastDialogElement(strip)).y;
        EXPECT_FLOAT_EQ(GetPos2DEntity(strip).x, (GetScreenWidthF() - size.x) * 0.5f + MapXFrom1024(8.0f));
        EXPECT_FLOAT_EQ(GetPos2DEntity(strip).y,
                        (GetScreenHeightF() - size.y) * 0.5f - MapYFrom768(2.0f) - stripHeight * 0.5f);
        EXPECT_LT(GetPos2DEntity(strip).y, GetPos2DEntity(dialog).y);
    };
    request(tabs);
    ASSERT_TRUE(RunUntil([&] { return strips().size() == 2u; }));
    RunFor(900);
    for (Entity* strip : strips())
        expectAboveTheDialog(strip);
    Press(GetEntityRoot()->GetEntityByName("tab_one"));
    EXPECT_EQ(Answers(), std::vector<std::string>{"action|dialog_return\ndialog_name|first\nbuttonClicked|tab_one\n\n"});
    EXPECT_TRUE(strips().empty()) << "both strips close with their dialog";

    // Within the strips' fade the next tabbed dialog opens; its strip stands above it.
    request("start_custom_tabs\n"
            "add_custom_button|tab_three|image:interface/cross.hxtex;image_size:32,32;display:inline\n"
            "end_custom_tabs\n"
            "end_dialog|second||\n");
    ASSERT_TRUE(RunUntil([&] { return strips().size() == 1u; }, 20));
    RunFor(900);
    Entity* strip = strips().front();
    expectAboveTheDialog(strip);
    EXPECT_EQ(GetEntityRoot()->GetEntityByName("tab_one"), nullptr);
    EXPECT_EQ(GetEntityRoot()->GetEntityByName("tab_two"), nullptr) << "no button of the first dialog is left";
    Press(strip->GetEntityByName("tab_three"));
    EXPECT_EQ(Answers().back(), "action|dialog_return\ndialog_name|second\nbuttonClicked|tab_three\n\n");
}

TEST_F(DialogSessionTest, CounterLabelFollowsItsInputAndTheClockIsNamed)
{
    Connect();
    Entity* dialog = OpenDialog("add_text_box_input|story|_|hello|100|2\n"
                                "add_label_with_counter|small|0/100|left|story\n"
                                "add_clock|0:30|big|center\n");
    ASSERT_NE(dialog, nullptr);
    EXPECT_NE(dialog->GetEntityByName("_clock_"), nullptr);
    Entity* input = dialog->GetEntityByName("multi_input_string|story");
    ASSERT_NE(input, nullptr);
    input->GetComponentByName("InputAreaRender")->GetVar("text")->SetString("hi");
    Entity* counter = nullptr;
    for (Entity* child : DialogElements(dialog->GetEntityByName("scroll_child"))) {
        if (child->GetComponentByName("CountCharacters"))
            counter = child;
    }
    ASSERT_NE(counter, nullptr);
    EXPECT_EQ(counter->GetComponentByName("TextBoxRender")->GetVar("text")->GetString(), "002/100");
}

// Over the world select menu a dialog darkens it and takes its buttons until it closes.
TEST_F(DialogSessionTest, DialogOverTheWorldSelectMenuGivesItBack)
{
    Connect();
    Entity* worldSelect = GetEntityRoot()->GetEntityByName("GUI")->AddEntity(new Entity("WorldSelectMenu"));
    Entity* world = CreateTextButtonEntity(worldSelect, "START", 10.0f, 10.0f, "START");
    VariantList call;
    call.Get(0).SetString("OnDialogRequest");
    call.Get(1).SetString("add_quick_exit\nadd_label|big|Hi|left\nend_dialog|plain||OK\n");
    m_server.SendCall(call);
    ASSERT_TRUE(RunUntil([&] { return worldSelect->GetEntityByName("GenericDialog") != nullptr; }));
    EXPECT_NE(worldSelect->GetEntityByName("WorldFader"), nullptr);
    EXPECT_TRUE(IsButtonDisabledEntity(world));
    RunFor(900);
    Entity* ok = worldSelect->GetEntityByName("button_ok");
    Press(ok);
    // The menu takes presses again at once; the dialog shrinking away over it takes none.
    EXPECT_FALSE(IsButtonDisabledEntity(world));
    EXPECT_TRUE(IsButtonDisabledEntity(ok));
    EXPECT_TRUE(IsButtonDisabledEntity(worldSelect->GetEntityByName("button_quick_exit")));
    RunFor(1000);
    EXPECT_FALSE(IsButtonDisabledEntity(world));
    EXPECT_EQ(worldSelect->GetEntityByName("DialogParent"), nullptr);
}

// The server closing a dialog whose item picker is open closes the picker too.
TEST_F(DialogSessionTest, ClosingTheDialogClosesItsItemPicker)
{
    Connect();
    Entity* dialog = OpenDialog("add_item_picker|gift|Give|Pick an item\nend_dialog|pick||OK\n");
    ASSERT_NE(dialog, nullptr);
    Press(dialog->GetEntityByName("item_picker_gift"));
    RunFor(100);
    ASSERT_NE(GetEntityRoot()->GetEntityByName("ItemPick"), nullptr);
    GenericDialogClose(nullptr, false, false);
    RunFor(1000);
    EXPECT_EQ(GetEntityRoot()->GetEntityByName("ItemPick"), nullptr);
    EXPECT_EQ(GetEntityRoot()->GetEntityByName("GenericDialog"), nullptr);
    EXPECT_EQ(GameLogic()->m_itemPickMode, 0);
}

TEST_F(DialogSessionTest, ClosingWithoutADialogPlaysNothingAndKeepsGoing)
{
    Connect();
    GenericDialogClose(nullptr, true, true);
    EXPECT_EQ(GameLogic()->m_dialogState, 0);
    EXPECT_EQ(CreateGenericDialog(nullptr, "add_label|big|x|y"), nullptr);
}

// The report dialogs' answers are also posted to the report service over https, signed with the
// player's id and the salt; a dialog input of the same name never replaces the id the token covers.
// The player sees nothing of it, and the request's component goes once the request has ended.
TEST_F(DialogSessionTest, ReportDialogsArePostedToTheReportService)
{
    testsupport::TestAuthorityTrust trust;
    cstest::LoopbackHttpServer service(cstest::TestPki::get().services);
    for (const char* path : {"/r/api/v1/report/world", "/r/api/v1/report/user"})
        service.route(path, {cstest::ScriptedResponse::withBody(200, "ok")});
    m_app->GetShared()->GetVar("report_service")->SetString(service.url("/r/", "localhost"));
    m_app->GetShared()->GetVar("report_salt")->SetString("s4lt-10chr");
    Connect();
    EnterWorldAsPlayerSeven();
    const std::string token = ReportToken("7", "s4lt-10chr");
    EXPECT_EQ(token, "9FE4EDFD298FFD29DC3EB63522211429");

    struct ReportCase {
        const char* markup;
        const char* target;
        std::string body;
    };
    const ReportCase cases[] = {
        {"add_text_input|reason|Why:|griefing here|50\nadd_text_input|bram_id||99|5\nend_dialog|worldreport||OK\n",
         "/r/api/v1/report/world",
         "%5Fbram%5Ftoken=" + token + "&bram%5Fid=7&reason=griefing+here&world%5Fname=GARDEN"},
        {"embed_data|n|42\nadd_checkbox|spam|Spam|1\nend_dialog|reportthisplayer||OK\n",
         "/r/api/v1/report/user",
         "%5Fbram%5Ftoken=" + token + "&bram%5Fid=7&reported%5Fbram%5Fid=42&spam=1"},
    };
    for (const ReportCase& test : cases) {
        SCOPED_TRACE(test.target);
        const size_t before = service.requests().size();
        Press(OpenDialog(test.markup)->GetEntityByName("button_ok"));
        ASSERT_TRUE(RunUntilAnswered([&] { return service.requests().size() > before; }, "the report's request"));
        const cstest::ReceivedRequest request = service.requests().back();
        EXPECT_EQ(request.method, "POST");
        EXPECT_EQ(request.target, test.target);
        EXPECT_EQ(request.serverName, "localhost");
        EXPECT_EQ(request.header("Content-Type"), "application/x-www-form-urlencoded");
        EXPECT_EQ(request.body, test.body);
        ASSERT_TRUE(RunUntilAnswered([] { return GetEntityRoot()->GetComponentByName(kWebReportComponentName) == nullptr; },
                                     "the report to end"));
    }
    EXPECT_FALSE(Logged("s4lt-10chr"));
    EXPECT_FALSE(Logged("ERROR: `4"));
}

// No report without a salt, to a plain http address off the loopback interface, or to a service
// whose certificate is not trusted (which hears nothing of it).
TEST_F(DialogSessionTest, OtherDialogsAndUnusableServicesPostNoReport)
{
    testsupport::TestAuthorityTrust trust;
    cstest::LoopbackHttpServer service(cstest::TestPki::get().services);
    cstest::LoopbackHttpServer untrusted(cstest::TestPki::get().rogue);
    const std::string secure = service.url("/", "localhost");
    struct QuietCase {
        const char* returnName;
        std::string address;
        const char* salt;
        const char* logged;
    };
    const QuietCase cases[] = {
        {"worldreports", secure, "salt", ""},
        {"worldreport", secure, "", "No report posted: the report service's address or salt is not set"},
        {"worldreport", "http://example.org/", "salt",
         "No web report sent to http://example.org/: plain http is only used on the loopback interface"},
        {"worldreport", untrusted.url("/", "localhost"), "salt",
         "TLS handshake with localhost failed: the server's certificate was refused"},
    };
    Connect();
    EnterWorldAsPlayerSeven();
    for (const QuietCase& test : cases) {
        SCOPED_TRACE(test.address + " " + test.returnName);
        m_app->GetShared()->GetVar("report_service")->SetString(test.address);
        m_app->GetShared()->GetVar("report_salt")->SetString(test.salt);
        Press(OpenDialog(std::string("end_dialog|") + test.returnName + "||OK\n")->GetEntityByName("button_ok"));
        RunFor(1500);
        ASSERT_TRUE(RunUntilAnswered([] { return GetEntityRoot()->GetComponentByName(kWebReportComponentName) == nullptr; },
                                     "the report to end"));
        if (*test.logged) {
            EXPECT_TRUE(Logged(test.logged));
        }
    }
    EXPECT_TRUE(service.requests().empty());
    EXPECT_TRUE(untrusted.requests().empty());
}

// In a world the server learns that the player is in a dialog and when the dialog is gone; a
// button that opens a world asks the server for it and closes the community hub. Opening lets go of
// the direction the player held, so the avatar does not walk on under the dialog.
TEST_F(DialogSessionTest, HeldInputActivityStateAndOpeningAWorld)
{
    Connect();
    EnterWorldAsPlayerSeven();
    m_server.TakeReceived();
    auto* controller = static_cast<NetControllerLocal*>(GameLogic()->GetLocalPlayer()->GetController());
    ASSERT_NE(controller, nullptr);
    controller->OnInput(kVirtualKeyRight, true);
    ASSERT_NE(controller->m_rightPressTime, 0u);
    Entity* hub = GetEntityRoot()->GetEntityByName("GUI")->AddEntity(new Entity("CommunityHubContainer"));
    hub = hub->AddEntity(new Entity("CommunityHubMenu"));
    hub->AddEntity(new Entity("scroll"))->AddEntity(new Entity("scroll_child"));
    Entity* dialog = OpenDialog("add_url_button|w|Go|x|OPENWORLD|BEACH\n");
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(controller->m_rightPressTime, 0u);
    Press(dialog->GetEntityByName("_button_w"));
    RunFor(100);
    std::vector<int32_t> activity;
    std::vector<std::string> texts;
    for (const testsupport::ReceivedMessage& message : m_server.TakeReceived()) {
        if (message.type == NET_MESSAGE_ZEZU_PACKET && message.Packet().packetType == ZEZU_ACTIVITY_STATE)
            activity.push_back(message.Packet().tileX);
        else if (message.type == NET_MESSAGE_GAME_TEXT)
            texts.push_back(message.Text());
    }
    EXPECT_EQ(activity, (std::vector<int32_t>{2, 0}));
    EXPECT_EQ(texts, std::vector<std::string>{"action|join_request\nname|BEACH\ninvitedWorld|0\n"});
    EXPECT_EQ(hub->GetName(), "CommunityHubMenuClosing");
}

// A web address with a prompt is opened only once the player chooses Launch on the pop-up.
TEST_F(DialogSessionTest, WebAddressWithAPromptAsksFirst)
{
    Connect();
    m_app->SetConsentAnswer(true);
    const size_t openedBefore = m_system.WebPages().Opened().size();
    Entity* dialog = OpenDialog("add_url_button|u|Go|x|https://example.org/page|Visit the page?\n");
    ASSERT_NE(dialog, nullptr);
    Press(dialog->GetEntityByName("_button_u"));
    RunFor(100);
    EXPECT_EQ(m_system.WebPages().Opened().size(), openedBefore);
    Entity* popUp = GetEntityRoot()->GetEntityByName("PopUpMenu");
    ASSERT_NE(popUp, nullptr);
    RunFor(900);
    Press(popUp->GetEntityByName("url"));
    RunFor(100);
    ASSERT_EQ(m_system.WebPages().Opened().size(), openedBefore + 1);
    EXPECT_EQ(m_system.WebPages().Opened().back(), "https://example.org/page");
}

// A transmute list: per pair of existing items a text with the clothing slot and both names, the two
// icons in a blue frame that nothing presses, and the remove button; pairs with a missing item are
// left out.
TEST_F(DialogSessionTest, TransmuteListShowsEachExistingPair)
{
    testsupport::ItemsDatBuilder items;
    items.SetCount(14);
    items.Item(10).name = "Hat";
    items.Item(10).bodyPart = 0;
    items.Item(12).name = "Crown";
    ASSERT_TRUE(items.LoadInto(*GetItemInfoManager()));
    Connect();
    Entity* dialog = OpenDialog("add_label_with_icon_button_list|small|%s: %s looks like %s|left|rm_|itemID_transID|"
                                "10,12,99,12\n");
    testsupport::ClearItemDatabase();
    ASSERT_NE(dialog, nullptr);
    std::vector<std::string> texts;
    size_t icons = 0;
    for (Entity* child : DialogElements(dialog->GetEntityByName("scroll_child"))) {
        if (child->GetName() == "textbox")
            texts.push_back(child->GetComponentByName("TextBoxRender")->GetVar("text")->GetString());
        icons += child->GetName() == "tileIcon" && !child->IsTaggedForDeletion() ? 1 : 0;
    }
    EXPECT_EQ(texts, std::vector<std::string>{"`$HAT: Hat looks like Crown``"});
    EXPECT_EQ(icons, 2u);
    EXPECT_NE(dialog->GetEntityByName("_button_rm_10"), nullptr);
    EXPECT_EQ(dialog->GetEntityByName("_button_rm_99"), nullptr);
}

// A community button answers and leaves its dialog open; a top-world button opens its world (only
// with a local player) and closes the dialog.
TEST_F(DialogSessionTest, CommunityButtonsAnswerOrOpenTheirWorld)
{
    Connect();
    EnterWorldAsPlayerSeven();
    m_server.TakeReceived();
    Entity* dialog = OpenDialog("set_default_color|`o\nadd_community_button|hub|Hub|noflags\n"
                                "add_cmmnty_toprated_bttn|top|Top world|noflags|OPENWORLD|BEACH\n"
                                "end_dialog|community|Close||\n");
    ASSERT_NE(dialog, nullptr);
    Press(dialog->GetEntityByName("_button_hub"));
    EXPECT_EQ(Answers(), std::vector<std::string>{"action|dialog_return\ndialog_name|community\nbuttonClicked|hub\n\n"});
    EXPECT_NE(GetEntityRoot()->GetEntityByName("GenericDialog"), nullptr);

    Press(dialog->GetEntityByName("_button_top"));
    RunFor(100);
    EXPECT_NE(m_server.FindText("action|join_request\nname|BEACH\n"), nullptr);
    EXPECT_EQ(GetEntityRoot()->GetEntityByName("GenericDialog"), nullptr);
}

// A vending list reads each machine of the world by its tile index: the price either way round, the
// quantity and the Rediv Adizs inside; a machine without a price shows the template itself; tiles
// that are no vending machine, or not there, are left out, and outside a world nothing is built.
TEST_F(DialogSessionTest, VendingListShowsTheWorldsMachines)
{
    using testsupport::RecordBytes;
    constexpr uint16_t kMachine = 13;
    testsupport::ItemsDatBuilder items;
    items.SetCount(14);
    items.Item(10).name = "Hat";
    items.Item(12).name = "Crown";
    items.Item(kMachine).name = "Vending Machine";
    ASSERT_TRUE(items.LoadInto(*GetItemInfoManager()));
    Connect();
    const std::string markup =
        "add_label_with_icon_button_list|small|Empty machine|left|vend_|mapIndex_vendPrice_wl_count|"
        "9,10,0,0,10,-5,3,12,11,0,0,0,12,4,0,0,999,1,0,0\n";
    Entity* outside = OpenDialog(markup);
    ASSERT_NE(outside, nullptr);
    EXPECT_EQ(outside->GetEntityByName("label"), nullptr);
    GenericDialogClose(nullptr, false, false);
    RunFor(600);

    testsupport::WorldBlobBuilder blob(8, 6);
    blob.Name("MARKET");
    blob.TileWithExtra(1, 1, kMachine, RecordBytes().U8(24).U32(10).I32(10));
    blob.TileWithExtra(2, 1, kMachine, RecordBytes().U8(24).U32(12).I32(-5));
    blob.TileWithExtra(3, 1, kMachine, RecordBytes().U8(24).U32(12).I32(0));
    blob.TileWithExtra(4, 1, kMachine, RecordBytes().U8(2).Str("A sign").I32(-1));
    m_server.SendWorld(blob.Build());
    ASSERT_TRUE(RunUntil([&] { return GameLogic()->GetWorld() != nullptr; }));
    Entity* dialog = OpenDialog(markup);
    testsupport::ClearItemDatabase();
    ASSERT_NE(dialog, nullptr);
    std::vector<std::string> texts;
    for (Entity* child : DialogElements(dialog->GetEntityByName("scroll_child"))) {
        if (child->GetName() == "label")
            texts.push_back(child->GetComponentByName("TextBoxRender")->GetVar("text")->GetString());
    }
    EXPECT_EQ(texts, (std::vector<std::string>{
                         "`$Cost: 10 x `8Rediv Adiz(s)`` to get 1 x `2Hat````",
                         "`$(Quantity:12) Cost: 1 x `8Rediv Adiz(s)`` to get 5 x `2Crown`` (`83 Rediv Adiz(s)`` "
                         "inside.)``",
                         "`$Empty machine``",
                     }));
    for (const char* button : {"_button_vend_9", "_button_vend_10", "_button_vend_11"})
        EXPECT_NE(dialog->GetEntityByName(button), nullptr) << button;
    for (const char* button : {"_button_vend_12", "_button_vend_999"})
        EXPECT_EQ(dialog->GetEntityByName(button), nullptr) << button;
}

// The check boxes and check icons of one dialog are one group, wherever their lines put them: its
// "max_checks" refuses a further tick once that many are ticked, its "min_checks" the last untick.
// A box is pressed, then OK, and the answer says what stayed ticked.
TEST_F(DialogSessionTest, CheckBoxesOfADialogAreOneGroup)
{
    const struct {
        const char* what;
        const char* markup;
        const char* tapped;
        const char* answered;
    } cases[] = {
        {"at most one ticked", "max_checks|1\nadd_checkbox|a|First|1\nadd_checkbox|b|Second|0\n", "input_checkbox|b",
         "a|1\nb|0\n"},
        {"at least one ticked", "min_checks|1\nadd_checkbox|a|First|1\nadd_checkbox|b|Second|0\n", "input_checkbox|a",
         "a|1\nb|0\n"},
        {"icons and boxes alike", "max_checks|1\nadd_checkbox|a|First|1\nadd_checkicon|k|Hat|o|2||0\n",
         "input_checkicon|k", "a|1\nk|0\n"},
        {"no limit", "add_checkbox|a|First|1\nadd_checkbox|b|Second|0\n", "input_checkbox|b", "a|1\nb|1\n"},
    };
    Connect();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        m_server.TakeReceived();
        VariantList call;
        call.Get(0).SetString("OnDialogRequest");
        call.Get(1).SetString(std::string(c.markup) + "end_dialog|group|Cancel|OK|\n");
        m_server.SendCall(call);
        ASSERT_TRUE(RunUntil([] { return GetEntityRoot()->GetEntityByName("GenericDialog") != nullptr; }))
            << "the dialog to open";
        Entity* dialog = GetEntityRoot()->GetEntityByName("GenericDialog");
        Entity* ok = dialog->GetEntityByName("button_ok");
        ASSERT_NE(ok, nullptr);
        ASSERT_TRUE(RunUntil([&] { return !IsButtonDisabledEntity(ok); })) << "the dialog's buttons to work";
        Press(dialog->GetEntityByName(c.tapped));
        Press(ok);
        EXPECT_EQ(Answers(), std::vector<std::string>{std::string("action|dialog_return\ndialog_name|group\n") +
                                                      c.answered});
        ASSERT_TRUE(RunUntil([] { return GetEntityRoot()->GetEntityByName("GenericDialogClosing") == nullptr; }))
            << "the dialog to close";
    }
}


// A row marker ends a line of icons and vanishes: the dialog is fitted to the elements that stay,
// as wide as without the marker, its content measured from its first element.
TEST_F(DialogSessionTest, ADialogIsFittedToTheElementsThatStay)
{
    testsupport::ScreenSizeForTest screen(1024, 768);
    Connect();
    const auto open = [&](const std::string& middle) {
        VariantList call;
        call.Get(0).SetString("OnDialogRequest");
        call.Get(1).SetString("add_label|small|Hi|left|\n" + middle + "add_label|small|There|left|\nend_dialog|m|Cancel|OK|\n");
        m_server.SendCall(call);
        EXPECT_TRUE(RunUntil([] { return GetEntityRoot()->GetEntityByName("GenericDialog") != nullptr; }))
            << "the dialog to open";
        return GetEntityRoot()->GetEntityByName("GenericDialog");
    };
    const auto close = [&] {
        GenericDialogClose(nullptr, false, false);
        EXPECT_TRUE(RunUntil([] { return GetEntityRoot()->GetEntityByName("GenericDialogClosing") == nullptr; }))
            << "the dialog to close";
    };
    Entity* plain = open("");
    ASSERT_NE(plain, nullptr);
    const float plainWidth = plain->GetVar("actualSize2D")->GetVector2().x;
    close();
    for (const char* marker : {"add_button_with_icon||END_LIST|noflags|0||\n", "add_checkicon|e|END_ROW|o|2||0\n"}) {
        SCOPED_TRACE(marker);
        Entity* dialog = open(marker);
        ASSERT_NE(dialog, nullptr);
        EXPECT_FLOAT_EQ(dialog->GetVar("actualSize2D")->GetVector2().x, plainWidth);
        Entity* content = dialog->GetEntityByName("scroll_child");
        Entity* first = content->GetEntityByName("label");
        ASSERT_NE(first, nullptr);
        const CL_Rect<float> extent = MeasureEntityAndChildren(content, nullptr, true);
        EXPECT_FLOAT_EQ(extent.left, GetPos2DEntity(first).x);
        EXPECT_FLOAT_EQ(extent.top, GetPos2DEntity(first).y);
        close();
    }
}

}  // namespace
