// The key input components: which keys call a component's functions, which click a button (and
// how often), and the virtual keys an on-screen key emits.
#include "engine/gui/CustomInputComponent.h"
#include "engine/gui/EmitVirtualKeyComponentAdvanced.h"
#include "engine/gui/SelectButtonWithCustomInputComponent.h"

#include "engine/gui/EntityAccessors.h"
#include "engine/gui/EntityCreation.h"
#include "engine/gui/TouchHandlerComponent.h"
#include "engine/input/KeyTranslation.h"

#include "tests/engine/gui/GuiTest.h"

#include <gtest/gtest.h>

namespace {

class KeyInputTest : public GuiTest {
protected:
    KeyInputTest()
    {
        // Raw key events reach "OnInputRaw" only through a focus root that links them.
        Root()->GetComponentByName("FocusInput")->GetFunction("LinkRawMessages")->Call(nullptr);
    }
};

TEST_F(KeyInputTest, CustomInputMatchesKeysByCodeOrCharacter)
{
    Entity* entity = Root()->AddEntity(new Entity("keys"));
    auto* input = entity->AddComponent(std::make_unique<CustomInputComponent>());
    auto activated = Listen(input->GetFunction("OnActivated"));
    auto released = Listen(input->GetFunction("OnReleased"));

    // Neither keys nor a code: every key.
    Key('z');
    EXPECT_EQ(activated->calls.size(), 1u);
    EXPECT_EQ(activated->calls[0].Get(0).GetType(), kVariantUnset);

    input->GetVar("keys")->SetString("ab");
    const struct {
        uint32_t code;
        bool matches;
    } keys[] = {{'a', true}, {'b', true}, {'c', false}, {0x161, true}, {0x163, false}};
    for (const auto& k : keys) {
        const size_t before = activated->calls.size();
        Key(k.code);
        EXPECT_EQ(activated->calls.size() - before, k.matches ? 1u : 0u) << k.code;
    }

    input->GetVar("keycode")->SetUint32(500000);
    EXPECT_TRUE(input->KeyMatches(500000));
    EXPECT_FALSE(input->KeyMatches(500001));

    // Raw events: only the release of a matching key.
    RawKey('a', true);
    EXPECT_TRUE(released->calls.empty());
    RawKey('a', false);
    EXPECT_EQ(released->calls.size(), 1u);

    const size_t before = activated->calls.size();
    input->GetVar("disabled")->SetUint32(1);
    Key('a');
    RawKey('a', false);
    EXPECT_EQ(activated->calls.size(), before);
    EXPECT_EQ(released->calls.size(), 1u);
    input->GetVar("disabled")->SetUint32(2);
    Key('a');
    EXPECT_EQ(activated->calls.size(), before + 1);
}

TEST_F(KeyInputTest, HotKeysClickTheirButton)
{
    Entity* button = CreateTextButtonEntity(Root(), "button", 20.0f, 20.0f, "Go");
    SetButtonStyleEntity(button, 0);
    SetButtonRepeatDelayEntity(button, 0);
    auto selected = Listen(button->GetFunction("OnButtonSelected"));
    SelectButtonWithCustomInputComponent* hotkey = AddHotKeyToButtonEntity(button, TranslateVirtualKey(13));
    EXPECT_EQ(hotkey->GetVar("keycode")->GetUint32(), 13u);
    EXPECT_EQ(AddHotKeyToButtonEntity(nullptr, 13), nullptr);

    // A raw press of the key clicks once; its release and its repeats do not.
    const struct {
        bool raw;
        uint32_t code;
        bool down;
        size_t clicks;
    } steps[] = {{true, 13, true, 1}, {true, 13, false, 1}, {false, 13, true, 1}, {true, 14, true, 1}};
    for (const auto& step : steps) {
        Wait(1);
        if (step.raw)
            RawKey(step.code, step.down);
        else
            Key(step.code);
        Wait(1);
        EXPECT_EQ(selected->calls.size(), step.clicks) << step.code << " " << step.down;
    }

    // Characters in "keys" click at every key event, repeats included.
    hotkey->GetVar("keys")->SetString("x");
    for (int repeat = 0; repeat < 3; ++repeat) {
        Wait(1);
        Key('x');
    }
    Wait(1);
    EXPECT_EQ(selected->calls.size(), 4u);

    // A second key, given as its engine code through the reverse translation (F1).
    hotkey->GetVar("keycodeSecondary")->SetUint32(112);
    Wait(1);
    RawKey(TranslateVirtualKey(112), true);
    Wait(1);
    EXPECT_EQ(selected->calls.size(), 5u);

    hotkey->GetVar("disabled")->SetUint32(1);
    RawKey(13, true);
    Key('x');
    Wait(1);
    EXPECT_EQ(selected->calls.size(), 5u);
}

TEST_F(KeyInputTest, OnScreenKeysPressWhileAFingerIsOnThem)
{
    Entity* key = Root()->AddEntity(new Entity("leftKey"));
    SetPos2DEntity(key, {10.0f, 10.0f});
    SetSize2DEntity(key, {30.0f, 30.0f});
    key->AddComponent(MakeTouchHandlerComponent());
    auto* emitter = key->AddComponent(std::make_unique<EmitVirtualKeyComponentAdvanced>());
    emitter->GetVar("keycode")->SetUint32(500006);
    std::vector<VariantList> emitted;
    m_app->VirtualKeySignal.connect([&emitted](VariantList* list) { emitted.push_back(*list); });

    Press(20.0f, 20.0f);
    Move(150.0f, 100.0f);
    ASSERT_EQ(emitted.size(), 2u);
    EXPECT_EQ(emitted[0].Get(0).GetUint32(), 500006u);
    EXPECT_EQ(emitted[0].Get(1).GetUint32(), 1u);
    EXPECT_EQ(emitted[0].Get(2).GetString(), "leftKey");
    EXPECT_EQ(emitted[1].Get(1).GetUint32(), 0u);
    Release(150.0f, 100.0f);

    // Disabled while held: the release still goes out.
    Press(20.0f, 20.0f);
    emitter->GetVar("disabled")->SetUint32(1);
    Release(20.0f, 20.0f);
    Press(20.0f, 20.0f);
    Release(20.0f, 20.0f);
    ASSERT_EQ(emitted.size(), 5u);
    EXPECT_EQ(emitted[3].Get(1).GetUint32(), 0u);
    EXPECT_EQ(emitted[4].Get(1).GetUint32(), 0u);
}

}  // namespace
