// File-name adjustments done on names as text: extensions and folder parts. Names are not taken
// apart into folders except where said.
#pragma once

#include <string>

// The text after the last "."; empty when there is none.
std::string GetFileExtension(const std::string& name);

// The name up to and including its last "." followed by `extension`; unchanged without a ".".
std::string ChangeFileExtension(const std::string& name, const std::string& extension);

// The text up to and including the last slash or backslash; the whole text when there is none.
// The first byte is never taken as that separator, so "/name" comes back whole.
std::string GetFolderPart(const std::string& path);

// Whether a file name from outside (a server, a download) stays inside the folder it is meant for:
// not empty, relative, with "/" as the only separator and no "." or ".." folder step, no drive or
// stream colon and no zero or control byte.
bool IsSafeRelativePath(const std::string& name);

// On a 640 x 960 (or 960 x 640) screen every "iphone" in the name becomes "iphone4"; otherwise, on a
// tablet-sized screen, "ipad"; otherwise the name is unchanged.
std::string AdjustFileNameForDevice(const std::string& name);

// Every "mp3" in the name becomes "ogg" when the emulated platform is 4 or 9 or the audio manager
// prefers that format; otherwise the name is unchanged.
std::string AdjustAudioFileName(const std::string& name);
