// The source position that every allocation and check of the library carries: the file below the library's own
// folders (private/corservices/ or public/corservices/) and the line, fixed at compile time.
#pragma once

namespace corservices {

consteval const char* librarySourcePath(const char* path)
{
    constexpr const char* roots[] = {"private/corservices/", "public/corservices/"};
    const char* result = path;
    for (const char* at = path; *at; ++at) {
        for (const char* root : roots) {
            const char* p = at;
            const char* r = root;
            while (*r && *p == *r) {
                ++p;
                ++r;
            }
            if (!*r)
                result = p;
        }
    }
    return result;
}

}  // namespace corservices

#define CORSERVICES_FILE (::corservices::librarySourcePath(__FILE__))
// The file and line arguments of an allocation, release or check made at this point of the source.
#define CORSERVICES_HERE CORSERVICES_FILE, __LINE__
