// The current user's store of small binary values under key paths and value names, in place of the
// per-user registry: one file (owner-only) in the user's configuration folder. Writes replace the
// file only once the new one is complete; a damaged file reads as empty and is replaced by the next
// write. Game thread only.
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
    bool Read(const std::string& keyPath, const std::string& valueName, std::vector<uint8_t>* bytes) const;
    // Creates the key when missing. False when the store cannot be written.
    bool Write(const std::string& keyPath, const std::string& valueName, const std::vector<uint8_t>& bytes);
    // Removes the key with all its values. False when the store cannot be written.
    bool DeleteKey(const std::string& keyPath);

    const std::string& GetFilePath() const { return m_filePath; }

private:
    using Values = std::map<std::pair<std::string, std::string>, std::vector<uint8_t>>;

    bool Load(Values* values) const;
    bool Save(const Values& values) const;

    std::string m_filePath;
};
