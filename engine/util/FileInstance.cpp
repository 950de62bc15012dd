// A whole file in memory; see FileInstance.h.
#include "engine/util/FileInstance.h"

#include "engine/util/FileSystem.h"

FileInstance::FileInstance(const std::string& name, bool addBasePath)
{
    Load(name, addBasePath);
}

bool FileInstance::Load(const std::string& name, bool addBasePath)
{
    m_data.reset();
    m_size = 0;
    m_data = LoadFileIntoMemory(GetFileSourceList(), name, &m_size, addBasePath, true);
    return m_data != nullptr;
}
