// The trade window: the local player's four offer slots on the left, the other player's four on
// the right, each with a status line, and Cancel and Accept between them, standing on top of the
// inventory panel. The server opens it ("OnStartTrade"), fills both sides ("OnTradeStatus") and
// ends it ("OnForceTradeEnd"); the player's offer changes, acceptance and cancellation go back as
// text actions. The game logic owns the one open trade. Game thread only.
//
// The menu keeps pointers into its window ("TradeGUI" and what it holds), which live as long as the
// window: the window's deletion signal clears them all, so a window that went (or was never built,
// its parent being full) leaves the menu with nothing to write to. The buttons' handlers are bound
// to the menu, which the signal library tracks, so a button that outlives the menu calls nothing.
#pragma once

#include "engine/core/CL_Vec2.h"

#include <boost/signals2/connection.hpp>
#include <boost/signals2/trackable.hpp>

#include <array>
#include <cstdint>
#include <string>

class Entity;
class TradeSelectComponent;
class VariantList;

struct TradeMenuSide {
    static constexpr size_t kSlotCount = 4;

    void SetStatusText(const std::string& text);
    // Every slot empty (item 0, count 0).
    void ClearSlots();

    Entity* panel = nullptr;
    Entity* statusText = nullptr;
    std::array<Entity*, kSlotCount> slots{};
    std::array<TradeSelectComponent*, kSlotCount> slotComponents{};
    int32_t netID = -1;
};

class TradeMenu : public boost::signals2::trackable {
public:
    TradeMenu();
    // Fades the window out under the name "TradeMenuOLD" and gives the touch controls back.
    virtual ~TradeMenu();
    TradeMenu(const TradeMenu&) = delete;
    TradeMenu& operator=(const TradeMenu&) = delete;

    void OnTradeStatus(int32_t netID, const std::string& myText, const std::string& otherText,
                       const std::string& data);
    // A tap on one of the local player's slots (its item, 0 when empty). It needs only the game
    // logic, so a tap on a slot that outlives its trade finds no trade instead of a deleted one.
    static void OnSlotTouched(int32_t itemID);
    void PositionGUI();
    // Moves the two panels and the two buttons where the interface offsets (pixels, the left one
    // added, the right one zero or negative) put them; the buttons keep their state (the accepted
    // look, a lock after a changed offer).
    void ApplyUIOffsets(float leftOffset, float rightOffset);

    Entity* GetGUI() const { return m_pGUI; }
    Entity* GetMyPanel() const { return m_mySide.panel; }
    Entity* GetOtherPanel() const { return m_otherSide.panel; }
    float GetPanelWidth() const { return m_panelWidth; }
    Entity* GetAcceptLabel() const;
    Entity* GetCancelLabel() const;
    void RecreateAcceptButton(CL_Vec2<float> position, CL_Vec2<float> size);
    void RecreateCancelButton(CL_Vec2<float> position, CL_Vec2<float> size);
    bool IsAccepted() const { return m_accepted; }
    bool IsOtherAccepted() const { return m_otherAccepted; }
    const TradeMenuSide& GetMySide() const { return m_mySide; }
    const TradeMenuSide& GetOtherSide() const { return m_otherSide; }

    // The item pick mode the game logic shares with the open trade.
    int32_t m_itemPickMode = 0;

private:
    friend bool CreateTradeGUI(TradeMenu* menu, const std::string& text, int32_t otherNetID);

    Entity* AddLabelButton(const std::string& name, const std::string& text, CL_Vec2<float> position,
                           CL_Vec2<float> size);
    void BuildSidePanel(TradeMenuSide* side, float x);
    // Where the interface offsets put the two buttons' labels.
    struct ButtonPlaces {
        CL_Vec2<float> cancel;
        CL_Vec2<float> accept;
        CL_Vec2<float> size;
    };
    ButtonPlaces PlacesOfButtons(float leftOffset, float rightOffset) const;
    void PlaceButtons(float leftOffset, float rightOffset);
    // Moves the button and its label so that the label stands at `labelPosition`.
    void MoveButton(Entity* button, CL_Vec2<float> labelPosition);
    void SetAccepted(bool accepted, bool animate);
    std::string GetOtherSideItemList() const;
    void OnButtonSelected(VariantList* list);
    void OnGUIDeleted(Entity* entity);
    Entity* GetButtonLabel(Entity* button) const;

    float m_panelWidth = 0.0f;
    float m_panelHeight = 0.0f;
    float m_buttonWidth = 0.0f;
    float m_buttonHeight = 0.0f;
    Entity* m_pGUI = nullptr;
    Entity* m_pCancelButton = nullptr;
    Entity* m_pAcceptButton = nullptr;
    TradeMenuSide m_mySide;
    TradeMenuSide m_otherSide;
    float m_guiWidth = 0.0f;
    float m_guiHeight = 0.0f;
    float m_fontScale = 1.0f;
    uint32_t m_fontId = 0;
    bool m_accepted = false;
    bool m_otherAccepted = false;
    boost::signals2::scoped_connection m_guiDeletedConnection;
};

// The one open trade (the game logic owns it), or null.
TradeMenu* GetOpenTradeMenu();
// Builds the window under "WorldSpecificGUI" for a trade with `otherNetID` and tells the server it
// started; false at the first missing piece (what was built stays). `text` is not read.
bool CreateTradeGUI(TradeMenu* menu, const std::string& text, int32_t otherNetID);
// The server ended the trade: the game logic closes it.
void ForceTradeEnd();
