// A test fixture for the in-world ad channels: the running application with the software renderer,
// the placeholder pictures in the program folder and a recording ad kit installed, so tests see
// every kit call and play the kit's side (from other threads too).
#pragma once

#include "engine/renderer/RenderGlue.h"
#include "source/store/AdChannelManager.h"
#include "tests/source/store/StoreAppTest.h"
#include "tests/support/engine/InstalledAdKit.h"
#include "tests/support/engine/TestRenderer.h"
#include "tests/support/engine/TextureFileImage.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

class AdChannelTest : public StoreAppTest {
protected:
    static constexpr int32_t kFirstKitId = platform::ads::RecordingAdKit::kFirstChannelId;

    AdChannelTest()
    {
        for (const char* name : {"interface/large/az_16x9_adv1.hxtex", "interface/large/az_16x9_adv2.hxtex"})
            WritePlaceholder(name, 160, 90);
        for (const char* name : {"interface/large/az_8x1_adv1.hxtex", "interface/large/az_8x1_adv2.hxtex"})
            WritePlaceholder(name, 256, 32);
    }
    ~AdChannelTest() override { SetEmulatedPlatformID(0); }

    void WritePlaceholder(const std::string& name, int32_t width, int32_t height)
    {
        const std::vector<uint8_t> bytes = testsupport::MakePictureTextureFile(
            width == 160 ? 256 : width, height == 90 ? 128 : height, width, height, false,
            [](int32_t, int32_t) { return testsupport::PictureColor{90, 90, 200, 255}; });
        WriteProgramText(name, std::string(bytes.begin(), bytes.end()));
    }

    // The application's manager, started on first use as the game starts it.
    AdChannelManager& Channels() { return *m_app->GetAdChannelManager(); }
    platform::ads::RecordingAdKit& Kit() { return m_kit.Kit(); }

    // The "texture"/"info" message of content of that size on a kit channel.
    static std::string InfoMessage(int32_t channel, int32_t token, int32_t width, int32_t height, bool swap = false,
                                   float visibleWidth = 1.0f)
    {
        const std::string data = "{\\\"id\\\":" + std::to_string(channel) + ",\\\"token\\\":" + std::to_string(token) +
                                 ",\\\"width\\\":" + std::to_string(width) + ",\\\"height\\\":" +
                                 std::to_string(height) + ",\\\"shouldSwitchRB\\\":" + (swap ? "true" : "false") +
                                 ",\\\"visibleNormWidth\\\":" + std::to_string(visibleWidth) + "}";
        return R"({"type":"texture","subtype":"info","data":")" + data + "\"}";
    }

    testsupport::InstalledAdKit m_kit;
    testsupport::TestRenderer m_renderer{m_program.Path(), 1024, 768};
};
