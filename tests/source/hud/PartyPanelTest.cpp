// The party panel through the loopback server: the members the server names get buttons at their
// places and keep them from one update to the next, an emptied slot loses its button, a press asks
// for the member's profile (not while a menu covers the world), a member's picture follows its
// slot, and a world on an older server shows the party only once the HUD exists.
#include "engine/core/EntityComponent.h"
#include "engine/gui/EntityAccessors.h"
#include "source/hud/PartyPanel.h"
#include "source/hud/PauseMenu.h"
#include "tests/source/hud/HudSessionTest.h"
#include "tests/source/hud/PressButton.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

class PartyPanelTest : public HudSessionTest {
protected:
    void SendParty(int32_t id1, int32_t id2, int32_t id3)
    {
        VariantList call;
        call.Get(0).SetString("OnPartyUIUpdate");
        call.Get(1).SetInt32(id1);
        call.Get(2).SetInt32(id2);
        call.Get(3).SetInt32(id3);
        call.Get(4).SetString("Ann");
        call.Get(5).SetString("");
        call.Get(6).SetString("Cid");
        m_server.SendCall(call);
        RunFor(3 * kFrameMs);
    }
    std::vector<std::string> Members()
    {
        std::vector<std::string> names;
        Entity* container = Find("partyContainer");
        for (Entity* child : container ? container->GetChildren() : std::vector<Entity*>{}) {
            if (!child->IsTaggedForDeletion())
                names.push_back(child->GetName());
        }
        return names;
    }
};

TEST_F(PartyPanelTest, MembersKeepTheirButtonsAcrossUpdatesAndAnEmptiedSlotLosesIt)
{
    EnterWorld("proto=150", {});
    SendParty(12, -1, 7);
    EXPECT_EQ(Members(), (std::vector<std::string>{"partyMember1", "partyMember3"}));
    Entity* first = Find("partyMember1");
    Entity* third = Find("partyMember3");
    ASSERT_NE(third, nullptr);
    EXPECT_FLOAT_EQ(GetPos2DEntity(first).y, 0.05f * 768.0f);
    EXPECT_FLOAT_EQ(GetPos2DEntity(third).y, 0.35f * 768.0f);
    EXPECT_EQ(third->GetEntityByName("partyMemberName")->GetComponentByName("TextRender")->GetVar("text")->GetString(),
              "Cid");
    EXPECT_FLOAT_EQ(third->GetEntityByName("partyMemberHP")->GetComponentByName("ProgressBar")->GetVar("progress")->GetFloat(),
                    0.0f);

    SendParty(12, -1, 7);
    RunFor(400);
    EXPECT_EQ(Find("partyMember1"), first);
    EXPECT_EQ(Find("partyMember3"), third);

    SendParty(-1, -1, 7);
    RunFor(400);
    EXPECT_EQ(Members(), std::vector<std::string>{"partyMember3"});
}

TEST_F(PartyPanelTest, AMembersPictureIsShownWhileTheSlotIsInUseAndGoesWithIt)
{
    EnterWorld("proto=150", {});
    SendParty(12, -1, 7);
    Entity* first = Find("partyMember1");
    ASSERT_NE(first, nullptr);
    EXPECT_FALSE(UpdatePartyMemberPic(first, 0));
    EXPECT_FALSE(UpdatePartyMemberPic(first, 3));

    Entity* picture = first->AddEntity(new Entity("partyMemberPic"));
    picture->GetVar("visible")->SetUint32(0);
    SendParty(12, -1, 7);
    EXPECT_EQ(picture->GetVar("visible")->GetUint32(), 1u);
    EXPECT_EQ(Find("partyMember1"), first);

    // An emptied slot fades the picture out and deletes it.
    EXPECT_FALSE(UpdatePartyMemberPic(first, 1));
    RunFor(400);
    EXPECT_EQ(first->GetEntityByName("partyMemberPic"), nullptr);
    EXPECT_EQ(Find("partyMember1"), first);
}

TEST_F(PartyPanelTest, APressAsksForTheMembersProfileUnlessAMenuIsOpen)
{
    EnterWorld("proto=150", {});
    SendParty(12, -1, 7);
    Sent();
    PressButton(Find("partyMember3"));
    EXPECT_EQ(Sent(), std::vector<std::string>{"action|pveprofile\n|bramid|7\n"});

    ASSERT_NE(CreatePauseMenu(Find("GUI")), nullptr);
    PressButton(Find("partyMember1"));
    EXPECT_TRUE(Sent().empty());
}

TEST_F(PartyPanelTest, APartyNamedBeforeTheHudShowsWhenAnExtendedServersHudIsBuilt)
{
    StartClient(&m_server);
    ASSERT_TRUE(RunUntil([&] { return m_server.FindText("requestedName|") != nullptr; }));
    m_server.SendLogonAccept("proto=999999");
    ASSERT_TRUE(RunUntil([&] { return m_server.FindText("action|enter_game") != nullptr; }));
    SendParty(12, -1, -1);
    EXPECT_EQ(Find("partyContainer"), nullptr);
    testsupport::WorldBlobBuilder blob(8, 8);
    blob.Name("MARKET");
    m_server.SendWorld(blob.Build());
    ASSERT_TRUE(RunUntil([&] { return Find("MENU") != nullptr; }));
    EXPECT_EQ(Members(), std::vector<std::string>{"partyMember1"});
}

}  // namespace
