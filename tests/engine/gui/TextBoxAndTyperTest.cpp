// The word-wrapped text box (line breaking, the height it reports, plain and typed drawing, colour
// codes across lines) and the typing effect (pace, carry-over, pauses, the end of the text).
#include "engine/gui/TextBoxRenderComponent.h"
#include "engine/gui/TyperComponent.h"

#include "engine/gui/EntityAccessors.h"
#include "engine/gui/EntityCreation.h"

#include "tests/engine/gui/GuiTest.h"

#include <gtest/gtest.h>

#include <iterator>

namespace {

using platform::render::Pixel;

class TextBoxTest : public GuiTest {
protected:
    // A box 40 pixels wide: four glyphs of 8 (plus a space) fit a line.
    Entity* Box(const std::string& text, float y = 10.0f)
    {
        return CreateTextBoxEntity(Root(), "box", {10.0f, y}, {40.0f, 100.0f}, text, 1.0f, 0);
    }
    static EntityComponent* Render(Entity* box) { return box->GetComponentByName("TextBoxRender"); }
};

TEST_F(TextBoxTest, BreakingWritesLinesHeightAndTellsTheEntityOnce)
{
    Entity* box = CreateTextBoxEntity(Root(), "box", {10.0f, 10.0f}, {40.0f, 100.0f}, "", 1.0f, 0);
    auto sized = Listen(box->GetFunction("OnSizeChanged"));
    Render(box)->GetVar("text")->SetString("AAA BBB CCC");
    EXPECT_EQ(Render(box)->GetVar("totalLines")->GetUint32(), 3u);
    EXPECT_EQ(Render(box)->GetVar("totalHeightInPixels")->GetFloat(), 3.0f * M::kLineHeight);
    EXPECT_EQ(GetSize2DEntity(box), CL_Vec2<float>(40.0f, 3.0f * M::kLineHeight));
    // The widest width measured that still fitted: "AAA B" before the break moved the "B" on.
    EXPECT_EQ(box->GetVar("enclosedSize2d")->GetVector2(), CL_Vec2<float>(37.0f, 3.0f * M::kLineHeight));
    ASSERT_EQ(sized->calls.size(), 1u);
    EXPECT_EQ(sized->calls[0].Get(0).GetEntity(), box);

    // The scale alone changes nothing until the text is broken again.
    Render(box)->GetVar("fontScale")->SetFloat(2.0f);
    EXPECT_EQ(Render(box)->GetVar("totalLines")->GetUint32(), 3u);
    Render(box)->GetVar("text")->SetString("AAA BBB CCC");
    EXPECT_GT(Render(box)->GetVar("totalLines")->GetUint32(), 3u);
}

TEST_F(TextBoxTest, ZeroWidthOrNoTextGivesNoLines)
{
    Entity* box = Box("AAA");
    SetSize2DEntity(box, {0.0f, 50.0f});
    auto sized = Listen(box->GetFunction("OnSizeChanged"));
    Render(box)->GetVar("text")->SetString("AAA BBB");
    EXPECT_TRUE(Logged("MeasureTextAndAddByLinesIntoDeque: Can't word wrap with boundsX being 0!"));
    EXPECT_EQ(Render(box)->GetVar("totalLines")->GetUint32(), 0u);
    EXPECT_EQ(GetSize2DEntity(box).y, 0.0f);
    EXPECT_EQ(sized->calls.size(), 1u);
    EXPECT_EQ(DrawnCount(), 0u);
}

TEST_F(TextBoxTest, StylesAndPlacesThatDrawNothing)
{
    Entity* box = Box("AAA BBB");
    DrawnCount();
    EXPECT_EQ(QuadCount(), 6u);
    struct Case {
        float alpha;
        uint32_t style;
        float x;
        size_t quads;
    };
    const Case cases[] = {{0.0f, 0, 10.0f, 0}, {1.0f, 2, 10.0f, 0}, {1.0f, 0, 201.0f, 0}, {1.0f, 0, 200.0f, 6}};
    Render(box)->GetVar("shadowColor")->SetUint32(0x000000FFu);
    for (const Case& c : cases) {
        SetAlphaEntity(box, c.alpha);
        Render(box)->GetVar("style")->SetUint32(c.style);
        SetPos2DEntity(box, {c.x, 10.0f});
        DrawnCount();
        // Each visible glyph comes with its shadow.
        EXPECT_EQ(QuadCount(), 2 * c.quads) << c.alpha << " " << c.style << " " << c.x;
    }
}

TEST_F(TextBoxTest, AColourCodeAboveTheViewStillColoursTheLinesBelowIt)
{
    // "`r" turns the text red from the first line on; that line lies above the view.
    Entity* box = Box("`rAAA BBB", -20.0f);
    SetAlphaEntity(box, 1.0f);
    RunFrame();
    // The second line starts at y -4; its glyphs cover rows -2..7.
    EXPECT_EQ(At(12, 2), (Pixel{255, 0, 0, 255}));
}

TEST_F(TextBoxTest, TypedStyleRevealsOneBytePerPaceAndSkipsColourCodes)
{
    Entity* box = Box("AAA BBBB CC");
    Render(box)->GetVar("style")->SetUint32(1);
    struct Step {
        uint32_t waitMs;
        size_t quads;
    };
    // 30 ms a byte: "AAA" is complete after 90 ms, the dropped space takes no time.
    const Step steps[] = {{0, 0}, {60, 2}, {30, 3}, {120, 7}, {90, 9}, {1000, 9}};
    for (const Step& step : steps) {
        AdvanceMs(step.waitMs);
        DrawnCount();
        EXPECT_EQ(QuadCount(), step.quads) << "after " << step.waitMs;
    }

    // A colour code's two bytes come for free: once revealed, the next two bytes show at once.
    Render(box)->GetVar("text")->SetString("`rAAAA");
    const Step coded[] = {{60, 0}, {1, 2}, {60, 4}};
    for (const Step& step : coded) {
        AdvanceMs(step.waitMs);
        DrawnCount();
        EXPECT_EQ(QuadCount(), step.quads) << "after " << step.waitMs;
    }
}

TEST_F(TextBoxTest, TypedStyleWithoutAPaceShowsEverything)
{
    Entity* box = Box("AAA BBB");
    Render(box)->GetVar("style")->SetUint32(1);
    Render(box)->GetVar("effectPower")->SetFloat(0.0f);
    DrawnCount();
    EXPECT_EQ(QuadCount(), 6u);
}

class TyperTest : public GuiTest {
protected:
    TyperTest() : m_label(CreateTextLabelEntity(Root(), "label", 0.0f, 0.0f, ""))
    {
        m_typer = m_label->AddComponent(MakeTyperComponent());
    }
    std::string Shown() { return m_label->GetComponentByName("TextRender")->GetVar("text")->GetString(); }

