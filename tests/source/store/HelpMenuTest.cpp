// The help and club rewards menus over the running application: their panels and side buttons on two
// screens, the mark-up's lines and their errors, the two-a-row grid, the help entries' highlight and
// link pop-up, the presses that are held or change nothing, the club's legend input, the closing, and
// the server's requests with the disconnection that closes both menus.
#include "engine/core/EntityComponent.h"
#include "engine/core/FunctionObject.h"
#include "engine/core/VariantList.h"
#include "engine/gui/EntityAccessors.h"
#include "engine/util/ScreenUtils.h"
#include "source/session/GameLogicComponent.h"
#include "source/store/HelpMenu.h"
#include "tests/source/store/StoreAppTest.h"
#include "tests/support/engine/FontFile.h"
#include "tests/support/engine/ShownText.h"
#include "tests/support/engine/TestRenderer.h"
#include "tests/support/engine/TextureFileImage.h"
#include "tests/support/game/LoopbackGameServer.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace {

// The two menus' names and the values that tell them apart.
struct GridMenu {
    // Names the menu in the failure traces; no lookup uses it.
    const char* label;
    Entity* (*create)(Entity*, const std::string&);
    void (*close)();
    // Parent of the panel. It keeps its name while the menu closes, so a test that waits for the
    // end of the closing looks for this one to be gone, not for the panel.
    const char* container;
    const char* panel;
    const char* closing;
    // Share of the free width right of the description that a side button asks for: 1.4 overruns
    // the window's edge and is cut there, 1.0 fits.
    float buttonWidthFactor;
};

const GridMenu kHelp{"help", &CreateHelpMenu, &CloseHelpMenu, "HelpMenuContainer", "HelpMenu", "HelpMenuClosing",
                     1.4f};
const GridMenu kClub{"club", &CreateClubRewardsMenu, &CloseClubRewardsMenu, "CorclubMenuContainer", "CorclubMenu",
                     "CorclubMenuClosing", 1.0f};

// Brings the client up to an accepted logon against the loopback server, so each test can open the
// menus either by calling the create functions on m_gui or by a server request. Failures in the
// constructor are EXPECTs because gtest's ASSERT macros return, which a constructor does not
// allow.
class HelpMenuTest : public StoreAppTest {
protected:
    HelpMenuTest()
    {
        // The pictures and the font file are written before StartClient, so they are in place for
        // whatever the running client loads.
        WritePicture("interface/test_help.hxtex", 512, 256);
        WritePicture("interface/large/store_buttons.hxtex", 256, 128);
        WritePicture("interface/cash_icon_overlay.hxtex", 64, 64);
        const std::vector<uint8_t> font = testsupport::MakeFontFile(testsupport::TexturedSimpleTestFont());
        WriteProgramText("interface/test_font.hxfont", std::string(font.begin(), font.end()));
        StartClient(&m_server);
        // The font slots belong to m_app, so they can be filled only after StartClient; each slot
        // gets the same test font.
        for (int i = 0; i < BaseApp::kFontCount; ++i)
            EXPECT_TRUE(m_app->GetFont(i)->Load("interface/test_font.hxfont"));
        // The accept below answers the client's logon, so it must not go out before the server has
        // received the text with the requested name.
        EXPECT_TRUE(RunUntil([&] { return m_server.FindText("requestedName|") != nullptr; }));
        m_server.SendLogonAccept("proto=150");
        RunFor(100);
        m_gui = Find("WorldSpecificGUI");
        EXPECT_NE(m_gui, nullptr);
    }
    // The selected name and the screen size live outside the fixture and would leak into the next
    // test: one test leaves "Back" as the name, others end on a different screen size.
    ~HelpMenuTest() override
    {
        HelpMenuSelectedName().clear();
        SetupScreenInfo(1024, 768, 0);
    }

