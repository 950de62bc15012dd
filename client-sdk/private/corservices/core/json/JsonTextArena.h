// The storage of the texts of JSON nodes (string values and keys of 16 bytes or more). Every text has a word in
// front of it naming the block it lies in. A parse puts its texts side by side in blocks of its own (JsonTextArena)
// instead of asking the host for each one; a text made on its own (cJSON_malloc) has a block to itself, named by
// null. A text still belongs to its node alone and goes back through cJSON_free whichever tree the node has joined
// since: a block counts its live texts and goes back to the host with the last of them, so a text may outlive its
// parse, its arena and the rest of its tree. The counts are atomic, since a tree may be deleted on another thread
// than the one that parsed it.
#pragma once

#include <cstddef>
#include <cstdint>

namespace corservices {

struct JsonTextBlock;

// A text of `size` bytes (its terminator included) in a block of its own; null for 0 bytes or when the host has no
// memory.
char* allocateJsonText(std::size_t size);
// Gives back a text of either kind; null is ignored.
void releaseJsonText(char* text);

// The texts of one parse.
class JsonTextArena {
public:
    JsonTextArena() = default;
    // The current block goes back to the host with its last text from now on.
    ~JsonTextArena();
    JsonTextArena(const JsonTextArena&) = delete;
    JsonTextArena& operator=(const JsonTextArena&) = delete;

    // Room for a text of `size` bytes (its terminator included), or null when the host has no memory.
    char* allocate(std::size_t size);

private:
    // Blocks start small, for the many small replies, and double up to a bound.
    static constexpr std::size_t kFirstBlockSize = 1024;

    bool openBlock(std::size_t textRoom);
    void closeBlock();

    JsonTextBlock* m_block = nullptr;
    char* m_next = nullptr;
    char* m_end = nullptr;
    // Texts handed out from the open block.
    std::uint32_t m_handedOut = 0;
    std::size_t m_nextBlockSize = kFirstBlockSize;
};

// Texts given back together, as a tree is deleted: a run of texts of one block changes its count once.
class JsonTextRelease {
public:
    JsonTextRelease() = default;
    ~JsonTextRelease() { flush(); }
    JsonTextRelease(const JsonTextRelease&) = delete;
    JsonTextRelease& operator=(const JsonTextRelease&) = delete;

    // Null is ignored.
    void add(char* text);
    void flush();

private:
    JsonTextBlock* m_block = nullptr;
    std::uint32_t m_count = 0;
};

}  // namespace corservices
