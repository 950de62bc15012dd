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

std::vector<uint8_t> VariantDB::SerializeToMemory() const
{
    std::vector<uint8_t> image;
    AppendU32LE(image, kFileVersion);
    for (const NamedVariant& entry : m_vars)
        entry.value.Save(image, entry.name);
    AppendU32LE(image, kEndMark);
    return image;
}

bool VariantDB::Save(const std::string& fileName, bool inSaveFolder)
{
    if (!WriteFileReplacing(PathFor(fileName, inSaveFolder), SerializeToMemory())) {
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

bool VariantDB::ParseFromMemory(const uint8_t* data, size_t size)
{
    if (size == 0)
        return false;
    ByteReader reader(data, size);
    uint32_t version = 0;
    if (!reader.ReadU32(&version) || version != kFileVersion) {
        LogMessage("Variable file: not a version %u file", kFileVersion);
        return false;
    }
    for (;;) {
        const size_t recordOffset = reader.Offset();
        uint32_t type = 0;
        if (!reader.ReadU32(&type)) {
            LogMessage("Variable file: the data ends at offset %zu without the end mark", recordOffset);
            return false;
        }
        if (type == kEndMark)
            return true;
        if (!IsStorableType(type)) {
            LogMessage("Variable file: record at offset %zu has the unknown type %u", recordOffset,
                       type);
            return false;
        }
        std::string name;
        std::string text;
        const uint8_t* value = nullptr;
        bool complete = reader.ReadText(&name);
        if (complete && type == kVariantString) {
            complete = reader.ReadText(&text);
        } else if (complete) {
            value = reader.Take(VariantTypeDataSize(type));
            complete = value != nullptr;
        }
        if (!complete) {
            LogMessage("Variable file: record at offset %zu is cut short", recordOffset);
            return false;
        }
        Variant* variable = GetVar(name);
        if (type == kVariantString)
            variable->SetString(text);
        else
            variable->SetFixedSizeValue(type, value);
    }
}