    // Makes an opaque picture of one colour; the tests look at sizes and names, not at its pixels.
    void WritePicture(const std::string& name, int32_t width, int32_t height)
    {
        const std::vector<uint8_t> bytes = testsupport::MakePictureTextureFile(
            width, height, width, height, true,
            [](int32_t, int32_t) { return testsupport::PictureColor{200, 120, 40, 255}; });
        WriteProgramText(name, std::string(bytes.begin(), bytes.end()));
    }

    // Holds the entries of the mark-up as its children. The panel must be open: once closing has
    // started it is no longer found under its name, and this would go through a null pointer.
    Entity* List(const GridMenu& menu) { return Find(menu.panel)->GetEntityByName("scroll_child"); }

    // Calls the button's own handler directly, with no touch position involved, then runs one
    // frame so that what the press changed can be checked. A null button fails the test but
    // returns only from this helper; the caller goes on.
    void Press(Entity* button)
    {
        ASSERT_NE(button, nullptr);
        VariantList press;
        // The handler takes the pressed entity from parameter 1; parameter 0 stays unset.
        press.Get(1).SetEntity(button);
        button->GetFunction("OnButtonSelected")->Call(&press);
        Frame();
    }

    static std::string TextOf(Entity* entity) { return testsupport::ShownText(entity); }

    // Sends the request through the server connection, name first and mark-up second, and allows
    // 100 ms for the client to receive and run it.
    void ServerCall(const std::string& name, const std::string& markup)
    {
        VariantList call;
        call.Get(0).SetString(name);
        call.Get(1).SetString(markup);
        m_server.SendCall(call);
        RunFor(100);
    }

    // Builds one complete entry line. Button("h") gives "add_button|h|Shown
    // h|interface/test_help.hxtex|About|1|0|x" and a line end; without the last field the line
    // would be rejected as having wrong parameters.
    static std::string Button(const std::string& name, const std::string& description = "About")
    {
        return "add_button|" + name + "|Shown " + name + "|interface/test_help.hxtex|" + description + "|1|0|x\n";
    }

    // As a member it is constructed before the constructor's body runs, so the renderer exists by
    // the time StartClient is called.
    testsupport::TestRenderer m_renderer{m_program.Path(), 1024, 768};
    testsupport::LoopbackGameServer m_server;
    Entity* m_gui = nullptr;
};

