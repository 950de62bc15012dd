// The per-user value store file: "BKS1", then per value its key path, value name and bytes, each a
// little-endian u32 length and the bytes.
#include "engine/platform/UserKeyStore.h"

#include "engine/core/Log.h"
#include "engine/core/SafeFileWrite.h"
#include "engine/util/EntrySetAside.h"
#include "platform/system/IFolders.h"
#include "platform/system/SystemServices.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>

namespace {

constexpr char kMagic[] = "BKS1";
// Leaves out the terminating null that the array also holds.
constexpr size_t kMagicSize = 4;
constexpr char kFileName[] = "user_keys.dat";
// The store holds a handful of short texts; a file far larger is not ours.
constexpr uintmax_t kMaxFileSize = 1024 * 1024;
// The set-aside names tried for a damaged store.
constexpr int kKeyStoreSetAsideNames = 100;

// Writes the length low byte first, whatever the machine's byte order: 300 bytes give 2C 01 00 00
// and then the bytes.
void AppendField(std::string& out, const std::string& bytes)
{
    const auto length = static_cast<uint32_t>(bytes.size());
    for (int i = 0; i < 4; ++i)
        out.push_back(static_cast<char>(length >> (8 * i)));
    out += bytes;
}

// Needs *offset to be no larger than in.size(), or the subtraction would wrap. Both checks compare
// with what is left, so a huge length from a damaged file cannot overflow a sum. On failure the
// offset may already be past the length, so the caller has to stop there.
bool ReadField(const std::string& in, size_t* offset, std::string* field)
{
    if (in.size() - *offset < 4)
        return false;
    uint32_t length = 0;
    for (int i = 0; i < 4; ++i)
        length |= uint32_t{static_cast<uint8_t>(in[*offset + i])} << (8 * i);
    *offset += 4;
    if (in.size() - *offset < length)
        return false;
    *field = in.substr(*offset, length);
    *offset += length;
    return true;
}

}  // namespace

UserKeyStore::UserKeyStore()
{
    const std::string folder = platform::GetSystemServices().folders->ConfigFolder();
    // The name is appended as it is, so the folder has to end in a separator. With no folder the
    // path stays empty: reads then find nothing and Save fails.
    if (!folder.empty())
        m_filePath = folder + kFileName;
}

UserKeyStore::UserKeyStore(std::string filePath) : m_filePath(std::move(filePath)) {}

bool UserKeyStore::Load(Values* values) const
{
    values->clear();
    std::error_code error;
    if (m_filePath.empty() || !std::filesystem::exists(m_filePath, error))
        return true;
    // When the size cannot be read, file_size gives the largest value, so that case is refused
    // here too.
    if (std::filesystem::file_size(m_filePath, error) > kMaxFileSize)
        return false;
    std::ifstream file(m_filePath, std::ios::binary);
    if (!file)
        return false;
    const std::string in((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
    // A file shorter than the magic, even an empty one, compares unequal and counts as damaged.
    if (in.compare(0, kMagicSize, kMagic) != 0)
        return false;
    size_t offset = kMagicSize;
    // A value is stored once all three of its fields are read, so a cut-off record adds nothing
    // while the records before it stay in *values. A repeated key and name takes the later bytes.
    while (offset < in.size()) {
        std::string key;
        std::string name;
        std::string bytes;
        if (!ReadField(in, &offset, &key) || !ReadField(in, &offset, &name) || !ReadField(in, &offset, &bytes))
            return false;
        (*values)[{key, name}] = std::vector<uint8_t>(bytes.begin(), bytes.end());
    }
    return true;
}

bool UserKeyStore::LoadForWriting(Values* values) const
{
    // A missing file or an empty path loads as empty and returns here, with nothing to move aside.
    if (Load(values))
        return true;
    const std::filesystem::path path(m_filePath);
    const int folder = ::open(path.parent_path().c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    const std::optional<std::string> kept =
        folder < 0 ? std::nullopt
                   : SetEntryAside(folder, path.filename().c_str(), path.filename().string() + ".damaged", kKeyStoreSetAsideNames);
    // Saved before close, which may change errno, so that the log line gives the reason the move
    // failed.
    const int error = errno;
    if (folder >= 0)
        ::close(folder);
    if (!kept) {
        LogMessage("The key store %s is damaged, and it cannot be moved aside (%s): nothing is written over it",
                   m_filePath.c_str(), std::strerror(error));
        return false;
    }
    LogMessage("The key store %s is damaged: it is kept as %s, and a new one holds the %zu values read before the "
               "damage",
               m_filePath.c_str(), kept->c_str(), values->size());
    return true;
}

bool UserKeyStore::Save(const Values& values) const
{
    if (m_filePath.empty())
        return false;
    std::string out(kMagic, kMagicSize);
    // The map's order makes the file's order, so equal values always give the same bytes.
    for (const auto& [where, bytes] : values) {
        AppendField(out, where.first);
        AppendField(out, where.second);
        AppendField(out, std::string(bytes.begin(), bytes.end()));
    }
    // The replacement file is made owner-only, and the old store stays whole until it is complete.
    std::error_code error;
    // The error is not looked at: the outcome rests on whether the file itself can be written.
    std::filesystem::create_directories(std::filesystem::path(m_filePath).parent_path(), error);
    return WriteFileReplacing(m_filePath, std::vector<uint8_t>(out.begin(), out.end()));
}

bool UserKeyStore::Read(const std::string& keyPath, const std::string& valueName, std::vector<uint8_t>* bytes) const
{
    Values values;
    // The result is ignored on purpose of the format: values that lie before the damage can still
    // be found.
    Load(&values);
    const auto found = values.find({keyPath, valueName});
    if (found == values.end())
        return false;
    *bytes = found->second;
    return true;
}

bool UserKeyStore::Write(const std::string& keyPath, const std::string& valueName, const std::vector<uint8_t>& bytes)
{
    return WriteValues(keyPath, {{valueName, bytes}});
}

bool UserKeyStore::WriteValues(const std::string& keyPath,
                               const std::vector<std::pair<std::string, std::vector<uint8_t>>>& namedValues)
{
    Values values;
    if (!LoadForWriting(&values))
        return false;
    // Values already in the store stay unless the same key and name is given; a name given twice
    // keeps its last bytes.
    for (const auto& [name, bytes] : namedValues)
        values[{keyPath, name}] = bytes;
    return Save(values);
}

bool UserKeyStore::DeleteKey(const std::string& keyPath)
{
    Values values;
    if (!LoadForWriting(&values))
        return false;
    // Matches the whole key path, so keys whose paths merely begin with it stay. The file is
    // rewritten even when nothing matched.
    std::erase_if(values, [&](const auto& entry) { return entry.first.first == keyPath; });
    return Save(values);
}
