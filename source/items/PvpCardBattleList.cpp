// See PvpCardBattleList.h.
#include "items/PvpCardBattleList.h"

#include "engine/core/BaseApp.h"
#include "engine/core/Log.h"
#include "engine/core/ServerLogLimiter.h"
#include "items/BattleHost.h"
#include "items/ItemInfoManager.h"
#include "items/ItemsAccess.h"
#include "items/PvpCardBattle.h"
#include "items/PvpCardBuffs.h"
#include "session/ZezuUpdatePacket.h"

#include <limits>

namespace {

// Card battle commands (byte 3 of the record).
enum PvpCardCommand : uint8_t {
    kCardCommandStart = 0,
    kCardCommandElemental = 1,
    kCardCommandActivateCard = 2,
    kCardCommandHeal = 3,
    kCardCommandBuffs = 4,
    kCardCommandEnd = 5,
    kCardCommandHideBar = 6,
    kCardCommandBattlePet = 99,
};

// Battles the client keeps. A world shows a few battles at a time; starts under new ids beyond
// this many running ones are refused rather than growing the list.
constexpr size_t kMaxCardBattles = 64;

// The battle pet of a player and the emitters that show it.
void ShowCardBattlePet(const ZezuUpdatePacket& packet)
{
    BattleHost& host = GetBattleHost();
    CL_Rect<float> rect;
    if (!host.GetAvatarRect(packet.netID, &rect)) {
        LogMessage("player not found");
        return;
    }
    // tileY is the pet's item id. The pet is shown at once, outside the battles' queues.
    host.SetAvatarBattlePet(packet.netID, packet.tileY);
    // The effect sits 48 units above the feet: a rectangle from 100 to 120 with its bottom at 200
    // gives (110, 152).
    const CL_Vec2<float> at = {(rect.left + rect.right) / 2.0f, rect.bottom - 48.0f};
    const ItemInfo* item = GetItemInfoManager()->GetItem(packet.tileY);
    const CL_Vec2<int32_t> cell = item ? CL_Vec2<int32_t>{item->textureX, item->textureY} : CL_Vec2<int32_t>{};
    host.StartEmitter(361, at, item ? &cell : nullptr);
    host.StartEmitter(packet.value > 0 ? 353 : 368, at, nullptr);
}

}  // namespace

std::vector<std::unique_ptr<PvpCardBattle>>& GetPvpCardBattles()
{
    // Owns every record. The vector holds pointers, so growing it moves no battle, and a
    // PvpCardBattle pointer stays valid until the list is cleared.
    static std::vector<std::unique_ptr<PvpCardBattle>> battles;
    return battles;
}

PvpCardBattle* FindPvpCardBattle(int32_t battleId)
{
    for (const std::unique_ptr<PvpCardBattle>& battle : GetPvpCardBattles()) {
        if (battle->GetBattleId() == battleId)
            return battle.get();
    }
    return nullptr;
}

void StartPvpCardBattle(int32_t battleId, const PvpCardBattleStart& start)
{
    std::vector<std::unique_ptr<PvpCardBattle>>& battles = GetPvpCardBattles();
    PvpCardBattle* record = nullptr;
    // A running battle with this id is looked for first. Taking a free record straight away could
    // leave two records running under one id, and later commands would reach only the first of
    // them.
    for (const std::unique_ptr<PvpCardBattle>& battle : battles) {
        if (battle->IsActive() && battle->GetBattleId() == battleId) {
            record = battle.get();
            break;
        }
    }
    // The loop condition stops at the first free record, and skips the search when a running one
    // was found.
    for (size_t i = 0; !record && i < battles.size(); ++i) {
        if (!battles[i]->IsActive())
            record = battles[i].get();
    }
    // Reached only when no record is free, so the 64 counted here are all running. A restart of a
    // running id has its record already and passes even at the cap.
    if (!record && battles.size() >= kMaxCardBattles) {
        static ServerLogLimiter limiter("Card battle refused");
        if (limiter.Allow(uint64_t{0}, GetTick(TIMER_SYSTEM)))
            LogMessage("Card battle %d: refused, %zu battles run already", battleId, kMaxCardBattles);
        return;
    }
    if (!record)
        record = battles.emplace_back(std::make_unique<PvpCardBattle>()).get();
    // Begin leaves the record inactive when a player is not in the world, and the next start can
    // then take it again.
    record->Begin(battleId, start);
}

