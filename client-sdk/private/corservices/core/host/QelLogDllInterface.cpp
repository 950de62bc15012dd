// The library's copy of the host's log table and the forwarders to the slots the library calls.
#include "corservices/core/host/QelLogSlots.h"

#include <cstring>

namespace corservices {

namespace {

// Zero (every slot null) from load until initializeQel installs the host's table.
qel_log_dll_interface s_logTable;

}  // namespace

void QelLogSetInterface(const qel_log_dll_interface* hostTable)
{
    std::memcpy(&s_logTable, hostTable, sizeof(s_logTable));
}

void QelLogLibInit(std::uint32_t value)
{
    if (s_logTable.pQelLogLibInit)
        s_logTable.pQelLogLibInit(value);
}

void QelLogLibUninit()
{
    if (s_logTable.pQelLogLibUninit)
        s_logTable.pQelLogLibUninit();
}

void QelLogOutput(std::uint32_t category, std::uint32_t severity, const char* text, const char* file,
                  std::uint32_t line)
{
    if (s_logTable.pQelLogOutput)
        s_logTable.pQelLogOutput(category, severity, text, file, line);
}

bool QelLogAssert(std::uint32_t category, const char* expression, const char* message, const char* file,
                  std::uint32_t line, std::uint32_t mode, std::uint64_t reserved)
{
    if (!s_logTable.pQelLogAssert)
        return true;
    return s_logTable.pQelLogAssert(category, expression, message, file, line, mode, reserved);
}

}  // namespace corservices
