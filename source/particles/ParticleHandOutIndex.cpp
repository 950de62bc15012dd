// The hand-out index of the ParticleV2 pool: a bit set of the free records and a tournament tree over
// the records' priorities.
#include "source/particles/ParticleHandOutIndex.h"

#include "source/particles/ParticleV2.h"

namespace {

// The shift by one keeps a used record of priority 0 (key 1) apart from a free one (key 0).
uint16_t KeyOf(const ParticleV2& record)
{
    return record.m_effectType == 0 ? uint16_t{0} : static_cast<uint16_t>(record.m_priority + 1u);
}

}  // namespace

void ParticleHandOutIndex::Begin(const ParticleV2* records)
{
    m_records = records;
    m_read = false;
    m_treeBuilt = false;
    m_changingCount = 0;
}

void ParticleHandOutIndex::NoteChanging(int32_t index)
{
    if (index < 0 || index >= kRecordCount)
        return;
    // A record is listed once, so repeated access to the same one does not use up the few places.
    for (int32_t k = 0; k < m_changingCount; ++k) {
        if (m_changing[static_cast<size_t>(k)] == index)
            return;
    }
    // More at once than a burst makes: the next hand-out reads the whole pool again.
    if (m_changingCount == kMostChanging) {
        m_read = false;
        m_treeBuilt = false;
        m_changingCount = 0;
        return;
    }
    m_changing[static_cast<size_t>(m_changingCount++)] = index;
}

int32_t ParticleHandOutIndex::Choose()
{
    if (!m_read) {
        ReadRecords();
    } else {
        // Marked records are read again before the choice, since their callers may have changed
        // type or priority after marking.
        for (int32_t k = 0; k < m_changingCount; ++k)
            Refresh(m_changing[static_cast<size_t>(k)]);
    }
    m_changingCount = 0;
    // Lowest word and lowest set bit give the first free record: bit 3 of word 1 is record 1 * 64
    // + 3 = 67.
    for (int32_t word = 0; word < kFreeWords; ++word) {
        const uint64_t free = m_free[static_cast<size_t>(word)];
        if (free != 0)
            return word * kWordBits + __builtin_ctzll(free);
    }
    // Reached only when every record is in use. Once built, the tree is kept up to date by Refresh
    // until the next full read.
    if (!m_treeBuilt)
        BuildTree();
    return m_winners[1];
}

void ParticleHandOutIndex::ReadRecords()
{
    m_free.fill(0);
    for (int32_t i = 0; i < kRecordCount; ++i) {
        const uint16_t key = KeyOf(m_records[i]);
        m_keys[static_cast<size_t>(i)] = key;
        if (key == 0)
            m_free[static_cast<size_t>(i / kWordBits)] |= uint64_t{1} << (i % kWordBits);
    }
    m_read = true;
    m_treeBuilt = false;
}

void ParticleHandOutIndex::BuildTree()
{
    for (int32_t i = 0; i < kRecordCount; ++i)
        m_winners[static_cast<size_t>(kRecordCount + i)] = static_cast<uint16_t>(i);
    // Nodes are filled from the highest number down, so both children have their winners before
    // the parent compares them.
    for (int32_t node = kRecordCount - 1; node >= 1; --node)
        m_winners[static_cast<size_t>(node)] = Winner(node);
    m_treeBuilt = true;
}

void ParticleHandOutIndex::Refresh(int32_t index)
{
    const uint16_t key = KeyOf(m_records[index]);
    // Replacing a particle with one of equal priority leaves the key as it was, and neither the
    // free set nor the tree needs work.
    if (key == m_keys[static_cast<size_t>(index)])
        return;
    m_keys[static_cast<size_t>(index)] = key;
    const uint64_t bit = uint64_t{1} << (index % kWordBits);
    uint64_t& word = m_free[static_cast<size_t>(index / kWordBits)];
    word = key == 0 ? word | bit : word & ~bit;
    if (!m_treeBuilt)
        return;
    // Up the record's path; above a node whose winner neither changed nor is the record, nothing changes.
    for (int32_t node = (kRecordCount + index) / 2; node >= 1; node /= 2) {
        const uint16_t before = m_winners[static_cast<size_t>(node)];
        const uint16_t after = Winner(node);
        m_winners[static_cast<size_t>(node)] = after;
        // When the record won before and still wins, the winner looks unchanged although its key
        // is new, so the climb must go on.
        if (after == before && after != index)
            return;
    }
}
