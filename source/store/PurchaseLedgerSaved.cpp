// The purchase ledger's saved form, its journal in save.dat (promise 1), written by Serialize and read by
// ReadBack, each in one function: one line a record, "id|state|product|receipt digest|flags|kept receipt"
// (flags: "o" a kept word said already owned, "g" a payment whose own word may still come, "u" a
// purchase whose word may have come as another's, "c" a purchase whose player was told it is being
// checked; the kept receipt in upper-case hexadecimal), for a purchase saved waiting with "|asked at",
// its moment by the wall clock in milliseconds (a line without it, as the build before this one wrote,
// reads as one whose moment is not known), and "history-owed" where a list was owed or wanted when it
// was written. The build before this one wrote
// some records in four fields, naming a receipt by a 16-digit fingerprint, with lines of its own beside
// them: its records are read back as this form's, and what described only the lists of its run (which
// die with it) is passed over. See PurchaseLedger.h.
#include "source/store/PurchaseLedger.h"

#include "engine/core/Log.h"
#include "engine/core/VariantDB.h"
#include "engine/util/HashUtils.h"
#include "engine/util/NumberText.h"
#include "engine/util/TextUtils.h"
#include "source/store/IAPManager.h"
#include "source/store/PurchaseLedgerStates.h"

#include <algorithm>
#include <cstdio>
#include <iterator>
#include <limits>

using namespace purchasestates;

