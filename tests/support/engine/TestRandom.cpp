#include "tests/support/engine/TestRandom.h"

namespace testsupport {

TestRandom::TestRandom(int constant) : m_constant(constant)
{
    platform::SetRuntimeRandomSource(this);
}

TestRandom::~TestRandom()
{
    platform::SetRuntimeRandomSource(nullptr);
}

void TestRandom::SetConstant(int value)
{
    m_mode = Mode::kConstant;
    m_constant = value;
}

void TestRandom::SetScript(std::initializer_list<int> numbers)
{
    SetScript(std::vector<int>(numbers));
}

void TestRandom::SetScript(const std::vector<int>& numbers)
{
    m_mode = Mode::kScript;
    m_script = numbers;
    m_next = 0;
}

void TestRandom::SetSeed(uint32_t seed)
{
    m_mode = Mode::kSeeded;
    m_state = seed;
}

int TestRandom::Next()
{
    ++m_draws;
    switch (m_mode) {
    case Mode::kScript:
        if (m_next < m_script.size())
            return m_script[m_next++];
        return m_constant;
    case Mode::kSeeded:
        m_state = m_state * 214013u + 2531011u;
        return static_cast<int>((m_state >> 16) & 0x7FFF);
    case Mode::kConstant: break;
    }
    return m_constant;
}

}  // namespace testsupport
