// See PetBattleList.h.
#include "items/PetBattleList.h"

#include "engine/core/Log.h"
#include "items/PetBattle.h"
#include "items/BattleHost.h"
#include "items/PetBattleStart.h"
#include "session/ZezuUpdatePacket.h"

namespace {

// Pet battle commands (byte 3 of the record).
enum PetBattleCommand : uint8_t {
    kPetCommandBattlePet = 0,
    kPetCommandStart = 1,
    kPetCommandEnd = 2,
    kPetCommandSwap = 3,
    kPetCommandAbility = 4,
    kPetCommandStatus = 5,
    kPetCommandDamage = 6,
    kPetCommandHeal = 7,
    kPetCommandBenchDamage = 8,
    kPetCommandBenchHeal = 9,
    kPetCommandArena = 11,
    kPetCommandEvent = 12,
    kPetCommandBenchAbility = 13,
};

// The float at byte 40 truncated towards zero; values outside int32 (and NaN) give 0.
int32_t PetCommandFloatAsInt(float value)
{
    // Converting a float outside the int32 range is undefined, so it is caught first. The test is
    // written as a negated range because every comparison with NaN is false, which sends NaN to 0
    // too. The lower bound itself is excluded and gives 0; -2.9 gives -2.
    if (!(value > -2147483648.0f && value < 2147483648.0f))
        return 0;
    return static_cast<int32_t>(value);
}

}  // namespace

std::vector<PetBattle>& GetPetBattles()
{
    static std::vector<PetBattle> battles;
    return battles;
}

PetBattle* FindPetBattle(int32_t battleId)
{
    // Ended records stay in the list and can match, so a caller that needs a running battle must
    // check IsActive itself.
    for (PetBattle& battle : GetPetBattles()) {
        if (battle.GetBattleId() == battleId)
            return &battle;
    }
    return nullptr;
}

void StartPetBattle(int32_t battleId, const PetBattleStart& start)
{
    std::vector<PetBattle>& battles = GetPetBattles();
    PetBattle* record = nullptr;
    for (PetBattle& battle : battles) {
        if (battle.IsActive() && battle.GetBattleId() == battleId) {
            record = &battle;
            break;
        }
    }
    // The `!record` condition skips this search when the battle is already running, and otherwise
    // stops it at the first free record.
    for (size_t i = 0; !record && i < battles.size(); ++i) {
        if (!battles[i].IsActive())
            record = &battles[i];
    }
    // This point is reached only when every record is running another battle, so the list grows
    // with the number of battles running at once. `record` is taken from emplace_back itself,
    // because growth may move the earlier records.
    if (!record)
        record = &battles.emplace_back();
    record->Begin(battleId, start);
}

void ClearPetBattles() { GetPetBattles().clear(); }

void UpdatePetBattles(float seconds)
{
    for (PetBattle& battle : GetPetBattles())
        battle.Update(seconds);
}

void DrawPetBattles(int32_t flag, int32_t pass)
{
    for (PetBattle& battle : GetPetBattles())
        battle.DrawPets(flag, pass);
}

void HandlePetBattlePacket(const ZezuUpdatePacket& packet, const uint8_t* extra, size_t extraSize)
{
    const uint8_t command = packet.byte3;
    const int32_t battleId = packet.tileX;
    const int32_t side = packet.netID;
    // Here netID is an avatar's net id and not a side, and no battle is needed, so this comes
    // before the lookup.
    if (command == kPetCommandBattlePet) {
        GetBattleHost().SetAvatarBattlePet(packet.netID, packet.tileY);
        return;
    }
    // A start has to be handled before FindPetBattle, since its battle may not have a record yet.
    if (command == kPetCommandStart) {
        if (!extra || extraSize == 0)
            return;
        PetBattleStart start;
        if (!ReadPetBattleStart(extra, extraSize, &start)) {
            LogMessage("Pet battle %d: the start message of %d bytes is cut short; ignored", battleId,
                       static_cast<int>(extraSize));
            return;
        }
        StartPetBattle(battleId, start);
        return;
    }
    PetBattle* battle = FindPetBattle(battleId);
    if (!battle)
        return;
    // The end command comes before the IsActive check, so it reaches a record whether or not it is
    // running. All later commands need a running battle.
    if (command == kPetCommandEnd) {
        battle->End();
        return;
    }
    if (!battle->IsActive())
        return;
    // The commands below carry a whole number in this float field; for an ability it is the
    // cooldown, so 4000.0 becomes 4000 milliseconds.
    const int32_t floatValue = PetCommandFloatAsInt(packet.valueF2);
    const int32_t targetSide = static_cast<int32_t>(packet.targetNetID);
    switch (command) {
    case kPetCommandSwap:
        battle->SwapPets(side, packet.tileY, packet.value, floatValue);
        break;
    case kPetCommandAbility:
    case kPetCommandBenchAbility:
        // The command number alone tells the slot: 4 is the active pet and 13 the bench pet.
        // Damage and heal are paired in the same way.
        battle->UseAbility(side, targetSide, command == kPetCommandAbility ? 0 : 1, packet.tileY, packet.value,
                           floatValue);
        break;
    case kPetCommandStatus:
        // Any tileY other than 1 removes the status, and then the value and the float are not
        // used.
        if (packet.tileY == 1)
            battle->AddStatus(side, targetSide, packet.value, floatValue);
        else
            battle->RemoveStatus(side, targetSide);
        break;
    case kPetCommandDamage:
    case kPetCommandBenchDamage:
        battle->ShowDamage(side, packet.tileY, packet.value, command == kPetCommandDamage ? 0 : 1, floatValue);
        break;
    case kPetCommandHeal:
    case kPetCommandBenchHeal:
        battle->ShowHeal(side, packet.tileY, packet.value, command == kPetCommandHeal ? 0 : 1);
        break;
    case kPetCommandArena:
        battle->SetArena(packet.tileY);
        break;
    case kPetCommandEvent:
        battle->PlayEvent(packet.tileY, targetSide);
        break;
    default:
        break;
    }
}