TEST_F(HelpMenuTest, PanelsAndSideButtonsFollowTheScreen)
{
    // The help menu's buttons ask for more than the width left of the window and are cut at its edge.
    struct Case {
        const GridMenu* menu;
        int32_t width;
        int32_t height;
        bool cutAtTheEdge;
    };
    const Case cases[] = {{&kHelp, 1024, 768, true}, {&kClub, 1024, 768, false},
                          {&kHelp, 1920, 1080, true}, {&kClub, 1920, 1080, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.menu->label) + " " + std::to_string(c.width));
        // Must come before the menu is created and before the MapXFrom1024 calls below, since both
        // the layout and the expected numbers depend on the current screen.
        SetupScreenInfo(c.width, c.height, 0);
        Entity* panel = c.menu->create(m_gui, Button("https://example.org/a"));
        ASSERT_NE(panel, nullptr);
        EXPECT_EQ(panel->GetName(), c.menu->panel);
        EXPECT_EQ(panel->GetParent()->GetName(), c.menu->container);
        const float w = static_cast<float>(c.width);
        const float h = static_cast<float>(c.height);
        const float m = MapXFrom1024(10.0f);
        EXPECT_EQ(GetPos2DEntity(panel), CL_Vec2<float>(m, 2.4f * m));
        EXPECT_FLOAT_EQ(GetSize2DEntity(panel).y, 21.0f) << "the panel grows from a height of 21";
        // Positions and sizes are compared only after the panel has grown and the buttons have
        // slid in.
        RunFor(1100);
        const float a = MapXFrom1024(12.0f);
        // Worked for 1024 wide, with 12 and 10 unscaled: tw = 890.88 - 12 = 878.88, and freeWidth
        // = 1024 - (24 + 878.88 + 10) = 111.12.
        const float tw = 0.87f * w - a;
        const float freeWidth = w - (2.0f * a + tw + 10.0f);
        Entity* back = Find("ButtonBG")->GetEntityByName("Back");
        Entity* select = Find("ButtonBG")->GetEntityByName("Select");
        ASSERT_NE(back, nullptr);
        ASSERT_NE(select, nullptr);
        // At 1024 wide the buttons start at 898.88 and may reach 1012, which leaves 113.12. Help
        // asks for 1.4 * 111.12 = 155.57 and is cut to 113.12; club asks for 111.12 and keeps it.
        const float bx = 0.87f * w - a + m + 10.0f;
        const float rightEdge = w - a;
        const float asked = c.menu->buttonWidthFactor * freeWidth;
        // Checks the table's flag against the geometry, so a changed factor or margin shows up
        // here and not as a puzzling width below.
        EXPECT_EQ(bx + asked > rightEdge, c.cutAtTheEdge);
        for (Entity* button : {select, back}) {
            SCOPED_TRACE(button->GetName());
            EXPECT_NEAR(GetSize2DEntity(button).x, c.cutAtTheEdge ? rightEdge - bx : asked, 0.01f);
            EXPECT_NEAR(GetSize2DEntity(button).y, 0.6f * freeWidth, 0.01f);
            EXPECT_NEAR(GetPos2DEntity(button).x, bx, 0.01f) << "slid in to its place";
        }
        EXPECT_NEAR(GetPos2DEntity(select).y, h - 0.26f * h - a, 0.01f);
        EXPECT_NEAR(GetPos2DEntity(back).y, h - a, 0.01f) << "the Back button's lower edge meets the description's";
        // The text a menu shows when its mark-up sets no description.
        EXPECT_EQ(TextOf(Find("DescriptionText")), "Poopy");
        c.menu->close();
        RunFor(600);
        EXPECT_EQ(Find(c.menu->container), nullptr);
    }
}

TEST_F(HelpMenuTest, MarkupLinesBuildEntriesOrAreSkipped)
{
    // A null logged or console text means that the case makes no check of the log, not that the
    // log must be empty.
    struct Case {
        std::string markup;
        std::vector<std::string> helpNames;
        // Club entries carry the suffix "1" on the name from the mark-up, so an empty name becomes
        // "1".
        std::vector<std::string> clubNames;
        const char* description;
        const char* logged;
        const char* console;
    };
    // In order: two good lines; a line one field short; a description whose <CR> stays as text
    // while the real line end is dropped; a command without its value, an unknown one and one in
    // capitals, which build nothing; a missing picture followed by a good line; and an empty name,
    // which still builds an entry.
    const Case cases[] = {
        {"add_button|a|A|interface/test_help.hxtex|d|0|0|x\nadd_button|b|B|interface/test_help.hxtex|d|0|0|x\n",
         {"a", "b"},
         {"a1", "b1"},
         "Poopy",
         nullptr,
         nullptr},
        {"add_button|a|A|interface/test_help.hxtex|d|0|0\n", {}, {}, "Poopy", "Error with add_button parms", nullptr},
        {"set_description_text|Read<CR>me\r\n", {}, {}, "Read<CR>me", nullptr, nullptr},
        {"set_description_text\nadd_label|x\nADD_BUTTON|a|A|interface/test_help.hxtex|d|0|0|x\n",
         {},
         {},
         "Poopy",
         nullptr,
         nullptr},
        {"add_button|gone|G|interface/missing.hxtex|d|0|0|x\n" + Button("kept"),
         {"kept"},
         {"kept1"},
         "Poopy",
         nullptr,
         "Error loading"},
        {"add_button||A|interface/test_help.hxtex|d|0|0|x\n", {""}, {"1"}, "Poopy", nullptr, nullptr},
    };
    for (const GridMenu* menu : {&kHelp, &kClub}) {
        for (const Case& c : cases) {
            SCOPED_TRACE(menu->label + (": " + c.markup));
            // Without this, an error logged by an earlier case would satisfy the Logged checks of
            // this one.
            m_system.DebugOutput().Clear();
            ASSERT_NE(menu->create(m_gui, c.markup), nullptr);
            std::vector<std::string> names;
            // Children are compared in order, so entries must also stand in the order of their
            // lines.
            for (Entity* child : List(*menu)->GetChildren())
                names.push_back(child->GetName());
            EXPECT_EQ(names, menu == &kHelp ? c.helpNames : c.clubNames);
            EXPECT_EQ(TextOf(Find("DescriptionText")), c.description);
            if (c.logged) {
                EXPECT_TRUE(Logged(c.logged));
            }
            if (c.console) {
                EXPECT_TRUE(Logged(c.console)) << "printed to the console, which also logs it";
            }
            if (!names.empty()) {
                EXPECT_EQ(GetPos2DEntity(List(*menu)->GetChildren().front()), CL_Vec2<float>(5.0f, 5.0f))
                    << "a skipped entry leaves the cursor where it was";
            }
            EXPECT_EQ(List(*menu)->GetVar("embed_data")->GetString(), "");
            menu->close();
            // Lets the closing finish, so the next case's lookups by name cannot meet entities of
            // this menu.
            RunFor(600);
        }
    }
}

