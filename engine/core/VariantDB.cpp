// Variables and function objects by name, and the variable file.
//
// The variable file, little-endian: the version word 1, then one record per variable (type u32,
// name length u32, name bytes, payload: a string is its u32 length and bytes, every other type its
// fixed-size value), then the end mark, a u32 0.
#include "engine/core/VariantDB.h"

#include "engine/core/Log.h"
#include "engine/core/SafeFileWrite.h"
#include "engine/platform/BaseAppPath.h"
#include "engine/util/ByteReader.h"
#include "engine/util/File_Default.h"
#include "engine/util/LittleEndian.h"

#include <filesystem>
#include <system_error>
#include <unordered_set>

namespace {

constexpr uint32_t kFileVersion = 1;
constexpr uint32_t kEndMark = 0;
// Far beyond any real table; a larger file is not read into memory.
constexpr int64_t kMaxFileSize = int64_t{256} << 20;

bool IsStorableType(uint32_t type)
{
    return type == kVariantString || VariantTypeDataSize(type) != 0;
}

std::string PathFor(const std::string& fileName, bool inSaveFolder)
{
    return inSaveFolder ? GetSavePath() + fileName : fileName;
}

// One record of a variable file; name, text and value point into the image.
struct FileRecord {
    uint32_t type = 0;
    std::string_view name;
    std::string_view text;
    const uint8_t* value = nullptr;
};

enum class RecordResult { kRecord, kEndMark, kNoEndMark, kUnknownType, kCutShort };

// Reads the record at the reader's offset.
RecordResult ReadRecord(ByteReader& reader, FileRecord* record)
{
    if (!reader.ReadU32(&record->type))
        return RecordResult::kNoEndMark;
    if (record->type == kEndMark)
        return RecordResult::kEndMark;
    if (!IsStorableType(record->type))
        return RecordResult::kUnknownType;
    bool complete = reader.ReadText(&record->name);
    if (complete && record->type == kVariantString) {
        complete = reader.ReadText(&record->text);
    } else if (complete) {
        record->value = reader.Take(VariantTypeDataSize(record->type));
        complete = record->value != nullptr;
    }
    return complete ? RecordResult::kRecord : RecordResult::kCutShort;
}

std::string BadRecordText(RecordResult result, size_t offset, uint32_t type)
{
    switch (result) {
    case RecordResult::kNoEndMark: return "the data ends at offset " + std::to_string(offset) + " without the end mark";
    case RecordResult::kUnknownType:
        return "record at offset " + std::to_string(offset) + " has the unknown type " + std::to_string(type);
    case RecordResult::kCutShort: return "record at offset " + std::to_string(offset) + " is cut short";
    case RecordResult::kRecord:
    case RecordResult::kEndMark: break;
    }
    return {};
}

// A read that stops: the reason goes to the log (with the file's path when known) and to the caller.
bool Refuse(VariantFileDamage* damage, size_t offset, std::string why, const std::string& path = {})
{
    if (path.empty())
        LogMessage("Variable file: %s", why.c_str());
    else
        LogMessage("Variable file %s: %s", path.c_str(), why.c_str());
    if (damage) {
        damage->why = std::move(why);
        damage->offset = offset;
    }
    return false;
}

void SetFromRecord(VariantDB& table, const FileRecord& record)
{
    Variant* variable = table.GetVar(std::string(record.name));
    if (record.type == kVariantString)
        variable->SetString(std::string(record.text));
    else
        variable->SetFixedSizeValue(record.type, record.value);
}

}  // namespace

Variant* VariantDB::GetVar(const std::string& name)
{
    return GetVarWithDefault(name, Variant());
}

Variant* VariantDB::GetVarIfExists(const std::string& name)
{
    if (IsVariableTableDamaged())
        return nullptr;
    const auto found = m_varIndex.find(name);
    return found == m_varIndex.end() ? nullptr : &found->second->value;
}

Variant* VariantDB::GetVarWithDefault(const std::string& name, const Variant& defaultValue)
{
    const auto found = m_varIndex.find(name);
    if (found != m_varIndex.end())
        return &found->second->value;
    m_vars.push_back(NamedVariant{name, defaultValue});
    const auto entry = std::prev(m_vars.end());
    m_varIndex.emplace(entry->name, entry);
    return &entry->value;
}

VariantDB::VariableList::iterator VariantDB::Erase(VariableList::iterator entry)
{
    const auto next = std::next(entry);
    if (m_cursor == entry)
        m_cursor = next;
    m_varIndex.erase(entry->name);
    m_vars.erase(entry);
    return next;
}

int VariantDB::DeleteVariable(const std::string& name)
{
    if (IsVariableTableDamaged())
        return 0;
    const auto found = m_varIndex.find(name);
    if (found == m_varIndex.end())
        return 0;
    Erase(found->second);
    return 1;
}

int VariantDB::DeleteVariablesWithPrefix(const std::string& prefix)
{
    if (IsVariableTableDamaged())
        return 0;
    int removed = 0;
    for (auto entry = m_vars.begin(); entry != m_vars.end();) {
        if (entry->name.starts_with(prefix)) {
            entry = Erase(entry);
            ++removed;
        } else {
            ++entry;
        }
    }
    return removed;
}

void VariantDB::RewindCursor()
{
    m_cursor = m_vars.begin();
}

Variant* VariantDB::NextVariable(std::string* nameOut)
{
    if (m_cursor == m_vars.end()) {
        m_cursor = m_vars.begin();
        return nullptr;
    }
    NamedVariant& entry = *m_cursor++;
    if (nameOut)
        *nameOut = entry.name;
    return &entry.value;
}

