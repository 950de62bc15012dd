// The shared content of String: its bytes in one reference-counted record. Several Strings may hold one content;
// a content that more than one String holds is never changed.
#pragma once

#include <corservices/core/containers/BasicString.h>
#include <corservices/core/memory/RefCountedObject.h>

#include <utility>

namespace corservices {

class StringContent : public RefCountedObject {
public:
    StringContent() = default;
    explicit StringContent(const BasicString<char>& bytes) : text(bytes) {}
    explicit StringContent(BasicString<char>&& bytes) : text(std::move(bytes)) {}

    BasicString<char> text;
};

}  // namespace corservices