TEST_F(HelpMenuTest, EntriesCarryTheirFieldsAndClubRewardsTheRewardsPage)
{
    ASSERT_NE(CreateHelpMenu(m_gui, "add_button|https://example.org/h|Shown|interface/test_help.hxtex|Desc|1|0|x\n"),
              nullptr);
    Entity* entry = List(kHelp)->GetEntityByName("https://example.org/h");
    ASSERT_NE(entry, nullptr);
    // In the help menu the entry's name doubles as its link.
    EXPECT_EQ(entry->GetVar("URL")->GetString(), "https://example.org/h");
    EXPECT_EQ(entry->GetVar("description")->GetString(), "Desc");
    EXPECT_EQ(entry->GetVar("displayName")->GetString(), "Shown");
    EXPECT_EQ(entry->GetComponentByName("OverlayRender")->GetVar("frameX")->GetUint32(), 1u);
    CloseHelpMenu();
    RunFor(600);

    // Has to be set before the menu is created, because the entries are given their URL as they
    // are built.
    m_app->GetShared()->GetVar("clubRewardsPageURL")->SetString("https://example.org/rewards");
    ASSERT_NE(CreateClubRewardsMenu(m_gui, Button("abc") + "add_button||E|interface/test_help.hxtex|d|0|0|x\n"),
              nullptr);
    Entity* reward = List(kClub)->GetEntityByName("abc1");
    ASSERT_NE(reward, nullptr);
    EXPECT_EQ(reward->GetVar("URL")->GetString(), "https://example.org/rewards");
    // An entry with an empty name gets no link, although the shared rewards page is set.
    EXPECT_EQ(List(kClub)->GetEntityByName("1")->GetVar("URL")->GetString(), "");
    Press(reward);
    EXPECT_TRUE(Logged("Clicked abc1 entity at"));
    EXPECT_EQ(Find("PopUpMenu"), nullptr) << "a reward's press does nothing more";
    EXPECT_TRUE(m_system.WebPages().Opened().empty());
}

