// One product the store could not take into the player's inventory when the first-party products were
// synchronised, with the store's reason.
#pragma once

#include <corservices/Export.h>
#include <corservices/core/types/String.h>

namespace corservices {

struct CORSERVICES_API PrimaryStoreUpdateError {
    String m_errorMessage;
    String m_primaryStoreItemId;
};

}  // namespace corservices
