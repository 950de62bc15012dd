// The help menu as the server opens it over the demo world, in a running client: a topic whose name is
// a web address offers to launch it, the demo's own topics (whose names are none) show their text with
// a button that closes it and nothing to launch; Select opens the topic picked last again. (The side
// buttons' labels, centred in the buttons the window's edge cuts, are held by the store's pictures.)
#include "engine/core/Entity.h"
#include "engine/core/VariantList.h"
#include "tests/source/store/DemoStoreTest.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

constexpr const char* kWebTopic = "https://bramblia.example/help/trading";

class DemoHelpTest : public DemoStoreTest {
protected:
    // The demo's topics and one that names a web page, as a server's help call brings them.
    void OpenTheHelpMenu()
    {
        EnterDemo();
        m_server.SendCall(VariantListFromTwo(
            VariantFromString("OnHelpRequest"),
            VariantFromString(testsupport::DemoHelpMenu() + "add_button|" + kWebTopic +
                              "|Trading|interface/large/help_demo_topics.hxtex|Read about trading on the web.|0|0|\n")));
        ASSERT_TRUE(Play([&] { return Find("HelpMenu") != nullptr; }));
        PlayFor(1200);
    }
    // A side button of the menu.
    Entity* SideButton(const char* name)
    {
        Entity* buttons = Find("HelpMenuContainer")->GetEntityByName("ButtonBG");
        return buttons ? buttons->GetEntityByName(name) : nullptr;
    }
    // A press on the entry (a topic, or the Select button), then its pop-up; null when none opens.
    Entity* PopUpOf(Entity* entry)
    {
        Press(entry);
        Play([&] { return Find("PopUpMenu") != nullptr; });
        PlayFor(600);
        return Find("PopUpMenu");
    }
    void ClosePopUp(Entity* popUp)
    {
        Press(popUp->GetEntityByName("cancel"));
        ASSERT_TRUE(Play([&] { return Find("PopUpMenu") == nullptr; }));
        PlayFor(300);
    }
    const std::vector<std::string>& Opened() { return m_system.WebPages().Opened(); }
};

TEST_F(DemoHelpTest, OnlyATopicThatNamesAWebPageOffersToLaunchIt)
{
    OpenTheHelpMenu();
    Entity* popUp = PopUpOf(Find("how_to_play"));
    ASSERT_NE(popUp, nullptr);
    EXPECT_EQ(popUp->GetEntityByName("url"), nullptr) << "a Launch that opens nothing";
    ASSERT_NE(popUp->GetEntityByName("cancel"), nullptr);
    EXPECT_NE(TextOf(popUp->GetEntityByName("cancel")).find("Close"), std::string::npos);
    EXPECT_NE(TextOf(Find("pop_up_text")).find("a few punches break it"), std::string::npos);
    ClosePopUp(popUp);

    popUp = PopUpOf(Find(kWebTopic));
    ASSERT_NE(popUp, nullptr);
    ASSERT_NE(popUp->GetEntityByName("url"), nullptr);
    Press(popUp->GetEntityByName("url"));
    PlayFor(600);
    EXPECT_EQ(Opened(), std::vector<std::string>{kWebTopic});
}

TEST_F(DemoHelpTest, SelectOpensTheTopicPickedLastAgain)
{
    OpenTheHelpMenu();
    Entity* popUp = PopUpOf(Find("building"));
    ASSERT_NE(popUp, nullptr);
    ClosePopUp(popUp);
    popUp = PopUpOf(SideButton("Select"));
    ASSERT_NE(popUp, nullptr) << "Select did nothing";
    EXPECT_NE(TextOf(Find("pop_up_text")).find("Pick a block in the inventory"), std::string::npos);
}

}  // namespace
