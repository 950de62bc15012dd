/*
 * Turns six check-box values into six single-bit flag writes by index, so the bit table must keep
 * box order; without an app nothing is written.
 */
#include "source/store/ChatFilterFlags.h"

#include "source/App.h"

namespace {

constexpr uint32_t kChatFilterBits[6] = {2, 4, 16, 32, 128, 64};

}  // namespace

void ApplyChatFilterChecks(const std::array<int32_t, 6>& checks)
{
    App* app = GetExistingApp();
    if (!app)
        return;
    for (size_t i = 0; i < checks.size(); ++i)
        app->SetClientChatFlag(kChatFilterBits[i], checks[i] != 0);
}
