// The game application over the renderer; see GameAppRenderTest.h.
#include "tests/support/game/GameAppRenderTest.h"

#include "engine/core/BaseApp.h"
#include "engine/core/MessageManager.h"
#include "engine/platform/BaseAppPath.h"
#include "engine/renderer/HXFont.h"
#include "source/App.h"
#include "tests/support/engine/FontFile.h"

#include <gtest/gtest.h>

namespace testsupport {

GameAppRenderTest::GameAppRenderTest(uint32_t width, uint32_t height) : RenderTest(width, height), m_app(GetApp()) {}

GameAppRenderTest::~GameAppRenderTest()
{
    if (GetExistingApp())
        GetExistingApp()->Kill();
    GetMessageManager()->RemoveAllMessages();
}

void GameAppRenderTest::StartApp()
{
    // The qualified call bypasses virtual dispatch, so BaseApp's own Init runs even where App
    // overrides it.
    m_app->BaseApp::Init();
    // The folder is set before the settings are loaded, since they come from there.
    SetDataFolderPath(GetSavePath());
    m_app->LoadSavedSettings();
    m_app->InitSavedVariables();
}

void GameAppRenderTest::LoadTestFonts()
{
    WriteProgramFile("interface/test_font.hxfont", MakeFontFile(TexturedSimpleTestFont()));
    // EXPECT_TRUE lets the loop go on after a failure, so the remaining fonts are still loaded.
    for (int i = 0; i < BaseApp::kFontCount; ++i)
        EXPECT_TRUE(m_app->GetFont(i)->Load("interface/test_font.hxfont"));
}

void GameAppRenderTest::RunFor(uint32_t ms)
{
    // Time passes in whole frames, rounded up: 20 ms runs two frames and moves the clock by 32,
    // while 0 runs none.
    for (uint32_t passed = 0; passed < ms; passed += kFrameMs) {
        m_system.Clock().AdvanceMs(kFrameMs);
        m_app->Update();
    }
}

}  // namespace testsupport
