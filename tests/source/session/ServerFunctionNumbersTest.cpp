// Every number the server hands the functions it calls, at the ends of its type, through the loopback
// game server and the whole client: for each function of both dispatchers' tables (the game logic's
// and the avatars'), taken with the arguments that make it do real work (the floods' rows,
// ServerFunctionRows.h), each numeric argument in turn (each component of a vector or rectangle) and
// each number written in a text argument (a spawn text's places and ids, a dialog's or a store's sizes
// and items) is put to each end of its type, the call sent, and a frame of the world with the HUD
// drawn after each; the ping, the whole tree, a usable client and the figures the player reads are
// checked after each value (NumberSweep.h), the avatar functions of a freeze, a countdown and a race
// on the local player as well. After each row's calls are taken back and the player has closed what
// they left standing, the player's walk must come back; every reader of a text argument is heard to
// read no key the texts leave out (OutsideNumberReaders.h). The functions whose calls move the session
// (a new connection, the way back to the online menu) are swept each on a client of its own, which
// after each call must find its way back into a world within the time-outs of a move and a reconnect:
// on the connection it kept, or logged on again, pressing on the way what the screen it stands on
// offers (the online menu's Connect, a stopped connect screen's Cancel). Each test prints how many
// fields it swept.
#include "engine/core/Variant.h"
#include "engine/core/VariantList.h"
#include "source/avatar/NetAvatar.h"
#include "source/hud/PopUpMenu.h"
#include "source/hud/ScreensOverWorld.h"
#include "source/session/GameLogicComponent.h"
#include "source/session/NetMessage.h"
#include "source/session/SessionConstants.h"
#include "source/session/SessionPlace.h"
#include "source/session/ZezuUpdatePacket.h"
#include "tests/source/hud/PressButton.h"
#include "tests/source/session/ServerFunctionRows.h"
#include "tests/support/SanitizedTurn.h"
#include "tests/support/game/DemoGameSession.h"
#include "tests/support/game/DemoStore.h"
#include "tests/support/game/NumberSweep.h"
#include "tests/support/game/ScreenButton.h"
#include "tests/support/game/ServerFunctionFlood.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstring>
#include <functional>
#include <iostream>
#include <regex>
#include <set>
#include <string>
#include <vector>

