// The current user's store of small binary values under key paths and value names, in place of the
// per-user registry: one file (owner-only) in the user's configuration folder. Writes replace the
// file only once the new one is complete. A damaged file reads as holding what lies before its damage;
// the next write moves it aside ("user_keys.dat.damaged", never over an earlier one, with a log line)
// and writes a new one with those values, or, when it cannot be moved, refuses the write and leaves it
// as it is. Game thread only.
#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <utility>
#include <vector>

class UserKeyStore {
public:
    // The store in the configuration folder of the installed system services.
    UserKeyStore();
    explicit UserKeyStore(std::string filePath);

    // False when the store, the key or the value is missing (or the file is damaged).
    [[nodiscard]] bool Read(const std::string& keyPath, const std::string& valueName, std::vector<uint8_t>* bytes) const;
    // Creates the key when missing. False when the store cannot be written.
    [[nodiscard]] bool Write(const std::string& keyPath, const std::string& valueName, const std::vector<uint8_t>& bytes);
    // Several values of one key in one replacement of the file: all of them are stored, or none.
    [[nodiscard]] bool WriteValues(const std::string& keyPath,
                     const std::vector<std::pair<std::string, std::vector<uint8_t>>>& namedValues);
    // Removes the key with all its values. False when the store cannot be written.
    [[nodiscard]] bool DeleteKey(const std::string& keyPath);

    const std::string& GetFilePath() const { return m_filePath; }

private:
    using Values = std::map<std::pair<std::string, std::string>, std::vector<uint8_t>>;
    // False for a damaged store, which reads as what lies before its damage; a missing one reads as
    // empty.
    bool Load(Values* values) const;
    // The values to write over the store: its own, once a damaged file is out of the way; false when
    // a damaged file cannot be moved aside.
    bool LoadForWriting(Values* values) const;
    bool Save(const Values& values) const;

    std::string m_filePath;
};
