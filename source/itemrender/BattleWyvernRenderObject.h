// The battle wyvern (feet 10668).
#pragma once

#include "avatar/GenericAvatarRenderObject.h"
#include "itemrender/kit/FrameCycle.h"

#include <cstdint>
#include <vector>

// A ridden wyvern that walks, jumps and attacks with the avatar, breathes fire while it punches and,
// standing idle, roars after 3 s, lies down after 8.6 s and sleeps from 9.1 s, puffing smoke every
// 2 s. The idle clock is the record's m_battleWyvernTick.
class BattleWyvernRenderObject : public GenericAvatarRenderObject {
public:
    BattleWyvernRenderObject();

    void Init() override;
    void Update() override;
    void RenderFeet(float x, float y, int32_t item, float legOffset, uint32_t skin, uint32_t clothes, bool facingLeft,
                    bool copy) override;
    void RenderFeetExtra(float x, float y, int32_t item, float legOffset, uint32_t skin, uint32_t clothes,
                         bool facingLeft) override;
    void UpdateEffects(AvatarRenderData* d, bool tick300, bool tick100, bool tick2000, bool tick50) override;
    void OnUnequip(AvatarRenderData* d) override;

    std::vector<ItemCell> m_fireCells;
    std::vector<ItemCell> m_restFireCells;
    std::vector<ItemCell> m_roarFrames;
    std::vector<ItemCell> m_idleFrames;
    std::vector<ItemCell> m_sleepFrames;
    std::vector<ItemCell> m_walkFrames;
    std::vector<ItemCell> m_fallFrames;
    std::vector<ItemCell> m_riseFrames;
    std::vector<ItemCell> m_attackFrames;
    SurfaceAnim* m_fireTexture = nullptr;
    SurfaceAnim* m_smokeTexture = nullptr;
    int32_t m_fireIndex = 0;
    int32_t m_bodyIndex = 0;
    float m_bodyDrop = 0.0f;
    int32_t m_fireBase = 1;
    int32_t m_mode = 3;
    const std::vector<ItemCell>* m_pCurFrames = nullptr;
    SurfaceAnim* m_pFireTexture = nullptr;

private:
    void SetPhase(int32_t mode, const std::vector<ItemCell>& frames, SurfaceAnim* fire);
};