namespace {

using testsupport::FloodCall;
using testsupport::FloodRow;
using testsupport::FloodSession;

// The avatar functions whose state the local player meets in its walk and on its HUD (a freeze, a
// countdown, a race's clock): swept on the local player as well as on the other.
const std::set<std::string> kSweptOnTheLocalPlayer = {"OnSetFreezeState", "OnCountdownStart", "OnCountdownEnd",
                                                      "OnRaceStart", "OnRaceEnd"};

std::vector<FloodRow> AllFunctionRows()
{
    std::vector<FloodRow> rows = GameLogicFunctionRows();
    for (const FloodRow& row : AvatarFunctionRows()) {
        rows.push_back(row);
        if (kSweptOnTheLocalPlayer.count(row.function) != 0) {
            FloodRow local = row;
            local.receiver = testsupport::FloodReceiver::kLocalPlayer;
            rows.push_back(local);
        }
    }
    return rows;
}

// One row for each set of the logon's server variables the rows ask: a fixture logs on once.
std::vector<FloodRow> OneRowForEachLogon()
{
    std::vector<FloodRow> leaders;
    std::set<std::string> seen;
    for (const FloodRow& row : AllFunctionRows()) {
        if (seen.insert(row.serverVariables).second)
            leaders.push_back(row);
    }
    return leaders;
}

std::string LogonName(const ::testing::TestParamInfo<FloodRow>& info) { return "logon" + std::to_string(info.index); }

// Where a number lies in a call's arguments: an argument (a component of it), a number written in a
// text argument, from its first character to its end, or an argument the row leaves out, which a
// function may read as a number all the same (sent as an int and as a float).
struct NumberPlace {
    int argument = 0;
    int component = 0;
    // The type an argument the row leaves out is sent as.
    uint32_t missingAs = kVariantUnset;
    size_t textStart = 0;
    size_t textLength = 0;
    FieldKind kind = FieldKind::kI32;
    std::string what;
    // For a number in a text of "key|value" lines, its line's key, and the place of its piece.
    std::string key;
    size_t piece = 0;
};

// How a text argument is laid out: "key|value" lines, the logon's "key=value" items joined by "|",
// records of `recordPieces` pieces each one after the other (the number named by `recordKey` and its
// place in the record), or "KEY:value_" tags at its start (the number named by its tag).
struct TextLayout {
    char lineEnd = '\n';
    char pieceEnd = '|';
    const char* recordKey = nullptr;
    size_t recordPieces = 0;
    bool tags = false;
};

size_t PiecesBefore(const std::string& text, size_t from, size_t at, char pieceEnd)
{
    return static_cast<size_t>(std::count(text.begin() + static_cast<std::ptrdiff_t>(from),
                                          text.begin() + static_cast<std::ptrdiff_t>(at), pieceEnd));
}

// The key of the number at `at`: its line's key (the line's first piece), its record's, or its tag.
std::string LineKeyAt(const std::string& text, size_t at, TextLayout layout)
{
    if (layout.recordPieces > 0)
        return layout.recordKey;
    if (layout.tags) {
        const size_t colon = at == 0 ? std::string::npos : text.rfind(':', at - 1);
        if (colon == std::string::npos || colon + 1 != at)
            return std::string();
        const size_t underscore = text.rfind('_', colon);
        const size_t start = underscore == std::string::npos ? 0 : underscore + 1;
        return text.substr(start, colon - start);
    }
    const size_t lineStart = at == 0 ? 0 : text.rfind(layout.lineEnd, at - 1) + 1;
    const size_t bar = text.find(layout.pieceEnd, lineStart);
    return bar != std::string::npos && bar < at ? text.substr(lineStart, bar - lineStart) : std::string();
}

// The place of the number at `at` on its line (the key's being 0) or in its record; 0 for a tag.
size_t LinePieceAt(const std::string& text, size_t at, TextLayout layout)
{
    if (layout.recordPieces > 0)
        return PiecesBefore(text, 0, at, layout.pieceEnd) % layout.recordPieces;
    if (layout.tags)
        return 0;
    const size_t lineStart = at == 0 ? 0 : text.rfind(layout.lineEnd, at - 1) + 1;
    return PiecesBefore(text, lineStart, at, layout.pieceEnd);
}

// What the logon keeps of a number of its server variables, by the variable's key.
int64_t KeptServerTick(GameLogicComponent& logic) { return logic.m_serverTick; }
int64_t KeptWingWeekDay(GameLogicComponent& logic) { return logic.m_wingWeekDay; }

// The readers of the numbers of a text argument (as the number helpers find them,
// OutsideNumberReaders.h), by the function whose argument they read, with text holding a number of
// each field the flood's row leaves out, written before and after the row's text so that the sweep
// reaches every field; every key a reader is heard to read must be one the sweep put at the ends of
// its type. The integers of a reader whose fields are of more than one type are swept at the ends of
// both the int and the unsigned (as 64-bit numbers).
struct TextReader {
    const char* function;
    std::array<const char*, 2> readers;
    int argument;
    const char* before;
    const char* after;
    TextLayout layout;
    FieldKind integers;
};
constexpr TextReader kTextReaders[] = {
    {"OnSpawn", {"NetAvatarSpawn.cpp SpawnNetAvatar", "GameLogicSpawnFunctions.cpp OnSpawn"}, 0, "",
     "battle|1\nbflag|2\nbscore|3\n", {}, FieldKind::kI32},
    {"OnRemove", {"GameLogicSpawnFunctions.cpp OnRemoveAvatar"}, 0, "", "", {}, FieldKind::kI32},
    {"OnRequestWorldSelectMenu", {"WorldSelectMarkup.cpp ReadWorldSelectMarkup"}, 0, "",
     "add_floater|START|5|1.0|3435973887\nset_max_rows|3\n", {}, FieldKind::kI32},
    {kLogonAcceptFunctionName, {"GameLogicLogonFunctions.cpp ApplyServerVariable"}, 4, "",
     "|server_tick=16|wing_week_day=3", {'|', '='}, FieldKind::kI64},
    {"OnTradeStatus", {"TradeMenu.cpp ParseTradeData"}, 3, "", "", {}, FieldKind::kI32},
    {"OnUpdatePVENPC", {"PveNpcManager.cpp OnUpdatePveNpc"}, 1, "", "", {.recordKey = "npc", .recordPieces = 12},
     FieldKind::kI32},
    {"OnFactionDataChanged", {"NetAvatarServerState.cpp OnFactionDataChanged"}, 3, "", "", {}, FieldKind::kI32},
    {"OnConsoleMessage", {"ChatPrefixes.cpp StripCPPrefix", "ChatPrefixes.cpp StripPLPrefix"}, 0, "CP:2_PL:7_", "",
     {.tags = true}, FieldKind::kI32},
    // A second section's pairs and its count after them.
    {"OnTransmutateLinkDataModified", {"IdValueLists.cpp ReadIdValuePairs", "IdValueLists.cpp ParseIdValueLists"}, 0,
     "", ",5:7;9:3|4", {}, FieldKind::kI32},
};

// A logon variable's figure as the server meant it: the number where it lies in the variable's
// range, else what the reader makes of one beyond it (the tick 0, as without the variable; the day
// held to the int).
struct KeptLogonNumber {
    const char* key;
    int64_t low;
    int64_t high;
    bool heldToItsRange;
    int64_t (*kept)(GameLogicComponent&);
};
constexpr KeptLogonNumber kKeptLogonNumbers[] = {
    {"server_tick", 0, UINT32_MAX, false, &KeptServerTick},
    {"wing_week_day", INT32_MIN, INT32_MAX, true, &KeptWingWeekDay},
};

const KeptLogonNumber* KeptLogonNumberOf(const FloodRow& row, const std::string& key)
{
    if (row.function != kLogonAcceptFunctionName)
        return nullptr;
    for (const KeptLogonNumber& number : kKeptLogonNumbers) {
        if (key == number.key)
            return &number;
    }
    return nullptr;
}

::testing::AssertionResult KeepsAsMeant(const KeptLogonNumber& number, GameLogicComponent* logic, double sent)
{
    if (!logic)
        return ::testing::AssertionFailure() << "no game logic keeps " << number.key;
    const auto value = static_cast<int64_t>(sent);
    const bool inRange = value >= number.low && value <= number.high;
    const int64_t meant = inRange ? value : number.heldToItsRange ? std::clamp(value, number.low, number.high) : 0;
    if (const int64_t kept = number.kept(*logic); kept != meant)
        return ::testing::AssertionFailure() << "the logon keeps " << number.key << " as " << kept << " where the server meant "
                                             << meant;
    return ::testing::AssertionSuccess();
}

// The figures of the HUD a function sets (ShownFigures.h): a part of each one's name. The others
// must read as they did before its call.
struct FigureSet {
    const char* function;
    const char* figure;
};
constexpr FigureSet kFiguresSet[] = {
    {"OnSetBux", testsupport::kGemCountFigure},
    {"OnSetBux", "/TEXT_TRASH"},
    {"OnProgressUISet", "/progressUI"},
    {"OnProgressUIUpdateValue", "/progressUI"},
    {"OnProgressUIPlayAnim", "/progressUI"},
};

testsupport::FigureConcerned FiguresSetBy(const std::string& function)
{
    return [function](const std::string& name) {
        return std::any_of(std::begin(kFiguresSet), std::end(kFiguresSet), [&](const FigureSet& set) {
            return function == set.function && name.find(set.figure) != std::string::npos;
        });
    };
}

const TextReader* TextReaderOf(const FloodRow& row)
{
    for (const TextReader& reader : kTextReaders) {
        if (row.function == reader.function)
            return &reader;
    }
    return nullptr;
}

// The row's arguments, with the text of its text reader written around its text argument.
VariantList SweptArguments(const FloodRow& row)
{
    VariantList arguments = row.value;
    if (const TextReader* reader = TextReaderOf(row))
        arguments.Get(reader->argument)
            .SetString(reader->before + arguments.Get(reader->argument).GetString() + reader->after);
    return arguments;
}

// Whether the value at `place` takes the player out of the world by design: the call opens the menu
// of other worlds, or a spawn or removal names the local player's id (a spawn for an id in the world
// replaces that avatar, whoever it is).
bool LeavesTheWorld(const FloodRow& row, const NumberPlace& place)
{
    return row.function == "OnRequestWorldSelectMenu" ||
           ((row.function == "OnSpawn" || row.function == "OnRemove") && place.key == "netID");
}


// `reader` (null for none) names how its text argument is laid out and the kind its integers take.
std::vector<NumberPlace> NumbersOf(const VariantList& arguments, const TextReader* reader = nullptr)
{
    static const std::regex kNumber(R"(-?[0-9]+(\.[0-9]+)?([eE][-+]?[0-9]+)?)");
    std::vector<NumberPlace> places;
    for (int i = 0; i < VariantList::kSize - 1; ++i) {
        const Variant& value = arguments.Get(i);
        const std::string argument = "argument " + std::to_string(i);
        const auto components = [&](int count, const char* kind) {
            for (int c = 0; c < count; ++c)
                places.push_back({i, c, kVariantUnset, 0, 0, FieldKind::kF32,
                                  argument + " (" + kind + " " + std::to_string(c) + ")", "", 0});
        };
        switch (value.GetType()) {
        case kVariantUnset:
            places.push_back({i, 0, kVariantInt32, 0, 0, FieldKind::kI32, argument + " (left out, sent as an int)", "", 0});
            places.push_back({i, 0, kVariantFloat, 0, 0, FieldKind::kF32, argument + " (left out, sent as a float)", "", 0});
            break;
        case kVariantInt32: places.push_back({i, 0, kVariantUnset, 0, 0, FieldKind::kI32, argument + " (int)", "", 0}); break;
        case kVariantUint32:
            places.push_back({i, 0, kVariantUnset, 0, 0, FieldKind::kU32, argument + " (unsigned)", "", 0});
            break;
        case kVariantFloat: components(1, "float"); break;
        case kVariantVector2: components(2, "vector"); break;
        case kVariantVector3: components(3, "vector"); break;
        case kVariantRect: components(4, "rectangle"); break;
        case kVariantString: {
            Variant copy = value;
            const std::string text = copy.GetString();
            const bool read = reader && reader->argument == i;
            const TextLayout layout = read ? reader->layout : TextLayout{};
            for (auto it = std::sregex_iterator(text.begin(), text.end(), kNumber); it != std::sregex_iterator(); ++it) {
                const std::smatch& match = *it;
                const bool integer = !match[1].matched && !match[2].matched;
                places.push_back({i, 0, kVariantUnset, static_cast<size_t>(match.position(0)),
                                  static_cast<size_t>(match.length(0)),
                                  integer ? (read ? reader->integers : FieldKind::kI32) : FieldKind::kF32,
                                  argument + " (the number " + match.str(0) + " at " +
                                      std::to_string(match.position(0)) + " of its text)",
                                  LineKeyAt(text, static_cast<size_t>(match.position(0)), layout),
                                  LinePieceAt(text, static_cast<size_t>(match.position(0)), layout)});
            }
            break;
        }
        default:
            break;
        }
    }
    return places;
}

// The arguments with the number at `place` set to `image`.
VariantList WithNumber(const VariantList& arguments, const NumberPlace& place, const std::vector<uint8_t>& image)
{
    VariantList changed = arguments;
    Variant& value = changed.Get(place.argument);
    const float f = testsupport::SweptFloat(image);
    const int64_t n = testsupport::SweptInteger(place.kind, image);
    if (place.missingAs == kVariantInt32)
        value.SetInt32(static_cast<int32_t>(n));
    else if (place.missingAs == kVariantFloat)
        value.SetFloat(f);
    switch (place.missingAs != kVariantUnset ? kVariantUnset : value.GetType()) {
    case kVariantInt32: value.SetInt32(static_cast<int32_t>(n)); break;
    case kVariantUint32: value.SetUint32(static_cast<uint32_t>(n)); break;
    case kVariantFloat: value.SetFloat(f); break;
    case kVariantVector2: {
        CL_Vec2<float> v = value.GetVector2();
        (place.component == 0 ? v.x : v.y) = f;
        value.SetVector2(v);
        break;
    }
    case kVariantVector3: {
        CL_Vec3 v = value.GetVector3();
        (place.component == 0 ? v.x : place.component == 1 ? v.y : v.z) = f;
        value.SetVector3(v);
        break;
    }
    case kVariantRect: {
        CL_Rect<float> r = value.GetRect();
        float* sides[] = {&r.left, &r.top, &r.right, &r.bottom};
        *sides[place.component] = f;
        value.SetRect(r);
        break;
    }
    case kVariantString: {
        std::string text = value.GetString();
        text.replace(place.textStart, place.textLength, testsupport::SweptText(place.kind, image));
        value.SetString(text);
        break;
    }
    default:
        break;
    }
    return changed;
}

class ServerFunctionNumbersTest : public testsupport::ServerFunctionFloodTest {
protected:
    // Only the frames after the swept calls are drawn: those that set a row up and take it back need not be.
    ServerFunctionNumbersTest() { DrawEveryFrame(false); }
    ~ServerFunctionNumbersTest() override
    {
        std::cout << "Swept " << m_sweep.Count() << " numeric fields of the server-callable functions' arguments\n";
    }

