// Where the requests of a facade's HTTP client send their outcomes for the facade's remote log. The client detaches
// it when it goes, so a request job that outlives the client (or its facade) reports nothing.
#pragma once

#include "corservices/core/locks/CriticalSection.h"

#include <corservices/core/log/LogCategory.h>
#include <corservices/core/log/LogLevel.h>
#include <corservices/core/memory/RefCountedObject.h>

namespace corservices {

class FacadeInternal;
class String;

class HttpRemoteReporter : public RefCountedObject {
public:
    // Null: a client of no facade, which reports nothing.
    explicit HttpRemoteReporter(FacadeInternal* facade);

    // Sends `text`, masked, when the facade's remote logger takes the level.
    void report(LogLevel::Enum level, LogCategory::Enum category, const String& text);
    void detach();

private:
    CriticalSection m_lock;
    FacadeInternal* m_facade;
};

}  // namespace corservices
