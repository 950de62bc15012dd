// The one-line and the multi-line text entries through the application's input path: taking and
// giving up the native focus, typing, Backspace, paste and set text within the length limit and
// the character set, committing with Enter, key capture, what they show, and the emoticon table.
#include "engine/gui/InputAreaRenderComponent.h"
#include "engine/gui/InputTextRenderComponent.h"

#include "engine/gui/EntityAccessors.h"
#include "engine/gui/EntityCreation.h"
#include "engine/gui/TouchHandlerComponent.h"
#include "engine/platform/KeyName.h"
#include "engine/input/KeyTranslation.h"
#include "engine/renderer/HXFont.h"
#include "engine/renderer/TextReplacementDictionary.h"

#include "tests/engine/gui/GuiTest.h"

#include <gtest/gtest.h>

namespace {

class TextEntryTest : public GuiTest {
protected:
    TextEntryTest()
    {
        ClearDictionary();
        m_entity = CreateInputTextEntity(Root(), "name", 10.0f, 10.0f, "", 150.0f, 0.0f);
        m_entry = Entry(m_entity);
        m_changes = Listen(m_entry->GetFunction("OnInputChange"));
        m_app->NativeUISignal.connect([this](VariantList* list) { m_nativeUI.push_back(list->Get(0).GetFloat()); });
    }
    ~TextEntryTest() override { ClearDictionary(); }

    static void ClearDictionary()
    {
        TextReplacementDictionary& dictionary = GetTextReplacementDictionary();
        dictionary.replacements.clear();
        dictionary.allowed.clear();
    }
    static EntityComponent* Entry(Entity* entity)
    {
        EntityComponent* entry = entity->GetComponentByName("InputTextRender");
        return entry ? entry : entity->GetComponentByName("InputAreaRender");
    }
    Variant* Var(const std::string& name) { return m_entry->GetVar(name); }
    std::string Text() { return Var("text")->GetString(); }
    bool Focused() { return Var("hasFocus")->GetUint32() != 0; }
    // The desktop's answer to the OS messages: a close request clears the keyboard flag.
    std::vector<OSMessage> TakeOSMessages()
    {
        std::vector<OSMessage> taken(m_app->GetOSMessages()->begin(), m_app->GetOSMessages()->end());
        m_app->GetOSMessages()->clear();
        for (const OSMessage& message : taken) {
            if (message.m_type == OS_MESSAGE_CLOSE_TEXT_BOX)
                SetSoftKeyboardActive(false);
        }
        return taken;
    }
    // Types into the focused entry and lets a frame copy the buffer into "text".
    void Enter(const std::string& keys)
    {
        Type(keys);
        Wait(0);
    }
    std::string LastChange() { return m_changes->calls.back().Get(0).GetString(); }

    Entity* m_entity = nullptr;
    EntityComponent* m_entry = nullptr;
    std::shared_ptr<CallLog> m_changes;
    std::vector<float> m_nativeUI;
};

TEST_F(TextEntryTest, ATouchTakesTheFocusAndOpensTheKeyboard)
{
    EXPECT_EQ(GetSize2DEntity(m_entity), CL_Vec2<float>(150.0f, M::kLineHeight + 20.0f));
    m_entry->GetVar("inputType")->SetUint32(3);
    Tap(20.0f, 15.0f);
    EXPECT_TRUE(Focused());
    EXPECT_TRUE(IsSoftKeyboardActive());
    EXPECT_EQ(GetEntityWithNativeUIFocus(), m_entity);
    EXPECT_EQ(m_nativeUI, (std::vector<float>{44.0f}));
    const std::vector<OSMessage> sent = TakeOSMessages();
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].m_type, OS_MESSAGE_OPEN_TEXT_BOX);
    EXPECT_EQ(sent[0].m_parm1, 10);
    EXPECT_EQ(sent[0].m_x, 100.0f);
    EXPECT_EQ(sent[0].m_y, 60.0f);
    EXPECT_EQ(sent[0].m_sizeX, 200.0f - 500.0f);
    EXPECT_EQ(sent[0].m_sizeY, 40.0f);
    EXPECT_EQ(sent[0].m_fontSize, 20.0f);
    EXPECT_EQ(sent[0].m_subtype, 3);
    EXPECT_TRUE(m_app->GetTouch(0)->WasHandled());
}

