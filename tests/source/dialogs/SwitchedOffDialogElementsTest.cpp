// What a server's dialog switched off takes no click, as a player clicks it in the demo world: an
// "off" button, a picture that takes no press and a custom button in the disabled state, each clicked
// through the window at moments before the dialog switches its buttons on, while it does so and long
// after, and again once the dialog comes back from the item picker it slid away for. The dialog's
// own button answers a click at the last moment of each: the clicks reach the dialog.
#include "engine/core/Entity.h"
#include "engine/core/VariantList.h"
#include "engine/gui/EntityAccessors.h"
#include "tests/support/game/ShellClientTest.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

struct KeptOffElement {
    const char* entity;
    const char* answer;
};

constexpr KeptOffElement kKeptOff[] = {
    {"_button_locked", "buttonClicked|locked"},
    {"_button_noclick", "buttonClicked|noclick"},
    {"sealed", "buttonClicked|sealed"},
};

constexpr const char* kKeptOffDialog =
    "add_button|locked|Locked|off\n"
    "add_image_button|noclick|interface/cross.hxtex|x|||\n"
    "add_custom_button|sealed|image:interface/cross.hxtex;image_size:32,32;state:disabled;display:block\n"
    "add_item_picker|gift|Give|Pick an item\n"
    "add_button|go|Go|\n"
    "end_dialog|locks||\n";
constexpr const char* kKeptOffAnswer = "action|dialog_return\ndialog_name|locks";

// Milliseconds after the dialog opened (its buttons come on at 800): the elements are clicked from
// the first frame at or after each, one frame after the other; the clicks of the middle three all
// fall inside the 800 to 1000.
constexpr uint32_t kMoments[] = {400, 820, 900, 960, 1500};
// After the picker gives the dialog back (its buttons come on 400 ms later).
constexpr uint32_t kBackFromPickerMs = 600;
constexpr uint32_t kStepMs = 20;
constexpr uint32_t kWelcomeGoneMs = 700;

class SwitchedOffDialogElementsTest : public testsupport::ShellClientTest {
protected:
    void RunTo(uint32_t moment)
    {
        for (; m_sinceOpened < moment; m_sinceOpened += kStepMs)
            Frame(kStepMs);
    }
    void ClickAndCount(Entity* entity)
    {
        ASSERT_TRUE(Click(entity));
        m_sinceOpened += kFrameMs;
    }
    ::testing::AssertionResult Pressable(Entity* entity)
    {
        return RunUntil([entity] { return !IsButtonDisabledEntity(entity); }, entity->GetName() + " to take presses",
                        kStepMs);
    }
    std::vector<std::string> Answers() const
    {
        std::vector<std::string> answers;
        for (const testsupport::ReceivedMessage& message : m_server.GetReceived()) {
            if (message.Text().starts_with(kKeptOffAnswer))
                answers.push_back(message.Text());
        }
        return answers;
    }
    // Clicks every kept-off element. A click takes effect a few frames on: the dialog closed by one
    // shows at the next moment's clicks, and the answer it sent at the end.
    void ClickKeptOffElements(Entity* dialog)
    {
        ASSERT_EQ(GetEntityRoot()->GetEntityByName("GenericDialog"), dialog)
            << "a click closed the dialog; answers: " << ::testing::PrintToString(Answers());
        for (const KeptOffElement& element : kKeptOff)
            ClickAndCount(dialog->GetEntityByName(element.entity));
    }
    // Only the dialog's own button answered, once, whatever was clicked before.
    void ExpectAnsweredByGoAlone(Entity* dialog)
    {
        ASSERT_EQ(GetEntityRoot()->GetEntityByName("GenericDialog"), dialog)
            << "a click closed the dialog; answers: " << ::testing::PrintToString(Answers());
        ClickAndCount(dialog->GetEntityByName("_button_go"));
        ASSERT_TRUE(RunUntil([this] { return !Answers().empty(); }, "the dialog's answer", kStepMs));
        const std::vector<std::string> answers = Answers();
        ASSERT_EQ(answers.size(), 1u);
        EXPECT_NE(answers[0].find("buttonClicked|go"), std::string::npos) << answers[0];
        for (const KeptOffElement& element : kKeptOff)
            EXPECT_EQ(answers[0].find(element.answer), std::string::npos) << answers[0];
    }
    Entity* OpenKeptOffDialog()
    {
        VariantList call;
        call.Get(0).SetString("OnDialogRequest");
        call.Get(1).SetString(kKeptOffDialog);
        m_server.SendCall(call);
        Entity* dialog = nullptr;
        const bool opened = RunUntil(
            [&dialog] {
                dialog = GetEntityRoot()->GetEntityByName("GenericDialog");
                return dialog && dialog->GetEntityByName("_button_go");
            },
            "the dialog", kStepMs);
        m_sinceOpened = 0;
        return opened ? dialog : nullptr;
    }

    uint32_t m_sinceOpened = 0;
};

TEST_F(SwitchedOffDialogElementsTest, TakeNoClickAtAnyMoment)
{
    SetDemoClockRunning(false);
    ASSERT_TRUE(StartClientForAPlayer());
    ASSERT_TRUE(EnterTheDemoWorld());
    RunFor(kWelcomeGoneMs, kStepMs);

    Entity* dialog = OpenKeptOffDialog();
    ASSERT_NE(dialog, nullptr);
    for (uint32_t moment : kMoments) {
        SCOPED_TRACE(std::to_string(moment) + " ms after the dialog opened");
        RunTo(moment);
        ASSERT_NO_FATAL_FAILURE(ClickKeptOffElements(dialog));
    }

    // The picker slides the dialog away; its Cancel brings it back and switches its buttons on again.
    ClickAndCount(dialog->GetEntityByName("item_picker_gift"));
    Entity* picker = nullptr;
    ASSERT_TRUE(RunUntil(
        [&picker] {
            Entity* menu = GetEntityRoot()->GetEntityByName("ItemPick");
            picker = menu ? menu->GetEntityByName("cancel") : nullptr;
            return picker != nullptr;
        },
        "the item picker", kStepMs));
    ASSERT_TRUE(Pressable(picker));
    ASSERT_TRUE(Click(picker));
    RunFor(kBackFromPickerMs, kStepMs);
    {
        SCOPED_TRACE("back from the item picker");
        ASSERT_NO_FATAL_FAILURE(ClickKeptOffElements(dialog));
    }
    ExpectAnsweredByGoAlone(dialog);
}

}  // namespace
