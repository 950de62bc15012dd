// The words the chat filters mask besides their built-in list: one word per line of the file the
// server's content update leaves in the cache folder. The list is emptied before each load, so a
// reconnect does not add the file's words again.
#pragma once

#include <string>
#include <vector>

// Replaces the list with the lines of the file (empty lines skipped); a missing file leaves it empty.
void ReloadProfanityWordList(const std::string& path);
const std::vector<std::string>& GetProfanityWordList();
