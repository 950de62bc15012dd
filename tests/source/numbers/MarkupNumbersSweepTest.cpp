// Every number of the store's, the help and club rewards menus' and the community hub's mark-up, and
// of the platform store's answers to a purchase, at the ends of its type, through the whole client:
// each reader names its numbers in a table of its own (GetStoreMarkupNumbers and the like), and for
// each row a line of its command with every field the readers take is sent as the server's request,
// the row's field in turn at each end of the int's range written as the server writes numbers, and
// the menu drawn over the world after each; the platform's answers come as the frame loop delivers
// them to an open purchase screen, each of the answer's three numbers in turn. The ping, the whole
// tree and a usable client are checked after each field (NumberSweep.h).
#include "engine/core/BaseApp.h"
#include "engine/core/Entity.h"
#include "engine/core/MessageManager.h"
#include "engine/core/VariantList.h"
#include "engine/gui/EntityAccessors.h"
#include "source/store/CommunityHubMarkup.h"
#include "source/store/HelpMenu.h"
#include "source/store/IAPPurchaseMenu.h"
#include "source/store/MarkupLines.h"
#include "source/store/StoreMarkup.h"
#include "tests/support/engine/FileBytes.h"
#include "tests/support/engine/TextureFileImage.h"
#include "tests/support/game/GeneratedGameData.h"
#include "tests/support/game/HostileServerTest.h"
#include "tests/support/game/NumberSweep.h"

#include <gtest/gtest.h>

#include <iostream>
#include <map>
#include <set>
#include <span>
#include <string>
#include <vector>

namespace {

// The generated game folder's sheets that the demo's pages name.
constexpr const char* kStoreItems = "interface/large/store_buttons/store_demo_items.hxtex";
constexpr const char* kStoreTabs = "interface/large/store_buttons/store_demo_tabs.hxtex";
constexpr const char* kStoreBanner = "interface/large/store_buttons/store_demo_banner.hxtex";
constexpr const char* kHubTabs = "interface/large/community_demo_tabs.hxtex";
constexpr const char* kHubPicture = "interface/large/community_demo_welcome.hxtex";
// A sheet of the help and club rewards menus' frames (256 x 128 and 512 x 256), which no page of the
// demo names: the fixture writes it.
constexpr const char* kGridPicture = "interface/numbers_sweep_grid.hxtex";

// A line of each command with every field any reader takes, each a value that builds its element.
using Templates = std::map<std::string, std::vector<std::string>>;

const Templates& StoreTemplates()
{
    static const Templates lines = {
        {"add_button", {"add_button", "item", "Item", kStoreItems, "about", "0", "0", "150", "0", "", kStoreItems, "0",
                        "0", "", "-1", "-1", "", "1", kStoreItems, "0", "0", "", "", "0", "0"}},
        {"add_banner", {"add_banner", kStoreBanner, "0", "0"}},
        {"add_big_banner", {"add_big_banner", kStoreBanner, "0", "0", "about"}},
        {"add_tab_button", {"add_tab_button", "main_menu", "Main", kStoreTabs, "about", "0", "0", "1", "0", kStoreTabs}},
    };
    return lines;
}

const Templates& GridTemplates()
{
    static const Templates lines = {
        {"add_button", {"add_button", "https://bramblia.example/guide", "Guide", kGridPicture, "Read me", "0", "0", ""}},
    };
    return lines;
}

const Templates& HubTemplates()
{
    static const auto image = [](const char* command) {
        return std::vector<std::string>{command, "name", "Label", kHubPicture, "about", "0", "0", "START"};
    };
    static const Templates lines = {
        {"add_commnty_bramtorial_bttn", image("add_commnty_bramtorial_bttn")},
        {"add_cmmnty_wotd_bttn", image("add_cmmnty_wotd_bttn")},
        {"add_welcome_image", image("add_welcome_image")},
        {"add_cmmnty_inflncr_bttn", image("add_cmmnty_inflncr_bttn")},
        {"add_tab_button", {"add_tab_button", "community_main", "Home", kHubTabs, "about", "0", "0", "1", "0", kHubTabs}},
    };
    return lines;
}

std::string Joined(const std::vector<std::string>& fields)
{
    std::string line;
    for (const std::string& field : fields)
        line += (line.empty() ? "" : "|") + field;
    return line + "\n";
}

// The platform's answers to a purchase: the result, an item's state, an entry of the history, an
// item's details; each carries two floats and a word.
constexpr uint32_t kPurchaseAnswers[] = {28, 29, 45, 54};

class MarkupNumbersSweepTest : public testsupport::HostileServerTest {
protected:
    MarkupNumbersSweepTest()
    {
        EXPECT_TRUE(testsupport::LinkGeneratedGameData(m_program.Path()));
        const std::vector<uint8_t> sheet = testsupport::MakePictureTextureFile(
            1024, 512, 1024, 512, true, [](int32_t, int32_t) { return testsupport::PictureColor{90, 160, 220, 255}; });
        testsupport::WriteBytes((m_program.Path() / kGridPicture).string(), sheet);
    }
    ~MarkupNumbersSweepTest() override { std::cout << "Swept " << m_sweep.Count() << " numbers " << m_what << "\n"; }