// Pointers obtained from FindPvpCardBattle dangle after this. The records are destroyed without a
// call to End.
void ClearPvpCardBattles() { GetPvpCardBattles().clear(); }

void UpdatePvpCardBattles(float seconds)
{
    for (const std::unique_ptr<PvpCardBattle>& battle : GetPvpCardBattles())
        battle->Update(seconds);
}

// The packet's general fields are reused: tileX is the battle id and netID the side, while tileY,
// value and targetNetID change meaning with the command. The pet and start commands branch off
// first because neither needs a battle that is already running.
void HandlePvpCardBattlePacket(const ZezuUpdatePacket& packet, const uint8_t* extra, size_t extraSize)
{
    const uint8_t command = packet.byte3;
    const int32_t battleId = packet.tileX;
    const int32_t side = packet.netID;
    // Here netID is a player's net id, not a side, so this has to come before the check for side 0
    // or 1.
    if (command == kCardCommandBattlePet) {
        ShowCardBattlePet(packet);
        return;
    }
    if (command == kCardCommandStart) {
        if (!extra || extraSize == 0)
            return;
        PvpCardBattleStart start;
        if (!ReadPvpCardBattleStart(extra, extraSize, &start)) {
            LogMessage("Card battle %d: the start message of %d bytes is cut short; ignored", battleId,
                       static_cast<int>(extraSize));
            return;
        }
        StartPvpCardBattle(battleId, start);
        return;
    }
    PvpCardBattle* battle = FindPvpCardBattle(battleId);
    // A finished battle's record keeps its id until it is reused, so finding one does not mean
    // that it runs.
    if (!battle || !battle->IsActive())
        return;
    // An end concerns the whole battle, so its side field is not looked at.
    if (command != kCardCommandEnd && side != 0 && side != 1)
        return;
    switch (command) {
    case kCardCommandElemental:
        // For this command targetNetID carries the element, tileY the new health and value the
        // damage.
        battle->QueueElemental(side, packet.targetNetID, packet.tileY, packet.value);
        break;
    case kCardCommandActivateCard:
        battle->QueueActivateCard(side, packet.tileY, packet.value);
        break;
    case kCardCommandHeal:
        battle->QueueHeal(side, packet.tileY, packet.value);
        break;
    case kCardCommandBuffs: {
        const int32_t count = packet.tileY;
        // Must precede the cast to unsigned below, where -1 would turn into 4294967295 entries.
        if (count <= 0)
            break;
        PvpCardBuffs buffs;
        int offset = 0;
        // The reader never writes through the buffer.
        if (!extra || extraSize > static_cast<size_t>(std::numeric_limits<int>::max()) ||
            !buffs.Serialize(const_cast<uint8_t*>(extra), static_cast<int>(extraSize), &offset, false,
                             static_cast<uint32_t>(count))) {
            LogMessage("Card battle %d: %d buff entries announced in %zu bytes; ignored", battleId, count, extraSize);
            break;
        }
        battle->QueueBuffs(side, buffs);
        break;
    }
    case kCardCommandEnd:
        // Actions that arrive after this are still queued, and put the end off until they have
        // played.
        battle->SetEndPending();
        break;
    case kCardCommandHideBar:
        // Takes effect at once, ahead of actions still waiting; the next successful Begin shows
        // the bar again.
        battle->HideHealthBar(side);
        break;
    default:
        break;
    }
}
