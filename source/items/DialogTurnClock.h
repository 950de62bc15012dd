// The turn clock of the card battle's server dialog: when the dialog's embedded data asks for it, its
// "_clock_" label counts the turn's 20 seconds down and, when they are up, the client presses the
// dialog's "_button_passturn" itself, exactly as a click would. One clock exists in the process; it
// forgets each entity it watches the moment that entity is destroyed. Game thread only.
#pragma once

#include <boost/signals2/connection.hpp>

#include <cstdint>
#include <string>

class Entity;
class EntityComponent;

class DialogTurnClock {
public:
    static constexpr uint32_t kTurnMs = 20000;

    // Replaces the previous clock dialog (closing it as cancelled) with a dialog made from
    // `markup` under `guiRoot`, and starts the clock when the dialog asks for it.
    void OnDialogRequest(Entity* guiRoot, const std::string& markup);
    // Counts from `tick` (game timer), showing on the dialog's "_clock_" label.
    void Start(uint32_t tick);
    // Once per frame: the label shows the seconds left, and at 0 the pass-turn button is pressed.
    void Update();
    // Presses the pass-turn button of the open clock dialog; nothing without one.
    void PressPassTurn();
    // The server dialog closed or was cancelled: the clock stops.
    void Reset(bool open);

    Entity* GetDialog() const { return m_dialog; }
    bool IsOpen() const { return m_open; }
    bool IsRunning() const { return m_running; }

private:
    // Watches `entity` (may be null) so that `*slot` is cleared when it is destroyed.
    void Watch(Entity* entity, Entity** slot, boost::signals2::scoped_connection* connection);
    void WatchClockLabel();

    Entity* m_dialog = nullptr;
    bool m_open = false;
    uint32_t m_startTick = 0;
    bool m_running = false;
    Entity* m_clockLabel = nullptr;
    EntityComponent* m_clockText = nullptr;
    Entity* m_passButton = nullptr;
    boost::signals2::scoped_connection m_dialogWatch;
    boost::signals2::scoped_connection m_clockLabelWatch;
    boost::signals2::scoped_connection m_passButtonWatch;
};

DialogTurnClock& GetDialogTurnClock();
// The server's card battle dialog: the clock's dialog made from `markup`; null without a GUI root
// or when the dialog could not be made.
Entity* CreateDialogWithClock(Entity* guiRoot, const std::string& markup);