namespace {

constexpr size_t kRecordFields = 6;
constexpr size_t kTimedRecordFields = 7;
constexpr size_t kMaxMomentDigits = 15;
constexpr size_t kEarlierBuildsRecordFields = 4;
constexpr const char* kListOwedLine = "history-owed";
constexpr size_t kReceiptDigestLength = 64;
constexpr size_t kMaxIdDigits = 10;
// The lines looked at: the ledger's size several times over, for the lines of the build before this one
// and damaged ones among them.
constexpr size_t kMaxSavedLines = 2 * PurchaseLedger::kMaxOrderedRecords;
constexpr char kFlagOwnedWord = 'o';
constexpr char kFlagGuessed = 'g';
constexpr char kFlagChecking = 'c';
constexpr char kFlagUncertain = 'u';
// Read, never written: the build before this one marked a payment the history had listed so.
constexpr const char* kIgnoredFlags = "f";
// Lines of the build before this one that described only its run's lists (which die with it), or that
// the record lines themselves now say.
constexpr const char* kEarlierBuildsRunLines[] = {"form", "finished", "history-ends-owed", "history-unended",
                                                  "history-untaken", "paid-forgotten-owed"};
// The build before this one's lines of what it forgot past its size: a finished payment it still knew
// ("paid-forgotten|product|digest") and lapsed purchases it only counted, of a product
// ("lapsed-forgotten-of|product|count") and in all ("lapsed-forgotten|count"). Read back as records.
constexpr const char* kForgottenPaidLine = "paid-forgotten";
constexpr const char* kForgottenLapsedOfLine = "lapsed-forgotten-of";
constexpr const char* kForgottenLapsedLine = "lapsed-forgotten";
constexpr const char* kCheckingLine = "checking";
// The variables the build before this one kept beside the ledger for a run of an earlier build.
constexpr const char* kEarlierBuildsVars[] = {"purchaseDigests", "purchaseListsOwed", "purchasesPaidKnown",
                                              "openPurchase"};

bool IsHexOfLength(const std::string& text, size_t length, const char* digits)
{
    return text.size() == length && text.find_first_not_of(digits) == std::string::npos;
}

bool IsSavedReceiptKey(const std::string& text)
{
    return text.empty() || IsHexOfLength(text, kReceiptDigestLength, "0123456789ABCDEF") ||
           IsHexOfLength(text, kReceiptFingerprintLength, "0123456789abcdef");
}

// Upper-case hexadecimal text back into bytes; false for anything else.
bool HexToText(const std::string& hex, std::string* text)
{
    if (hex.size() % 2 != 0 || hex.find_first_not_of("0123456789ABCDEF") != std::string::npos)
        return false;
    const auto digit = [](char c) { return c <= '9' ? c - '0' : c - 'A' + 10; };
    text->clear();
    for (size_t i = 0; i < hex.size(); i += 2)
        *text += static_cast<char>(digit(hex[i]) * 16 + digit(hex[i + 1]));
    return true;
}

// The state a saved record is read back in: a purchase whose screen had still to record its order
// waits for the platform's word on it again.
PurchaseState SavedState(PurchaseState state)
{
    return (StateBit(state) & kWaitingForScreen) != 0 ? PurchaseState::Asked : state;
}

bool ParseState(const std::string& name, PurchaseState* state)
{
    const auto found =
        std::find_if(std::begin(kStateNames), std::end(kStateNames), [&](const char* known) { return name == known; });
    if (found == std::end(kStateNames))
        return false;
    *state = static_cast<PurchaseState>(found - std::begin(kStateNames));
    return true;
}

// A whole decimal number from 1 up to `max`.
bool ParseCount(const std::string& text, uint64_t max, uint64_t* number)
{
    if (text.empty() || text.size() > kMaxIdDigits || text.find_first_not_of("0123456789") != std::string::npos)
        return false;
    *number = std::stoull(text);
    return *number >= 1 && *number <= max;
}

bool ParseId(const std::string& text, uint32_t* id)
{
    uint64_t number = 0;
    if (!ParseCount(text, std::numeric_limits<uint32_t>::max(), &number))
        return false;
    *id = static_cast<uint32_t>(number);
    return true;
}

bool ParseFlags(const std::string& text, PurchaseLedger::Record* record)
{
    for (char flag : text) {
        if (flag == kFlagOwnedWord)
            record->word = PurchaseResult::AlreadyOwned;
        else if (flag == kFlagGuessed)
            record->guessed = true;
        else if (flag == kFlagChecking)
            record->checking = true;
        else if (flag == kFlagUncertain)
            record->uncertain = true;
        else if (std::string(kIgnoredFlags).find(flag) == std::string::npos)
            return false;
    }
    return true;
}

// A waiting purchase's wall-clock moment, 0 where it is not known or the text is no moment (a damaged
// field costs the record nothing: it holds buying up for a minute from the start).
int64_t ParseMoment(const std::string& text, uint32_t id)
{
    if (text.empty() || text.size() > kMaxMomentDigits || text.find_first_not_of("0123456789") != std::string::npos) {
        LogMessage("The saved moment \"%.20s\" of purchase %u is damaged; it waits a minute from this start",
                   text.c_str(), id);
        return 0;
    }
    return std::stoll(text);
}

// A record's line, of this form (with or without its moment) or the build before this one's four fields,
// whole, into `record`.
bool ParseRecordLine(const std::vector<std::string>& fields, PurchaseLedger::Record* record)
{
    if (fields.size() != kRecordFields && fields.size() != kTimedRecordFields &&
        fields.size() != kEarlierBuildsRecordFields)
        return false;
    if (!ParseId(fields[0], &record->id) || !ParseState(fields[1], &record->state) ||
        (!fields[2].empty() && !IAPManager::IsProductId(fields[2])) || !IsSavedReceiptKey(fields[3]))
        return false;
    record->productId = fields[2];
    record->receiptKey = fields[3];
    if (fields.size() == kEarlierBuildsRecordFields)
        return record->state != PurchaseState::Unsettled;
    if (!ParseFlags(fields[4], record) || (record->guessed && !InStates(*record, kOrdered)) ||
        (record->checking && !InStates(*record, kUnanswered) && !record->guessed))
        return false;
    if (fields.size() == kTimedRecordFields && InStates(*record, kOpenStates))
        record->askedAtWall = ParseMoment(fields[6], record->id);
    if (record->state != PurchaseState::Unsettled)
        return fields[5].empty() && record->word == PurchaseResult::None;
    if (record->word == PurchaseResult::None)
        record->word = PurchaseResult::Purchased;
    // A kept word without a receipt: an item state (with its product) or a result (without one).
    if (fields[5].empty())
        return record->receiptKey.empty();
    // A kept result: its whole receipt, which its digest names, and no product yet.
    return record->productId.empty() && fields[5].size() <= 2 * PurchaseLedger::kMaxKeptReceiptBytes &&
           HexToText(fields[5], &record->receipt) && !record->receipt.empty() &&
           PurchaseLedger::ReceiptKey(record->receipt) == record->receiptKey;
}

std::string FlagsOf(const PurchaseLedger::Record& record, bool keepsState)
{
    std::string flags;
    if (record.state == PurchaseState::Unsettled && record.word == PurchaseResult::AlreadyOwned)
        flags += kFlagOwnedWord;
    if (record.guessed && keepsState)
        flags += kFlagGuessed;
    if (record.checking)
        flags += kFlagChecking;
    if (record.uncertain && record.state != PurchaseState::Unsettled)
        flags += kFlagUncertain;
    return flags;
}

// The lines of the saved variable `name`, each to `read`, at most kMaxSavedLines: whether it held no more.
template <typename Read> bool ForEachSavedLine(VariantDB& settings, const char* name, Read read)
{
    Variant* saved = settings.GetVarIfExists(name);
    const std::string text = saved && saved->GetType() == kVariantString ? saved->GetString() : std::string();
    size_t lines = 0;
    for (size_t start = 0; start < text.size();) {
        const size_t end = std::min(text.find('\n', start), text.size());
        const std::string line = text.substr(start, end - start);
        start = end + 1;
        if (++lines > kMaxSavedLines) {
            LogMessage("The saved \"%s\" holds more than its bound of %zu lines; the rest are left out", name,
                       kMaxSavedLines);
            return false;
        }
        read(line);
    }
    return true;
}

// How long, by the wall clock, purchase `record`, read back waiting, has waited since it was asked, up
// to its minute (a restart does not start its minute again, so restarts cannot hold buying up for
// longer). Where its moment is not known, or lies ahead of now (the clock was set back), it is taken as
// asked now: it holds for a minute from this start, and a later start counts from this one.
uint32_t WaitedBeforeStart(PurchaseLedger::Record& record, int64_t wallNow)
{
    if (record.askedAtWall <= 0 || record.askedAtWall > wallNow) {
        record.askedAtWall = wallNow;
        return 0;
    }
    return static_cast<uint32_t>(std::min<int64_t>(wallNow - record.askedAtWall, PurchaseLedger::kLapseMs));
}

}  // namespace