    // Each row of `numbers` swept in a line of its command from `templates`, sent by `function` after
    // `page`.
    void SweepMarkup(std::span<const MarkupNumber> numbers, const Templates& templates, const std::string& function,
                     const std::string& page)
    {
        ASSERT_FALSE(numbers.empty());
        EnterWorld();
        for (const MarkupNumber& row : numbers) {
            const auto found = templates.find(row.command);
            ASSERT_NE(found, templates.end()) << "the sweep has no line of " << row.command;
            ASSERT_GE(found->second.size(), row.fromFields) << row.command;
            // The line as it stands builds its element: the page with it has more than the page without.
            const auto entitiesOf = [&](const std::string& markup) {
                m_server.SendCall(VariantListFromTwo(VariantFromString(function), VariantFromString(markup)));
                EXPECT_TRUE(AnswersPing());
                RunFor(100);
                return SurveyTree().entities;
            };
            const size_t without = entitiesOf(page);
            ASSERT_GT(entitiesOf(page + Joined(found->second)), without) << function << " built nothing of " << row.command;
            const std::string what = function + "'s " + row.command + " field " + std::to_string(row.field);
            ASSERT_TRUE(m_sweep.Sweep(what, FieldKind::kI32, [&](const std::vector<uint8_t>& image) {
                std::vector<std::string> fields = found->second;
                fields[row.field] = testsupport::SweptText(FieldKind::kI32, image);
                const std::string markup = page + Joined(fields);
                m_server.SendCall(VariantListFromTwo(VariantFromString(function), VariantFromString(markup)));
                Frame();
            }));
        }
        EXPECT_TRUE(m_sweep.Finish());
    }

