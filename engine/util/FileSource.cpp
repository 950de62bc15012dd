// The process-wide file-source list; see FileSource.h.
#include "engine/util/FileSource.h"

FileSourceList& GetFileSourceList()
{
    // Never destroyed, so loaders that run during static destruction still find it.
    static auto* list = new FileSourceList();
    return *list;
}
