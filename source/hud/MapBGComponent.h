// A world's default sky, hills and 20 clouds behind a menu that has no world, sized to the screen and
// drifting slowly to the right. Game thread only.
#pragma once

#include "engine/core/EntityComponent.h"

#include <memory>

class Background_Default;
class Variant;
class VariantList;

class MapBGComponent : public EntityComponent {
public:
    MapBGComponent();
    ~MapBGComponent() override;

    void OnAdd(Entity* entity) override;

    Background_Default* GetBackground() const { return m_pBackground.get(); }
    // How far the drawing has drifted since the component was made.
    float GetScroll() const { return m_scroll; }

private:
    void Render(VariantList* list);
    void Update(VariantList* list);

    Variant* m_pPos2d = nullptr;
    Variant* m_pColor = nullptr;
    Variant* m_pColorMod = nullptr;
    Variant* m_pAlpha = nullptr;
    std::unique_ptr<Background_Default> m_pBackground;
    float m_scroll = 0.0f;
};

std::unique_ptr<MapBGComponent> MakeMapBGComponent();
