// What an extended storage upload sends: the library's copy of the bytes, or the host's stream with the number
// of bytes the host will push into it.
#pragma once

#include <corservices/core/containers/Vector.h>
#include <corservices/core/http/HttpStreamContext.h>

#include <cstdint>

namespace corservices {

struct ExtendedStorageUploadSource {
    static ExtendedStorageUploadSource fromBytes(const Vector<unsigned char>& data)
    {
        ExtendedStorageUploadSource source;
        source.data = data;
        source.contentLength = static_cast<std::uint32_t>(data.size());
        return source;
    }
    static ExtendedStorageUploadSource fromStream(const HttpStreamContext& stream, std::uint32_t contentLength)
    {
        ExtendedStorageUploadSource source;
        source.streaming = true;
        source.stream = stream;
        source.contentLength = contentLength;
        return source;
    }

    bool streaming = false;
    // The host's stream when streaming (shared), the upload's own otherwise.
    HttpStreamContext stream;
    std::uint32_t contentLength = 0;
    Vector<unsigned char> data;
};

}  // namespace corservices
