// Three items drawn mostly as generic items, each with one rule of its own: the state cape (back
// 7214) swings over its cells on a sine at the avatar's own phase and trails an effect from the
// back-slot emitter while moving or in the air; the T-basket (back 8908) draws a front part and
// flashes its second layer after each punch; the swamp monster (shirt 10690) trails an effect from
// the shirt-slot emitter while walking with hat 10692.
#pragma once

#include "avatar/GenericAvatarRenderObject.h"

#include <cstdint>

class StateCapeRenderObject : public GenericAvatarRenderObject {
public:
    StateCapeRenderObject();

    void Init() override;
    void Update() override;
    void RenderBackBehind(float x, float y, int32_t item, uint32_t clothes, bool facingLeft) override;
    void UpdateEffects(AvatarRenderData* d, bool tick300, bool tick100, bool tick2000, bool tick50) override;
    void OnUnequip(AvatarRenderData* d) override;
};

class TBasketRenderObject : public GenericAvatarRenderObject {
public:
    TBasketRenderObject();

    void Init() override;
    void RenderBackBehind(float x, float y, int32_t item, uint32_t clothes, bool facingLeft) override;
    void RenderBackFront(float x, float y, int32_t item, uint32_t clothes, bool facingLeft) override;
};

class SwampMonsterRenderObject : public GenericAvatarRenderObject {
public:
    SwampMonsterRenderObject();

    void UpdateEffects(AvatarRenderData* d, bool tick300, bool tick100, bool tick2000, bool tick50) override;
    void OnUnequip(AvatarRenderData* d) override;
};
