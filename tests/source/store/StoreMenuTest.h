// A test fixture for the store menu over the running application with the software renderer and a
// small test font: the program folder holds the pictures the store's mark-up names (item, tab,
// banner and counter sheets, icons, the close cross and the highlight sheets, each a plain colour at
// the frame sizes the store cuts them into), the server protocol is chosen per test and the texts the
// store sends reach a loopback game server.
#pragma once

#include "engine/core/Entity.h"
#include "engine/core/EntityComponent.h"
#include "engine/core/VariantList.h"
#include "engine/gui/EntityAccessors.h"
#include "engine/renderer/HXFont.h"
#include "source/session/GameLogicComponent.h"
#include "source/session/NetMessage.h"
#include "source/session/ServerProtocolVersion.h"
#include "source/store/StoreLayoutChoice.h"
#include "source/store/StoreMenu.h"
#include "source/store/StoreState.h"
#include "tests/source/hud/PressButton.h"
#include "tests/source/store/StoreAppTest.h"
#include "tests/support/engine/FontFile.h"
#include "tests/support/engine/ShownText.h"
#include "tests/support/engine/TestRenderer.h"
#include "tests/support/engine/TextureFileImage.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

class StoreMenuTest : public StoreAppTest {
protected:
    static constexpr int32_t kTabbedProtocol = 150;
    static constexpr int32_t kClassicProtocol = 91;

    StoreMenuTest()
    {
        WritePicture("interface/test_items.hxtex", 512, 320);
        WritePicture("interface/test_classic_items.hxtex", 512, 256);
        WritePicture("interface/test_tabs.hxtex", 456, 184);
        WritePicture("interface/test_banner.hxtex", 985, 128);
        WritePicture("interface/test_big_banner.hxtex", 800, 256);
        WritePicture("interface/test_picture.hxtex", 400, 100);
        WritePicture("interface/test_lock.hxtex", 256, 160);
        for (const char* icon : {"interface/cash_icon_overlay.hxtex", "interface/token_icon_overlay.hxtex",
                                 "interface/token_pve_icon_overlay.hxtex", "interface/voucher_icon_overlay.hxtex",
                                 "interface/cross.hxtex"})
            WritePicture(icon, 64, 64);
        WritePicture("interface/large/gui_store_top.hxtex", 350, 64);
        WritePicture("interface/large/gui_store_bramtoken_top.hxtex", 203, 64);
        WritePicture("interface/large/gui_store_pvetoken_top.hxtex", 203, 64);
        WritePicture("interface/large/store_buttons/store_buttons.hxtex", 256, 160);
        WritePicture("interface/large/store_buttons.hxtex", 256, 128);
        WriteProgramFileBytes("interface/test_font.hxfont",
                              testsupport::MakeFontFile(testsupport::TexturedSimpleTestFont()));
        StartClient(&m_server);
        for (int i = 0; i < BaseApp::kFontCount; ++i)
            EXPECT_TRUE(m_app->GetFont(i)->Load("interface/test_font.hxfont"));
        EXPECT_TRUE(RunUntil([&] { return m_server.FindText("requestedName|") != nullptr; }));
        m_server.SendLogonAccept("proto=150");
        RunFor(100);
        m_server.TakeReceived();
        TakeRequests();
    }
    ~StoreMenuTest() override
    {
        SetStoreTabsEnabled(true);
        ClearStoreSelection();
        ClearStoreBackTarget();
        GetStoreState().backFocus.clear();
    }

    void WritePicture(const std::string& name, int32_t width, int32_t height)
    {
        const auto power = [](int32_t n) {
            int32_t p = 1;
            while (p < n)
                p *= 2;
            return p;
        };
        WriteProgramFileBytes(name, testsupport::MakePictureTextureFile(
                                        power(width), power(height), width, height, true,
                                        [](int32_t, int32_t) { return testsupport::PictureColor{200, 120, 40, 255}; }));
    }
    void WriteProgramFileBytes(const std::string& name, const std::vector<uint8_t>& bytes)
    {
        WriteProgramText(name, std::string(bytes.begin(), bytes.end()));
    }

    // A store request with `markup` on a server of `protocol`, and a frame to show it.
    Entity* OpenStore(const std::string& markup, int32_t protocol = kTabbedProtocol)
    {
        SetServerProtocolVersion(protocol);
        HandleStoreRequest(GameLogic(), markup);
        Frame();
        return Find("StoreMenu");
    }
    Entity* Content() { return Find("scroll_child"); }
    // A press on a store button as its button reports it.
    void Press(Entity* button)
    {
        PressButton(button);
        Frame();
    }
    void Press(const std::string& name) { Press(Find(name)); }
    // The client texts the server received since the last call.
    std::vector<std::string> Sent()
    {
        RunFor(50);
        std::vector<std::string> texts;
        for (const testsupport::ReceivedMessage& message : m_server.TakeReceived()) {
            if (message.type == NET_MESSAGE_TEXT)
                texts.push_back(message.Text());
        }
        return texts;
    }
    static std::string TextOf(Entity* entity) { return testsupport::ShownText(entity); }
    // Removes an open pop-up at once, as its button would after its fade.
    void ClosePopUp()
    {
        for (const char* name : {"PopUpMenu", "pop_up_darken"}) {
            if (Entity* entity = Find(name))
                entity->GetParent()->RemoveEntityByName(name);
        }
        Frame();
    }

    testsupport::TestRenderer m_renderer{m_program.Path(), 1024, 768};
    testsupport::LoopbackGameServer m_server;
};
