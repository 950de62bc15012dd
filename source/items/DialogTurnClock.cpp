// See DialogTurnClock.h.
#include "items/DialogTurnClock.h"

#include "engine/core/BaseApp.h"
#include "engine/core/Entity.h"
#include "engine/core/EntityComponent.h"
#include "engine/core/FunctionObject.h"
#include "engine/core/Message.h"
#include "engine/core/VariantList.h"
#include "engine/gui/EntityAccessors.h"
#include "engine/gui/EntityInputState.h"
#include "engine/util/LineTextParser.h"
#include "engine/util/TextUtils.h"
#include "source/dialogs/DialogRows.h"
#include "source/dialogs/GenericDialog.h"

#include <cstdlib>
#include <vector>

namespace {

constexpr char kClockLabelName[] = "_clock_";
constexpr char kPassTurnButtonName[] = "_button_passturn";


// Whether the second line of the dialog's embedded data is "action" with a number of 0 (or no
// number at all) after it.
bool EmbeddedDataAsksForClock(const std::string& embedded, bool* decided)
{
    const std::vector<std::string> fields = LineTextParser::FromText(embedded).GetParsedLine(1, "|");
    *decided = !fields.empty();
    // Any parsed field marks the line as decided, even when it does not ask for the clock; the
    // caller uses that to tell "stop" from "nothing said".
    if (fields.empty() || fields[0] != "action")
        return false;
    const std::string number = fields.size() > 1 ? fields[1] : std::string();
    return StringToInt(number, "action|") == 0;
}

}  // namespace

// The handler keeps the slot's address, so the slot must live as long as the connection; here the
// slots and connections are members of the same clock.
void DialogTurnClock::Watch(Entity* entity, Entity** slot, boost::signals2::scoped_connection* connection)
{
    *slot = entity;
    // Dropping the old connection first keeps the former entity's destruction from clearing a slot
    // that already holds its successor.
    connection->disconnect();
    if (!entity)
        return;
    *connection = entity->GetDeletionSignal().connect([this, slot](Entity*) {
        // The text component was taken from the label, so its pointer is dropped together with the
        // label.
        if (slot == &m_clockLabel)
            m_clockText = nullptr;
        *slot = nullptr;
    });
}

void DialogTurnClock::OnDialogRequest(Entity* guiRoot, const std::string& markup)
{
    if (m_open) {
        // The state is cleared before the old dialog is closed, so a PressPassTurn reached from
        // the close finds nothing open and does nothing.
        m_running = false;
        m_open = false;
        m_clockText = nullptr;
        Watch(nullptr, &m_passButton, &m_passButtonWatch);
        // Without its scroll area (a dialog already on its way out) nothing is closed: a null
        // scroll area would close whichever dialog is open.
        if (Entity* oldScroll = m_dialog ? m_dialog->GetEntityByName("scroll_child") : nullptr)
            GenericDialogClose(oldScroll, true, false);
    }
    Watch(CreateGenericDialog(guiRoot, markup), &m_dialog, &m_dialogWatch);
    if (!m_dialog)
        return;
    Entity* scrollChild = m_dialog->GetEntityByName("scroll_child");
    Watch(FindDialogElement(scrollChild, kPassTurnButtonName), &m_passButton, &m_passButtonWatch);
    // A new size of the screen makes the dialog's elements anew: the clock counts on in them.
    m_dialog->GetFunction(kDialogLaidOutAnewFunction)->sig_function.connect([this](VariantList* list) {
        // The list names the dialog that was laid out; a notice about another dialog, or one
        // without a list, leaves the watched elements alone.
        if (!list || list->Get(0).GetEntity() != m_dialog)
            return;
        Watch(FindDialogElement(m_dialog->GetEntityByName("scroll_child"), kPassTurnButtonName), &m_passButton,
              &m_passButtonWatch);
        // Only the label is looked up again. m_startTick is untouched, so a turn with 12 seconds
        // left still has 12 after the new layout.
        if (m_running)
            WatchClockLabel();
    });
    m_open = true;
    const std::string embedded = scrollChild ? scrollChild->GetVar("embed_data")->GetString() : std::string();
    if (embedded.empty())
        return;
    bool decided = false;
    const bool asksForClock = EmbeddedDataAsksForClock(embedded, &decided);
    if (asksForClock)
        Start(GetTick(TIMER_GAME));
    else if (decided)
        m_running = false;
}

void DialogTurnClock::Start(uint32_t tick)
{
    if (!m_dialog)
        return;
    m_running = true;
    m_startTick = tick;
    WatchClockLabel();
}

void DialogTurnClock::WatchClockLabel()
{
    // A dialog without the label leaves m_clockText null, and Update then neither counts nor
    // presses the button.
    Watch(m_dialog->GetEntityByName(kClockLabelName), &m_clockLabel, &m_clockLabelWatch);
    m_clockText = m_clockLabel ? m_clockLabel->GetComponentByName("TextBoxRender") : nullptr;
}

void DialogTurnClock::Update()
{
    if (!m_open || !m_dialog || !m_clockText || !m_running || !m_clockLabel)
        return;
    // Signed, so that a start tick ahead of the clock counts as time still to come.
    const int32_t elapsed = static_cast<int32_t>(GetTick(TIMER_GAME) - m_startTick);
    const int32_t turnMs = static_cast<int32_t>(kTurnMs);
    // Whole seconds are subtracted: after 5400 ms the label reads 20 - 5 = 15, and after 19999 ms
    // it still reads 1. It reaches 0 at 20000 ms, when the button is pressed.
    m_clockText->GetVar("text")->SetString(IntToString(turnMs / 1000 - elapsed / 1000));
    // Clearing m_running along with the press keeps the following frames from pressing again for
    // the same countdown.
    if (turnMs - elapsed <= 0) {
        PressPassTurn();
        m_running = false;
    }
}

void DialogTurnClock::PressPassTurn()
{
    // The watch nulls m_passButton when the button is destroyed, so this check also covers a
    // button that has gone since the dialog was made.
    if (!m_open || !m_passButton)
        return;
    VariantList click;
    click.Get(0).SetVector2(GetPos2DEntity(m_passButton));
    click.Get(1).SetEntity(m_passButton);
    m_passButton->GetFunction("OnButtonSelected")->Call(&click);
}

// The dialog, its button and their watches stay as they are. Even with `open` true, Update does
// nothing until Start sets the clock running and finds the label's text again.
void DialogTurnClock::Reset(bool open)
{
    m_open = open;
    m_running = false;
    m_clockText = nullptr;
}

DialogTurnClock& GetDialogTurnClock()
{
    // The signal handlers capture the clock's address, so it has to stay in one place; a static
    // object does.
    static DialogTurnClock clock;
    return clock;
}

Entity* CreateDialogWithClock(Entity* guiRoot, const std::string& markup)
{
    // Returning before the clock is asked leaves a dialog that is already open, and its countdown,
    // untouched.
    if (!guiRoot)
        return nullptr;
    DialogTurnClock& clock = GetDialogTurnClock();
    clock.OnDialogRequest(guiRoot, markup);
    return clock.GetDialog();
}
