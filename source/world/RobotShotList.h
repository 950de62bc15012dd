// The live shots of the command robots, in firing order, and a pool of spent shots kept for reuse.
// The world renderer holds it beside the robot list, updates it once a frame after the robots and
// draws it after them.
#pragma once

#include "world/RobotShot.h"

#include <cstddef>
#include <memory>
#include <vector>

class RobotShotList {
public:
    // The most shots in flight at once; a shot fired beyond them takes the place of the oldest.
    static constexpr size_t kMaxLiveShots = 512;

    RobotShotList() = default;
    virtual ~RobotShotList() = default;
    RobotShotList(const RobotShotList&) = delete;
    RobotShotList& operator=(const RobotShotList&) = delete;

    // Takes a pooled shot (or a new one), gives it `shot`'s values with no time flown and the
    // current world clock, and sends it off from its muzzle.
    void Fire(const RobotShot& shot);
    void Update();
    void Draw() const;
    // Kills the local player when a harmful shot is inside its box.
    void HitLocalPlayer();

    const std::vector<std::unique_ptr<RobotShot>>& GetLiveShots() const { return m_live; }
    size_t GetPoolSize() const { return m_pool.size(); }

private:
    void Recycle(std::vector<RobotShot*>& spent);

    std::vector<std::unique_ptr<RobotShot>> m_live;
    std::vector<std::unique_ptr<RobotShot>> m_pool;
};
