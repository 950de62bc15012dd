// The robots' shots; see RobotShotList.h.
#include "world/RobotShotList.h"

#include "world/ILocalPlayer.h"
#include "world/IWorldSession.h"
#include "world/World.h"
#include "world/WorldLinks.h"

// Flies the robots' shots on the server clock and moves each between the live list and the pool.
// Fire takes a shot from the pool or makes one, Update advances it until its lifetime has passed,
// and Recycle returns it to the pool. New shots join at the back, so the front is the oldest.
void RobotShotList::Fire(const RobotShot& shot)
{
    // Commands that take no time fire every frame, and shots may live as long as the int says: the
    // oldest shot makes way for the newest.
    if (m_live.size() >= kMaxLiveShots) {
        m_pool.push_back(std::move(m_live.front()));
        m_live.erase(m_live.begin());
    }
    std::unique_ptr<RobotShot> live;
    if (!m_pool.empty()) {
        live = std::move(m_pool.back());
        m_pool.pop_back();
    } else {
        live = std::make_unique<RobotShot>();
    }
    *live = shot;
    // Must follow the copy, which also brings over the caller's elapsed time, clock and position.
    live->elapsed = 0;
    live->lastUpdate = GetWorldSession().GetServerTimeMs();
    live->position = shot.muzzle;
    m_live.push_back(std::move(live));
}

void RobotShotList::Update()
{
    const int32_t now = GetWorldSession().GetServerTimeMs();
    // Spent shots are gathered first, since erasing from m_live inside the loop would invalidate
    // its iterators.
    std::vector<RobotShot*> spent;
    for (const std::unique_ptr<RobotShot>& shot : m_live) {
        // Tested before moving, so the last step is not cut short: with lifetime 100 and steps of
        // 60 ms, a shot flies 120 ms and is recycled on the third update.
        if (shot->elapsed >= shot->lifetime) {
            spent.push_back(shot.get());
            continue;
        }
        // A clock that stands still or runs back leaves the shot in place. Speed is per
        // millisecond here, unlike that of PveShot.
        if (now > shot->lastUpdate) {
            const int32_t d = now - shot->lastUpdate;
            shot->position += shot->direction * (shot->speed * static_cast<float>(d));
            shot->lastUpdate = now;
            shot->elapsed += d;
        }
    }
    Recycle(spent);
}

void RobotShotList::Recycle(std::vector<RobotShot*>& spent)
{
    for (RobotShot* shot : spent) {
        for (auto it = m_live.begin(); it != m_live.end(); ++it) {
            if (it->get() == shot) {
                m_pool.push_back(std::move(*it));
                m_live.erase(it);
                // The erase invalidates `it`, so the search has to stop here.
                break;
            }
        }
    }
}

void RobotShotList::Draw() const
{
    const int32_t now = GetWorldSession().GetServerTimeMs();
    for (const std::unique_ptr<RobotShot>& shot : m_live)
        shot->Draw(now);
}

void RobotShotList::HitLocalPlayer()
{
    ILocalPlayer* player = GetLocalPlayerLink();
    World* world = GetWorldSession().GetWorld();
    if (player == nullptr)
        return;
    if (world != nullptr && IsOnNoTouchTile(*player, *world->GetTileMap()))
        return;
    if (player->IsUntouchable())
        return;
    const CL_Rect<float> box = player->GetRect();
    for (const std::unique_ptr<RobotShot>& shot : m_live) {
        // Only the value 1 harms, and the shot counts as a point, whatever its drawn size.
        if (shot->harmful == 1 && box.Contains(shot->position)) {
            // A player already dying is not sent to respawn again. The first hit ends the scan, so
            // one call makes at most one request.
            if (player->GetRenderAnimState() != kAvatarAnimDying)
                player->RequestSpikeRespawn();
            return;
        }
    }
}
