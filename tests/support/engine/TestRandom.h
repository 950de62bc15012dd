// The runtime random generator pinned for a test: every number the code under test draws comes from
// here while it lives, and each draw is counted. Three modes: one constant number (0 makes every
// random float its low end, 32767 its high end), a script of numbers (then the constant), or the
// classic generator from a seed (the sequence of seed 1 starts 41, 18467, 6334, 26500, 19169).
#pragma once

#include "platform/system/RuntimeRandom.h"

#include <cstdint>
#include <initializer_list>
#include <vector>

namespace testsupport {

class TestRandom final : public platform::RuntimeRandomSource {
public:
    // Starts in the constant mode with `constant`, and installs itself.
    explicit TestRandom(int constant = 0);
    ~TestRandom() override;
    TestRandom(const TestRandom&) = delete;
    TestRandom& operator=(const TestRandom&) = delete;

    void SetConstant(int value);
    // The numbers in order; once they are used up, the constant.
    void SetScript(std::initializer_list<int> numbers);
    void SetScript(const std::vector<int>& numbers);
    void SetSeed(uint32_t seed);

    int Next() override;

    int64_t GetDrawCount() const { return m_draws; }
    void ResetDrawCount() { m_draws = 0; }

private:
    enum class Mode { kConstant, kScript, kSeeded };

    Mode m_mode = Mode::kConstant;
    int m_constant = 0;
    std::vector<int> m_script;
    size_t m_next = 0;
    uint32_t m_state = 1;
    int64_t m_draws = 0;
};

}  // namespace testsupport
