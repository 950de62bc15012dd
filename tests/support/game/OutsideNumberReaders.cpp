// The rows of the readers of numbers from outside; see OutsideNumberReaders.h.
#include "tests/support/game/OutsideNumberReaders.h"

#include <algorithm>
#include <iterator>
#include <string_view>

namespace testsupport {

namespace {

// The first text of a row is a lookup key, compared character for character with the name a read
// reports, so renaming a reader's file or function means changing its row too. The second text is
// for people: nothing here compares it, and a row that begins with "none" satisfies the lookup
// like the others.
constexpr OutsideNumberReaderRow kReaders[] = {
    // The texts the server's functions carry (ServerFunctionNumbersTest: each number in them).
    {"NetAvatarSpawn.cpp SpawnNetAvatar", "ServerFunctionNumbersTest: OnSpawn's text"},
    {"GameLogicSpawnFunctions.cpp OnSpawn", "ServerFunctionNumbersTest: OnSpawn's text"},
    {"GameLogicSpawnFunctions.cpp OnRemoveAvatar", "ServerFunctionNumbersTest: OnRemove's text"},
    {"WorldSelectMarkup.cpp ReadWorldSelectMarkup", "ServerFunctionNumbersTest: OnRequestWorldSelectMenu's mark-up"},
    {"GameLogicLogonFunctions.cpp ApplyServerVariable", "ServerFunctionNumbersTest: the logon's server variables"},
    {"TradeMenu.cpp ParseTradeData", "ServerFunctionNumbersTest: OnTradeStatus's data"},
    {"PveNpcManager.cpp OnUpdatePveNpc", "ServerFunctionNumbersTest: OnUpdatePVENPC's text"},
    {"NetAvatarServerState.cpp OnFactionDataChanged", "ServerFunctionNumbersTest: OnFactionDataChanged's text"},
    {"ChatPrefixes.cpp StripCPPrefix", "ServerFunctionNumbersTest: OnConsoleMessage's tags"},
    {"ChatPrefixes.cpp StripPLPrefix", "ServerFunctionNumbersTest: OnConsoleMessage's tags"},
    {"TextReplacementDictionary.cpp LoadTextReplacements", "ServerFunctionNumbersTest: OnEmoticonDataChanged's text"},
    {"IdValueLists.cpp ReadIdValuePairs", "ServerFunctionNumbersTest: OnTransmutateLinkDataModified's text"},
    {"IdValueLists.cpp ParseIdValueLists", "ServerFunctionNumbersTest: OnTransmutateLinkDataModified's text"},
    // The game texts (TextNumbersSweepTest) and the texts records carry.
    {"GameLogicGameText.cpp GameTextWorldValidated", "TextNumbersSweepTest"},
    {"GameLogicGameText.cpp GameTextDelay", "TextNumbersSweepTest"},
    {"NumberTileCells.cpp NumberTileCellsOf", "WorldNumbersSweepTest.TheNumberTilesText"},
    // The item database's texts (the avatar lab's sweeps).
    {"GenericAvatarRenderObject.cpp AppendFrameCells", "ItemFrameListAvatarTest"},
    {"ItemVisualOptions.cpp ApplyKey", "ItemOptionAvatarTest"},
    // The mark-ups, each reader naming its numbers in a table of its own that its sweep takes.
    {"DialogMarkupNumbers.cpp ReadDialogInteger", "DialogNumbersSweepTest: the dialog reader's table"},
    {"DialogMarkupNumbers.cpp ReadDialogDecimal", "DialogNumbersSweepTest: the dialog reader's table"},
    {"StoreMarkup.cpp StoreNumber", "MarkupNumbersSweepTest.TheStoresMarkup"},
    {"StoreElements.cpp AddStoreLabel", "MarkupNumbersSweepTest.TheStoresLabelPlaces"},
    {"HelpMenu.cpp ParseGridMarkup", "MarkupNumbersSweepTest: the help and club rewards menus' mark-up"},
    {"CommunityHubMarkup.cpp HubNumber", "MarkupNumbersSweepTest.TheCommunityHubsMarkup"},
    {"EntityBuilder.cpp SetColorFromString", "the mark-ups' sweeps (ServerFunctionNumbersTest, DialogNumbersSweepTest): a colour's text"},
    // The ad kit's messages.
    {"AdChannelManager.cpp HandlePlacementEmpty", "AdChannelManagerTest.EachNumberOfTheKitsMessagesAtTheEndsOfItsType"},
    {"AdChannelManager.cpp HandleTextureInfo", "AdChannelManagerTest.EachNumberOfTheKitsMessagesAtTheEndsOfItsType"},
    {"AdChannelManager.cpp HandleTextureError", "AdChannelManagerTest.EachNumberOfTheKitsMessagesAtTheEndsOfItsType"},
    // The replies of web servers, held as they are read.
    {"ServerDataReply.cpp ReadReplyEntry", "ServerDataReplyTest: a port outside 1 to 65535 is not connected to"},
    {"ServerDataReply.cpp ParseServerDataReply", "ServerDataReplyTest: malformed numbers read as 0"},
    {"HttpReplyHeader.cpp ParseHttpReplyHeader", "URLUtilsTest.ReplyHeadersGiveTheirStatusLengthAndLocation"},
    // A dialog's embedded data, of which only whether its number is 0 counts.
    {"DialogTurnClock.cpp EmbeddedDataAsksForClock", "DialogTurnClockTest.OnlyAnActionLineSecondWithoutANumberStartsTheClock"},
    // An item's frame list on a world tile, each entry two whole numbers naming a cell of the sheet or none.
    {"WorldTileCell.cpp FrameListCell", "WorldTileCellTest: a frame list's entries"},
    // No number from outside: the client's own texts, read back.
    {"DialogMarkupParser.cpp DecodeDialogValue", "none: the tokens of the dialog reader's own table"},
    {"TrackHandlerComponent.cpp ReadEventType", "none: the client's own tracking texts"},
    {"DeviceIdentifiers.cpp GetNetworkAddressKeyPath", "none: the client's own device hash"},
    {"DeviceIdentifiers.cpp GetNetworkAddressValueName", "none: the client's own device hash"},
    {"PendingOrders.cpp GetFirstPendingOrder", "none: the names of the orders the client saved"},
    {"ServerDataReply.cpp ParseServerDataAddress", "none: the server-data address the player gives the client"},
};

}  // namespace

// The pointer leads into the constant table, so it stays valid for the whole run and the caller
// must not free it.
const OutsideNumberReaderRow* FindOutsideNumberReader(const std::string& reader)
{
    // `reader` is a std::string, so this compares the characters and not the addresses. The match
    // is exact: a file name without its function finds nothing.
    const auto found = std::find_if(std::begin(kReaders), std::end(kReaders),
                                    [&](const OutsideNumberReaderRow& row) { return reader == row.reader; });
    return found == std::end(kReaders) ? nullptr : found;
}

::testing::AssertionResult EveryReaderHeardHasARow(const KeysHeard& heard)
{
    // The map is sorted by reader, so with several unknown readers the first by name is reported.
    // An empty map passes, so this alone does not show that anything was read.
    for (const auto& [reader, keys] : heard) {
        // Taking the first key needs a set that is not empty. Maps from OutsideNumberReadsHeard
        // keep to that, since Read adds a reader and its key together; a map built by hand must do
        // the same.
        if (!FindOutsideNumberReader(reader))
            return ::testing::AssertionFailure() << reader << " read the number of \"" << *keys.begin()
                                                 << "\" and has no row among the readers of numbers from outside "
                                                    "(OutsideNumberReaders.cpp)";
    }
    return ::testing::AssertionSuccess();
}

::testing::AssertionResult EveryKeyHeardSwept(const KeysHeard& heard, const std::string& reader,
                                              const std::set<std::string>& swept)
{
    const auto found = heard.find(reader);
    // Silence is a failure: a sweep whose texts never reached the reader would otherwise pass with
    // no key to miss.
    if (found == heard.end())
        return ::testing::AssertionFailure() << "the sweep never heard " << reader << " read a number";
    std::string missing;
    // Compared one way only: a swept key that the reader never read is not reported. Missing keys
    // are gathered first so that one failure names them all.
    for (const std::string& key : found->second) {
        // Heard "a", "b" and "c" with only "b" swept gives "a", "c", each in quotes. Reads without
        // a key count too: an empty key that was heard must be among those swept.
        if (swept.count(key) == 0)
            missing += (missing.empty() ? "\"" : ", \"") + key + "\"";
    }
    if (!missing.empty())
        return ::testing::AssertionFailure() << reader << " reads " << missing << ", never swept";
    return ::testing::AssertionSuccess();
}

// Installing this listener hands back the one it replaces, which is kept for passing reads on and
// for putting back at the end.
OutsideNumberReadsHeard::OutsideNumberReadsHeard() : m_previous(SetOutsideNumberListener(this)) {}

// Puts back the listener found at construction, whatever is installed now. Nested listeners must
// therefore end in the reverse order of their making; otherwise an inner one would put back an
// outer one that is already gone.
OutsideNumberReadsHeard::~OutsideNumberReadsHeard() { SetOutsideNumberListener(m_previous); }

// Can be called from several threads at once, so the keys are touched only under the lock.
void OutsideNumberReadsHeard::Read(const OutsideNumberRead& read)
{
    {
        // The inner block frees the lock before the read is passed on, so the previous listener's
        // work is never done while this mutex is held.
        const std::lock_guard<std::mutex> lock(m_mutex);
        // The first read of a reader creates its set, and the set drops repeats: a key read a
        // thousand times is held once.
        m_keys[read.reader].insert(read.key);
    }
    // Each listener passes the read to the one before it, down to the first installed, whose
    // previous listener may be null.
    if (m_previous)
        m_previous->Read(read);
}

// Gives a copy made under the lock, so a caller can walk it while other threads go on reading.
// Reads heard after the call are not in it, so take it once the sweep's values have been handled.
KeysHeard OutsideNumberReadsHeard::Keys() const
{
    const std::lock_guard<std::mutex> lock(m_mutex);
    return m_keys;
}

}  // namespace testsupport
