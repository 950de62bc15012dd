// A failed check handed to the registered callback, or the end of the process.
#include "corservices/core/errors/SystemCheckFunctor.h"

#include "corservices/core/errors/FatalError.h"

#include <cstdio>

namespace corservices {

VoidFunctor::~VoidFunctor() = default;

SystemCheckFunctor::SystemCheckFunctor(SystemCheckCallback callback, const char* expression, const char* file,
                                       unsigned int line)
    : m_callback(callback), m_expression(expression), m_file(file), m_line(line)
{
}

void SystemCheckFunctor::operator()() const
{
    if (m_callback) {
        m_callback(m_expression, m_file, m_line);
        return;
    }
    char text[512];
    std::snprintf(text, sizeof(text), "failed check \"%s\" at %s:%u with no system check callback registered",
                  m_expression ? m_expression : "", m_file ? m_file : "", m_line);
    fatalError(text);
}

}  // namespace corservices