TEST_F(TextEntryTest, TypingBackspaceAndTheLengthLimit)
{
    auto chars = Listen(m_entry->GetFunction("OnChar"));
    Tap(20.0f, 15.0f);
    Enter("ab");
    EXPECT_EQ(Text(), "ab");
    ASSERT_EQ(chars->calls.size(), 1u);
    EXPECT_EQ(chars->calls[0].Get(1).GetUint32(), static_cast<uint32_t>('b'));
    EXPECT_EQ(chars->calls[0].Get(0).GetComponent(), m_entry);

    Enter(std::string(1, '\b'));
    EXPECT_EQ(Text(), "a");
    EXPECT_EQ(chars->calls.back().Get(1).GetUint32(), 8u);
    Enter("\b\b");
    EXPECT_EQ(Text(), "");
    EXPECT_EQ(LastChange(), "");

    Enter("0123456789");
    EXPECT_EQ(Text(), "0123456789");
    const size_t changes = m_changes->calls.size();
    Enter("x");
    EXPECT_EQ(Text(), "0123456789");
    EXPECT_EQ(m_changes->calls.size(), changes + 1);

    // Codes above a byte are no characters.
    Key(500000);
    Wait(0);
    EXPECT_TRUE(Focused());
    EXPECT_EQ(m_changes->calls.size(), changes + 1);
}

TEST_F(TextEntryTest, TheFilterKeepsItsCharacterSetForTypingSettingAndPasting)
{
    Tap(20.0f, 15.0f);
    const struct {
        uint32_t filtering;
        const char* typed;
        const char* kept;
    } cases[] = {
        {0, "a!b", "ab"},         {0, "A-z.9 ", "A-z.9"}, {1, "a b!~", "a b!~"},
        {1, "\xC3\xA9t\xE9", "t"}, {0, "\x01\x7F", ""},
    };
    for (const auto& c : cases) {
        Var("text")->SetString("");
        Var("filtering")->SetUint32(c.filtering);
        Enter(c.typed);
        EXPECT_EQ(Text(), c.kept) << c.typed;
        // The listener hears each key as typed, before the filter.
        EXPECT_EQ(LastChange().back(), std::string(c.typed).back());
    }

    const struct {
        uint32_t type;
        const char* given;
        const char* kept;
    } inserts[] = {
        // Filtered first, then cut to the limit: what is dropped takes no room, as with typed keys.
        {MESSAGE_TYPE_GUI_PASTE, "cd!efghijklmn", "abcdefghij"},
        {MESSAGE_TYPE_GUI_PASTE, "\xC3\xA9\xC3\xA9zz", "abzz"},
        {MESSAGE_TYPE_GUI_SET_TEXT, "0123456789ABC", "0123456789"},
        {MESSAGE_TYPE_GUI_SET_TEXT, "no spaces!", "nospaces"},
    };
    Var("filtering")->SetUint32(0);
    for (const auto& insert : inserts) {
        Var("text")->SetString("ab");
        GetMessageManager()->SendInputVariant(insert.type, VariantFromString(insert.given), 0);
        DeliverMessages();
        Wait(0);
        EXPECT_EQ(Text(), insert.kept) << insert.given;
    }

    // A paste follows the keys typed before it in the same frame, and is heard as they are.
    Var("text")->SetString("ab");
    Type("c");
    Paste("d!e");
    EXPECT_EQ(LastChange(), "abcde");
    Wait(0);
    EXPECT_EQ(Text(), "abcde");
}

TEST_F(TextEntryTest, EnterCommitsWithoutRefusedAliasesAndCloses)
{
    LoadTextReplacements(GetTextReplacementDictionary(), "cat|dog|0&sun|star|1");
    Var("inputLengthMax")->SetUint32(40);
    Var("filtering")->SetUint32(1);
    Tap(20.0f, 15.0f);
    TakeOSMessages();
    Enter("a cat in the sun");
    Key('\r');
    EXPECT_EQ(Text(), "a  in the sun");
    EXPECT_FALSE(Focused());
    EXPECT_EQ(GetEntityWithNativeUIFocus(), nullptr);
    const std::vector<OSMessage> sent = TakeOSMessages();
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].m_type, OS_MESSAGE_CLOSE_TEXT_BOX);
    EXPECT_EQ(m_nativeUI, (std::vector<float>{44.0f, 43.0f}));
    EXPECT_FALSE(IsSoftKeyboardActive());

    // Escape's repeat code closes without committing.
    Tap(20.0f, 15.0f);
    Enter("x");
    Key(27);
    EXPECT_FALSE(Focused());
    EXPECT_EQ(Text(), "a  in the sunx");
}

