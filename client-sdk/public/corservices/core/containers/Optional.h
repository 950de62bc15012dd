// A value that may be absent: the value always exists (default-constructed while absent) beside a set flag.
// Reading the value does not look at the flag; clearing the flag leaves the value as it was.
#pragma once

#include <utility>

namespace corservices {

template <class T>
class Optional {
public:
    Optional() = default;
    Optional(const T& value) : m_value(value), m_isSet(true) {}
    Optional(const Optional&) = default;
    ~Optional() = default;

    Optional& assign(const T& value)
    {
        m_value = value;
        m_isSet = true;
        return *this;
    }
    Optional& operator=(const T& value) { return assign(value); }

    // Copy and swap: the copy is complete before anything of this optional changes.
    Optional& assign(const Optional& other)
    {
        Optional copy(other);
        swap(copy);
        return *this;
    }
    Optional& operator=(const Optional& other) { return assign(other); }

    void swap(Optional& other)
    {
        using std::swap;
        swap(m_value, other.m_value);
        swap(m_isSet, other.m_isSet);
    }

    bool isSpecified() const { return m_isSet; }
    void clear() { m_isSet = false; }

    T& value() { return m_value; }
    const T& value() const { return m_value; }

private:
    T m_value{};
    bool m_isSet = false;
};

}  // namespace corservices
