// The root of every object the server places into the current world: its net id and name, its
// collision rectangle, the removal mark the registry sweeps by, and the component on which the
// server calls the object's functions by name. The frame passes reach every object through the
// virtual operations here; all of them do nothing for a plain object.
#pragma once

#include "engine/core/CL_Rect.h"
#include "engine/core/CL_Vec2.h"

#include <cstdint>
#include <memory>
#include <string>

class EntityComponent;
struct ZezuUpdatePacket;

class NetBase {
public:
    NetBase();
    virtual ~NetBase();
    NetBase(const NetBase&) = delete;
    NetBase& operator=(const NetBase&) = delete;

    virtual void RenderBack() {}
    virtual void Render() {}
    virtual void RenderLabel() {}
    virtual void Update() {}
    virtual void ApplyStatePacket(const ZezuUpdatePacket& packet) { (void)packet; }
    virtual void MarkForRemoval() { m_bMarkedForRemoval = true; }

    void SetNetID(int32_t id) { m_netID = id; }
    void SetName(const std::string& name) { m_name = name; }
    const std::string& GetName() const { return m_name; }
    void SetSize(float width, float height) { m_size = {width, height}; }
    // (x, y, x + width, y + height).
    CL_Rect<float> GetRect() const { return {m_pos.x, m_pos.y, m_pos.x + m_size.x, m_pos.y + m_size.y}; }
    // The component whose VariantDB holds the object's server-callable functions.
    EntityComponent* GetFunctionComponent() { return m_pFunctionComponent.get(); }

    // Top-left corner of the collision rectangle, world pixels.
    CL_Vec2<float> m_pos;
    CL_Vec2<float> m_size;
    std::string m_name;
    int32_t m_netID = -1;
    bool m_bMarkedForRemoval = false;
    std::unique_ptr<EntityComponent> m_pFunctionComponent;
};
