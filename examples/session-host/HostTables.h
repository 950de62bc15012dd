// The host's side of the library's tables: the log lines go to the standard error, the memory comes from malloc.
#pragma once

namespace example {

// Hands both tables to the library (initializeQel): first of all, before anything else of the library is used.
void installHostTables();

}  // namespace example
