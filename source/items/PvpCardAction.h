// One visible step of a PvP card battle: an element strikes, damage or a heal lands, a card is
// played or a buff shows. Queued per side by the server's commands and applied later at the battle's
// pace; applying starts emitters at the side's point and, for damage and heals, sets its health.
// Held by value in the side's queue, so it refers to nothing that could die first.
#pragma once

#include <cstdint>

class PvpCardBattle;

enum class PvpCardActionKind : uint8_t { Elemental, Damage, Heal, ActivateCard, Buff };

struct PvpCardAction {
    PvpCardActionKind kind = PvpCardActionKind::Elemental;
    // Elemental: element, new health. Damage: element, new health. Heal: new health, value.
    // ActivateCard: item, sign. Buff: v0 (above 0), the effect selector.
    int32_t valueA = 0;
    int32_t valueB = 0;
    int32_t side = 0;
    // Buff: shown only when above 0.
    int32_t show = 0;

    // Shows the action at its side's point of the battle.
    void Apply(PvpCardBattle& battle) const;
};