std::string purchasestates::ReceiptFingerprint(const std::string& receipt)
{
    if (receipt.empty())
        return {};
    char text[kReceiptFingerprintLength + 1];
    std::snprintf(text, sizeof(text), "%016llx", static_cast<unsigned long long>(Fnv1a64(receipt)));
    return text;
}

std::string PurchaseLedger::Serialize() const
{
    std::string text;
    if (ListOwed() || m_historyWanted)
        text += std::string(kListOwedLine) + "\n";

    for (const Record& record : m_records) {
        // A receipt whose order was never made names no order after a restart.
        const PurchaseState saved = SavedState(record.state);
        const bool keeps = saved == record.state;
        text.append(std::to_string(record.id)).append("|").append(PurchaseStateName(saved)).append("|");
        text.append(record.productId).append("|");
        if (keeps)
            text.append(record.receiptKey);
        text.append("|");
        text.append(FlagsOf(record, keeps)).append("|");
        if (record.state == PurchaseState::Unsettled)
            text.append(BytesToHexString(reinterpret_cast<const uint8_t*>(record.receipt.data()),
                                         record.receipt.size()));
        if ((StateBit(saved) & kOpenStates) != 0 && record.askedAtWall > 0)
            text.append("|").append(std::to_string(record.askedAtWall));
        text.append("\n");
    }
    return text;
}


