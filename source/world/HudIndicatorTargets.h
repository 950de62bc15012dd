// The three kinds of tutorial arrow targets.
#pragma once

#include "world/HudIndicatorTarget.h"

#include <boost/signals2/connection.hpp>

#include <string>

class Entity;

// A tile of the current world, by index; drawn through the world camera at 0.3 of the arrow's size.
class HudIndicatorTileTarget : public HudIndicatorTarget {
public:
    explicit HudIndicatorTileTarget(int32_t tileIndex) : HudIndicatorTarget(false, 0.3f), m_tileIndex(tileIndex) {}

    bool IsValid() override;
    CL_Vec2<float> GetEdgeOffset(const CL_Vec2<float>& direction) override;
    void Update() override {}
    CL_Vec2<float> GetPosition() override;

private:
    int32_t m_tileIndex;
};

// An entity below the entity root, by name: looked up at most once a second until found, and
// forgotten when it is destroyed.
class HudIndicatorEntityTarget : public HudIndicatorTarget {
public:
    static constexpr uint32_t kRetryMs = 1000;

    explicit HudIndicatorEntityTarget(std::string name) : HudIndicatorTarget(true, 1.0f), m_name(std::move(name)) {}

    bool IsValid() override { return m_pEntity != nullptr; }
    CL_Vec2<float> GetEdgeOffset(const CL_Vec2<float>& direction) override;
    void Update() override;
    // The point of the entity its alignment names, on the screen.
    CL_Vec2<float> GetPosition() override;
    void OnEntityDestroyed(Entity* entity);

private:
    std::string m_name;
    Entity* m_pEntity = nullptr;
    uint32_t m_lastLookup = 0;
    boost::signals2::scoped_connection m_destroyed;
};

// An item of the player's inventory: its quick-tool button, or else its inventory cell.
class HudIndicatorItemTarget : public HudIndicatorTarget {
public:
    explicit HudIndicatorItemTarget(int32_t itemId) : HudIndicatorTarget(true, 1.0f), m_itemId(itemId) {}

    bool IsValid() override;
    CL_Vec2<float> GetEdgeOffset(const CL_Vec2<float>& direction) override;
    void Update() override {}
    CL_Vec2<float> GetPosition() override;

private:
    int32_t m_itemId;
};
