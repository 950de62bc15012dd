// Every function the server calls on the game logic, sent 1,100 times in a row through the loopback
// game server and then its opposite (ServerFunctionFlood.h): a table with a row per function,
// grouped by kind, and a check that the table names every function the dispatcher knows. A flood
// refuses nothing, leaves no entity list grown, and the last call's state is the one the player
// meets: an event switched off after a thousand "on"s hides its button.
#include "engine/core/Entity.h"
#include "engine/core/VariantList.h"
#include "engine/gui/EntityAccessors.h"
#include "engine/gui/EntityInputState.h"
#include "engine/renderer/TextReplacementDictionary.h"
#include "source/App.h"
#include "source/avatar/NetAvatar.h"
#include "source/dialogs/GenericDialog.h"
#include "source/hud/PurchaseMenu.h"
#include "source/hud/RenderBuxComponent.h"
#include "source/items/ItemInfoManager.h"
#include "source/items/ItemsAccess.h"
#include "source/particles/EffectManager.h"
#include "source/session/ENetClient.h"
#include "source/session/GameLogicComponent.h"
#include "source/session/ServerProtocolVersion.h"
#include "source/session/SessionConstants.h"
#include "source/store/IAPManager.h"
#include "source/world/HudIndicatorManager.h"
#include "source/world/HudIndicatorObject.h"
#include "source/world/PveNpcManager.h"
#include "source/world/TextBubble.h"
#include "source/world/World.h"
#include "source/world/WorldCamera.h"
#include "tests/source/session/ServerFunctionRows.h"
#include "tests/support/game/DemoGameSession.h"
#include "tests/support/game/DemoStore.h"
#include "tests/support/game/ItemsDatBuilder.h"
#include "tests/support/game/ServerFunctionFlood.h"
#include "tests/support/game/WorldBlobBuilder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>
#include <utility>
#include <vector>

