// Function-call records and the calls the game logic posts to itself: a ZEZU_CALL_FUNCTION record
// names a registered client function in the serialised VariantList of its extra data and calls it,
// at once or after the record's delay, on the game logic or on one networked avatar. The particle
// and item effect records and console texts become delayed calls of the same functions.
#include "source/session/GameLogicComponent.h"

#include "engine/core/BaseApp.h"
#include "engine/core/FloatToInt.h"
#include "engine/core/Log.h"
#include "engine/core/VariantList.h"
#include "source/avatar/NetAvatar.h"
#include "source/session/ServerProtocolVersion.h"
#include "source/session/ZezuUpdatePacket.h"

#include <string>
#include <unordered_set>
#include <vector>

namespace {

// A delay of -1 on the game logic itself means "at once".
constexpr int32_t kCallNow = -1;
// From this server protocol on a particle effect's id travels as the float at +36.
constexpr int32_t kFloatEffectIDProtocol = 44;
constexpr uint32_t kNetIDInSecondPointKind = 3;

// Whether a server's call may reach `name` on a receiver whose table `kNames` gives: only the names of
// its table, never what the engine keeps on every component (its deletion notice "OnDelete", which
// every queued call to it watches) or a name some other code gave it.
template <std::vector<std::string> (*kNames)()>
bool IsServerCallable(const std::string& name)
{
    static const std::unordered_set<std::string> names = [] {
        const std::vector<std::string> list = kNames();
        return std::unordered_set<std::string>(list.begin(), list.end());
    }();
    return names.contains(name);
}

}  // namespace

void GameLogicComponent::QueueOwnCall(const char* name, const VariantList& list, uint32_t delayMs)
{
    // The delay is the record's signed delay, passed on as it came.
    m_serverCalls.Post(this, static_cast<int32_t>(delayMs), name, list, GetTiming());
}

void GameLogicComponent::HandleCallFunctionPacket(ZezuUpdatePacket* packet)
{
    VariantList received;
    if (!received.SetFromMemory(GetExtraData(packet), packet->extraDataLength, nullptr)) {
        LogMessage("Error reading function packet, ignoring");
        return;
    }
    VariantList call;
    received.CopyTail(&call, 1);
    const std::string name = received.Get(0).GetString();
    if (packet->netID == -1) {
        // A name nobody registered does nothing; it is not added to the table, so a server cannot
        // grow it without bound.
        if (!IsServerCallable<&GameLogicComponent::GetServerFunctionNames>(name))
            return;
        if (packet->value == kCallNow)
            GetShared()->CallFunctionIfExists(name, &call);
        else
            m_serverCalls.Post(this, packet->value, name, call, GetTiming());
        return;
    }
    // An avatar's call keeps the record's delay; -1 wraps to a time just passed, so it is delivered on
    // the next queue update. A net id without an avatar drops the call.
    if (!IsServerCallable<&NetAvatar::GetServerFunctionNames>(name))
        return;
    if (NetAvatar* avatar = m_netObjectManager.GetObjectByNetID(packet->netID))
        m_serverCalls.Post(avatar->GetFunctionComponent(), packet->value, name, call, GetTiming());
}

void GameLogicComponent::HandleParticleEffectPacket(ZezuUpdatePacket* packet)
{
    const uint32_t effectID = GetServerProtocolVersion() >= kFloatEffectIDProtocol
                                  ? static_cast<uint32_t>(TruncateToInt(packet->speedY))
                                  : static_cast<uint32_t>(packet->netID);
    PostParticleEffect(effectID, {packet->posX, packet->posY}, packet->valueF2, packet->speedX,
                       static_cast<uint32_t>(packet->value));
}

void GameLogicComponent::HandleParticleEffectV2Packet(ZezuUpdatePacket* packet)
{
    PostParticleEffectV2(static_cast<uint32_t>(packet->netID), {packet->posX, packet->posY}, packet->valueF2,
                         packet->speedX, static_cast<uint32_t>(packet->value));
}

void GameLogicComponent::HandleItemEffectPacket(ZezuUpdatePacket* packet)
{
    PostItemEffect(packet->byte3, packet->tileX, packet->tileY, {packet->speedX, packet->speedY},
                   {packet->posX, packet->posY}, packet->targetNetID, static_cast<uint32_t>(packet->value),
                   packet->netID);
}

void GameLogicComponent::PostConsoleMessage(const std::string& text, uint32_t delayMs)
{
    QueueOwnCall("OnConsoleMessage", VariantListFromOne(VariantFromString(text)), delayMs);
}

void GameLogicComponent::PostParticleEffect(uint32_t effectID, const CL_Vec2<float>& position, float a, float b,
                                            uint32_t delayMs)
{
    QueueOwnCall("OnParticleEffect",
                 VariantListFromFour(VariantFromUint32(effectID), VariantFromVector2(position), VariantFromFloat(a),
                                     VariantFromFloat(b)),
                 delayMs);
}

void GameLogicComponent::PostParticleEffectV2(uint32_t effectID, const CL_Vec2<float>& position, float a, float b,
                                              uint32_t delayMs)
{
    QueueOwnCall("OnParticleEffectV2",
                 VariantListFromFour(VariantFromUint32(effectID), VariantFromVector2(position), VariantFromFloat(a),
                                     VariantFromFloat(b)),
                 delayMs);
}

void GameLogicComponent::PostItemEffect(uint32_t kind, int32_t i1, int32_t i2, const CL_Vec2<float>& first,
                                        const CL_Vec2<float>& second, int32_t i3, uint32_t delayMs, int32_t netIDValue)
{
    CL_Vec2<float> end = second;
    if (kind == kNetIDInSecondPointKind)
        end.x = static_cast<float>(netIDValue);
    VariantList list;
    list.Get(0).SetUint32(kind);
    list.Get(1).SetInt32(i1);
    list.Get(2).SetInt32(i2);
    list.Get(3).SetVector2(first);
    list.Get(4).SetVector2(end);
    list.Get(5).SetInt32(i3);
    QueueOwnCall("OnItemEffect", list, delayMs);
}
