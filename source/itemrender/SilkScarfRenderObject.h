// The silk scarves (chest 10632 and the golden 10634): a scarf drawn in both passes of the chest
// layer, behind the body and in front of it, with cells by whether the avatar stands, rises or
// falls; a chest-slot effect during the item's extra jump, and sparkles from the golden one.
#pragma once

#include "avatar/GenericAvatarRenderObject.h"
#include "itemrender/kit/FrameCycle.h"

#include <array>
#include <cstdint>
#include <span>
#include <string>
#include <vector>

class SurfaceAnim;

// The six cell lists of a scarf: standing, rising and falling in front, then the same behind.
struct SilkScarfCells {
    std::array<std::span<const ItemCell>, 6> lists;
};

class SilkScarfBaseRenderObject : public GenericAvatarRenderObject {
public:
    SilkScarfBaseRenderObject(int32_t itemId, std::string mainTexture, std::string backTexture,
                              std::string fallTexture, const SilkScarfCells& cells, bool sparkles);

    void Init() override;
    // The frame animation of the generic object is not used.
    void Update() override {}
    void RenderChest(float x, float y, int32_t item, uint32_t clothes, bool facingLeft, bool pose,
                     bool firstPass) override;
    void UpdateEffects(AvatarRenderData* d, bool tick300, bool tick100, bool tick2000, bool tick50) override;

    std::string m_mainTextureName;
    std::string m_backTextureName;
    std::string m_fallTextureName;
    bool m_bSparkles;
    SurfaceAnim* m_pBackSurface = nullptr;
    SurfaceAnim* m_pFallSurface = nullptr;
    std::vector<ItemCell> m_riseFrontCells;
    std::vector<ItemCell> m_fallFrontCells;
    std::vector<ItemCell> m_riseBackCells;
    std::vector<ItemCell> m_fallBackCells;
};

class SilkScarfRenderObject : public SilkScarfBaseRenderObject {
public:
    SilkScarfRenderObject();
};

class GoldenSilkScarfRenderObject : public SilkScarfBaseRenderObject {
public:
    GoldenSilkScarfRenderObject();
};