    Entity* m_label;
    TyperComponent* m_typer;
};

TEST_F(TyperTest, CarriesTheTimeLeftOverFromEachUpdate)
{
    m_typer->GetVar("text")->SetString(std::string(200, 'a'));
    m_typer->GetVar("mode")->SetUint32(0);
    // Every 16 ms: the first byte with the first update, then one every 352 ms with 2 ms carried.
    size_t before = 0;
    std::vector<size_t> doubles;
    for (int update = 1; update <= 3700; ++update) {
        Wait(16);
        const size_t now = Shown().size();
        if (now - before == 2)
            doubles.push_back(now);
        before = now;
        if (update == 1) {
            EXPECT_EQ(now, 1u);
        }
    }
    ASSERT_FALSE(doubles.empty());
    EXPECT_EQ(doubles.front(), 169u);
}

TEST_F(TyperTest, LongFramesAndPausesTypeSeveralBytesAtOnce)
{
    m_typer->GetVar("text")->SetString("abcdef");
    Wait(0);
    EXPECT_EQ(Shown(), "");
    Wait(1);
    EXPECT_EQ(Shown(), "a");
    // Due at 350 ms from here; 1000 ms past that types three and carries 300.
    Wait(1350);
    EXPECT_EQ(Shown(), "abcd");
    Wait(350);
    EXPECT_EQ(Shown(), "abcd");
    Wait(1);
    EXPECT_EQ(Shown(), "abcde");

    m_typer->GetVar("paused")->SetUint32(1);
    Wait(5000);
    EXPECT_EQ(Shown(), "abcde");
}

TEST_F(TyperTest, TheEndRemovesOrWipesTheTypedPart)
{
    m_label->GetComponentByName("TextRender")->GetVar("text")->SetString(">");
    m_typer->GetVar("text")->SetString("ab");
    m_typer->GetVar("speedMS")->SetUint32(100);
    // One update 1 ms past each due tick: one byte (or the end) at a time.
    const char* shown[] = {">a", ">ab", ">", ">a"};
    for (size_t step = 0; step < std::size(shown); ++step) {
        Wait(step == 0 ? 1 : 101);
        EXPECT_EQ(Shown(), shown[step]) << "step " << step;
    }
    EXPECT_NE(m_label->GetComponentByName("Typer"), nullptr);

    m_typer->GetVar("mode")->SetUint32(0);
    Wait(101);
    EXPECT_EQ(Shown(), ">ab");
    Wait(101);
    EXPECT_EQ(m_label->GetComponentByName("Typer"), nullptr);
    EXPECT_EQ(Shown(), ">ab");
}

TEST_F(TyperTest, NoPaceOrNoTextEndsEveryUpdate)
{
    m_typer->GetVar("text")->SetString("");
    m_typer->GetVar("speedMS")->SetUint32(0);
    Wait(1);
    Wait(10000);
    EXPECT_EQ(Shown(), "");

    // An unknown end mode stops at the end of the text.
    Entity* other = CreateTextLabelEntity(Root(), "other", 0.0f, 20.0f, "");
    TyperComponent* typer = other->AddComponent(MakeTyperComponent());
    typer->GetVar("text")->SetString("hello");
    typer->GetVar("speedMS")->SetUint32(0);
    typer->GetVar("mode")->SetUint32(7);
    Wait(1);
    Wait(1);
    EXPECT_EQ(other->GetComponentByName("TextRender")->GetVar("text")->GetString(), "hello");
}

TEST_F(TyperTest, NeedsATextComponent)
{
    Entity* bare = Root()->AddEntity(new Entity("bare"));
    bare->AddComponent(MakeTyperComponent());
    Wait(1);
    EXPECT_TRUE(Logged("Typer requires a TextRender or TextBoxRender to work..."));
}

}  // namespace