void PurchaseLedger::ReadBack(VariantDB& settings, uint32_t now, int64_t wallNow)
{
    *this = PurchaseLedger();
    m_startUnlisted = true;
    uint32_t newest = 0;
    std::vector<uint32_t> checkingIds;
    // Records to number once every saved id is known: a paid receipt under an id said twice, and what
    // the build before this one forgot.
    std::vector<Record> renumbered;
    uint64_t forgottenLapsed = 0;
    // A line left out may have been a purchase that waits, or a word kept: the history settles what it was.
    bool leftOut = false;
    const bool readWhole = ForEachSavedLine(settings, kSavedLedgerVar, [&](const std::string& line) {
        const std::vector<std::string> fields = SplitString(line, "|");
        uint32_t id = 0;
        uint64_t count = 0;
        Record forgotten;
        if (line == kListOwedLine) {
            m_startOwed = true;
        } else if (fields.size() == 2 && fields[0] == kCheckingLine && ParseId(fields[1], &id)) {
            checkingIds.push_back(id);
        } else if (std::find(std::begin(kEarlierBuildsRunLines), std::end(kEarlierBuildsRunLines), fields[0]) !=
                   std::end(kEarlierBuildsRunLines)) {
            // Said by the records now, or of lists that died with that build's run.
        } else if (fields.size() == 3 && fields[0] == kForgottenPaidLine && IAPManager::IsProductId(fields[1]) &&
                   !fields[2].empty() && IsSavedReceiptKey(fields[2])) {
            forgotten.productId = fields[1];
            forgotten.state = PurchaseState::Ordered;
            forgotten.receiptKey = fields[2];
            renumbered.push_back(forgotten);
        } else if (fields.size() == 3 && fields[0] == kForgottenLapsedOfLine && IAPManager::IsProductId(fields[1]) &&
                   ParseCount(fields[2], kMaxHeldRecords, &count)) {
            forgotten.productId = fields[1];
            forgotten.state = PurchaseState::Lapsed;
            renumbered.insert(renumbered.end(), count, forgotten);
            forgottenLapsed -= std::min(forgottenLapsed, count);
        } else if (fields.size() == 2 && fields[0] == kForgottenLapsedLine &&
                   ParseCount(fields[1], kMaxHeldRecords, &count)) {
            forgottenLapsed = count;
        } else if (Record record; !ParseRecordLine(fields, &record)) {
            LogMessage("The saved purchase record \"%.40s\" is damaged; it is left out", line.c_str());
            leftOut = true;
        } else if (Find(record.id)) {
            // A paid receipt saved under an id said twice keeps its receipt, under an id of its own once
            // every id is known; anything else said twice is left out.
            const bool paid = InStates(record, kOrdered) && !record.receiptKey.empty();
            LogMessage("The saved purchase record \"%.40s\" repeats an id; %s", line.c_str(),
                       paid ? "its receipt is kept under a new one" : "it is left out");
            if (paid && renumbered.size() < kMaxOrderedRecords)
                renumbered.push_back(std::move(record));
            else
                leftOut = true;
        } else if (!MakeRoomWhileReading(record, line)) {
            leftOut = true;
        } else {
            // Held to the ledger's bound, however long the saved text: what no later word concerns makes
            // the room first, and where none can, the record is left out and the lines after it still read.
            record.state = SavedState(record.state);
            // One purchase waits at a time: a second one saved waiting has lapsed.
            if (InStates(record, kOpenStates) && Open())
                record.state = PurchaseState::Lapsed;
            newest = std::max(newest, record.id);
            m_records.push_back(std::move(record));
        }
    });
    // Only a purchase still unsettled waits for its outcome: a line naming another (a hostile save's)
    // would have the player told the outcome of a purchase never checked.
    for (const uint32_t id : checkingIds) {
        if (Record* record = FindRecord(id); record && InStates(*record, kUnanswered))
            record->checking = true;
        else
            LogMessage("The saved purchase being checked (%u) is no purchase that waits; it is left out", id);
    }
    Record lapsed;
    lapsed.state = PurchaseState::Lapsed;
    renumbered.insert(renumbered.end(), std::min<uint64_t>(forgottenLapsed, kMaxHeldRecords), lapsed);
    m_nextId = newest == std::numeric_limits<uint32_t>::max() ? 1 : newest + 1;
    for (Record& record : renumbered) {
        if (!MakeRoomWhileReading(record, record.productId)) {
            leftOut = true;
            break;
        }
        record.id = NextId();
        m_records.push_back(std::move(record));
    }
    // What waits holds buying up for the rest of its own minute; the first list this run asks for settles
    // what it does not name; any purchase read back may own a kept word, and may take for its payment one
    // the disk never kept.
    for (Record& record : m_records) {
        record.askedAt = InStates(record, kOpenStates) ? now - WaitedBeforeStart(record, wallNow) : now;
        record.saidBefore = m_nextId;
        record.askedWhileListOwed = true;
        // A purchase that still waits may have had its word from the history before the restart cut
        // off its order: the platform says that word again only when the history is asked.
        m_historyWanted = m_historyWanted || record.checking ||
                          InStates(record, kOpenStates | StateBit(PurchaseState::Unsettled));
        // A purchase being checked may have had its word before a write failed (no start can tell): where
        // a payment of its product is held, that word may have been "already owned", which no list names,
        // so a list that names no payment of it does not say it was unpaid.
        if (record.checking && InStates(record, kUnanswered) && MayRepeatPayment(record.productId))
            record.uncertain = true;
    }
    m_historyWanted = m_historyWanted || m_startOwed || leftOut || !readWhole;
    for (const char* name : kEarlierBuildsVars) {
        if (settings.GetVarIfExists(name)) {
            LogMessage("The saved \"%s\" of the build before this one is no longer kept", name);
            settings.DeleteVariable(name);
        }
    }
}
