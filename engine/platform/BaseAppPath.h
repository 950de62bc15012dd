// The engine's folders: the program folder (resources are read relative to it), the per-user save
// folder ("save.dat", "log.txt") and the data folder the game keeps its own sub-folders in. Folder
// paths end in "/".
#pragma once

#include <string>

// The folder of the running program.
std::string GetBaseAppPath();
// The same folder; the program's entry makes it the working directory.
std::string GetExeFolder();
// The per-user save folder; empty when there is none (files then land in the working directory).
std::string GetSavePath();

void SetDataFolderPath(const std::string& path);
std::string GetDataFolderPath();