    // The other player (spawned again, as a row may have removed it), and what the row needs. The
    // world stays where it can: one entered again over a dialog the last row left open is laid out
    // without the HUD bar's menu controls, which the tree check counts.
    void PrepareFor(const FloodRow& row)
    {
        // A row that leaves the world (for the world select menu) is followed by a world entered again.
        if (!GameLogic()->GetWorld() || !GameLogic()->GetLocalPlayer())
            EnterWorld();
        testsupport::SendDemoSpawn(m_server, kOtherNetID, "Other", 96.0f, 64.0f, false);
        ASSERT_TRUE(AnswersPing()) << "the world before " << row.function;
        ASSERT_NE(OtherAvatar(), nullptr) << "the other player, spawned again before " << row.function;
        if (row.prepare)
            row.prepare(*this);
        ASSERT_TRUE(AnswersPing()) << "what " << row.function << " needs";
        Settle();
    }

    // What the row's calls opened or set goes, as its flood takes it back: its opposite, then what
    // the player does to close what it opened.
    void LeaveAsFound(const FloodRow& row)
    {
        if (row.opposite)
            Send(*row.opposite, row.receiver, 1);
        Settle();
        if (row.undo)
            row.undo(*this);
        Settle();
    }

    // The player closes what still stands over the world, the newest first: a pop-up by its cancel
    // (or its one way on), a screen by its own button that leaves it, else the back key; the server
    // answers the way back of the store and the community hub to their first pages, as a game server
    // does.
    void CloseWhatStands()
    {
        constexpr int kMostPresses = 8;
        for (int press = 0; press < kMostPresses && (GetScreensOverWorld().IsModalOpen() || IsPopUpStanding()); ++press) {
            if (!PressAPopUpsWayOut() && !PressALeavingButton())
                PressBackKey();
            Settle();
            AnswerTheWaysBack();
        }
    }