// Entries go two a row: a cell is half the row (less 5), the row capped at 1200 on wide screens.
TEST_F(HelpMenuTest, EntriesFlowTwoARow)
{
    // Width given is (row - 5) / 2. A row of 1000 gives 497.5. On the 1920 screen the row of 2000
    // is first capped to 1200, giving 597.5; a 1200 screen is not yet wide, so its 2000 stays and
    // gives 997.5.
    struct Case {
        int32_t screenWidth;
        float rowWidth;
        float cellWidth;
    };
    const Case cases[] = {{1024, 1000.0f, 497.5f}, {1920, 2000.0f, 597.5f}, {1200, 2000.0f, 997.5f}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.screenWidth);
        SetupScreenInfo(c.screenWidth, 768, 0);
        for (auto add : {&AddHelpMenuButton, &AddClubRewardsButton}) {
            Entity list;
            // Shared by the three calls: each add places its entry at the cursor and moves it on,
            // so the order of the calls decides the places.
            CL_Vec2<float> cursor{5.0f, 5.0f};
            std::vector<Entity*> added;
            for (const char* name : {"one", "two", "three"})
                added.push_back(add(&list, &cursor, {c.rowWidth, 500.0f}, name, "N", "interface/test_help.hxtex", "d",
                                    0, 0, ""));
            ASSERT_NE(added[2], nullptr);
            EXPECT_FLOAT_EQ(GetSize2DEntity(added[0]).x, c.cellWidth);
            EXPECT_FLOAT_EQ(GetSize2DEntity(added[0]).y, c.cellWidth / 2.0f);
            EXPECT_EQ(GetPos2DEntity(added[0]), CL_Vec2<float>(5.0f, 5.0f));
            // With cells of 497.5 the second entry starts at 5 + 497.5 + 5 = 507.5; the third
            // wraps to x = 5 and y = 5 + 248.75 + 5 = 258.75.
            EXPECT_FLOAT_EQ(GetPos2DEntity(added[1]).x, 10.0f + c.cellWidth);
            EXPECT_EQ(GetPos2DEntity(added[2]), CL_Vec2<float>(5.0f, 10.0f + c.cellWidth / 2.0f));
        }
    }
}

TEST_F(HelpMenuTest, PressingAnEntryHighlightsItAndOffersItsLink)
{
    ASSERT_NE(CreateHelpMenu(m_gui, Button("https://example.org/a", "Go there?") + Button("https://example.org/b") +
                                        "add_button||Empty|interface/test_help.hxtex|d|0|0|x\n"),
              nullptr);
    RunFor(1100);
    Entity* first = List(kHelp)->GetEntityByName("https://example.org/a");
    Press(first);
    EXPECT_EQ(HelpMenuSelectedName(), "https://example.org/a");
    Entity* highlight = List(kHelp)->GetEntityByName("SelectedOverlay");
    ASSERT_NE(highlight, nullptr);
    // The highlight's position is the middle of the entry, not its corner.
    EXPECT_EQ(GetPos2DEntity(highlight), GetPos2DEntity(first) + GetSize2DEntity(first) / 2.0f);
    Entity* popUp = Find("PopUpMenu");
    ASSERT_NE(popUp, nullptr);
    EXPECT_EQ(TextOf(popUp->GetEntityByName("pop_up_text")), "Go there?");

    // While the pop-up is open the menu holds every press, Back too.
    Press(Find("ButtonBG")->GetEntityByName("Back"));
    EXPECT_NE(Find("HelpMenu"), nullptr);
    Press(popUp->GetEntityByName("url"));
    EXPECT_EQ(m_system.WebPages().Opened(), std::vector<std::string>{"https://example.org/a"});
    // The pop-up takes time to go, and until it has gone the menu would hold the next press.
    RunFor(600);
    ASSERT_EQ(Find("PopUpMenu"), nullptr);

    // A second entry: the old highlight fades away under another name.
    Press(List(kHelp)->GetEntityByName("https://example.org/b"));
    // Both highlights exist for a while; the renaming keeps a lookup of "SelectedOverlay" from
    // finding the fading one.
    EXPECT_NE(List(kHelp)->GetEntityByName("OldCrap"), nullptr);
    EXPECT_NE(List(kHelp)->GetEntityByName("SelectedOverlay"), nullptr);
    Press(Find("PopUpMenu")->GetEntityByName("cancel"));
    RunFor(600);
    EXPECT_EQ(m_system.WebPages().Opened().size(), 1u) << "Cancel opens nothing";
    EXPECT_EQ(List(kHelp)->GetEntityByName("OldCrap"), nullptr);

    // The empty name picks nothing, and Select then has no topic to open again: neither moves the
    // highlight or opens a pop-up.
    Entity* selected = List(kHelp)->GetEntityByName("SelectedOverlay");
    Press(List(kHelp)->GetEntityByName(""));
    EXPECT_EQ(HelpMenuSelectedName(), "");
    Press(Find("ButtonBG")->GetEntityByName("Select"));
    EXPECT_EQ(HelpMenuSelectedName(), "") << "Select is no topic";
    // Compares the entity itself, so a new highlight put at the same place would fail too.
    EXPECT_EQ(List(kHelp)->GetEntityByName("SelectedOverlay"), selected);
    EXPECT_EQ(Find("PopUpMenu"), nullptr);

    Press(Find("ButtonBG")->GetEntityByName("Back"));
    // The panel is renamed as soon as closing starts, so it is not found under its open name even
    // though it is still fading.
    EXPECT_EQ(Find("HelpMenu"), nullptr);
    EXPECT_NE(Find("HelpMenuClosing"), nullptr);
    RunFor(600);
    EXPECT_EQ(Find("HelpMenuContainer"), nullptr);
    EXPECT_EQ(HelpMenuSelectedName(), "Back") << "the last pressed name outlives the menu";
    // Closing must be harmless when no menu is left.
    CloseHelpMenu();
}

