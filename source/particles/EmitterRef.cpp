#include "source/particles/EmitterRef.h"

#include "source/particles/EmitterHandle.h"

#include <vector>

namespace {

struct EmitterRegistryEntry {
    ParticleEmitter* emitter = nullptr;
    uint32_t generation = 0;
};

struct EmitterRegistryTable {
    std::vector<EmitterRegistryEntry> entries;
    std::vector<uint32_t> freeSlots;
};

// Never destroyed: emitters live in records that static objects hold (the pet battles' sides), and
// those go at exit in an order of their own, some after a table of static lifetime would have gone.
EmitterRegistryTable& GetEmitterRegistryTable()
{
    static EmitterRegistryTable* const table = new EmitterRegistryTable();
    return *table;
}

EmitterRegistryEntry* FindEmitterRegistryEntry(EmitterRef ref)
{
    EmitterRegistryTable& table = GetEmitterRegistryTable();
    if (!ref.IsSet() || ref.slot >= table.entries.size())
        return nullptr;
    EmitterRegistryEntry& entry = table.entries[ref.slot];
    return entry.generation == ref.generation ? &entry : nullptr;
}

}  // namespace

namespace EmitterRegistry {

EmitterRef Register(ParticleEmitter* emitter)
{
    EmitterRegistryTable& table = GetEmitterRegistryTable();
    uint32_t slot = 0;
    if (!table.freeSlots.empty()) {
        slot = table.freeSlots.back();
        table.freeSlots.pop_back();
    } else {
        slot = static_cast<uint32_t>(table.entries.size());
        table.entries.emplace_back();
    }
    EmitterRegistryEntry& entry = table.entries[slot];
    // Generations start at 1 and skip 0 when they wrap, so a default reference never matches.
    entry.generation = NextNonZeroCount(entry.generation);
    entry.emitter = emitter;
    return {slot, entry.generation};
}

void Rebind(EmitterRef ref, ParticleEmitter* emitter)
{
    if (EmitterRegistryEntry* entry = FindEmitterRegistryEntry(ref))
        entry->emitter = emitter;
}

EmitterRef Renew(EmitterRef ref, ParticleEmitter* emitter)
{
    EmitterRegistryEntry* entry = FindEmitterRegistryEntry(ref);
    if (!entry)
        return Register(emitter);
    entry->generation = NextNonZeroCount(entry->generation);
    entry->emitter = emitter;
    return {ref.slot, entry->generation};
}

void Unregister(EmitterRef ref)
{
    EmitterRegistryEntry* entry = FindEmitterRegistryEntry(ref);
    if (!entry)
        return;
    entry->emitter = nullptr;
    // The generation stays, so references to the old emitter keep failing until the slot is reused
    // under the next generation.
    GetEmitterRegistryTable().freeSlots.push_back(ref.slot);
}

ParticleEmitter* Resolve(EmitterRef ref)
{
    const EmitterRegistryEntry* entry = FindEmitterRegistryEntry(ref);
    return entry ? entry->emitter : nullptr;
}

}  // namespace EmitterRegistry