    static bool PressAPopUpsWayOut()
    {
        Entity* popUp = IsPopUpStanding() ? GetEntityRoot()->GetEntityByName("PopUpMenu") : nullptr;
        if (!popUp)
            return false;
        Entity* wayOut = popUp->GetEntityByName("cancel");
        for (Entity* child : popUp->GetChildren()) {
            if (!wayOut && child->GetName() != "url" && child->GetShared()->GetFunctionIfExists("OnButtonSelected"))
                wayOut = child;
        }
        if (!wayOut)
            return false;
        PressButton(wayOut);
        return true;
    }

    // The pages of the store's and the community hub's way back, as the demo's server answers them.
    struct WayBack {
        const char* asked;
        const char* function;
        std::string (*page)(const std::string& name);
    };
    static constexpr WayBack kWaysBack[] = {
        {"action|storenavigate\nitem|", "OnStoreRequest",
         [](const std::string& name) { return testsupport::DemoStorePage(name); }},
        {"action|communitytabs\ntype|", "OnCommunityHubRequest",
         [](const std::string& name) { return testsupport::DemoHubPage(name); }},
    };

    void AnswerTheWaysBack()
    {
        const std::vector<testsupport::ReceivedMessage>& received = m_server.GetReceived();
        for (; m_waysBackSeen < received.size(); ++m_waysBackSeen) {
            const std::string text = received[m_waysBackSeen].Text();
            for (const WayBack& way : kWaysBack) {
                const size_t start = std::strlen(way.asked);
                if (text.rfind(way.asked, 0) != 0)
                    continue;
                const std::string page = text.substr(start, text.find('\n', start) - start);
                Send(FloodCall{way.function, testsupport::FloodArguments({VariantFromString(way.page(page))})},
                     testsupport::FloodReceiver::kGameLogic, 1);
                Settle();
            }
        }
    }

