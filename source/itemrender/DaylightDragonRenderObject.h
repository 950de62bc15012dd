// The daylight dragon (chest 10246): a small dragon flying beside its wearer in one of three looks,
// sunny (0), sunset (1) and night (2), the first two over a cloud of their own. The server picks an
// avatar's look ("OnDaylightDragon": the record's m_dragonMode at once, or a cross-fade to
// m_dragonNextMode lasting m_dragonTarget.x with m_dragonTarget.y elapsed); an avatar drawn outside
// the world (a preview, with no networked avatar) cycles the looks by itself, 15 s each with a 10 s
// fade between. While the avatar moves, the chest emitter shows the look's effect (531), and the
// avatar's punch breath (533) and tile hits (532) take the look's values.
#pragma once

#include "avatar/AvROState.h"
#include "avatar/GenericAvatarRenderObject.h"
#include "itemrender/kit/FrameCycle.h"

#include "engine/core/CL_Vec2.h"

#include <cstdint>
#include <memory>
#include <vector>

class AvatarRenderData;
class SurfaceAnim;

// The constants of one look.
struct DragonLook {
    ItemCell body;
    // (-1, -1): the look has no cloud.
    ItemCell cloud;
    CL_Vec2<int32_t> punchParams;
    CL_Vec2<int32_t> effectParams;
    std::vector<ItemCell> punchCells;
    std::vector<ItemCell> animCells;
};

// One look of the dragon. The draws go through the object that serves the avatar (its renderer and
// scale); alphas run 0..225.
class BaseDragon {
public:
    BaseDragon(const DragonLook& look, SurfaceAnim* sheet);
    virtual ~BaseDragon() = default;

    // Keeps the avatar's emitter of clothing slot `slot` running this look's effect.
    virtual void UpdateEmitter(AvatarRenderData& d, int32_t slot);
    virtual void DrawBody(const AvatarRenderObject& object, const AvatarRenderData& d, CL_Vec2<float> position,
                          CL_Vec2<float> scale, float alpha);
    // The pulsing glow one column right of the body cell.
    virtual void DrawGlow(const AvatarRenderObject& object, const AvatarRenderData& d, CL_Vec2<float> position,
                          CL_Vec2<float> scale, float alpha);
    // Cell `index` of the punch cells (punching with fire) or of the animation, bobbing.
    virtual void DrawAnimated(const AvatarRenderObject&, const AvatarRenderData&, bool, size_t, CL_Vec2<float>,
                              CL_Vec2<float>, float)
    {
    }

    ItemCell m_bodyCell;
    ItemCell m_cloudCell;
    CL_Vec2<int32_t> m_punchParams;
    std::vector<ItemCell> m_punchCells;
    CL_Vec2<int32_t> m_effectParams;
    std::vector<ItemCell> m_animCells;
    SurfaceAnim* m_pSheet = nullptr;
    int32_t m_effectType = 531;

protected:
    // The animated cell of `index` at `position` moved by `shift` (x mirrored with the facing), bobbing.
    void DrawAnimatedShifted(const AvatarRenderObject& object, const AvatarRenderData& d, bool punching,
                             size_t index, CL_Vec2<float> position, CL_Vec2<float> shift, CL_Vec2<float> scale,
                             float alpha);
};

// A look that flies over a cloud.
class IDragonClouds {
public:
    virtual ~IDragonClouds() = default;
    virtual void DrawClouds(const AvatarRenderObject& object, const AvatarRenderData& d, CL_Vec2<float>& position,
                            CL_Vec2<float> scale, float alpha) = 0;
};

class SunnyDragon : public BaseDragon, public IDragonClouds {
public:
    using BaseDragon::BaseDragon;
    void DrawAnimated(const AvatarRenderObject& object, const AvatarRenderData& d, bool punching, size_t index,
                      CL_Vec2<float> position, CL_Vec2<float> scale, float alpha) override;
    void DrawClouds(const AvatarRenderObject& object, const AvatarRenderData& d, CL_Vec2<float>& position,
                    CL_Vec2<float> scale, float alpha) override;
};

class SunsetDragon : public BaseDragon, public IDragonClouds {
public:
    using BaseDragon::BaseDragon;
    void DrawAnimated(const AvatarRenderObject& object, const AvatarRenderData& d, bool punching, size_t index,
                      CL_Vec2<float> position, CL_Vec2<float> scale, float alpha) override;
    void DrawClouds(const AvatarRenderObject& object, const AvatarRenderData& d, CL_Vec2<float>& position,
                    CL_Vec2<float> scale, float alpha) override;
};

class NightDragon : public BaseDragon {
public:
    using BaseDragon::BaseDragon;
    void DrawAnimated(const AvatarRenderObject& object, const AvatarRenderData& d, bool punching, size_t index,
                      CL_Vec2<float> position, CL_Vec2<float> scale, float alpha) override;
};

class DaylightDragonRenderObject : public GenericAvatarRenderObject {
public:
    // The automatic cycle of an avatar without a networked avatar.
    struct State : AvROState {
        State();
        // Active tick of the last switch: a fade starts 15 s after it, ends 10 s after that.
        uint32_t m_lastSwitchTick;
    };

    DaylightDragonRenderObject();

    void Init() override;
    void Update() override;
    void RenderBehind(float x, float y, uint32_t tint) override;
    void UpdateEffects(AvatarRenderData* d, bool tick300, bool tick100, bool tick2000, bool tick50) override;
    void OnUnequip(AvatarRenderData* d) override;

    // The values of the tile-hit effect (532) and of the punch breath (533) of the look the served
    // avatar shows; (0, 0) without an avatar or a dragon of that look.
    CL_Vec2<int32_t> GetEffectParams() const;
    CL_Vec2<int32_t> GetPunchEffectParams() const;

    // The three looks in index order, built from the constants (again by every Init, never more).
    void BuildDragons();
    // The look of `index`; null outside the list.
    BaseDragon* FindDragon(int32_t index) const;

    std::shared_ptr<State> GetState(AvatarRenderData* d) const;

    SurfaceAnim* m_dragonSheet = nullptr;
    std::vector<std::unique_ptr<BaseDragon>> m_dragons;

private:
    // The dragon is shown and its effect runs: the avatar moves, in no plain form or disguise.
    bool IsEffectActive(const AvatarRenderData& d) const;
    // One drawing pass over the current look (and, fading, the next one).
    template <typename Pass>
    void DrawPass(const AvatarRenderData& d, bool fading, float inAlpha, float outAlpha, Pass pass) const;
};
