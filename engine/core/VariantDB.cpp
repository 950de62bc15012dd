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

void LogBadRecord(RecordResult result, size_t offset, uint32_t type)
{
    switch (result) {
    case RecordResult::kNoEndMark:
        LogMessage("Variable file: the data ends at offset %zu without the end mark", offset);
        return;
    case RecordResult::kUnknownType:
        LogMessage("Variable file: record at offset %zu has the unknown type %u", offset, type);
        return;
    case RecordResult::kCutShort: LogMessage("Variable file: record at offset %zu is cut short", offset); return;
    case RecordResult::kRecord:
    case RecordResult::kEndMark: return;
    }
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

bool VariantDB::Save(const std::string& fileName, bool inSaveFolder)
{
    size_t records = 0;
    const std::vector<uint8_t> image = SerializeToMemory(&records);
    // Such a file would be refused when read back, so the old one is kept instead.
    if (records > kMaxFileRecords) {
        LogMessage("%zu variables are more than a variable file holds (%zu)", records, kMaxFileRecords);
        LogError("Unable to save data");
        return false;
    }
    if (!WriteFileReplacing(PathFor(fileName, inSaveFolder), image, ReplacedFileMode::kOwnerOnly)) {
        LogError("Unable to save data");
        return false;
    }
    return true;
}

bool VariantDB::Load(const std::string& fileName, bool* fileFound, bool inSaveFolder)
{
    return LoadFile(PathFor(fileName, inSaveFolder), fileFound);
}

bool VariantDB::LoadFile(const std::string& path, bool* fileFound)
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
    File_Default file;
    if (error || !std::filesystem::is_regular_file(status) || !file.Open(path, kFileModeRead)) {
        LogMessage("Unable to read %s", path.c_str());
        return false;
    }
    const int64_t size = file.GetSize();
    if (size <= 0)
        return false;
    if (size > kMaxFileSize) {
        LogMessage("%s is too large to be a variable file", path.c_str());
        return false;
    }
    std::vector<uint8_t> data(static_cast<size_t>(size));
    if (file.Read(data.data(), data.size()) != 1) {
        LogMessage("Unable to read %s", path.c_str());
        return false;
    }
    file.Close();
    return ParseFromMemory(data.data(), data.size());
}

// Two passes over the image: the first counts the records, so that an image holding too many is
// refused before it changes anything; the second sets them.
bool VariantDB::ParseFromMemory(const uint8_t* data, size_t size)
{
    if (size == 0)
        return false;
    ByteReader header(data, size);
    uint32_t version = 0;
    if (!header.ReadU32(&version) || version != kFileVersion) {
        LogMessage("Variable file: not a version %u file", kFileVersion);
        return false;
    }

    ByteReader counter = header;
    FileRecord record;
    size_t count = 0;
    while (count <= kMaxFileRecords && ReadRecord(counter, &record) == RecordResult::kRecord)
        ++count;
    if (count > kMaxFileRecords) {
        LogMessage("Variable file: more than %zu records; the file is not read", kMaxFileRecords);
        return false;
    }

    ByteReader reader = header;
    for (;;) {
        const size_t offset = reader.Offset();
        const RecordResult result = ReadRecord(reader, &record);
        if (result == RecordResult::kEndMark)
            return true;
        if (result != RecordResult::kRecord) {
            LogBadRecord(result, offset, record.type);
            return false;
        }
        Variant* variable = GetVar(std::string(record.name));
        if (record.type == kVariantString)
            variable->SetString(std::string(record.text));
        else
            variable->SetFixedSizeValue(record.type, record.value);
    }
}
