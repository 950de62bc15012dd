// The overlay layer of the tutorial arrows: one layer however many game logics point it at their
// arrows, kept in front of menus made after it, and drawing an arrow above a menu that covers it.
#include "tests/source/hud/HudAppTest.h"

#include "engine/core/Variant.h"
#include "engine/gui/EntityAccessors.h"
#include "engine/gui/EntityCreation.h"
#include "source/hud/RenderOverlayIndicatorsComponent.h"
#include "source/session/GameLogicComponent.h"
#include "source/world/HudIndicatorManager.h"
#include "source/world/HudIndicatorObject.h"

namespace {

class OverlayIndicatorsTest : public HudAppTest {
protected:
    // Gives null when the entity is missing, and also when its component is absent or of another
    // type, because dynamic_cast passes a null on and turns a mismatch into one.
    RenderOverlayIndicatorsComponent* Layer()
    {
        Entity* entity = Find("OverlayIndicators");
        return entity ? dynamic_cast<RenderOverlayIndicatorsComponent*>(entity->GetComponentByName("RenderOverlayIndicators"))
                      : nullptr;
    }
    // Walks the whole tree below the entity, itself included. A lookup by name returns a single
    // entity and could not show a second layer.
    static size_t CountLayers(Entity* entity)
    {
        size_t count = entity->GetName() == "OverlayIndicators" ? 1 : 0;
        for (Entity* child : entity->GetChildren())
            count += CountLayers(child);
        return count;
    }
};

TEST_F(OverlayIndicatorsTest, OneLayerDrawsTheArrowsOfTheLatestGameLogic)
{
    RenderOverlayIndicatorsComponent* layer = Layer();
    ASSERT_NE(layer, nullptr) << "the game logic makes the layer as it attaches";
    EXPECT_EQ(layer->GetManager(), m_app->GetGameLogic()->GetHudIndicatorManager());

    // This manager lives on the stack. The last line of the test points the layer back at the game
    // logic's manager, so that the layer does not keep the address of a destroyed object.
    HudIndicatorManager other;
    EXPECT_EQ(GetOrCreateOverlayIndicators(&other), layer);
    EXPECT_EQ(layer->GetManager(), &other);
    EXPECT_EQ(CountLayers(GetEntityRoot()), 1u);
    GetOrCreateOverlayIndicators(m_app->GetGameLogic()->GetHudIndicatorManager());
}

TEST_F(OverlayIndicatorsTest, AnArrowIsDrawnAboveAMenuMadeAfterTheLayer)
{
    WritePicture("interface/tutorial/tut_arrow.hxtex", 128, 128, {250, 40, 40, 255});
    HudIndicatorManager* arrows = m_app->GetGameLogic()->GetHudIndicatorManager();
    arrows->LoadArrowSurface();
    Entity* menu = GetEntityRoot()->AddEntity(new Entity("LateMenu"));
    // The menu fills the whole screen, so wherever the arrow stands, a wrong drawing order would
    // leave the menu's colour there.
    CreateRectEntity(menu, CL_Vec2<float>{0.0f, 0.0f}, CL_Vec2<float>{1024.0f, 768.0f}, 0xFF0000FFu);
    Entity* button = menu->AddEntity(new Entity("Target"));
    SetPos2DEntity(button, {400.0f, 300.0f});
    SetSize2DEntity(button, {100.0f, 40.0f});
    // The arrow is given its target by name, so the button must carry exactly this one.
    Variant target = VariantFromString("Target");
    arrows->AddIndicator("late", 0, true, 1, target);
    HudIndicatorObject* arrow = arrows->FindIndicator("late");
    ASSERT_NE(arrow, nullptr);

    // The layer changes its place during updates, so time has to run before the order of the
    // root's children is checked.
    RunFor(1100);
    const std::vector<Entity*>& children = GetEntityRoot()->GetChildren();
    EXPECT_EQ(children.back()->GetName(), "OverlayIndicators") << "moved behind the later menu by its update";
    ASSERT_TRUE(arrow->GetTarget()->IsValid());
    m_app->Draw();
    Kit().Frame();
    // No update runs between the drawing and this call, so the centre asked for belongs to the
    // arrow just drawn.
    const CL_Vec2<float> at = arrow->GetArrowCenter(GetTick(TIMER_GAME));
    const platform::render::Pixel pixel = At(static_cast<int32_t>(at.x), static_cast<int32_t>(at.y));
    // The arrow picture is 250, 40, 40. The limits of 200 and 80 leave room for blending, while
    // the menu's blue would fail both.
    EXPECT_GT(pixel.r, 200) << "the arrow, not the menu's blue";
    EXPECT_LT(pixel.b, 80);
    arrows->Clear();
}

}  // namespace
