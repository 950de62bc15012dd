// A library thread that runs one member function of a target object, taking an int argument.
#pragma once

#include "corservices/core/threads/ObjectThreadRoot.h"

namespace corservices {

template <class T>
class ObjectThread : public ObjectThreadRoot {
public:
    using Method = void (T::*)(int);

    ObjectThread(const char* name, const ThreadingConfig& config) : ObjectThreadRoot(name, config) {}

    // Starts a thread that calls `(target->*method)(argument)`; false when one runs already or none could start.
    bool launch(T* target, Method method, int argument)
    {
        m_target = target;
        m_method = method;
        m_argument = argument;
        return launchThread();
    }

private:
    void run() override { (m_target->*m_method)(m_argument); }

    T* m_target = nullptr;
    Method m_method = nullptr;
    int m_argument = 0;
};

}  // namespace corservices
