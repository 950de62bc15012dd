// A space's whole item catalogue in one piece as the store sends it: the compressed text (empty when only the
// metadata was asked for), when it last changed and its two digests. The library keeps the texts as received.
#pragma once

#include <corservices/Export.h>
#include <corservices/core/types/DateTime.h>
#include <corservices/core/types/String.h>

namespace corservices {

struct CORSERVICES_API CompressedItemsAll {
    String m_compressedItems;
    DateTime m_lastModified;
    String m_sha256;
    String m_md5;
};

}  // namespace corservices
