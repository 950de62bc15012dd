// The numbers the client reads back from "save.dat", each with its kind, the range its menu (or the
// code that stores it, a server's value among them) can give it, the values of that range its menu
// refuses (a hotkey on a key the chat takes) and its default. A hand-edited or damaged file may hold
// anything: when the file is read, a saved value of another kind, one that is not a number, one
// outside its range or one its menu refuses takes its default, with a log line naming it, so every
// reader meets a value the client itself could have stored. A setting whose default depends on the
// screen is dropped instead, and its reader makes it anew with the default it knows.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

class VariantDB;

struct SavedNumber {
    std::string name;
    // kVariantFloat, kVariantUint32 or kVariantInt32.
    uint32_t type;
    // NaN for a setting that is dropped.
    double fallback;
    double least;
    double most;
    // Created with its default when missing, as the saved variables are set up at start.
    bool createdAtStart = false;
    // A value of the range the menu refuses, and what the log line calls such a value; none for most.
    bool (*refuses)(double value) = nullptr;
    const char* refusedAs = nullptr;
};

// Every row: the settings created at start first, in the order they are created; the hotkeys' keys
// (from the key binding table) last.
const std::vector<SavedNumber>& GetSavedNumbers();
// Gives each saved number of `settings` that its row would not take its default.
void HoldSavedNumbers(VariantDB& settings);
// Creates the rows made at start that `settings` lacks, with their defaults.
void CreateMissingSavedNumbers(VariantDB& settings);