TEST_F(HelpMenuTest, TheClubMenuClosesOnBackAndOnLegendInputTwo)
{
    struct Case {
        const char* label;
        // A plain function pointer, so the lambdas cannot capture the fixture; those that press a
        // side button find it through GetEntityRoot and call its handler themselves.
        void (*press)(Entity* list);
        bool closes;
    };
    const Case cases[] = {
        {"legend 2",
         [](Entity* list) {
             VariantList input;
             // Parameter 2 carries the legend's number, and only the value 2 closes the menu; 0 or
             // an unset parameter leaves it open.
             input.Get(2).SetUint32(2);
             list->GetFunction("OnLegendInput")->Call(&input);
         },
         true},
        {"legend 0",
         [](Entity* list) {
             VariantList input;
             input.Get(2).SetUint32(0);
             list->GetFunction("OnLegendInput")->Call(&input);
         },
         false},
        {"legend unset",
         [](Entity* list) {
             VariantList input;
             list->GetFunction("OnLegendInput")->Call(&input);
         },
         false},
        {"Select",
         [](Entity* list) {
             VariantList press;
             Entity* select = GetEntityRoot()->GetEntityByName("ButtonBG")->GetEntityByName("Select");
             press.Get(1).SetEntity(select);
             select->GetFunction("OnButtonSelected")->Call(&press);
             (void)list;
         },
         false},
        {"Back",
         [](Entity* list) {
             VariantList press;
             Entity* back = GetEntityRoot()->GetEntityByName("ButtonBG")->GetEntityByName("Back");
             press.Get(1).SetEntity(back);
             back->GetFunction("OnButtonSelected")->Call(&press);
             (void)list;
         },
         true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        ASSERT_NE(CreateClubRewardsMenu(m_gui, Button("r")), nullptr);
        c.press(List(kClub));
        // Checked with no frame run in between: a closing press renames the panel within the call
        // itself.
        EXPECT_EQ(Find("CorclubMenu") == nullptr, c.closes);
        EXPECT_EQ(Find("CorclubMenuClosing") != nullptr, c.closes);
        // Ends the cases that left the menu open; for those already closing it is a second close,
        // which must do no harm.
        CloseClubRewardsMenu();
        RunFor(600);
        EXPECT_EQ(Find("CorclubMenuContainer"), nullptr);
    }
    EXPECT_EQ(HelpMenuSelectedName(), "") << "the club menu remembers no selection";
    CloseClubRewardsMenu();
}

TEST_F(HelpMenuTest, APageBuildsAtMostItsButtonCap)
{
    std::string markup;
    // Five lines over the cap of 500: the first 500 become entries, and the menu still opens.
    for (int i = 0; i < kGridMenuMaxButtons + 5; ++i)
        markup += "add_button|e" + std::to_string(i) + "|E|interface/test_help.hxtex|d|0|0|x\n";
    ASSERT_NE(CreateHelpMenu(m_gui, markup), nullptr);
    EXPECT_EQ(List(kHelp)->GetChildren().size(), static_cast<size_t>(kGridMenuMaxButtons));
    EXPECT_TRUE(Logged("The menu has more than 500 buttons; the rest are left out"));
    CloseHelpMenu();
    RunFor(600);
}

TEST_F(HelpMenuTest, ServerRequestsOpenMenusAndADisconnectionClosesBoth)
{
    ServerCall("OnHelpRequest", Button("h"));
    ASSERT_NE(Find("HelpMenu"), nullptr);
    ServerCall("OnHelpRequest", Button("h2"));
    ASSERT_NE(Find("HelpMenu"), nullptr);
    EXPECT_NE(Find("HelpMenu")->GetEntityByName("h2"), nullptr) << "the second request replaced the first menu";
    EXPECT_EQ(Find("HelpMenu")->GetEntityByName("h"), nullptr);
    CloseHelpMenu();
    // Had the second request stacked a menu on the first, one would still be found here.
    EXPECT_EQ(Find("HelpMenu"), nullptr) << "one close closes it";
    RunFor(600);
    EXPECT_EQ(Find("HelpMenuContainer"), nullptr);

    ServerCall("OnCorclubRequest", Button("c"));
    ASSERT_NE(Find("CorclubMenu"), nullptr);
    ServerCall("OnCorclubRequest", Button("c2"));
    // Only about 100 ms have passed since the second request, less than the 600 ms allowed for a
    // closing, so the replaced container must go at once and not fade out beside the new one.
    EXPECT_EQ(std::count_if(m_gui->GetChildren().begin(), m_gui->GetChildren().end(),
                            [](Entity* child) { return child->GetName() == "CorclubMenuContainer"; }),
              1) << "the second request replaced the first menu";
    ServerCall("OnHelpRequest", Button("h"));
    EXPECT_EQ(Find("HelpMenu"), nullptr) << "the club menu is modal";
    CloseClubRewardsMenu();
    EXPECT_EQ(Find("CorclubMenu"), nullptr);
    RunFor(600);

    ServerCall("OnCorclubRequest", Button("c"));
    ASSERT_NE(Find("CorclubMenu"), nullptr);
    CloseClubRewardsMenu();
    RunFor(600);
    // With the club menu gone, the same request that was refused above opens the help menu again.
    ServerCall("OnHelpRequest", Button("h"));
    ASSERT_NE(Find("HelpMenu"), nullptr);
    // The club menu is added second because an open club menu would refuse the help request; this
    // order gets both open together.
    ASSERT_NE(CreateClubRewardsMenu(m_gui, Button("c")), nullptr);
    m_server.DropClient();
    // Long enough for the disconnection to be noticed and the panels to start closing; the
    // containers are checked only after the further 600 ms.
    RunFor(300);
    // Both were the lost session's: they close with it, so neither stands modal over what comes next.
    for (const GridMenu* menu : {&kHelp, &kClub}) {
        SCOPED_TRACE(menu->label);
        EXPECT_EQ(Find(menu->panel), nullptr);
    }
    RunFor(600);
    for (const GridMenu* menu : {&kHelp, &kClub})
        EXPECT_EQ(Find(menu->container), nullptr) << menu->label;
}

}  // namespace