// The listeners of "CloseKeyboard" learn whether the player sent or cancelled; any other close is
// none of the player's, and the text stays the entry's.
TEST_F(TextEntryTest, TheCloseSaysWhetherThePlayerSentOrCancelled)
{
    auto closes = Listen(m_entry->GetFunction("CloseKeyboard"));
    const auto lastCause = [&closes] {
        Variant& cause = closes->calls.back().Get(1);
        return cause.GetType() == kVariantUint32 ? cause.GetUint32() : static_cast<uint32_t>(kKeyboardKept);
    };
    Tap(20.0f, 15.0f);
    Enter("a");
    Key('\r');
    EXPECT_EQ(lastCause(), kKeyboardSent);
    TakeOSMessages();
    Tap(20.0f, 15.0f);
    Key(27);
    EXPECT_EQ(lastCause(), kKeyboardCancelled);
    TakeOSMessages();

    Entity* second = CreateInputTextEntity(Root(), "second", 10.0f, 60.0f, "", 150.0f, 0.0f);
    Tap(20.0f, 15.0f);
    Enter("b");
    // Given the keyboard at once, as a builder does while the platform's keyboard is down.
    SetSoftKeyboardActive(false);
    Entry(second)->GetShared()->CallFunctionIfExists("ActivateKeyboard", nullptr);
    EXPECT_EQ(lastCause(), kKeyboardKept);
    EXPECT_EQ(GetEntityWithNativeUIFocus(), second);
    EXPECT_EQ(Text(), "ab");
}

TEST_F(TextEntryTest, TheFocusEndsWhenHiddenDisabledOrClosedByThePlatformAndOutlivesTheBackground)
{
    // A device reset takes the application to the background and back: the keyboard stays.
    Tap(20.0f, 15.0f);
    Enter("ab");
    m_app->OnEnterBackground();
    m_app->OnEnterForeground();
    Wait(0);
    EXPECT_TRUE(Focused());
    EXPECT_EQ(GetEntityWithNativeUIFocus(), m_entity);
    EXPECT_TRUE(IsSoftKeyboardActive());
    Enter("c");
    EXPECT_EQ(Text(), "abc");
    TakeOSMessages();

    const std::function<void()> closers[] = {
        [&] { m_entity->GetVar("visible")->SetUint32(0); },
        [&] { Var("disabled")->SetUint32(1); },
        [&] {
            SetSoftKeyboardActive(false);
            Wait(0);
        },
    };
    for (const auto& close : closers) {
        m_entity->GetVar("visible")->SetUint32(1);
        Var("disabled")->SetUint32(0);
        Tap(20.0f, 15.0f);
        ASSERT_TRUE(Focused());
        close();
        EXPECT_FALSE(Focused());
        EXPECT_EQ(GetEntityWithNativeUIFocus(), nullptr);
        TakeOSMessages();
    }

    // Disabled and hidden entries do not open.
    Var("disabled")->SetUint32(2);
    Tap(20.0f, 15.0f);
    EXPECT_FALSE(Focused());
}

TEST_F(TextEntryTest, TouchingASecondEntryMovesTheFocusAfterARetry)
{
    Entity* second = CreateInputTextEntity(Root(), "second", 10.0f, 60.0f, "", 150.0f, 0.0f);
    Tap(20.0f, 15.0f);
    Tap(20.0f, 65.0f);
    EXPECT_FALSE(IsSoftKeyboardActive());
    EXPECT_FALSE(Entry(second)->GetVar("hasFocus")->GetUint32());
    Wait(1);
    EXPECT_FALSE(Focused());
    EXPECT_EQ(Entry(second)->GetVar("hasFocus")->GetUint32(), 1u);
    EXPECT_EQ(GetEntityWithNativeUIFocus(), second);

    // Deleting the focused entry gives the focus up.
    Root()->RemoveEntityByAddress(second);
    EXPECT_EQ(GetEntityWithNativeUIFocus(), nullptr);
}

