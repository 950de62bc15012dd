// The entity functions that work by component and variable name: accessors, measuring, screen
// adaptation, font fitting, and switching buttons and components on and off.
#include "engine/gui/EntityAccessors.h"
#include "engine/gui/EntityInputState.h"
#include "engine/gui/FontFitting.h"

#include "engine/gui/Button2DComponent.h"
#include "engine/gui/EmitVirtualKeyComponentAdvanced.h"
#include "engine/gui/EntityCreation.h"
#include "engine/gui/InputTextRenderComponent.h"
#include "engine/gui/InterpolateComponent.h"
#include "engine/gui/TextBoxRenderComponent.h"

#include "tests/engine/gui/GuiTest.h"

#include <gtest/gtest.h>

namespace {

class EntityFunctionsTest : public GuiTest {
protected:
    Entity* Add(const std::string& name) { return Root()->AddEntity(new Entity(name)); }
    // The functions under test look components up by name, so a bare component with the right name
    // is enough to stand for a kind whose own class is not needed.
    static EntityComponent* AddNamed(Entity* entity, const std::string& name)
    {
        EntityComponent* component = entity->AddComponent(std::make_unique<EntityComponent>());
        component->SetName(name);
        return component;
    }
    // Returns a number rather than a bool so that tests can add up several flags: a sum equal to
    // the number of components means that all are off.
    static uint32_t Disabled(EntityComponent* component) { return component->GetVar("disabled")->GetUint32(); }
};

TEST_F(EntityFunctionsTest, AccessorsAcceptMissingEntitiesAndCreateMissingVariables)
{
    // Without an entity the alignment is 4, while an entity that never had one set gives 0 below.
    EXPECT_EQ(GetAlignmentEntity(nullptr), 4u);
    EXPECT_EQ(GetPos2DEntity(nullptr), CL_Vec2<float>(0.0f, 0.0f));
    EXPECT_FALSE(IsButtonDisabledEntity(nullptr));
    EXPECT_EQ(SetTextEntity(nullptr, "x"), nullptr);
    // These two calls have no result to check; they only have to return when given null.
    SetPos2DEntity(nullptr, {1.0f, 1.0f});
    SetupTextEntity(nullptr, 1, 1.0f);

    Entity* entity = Add("plain");
    EXPECT_EQ(GetSize2DEntity(entity), CL_Vec2<float>(0.0f, 0.0f));
    // Reading the size was enough to create the variable, already typed as a vector.
    EXPECT_EQ(entity->GetVar("size2d")->GetType(), kVariantVector2);
    EXPECT_EQ(GetAlignmentEntity(entity), 0u);
    EXPECT_FALSE(IsCheckboxChecked(entity));
    entity->GetVar("checked")->SetUint32(1);
    EXPECT_TRUE(IsCheckboxChecked(entity));
    // The style belongs to a Button2D component, and this entity has none.
    EXPECT_EQ(SetButtonStyleEntity(entity, 2), nullptr);

    Entity* button = CreateTextButtonEntity(Root(), "button", 0.0f, 0.0f, "B");
    EXPECT_EQ(SetButtonVisualStyleEntity(button, 2), button->GetComponentByName("Button2D"));
    button->GetComponentByName("Button2D")->GetVar("disabled")->SetUint32(1);
    EXPECT_TRUE(IsButtonDisabledEntity(button));
}

TEST_F(EntityFunctionsTest, TextAndFontGoToTheFirstTextComponentInTheirOrder)
{
    Entity* both = Add("both");
    // The input field is added first, yet the text goes to the text box. The function's own order
    // of preference decides, not the order of the components.
    both->AddComponent(MakeInputTextRenderComponent());
    both->AddComponent(MakeTextBoxRenderComponent());
    EXPECT_EQ(SetTextEntity(both, "hello"), both->GetComponentByName("TextBoxRender"));
    EXPECT_EQ(both->GetComponentByName("TextBoxRender")->GetVar("text")->GetString(), "hello");
    EXPECT_EQ(both->GetComponentByName("InputTextRender")->GetVar("text")->GetString(), "");

    // A scale of 0 is stored as 1, so the text never shrinks to nothing.
    SetupTextEntity(both, 2, 0.0f);
    EXPECT_EQ(both->GetComponentByName("TextBoxRender")->GetVar("font")->GetUint32(), 2u);
    EXPECT_EQ(both->GetComponentByName("TextBoxRender")->GetVar("fontScale")->GetFloat(), 1.0f);
    SetupTextEntity(both, 1, 0.5f);
    EXPECT_EQ(both->GetComponentByName("TextBoxRender")->GetVar("fontScale")->GetFloat(), 0.5f);

    Entity* label = CreateTextLabelEntity(Root(), "label", 0.0f, 0.0f, "A");
    SetupTextEntity(label, 3, 2.0f);
    // For a plain label the scale goes to the entity's own scale, not to a "fontScale" on the
    // component as with the text box.
    EXPECT_EQ(GetScale2DEntity(label), CL_Vec2<float>(2.0f, 2.0f));
    EXPECT_EQ(label->GetComponentByName("TextRender")->GetVar("font")->GetUint32(), 3u);

    // Without a text component the game's log display takes font and scale, whatever was passed.
    Entity* log = Add("LogDisplayEntity");
    // The display is found through its entity's name, so "LogDisplayEntity" and "LogDisplay" must
    // stay exactly as they are.
    EntityComponent* display = AddNamed(log, "LogDisplay");
    SetupTextEntity(Add("nothing"), 1, 0.75f);
    EXPECT_EQ(display->GetVar("font")->GetUint32(), 1u);
    EXPECT_EQ(display->GetVar("fontScale")->GetFloat(), 0.75f);
    SetTextShadowColorEntity(log, 150);
    EXPECT_EQ(display->GetVar("shadowColor")->GetUint32(), 150u);
}

TEST_F(EntityFunctionsTest, ScalingToASizeFitsOrCoversTheBox)
{
    // The entity is 200 by 100 and the box 100 by 100, so the axes ask for 0.5 and 1. Fitting
    // takes the smaller, covering takes the larger, and without the aspect ratio each axis keeps
    // its own.
    const struct {
        bool keepAspect;
        bool fit;
        CL_Vec2<float> scale;
        CL_Vec2<float> size;
    } cases[] = {
        {true, true, {0.5f, 0.5f}, {100.0f, 50.0f}},
        {true, false, {1.0f, 1.0f}, {200.0f, 100.0f}},
        {false, false, {0.5f, 1.0f}, {100.0f, 100.0f}},
    };
    Entity* entity = Add("scaled");
    for (const auto& c : cases) {
        SetSize2DEntity(entity, {200.0f, 100.0f});
        SetScale2DEntity(entity, {1.0f, 1.0f});
        // Passed in as the box and handed back as the size reached, so it is made afresh for every
        // case.
        CL_Vec2<float> size(100.0f, 100.0f);
        SetScaleBySizeEntity(entity, &size, c.keepAspect, c.fit);
        EXPECT_EQ(GetScale2DEntity(entity), c.scale);
        EXPECT_EQ(size, c.size);
    }
    // A width of 0 cannot be divided by, so the call leaves the scale as the last case set it,
    // (0.5, 1).
    SetSize2DEntity(entity, {0.0f, 100.0f});
    CL_Vec2<float> size(10.0f, 10.0f);
    SetScaleBySizeEntity(entity, &size, true, true);
    EXPECT_EQ(GetScale2DEntity(entity), CL_Vec2<float>(0.5f, 1.0f));
}

TEST_F(EntityFunctionsTest, MeasuringAndPlacingEntitiesWithTheirChildren)
{
    Entity* panel = Add("panel");
    SetPos2DEntity(panel, {10.0f, 10.0f});
    SetSize2DEntity(panel, {100.0f, 50.0f});
    Entity* child = panel->AddEntity(new Entity("child"));
    SetPos2DEntity(child, {90.0f, 40.0f});
    SetSize2DEntity(child, {20.0f, 20.0f});
    // With true the panel counts from (0, 0), and the child's far corner sets the rest: 90 + 20 =
    // 110 and 40 + 20 = 60. With false the rectangle starts at the panel's position instead.
    EXPECT_EQ(MeasureEntityAndChildren(panel, nullptr, true), CL_Rect<float>(0.0f, 0.0f, 110.0f, 60.0f));
    EXPECT_EQ(MeasureEntityAndChildren(panel, nullptr, false), CL_Rect<float>(10.0f, 10.0f, 110.0f, 60.0f));

    // An empty parent takes its first child's rectangle.
    SetSize2DEntity(panel, {0.0f, 0.0f});
    CL_Vec2<float> offset(-1.0f, -1.0f);
    EXPECT_EQ(MeasureEntityAndChildren(panel, &offset, true), CL_Rect<float>(90.0f, 40.0f, 110.0f, 60.0f));
    EXPECT_EQ(offset, CL_Vec2<float>(90.0f, 40.0f));

    child->GetVar("alignment")->SetUint32(1);
    // Adds the child's own (90, 40) to the point given and nothing else: neither the centring set
    // above nor the panel's position counts.
    EXPECT_EQ(GetScreenPositionEntity(child, {1.0f, 1.0f}), CL_Vec2<float>(91.0f, 41.0f));
    CL_Vec2<float> pos(0.0f, 0.0f);
    AddEntityAndParentPositions(child, &pos);
    // This one does climb to the parent: 90 + 10 and 40 + 10.
    EXPECT_EQ(pos, CL_Vec2<float>(100.0f, 50.0f));

    CL_Vec2<float> anchor(100.0f, 100.0f);
    SetSize2DEntity(child, {40.0f, 20.0f});
    // Centred, 40 by 20: half the size comes off, giving 100 - 20 and 100 - 10. The result is both
    // returned and written into the anchor, which is why the anchor is set again before the next
    // call.
    EXPECT_EQ(RemoveAlignmentOffset(&anchor, child), CL_Vec2<float>(80.0f, 90.0f));
    EXPECT_EQ(anchor, CL_Vec2<float>(80.0f, 90.0f));
    anchor = {100.0f, 100.0f};
    // The panel's alignment is 0, so there is nothing to take off. A missing entity gives (0, 0)
    // and not the anchor.
    EXPECT_EQ(RemoveAlignmentOffset(&anchor, panel), CL_Vec2<float>(100.0f, 100.0f));
    EXPECT_EQ(RemoveAlignmentOffset(&anchor, nullptr), CL_Vec2<float>(0.0f, 0.0f));
}

TEST_F(EntityFunctionsTest, ScreenAdaptationKnowsOnlyItsFixedSizes)
{
    Entity* entity = Add("adapted");
    SetPos2DEntity(entity, {240.0f, 160.0f});
    SetScale2DEntity(entity, {1.0f, 1.0f});
    // At 200 by 120, the screen of these tests, there is no adaptation: the call returns false and
    // the position is untouched.
    EXPECT_FALSE(AdjustEntityForScreenSize(entity, true, true, true, true));
    EXPECT_EQ(GetPos2DEntity(entity), CL_Vec2<float>(240.0f, 160.0f));

    SetupScreenInfo(400, 320, 0);
    EXPECT_TRUE(AdjustEntityForScreenSize(entity, true, true, false, true));
    // The position follows each axis of a 480 by 320 layout: 240 * 400 / 480 = 200 and 160 * 320 /
    // 320 = 160. The scale uses the width's factor for both axes, so shapes are not distorted.
    EXPECT_EQ(GetPos2DEntity(entity), CL_Vec2<float>(200.0f, 160.0f));
    EXPECT_FLOAT_EQ(GetScale2DEntity(entity).x, 400.0f / 480.0f);
    EXPECT_FLOAT_EQ(GetScale2DEntity(entity).y, 400.0f / 480.0f);
    SetupScreenInfo(1024, 768, 0);
    // The same screen is refused or accepted depending on the flags: this call and the next differ
    // in the first and third.
    EXPECT_FALSE(AdjustEntityForScreenSize(entity, true, true, false, true));
    EXPECT_TRUE(AdjustEntityForScreenSize(entity, false, true, true, true));
    EXPECT_FLOAT_EQ(GetScale2DEntity(entity).x, 800.0f / 480.0f);
    // Puts the 200 by 120 screen back, so the sizes tried here do not outlast the test.
    SetupScreenInfo(200, 120, 0);
}

TEST_F(EntityFunctionsTest, FontsAreFittedToLinesPixelsAndWidths)
{
    // The test font's line height is 16 and the screen 120 high.
    uint32_t font = 9;
    float scale = 0.0f;
    // 120 / 30 = 4 pixels a line, and 4 / 16 = 0.25.
    FitFontToLinesPerScreenHeight(&font, &scale, 30.0f);
    EXPECT_EQ(font, 0u);
    EXPECT_FLOAT_EQ(scale, 0.25f);
    // 120 / 5 = 24 pixels give 24 / 16 = 1.5. Here, where the small font would have to be
    // enlarged, font 1 is chosen; the reduced sizes above and below use font 0.
    FitFontToLinesPerScreenHeight(&font, &scale, 5.0f);
    EXPECT_EQ(font, 1u);
    EXPECT_FLOAT_EQ(scale, 1.5f);
    FitFontToPixelHeight(&font, &scale, 8.0f);
    EXPECT_EQ(font, 0u);
    EXPECT_FLOAT_EQ(scale, 0.5f);
    // At scale 1 the text is 16 wide, so filling 32 takes a scale of 2.
    FitFontToTextWidth(&font, &scale, "AB", 32.0f);
    EXPECT_EQ(font, 1u);
    EXPECT_FLOAT_EQ(scale, 2.0f);
    // A missing output pointer must be tolerated; nothing is checked afterwards.
    FitFontToLinesPerScreenHeight(nullptr, &scale, 5.0f);

    // The clamp is an upper limit. Five lines would allow 1.5, so 1.0 passes unchanged; 15.6 lines
    // allow 7.5 / 15.6, about 0.48, and the scale comes down to that.
    EXPECT_FLOAT_EQ(ClampFontScaleToLinesPerScreenHeight(1, 1.0f, 5.0f), 1.0f);
    EXPECT_FLOAT_EQ(ClampFontScaleToLinesPerScreenHeight(1, 1.0f, 15.6f), 7.5f / 15.6f);
    EXPECT_FLOAT_EQ(GetFontScaleForLinesPerScreenHeight(0, 5.0f), 1.5f);

    // A font that cannot be measured is not divided by.
    EXPECT_FALSE(m_app->GetFont(2)->Load("missing.hxfont"));
    // With no line height to go by, the scale falls back to 1.
    EXPECT_FLOAT_EQ(GetFontScaleForLinesPerScreenHeight(2, 5.0f), 1.0f);
}

TEST_F(EntityFunctionsTest, ButtonsOfATreeSwitchOffAndBackOnAtOnceOrLater)
{
    Entity* both = Add("both");
    EntityComponent* button = both->AddComponent(MakeButton2DComponent());
    EntityComponent* key = both->AddComponent(std::make_unique<EmitVirtualKeyComponentAdvanced>());
    Entity* child = both->AddEntity(new Entity("child"));
    EntityComponent* childKey = child->AddComponent(std::make_unique<EmitVirtualKeyComponentAdvanced>());
    EntityComponent* arcade = AddNamed(child, "TouchHandlerArcade");

    // True includes the child, so all four components go off, the two keys and the arcade handler
    // among them.
    DisableAllButtonsEntity(both, true);
    EXPECT_EQ(Disabled(button) + Disabled(key) + Disabled(childKey) + Disabled(arcade), 4u);
    EnableAllButtonsEntity(both, true, 0, TIMER_SYSTEM);
    EXPECT_EQ(Disabled(button), 0u);
    // A virtual key beside a button keeps its switch; alone it is the button.
    EXPECT_EQ(Disabled(key), 1u);
    EXPECT_EQ(Disabled(childKey), 0u);
    EXPECT_EQ(Disabled(arcade), 0u);

    DisableAllButtonsEntity(both, false);
    // The delayed form returns with the button still off; it comes on at 300, not at 299.
    EnableAllButtonsEntity(both, false, 300, TIMER_SYSTEM);
    Wait(299);
    EXPECT_EQ(Disabled(button), 1u);
    Wait(1);
    EXPECT_EQ(Disabled(button), 0u);

    DisableAllButtonsEntity(child, false);
    EnableAllButtonsEntity(child, false, 300, TIMER_SYSTEM);
    // One of the two components waiting to be switched on is removed before its time. The pending
    // switch must not reach the removed one, and the arcade handler must still come on.
    child->RemoveComponentByAddress(childKey);
    Wait(300);
    EXPECT_EQ(Disabled(arcade), 0u);

    EnableAllButtonsEntity(nullptr, true, 0, 0);
    EXPECT_TRUE(Logged("ERROR: EnableAllButtonsEntity() nullptr == pEnt"));
}

TEST_F(EntityFunctionsTest, ButtonsAndComponentsByName)
{
    Entity* target = Add("target");
    EntityComponent* button = target->AddComponent(MakeButton2DComponent());
    EntityComponent* key = target->AddComponent(std::make_unique<EmitVirtualKeyComponentAdvanced>());
    EXPECT_EQ(DisableButtonEntityByName("target", Root()), target);
    EXPECT_EQ(Disabled(button) + Disabled(key), 2u);
    // The rule for a key beside a button holds here too: the button comes on and the key stays
    // off.
    EXPECT_EQ(EnableButtonEntityByName("target", Root()), target);
    EXPECT_EQ(Disabled(button), 0u);
    EXPECT_EQ(Disabled(key), 1u);
    EXPECT_EQ(EnableButtonEntityByName("nobody", Root()), nullptr);
    EXPECT_EQ(DisableButtonEntityByName("target", nullptr), nullptr);

    // The lookup uses the component's name, "EmitVirtualKey", which is shorter than its class
    // name.
    EXPECT_EQ(DisableComponentByName(target, "EmitVirtualKey", 0), key);
    // The component is returned right away, although its flag does not change until the 200 have
    // passed.
    EXPECT_EQ(EnableComponentByName(target, "EmitVirtualKey", 200), key);
    EXPECT_EQ(Disabled(key), 1u);
    Wait(200);
    EXPECT_EQ(Disabled(key), 0u);
    EXPECT_EQ(EnableComponentByName(target, "nothing", 0), nullptr);

    // Called on the root with true, it goes down the tree and also turns off the root's own
    // FocusInput, not just buttons.
    SetAllComponentsDisabledEntity(Root(), true);
    EXPECT_EQ(Disabled(button) + Disabled(key), 2u);
    EXPECT_EQ(Root()->GetComponentByName("FocusInput")->GetVar("disabled")->GetUint32(), 1u);
}

TEST_F(EntityFunctionsTest, ImageFramesFlipsAndDelayedImages)
{
    WriteImage("interface/a.hxtex", 16, 16, Solid({255, 255, 255, 255}));
    WriteImage("interface/b.hxtex", 32, 16, Solid({255, 255, 255, 255}));
    Entity* image = CreateOverlayEntity(Root(), "image", "interface/a.hxtex", 0.0f, 0.0f);
    EntityComponent* overlay = image->GetComponentByName("OverlayRender");
    // The variable is given its float type and start value before the animation is set up on it.
    image->GetVar("frame")->SetFloat(0.0f);
    InterpolateComponent* animation =
        SetupInterpolateComponent(image, "ic_anim", "frame", VariantFromFloat(5.0f), 1000, 0, 0, 2, TIMER_SYSTEM);
    // Setting a frame by hand also stops the running "ic_anim", which would otherwise go on
    // changing "frame". The component stays on the entity, inactive.
    AnimateOverlayFramesEntity(image, 0, 1, 0);
    EXPECT_EQ(overlay->GetVar("frameX")->GetUint32(), 1u);
    EXPECT_EQ(overlay->GetVar("frameY")->GetUint32(), 0u);
    EXPECT_FALSE(animation->IsActive());

    SetOverlayFlipEntity(image, true, false);
    EXPECT_EQ(overlay->GetVar("flipX")->GetUint32(), 1u);
    EXPECT_EQ(overlay->GetVar("flipY")->GetUint32(), 0u);

    // The overlay is returned at once, but the old image, 16 wide, stays until the delay of 100 is
    // over; then the size follows the new one.
    EXPECT_EQ(SetOverlayImageEntity(image, "interface/b.hxtex", 100, false), overlay);
    EXPECT_EQ(overlay->GetVar("dontAddBasePath")->GetUint32(), 0u);
    EXPECT_EQ(GetSize2DEntity(image).x, 16.0f);
    Wait(100);
    EXPECT_EQ(GetSize2DEntity(image).x, 32.0f);
    EXPECT_EQ(SetOverlayImageEntity(Add("bare"), "interface/b.hxtex", 0, true), nullptr);

    EXPECT_EQ(IntToString(-42), "-42");
    EXPECT_EQ(IntToString(0), "0");
}

}  // namespace
