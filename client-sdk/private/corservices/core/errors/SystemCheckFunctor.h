// One failed check on its way to the library's system check: the callback registered when it failed, and the
// check's expression text and source position (borrowed, never copied).
#pragma once

#include "corservices/core/errors/SystemChecker.h"
#include "corservices/core/errors/VoidFunctor.h"

namespace corservices {

class SystemCheckFunctor : public VoidFunctor {
public:
    SystemCheckFunctor(SystemCheckCallback callback, const char* expression, const char* file, unsigned int line);
    SystemCheckFunctor(const SystemCheckFunctor&) = default;
    SystemCheckFunctor(SystemCheckFunctor&&) = default;
    ~SystemCheckFunctor() override = default;

    // Calls the callback; with none, ends the process.
    void operator()() const override;

private:
    SystemCheckCallback m_callback;
    const char* m_expression;
    const char* m_file;
    unsigned int m_line;
};

}  // namespace corservices