TEST_F(TextEntryTest, UnfocusedEntriesAnswerEnterAndClicks)
{
    auto fromDisable = Listen(m_entry->GetFunction("OnInputFromDisable"));
    Press(150.0f, 100.0f);
    ASSERT_EQ(fromDisable->calls.size(), 1u);
    EXPECT_EQ(fromDisable->calls[0].Get(0).GetType(), kVariantString);
    Release(150.0f, 100.0f);

    Key('\r');
    EXPECT_FALSE(Focused());
    Var("getFocusOnEnter")->SetUint32(1);
    Key('\r');
    EXPECT_TRUE(Focused());
}

TEST_F(TextEntryTest, WhatTheEntryShows)
{
    Var("text")->SetString("abc");
    EXPECT_EQ(Var("textSize2d")->GetVector2(), CL_Vec2<float>(24.0f, M::kGlyphTop + M::kGlyphHeight));
    Var("visualStyle")->SetUint32(1);
    // Three stars of 8 pixels.
    EXPECT_EQ(Var("textSize2d")->GetVector2().x, 24.0f);
    DrawnCount();
    EXPECT_EQ(QuadCount(), 3u);

    // The placeholder shows while unfocused, also over a text, and until the text changes.
    Var("visualStyle")->SetUint32(0);
    Var("placeHolderText")->SetString("Name");
    DrawnCount();
    EXPECT_EQ(QuadCount(), 4u);
    Tap(20.0f, 15.0f);
    DrawnCount();
    EXPECT_EQ(QuadCount(), 4u);
    Enter("d");
    DrawnCount();
    EXPECT_EQ(QuadCount(), 4u);

    // Disabled entries draw at most half opaque; the border follows.
    Var("disabled")->SetUint32(2);
    Var("placeHolderText")->SetString("");
    Var("text")->SetString("abcd");
    RunFrame();
    EXPECT_NEAR(At(10, 10).r, 127, 1);
}

TEST_F(TextEntryTest, TruncatedTextKeepsWholeCharacters)
{
    // A font with glyphs for the bytes 127 to 255 too, so that a cut can fall inside a character.
    testsupport::FontFileContents wide = testsupport::TexturedSimpleTestFont();
    wide.colorStates.insert(wide.colorStates.begin(), HXFontColorState{HXFont::kDefaultStateColor, 'w'});
    while (wide.endCode < 256) {
        wide.glyphs.push_back(wide.glyphs[0]);
        ++wide.endCode;
    }
    WriteProgramFile("interface/wide.hxfont", testsupport::MakeFontFile(wide));
    ASSERT_TRUE(m_app->GetFont(3)->Load("interface/wide.hxfont"));
    Var("font")->SetUint32(3);

    SetSize2DEntity(m_entity, {42.0f, 22.0f});
    Var("truncateTextIfNeeded")->SetUint32(1);
    Var("text")->SetString("AAAAAAA");
    EXPECT_EQ(Text(), "AAAAA");
    // The text is wider than the box; counted byte by byte, the cut would fall after the first
    // byte of the two-byte character.
    Var("text")->SetString("AAAA\xC3\xA9" "A");
    EXPECT_EQ(Text(), "AAAA");
    Var("text")->SetString("AA\xC3\xA9");
    EXPECT_EQ(Text(), "AA\xC3\xA9");
}

TEST_F(TextEntryTest, KeyCaptureTakesRawKeysAndTheirNames)
{
    Var("useRawInput")->SetUint32(1);
    Var("visualStyle")->SetUint32(2);
    Var("inputLengthMax")->SetUint32(4);
    Var("lastKeyPressed")->SetUint32(65);
    Tap(20.0f, 15.0f);
    ASSERT_TRUE(Focused());
    // Typed characters are not taken while capturing.
    Key('q');
    EXPECT_EQ(GetTextInputBuffer(), "");

    RawKey(TranslateVirtualKey(112), true);
    EXPECT_EQ(Var("lastKeyPressed")->GetUint32(), 112u);
    EXPECT_EQ(LastChange(), "p");
    RawKey(TranslateVirtualKey(112), false);
    EXPECT_EQ(GetTextInputBuffer(), "pp");
    for (const uint32_t ignored : {500000u, 13u, 500022u, 18u}) {
        RawKey(ignored, true);
        EXPECT_EQ(Var("lastKeyPressed")->GetUint32(), 112u) << ignored;
    }
    EXPECT_TRUE(Focused());

    // The buffer keeps to the length and the character set however many keys come.
    for (const uint32_t key : {186u, 65u, 66u, 67u, 68u})
        RawKey(key, true);
    EXPECT_EQ(GetTextInputBuffer(), "ppAB");
    EXPECT_EQ(Var("lastKeyPressed")->GetUint32(), 68u);
    Wait(0);
    DrawnCount();
    EXPECT_EQ(QuadCount(), GetKeyName(68).size());

    RawKey(8, true);
    EXPECT_FALSE(Focused());
    EXPECT_EQ(Var("lastKeyPressed")->GetUint32(), 0u);
    DrawnCount();
    EXPECT_EQ(QuadCount(), 0u);
}

