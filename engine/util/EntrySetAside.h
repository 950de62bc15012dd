// Moving a file that cannot be used out of the way without deleting it (a damaged settings file, an
// unusable key file): under the first free name of "<aside>", "<aside>.1" to "<aside>.<tries - 1>",
// never over an entry already there, so that an earlier one set aside is kept too.
#pragma once

#include <optional>
#include <string>

// `name` and the set-aside names are entries of the folder open as the descriptor `folder`. The name
// the entry now has; none, with errno set, when it could not be moved (EEXIST: every name was taken).
std::optional<std::string> SetEntryAside(int folder, const char* name, const std::string& aside, int tries);
