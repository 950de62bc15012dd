// The application test fixtures; see AppTest.h.
#include "tests/support/engine/AppTest.h"

#include "engine/core/MessageManager.h"

namespace testsupport {

AppHarness::AppHarness() : m_app(new BaseApp)
{
    m_app->Init();
    GetMessageManager()->SetTickSource([this](uint32_t timing) {
        return timing == TIMER_GAME ? m_gameTick : m_systemTick;
    });
}

AppHarness::~AppHarness()
{
    KillApp();
    GetMessageManager()->RemoveAllMessages();
    GetMessageManager()->SetTickSource({});
}

void AppHarness::AdvanceMs(uint32_t ms)
{
    m_systemTick += ms;
    if (!m_gamePaused)
        m_gameTick += ms;
}

void AppHarness::DeliverMessages()
{
    GetMessageManager()->Update();
}

void AppHarness::KillApp()
{
    BaseApp* app = m_app;
    m_app = nullptr;
    if (app)
        app->Kill();
}

}  // namespace testsupport
