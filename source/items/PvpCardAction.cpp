// See PvpCardAction.h.
#include "items/PvpCardAction.h"

#include "items/BattleHost.h"
#include "items/ItemInfoManager.h"
#include "items/ItemsAccess.h"
#include "items/PvpCardBattle.h"

#include <cmath>

namespace {

// Emitters of the elements 0 to 4.
constexpr int32_t kElementEmitters[] = {365, 362, 364, 366, 363};

}  // namespace

// Update calls this once it has popped the action and found the side's player in the world.
// GetSide indexes without a check, so `side` must be 0 or 1, which Queue ensures.
void PvpCardAction::Apply(PvpCardBattle& battle) const
{
    BattleHost& host = GetBattleHost();
    const CL_Vec2<float> p = battle.GetSidePos(side);
    PvpCardBattleSide& s = battle.GetSide(side);
    switch (kind) {
    case PvpCardActionKind::Damage:
        host.StartEmitter(360, p, nullptr);
        // Health is set to the server's new total, not reduced by an amount; valueA holds the
        // element here.
        s.health = valueB;
        break;
    case PvpCardActionKind::Heal:
        host.StartEmitter(355, p, nullptr);
        host.StartEmitter(354, p, nullptr);
        // With a maxHealth of 100, a valueA of 120 gives 100 and one of 70 gives 70.
        s.health = valueA > s.maxHealth ? s.maxHealth : valueA;
        break;
    case PvpCardActionKind::Elemental:
        // The element comes from a packet, so it is checked before it indexes the table: 2 starts
        // emitter 364, 5 starts nothing.
        if (valueA >= 0 && valueA < static_cast<int32_t>(std::size(kElementEmitters)))
            host.StartEmitter(kElementEmitters[valueA], p, nullptr);
        break;
    case PvpCardActionKind::Buff:
        if (show > 0)
            host.StartEmitter(valueB != 0 ? 356 : 357, p, nullptr);
        break;
    case PvpCardActionKind::ActivateCard: {
        const CL_Vec2<float> q = {p.x, p.y - 80.0f};
        const ItemInfo* item = GetItemInfoManager()->GetItem(valueA);
        const CL_Vec2<int32_t> cell = item ? CL_Vec2<int32_t>{item->textureX, item->textureY} : CL_Vec2<int32_t>{};
        host.StartEmitter(361, q, item ? &cell : nullptr);
        host.StartEmitter(valueB > 0 ? 353 : 368, q, nullptr);
        break;
    }
    }
}
