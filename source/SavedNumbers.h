// The numbers the client reads back from "save.dat", each with its kind, the range its menu (or the
// code that stores it) can give it and its default. A hand-edited or damaged file may hold anything:
// when the file is read, a saved value of another kind, one that is not a number, or one outside its
// range takes its default, with a log line naming it, so every reader meets a value the client itself
// could have stored.
#pragma once

#include <cstdint>
#include <span>

class VariantDB;

struct SavedNumber {
    const char* name;
    // kVariantFloat, kVariantUint32 or kVariantInt32.
    uint32_t type;
    double fallback;
    double least;
    double most;
    // Created with its default when missing, as the saved variables are set up at start.
    bool createdAtStart;
};

// Every row, in the order the settings missing at start are created.
std::span<const SavedNumber> GetSavedNumbers();
// Gives each saved number of `settings` that its row would not take its default.
void HoldSavedNumbers(VariantDB& settings);
// Creates the rows made at start that `settings` lacks, with their defaults.
void CreateMissingSavedNumbers(VariantDB& settings);
