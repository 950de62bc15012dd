// Whole-file loading (file sources first, then the disk, packed files unpacked on request),
// existence and size tests. Buffers from here belong to the caller; those read from disk or
// unpacked are one byte longer than their size, that byte 0, so text can be used in place.
#pragma once

#include "engine/util/FileSource.h"

#include <cstdint>
#include <memory>
#include <string>

// Where the disk file `name` is: behind the program folder when `addBasePath` is set, else as given.
std::string GetDiskPath(const std::string& name, bool addBasePath);

// The whole file `name`: from the newest source of `sources` that has it, else from the disk
// (with the program folder in front of the name when `addBasePath` is set). With `unpack`, a
// packed file comes back inflated. `size` gets the byte count of the returned data; it is left
// alone when the file cannot be opened. Null when nothing could be loaded or unpacking failed.
std::unique_ptr<uint8_t[]> LoadFileIntoMemory(FileSourceList& sources, const std::string& name,
                                              int32_t* size, bool addBasePath, bool unpack);

// Whether a source has `name` or the disk file opens for reading (the program folder put in front
// first when `addBasePath` is set).
bool FileExistsInSources(FileSourceList& sources, const std::string& name, bool addBasePath);

// FileExistsInSources with the process-wide list and the name as given.
bool FileExists(const std::string& name);

// The size of the disk file `name`; -1, with a log line, when it cannot be opened.
int64_t GetFileSize(const std::string& name);

// The disk file `name` as it is: no sources, no prefix, no unpacking. `size` is 0 when the file
// cannot be opened and -1 when there is no memory for it (or it is too large to hold).
std::unique_ptr<uint8_t[]> ReadWholeFile(const std::string& name, int32_t* size);
