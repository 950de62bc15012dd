// The chat and message log of the in-world HUD: shows the lines of a Console in a box, newest line
// at the bottom, scrolled back by a scroll area, and keeps the received chat lines by channel for
// the chat tabs.
//
// It lives on the (invisible) content entity H of the HUD's console panel. Its grandparent S is the
// scroll area (a Scroll gives it the scroll position and takes the scroll limits; any entity gives
// the hover calls), and the log frame F, the entity "ConsoleLog" found from H's fourth ancestor,
// holds the box ("pos2d", "size2d": x the wrap width, y the height) and colours ("color",
// "colorMod", "alpha"); the component draws in F's "OnRender" and updates in F's "OnUpdate".
//
// Display: the view position counts the console lines above the box's bottom edge (fractions show
// part of a line); it follows the scroll area every frame and jumps to the newest line when the
// console changes, unless the pointer is over the scroll area. Intake: "AddLine" and "text" (which
// first empties the displayed console) word-wrap text to the box's width ("font", "fontScale") and
// queue the lines; the queue moves into the console once a frame while the pointer is not over the
// scroll area. Chat store: AddChatLine keeps the last 100 lines of all channels and the last 100 of
// each channel (friend and guild lines with the private ones); GetChatLinesForCurrentTab answers for
// the current chat tab. Line bounds: the queue keeps at most the console's own limit of lines
// (older ones would leave the console unseen anyway), the console its 125, the store 100 a list.
//
// Until SetConsole hands it another console the component shows the application's log console;
// text given before that goes to a console of its own. Server text is shown only through the font's
// colour codes; it is never a format.
#pragma once

#include "engine/core/EntityComponent.h"

#include <boost/signals2/connection.hpp>

#include <cstdint>
#include <deque>
#include <memory>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

class Console;
class Scroll;
class Variant;
class VariantList;

class LogDisplayComponent : public EntityComponent {
public:
    static constexpr size_t kChatLinesKept = 100;

    LogDisplayComponent();
    // Takes the chat tab row down and deletes a console of its own (a given one stays).
    ~LogDisplayComponent() override;
    void OnAdd(Entity* entity) override;

    // Shows another console (the caller's, which must outlive the component or be replaced first).
    void SetConsole(Console* console);
    // A stored chat line with its number: every line stored in the process gets a number above the
    // last, so a view tells the lines it has shown from new ones, even repeated texts.
    struct NumberedChatLine {
        uint64_t number = 0;
        std::string text;
    };

    // Stores a received chat line; the channel flag it carries.
    uint32_t AddChatLine(const std::string& text);
    // The stored texts the current chat tab shows, oldest first.
    std::vector<std::string> GetChatLinesForCurrentTab();
    std::vector<NumberedChatLine> GetNumberedChatLinesForCurrentTab();

    float GetViewPosition() const { return m_viewPosition; }
    size_t GetPendingLineCount() const { return m_pending.size(); }
    Console* GetDisplayedConsole() const { return m_pDisplayed; }

private:
    Entity* FindConsoleLogEntity();
    void OnAddLine(VariantList* list);
    void OnTextChanged(Variant* changed);
    void OnEnableScrollingChanged(Variant* changed);
    void OnConsoleChanged();
    void OnRender(VariantList* list);
    void OnUpdate(VariantList* list);
    void OnOverStart(VariantList* list);
    void OnOverEnd(VariantList* list);
    void OnFrameSizeChanged(Variant* changed);
    void SetScrollFraction(float fraction);
    void UpdateScrollBounds();
    void MakeOwnConsoleIfNeeded();
    float LineHeight();
    // Lines that fit the box.
    float VisibleLines();
    float LineCount() const;

    Console* m_pDisplayed = nullptr;
    std::unique_ptr<Console> m_pOwn;
    bool m_bExplicit = false;
    bool m_bHover = false;
    float m_viewPosition = 0.0f;
    std::deque<std::string> m_pending;
    struct StoredChatLine {
        uint32_t channel = 0;
        NumberedChatLine line;
    };
    std::deque<StoredChatLine> m_allChat;
    std::unordered_map<int32_t, std::deque<NumberedChatLine>> m_channelChat;
    boost::signals2::scoped_connection m_consoleConnection;

    Entity* m_pFrame = nullptr;
    Entity* m_pScrollEntity = nullptr;
    Scroll* m_pScroll = nullptr;
    Variant* m_pPos2d = nullptr;
    Variant* m_pSize2d = nullptr;
    Variant* m_pColor = nullptr;
    Variant* m_pColorMod = nullptr;
    Variant* m_pAlpha = nullptr;
    Variant* m_pFont = nullptr;
    Variant* m_pFontScale = nullptr;
    Variant* m_pText = nullptr;
    Variant* m_pEnableScrolling = nullptr;
    Variant* m_pOwnSize2d = nullptr;
};

std::unique_ptr<LogDisplayComponent> MakeLogDisplayComponent();