FunctionObject* VariantDB::GetFunction(const std::string& name)
{
    std::shared_ptr<FunctionObject>& function = m_functions[name];
    if (!function)
        function = std::make_shared<FunctionObject>();
    return function.get();
}

FunctionObject* VariantDB::GetFunctionIfExists(const std::string& name)
{
    if (IsFunctionTableDamaged())
        return nullptr;
    const auto found = m_functions.find(name);
    return found == m_functions.end() ? nullptr : found->second.get();
}

void VariantDB::CallFunctionIfExists(const std::string& name, VariantList* list)
{
    if (FunctionObject* function = GetFunctionIfExists(name))
        function->Call(list);
}

std::vector<uint8_t> VariantDB::SerializeToMemory(size_t* records) const
{
    std::vector<uint8_t> image;
    size_t written = 0;
    AppendU32LE(image, kFileVersion);
    for (const NamedVariant& entry : m_vars) {
        if (entry.value.Save(image, entry.name))
            ++written;
    }
    AppendU32LE(image, kEndMark);
    if (records)
        *records = written;
    return image;
}

bool VariantDB::Save(const std::string& fileName, bool inSaveFolder, std::string* why)
{
    size_t records = 0;
    const std::vector<uint8_t> image = SerializeToMemory(&records);
    // Such a file would be refused when read back, so the old one is kept instead.
    if (records > kMaxFileRecords) {
        LogMessage("%zu variables are more than a variable file holds (%zu)", records, kMaxFileRecords);
        LogError("Unable to save data");
        if (why)
            *why = "more settings than a file holds";
        return false;
    }
    if (!WriteFileReplacing(PathFor(fileName, inSaveFolder), image, ReplacedFileMode::kOwnerOnly, why)) {
        LogError("Unable to save data");
        return false;
    }
    return true;
}

bool VariantDB::Load(const std::string& fileName, bool* fileFound, bool inSaveFolder, VariantFileDamage* damage)
{
    return LoadFile(PathFor(fileName, inSaveFolder), fileFound, damage);
}

bool VariantDB::LoadFile(const std::string& path, bool* fileFound, VariantFileDamage* damage)
{
    // Only a file that is not there is the normal first run; one that is there but cannot be read
    // must not pass for missing, or the defaults would later be saved over it.
    std::error_code error;
    const std::filesystem::file_status status = std::filesystem::status(path, error);
    if (status.type() == std::filesystem::file_type::not_found) {
        if (fileFound)
            *fileFound = false;
        return true;
    }
    if (!error && !std::filesystem::is_regular_file(status))
        return Refuse(damage, 0, "it is not a file", path);
    File_Default file;
    if (error || !file.Open(path, kFileModeRead))
        return Refuse(damage, 0, "it cannot be opened", path);
    const int64_t size = file.GetSize();
    if (size <= 0)
        return Refuse(damage, 0, "it is empty", path);
    if (size > kMaxFileSize)
        return Refuse(damage, 0, "it is too large to be a variable file", path);
    std::vector<uint8_t> data(static_cast<size_t>(size));
    if (file.Read(data.data(), data.size()) != 1)
        return Refuse(damage, 0, "it cannot be read", path);
    // A read loses nothing at its close.
    (void)file.Close();
    return ParseFromMemory(data.data(), data.size(), damage);
}

// Two passes over the image: the first counts the records, so that an image holding too many is
// refused before it changes anything; the second sets them.
bool VariantDB::ParseFromMemory(const uint8_t* data, size_t size, VariantFileDamage* damage)
{
    if (size == 0)
        return Refuse(damage, 0, "the image is empty");
    ByteReader header(data, size);
    uint32_t version = 0;
    if (!header.ReadU32(&version) || version != kFileVersion)
        return Refuse(damage, 0, "not a version " + std::to_string(kFileVersion) + " file");

    ByteReader counter = header;
    FileRecord record;
    size_t count = 0;
    while (count <= kMaxFileRecords && ReadRecord(counter, &record) == RecordResult::kRecord)
        ++count;
    if (count > kMaxFileRecords)
        return Refuse(damage, 0, "more than " + std::to_string(kMaxFileRecords) + " records; the file is not read");

    ByteReader reader = header;
    for (;;) {
        const size_t offset = reader.Offset();
        const RecordResult result = ReadRecord(reader, &record);
        if (result == RecordResult::kEndMark)
            return true;
        if (result != RecordResult::kRecord)
            return Refuse(damage, offset, BadRecordText(result, offset, record.type));
        SetFromRecord(*this, record);
    }
}

size_t VariantDB::SalvageFromMemory(const uint8_t* data, size_t size, size_t from,
                                    const std::function<bool(std::string_view)>& wanted)
{
    // The names point into the image, which outlives the walk.
    std::unordered_set<std::string_view> taken;
    size_t leftOut = 0;
    for (size_t offset = from; offset < size;) {
        ByteReader reader(data + offset, size - offset);
        FileRecord record;
        const bool whole = ReadRecord(reader, &record) == RecordResult::kRecord;
        if (!whole || !wanted(record.name) || taken.count(record.name) != 0) {
            ++offset;
            continue;
        }
        // A flood of records past the damage must not bring a whole table near the size that counts as
        // damaged: what would grow it past the bound stays in the image alone.
        if (m_varIndex.count(record.name) == 0 && m_vars.size() >= kMaxSalvagedTableSize) {
            ++leftOut;
            ++offset;
            continue;
        }
        taken.insert(record.name);
        SetFromRecord(*this, record);
        offset += reader.Offset();
    }
    if (leftOut > 0)
        LogMessage("Variable file: %zu more records past the damage are not read: a settings table holds no more "
                   "than %zu variables read from a damaged file",
                   leftOut, kMaxSalvagedTableSize);
    return taken.size();
}