TEST_F(TextEntryTest, PermittedEmoticonsShowOnlyWhenAsked)
{
    LoadTextReplacements(GetTextReplacementDictionary(), "x|WWW|1&y|WWW|0");
    Var("text")->SetString("xy");
    EXPECT_EQ(Var("textSize2d")->GetVector2().x, 16.0f);
    Var("activateEmoticons")->SetUint32(1);
    Var("text")->SetString("xy");
    // "x" becomes "WWW" (three wide glyphs); the refused "y" stays.
    EXPECT_EQ(Var("textSize2d")->GetVector2().x, 3.0f * M::kWideAdvance + M::kGlyphWidth);
    EXPECT_EQ(Text(), "xy");
}

class TextAreaTest : public TextEntryTest {
protected:
    TextAreaTest()
    {
        m_area = Root()->AddEntity(new Entity("area"));
        SetPos2DEntity(m_area, {10.0f, 40.0f});
        SetSize2DEntity(m_area, {40.0f, 60.0f});
        m_areaEntry = m_area->AddComponent(MakeInputAreaRenderComponent());
        m_area->AddComponent(MakeTouchHandlerComponent());
        m_sized = Listen(m_areaEntry->GetFunction("OnSizeChanged"));
    }
    Variant* AreaVar(const std::string& name) { return m_areaEntry->GetVar(name); }

    Entity* m_area;
    EntityComponent* m_areaEntry;
    std::shared_ptr<CallLog> m_sized;
};

TEST_F(TextAreaTest, AnExpandingBoxGrowsLineByLine)
{
    AreaVar("minLineCount")->SetUint32(3);
    AreaVar("text")->SetString("");
    EXPECT_EQ(GetSize2DEntity(m_area).y, 90.0f);
    ASSERT_EQ(m_sized->calls.size(), 1u);
    EXPECT_EQ(m_sized->calls[0].Get(0).GetEntity(), m_area);

    AreaVar("inputLengthMax")->SetUint32(100);
    AreaVar("text")->SetString("AAAAAAAAAAAAAAAAAAAA");
    // Four glyphs a line of 40 pixels: five lines.
    EXPECT_EQ(GetSize2DEntity(m_area).y, 150.0f);
    EXPECT_EQ(m_sized->calls.size(), 2u);
    EXPECT_EQ(AreaVar("text")->GetString().size(), 20u);

    AreaVar("text")->SetString(std::string(200, 'A'));
    EXPECT_EQ(AreaVar("text")->GetString().size(), 100u);
}

TEST_F(TextAreaTest, ATruncatingBoxDropsWhatNoLongerFits)
{
    AreaVar("truncateTextIfNeeded")->SetUint32(1);
    AreaVar("inputLengthMax")->SetUint32(100);
    Tap(20.0f, 45.0f);
    ASSERT_EQ(AreaVar("hasFocus")->GetUint32(), 1u);
    // Three lines of 16 fit 60 pixels: twelve glyphs.
    Enter("AAAAAAAAAAAAA");
    EXPECT_EQ(AreaVar("text")->GetString(), "AAAAAAAAAAAA");
    EXPECT_EQ(GetSize2DEntity(m_area).y, 60.0f);

    // Enter neither commits nor closes; newlines from a paste stay.
    Key('\r');
    EXPECT_EQ(AreaVar("hasFocus")->GetUint32(), 1u);
    AreaVar("text")->SetString("");
    AreaVar("filtering")->SetUint32(1);
    Paste("ab\ncd");
    Wait(0);
    EXPECT_EQ(AreaVar("text")->GetString(), "ab\ncd");
}

}  // namespace