namespace {

using testsupport::CountNamed;
using testsupport::DescribeNamed;
using testsupport::FloodArguments;
using testsupport::FloodCall;
using testsupport::FloodCallOf;
using testsupport::FloodRow;
using testsupport::FloodSession;
using testsupport::ServerFunctionFloodTest;
using FT = ServerFunctionFloodTest;
using namespace testsupport::flood;
using testsupport::FloodState;

// Holds the flood's data and runs it. Each builder returns the rows of one kind; a row names a
// server function, the arguments to repeat, mostly an opposite call, and an observer that turns
// the state left behind into text. Observers reach the game logic through Logic or describe
// entities by name, and rows that need a window, a world or an avatar first set it up in prepare,
// mostly through SendNow. AllRows joins the kinds for the check against the dispatcher's names,
// while one parameterised test hands each row to Flood.
GameLogicComponent& Logic(FT& test) { return *test.GameLogic(); }

// Settle runs before this returns, so a prepare step can use the call's effect on its very next
// line, as the OnFailedToEnterWorld row does when it looks up the "Start" entity.
void SendNow(FT& test, const std::string& function, std::initializer_list<Variant> values)
{
    test.Send(FloodCallOf(function, values), testsupport::FloodReceiver::kGameLogic, 1);
    test.Settle();
}

// The parameter is unused; it is there so that the function fits a row's prepare field. The
// version is not kept in the fixture but set through a free function.
void UseExtendedProtocol(FT&) { SetServerProtocolVersion(kExtendedServerProtocolVersion); }

// --- Values the HUD shows -------------------------------------------------------------------------

constexpr const char* kProgressHoliday = "proto=150|active_holiday=6";

// Shared by the three progress rows. It joins the numbers the game logic keeps with the entities
// that show them, so a bar that no longer agrees with its state changes the text.
std::string ObserveProgress(FT& test)
{
    // int{...} makes numbers of the small flags. A uint8_t written to a stream would come out as a
    // character, not as a digit.
    const ProgressState& p = Logic(test).m_progress;
    // The icon blinks while the goal is reached: what it shows depends on the moment.
    return FloodState(p.current, p.target, int{p.visible}, int{p.active}) +
           DescribeNamed("progressUIBackground", false) + DescribeNamed("progressUILabel") +
           DescribeNamed("proressUIClaimButton");
}

// The number of windows stands beside the description, so a second TradeGUI left behind by
// repeated starts shows even when it looks just like the first.
std::string ObserveTrade(FT& test)
{
    return FloodState(Logic(test).IsTrading(), CountNamed("TradeGUI")) + DescribeNamed("TradeGUI");
}

// Opens the window that the OnForceTradeEnd and OnTradeStatus rows work on. The partner is the
// fixture's other avatar, named by the same net ID as in the OnStartTrade row.
void StartTrade(FT& test) { SendNow(test, "OnStartTrade", {S("Other"), I(FT::kOtherNetID)}); }

// Used only by rows whose prepare goes through EnterPveWorld. The NPC count comes first and then
// the state of each NPC in list order, so a list that grew under repeated updates differs from one
// that was updated in place.
std::string ObservePveManager(FT& test)
{
    PveNpcManager* manager = Logic(test).GetPveNpcManager();
    std::string npcs;
    for (const PveNpc& npc : manager->GetNpcs())
        npcs += FloodState(npc.m_target.x, npc.m_target.y, int{npc.m_alive}, int{npc.m_aggressive});
    return FloodState(manager->IsActive(), manager->GetNpcs().size()) + npcs;
}

// The item ID added for the spawner. EnterPveWorld uses it twice, in the item table and in the
// world's tile, and the two must agree for the tile to find its item.
constexpr int32_t kPveWalker = 90;

// A world with a PvE spawner under the extended protocol, its manager switched on.
void EnterPveWorld(FT& test)
{
    // The item table is loaded before the world is sent, because a tile in the world's data holds
    // only the item's ID.
    testsupport::ItemsDatBuilder items = FT::FixtureItems();
    items.Place(kPveWalker, 133).collisionType = 0;
    // A failed ASSERT leaves this function only, not the test that called it. It also needs a
    // function that returns void, so this helper cannot hand back a value.
    ASSERT_TRUE(items.LoadInto(*GetItemInfoManager()));
    // Set before the world goes out, so that the world, the two spawns and the activation are all
    // handled under the extended protocol.
    UseExtendedProtocol(test);
    testsupport::WorldBlobBuilder blob(30, 20);
    blob.Name("PVE");
    // Counted row by row in a world 30 tiles wide, tile (10, 5) is 5 * 30 + 10 = 160, the number
    // with which both texts of the OnUpdatePVENPC row begin. Moving the tile or changing the width
    // means looking at those texts too.
    blob.Tile(10, 5).foreground = kPveWalker;
    test.m_server.SendWorld(blob.Build());
    testsupport::SendDemoSpawn(test.m_server, 1, "Local", 64.0f, 64.0f, true);
    testsupport::SendDemoSpawn(test.m_server, FT::kOtherNetID, "Other", 96.0f, 64.0f, false);
    test.Settle();
    // Sent only after the world and the avatars have settled. The manager is therefore on when
    // this returns, and a row that wants it off has to switch it off itself.
    SendNow(test, "OnActivatePVENPCManager", {U(0)});
}

// Rows for the numbers, flags and small windows of the HUD. Where a call carries several values,
// its opposite usually changes more than one of them, so a field that keeps its old value is
// visible in the observer's text.
std::vector<FloodRow> HudValueRows()
{
    // The designators must follow the order in which FloodRow declares its fields, and a field
    // left out keeps its default. OnProgressUIPlayAnim has neither value nor opposite: it is sent
    // without arguments, and its observer watches the progress state. Rows that depend on the
    // holiday pass kProgressHoliday as server variables.
    return {
        {.function = "OnSetBux",
         .value = FloodArguments({I(250), I(1), I(0), VariantFromVector3({3700.0f, 1.0f, 0.0f})}),
         .opposite = FloodCallOf("OnSetBux", {I(900), I(1), I(1), VariantFromVector3({100.0f, 0.0f, 0.0f})}),
         .observe = [](FT& t) {
             GameLogicComponent& l = Logic(t);
             // The counter is a component on screen and may be absent, in which case the text says
             // "none". Its own text is read as well as m_gems, so a counter still showing 250
             // after the opposite call's 900 would be noticed.
             RenderBuxComponent* counter = GetRenderBuxComponent();
             return FloodState(l.m_gems, l.m_timeOfDay, l.IsRecycleMode(), l.GetStatusFlag2(),
                               counter ? counter->GetText() : "none") +
                    DescribeNamed("TEXT_TRASH");
         }},
        {.function = "OnSetDungeonToken",
         .value = FloodArguments({I(40)}),
         .opposite = FloodCallOf("OnSetDungeonToken", {I(7)}),
         .observe = [](FT& t) { return FloodState(Logic(t).m_eventCurrency); },
         .prepare = UseExtendedProtocol},
        {.function = "OnProgressUISet",
         .value = FloodArguments({I(1), I(0), I(3), I(10), I(0), I(1)}),
         .opposite = FloodCallOf("OnProgressUISet", {I(0), I(0), I(10), I(10), I(0), I(1)}),
         .observe = ObserveProgress,
         .serverVariables = kProgressHoliday},
        {.function = "OnProgressUIUpdateValue",
         .value = FloodArguments({I(4), I(0)}),
         .opposite = FloodCallOf("OnProgressUIUpdateValue", {I(10), I(0)}),
         .observe = ObserveProgress,
         .prepare = [](FT& t) { SendNow(t, "OnProgressUISet", {I(1), I(0), I(3), I(10), I(0), I(1)}); },
         .serverVariables = kProgressHoliday},
        {.function = "OnProgressUIPlayAnim", .observe = ObserveProgress, .serverVariables = kProgressHoliday},
        {.function = "OnPartyUIUpdate",
         .value = FloodArguments({I(1), I(2), I(-1), S("Local"), S("Other"), S("")}),
         .opposite = FloodCallOf("OnPartyUIUpdate", {I(2), I(-1), I(-1), S("Other"), S(""), S("")}),
         .observe = [](FT& t) {
             // The opposite call makes the party smaller: the IDs 1, 2, -1 become 2, -1, -1. The
             // second slot must then lose both its ID and the name "Other", which is why ID and
             // name are both read from each slot.
             std::string slots;
             for (const PartySlot& slot : Logic(t).m_partySlots)
                 slots += FloodState(slot.id, slot.name);
             return slots + DescribeNamed("partyContainer");
         }},
        {.function = "OnPlanterActivated",
         .value = FloodArguments({U(3), U(1), U(2)}),
         .opposite = FloodCallOf("OnPlanterActivated", {U(0), U(0), U(0)}),
         .observe = [](FT& t) {
             // The three numbers sent, 3, 1 and 2, all differ, so values that land in each other's
             // fields change the text. The opposite sets all three to 0.
             return FloodState(Logic(t).m_planterSeedID, Logic(t).m_planterValues[0], Logic(t).m_planterValues[1]);
         }},
        {.function = "OnMagicCompassTrackingItemIDChanged",
         .value = FloodArguments({U(2)}),
         .opposite = FloodCallOf("OnMagicCompassTrackingItemIDChanged", {U(0)}),
         .observe = [](FT& t) { return FloodState(Logic(t).m_compassItemID); }},
        {.function = "OnPaw2018SkinColor1Changed",
         .value = FloodArguments({I(1)}),
         .opposite = FloodCallOf("OnPaw2018SkinColor1Changed", {I(0)}),
         .observe = [](FT& t) { return FloodState(int{Logic(t).m_skinColorFlags[0]}); }},
        {.function = "OnPaw2018SkinColor2Changed",
         .value = FloodArguments({I(1)}),
         .opposite = FloodCallOf("OnPaw2018SkinColor2Changed", {I(0)}),
         .observe = [](FT& t) { return FloodState(int{Logic(t).m_skinColorFlags[1]}); }},
        {.function = "OnSetRoleSkinsAndTitles",
         .value = FloodArguments({S("111111"), S("222222")}),
         .opposite = FloodCallOf("OnSetRoleSkinsAndTitles", {S("000000"), S("000000")}),
         .observe = [](FT& t) {
             // One text is all ones and the other all twos, so each digit printed here tells which
             // of the two arguments its flag came from. The opposite call sends only zeros.
             std::string flags;
             for (const uint8_t flag : Logic(t).m_roleFlags)
                 flags += std::to_string(flag);
             return flags;
         }},
        {.function = "OnClashEventIsActiveChanged",
         .value = FloodArguments({I(1)}),
         .opposite = FloodCallOf("OnClashEventIsActiveChanged", {I(0)}),
         .observe = [](FT& t) { return FloodState(int{Logic(t).clashEventActive}) + DescribeNamed("EVENTS"); }},
        {.function = "OnTodaysDate",
         .value = FloodArguments({I(5), I(6)}),
         .opposite = FloodCallOf("OnTodaysDate", {I(12), I(24)}),
         .observe = [](FT& t) { return FloodState(Logic(t).m_todayMonth, Logic(t).m_todayDay); }},
        {.function = "OnReceivedZodiacMode",
         .value = FloodArguments({I(3)}),
         .opposite = FloodCallOf("OnReceivedZodiacMode", {I(-1)}),
         .observe = [](FT& t) { return FloodState(Logic(t).m_zodiacMode); }},
        {.function = "OnActivatePVENPCManager",
         .value = FloodArguments({U(0)}),
         .opposite = FloodCallOf("OnDeactivatePVENPCManager", {}),
         .observe = ObservePveManager,
         .prepare = [](FT& t) {
             // EnterPveWorld ends with the manager on. It is switched off again here, as otherwise
             // the first activation of the flood would find nothing to change.
             EnterPveWorld(t);
             SendNow(t, "OnDeactivatePVENPCManager", {});
         }},
        {.function = "OnDeactivatePVENPCManager",
         .opposite = FloodCallOf("OnActivatePVENPCManager", {U(0)}),
         .observe = ObservePveManager,
         .prepare = EnterPveWorld},
        {.function = "OnUpdatePVENPC",
         .value = FloodArguments({U(1), S("160|0|0|200|100|1|1|0|0|0|1|1")}),
         .opposite = FloodCallOf("OnUpdatePVENPC", {U(1), S("160|0|0|300|120|0|0|0|0|0|1|0")}),
         .observe = ObservePveManager,
         .prepare = EnterPveWorld},
        {.function = "NPC_target_update", .observe = ObservePveManager, .prepare = EnterPveWorld},
        {.function = "OnCorrectNPCPos", .observe = ObservePveManager, .prepare = EnterPveWorld},
        {.function = "OnStartTrade",
         .value = FloodArguments({S("Other"), I(FT::kOtherNetID)}),
         .opposite = FloodCallOf("OnForceTradeEnd", {}),
         .observe = ObserveTrade},
        {.function = "OnForceTradeEnd",
         .opposite = FloodCallOf("OnStartTrade", {S("Other"), I(FT::kOtherNetID)}),
         .observe = ObserveTrade,
         .prepare = StartTrade},
        {.function = "OnTradeStatus",
         .value = FloodArguments({I(1), S("Local offers"), S(""), S("add_slot|2|1\naccepted|1\n")}),
         .opposite = FloodCallOf("OnTradeStatus", {I(1), S("Local changed"), S(""), S("add_slot|2|5\naccepted|0\n")}),
         .observe = ObserveTrade,
         .prepare = StartTrade},
        {.function = "OnEmoticonDataChanged",
         .value = FloodArguments({I(1), S("(smile)|:)|1&(wave)|o/|1")}),
         .opposite = FloodCallOf("OnEmoticonDataChanged", {I(2), S("(smile)|^_^|1")}),
         .observe = [](FT&) {
             // The first table has entries for (smile) and (wave), the second only for (smile). An
             // entry for (wave) that outlives the second call shows twice: in the number of
             // replacements and in the sample sentence, which uses both words.
             const TextReplacementDictionary& d = GetTextReplacementDictionary();
             return FloodState(d.dataNumber, d.replacements.size(), ApplyTextReplacements(d, "(smile) (wave)", false));
         }},
    };
}

// --- Texts for the player -------------------------------------------------------------------------

std::string LastConsoleLine(FT& test)
{
    // The observer looks at the last line only, so it does not matter how many lines the console
    // keeps after a flood. An empty console gives "none", since back() must not be called on an
    // empty vector.
    const std::vector<std::string> lines = test.ConsoleLines();
    return lines.empty() ? "none" : lines.back();
}

// The newest live entity of that name under "GUI", described.
std::string DescribeNewestUnderGui(const std::string& name)
{
    Entity* gui = GetEntityRoot()->GetEntityByName("GUI");
    const std::vector<Entity*>& children = gui->GetChildren();
    // The search runs from the end of the list, where the latest child stands. An entity tagged
    // for deletion can still be in the list, so it is passed over; otherwise the text could
    // describe a label or notification that is on its way out.
    const auto newest = std::find_if(children.rbegin(), children.rend(), [&](Entity* child) {
        return child->GetName() == name && !child->IsTaggedForDeletion();
    });
    return newest == children.rend() ? "none" : testsupport::DescribeEntity(*newest);
}

// Shared by the three rows for persistent NPC messages. Tile 65 belongs to the repeated call and
// tile 66 to the opposite one, so the tile index alone tells which message is up.
std::string ObservePersistentMessage(FT& test)
{
    const TextBubble* message = Logic(test).GetTextManager()->GetPersistentMessage();
    // Both checks come before back(): there may be no message at all, as after OnClearNPCMessage,
    // or one without lines.
    if (!message || message->m_lines.empty())
        return "none";
    return FloodState(message->m_tileIndex, message->m_bFrozen, message->m_lines.back().text);
}

// Rows for what the player reads: console, broadcasts, bubbles, overlays, NPC messages and
// notifications. The two texts of a pair always differ, so the observer's text shows whether the
// last call is the one on screen.
std::vector<FloodRow> TextRows()
{
    // The overlay row puts "at most 4 labels" into its text as a yes or no instead of the number
    // itself: how many old labels are still fading at that moment may vary, but they must not pile
    // up.
    return {
        {.function = "OnConsoleMessage",
         .value = FloodArguments({S("`2The first line``")}),
         .opposite = FloodCallOf("OnConsoleMessage", {S("`4The second line``")}),
         .observe = LastConsoleLine},
        {.function = "OnSDBroadcast",
         .value = FloodArguments({S("Ann\nWORLDA\nCome and see\n"), I(1)}),
         .opposite = FloodCallOf("OnSDBroadcast", {S("Bob\nWORLDB\nA sale\n"), I(0)}),
         .observe = [](FT& t) { return LastConsoleLine(t) + DescribeNamed("GenericDialog"); }},
        {.function = "OnTalkBubble",
         .value = FloodArguments({U(FT::kOtherNetID), S("Hello there"), U(0), U(0)}),
         .opposite = FloodCallOf("OnTalkBubble", {U(FT::kOtherNetID), S("Goodbye"), U(0), U(0)}),
         .observe = [](FT& t) {
             // The bubble is found by the other avatar's net ID, as bubbles of other speakers may
             // be in the list. The text holds whether it has at most 4 lines, which bounds its
             // growth, and its last line, which must be "Goodbye" after the opposite call.
             for (const TextBubble& bubble : Logic(t).GetTextManager()->GetBubbles()) {
                 if (bubble.m_netId == FT::kOtherNetID && !bubble.m_lines.empty())
                     return FloodState(bubble.m_lines.size() <= 4, bubble.m_lines.back().text);
             }
             // Written as std::string because the lambda has no declared return type: all its
             // returns must deduce the same one, and a plain literal would give const char*.
             return std::string("none");
         }},
        {.function = "OnTextOverlay",
         .value = FloodArguments({S("Overlay one")}),
         .opposite = FloodCallOf("OnTextOverlay", {S("Overlay two")}),
         .observe = [](FT&) { return FloodState(CountNamed("label") <= 4) + DescribeNewestUnderGui("label"); }},
        {.function = "OnPersistentNPCMessage",
         .value = FloodArguments({U(65), S("Talk to me"), U(1)}),
         .opposite = FloodCallOf("OnPersistentNPCMessage", {U(66), S("Over here"), U(0)}),
         .observe = ObservePersistentMessage},
        {.function = "OnPersistentNPCMessageInputDependent",
         .value = FloodArguments({U(65), S("Click me"), S("Tap me")}),
         .opposite = FloodCallOf("OnPersistentNPCMessageInputDependent", {U(66), S("Press E"), S("Tap here")}),
         .observe = ObservePersistentMessage},
        {.function = "OnClearNPCMessage",
         .opposite = FloodCallOf("OnPersistentNPCMessage", {U(66), S("Back again"), U(1)}),
         .observe = ObservePersistentMessage,
         .prepare = [](FT& t) { SendNow(t, "OnPersistentNPCMessage", {U(65), S("Talk to me"), U(1)}); }},
        {.function = "OnAddNotification",
         .value = FloodArguments({S("interface/atomic_button.hxtex"), S("The first news"), S(""), U(0)}),
         .opposite = FloodCallOf("OnAddNotification",
                                 {S("interface/atomic_button.hxtex"), S("The second news"), S(""), U(0)}),
         .observe = [](FT&) { return DescribeNewestUnderGui("Notification"); }},
    };
}

// --- Dialogs, menus and panels -------------------------------------------------------------------

std::string Dialog(const std::string& label)
{
    // A small complete dialog: a heading, an OK button and the closing line. The label is pasted
    // in as it is, so it must contain neither "|" nor a line break, which would split the heading
    // into other fields or lines.
    return "set_default_color|`o\nadd_label|big|" + label +
           "|left|\nadd_button|ok|OK|noflags|0|0|\nend_dialog|flood|Cancel|OK|\n";
}

// One markup serves both the help menu and the Corclub menu. The label goes into the button and
// into the description, so the two calls of a pair differ in both places.
std::string MenuMarkup(const std::string& label)
{
    return "add_button|guide|https://bramblia.example/guide|" + label + "|help_menu.hxtex|Read me|0|0|\n"
           "set_description_text|" + label + "|\n";
}

// The common start of the two reward dialogs. It ends with a line break because the rows append
// their countdown line directly. It is a std::string so that + with a literal works.
const std::string kRewardTop = "add_image_button||interface/large/event_banner.hxtex|x|||\n"
                               "add_button|claimbutton|Claim|noflags|0|0|\n";

// The player closes the dialog the call opened.
void CloseDialog(FT& test)
{
    // Settle lets the close finish before the next request is sent; a request that still met the
    // open dialog would be ignored.
    GenericDialogClose(nullptr, false, false);
    test.Settle();
}

// The count shows whether dialogs were stacked on top of each other, the description which one is
// open.
std::string ObserveDialog(FT&) { return FloodState(CountNamed("GenericDialog")) + DescribeNamed("GenericDialog"); }

// The same pair of count and description for panels that live in a named container. The count
// keeps a duplicate container from hiding behind a description that looks right.
std::string ObserveUnder(const std::string& container)
{
    return FloodState(CountNamed(container)) + DescribeNamed(container);
}

// The first dialog's rows have an undo in place of an opposite, since a second request would not
// get past the open dialog. Battle and captcha dialogs replace what is open, so for them an
// opposite call with another label shows that the later one won.
std::vector<FloodRow> DialogRows()
{
    // The world menu row also describes "ConsoleGrab", an entity outside the menu's own container,
    // so an effect of the request on the console's handle is part of what is observed.
    return {
        {.function = "OnRequestWorldSelectMenu",
         .value = FloodArguments({S("default|HOME\nadd_button|Popular|_cat1|1.0|3435973887\n")}),
         .opposite = FloodCallOf("OnRequestWorldSelectMenu",
                                 {S("default|CAVES\nadd_button|Newest|_cat2|1.0|3435973887\n")}),
         .observe = [](FT&) { return ObserveUnder("WorldSelectMenu") + DescribeNamed("ConsoleGrab"); }},
        // A dialog waits for the player's answer: requests while it is open are ignored.
        {.function = "OnDialogRequest",
         .value = FloodArguments({S(Dialog("The first dialog"))}),
         .observe = ObserveDialog,
         .undo = CloseDialog},
        {.function = "OnDailyRewardRequest",
         .value = FloodArguments({S(kRewardTop + "add_countdown|2h|x|enable\nend_dialog|reward||\n")}),
         .observe = ObserveDialog,
         .undo = CloseDialog},
        {.function = "OnWinterRallyRequest",
         .value = FloodArguments({S(kRewardTop + "add_countdown|2h|x|enable\nend_dialog|reward||\n")}),
         .observe = ObserveDialog,
         .undo = CloseDialog},
        // A battle's dialog takes the place of the one open.
        {.function = "OnCardBattleDialogRequest",
         .value = FloodArguments({S("add_label|big|Your turn|left\nend_dialog|card_battle|||\n")}),
         .opposite = FloodCallOf("OnCardBattleDialogRequest",
                                 {S("add_label|big|Their turn|left\nend_dialog|card_battle|||\n")}),
         .observe = ObserveDialog},
        // A captcha closes the one still open.
        {.function = "onShowCaptcha",
         .value = FloodArguments({S(Dialog("Solve 1 + 1"))}),
         .opposite = FloodCallOf("onShowCaptcha", {S(Dialog("Solve 2 + 2"))}),
         .observe = ObserveDialog},
    };
}

// The store and the panels beside it.
std::vector<FloodRow> PanelRows()
{
    // Several rows need something in place first. A purchase result is sent with a purchase menu
    // open, and OnDisableRemoveIAPScreen with the store open. OnSendIAPConfirmation carries the
    // number 3, and its prepare step stores "order_3" for it; the observer asks through
    // GetVarIfExists, because GetVar, which prepare uses to make the variable, could bring it
    // back. A row without an observer, such as the last, has no state of its own to compare.
    return {
        {.function = "OnStoreRequest",
         .value = FloodArguments({S(testsupport::DemoStorePage("main"))}),
         .opposite = FloodCallOf("OnStoreRequest", {S(testsupport::DemoStorePage("items"))}),
         .observe = [](FT&) { return ObserveUnder("StoreContainer"); }},
        {.function = "OnSurveyRequest",
         .value = FloodArguments({S("survey\n")}),
         .observe = [](FT&) { return ObserveUnder("SurveyContainer"); }},
        {.function = "OnStorePurchaseResult",
         .value = FloodArguments({S("You bought it!")}),
         .observe = [](FT&) { return FloodState(CountNamed("PopUpMenu")) + DescribeNamed("pop_up_text"); },
         .prepare = [](FT&) { ASSERT_NE(CreatePurchaseMenu(GetEntityRoot()->GetEntityByName("GUI"), 0), nullptr); }},
        {.function = "OnHelpRequest",
         .value = FloodArguments({S(MenuMarkup("Guide"))}),
         .opposite = FloodCallOf("OnHelpRequest", {S(MenuMarkup("Rules"))}),
         .observe = [](FT&) { return ObserveUnder("HelpMenuContainer"); }},
        {.function = "OnCommunityHubRequest",
         .value = FloodArguments({S(testsupport::DemoHubPage("community_main"))}),
         .opposite =
             FloodCallOf("OnCommunityHubRequest", {S(testsupport::DemoHubPage("community_communityworlds"))}),
         .observe = [](FT&) { return ObserveUnder("CommunityHubContainer"); }},
        {.function = "OnCorclubRequest",
         .value = FloodArguments({S(MenuMarkup("Rewards"))}),
         .opposite = FloodCallOf("OnCorclubRequest", {S(MenuMarkup("Prizes"))}),
         .observe = [](FT&) { return ObserveUnder("CorclubMenuContainer"); }},
        {.function = "OnDisableRemoveIAPScreen",
         .opposite = FloodCallOf("OnStoreRequest", {S(testsupport::DemoStorePage("main"))}),
         .observe = [](FT&) { return ObserveUnder("StoreContainer"); },
         .prepare = [](FT& t) { SendNow(t, "OnStoreRequest", {S(testsupport::DemoStorePage("main"))}); }},
        {.function = "OnRestorePurchases",
         .observe = [](FT& t) { return FloodState(t.m_app->GetIAPManager()->IsSyncingHistory()); }},
        {.function = "OnSendIAPConfirmation",
         .value = FloodArguments({I(3)}),
         .observe = [](FT& t) { return FloodState(t.m_app->GetShared()->GetVarIfExists("order_3") != nullptr); },
         .prepare = [](FT& t) { t.m_app->GetVar("order_3")->SetString("pending"); }},
        {.function = "OnOpenTapjoyTV", .value = FloodArguments({S("placement")})},
    };
}

// --- The tutorial, the camera and the HUD's layout ------------------------------------------------

std::string ObservePanels(FT&) { return DescribeNamed("ItemsParent") + DescribeNamed("ConsoleGrab"); }

// The number of arrows shows whether repeated calls with the same name added arrows or reused the
// one there.
std::string ObserveArrows(FT& test)
{
    HudIndicatorManager* arrows = Logic(test).GetHudIndicatorManager();
    HudIndicatorObject* arrow = arrows->FindIndicator("arrow");
    // -1 stands for "no arrow" and cannot be mistaken for the angles the rows send: 90, 180 and
    // 270.
    return FloodState(arrows->GetIndicatorCount(), arrow ? arrow->GetAngle() : -1);
}

// Gives the two clearing rows an arrow to clear. It points at 90 while their opposite call sends
// 270, so the arrow made after clearing can be told from one that was never removed.
void ShowArrow(FT& test) { SendNow(test, "OnTutorialArrow", {S("arrow"), I(90), U(0), I(0), V2(100.0f, 100.0f)}); }

// A layout request and the one that undoes it.
FloodRow LayoutRow(const char* function, const char* undo)
{
    // Neither call takes arguments. Each of the three pairs (menus, inventory, chat) is listed in
    // both directions, so each request is once the repeated call and once the one that undoes it.
    return {.function = function, .opposite = FloodCallOf(undo, {}), .observe = ObservePanels};
}

// Rows for the tutorial's locks, arrows, messages and popups and for the layout requests. Setters
// with a value are their own opposite: the same function is sent again with another value.
std::vector<FloodRow> TutorialRows()
{
    // OnResetInventoryPosRequest has no counterpart that undoes it, so its opposite is a height of
    // 0.25, which moves the inventory away from where the reset put it. Rows with only a function
    // name check no state.
    return {
        {.function = "OnFTUECameraLock",
         .value = FloodArguments({U(1), V2(100.0f, 100.0f), V2(1.0f, 1.0f), U(0)}),
         .opposite = FloodCallOf("OnFTUECameraLock", {U(0), V2(200.0f, 120.0f), V2(2.0f, 2.0f), U(0)}),
         .observe = [](FT& t) {
             // Argument 3 is 0 in both calls, which puts the lock on this world, so m_cameraLock
             // is read and not m_nextCameraLock. The positions sent are whole numbers and pass the
             // rounding unchanged.
             const CameraLock& lock = Logic(t).m_cameraLock;
             const WorldCamera* camera = Logic(t).GetWorldCamera();
             // The camera pointer is tested before its flag is read, so a missing camera counts as
             // one without a fixed target.
             return FloodState(int{lock.locked}, lock.x, lock.y, lock.zoomX, camera && camera->m_bFixedTarget);
         }},
        {.function = "OnTutorialArrow",
         .value = FloodArguments({S("arrow"), I(90), U(0), I(0), V2(100.0f, 100.0f)}),
         .opposite = FloodCallOf("OnTutorialArrow", {S("arrow"), I(180), U(0), I(0), V2(100.0f, 100.0f)}),
         .observe = ObserveArrows},
        {.function = "OnClearTutorialArrow",
         .value = FloodArguments({S("arrow")}),
         .opposite = FloodCallOf("OnTutorialArrow", {S("arrow"), I(270), U(0), I(0), V2(100.0f, 100.0f)}),
         .observe = ObserveArrows,
         .prepare = ShowArrow},
        {.function = "OnClearAllTutorialArrows",
         .opposite = FloodCallOf("OnTutorialArrow", {S("arrow"), I(270), U(0), I(0), V2(100.0f, 100.0f)}),
         .observe = ObserveArrows,
         .prepare = ShowArrow},
        LayoutRow("OnHideMenusRequest", "OnActivateMenusRequest"),
        LayoutRow("OnHideInventoryRequest", "OnShowInventoryRequest"),
        LayoutRow("OnHideChatRequest", "OnShowChatRequest"),
        LayoutRow("OnActivateMenusRequest", "OnHideMenusRequest"),
        LayoutRow("OnShowInventoryRequest", "OnHideInventoryRequest"),
        LayoutRow("OnShowChatRequest", "OnHideChatRequest"),
        {.function = "OnResetInventoryPosRequest",
         .opposite = FloodCallOf("FTUESetInventoryUIHeightPercent", {F(0.25f)}),
         .observe = ObservePanels},
        {.function = "FTUESetInventoryUIHeightPercent",
         .value = FloodArguments({F(0.5f)}),
         .opposite = FloodCallOf("FTUESetInventoryUIHeightPercent", {F(0.25f)}),
         .observe = [](FT& t) { return FloodState(Logic(t).m_inventoryHeightPercent) + ObservePanels(t); }},
        {.function = "OnAutoSetChatToWorldRequest"},
        {.function = "OnFTUEWorldSwitchSetActive",
         .value = FloodArguments({I(1)}),
         .opposite = FloodCallOf("OnFTUEWorldSwitchSetActive", {I(0)}),
         .observe = [](FT& t) { return FloodState(int{Logic(t).m_ftueWorldSwitch}); }},
        {.function = "OnWorldMenuFTUEMessageRequest",
         .value = FloodArguments({S("Pick a world")}),
         .opposite = FloodCallOf("OnWorldMenuFTUEMessageRequest", {S("Type a name")}),
         .observe = [](FT& t) { return Logic(t).GetWorldMenuTutorialMessage(); }},
        {.function = "FTUESetBeginingState",
         .value = FloodArguments({U(1)}),
         .opposite = FloodCallOf("FTUESetBeginingState", {U(0)}),
         .observe = [](FT& t) { return FloodState(int{Logic(t).ftueBeginningState}); }},
        {.function = "FTUESetLastState",
         .value = FloodArguments({U(1)}),
         .opposite = FloodCallOf("FTUESetLastState", {U(0)}),
         .observe = [](FT& t) { return FloodState(int{Logic(t).ftueLastState}); }},
        {.function = "CloseWorldMenuFTUEMessage"},
        {.function = "ShowStartFTUEPopup",
         .value = FloodArguments({S("Welcome!"), S("Dig<CR>and build.")}),
         .observe = [](FT&) { return FloodState(CountNamed("PopUpMenu")) + DescribeNamed("pop_up_title"); }},
        {.function = "OnZoomCamera",
         .value = FloodArguments({F(2.0f), U(300)}),
         .opposite = FloodCallOf("OnZoomCamera", {F(1.0f), U(300)}),
         .observe = [](FT&) { return DescribeNamed("GameLogic"); }},
        {.function = "OnFailedToEnterWorld",
         .observe = [](FT&) { return DescribeNamed("Start"); },
         .prepare = [](FT& t) {
             // The world menu is requested first because the next two lines look up "Start" and
             // need it to exist.
             SendNow(t, "OnRequestWorldSelectMenu", {S("default|HOME\n")});
             // The menu is left with its buttons disabled and, on the next line, at half opacity.
             // The observer describes this entity, so it can tell whether the failed entry gave
             // the menu back to the player.
             DisableAllButtonsEntity(GetEntityRoot()->GetEntityByName("Start"), true);
             SetAlphaEntity(GetEntityRoot()->GetEntityByName("Start"), 0.5f);
         }},
    };
}

// --- The account and the session ------------------------------------------------------------------

std::string ObserveConnection(FT& test)
{
    // The number of connections made since the call is part of the text, so a flood that opened a
    // different number of connections shows even if the last door, user value, server and port are
    // right.
    ENetClient* connection = test.m_app->GetENetClient();
    return FloodState(test.ConnectsSinceCall(), connection->doorID, Logic(test).m_serverUserValue,
                test.m_app->GetServerOverride(), test.m_app->GetServerPort());
}

// The port (argument 0) becomes the fixture's server's.
FloodRow SendToServerRow(const char* function)
{
    // The two calls differ in arguments 1 and 2 and in the door at the end of the text: 11, 21 and
    // DOORA against 12, 22 and DOORB. The port cannot tell them apart, as both calls get the same
    // one. OnRedirectServer has its port second, hence its portArgument of 1.
    return {.function = function,
            .value = FloodArguments({I(0), I(11), I(21), S("127.0.0.1|DOORA"), I(0)}),
            .opposite = FloodCallOf(function, {I(0), I(12), I(22), S("127.0.0.1|DOORB"), I(0)}),
            .observe = ObserveConnection,
            .session = FloodSession::kConnectsAgain,
            .portArgument = 0};
}

// Reads the three beta flags together, because a switch of one mode may touch another. The
// connections are counted too, since these rows leave the session for the online menu.
std::string ObserveBeta(FT& test)
{
    App& app = *test.m_app;
    return FloodState(app.IsBetaMode(), app.IsBeta2Mode(), app.IsSilentBeta(), test.ConnectsSinceCall());
}

// Silent beta keeps the plain server entry, the fixture's server, for the connection after a switch.
void KeepThePlainServer(FT& test) { SendNow(test, "OnSetBetaSilent", {I(0), I(0)}); }

// The flag sent is 1 in both calls of a pair, so it is the stored name, "Ann" or "Bob", that tells
// which call came last. The third argument of SetHasBramID is not part of the text.
std::string ObserveAccountName(FT& test)
{
    return FloodState(int{Logic(test).m_hasAccountID}, test.m_app->GetVar("tankid_name")->GetString());
}

// An ignored call: nothing to see, and nothing refused.
FloodRow IgnoredRow(const char* function) { return {.function = function}; }

// Rows for the account, the logon, the beta modes and the connection. Those that end the current
// session say so in their session field, so that the flood expects the player to leave or to
// connect again.
std::vector<FloodRow> SessionRows()
{
    // In the logon row the empty Variant holds the place of argument 3, so that the server
    // variables arrive as argument 4. Both calls send proto=150 and differ only in the holiday, 6
    // and then 1: the observer's holiday should change and its protocol version should not.
    return {
        {.function = "SetHasBramID",
         .value = FloodArguments({U(1), S("Ann"), S("first secret")}),
         .opposite = FloodCallOf("SetHasBramID", {U(1), S("Bob"), S("second secret")}),
         .observe = ObserveAccountName},
        {.function = "SetHasAccountSecured",
         .value = FloodArguments({U(1)}),
         .opposite = FloodCallOf("SetHasAccountSecured", {U(0)}),
         .observe = [](FT& t) { return FloodState(int{Logic(t).m_accountSecured}); }},
        {.function = "BramIDChanged",
         .value = FloodArguments({U(1), S("Ann")}),
         .opposite = FloodCallOf("BramIDChanged", {U(1), S("Bob")}),
         .observe = ObserveAccountName},
        {.function = "SetShowChatOnlyFromFriends",
         .value = FloodArguments({U(1)}),
         .opposite = FloodCallOf("SetShowChatOnlyFromFriends", {U(0)}),
         .observe = [](FT& t) { return FloodState(t.m_app->GetVar("onlyFriendsChat")->GetUint32()); }},
        {.function = kLogonAcceptFunctionName,
         .value = FloodArguments({U(0), S(""), S(""), Variant(), S("proto=150|active_holiday=6")}),
         .opposite = FloodCallOf(kLogonAcceptFunctionName,
                                 {U(0), S(""), S(""), Variant(), S("proto=150|active_holiday=1")}),
         .observe = [](FT& t) { return FloodState(Logic(t).m_activeHoliday, GetServerProtocolVersion()); }},
        {.function = "OnOverrideGDPRFromServer",
         .value = FloodArguments({I(20), I(1), I(0), I(1)}),
         .opposite = FloodCallOf("OnOverrideGDPRFromServer", {I(30), I(2), I(0), I(1)}),
         .observe = [](FT& t) { return FloodState(t.m_app->GetPlayerAge(), t.m_app->GetConsentState()); }},
        {.function = "OnSetBetaSilent",
         .value = FloodArguments({I(1), I(0)}),
         .observe = [](FT& t) { return FloodState(t.m_app->IsBetaMode(), t.m_app->IsSilentBeta()); }},
        {.function = "OnSetBetaMode",
         .value = FloodArguments({I(1)}),
         .opposite = FloodCallOf("OnSetBetaMode", {I(0)}),
         .observe = ObserveBeta,
         .prepare = KeepThePlainServer,
         .session = FloodSession::kLeavesForOnlineMenu},
        {.function = "OnToggleBetaMode",
         .value = FloodArguments({I(1)}),
         .opposite = FloodCallOf("OnToggleBetaMode", {I(0)}),
         .observe = ObserveBeta,
         .prepare = KeepThePlainServer,
         .session = FloodSession::kLeavesForOnlineMenu},
        SendToServerRow("OnSendToServer"),
        SendToServerRow("OnSendToCaptcha"),
        {.function = "OnRedirectServer",
         .value = FloodArguments({S("127.0.0.1"), I(0)}),
         .observe = ObserveConnection,
         .session = FloodSession::kConnectsAgain,
         .portArgument = 1},
        {.function = "OnReconnect", .observe = ObserveConnection, .session = FloodSession::kConnectsAgain},
        IgnoredRow("OnAchievementCompleted"),
        IgnoredRow("OnAchievementProgress"),
        IgnoredRow("OnCaptchaFailed"),
        IgnoredRow("OnCorClubRewardGiven"),
        IgnoredRow("InviteEnterFailed"),
        IgnoredRow("OnWrongDetails"),
        IgnoredRow("OnFriendOnlineID"),
        IgnoredRow("OnThrowToStartMenu"),
        IgnoredRow("OnAchievementListLogon"),
    };
}

// --- The world ------------------------------------------------------------------------------------

constexpr int32_t kVisitorNetID = 5;

// The live avatars are counted beside the name, so a spawn repeated for the same net ID cannot
// leave extra avatars unnoticed. Once the visitor is removed the lookup gives null and the name
// reads "none".
std::string ObserveVisitor(FT& test)
{
    NetAvatar* visitor = Logic(test).GetNetObjectManager()->GetObjectByNetID(kVisitorNetID);
    return FloodState(Logic(test).GetNetObjectManager()->CountLiveAvatars(), visitor ? visitor->GetName() : "none");
}

// One definition serves as the repeated call of the OnSpawn row and as the opposite and the
// preparation of the OnRemove row. The removal texts spell the ID out as "netID|5", so they have
// to change together with kVisitorNetID.
FloodCall VisitorSpawn()
{
    return FloodCallOf("OnSpawn", {S(testsupport::DemoSpawnText(kVisitorNetID, "Visitor", 128.0f, 64.0f, false))});
}

// Base and current weather are read separately as well as the resulting one, because either call
// can decide the result: EffectFunctionsTest gets 5 from the base weather and then 4 from the
// current one. The world is used without a null check, so these rows need one loaded.
std::string ObserveWeather(FT& test)
{
    const World* world = Logic(test).GetWorld();
    return FloodState(world->m_baseWeather, world->m_currentWeather, world->GetWeather());
}

// Rows for avatars, particles, item flights and weather. The two particle rows have no observer,
// so no state is compared for them.
std::vector<FloodRow> WorldRows()
{
    // OnRemove needs a visitor to remove, so its prepare sends the spawn. SendNow builds the call
    // itself from single values, which is why the spawn text is taken out of the argument list
    // with Get(0).
    return {
        {.function = "OnSpawn",
         .value = VisitorSpawn().arguments,
         .opposite = FloodCallOf("OnRemove", {S("netID|5\n")}),
         .observe = ObserveVisitor},
        {.function = "OnRemove",
         .value = FloodArguments({S("netID|5\n")}),
         .opposite = VisitorSpawn(),
         .observe = ObserveVisitor,
         .prepare = [](FT& t) { SendNow(t, VisitorSpawn().function, {VisitorSpawn().arguments.Get(0)}); }},
        {.function = "OnParticleEffect", .value = FloodArguments({U(1), V2(100.0f, 100.0f), F(0.0f), F(0.0f)})},
        {.function = "OnParticleEffectV2", .value = FloodArguments({U(1), V2(100.0f, 100.0f), F(0.0f), F(1.0f)})},
        {.function = "OnItemEffect",
         .value = FloodArguments({U(6), I(FT::kBlock), I(1), V2(40.0f, 40.0f), V2(400.0f, 300.0f), I(-1)}),
         .observe = [](FT& t) {
             // Effects come and go with time, so the exact number is no stable result. The text
             // holds only whether the list stays within kMaxEffects.
             return FloodState(Logic(t).GetEffectManager()->GetEffects().size() <= EffectManager::kMaxEffects);
         }},
        {.function = "OnSetBaseWeather",
         .value = FloodArguments({U(4)}),
         .opposite = FloodCallOf("OnSetBaseWeather", {U(0)}),
         .observe = ObserveWeather},
        {.function = "OnSetCurrentWeather",
         .value = FloodArguments({U(4)}),
         .opposite = FloodCallOf("OnSetCurrentWeather", {U(0)}),
         .observe = ObserveWeather},
    };
}

// The functions whose calls build or destroy what a pointer may keep: menus, dialogs, windows and
// pop-ups, texts on screen, tutorial arrows, NPCs, avatars, effects and the weather's scenery.
const std::set<std::string> kRebuildingFunctions = {
    "OnPartyUIUpdate", "OnStartTrade", "OnForceTradeEnd", "OnTradeStatus", "OnProgressUISet",
    "OnActivatePVENPCManager", "OnDeactivatePVENPCManager",
    "OnSDBroadcast", "OnTextOverlay", "OnAddNotification", "OnTalkBubble",
    "OnRequestWorldSelectMenu", "OnDialogRequest", "OnDailyRewardRequest", "OnWinterRallyRequest",
    "OnCardBattleDialogRequest", "onShowCaptcha",
    "OnStoreRequest", "OnStorePurchaseResult", "OnHelpRequest", "OnCommunityHubRequest", "OnCorclubRequest",
    "OnDisableRemoveIAPScreen",
    "OnTutorialArrow", "OnClearTutorialArrow", "OnClearAllTutorialArrows", "ShowStartFTUEPopup",
    "OnSpawn", "OnRemove", "OnParticleEffect", "OnParticleEffectV2", "OnItemEffect", "OnSetBaseWeather",
    "OnSetCurrentWeather",
};

// Passes the rows of one kind, together with the names in kRebuildingFunctions, to the helper that
// picks the rows for the current build. Only the instantiations go through here; the table check
// uses AllRows, so it covers the whole table in any build.
std::vector<FloodRow> OfThisBuild(std::vector<FloodRow> rows)
{
    return testsupport::RowsOfThisBuild(std::move(rows), kRebuildingFunctions);
}

// Returns the whole table as one list. A new kind of row has to be added here and also needs an
// instantiation below: without the first the table check misses its functions, without the second
// they are never flooded.
std::vector<FloodRow> AllRows()
{
    std::vector<FloodRow> rows;
    // The lists in the braces are const elements of an initializer list, so their rows are copied
    // into the result and not moved.
    for (const auto& kind :
         {HudValueRows(), TextRows(), DialogRows(), PanelRows(), TutorialRows(), SessionRows(), WorldRows()})
        rows.insert(rows.end(), kind.begin(), kind.end());
    return rows;
}

// Keeps the table complete: a function added to the dispatcher needs a row, and so does a name in
// kRebuildingFunctions.
TEST(GameLogicFunctionFloodTable, HasOneRowForEachFunctionOfTheDispatcher)
{
    ExpectOneRowPerFunction(AllRows(), GameLogicComponent::GetServerFunctionNames());
    // Without this, a name misspelt in kRebuildingFunctions would match no row and its function
    // would silently be treated as one that rebuilds nothing.
    testsupport::ExpectRowsFor(kRebuildingFunctions, AllRows());
}

// Adds nothing to the shared fixture. It gives this table a suite name of its own, to which the
// instantiations below attach their rows.
class GameLogicFunctionFloodTest : public ServerFunctionFloodTest {};

// The body is the same for each function; what differs, from the preparation to the observer,
// comes from the row in GetParam.
TEST_P(GameLogicFunctionFloodTest, RefusesNothingAndEndsOnTheLastValue) { Flood(GetParam()); }

INSTANTIATE_TEST_SUITE_P(HudValues, GameLogicFunctionFloodTest, ::testing::ValuesIn(OfThisBuild(HudValueRows())),
                         testsupport::FloodRowName);
INSTANTIATE_TEST_SUITE_P(Texts, GameLogicFunctionFloodTest, ::testing::ValuesIn(OfThisBuild(TextRows())),
                         testsupport::FloodRowName);
INSTANTIATE_TEST_SUITE_P(Dialogs, GameLogicFunctionFloodTest, ::testing::ValuesIn(OfThisBuild(DialogRows())),
                         testsupport::FloodRowName);
INSTANTIATE_TEST_SUITE_P(Panels, GameLogicFunctionFloodTest, ::testing::ValuesIn(OfThisBuild(PanelRows())),
                         testsupport::FloodRowName);
INSTANTIATE_TEST_SUITE_P(Tutorial, GameLogicFunctionFloodTest, ::testing::ValuesIn(OfThisBuild(TutorialRows())),
                         testsupport::FloodRowName);
INSTANTIATE_TEST_SUITE_P(Session, GameLogicFunctionFloodTest, ::testing::ValuesIn(OfThisBuild(SessionRows())),
                         testsupport::FloodRowName);
// These rows expect a loaded world: the weather observer reads from it directly, and spawns,
// removals and effects happen in it.
INSTANTIATE_TEST_SUITE_P(World, GameLogicFunctionFloodTest, ::testing::ValuesIn(OfThisBuild(WorldRows())),
                         testsupport::FloodRowName);

}  // namespace

// Outside the unnamed namespace, so that other test sources can link to it. It reads kRewardTop,
// which is constructed when this source's statics are, so it should be called from a test or a
// parameter generator and not from the initialiser of another source's global.
std::vector<FloodRow> GameLogicFunctionRows() { return AllRows(); }
