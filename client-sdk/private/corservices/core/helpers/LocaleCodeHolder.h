// One locale code, shared: the instance replaces its holder whenever the host sets a new code, and the views of
// the facades keep the holder they took, so the code a job sends never changes under it.
#pragma once

#include <corservices/core/memory/RefCountedObject.h>
#include <corservices/core/types/String.h>

namespace corservices {

class LocaleCodeHolder : public RefCountedObject {
public:
    explicit LocaleCodeHolder(const String& code) : m_code(code) {}

    const String& getCode() const { return m_code; }

private:
    const String m_code;
};

}  // namespace corservices
