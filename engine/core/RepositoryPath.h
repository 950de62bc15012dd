// A source file's path from the repository's root, from the name the compiler gives it (__FILE__), so that a line
// naming it reads the same from every clone and build folder. A unity batch includes its files by a path relative to
// itself ("<batch folder>/../../source/..."), the compile cache hands the compiler paths relative to the build folder
// ("../../source/..."), and a file compiled on its own by its absolute path is named from the root by the build
// (cmake/UnityBuild.cmake): what follows the last "../" is the path in the repository.
#pragma once

consteval const char* RepositoryPath(const char* path)
{
    const char* result = path;
    for (const char* at = path; *at; ++at) {
        if (at[0] == '.' && at[1] == '.' && at[2] == '/')
            result = at + 3;
    }
    return result;
}
