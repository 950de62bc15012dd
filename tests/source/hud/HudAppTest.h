// A test fixture with the game client's application over the software renderer at 1024 x 768 on a
// desktop platform: the entity tree (root, "GameLogic", "GUI") is made by the first update, fonts
// 0 to 3 are a small test font, time moves only through RunFor, and the program folder takes the
// pictures a test needs.
#pragma once

#include "engine/core/BaseApp.h"
#include "engine/core/Entity.h"
#include "engine/core/MessageManager.h"
#include "engine/platform/BaseAppPath.h"
#include "engine/util/ScreenUtils.h"
#include "source/App.h"
#include "tests/support/engine/FontFile.h"
#include "tests/support/engine/RenderTest.h"
#include "tests/support/engine/TextureFileImage.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>

class HudAppTest : public testsupport::RenderTest {
protected:
    static constexpr int32_t kDesktopPlatform = 0;
    static constexpr int32_t kTouchPlatform = 1;
    static constexpr uint32_t kFrameMs = 16;

    HudAppTest() : RenderTest(1024, 768), m_app(GetApp())
    {
        SetEmulatedPlatformID(kDesktopPlatform);
        // The pixel density is guessed once per run: a desktop screen keeps it ordinary.
        GetDevicePPI();
        m_app->BaseApp::Init();
        SetDataFolderPath(GetSavePath());
        m_app->LoadSavedSettings();
        m_app->InitSavedVariables();
        m_app->Update();
        const std::string fontFile = "interface/hud_test.hxfont";
        WriteProgramFile(fontFile, testsupport::MakeFontFile(testsupport::TexturedSimpleTestFont()));
        for (int i = 0; i < BaseApp::kFontCount; ++i)
            EXPECT_TRUE(m_app->GetFont(i)->Load(fontFile));
    }
    ~HudAppTest() override
    {
        if (GetExistingApp())
            GetExistingApp()->Kill();
        GetMessageManager()->RemoveAllMessages();
        SetEmulatedPlatformID(kDesktopPlatform);
    }

    void RunFor(uint32_t ms)
    {
        for (uint32_t passed = 0; passed < ms; passed += kFrameMs) {
            m_system.Clock().AdvanceMs(kFrameMs);
            m_app->Update();
        }
    }

    // A one-colour picture file of that size in the program folder.
    void WritePicture(const std::string& name, int32_t width, int32_t height, testsupport::PictureColor color)
    {
        WriteProgramFile(name, testsupport::MakePictureTextureFile(width, height, width, height, true,
                                                                   [color](int32_t, int32_t) { return color; }));
    }

    Entity* Find(const std::string& name) { return GetEntityRoot()->GetEntityByName(name); }

    App* m_app;
};
