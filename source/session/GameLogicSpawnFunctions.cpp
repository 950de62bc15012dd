// "OnSpawn" and "OnRemove": the spawn text becomes a networked avatar in the world (the local player
// when its type says so), and a removal takes one away. The avatar itself (its controller, its
// state queues, its drawing, its country, user id and battle team) is the networked avatars' own;
// this file reads the text and hands over what the avatar holds so far.
#include "source/session/GameLogicComponent.h"

#include "engine/core/BaseApp.h"
#include "engine/core/Log.h"
#include "engine/core/ServerLogLimiter.h"
#include "engine/core/VariantList.h"
#include "source/avatar/NetAvatar.h"
#include "source/avatar/NetAvatarSpawn.h"
#include "source/session/KeyValueGetters.h"
#include "source/world/Tile.h"
#include "source/world/World.h"
#include "source/world/WorldTileMap.h"

#include <memory>

namespace {

// The most avatars a world holds. The busiest worlds of a real server hold a few dozen players;
// 500 is ten times that, and keeps a frame's avatar updates and drawing within a few milliseconds
// where thousands would freeze every frame. A spawn beyond it is refused.
constexpr size_t kMaxWorldAvatars = 500;

}  // namespace

void GameLogicComponent::OnSpawn(VariantList* list)
{
    if (!m_pWorld) {
        LogMessage("World doesn't exit, not spawning");
        return;
    }
    const std::string text = list ? list->Get(0).GetString() : std::string();
    std::string kind;
    std::string type;
    std::string name;
    CL_Vec2<float> position{0.0f, 0.0f};
    int32_t netID = 0;
    int32_t invisible = 0;
    int32_t moderator = 0;
    int32_t superModerator = 0;
    CL_Rect<float> box;
    GetKeyValueString(text, "spawn|", &kind);
    GetKeyValueString(text, "type|", &type);
    GetKeyValueVector2(text, "posXY|", &position);
    const bool hasNetID = GetKeyValueInt(text, "netID|", &netID);
    GetKeyValueString(text, "name|", &name);
    if (!hasNetID || !GetKeyValueInt(text, "invis|", &invisible) || !GetKeyValueInt(text, "mstate|", &moderator) ||
        !GetKeyValueInt(text, "smstate|", &superModerator) || !GetKeyValueRect(text, "colrect|", &box))
        return;
    m_dialogState = 0;
    if (kind != "avatar")
        return;

    // A spawn for a net id already in the world replaces its avatar: the lookup would name only
    // the newer one, so the older could never be removed.
    if (NetAvatar* older = m_netObjectManager.GetObjectByNetID(netID)) {
        older->MarkForRemoval();
        if (older == m_pLocalPlayer)
            m_pLocalPlayer = nullptr;
    } else if (m_netObjectManager.CountLiveAvatars() >= kMaxWorldAvatars) {
        static ServerLogLimiter limiter("Avatar spawn refused");
        if (limiter.Allow(uint64_t{0}, GetTick(TIMER_SYSTEM)))
            LogMessage("Avatar spawn refused: the world holds %zu avatars already", kMaxWorldAvatars);
        return;
    }
    NetAvatar* added = SpawnNetAvatar(text, m_netObjectManager);
    if (added && added->IsLocal()) {
        m_extraPunchRange = 0;
        m_extraBuildRange = 0;
        m_pLocalPlayer = added;
    }
}

void GameLogicComponent::OnRemoveAvatar(VariantList* list)
{
    int32_t netID = 0;
    if (!list || !GetKeyValueInt(list->Get(0).GetString(), "netID|", &netID))
        return;
    if (NetBase* avatar = m_netObjectManager.GetObjectByNetID(netID)) {
        avatar->MarkForRemoval();
        if (avatar == m_pLocalPlayer)
            m_pLocalPlayer = nullptr;
    }
    // A leader who left leads no more.
    m_teamGameState.UpdateLeaders(m_netObjectManager);
}
