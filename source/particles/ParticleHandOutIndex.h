// Which ParticleV2 record the pool hands out next, kept while a manager's emitters burst: the first
// free record, else the first of the lowest priority. Every burst asks for a record per particle,
// and finding it by reading the whole pool each time made the search of a busy pool a large part of
// a frame. Here the free records are a bit set, whose first bit a hand-out finds in a few words; and
// once none is free, the records' priorities sit in a tournament tree whose root is the record to
// hand out, so that a changed record costs one path of the tree.
//
// The index is exact only while the manager knows every change to its records: between Begin and
// End (the manager's emitter phase, where records change only through the hand-out and through
// GetParticleV2). A record that may change is marked, and its key is read again before the next
// hand-out; so a caller finishes changing a record before it asks for the next one, as a burst does.
#pragma once

#include <array>
#include <cstdint>

class ParticleV2;

class ParticleHandOutIndex {
public:
    static constexpr int32_t kRecordCount = 512;

    // The records are `records[0 .. kRecordCount)`; the index reads them on its first hand-out.
    void Begin(const ParticleV2* records);
    void End() { m_records = nullptr; }
    bool IsActive() const { return m_records != nullptr; }
    // The record may change before the next hand-out (nothing outside Begin .. End, or before the
    // first hand-out, which reads every record). In line: every record a burst makes is marked.
    void MarkChanging(int32_t index)
    {
        if (m_read && IsActive())
            NoteChanging(index);
    }
    // The record the pool hands out now, as a search of the whole pool would choose it. Active only.
    int32_t Choose();

private:
    static constexpr int32_t kMostChanging = 8;
    static constexpr int32_t kWordBits = 64;
    static constexpr int32_t kFreeWords = kRecordCount / kWordBits;

    void NoteChanging(int32_t index);
    void ReadRecords();
    void BuildTree();
    void Refresh(int32_t index);
    // Node `node`'s winner from its two children's: the left holds the lower records, so it wins ties.
    uint16_t Winner(int32_t node) const
    {
        const uint16_t left = m_winners[static_cast<size_t>(2 * node)];
        const uint16_t right = m_winners[static_cast<size_t>(2 * node + 1)];
        return m_keys[right] < m_keys[left] ? right : left;
    }

    const ParticleV2* m_records = nullptr;
    // Whether the keys and the free set hold the records (apart from the ones marked changing).
    bool m_read = false;
    // Whether the tree holds the keys; it is built when the pool first has no free record.
    bool m_treeBuilt = false;
    // Per record: 0 free, else its priority + 1.
    std::array<uint16_t, kRecordCount> m_keys{};
    // Bit i % 64 of word i / 64: record i is free.
    std::array<uint64_t, kFreeWords> m_free{};
    // The tree: node 1 is the root, node n's children are 2n and 2n + 1, record i is leaf kRecordCount + i.
    std::array<uint16_t, 2 * kRecordCount> m_winners{};
    std::array<int32_t, kMostChanging> m_changing{};
    int32_t m_changingCount = 0;
};