    static bool PressALeavingButton()
    {
        const std::vector<std::string> standing = GetScreensOverWorld().StandingNames();
        for (const OverWorldScreen kind : AllOverWorldScreens()) {
            if (standing.empty() || standing.back() != OverWorldScreenName(kind))
                continue;
            Entity* screen = GetScreensOverWorld().Find(kind);
            for (const char* name : {"Back", "Close", "Cancel"}) {
                if (Entity* button = screen ? screen->GetEntityByName(name) : nullptr) {
                    PressButton(button);
                    return true;
                }
            }
        }
        return false;
    }

    void DrawnFrame()
    {
        DrawEveryFrame(true);
        Frame();
        DrawEveryFrame(false);
    }

    size_t m_waysBackSeen = 0;
    testsupport::FieldSweep m_sweep{{.frame = [this] { DrawnFrame(); },
                                     .answersPing = [this] { return AnswersPing(); },
                                     .treeIsWhole = [this](bool inWorld) { return TreeIsWhole(inWorld); },
                                     .logic = [this] { return GameLogic(); },
                                     .undrawnFrame = [this] { Frame(); }}};
};

TEST_P(ServerFunctionNumbersTest, EachNumberOfEachFunctionAtTheEndsOfItsType)
{
    const std::string& variables = GetParam().serverVariables;
    LogOn(variables);
    EnterWorld();
    std::vector<std::string> movingTheSession;
    for (const FloodRow& row : AllFunctionRows()) {
        if (row.serverVariables != variables)
            continue;
        if (row.session != FloodSession::kKept) {
            movingTheSession.push_back(row.function);
            continue;
        }
        SCOPED_TRACE(row.function);
        PrepareFor(row);
        if (HasFatalFailure())
            return;
        const VariantList arguments = SweptArguments(row);
        const TextReader* reader = TextReaderOf(row);
        m_sweep.SetConcerned(FiguresSetBy(row.function));
        std::set<std::string> sweptFields;
        for (const NumberPlace& place : NumbersOf(arguments, reader)) {
            m_sweep.SetWorldMayBeLeft(LeavesTheWorld(row, place));
            const KeptLogonNumber* kept = KeptLogonNumberOf(row, place.key);
            m_sweep.SetValueCheck(kept ? std::function<::testing::AssertionResult(double)>([this, kept](double sent) {
                return KeepsAsMeant(*kept, GameLogic(), sent);
            })
                                       : nullptr);
            const ::testing::AssertionResult swept = m_sweep.Sweep(row.function + ": " + place.what, place.kind, [&](const std::vector<uint8_t>& image) {
                Send(FloodCall{row.function, WithNumber(arguments, place, image)}, row.receiver, 1);
            });
            ASSERT_TRUE(swept) << row.function << ": " << place.what;
            sweptFields.insert(place.key);
            sweptFields.insert(place.key + "|" + std::to_string(place.piece));
        }
        m_sweep.SetValueCheck(nullptr);
        for (const char* textReader : reader ? reader->readers : decltype(reader->readers){}) {
            if (textReader) {
                EXPECT_TRUE(m_sweep.EveryKeyHeardSwept(textReader, sweptFields)) << row.function;
            }
        }
        LeaveAsFound(row);
        CloseWhatStands();
        // What the row's calls kept (a freeze, a dialog) the opposite or the player's close has ended.
        ASSERT_TRUE(m_sweep.WalkComesBack(row.function + " taken back and its screens closed"));
    }
    EXPECT_TRUE(m_sweep.Finish());
    for (const std::string& function : movingTheSession)
        std::cout << "Swept on a client of its own, as its call moves the session: " << function << "\n";
}

INSTANTIATE_TEST_SUITE_P(Functions, ServerFunctionNumbersTest, ::testing::ValuesIn(OneRowForEachLogon()), LogonName);

std::vector<FloodRow> RowsMovingTheSession()
{
    std::vector<FloodRow> rows;
    for (const FloodRow& row : AllFunctionRows()) {
        if (row.session != FloodSession::kKept)
            rows.push_back(row);
    }
    return rows;
}

// The numbers a call that moves the session carries, but for those written in the server's address: the
// client hands that text to the resolver, which reads it as a name or an address of its own (and one
// of them, "1.0.1", names a host on the internet). Under the address sanitizer, where each call costs a
// connection made again, the arguments the row leaves out are swept as its first one only.
std::vector<NumberPlace> NumbersOfAMove(const VariantList& arguments)
{
    std::vector<NumberPlace> places;
    bool leftOutSwept = false;
    for (const NumberPlace& place : NumbersOf(arguments)) {
        if (place.textLength > 0)
            continue;
        if (place.missingAs != kVariantUnset && testsupport::SanitizedBuild()) {
            if (leftOutSwept && place.argument != places.back().argument)
                continue;
            leftOutSwept = true;
        }
        places.push_back(place);
    }
    return places;
}

// Each function that moves the session on a client of its own: after each call the client must find
// its way back into a world as the player would, within the time-outs of a move and a reconnect.
class SessionMovingNumbersTest : public ServerFunctionNumbersTest {
protected:
    // Frames of this length while the client only waits (a connect, the time-outs of a move).
    static constexpr uint32_t kWaitFrameMs = 100;
    // A refused move's connect and logon time-outs and the reconnect's wait, with room to spare.
    static constexpr int kWayOutFrames = 300;

