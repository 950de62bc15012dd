// A table of named Variants (variables) and named FunctionObjects, held by every entity, every
// component and the application. Entries stay where they are until deleted by name or until the
// table dies, so callers keep plain pointers to them. The variables can be saved to and loaded from
// the variable file ("save.dat" for the application's settings).
#pragma once

#include "engine/core/FunctionObject.h"
#include "engine/core/Variant.h"

#include <cstddef>
#include <cstdint>
#include <functional>
#include <list>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

// What kept a variable file from being read whole: why, in words that follow the file's name in a
// log line ("not a version 1 file"), and the offset in its image where the read stopped (every record
// before it was read).
struct VariantFileDamage {
    std::string why;
    size_t offset = 0;
};

class VariantDB {
public:
    // A table holding this many variables (or function objects) or more counts as damaged: the
    // lookups that may fail then act as if the name were absent.
    static constexpr size_t kDamagedTableSize = 10000;
    // The most records a variable file may hold: ten times a table that still counts as whole, far
    // beyond any real settings file, so a flood of tiny records cannot take the memory and time of
    // millions of variables. A larger file is refused whole; a larger table is not saved.
    static constexpr size_t kMaxFileRecords = 10 * kDamagedTableSize;
    // The most variables a table holds after the salvage of a damaged image: far beyond any real
    // settings file, and far enough below kDamagedTableSize that the variables a program makes after
    // it still leave the table whole.
    static constexpr size_t kMaxSalvagedTableSize = kDamagedTableSize / 2;

    VariantDB() = default;
    virtual ~VariantDB() = default;
    VariantDB(const VariantDB&) = delete;
    VariantDB& operator=(const VariantDB&) = delete;

    // The variable, created unset when missing. Never null.
    Variant* GetVar(const std::string& name);
    // Null when missing or when the variable table is damaged.
    Variant* GetVarIfExists(const std::string& name);
    // The variable when it exists, whatever its type; otherwise a copy of `defaultValue` is stored.
    Variant* GetVarWithDefault(const std::string& name, const Variant& defaultValue);
    // The number removed (0 or 1); 0 for a damaged table.
    int DeleteVariable(const std::string& name);
    // Removes every variable whose name begins with `prefix` (all of them for ""); the number
    // removed, 0 for a damaged table.
    int DeleteVariablesWithPrefix(const std::string& prefix);
    size_t GetVarCount() const { return m_vars.size(); }

    // Walking the variables in table order: NextVariable returns each variable with its name, then
    // null once (rewinding), then starts again. A new table's cursor stands past the end.
    void RewindCursor();
    Variant* NextVariable(std::string* nameOut);

    // The function object, created without slots when missing. Never null.
    FunctionObject* GetFunction(const std::string& name);
    // Null when missing or when the function table is damaged.
    FunctionObject* GetFunctionIfExists(const std::string& name);
    // Calls the function object when it exists; never creates one.
    void CallFunctionIfExists(const std::string& name, VariantList* list);

    // Writes the variables as a variable file at GetSavePath() + fileName (or at fileName itself),
    // replacing the old file only once the new one is complete, readable and writable by its owner
    // only (the file holds the player's settings, the sealed password among them). False, with the
    // old file intact, when the file cannot be written or would hold more than kMaxFileRecords records
    // (*why, when given, says which, for the player).
    [[nodiscard]] bool Save(const std::string& fileName, bool inSaveFolder = true, std::string* why = nullptr);
    // Reads a variable file into the table. A missing file is no error: *fileFound (when given)
    // becomes false and the result is true; callers set *fileFound to true before the call. A file
    // that is there but cannot be read whole (empty, unreadable, not a file, malformed) gives false
    // and, in *damage when given, why; the variables read before the damage are set.
    [[nodiscard]] bool Load(const std::string& fileName, bool* fileFound = nullptr, bool inSaveFolder = true,
              VariantFileDamage* damage = nullptr);
    [[nodiscard]] bool LoadFile(const std::string& path, bool* fileFound = nullptr, VariantFileDamage* damage = nullptr);
    // Reads a variable-file image. Variables named in it are set (created when missing); others are
    // left alone. A malformed image stops the read with a log line and false, keeping the variables
    // read before the bad record (*damage, when given, says why and where). An image of more than
    // kMaxFileRecords records is refused with a log line before anything is read.
    [[nodiscard]] bool ParseFromMemory(const uint8_t* data, size_t size, VariantFileDamage* damage = nullptr);
    // For what a damaged image still holds past its damage: sets the variable of every whole record
    // from offset `from` on whose name `wanted` takes, wherever such a record starts (the first of a
    // name wins), but none that would bring the table past kMaxSalvagedTableSize variables (with a log
    // line saying how many were left out); the number set.
    size_t SalvageFromMemory(const uint8_t* data, size_t size, size_t from,
                             const std::function<bool(std::string_view)>& wanted);
    // The variable-file image of the table; `records` (when given) gets the number of records in it.
    std::vector<uint8_t> SerializeToMemory(size_t* records = nullptr) const;

private:
    struct NamedVariant {
        std::string name;
        Variant value;
    };
    using VariableList = std::list<NamedVariant>;

    bool IsVariableTableDamaged() const { return m_vars.size() >= kDamagedTableSize; }
    bool IsFunctionTableDamaged() const { return m_functions.size() >= kDamagedTableSize; }
    VariableList::iterator Erase(VariableList::iterator entry);

    // The list gives the table order and keeps every entry in place; the index finds them by name
    // (its keys view the names held in the list).
    VariableList m_vars;
    std::unordered_map<std::string_view, VariableList::iterator> m_varIndex;
    VariableList::iterator m_cursor = m_vars.end();
    std::unordered_map<std::string, std::shared_ptr<FunctionObject>> m_functions;
};
