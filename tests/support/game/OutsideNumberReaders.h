// The readers of numbers from outside that the sweeps meet, each as the number helpers find it
// (OutsideNumberReads.h: the file and the function whose text the number is read from), with the
// sweep that puts each of its fields at the ends of its type. While a sweep sends a value it hears
// every read (OutsideNumberReadsHeard): a read by a reader without a row fails the sweep, and the keys
// each reader was heard to read are the fields its sweep must have reached, so a reader or a key
// added without a sweep shows in the test command.
#pragma once

#include "engine/util/OutsideNumberReads.h"

#include <gtest/gtest.h>

#include <map>
#include <mutex>
#include <set>
#include <string>

namespace testsupport {

struct OutsideNumberReaderRow {
    // "PveNpcManager.cpp OnUpdatePveNpc"
    const char* reader;
    // The sweep that reaches its fields, or what else holds its numbers.
    const char* sweep;
};

// The keys each reader was heard to read (its reads without a key under "").
using KeysHeard = std::map<std::string, std::set<std::string>>;

// The row of `reader`; null for one that has none.
const OutsideNumberReaderRow* FindOutsideNumberReader(const std::string& reader);

// Hears every number read while it lives, on any thread (the ad kit answers on its own). Those
// installed before it hear the reads too.
class OutsideNumberReadsHeard : public OutsideNumberListener {
public:
    OutsideNumberReadsHeard();
    ~OutsideNumberReadsHeard() override;
    OutsideNumberReadsHeard(const OutsideNumberReadsHeard&) = delete;
    OutsideNumberReadsHeard& operator=(const OutsideNumberReadsHeard&) = delete;

    void Read(const OutsideNumberRead& read) override;

    KeysHeard Keys() const;

private:
    OutsideNumberListener* m_previous = nullptr;
    mutable std::mutex m_mutex;
    KeysHeard m_keys;
};

// Every reader heard has its row; fails naming one that has none, with a key it read.
::testing::AssertionResult EveryReaderHeardHasARow(const KeysHeard& heard);
// `reader` was heard, and every key it was heard to read is among those `swept`: the fields a
// sweep put at the ends of their types, taken from the texts it sent. Fails naming the keys never
// swept.
::testing::AssertionResult EveryKeyHeardSwept(const KeysHeard& heard, const std::string& reader,
                                              const std::set<std::string>& swept);

}  // namespace testsupport