    // The call, with the ping after it in the same stream; then frames until the client stands in a
    // world again: the ping answered on the connection it kept, or (the session moved) its login at the
    // server, where the player presses what the screen it stands on offers (the online menu's Connect,
    // a stopped connect screen's Cancel) on the way. False, saying where it stood, when it never did.
    ::testing::AssertionResult CallAndFindTheWayBack(const FloodRow& row, const VariantList& arguments, bool portSwept)
    {
        const size_t logins = CountTexts("requestedName|");
        const size_t connects = m_server.GetConnectCount();
        Send(FloodCall{row.function, arguments}, row.receiver, 1, portSwept ? -1 : row.portArgument);
        const uint32_t challenge = m_nextChallenge++;
        m_server.SendPing(challenge);
        for (int frame = 0; frame < kWayOutFrames; ++frame) {
            Frame(kWaitFrameMs);
            const SessionState state = GameLogic()->GetSessionPlace().GetState();
            if (CountTexts("requestedName|") > logins) {
                ++m_ways.loggedOnAgain;
                return EnterTheWorldAgain();
            }
            if (state == SessionState::kPlaying && m_server.GetConnectCount() == connects && PingAnswered(challenge)) {
                ++m_ways.kept;
                return ::testing::AssertionSuccess();
            }
            if (state == SessionState::kOffline && testsupport::PressOnScreen("OnlineMenu", "Start"))
                ++m_ways.connectPressed;
            else if (state == SessionState::kStopped && testsupport::PressOnScreen("InitConnection", "Cancel"))
                ++m_ways.cancelPressed;
        }
        return ::testing::AssertionFailure() << "the client found no way back: it stands "
                                             << SessionStateName(GameLogic()->GetSessionPlace().GetState());
    }

private:
    bool PingAnswered(uint32_t challenge) const
    {
        for (const testsupport::ReceivedMessage& message : m_server.GetReceived()) {
            if (message.type != NET_MESSAGE_ZEZU_PACKET)
                continue;
            const ZezuUpdatePacket packet = message.Packet();
            if (packet.packetType == ZEZU_PING_ANSWER && static_cast<uint32_t>(packet.targetNetID) == PingChallengeAnswer(challenge))
                return true;
        }
        return false;
    }

