// The fixture of the GUI tests: a live application over the renderer with the test font, the root
// entity made a focus root as the game's application does, and helpers that feed input through the
// application's own message path (touch records, signals, focus walk). The process-wide text-input
// state starts and ends cleared.
#pragma once

#include "engine/core/BaseApp.h"
#include "engine/core/Entity.h"
#include "engine/core/MessageManager.h"
#include "engine/core/VariantList.h"
#include "engine/gui/EntityInputState.h"
#include "engine/platform/TextInput.h"
#include "engine/util/ScreenUtils.h"
#include "tests/support/engine/AppRenderTest.h"
#include "tests/support/engine/FontFile.h"

#include <memory>
#include <string>
#include <vector>

class GuiTest : public testsupport::AppRenderTest {
protected:
    using M = testsupport::SimpleTestFontMetrics;

    GuiTest() : GuiTest(200, 120) {}
    GuiTest(uint32_t width, uint32_t height) : AppRenderTest(width, height)
    {
        ResetTextInputState();
        // Every frame starts from a transparent picture.
        Kit().SetViewClear(platform::render::kClearColor, 0, 1.0f, 0);
        AddFocusEntity(Root(), false, 0, 0);
        // Clicks need the system clock past their gate's start at 0.
        AdvanceMs(1000);
    }
    ~GuiTest() override { ResetTextInputState(); }

    static void ResetTextInputState()
    {
        SetEntityWithNativeUIFocus(nullptr, false);
        SetSoftKeyboardActive(false);
        SetTextInputBuffer(std::string());
    }

    Entity* Root() { return m_app->GetEntityRoot(); }

    // A texture file of a width x height picture in the program folder (opaque unless the picture
    // says otherwise).
    void WriteImage(const std::string& name, int32_t width, int32_t height, const testsupport::PictureFunction& picture)
    {
        WriteProgramFile(name, testsupport::MakePictureTextureFile(width, height, width, height, true, picture));
    }
    static testsupport::PictureFunction Solid(testsupport::PictureColor color)
    {
        return [color](int32_t, int32_t) { return color; };
    }

    // Runs a frame with a fresh draw log; the number of draws the kit made, and of textured quads
    // (glyphs, batched images) among them.
    size_t DrawnCount()
    {
        Kit().ClearDrawLog();
        RunFrame();
        size_t drawn = 0;
        for (const auto& record : Draws())
            drawn += record.drawn ? 1 : 0;
        return drawn;
    }
    size_t QuadCount() const
    {
        size_t quads = 0;
        for (const auto& record : Draws()) {
            if (record.drawn && record.program == "VertexColoredTexture")
                quads += record.vertices.size() / 6;
        }
        return quads;
    }

    // An input event through the application: pointer events carry the finger, key events the code.
    void Input(uint32_t type, float x, float y, uint32_t finger = 0, uint32_t modifiers = 0)
    {
        GetMessageManager()->SendInputEventEx(type, x, y, finger, modifiers, 0, TIMER_SYSTEM);
        DeliverMessages();
    }
    void Press(float x, float y, uint32_t finger = 0) { Input(MESSAGE_TYPE_GUI_CLICK_START, x, y, finger); }
    void Release(float x, float y, uint32_t finger = 0) { Input(MESSAGE_TYPE_GUI_CLICK_END, x, y, finger); }
    void Move(float x, float y, uint32_t finger = 0) { Input(MESSAGE_TYPE_GUI_CLICK_MOVE, x, y, finger); }
    void Tap(float x, float y)
    {
        Press(x, y);
        Release(x, y);
    }
    void Key(uint32_t code) { Input(MESSAGE_TYPE_GUI_CHAR, static_cast<float>(code), 0.0f); }
    void Type(const std::string& text)
    {
        for (const char c : text)
            Key(static_cast<unsigned char>(c));
    }
    // A raw key event: down (1) or up (0) of an engine key code.
    void RawKey(uint32_t code, bool down) { Input(MESSAGE_TYPE_GUI_CHAR_RAW, static_cast<float>(code), down ? 1.0f : 0.0f); }
    void Paste(const std::string& text)
    {
        GetMessageManager()->SendInputVariant(MESSAGE_TYPE_GUI_PASTE, VariantFromString(text), 0);
        DeliverMessages();
    }

    // Time passes, then one application update (due messages, "OnUpdate" down the tree).
    void Wait(uint32_t ms)
    {
        AdvanceMs(ms);
        m_app->Update();
    }

    // Records the calls of a function object (the record lives as long as the connection needs).
    struct CallLog {
        std::vector<VariantList> calls;
    };
    static std::shared_ptr<CallLog> Listen(FunctionObject* function)
    {
        auto log = std::make_shared<CallLog>();
        function->sig_function.connect([log](VariantList* list) { log->calls.push_back(list ? *list : VariantList()); });
        return log;
    }
};
