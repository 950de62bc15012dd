// A newcomer's first start, in the whole client: the legal menu's "Legal Documentation" asks whether to
// open the page, and its Launch hands the address to the desktop. A desktop with no opener, or one
// whose opener cannot be started, shows nothing: the client tells the player so in a pop-up of its
// own with the page's address, which its OK closes; a page the desktop opened asks nothing more.
#include "engine/core/Entity.h"
#include "engine/core/EntityComponent.h"
#include "platform/system/IWebPageOpener.h"
#include "tests/support/game/ShellClientTest.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

namespace web_page_not_opened {

constexpr uint32_t kFrameStepMs = 100;
// A menu or a pop-up comes in, or goes, within a second.
constexpr uint32_t kSettleMs = 1000;
constexpr const char* kLegalPage = "https://bramblia.example/legal";

Entity* Find(const std::string& name) { return GetEntityRoot()->GetEntityByName(name); }

// The pop-ups standing (not fading away) under `entity`.
void CollectStandingPopUps(Entity* entity, std::vector<Entity*>* found)
{
    if (entity->IsTaggedForDeletion())
        return;
    if (entity->GetName() == "PopUpMenu" && entity->GetVar("closing")->GetUint32() == 0)
        found->push_back(entity);
    for (Entity* child : entity->GetChildren())
        CollectStandingPopUps(child, found);
}

Entity* StandingPopUp()
{
    std::vector<Entity*> found;
    CollectStandingPopUps(GetEntityRoot(), &found);
    return found.size() == 1 ? found.front() : nullptr;
}

std::string TextOf(Entity* popUp)
{
    Entity* text = popUp ? popUp->GetEntityByName("pop_up_text") : nullptr;
    EntityComponent* box = text ? text->GetComponentByName("TextBoxRender") : nullptr;
    return box ? box->GetVar("text")->GetString() : "";
}

struct DesktopAnswer {
    platform::WebOpenResult result;
    bool told;
};

void PrintTo(const DesktopAnswer& row, std::ostream* out) { *out << static_cast<int>(row.result); }

class WebPageNotOpenedTest : public testsupport::ShellClientTest, public ::testing::WithParamInterface<DesktopAnswer> {
protected:
    // The first start's road to the legal menu: Play Online, then an age, then Confirm Age.
    ::testing::AssertionResult ReachTheLegalMenu()
    {
        if (auto started = StartClient(false); !started)
            return started;
        if (auto shown = RunUntil([] { return Find("MainMenu") != nullptr; }, "the main menu", kFrameStepMs); !shown)
            return shown;
        RunFor(kSettleMs, kFrameStepMs);
        if (auto clicked = Click(Find("Online")); !clicked)
            return clicked;
        if (auto shown = RunUntil([] { return Find("AgeSlider") != nullptr; }, "the age menu", kFrameStepMs); !shown)
            return shown;
        RunFor(kSettleMs, kFrameStepMs);
        Find("AgeSlider")->GetComponentByName("Slider")->GetVar("progress")->SetFloat(0.5f);
        if (auto clicked = Click(Find("AgeSelectMenu")->GetEntityByName("Accept")); !clicked)
            return clicked;
        if (auto shown = RunUntil([] { return Find("LegalMenu") != nullptr; }, "the legal menu", kFrameStepMs); !shown)
            return shown;
        RunFor(kSettleMs, kFrameStepMs);
        return ::testing::AssertionSuccess();
    }
};

TEST_P(WebPageNotOpenedTest, TheDesktopsAnswerIsToldOnTheScreen)
{
    const DesktopAnswer& row = GetParam();
    ASSERT_TRUE(ReachTheLegalMenu());
    ASSERT_TRUE(Click(Find("LegalMenu")->GetEntityByName("eula")));
    ASSERT_TRUE(RunUntil([] { return StandingPopUp() != nullptr; }, "the question", kFrameStepMs));
    RunFor(kSettleMs, kFrameStepMs);
    m_system.WebPages().SetResult(row.result);
    const size_t opened = m_system.WebPages().Opened().size();
    ASSERT_TRUE(Click(StandingPopUp()->GetEntityByName("url")));
    RunFor(kSettleMs, kFrameStepMs);

    Entity* told = StandingPopUp();
    if (!row.told) {
        ASSERT_EQ(m_system.WebPages().Opened().size(), opened + 1) << "the address did not reach the desktop";
        EXPECT_EQ(m_system.WebPages().Opened().back(), kLegalPage);
        EXPECT_EQ(told, nullptr) << TextOf(told);
        return;
    }
    ASSERT_NE(told, nullptr) << "the player was not told that the page did not open";
    EXPECT_NE(TextOf(told).find(kLegalPage), std::string::npos) << TextOf(told);
    EXPECT_NE(TextOf(told).find("could not open"), std::string::npos) << TextOf(told);
    ASSERT_TRUE(Click(told->GetEntityByName("cancel")));
    RunFor(kSettleMs, kFrameStepMs);
    EXPECT_EQ(StandingPopUp(), nullptr) << "OK did not close the pop-up";
    EXPECT_EQ(m_system.WebPages().Opened().size(), opened) << "OK opened the page";
    EXPECT_NE(Find("LegalMenu"), nullptr) << "the legal menu went";
}

INSTANTIATE_TEST_SUITE_P(Answers, WebPageNotOpenedTest,
                         ::testing::Values(DesktopAnswer{platform::WebOpenResult::Opened, false},
                                           DesktopAnswer{platform::WebOpenResult::OpenerMissing, true},
                                           DesktopAnswer{platform::WebOpenResult::Failed, true}),
                         [](const ::testing::TestParamInfo<DesktopAnswer>& info) {
                             switch (info.param.result) {
                             case platform::WebOpenResult::Opened: return std::string("Opened");
                             case platform::WebOpenResult::OpenerMissing: return std::string("OpenerMissing");
                             case platform::WebOpenResult::Failed: return std::string("Failed");
                             case platform::WebOpenResult::Refused: break;
                             }
                             return std::string("Refused");
                         });

}  // namespace web_page_not_opened
