// Creating folders, deleting files and appending to them, as the engine and the game ask for it.
#pragma once

#include <string>

// Creates one folder, `path` taken relative to the working directory; false for an empty path and
// when the folder was not created now (including when it exists already).
bool CreateDirectoryAtPath(const std::string& path);
// Creates `base` + each prefix of `path` in turn ("a/b" makes "a/" then "a/b/"); "\" counts as "/".
// Existing folders are left as they are.
void CreateDirectoryRecursively(std::string base, std::string path);

// Deletes the file, in the save folder when asked; logs "<name> is read only" when access is denied.
void RemoveFile(const std::string& fileName, bool inSaveFolder);
// Appends the bytes of `text` to the file, creating it; nothing for an empty text. Whether the whole
// text reached the file (false for a file that cannot be opened or a disk that refuses the bytes).
[[nodiscard]] bool AppendStringToFile(const std::string& text, const std::string& fileName);
