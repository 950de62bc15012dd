// The headless local time: always the moment the test set.
#pragma once

#include "platform/system/ILocalTimeSource.h"

namespace platform {

class FixedLocalTime final : public ILocalTimeSource {
public:
    LocalDateTime Now() const override { return m_now; }
    void Set(const LocalDateTime& now) { m_now = now; }

private:
    // 2014-01-01 00:00:00 until a test says otherwise.
    LocalDateTime m_now{2014, 1, 1, 0, 0, 0};
};

}  // namespace platform
