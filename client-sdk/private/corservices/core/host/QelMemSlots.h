// The library's forwarders to the init slots of the host's memory table, and the installation of the table
// (initializeQel). Only the library calls them; the allocate and free forwarders are exported beside the table.
#pragma once

#include <corservices/core/host/QelMemDllInterface.h>

#include <cstdint>

namespace corservices {

// Copies the host's nineteen pointers into the library's table.
void QelMemSetInterface(const qel_mem_dll_interface* hostTable);

void QelMemLibInit(std::uint32_t value);
void QelMemLibUninit();

}  // namespace corservices