    testsupport::FieldSweep m_sweep{SweepClient()};
    std::string m_what;
};

TEST_F(MarkupNumbersSweepTest, TheStoresMarkup)
{
    m_what = "of the store's mark-up";
    SweepMarkup(GetStoreMarkupNumbers(), StoreTemplates(), "OnStoreRequest", "enable_tabs|1\n");
}

// A store label's place on its target, each number of its settings at the ends of the float's and
// the int's range as the server writes them: one that is no finite number is refused, one beyond its
// target held to its target's box, and the reader is heard to read no setting these leave out.
TEST_F(MarkupNumbersSweepTest, TheStoresLabelPlaces)
{
    m_what = "of the store labels' places";
    EnterWorld();
    const std::string page = "enable_tabs|1\n" + Joined(StoreTemplates().at("add_button"));
    constexpr const char* kSettings[] = {"target:item", "left:0.5", "top:0.25", "size:small"};
    const auto labelWith = [&](const std::string& key, const std::string& number) {
        std::string settings;
        for (const char* setting : kSettings) {
            const std::string text = setting;
            const std::string name = text.substr(0, text.find(':'));
            settings += (settings.empty() ? "" : ";") + (name == key ? name + ":" + number : text);
        }
        return "add_label|A label|" + settings + "\n";
    };
    m_sweep.SetValueCheck([](double) {
        Entity* target = GetEntityRoot()->GetEntityByName("item");
        Entity* label = target ? target->GetParent()->GetEntityByName("label") : nullptr;
        if (!label)
            return ::testing::AssertionFailure() << "the store shows no label on its item";
        const CL_Vec2<float> at = GetPos2DEntity(label) - GetPos2DEntity(target);
        const CL_Vec2<float> box = GetSize2DEntity(target);
        if (!(at.x >= 0.0f && at.x <= box.x && at.y >= 0.0f && at.y <= box.y))
            return ::testing::AssertionFailure() << "the label stands at " << at.x << ", " << at.y << " of its item's "
                                                 << box.x << " by " << box.y;
        return ::testing::AssertionSuccess();
    });
    std::set<std::string> swept;
    for (const char* setting : kSettings) {
        const std::string text = setting;
        const std::string key = text.substr(0, text.find(':'));
        const std::string value = text.substr(text.find(':') + 1);
        if (value.find_first_not_of("0123456789.") != std::string::npos)
            continue;
        for (const FieldKind kind : {FieldKind::kF32, FieldKind::kI32}) {
            ASSERT_TRUE(m_sweep.Sweep("a store label's " + key, kind, [&](const std::vector<uint8_t>& image) {
                const std::string markup = page + labelWith(key, testsupport::SweptText(kind, image));
                m_server.SendCall(VariantListFromTwo(VariantFromString("OnStoreRequest"), VariantFromString(markup)));
            }));
        }
        swept.insert(key);
    }
    m_sweep.SetValueCheck(nullptr);
    EXPECT_TRUE(m_sweep.EveryKeyHeardSwept("StoreElements.cpp AddStoreLabel", swept));
    EXPECT_TRUE(m_sweep.Finish());
}

TEST_F(MarkupNumbersSweepTest, TheHelpMenusMarkup)
{
    m_what = "of the help menu's mark-up";
    SweepMarkup(GetGridMenuMarkupNumbers(), GridTemplates(), "OnHelpRequest", "");
}

TEST_F(MarkupNumbersSweepTest, TheClubRewardsMenusMarkup)
{
    m_what = "of the club rewards menu's mark-up";
    SweepMarkup(GetGridMenuMarkupNumbers(), GridTemplates(), "OnCorclubRequest", "");
}

TEST_F(MarkupNumbersSweepTest, TheCommunityHubsMarkup)
{
    m_what = "of the community hub's mark-up";
    SweepMarkup(GetCommunityHubMarkupNumbers(), HubTemplates(), "OnCommunityHubRequest",
                "community_hub_type|main\nselect_item|community_main\n");
}

TEST_F(MarkupNumbersSweepTest, ThePlatformStoresAnswersToAPurchase)
{
    m_what = "of the platform store's answers";
    EnterWorld();
    for (const uint32_t answer : kPurchaseAnswers) {
        for (int parameter = 1; parameter <= 3; ++parameter) {
            // A purchase waits for its answer on the screen.
            ASSERT_NE(CreateIAPPurchaseMenu(GetEntityRoot()->GetEntityByName("GUI"), 10000, "hx_vitka_gem_bag",
                                            "Bag of Gems", "gems_bag"),
                      nullptr);
            RunFor(600);
            const std::string what = "answer " + std::to_string(answer) + "'s number " + std::to_string(parameter);
            const FieldKind kind = parameter == 3 ? FieldKind::kU32 : FieldKind::kF32;
            ASSERT_TRUE(m_sweep.Sweep(what, kind, [&](const std::vector<uint8_t>& image) {
                float first = 0.0f;
                float second = 0.0f;
                uint32_t third = 0;
                if (parameter == 1)
                    first = testsupport::SweptFloat(image);
                else if (parameter == 2)
                    second = testsupport::SweptFloat(image);
                else
                    third = static_cast<uint32_t>(testsupport::SweptInteger(kind, image));
                GetMessageManager()->SendInputEventWithText(answer, first, second, third, "receipt", 0, TIMER_SYSTEM);
                Frame();
            }));
            RunFor(4000);
            for (const char* name : {"PopUpMenu", "pop_up_darken", "IAPPurchaseMenu"}) {
                if (Entity* entity = GetEntityRoot()->GetEntityByName(name))
                    entity->GetParent()->RemoveEntitiesByNameNow(name);
            }
            Frame();
        }
    }
    EXPECT_TRUE(m_sweep.Finish());
}

}  // namespace