    // Challenges of their own, apart from the fixture's pings.
    uint32_t m_nextChallenge = 0x70000;

protected:
    // How the calls ended: the session kept, or moved and logged on again, with the presses on the way.
    struct Ways {
        size_t kept = 0;
        size_t loggedOnAgain = 0;
        size_t connectPressed = 0;
        size_t cancelPressed = 0;
    } m_ways;
};

TEST_P(SessionMovingNumbersTest, EachNumberAtTheEndsOfItsTypeLeavesAWayBack)
{
    const FloodRow& row = GetParam();
    LogOn(row.serverVariables);
    EnterWorld();
    PrepareFor(row);
    if (HasFatalFailure())
        return;
    for (const NumberPlace& place : NumbersOfAMove(row.value)) {
        const bool portSwept = place.argument == row.portArgument && place.missingAs == kVariantUnset;
        const ::testing::AssertionResult swept = m_sweep.Sweep(row.function + ": " + place.what, place.kind, [&](const std::vector<uint8_t>& image) {
            EXPECT_TRUE(CallAndFindTheWayBack(row, WithNumber(row.value, place, image), portSwept))
                << row.function << ": " << place.what << " = " << testsupport::DescribeSweptBytes(place.kind, image);
        });
        ASSERT_TRUE(swept) << row.function << ": " << place.what;
        if (HasFailure())
            return;
    }
    EXPECT_TRUE(m_sweep.Finish());
    std::cout << row.function << ": " << m_ways.kept << " calls kept the session, " << m_ways.loggedOnAgain
              << " moved it and logged on again (the online menu's Connect pressed " << m_ways.connectPressed
              << " times, a stopped connect screen's Cancel " << m_ways.cancelPressed << " times)\n";
}

INSTANTIATE_TEST_SUITE_P(MovingTheSession, SessionMovingNumbersTest, ::testing::ValuesIn(RowsMovingTheSession()),
                         testsupport::FloodRowName);

}  // namespace
