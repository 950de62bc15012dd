// What the world renderer asks of the background drawn behind its world: the backgrounds issue
// gives the classes, the renderer holds the current one and calls it in its update and draw.
#pragma once

#include "engine/core/CL_Vec2.h"

#include <cstdint>
#include <memory>

class World;

class IWorldBackground {
public:
    virtual ~IWorldBackground() = default;

    // The view size of the frame, before Update.
    virtual void SetScreenSize(const CL_Vec2<float>& size) = 0;
    virtual void Update() = 0;
    virtual void SetZoom(const CL_Vec2<float>& zoom) = 0;
    // Behind the world and in front of it; `detail` is the "graphic_detail" setting (0 to 1).
    virtual void Render(const CL_Vec2<float>& cameraPos, float detail) = 0;
    virtual void RenderForeground(const CL_Vec2<float>& cameraPos, float detail) = 0;
    // The share of its own sound left while world music plays (0.4 to 1).
    virtual void SetMusicVolume(float factor) = 0;
    // The Blocks background's block item, drawn in tiles without a background; 0 for the others.
    virtual int32_t GetBlockItem() const { return 0; }
    // Starts the background afresh after it was made (`refreshWorld`: read the world's settings).
    virtual void Reset(bool refreshWorld) = 0;
    // The world asked for the id this background already shows: the few that read settings from
    // world tiles read them again.
    virtual void OnSelectedAgain() {}
};

// Makes the background of a background id (1 to 53; any other id is the Default background) with
// its after-creation settings, for the renderer's world; null when none can be made. The
// backgrounds' own maker is installed from the start; tests may install another (null: none).
using WorldBackgroundMaker = std::unique_ptr<IWorldBackground> (*)(int32_t id, World* world);
void SetWorldBackgroundMaker(WorldBackgroundMaker maker);
WorldBackgroundMaker GetWorldBackgroundMaker();
