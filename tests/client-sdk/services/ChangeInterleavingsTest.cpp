// The interleavings of a host's change with its reads of every view on the change's list, through the library's public
// calls against the stand-in service at the services test server, which answers as a real service and connection do:
// seeded random walks of a read sent (its answer held at the service), the change sent (made as it arrives, its reply
// held; a repeat of it answered 404 or 409, the library's retries on), the change's end (answered, a server error, no
// reply within the library's time-out, which ends the held read too, cancelled once sent, with or without the
// cancelling thread held between the call's two ending steps while the host looks), a try broken off once sent (the
// held change's or read's connection cut, so that libcurl or the library sends it again), the read's answer let go, the
// caches emptied (a locale change, a regained focus, a resume from the suspended mode, which also cancels what runs),
// the host's look, a read the service fails on its own, the same change made by another client out of the library's
// sight, told by the notification service or not (where the service tells it), told again or after the change's own
// end, a gap in the notification connection (a maintenance notice or a lost connection, then the reconnection after its
// delay) in which nothing is told, and a logout with a login again (but where the login puts the change itself: the
// population data). After every step each look that ended is checked against what the service held while it looked: the
// view of before only while the change was not sent, the change's once the change read as ended; after a change made
// elsewhere, the change's once the library was told, its caches were emptied, its notification connection was open
// again (for a change the service tells) or the player logged in again (a cached view may show the state before until
// then), even for a read sent before the change and answered after it. Every walk ends with the host's look at every
// view on the change's list and the service's own state compared.
//
// Each view walks from a seed of its own, and the report of its walks says how many drew the four steps that need each
// other in order: a read sent, the change made elsewhere (told where the service tells it), the read's end and a look;
// every kind of step is dealt to the walks of every view. A walk of a club change starts in a space of its own that no
// walk before touched, so that a failing walk, shrunk, fails alone; the other changes' views are not kept by space, and
// their walks start from the caches emptied.
#include "tests/client-sdk/services/ServicesTestSupport.h"

#include "tests/support/ModelWalks.h"
#include "tests/support/SanitizedTurn.h"
#include "tests/support/client-sdk/CancelLatch.h"
#include "tests/support/client-sdk/ChangeCases.h"
#include "tests/support/client-sdk/LookAfterChange.h"
#include "tests/support/client-sdk/NotificationGap.h"
#include "tests/support/client-sdk/NotificationService.h"
#include "tests/support/client-sdk/NumberedGuid.h"

#include "corservices/core/http/HttpErrors.h"
#include "corservices/core/tasks/JobManager.h"
#include "corservices/services/facade/FacadeInternal.h"

#include <corservices/PlatformHelper.h>
#include <corservices/core/helpers/InstancesManager.h>
#include <corservices/services/club/ClubClient.h>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <functional>
#include <iostream>
#include <memory>
#include <optional>
#include <ostream>
#include <set>
#include <string>
#include <thread>
#include <utility>
#include <vector>

namespace {

using corservices::PlatformHelper;
using cstest::ServiceChangeCase;
using cstest::ServiceLook;
using cstest::StartedLook;

const cstest::SessionFixture kInterleavingSession;

enum class Ending { Answered, ServerError, TimedOut, CancelledOnceSent, CancelHeldBetweenItsEndingSteps };
enum class Emptying { LocaleChange, RegainedFocus, ResumeFromSuspended };

const char* endingName(Ending ending)
{
    switch (ending) {
    case Ending::Answered:
        return "answered";
    case Ending::ServerError:
        return "a server error";
    case Ending::TimedOut:
        return "no reply in time";
    case Ending::CancelledOnceSent:
        return "cancelled once sent";
    case Ending::CancelHeldBetweenItsEndingSteps:
        return "cancelled once sent, the cancel held between its ending steps with a look";
    }
    return "";
}

const char* emptyingName(Emptying emptying)
{
    switch (emptying) {
    case Emptying::LocaleChange:
        return "a locale change";
    case Emptying::RegainedFocus:
        return "a regained focus";
    case Emptying::ResumeFromSuspended:
        return "a resume from the suspended mode";
    }
    return "";
}

// How the service ends the change's request: a cancelled change was answered, too late for the host.
cstest::ChangeEnding serviceEnding(Ending ending)
{
    switch (ending) {
    case Ending::ServerError:
        return cstest::ChangeEnding::ServerError;
    case Ending::TimedOut:
        return cstest::ChangeEnding::TimedOut;
    case Ending::Answered:
    case Ending::CancelledOnceSent:
    case Ending::CancelHeldBetweenItsEndingSteps:
        break;
    }
    return cstest::ChangeEnding::Answered;
}

// A view as a failing walk names it: its path, and the text its GET holds where views share a path.
std::string viewNameOf(const ServiceLook& look)
{
    return look.path + (look.query.empty() ? "" : " (" + look.query + ")");
}

// The seed of a view's walks, apart from the run's: FNV-1a of its change's and its own name, the same on every
// machine.
std::uint64_t seedOffsetOf(const std::string& name)
{
    std::uint64_t hash = 14695981039346656037ull;
    for (const char c : name)
        hash = (hash ^ static_cast<unsigned char>(c)) * 1099511628211ull;
    return hash;
}

// The kinds of step, as the walks' tally names them.
const std::string kReadSent = "a read sent";
const std::string kChangeSent = "a change sent";
const std::string kChangeEnds = "the change's end";
const std::string kReadEnds = "a read's end";
const std::string kCachesEmptied = "the caches emptied";
const std::string kHostLooks = "the host's look";
const std::string kChangedElsewhere = "a change made elsewhere";
const std::string kTryBrokenOff = "a try broken off once sent";
const std::string kReadFails = "a read that fails on its own";
const std::string kToldAgain = "the change told again or after its end";
const std::string kConnectionClosed = "the notification connection closed";
const std::string kConnectionOpen = "the notification connection open again";
const std::string kLoggedInAgain = "a logout and a login again";
// What a change made elsewhere is noted as in a walk's steps, when the library was told of it.
const std::string kChangedElsewhereTold = "a change made elsewhere, told";

// Whether a walk's steps hold the four steps that need each other in order, with others between them.
bool holdsTheFourStepsInOrder(const std::vector<std::string>& steps, const ServiceChangeCase& change)
{
    const std::string inOrder[] = {kReadSent, change.notification.empty() ? kChangedElsewhere : kChangedElsewhereTold,
                                   kReadEnds, kHostLooks};
    std::size_t next = 0;
    for (const std::string& step : steps) {
        if (next < std::size(inOrder) && step == inOrder[next])
            ++next;
    }
    return next == std::size(inOrder);
}

// What the walk's commands need of the state: the test's own, from the inputs alone.
struct InterleavingModel {
    // The service tells this change to the session when another client makes it.
    bool changeIsTold = false;
    // A login makes this change.
    bool loginMakesTheChange = false;
    // What the walk weighs most: the host's own change, or a change another client makes under a read.
    bool aboutTheChangeElsewhere = false;
    // The kind of step from outside the two changes that the walk gives most often.
    const std::string* featured = nullptr;
    bool readOut = false;
    // A read was sent in this walk.
    bool readSentBefore = false;
    bool changeSent = false;
    // The change ends by the library's time-out, which the walk reaches by moving the library's clock.
    bool changeTimesOut = false;
    bool changeEnded = false;
    bool changedElsewhere = false;
    // The caches were emptied while the read was out.
    bool emptiedUnderTheRead = false;
    // The read ended after a change elsewhere made while it was out.
    bool readEndedAfterElsewhere = false;
    // The notification connection is closed.
    bool gapOpen = false;
    // The library's clock was moved past the reconnection's delay while a request the service holds was out: one
    // more move could add up to the request's time-out.
    bool clockMovedWhileHeld = false;

    bool changeOut() const { return changeSent && !changeEnded; }
    bool heldOut() const { return readOut || changeOut(); }
    void endHeld()
    {
        if (!heldOut())
            clockMovedWhileHeld = false;
    }
};

// A look the host made (a read the service holds is one too), and what it may show.
struct MadeLook {
    std::string step;
    StartedLook started;
    std::set<std::string> allowed;
    // The service fails its GETs: it may show any failure.
    bool mayFail = false;
    bool checked = false;
};

// What a walk needs of the test beyond its own change: the library and the services, with the host's listeners.
struct WalkWorld {
    cstest::ServicesTestServer& server;
    corservices::Facade& facade;
    cstest::ChangeTimeOutClock& clock;
    cstest::NotificationService& notifications;
    cstest::NotificationGap& gap;
    // Has the notification service tell the session a message and answers whether the library heard it.
    std::function<bool(const std::string&)> tell;
};

// One walk of one change and one view on its list: the stand-in service of the change, the host's calls, and the
// checks of what each look showed. Its end lets go of whatever the service still holds, waits for every call and
// opens the notification connection again, so that the next walk finds nothing of this one running.
class InterleavedChange {
public:
    InterleavedChange(WalkWorld& world, const ServiceChangeCase& change, const ServiceLook& look,
                      std::vector<std::string>& steps)
        : m_world(world),
          m_change(change),
          m_look(look),
          m_service(world.server, change, cstest::ChangeEnding::Answered),
          m_steps(steps)
    {
        cstest::forgetEveryCache(*world.facade.getFacadeInternal());
    }
    ~InterleavedChange() { letGo(); }
    InterleavedChange(const InterleavedChange&) = delete;
    InterleavedChange& operator=(const InterleavedChange&) = delete;

    void note(const std::string& step) { m_steps.push_back(step); }

    void sendRead()
    {
        m_readHold = m_service.holdNextLook(m_look);
        m_readTimedOut = false;
        MadeLook& read = start("read");
        // Answered from a cache, the read never reaches the service.
        RC_ASSERT(cstest::eventually([&] { return isHeld(m_readHold) || !read.started.call.isProcessing(); }));
        m_service.stopHoldingLooks();
    }
    void sendChange(Ending ending)
    {
        m_ending = ending;
        m_service.setEnding(serviceEnding(ending));
        m_changeHold = m_service.holdChange();
        m_changeCall = m_change.change();
        RC_ASSERT(cstest::eventually([&] { return isHeld(m_changeHold) || !m_changeCall.isProcessing(); }));
        // Refused by its client's full job manager, the change never went out.
        if (!isHeld(m_changeHold) && m_changeCall.getError().m_code == corservices::JobManager::TOO_MANY_PARALLEL_CALLS)
            return;
        RC_ASSERT(m_service.isMade());
        m_changeSent = true;
        // A look still running may reach the service only now.
        for (MadeLook& look : m_looks)
            look.allowed.insert(m_look.shownAfter);
    }
    // Another client makes the change; the notification service tells the session of it when `told`, the service
    // tells that change at all and the session's connection is open.
    void changeElsewhere(bool told)
    {
        RC_ASSERT(m_service.makeElsewhere());
        m_changedElsewhere = true;
        // A look still running may reach the service only now.
        for (MadeLook& look : m_looks)
            look.allowed.insert(m_look.shownAfter);
        if (!told || m_change.notification.empty()) {
            note(kChangedElsewhere);
            return;
        }
        if (m_gapOpen) {
            // Told while no connection is open: it reaches nobody.
            m_world.notifications.push(m_change.notification);
            note(kChangedElsewhere);
            return;
        }
        RC_ASSERT(m_world.tell(m_change.notification));
        m_elsewhereKnown = true;
        note(kChangedElsewhereTold);
    }
    // The service tells the change again, or after the change's own call ended: the library drops the views again.
    void tellAgain()
    {
        RC_ASSERT(m_world.tell(m_change.notification));
        m_elsewhereKnown = m_changedElsewhere;
    }
    void endChange()
    {
        m_changeEnding = true;
        if (m_ending == Ending::TimedOut) {
            timeOut();
            return;
        }
        if (m_ending == Ending::CancelledOnceSent)
            m_changeCall.cancel();
        if (m_ending == Ending::CancelHeldBetweenItsEndingSteps)
            cancelWithALookBetweenItsEndingSteps();
        m_changeHold->release();
        if (!waitsForTheRead())
            RC_ASSERT(m_changeCall.wait(cstest::kCallDeadlineMs));
    }
    // The connection of the change's try, or of the read's, is cut once the request went: libcurl or the library's
    // retry sends it again, and the service answers the repeat as the service then stands (a change it made with 404
    // or 409).
    void breakOffTry(bool theChange)
    {
        if (theChange) {
            m_changeEnding = true;
            if (m_changeHold)
                m_changeHold->cut();
            if (m_changeSent)
                RC_ASSERT(m_changeCall.wait(cstest::kCallDeadlineMs));
            return;
        }
        m_readHold->cut();
        m_readHold.reset();
        waitForEveryLook();
    }
    void endRead()
    {
        m_readHold->release();
        m_readHold.reset();
        waitForEveryLook();
        if (m_changeEnding)
            RC_ASSERT(m_changeCall.wait(cstest::kCallDeadlineMs));
    }
    void emptyCaches(Emptying emptying)
    {
        m_elsewhereKnown = m_changedElsewhere;
        switch (emptying) {
        case Emptying::LocaleChange:
            corservices::InstancesManager::getInstance()->setLocaleCode(
                corservices::String(++m_locales % 2 ? "fr-FR" : "de-DE"));
            return;
        case Emptying::RegainedFocus:
            comeBackFrom(PlatformHelper::Background);
            return;
        case Emptying::ResumeFromSuspended:
            // The resume cancels every call that runs.
            for (MadeLook& look : m_looks)
                look.allowed.insert("failed " + std::to_string(corservices::Errors::CANCELED_BY_RESUME));
            m_world.gap.opensAnew();
            comeBackFrom(PlatformHelper::Suspended);
            // It opens the session's notification connection anew.
            m_gapOpen = false;
            return;
        }
    }
    void look()
    {
        const MadeLook& made = start("look");
        if (!isReadOut())
            RC_ASSERT(made.started.call.wait(cstest::kCallDeadlineMs));
    }
    // A look whose GETs the service fails on its own: it shows a failure, or a view a cache kept.
    void lookAtAFailingService()
    {
        waitForEveryLook();
        m_service.failLooks(true);
        MadeLook& made = start("look at a failing service");
        made.mayFail = true;
        const bool ended = made.started.call.wait(cstest::kCallDeadlineMs);
        m_service.failLooks(false);
        RC_ASSERT(ended);
    }
    void closeConnection(cstest::ConnectionGap gap)
    {
        holds(m_world.gap.begin(gap));
        m_gapOpen = true;
    }
    void openConnection()
    {
        holds(m_world.gap.end(m_world.clock));
        reopened();
    }
    // The player logs out and in again: the views of the first session are gone with it.
    void logInAgain()
    {
        waitForEveryLook();
        corservices::Facade& facade = m_world.facade;
        m_world.gap.opensAnew();
        RC_ASSERT(facade.deleteSession().wait(cstest::kCallDeadlineMs));
        RC_ASSERT(cstest::createTestSession(facade).hasSucceeded());
        m_elsewhereKnown = m_changedElsewhere;
    }

    void FramesBetweenSteps() {}
    // Every look that ended showed what it may.
    void Check(const InterleavingModel&)
    {
        for (MadeLook& look : m_looks) {
            if (look.checked || look.started.call.isProcessing())
                continue;
            look.checked = true;
            const std::string shown = look.started.shown();
            if (look.allowed.count(shown) == 0 && !(look.mayFail && shown.rfind("failed ", 0) == 0))
                RC_FAIL(m_change.name + ", " + viewName() + ": the " + look.step + " showed \"" + shown +
                        "\", not " + listed(look.allowed));
        }
    }

    // The walk's end: everything the service holds goes, every call ends, the notification connection is open,
    // and the host's look and the service agree on whether the change was made.
    void finish()
    {
        letGo();
        Check(InterleavingModel());
        const bool made = m_changeSent || m_changedElsewhere;
        RC_ASSERT(m_service.isMade() == made);
        for (const ServiceLook& view : m_change.looks) {
            const std::string shown = view.read();
            const std::string expected = made ? view.shownAfter : view.shownBefore;
            // A view cached before an untold change elsewhere may show the state before for its cache's lifetime.
            if (shown == expected || (isUntoldElsewhere() && view.cached && shown == view.shownBefore))
                continue;
            RC_FAIL(m_change.name + ", " + viewNameOf(view) + ": the last look showed \"" + shown +
                    "\" while the service holds \"" + expected + "\"");
        }
    }

private:
    std::string viewName() const { return viewNameOf(m_look); }

    static inline const std::string kRefused =
        "failed " + std::to_string(corservices::JobManager::TOO_MANY_PARALLEL_CALLS);
    static inline const std::string kTimedOut = "failed " + std::to_string(corservices::HttpErrors::TIMED_OUT);

    // A wait on the notification connection held, or the walk fails with what the wait saw.
    static void holds(const ::testing::AssertionResult& waited)
    {
        if (!waited)
            RC_FAIL(waited.message());
    }
    static bool isHeld(const std::shared_ptr<cstest::ReplyHold>& hold)
    {
        return hold && hold->waitForHeld(1, std::chrono::milliseconds(0));
    }
    bool isUntoldElsewhere() const { return m_changedElsewhere && !m_elsewhereKnown; }
    // A read the service holds, neither let go nor timed out: the calls that wait for it may not end before it.
    bool isReadOut() const { return isHeld(m_readHold) && !m_readTimedOut; }
    // A change that brings the view in line waits for the read of it that is out before it ends.
    bool waitsForTheRead() const { return isReadOut() && m_look.waitedForByTheChange; }

    // Cancels the change from another thread and holds that thread between the call's two ending steps (its job
    // told, then the call read as cancelled) while the host looks: a call that reads as ended there has dropped its
    // views, so the look shows the change.
    void cancelWithALookBetweenItsEndingSteps()
    {
        // A change its client refused has ended already: no cancel reaches the watch.
        if (!m_changeCall.isProcessing()) {
            m_changeCall.cancel();
            return;
        }
        cstest::CancelLatch latch(corservices::InstancesManager::getInstance()->getScheduler(),
                                  m_changeCall.getDescription());
        std::thread canceller([call = m_changeCall]() mutable { call.cancel(); });
        const bool held = latch.waitUntilHeld();
        if (held)
            start("look under the held cancel");
        latch.release();
        canceller.join();
        RC_ASSERT(held);
    }

    // The library's time-out ends every request the service holds: the change's, and the read's when it is out, so
    // a look still running may fail with it.
    void timeOut()
    {
        for (MadeLook& look : m_looks) {
            if (look.started.call.isProcessing())
                look.allowed.insert(kTimedOut);
        }
        m_readTimedOut = isHeld(m_readHold);
        // The clock's moves would end a notification connection's opening too (after a resume or a login), which a
        // real service answers well within its time-out.
        holds(m_world.gap.waitUntilConnected());
        RC_ASSERT(m_world.clock.outlastEveryTry(m_changeCall, *m_changeHold));
        m_changeHold->release();
    }

    MadeLook& start(const char* kind)
    {
        std::set<std::string> allowed;
        if (m_changedElsewhere && (m_elsewhereKnown || !m_look.cached))
            allowed = {m_look.shownAfter};
        else if (m_changedElsewhere)
            allowed = {m_look.shownBefore, m_look.shownAfter};
        else if (!m_changeSent)
            allowed = {m_look.shownBefore};
        else if (m_changeCall.isProcessing())
            allowed = {m_look.shownBefore, m_look.shownAfter};
        else
            allowed = {m_look.shownAfter};
        // A client's job manager runs a bounded number of calls: while the change, a read or an earlier look runs
        // (one started under a held cancel may still be out), another call of the same client may be refused,
        // which shows no view at all.
        const bool lookRuns = std::any_of(m_looks.begin(), m_looks.end(),
                                          [](const MadeLook& made) { return made.started.call.isProcessing(); });
        if (m_changeCall.isProcessing() || isReadOut() || lookRuns)
            allowed.insert(kRefused);
        m_looks.push_back({std::string(kind) + " " + std::to_string(m_looks.size() + 1), m_look.begin(), allowed});
        return m_looks.back();
    }
    void waitForEveryLook()
    {
        for (const MadeLook& look : m_looks)
            RC_ASSERT(look.started.call.wait(cstest::kCallDeadlineMs));
    }
    static void comeBackFrom(PlatformHelper::State away)
    {
        RC_ASSERT(PlatformHelper::changeState(away).hasSucceeded());
        const corservices::AsyncResultBatch<corservices::Facade*, void*> back =
            PlatformHelper::changeState(PlatformHelper::Foreground);
        RC_ASSERT(back.wait(cstest::kCallDeadlineMs));
    }
    // Lets go of what the service holds and waits for every call, whatever the walk left: the change first, as it
    // would have ended before the read was answered, unless it waits for that read. A connection left closed opens
    // again.
    void letGo()
    {
        m_service.stopHoldingLooks();
        m_service.failLooks(false);
        if (m_changeHold)
            m_changeHold->release();
        if (m_changeSent && !waitsForTheRead())
            m_changeCall.wait(cstest::kCallDeadlineMs);
        if (m_readHold)
            m_readHold->release();
        if (m_changeSent)
            m_changeCall.wait(cstest::kCallDeadlineMs);
        for (const MadeLook& look : m_looks)
            look.started.call.wait(cstest::kCallDeadlineMs);
        if (m_gapOpen && m_world.gap.end(m_world.clock))
            reopened();
    }
    // A connection open again drops what the notifications of its gap could have dropped: a change the service
    // tells is known from then on, one it never tells is not.
    void reopened()
    {
        m_gapOpen = false;
        if (!m_change.notification.empty())
            m_elsewhereKnown = m_changedElsewhere;
    }
    static std::string listed(const std::set<std::string>& texts)
    {
        std::string list;
        for (const std::string& text : texts)
            list += (list.empty() ? "\"" : " or \"") + text + "\"";
        return list;
    }

    WalkWorld& m_world;
    const ServiceChangeCase& m_change;
    const ServiceLook& m_look;
    cstest::ChangeService m_service;
    std::vector<std::string>& m_steps;
    std::shared_ptr<cstest::ReplyHold> m_readHold;
    // The read the service holds was ended by the library's time-out.
    bool m_readTimedOut = false;
    std::shared_ptr<cstest::ReplyHold> m_changeHold;
    corservices::AsyncResultBase m_changeCall;
    bool m_changeSent = false;
    // The change's end was taken: its reply let go or cut, or the change cancelled.
    bool m_changeEnding = false;
    Ending m_ending = Ending::Answered;
    std::vector<MadeLook> m_looks;
    unsigned m_locales = 0;
    bool m_changedElsewhere = false;
    // The library was told of the change made elsewhere, or its views were dropped since.
    bool m_elsewhereKnown = false;
    bool m_gapOpen = false;
};

// A step, whose kind the walk's dealing asks before it is given.
struct InterleavingStep : testsupport::ClientStep<InterleavingModel, InterleavedChange> {
    using ClientStep::Kind;
};

// A step of the walks: its kind is noted in the walk's own steps too (a change elsewhere notes itself, told or not).
template <const std::string& kind>
struct NotedStep : InterleavingStep {
    std::string Kind() const override { return kind; }
    void Act(InterleavedChange& walked) const final
    {
        if (&kind != &kChangedElsewhere)
            walked.note(kind);
        ActNoted(walked);
    }
    virtual void ActNoted(InterleavedChange& walked) const = 0;
};

struct ReadSent : NotedStep<kReadSent> {
    void checkPreconditions(const InterleavingModel& model) const override { RC_PRE(!model.readOut); }
    void apply(InterleavingModel& model) const override
    {
        model.readOut = true;
        model.readSentBefore = true;
        model.emptiedUnderTheRead = false;
        model.readEndedAfterElsewhere = false;
    }
    void ActNoted(InterleavedChange& walked) const override { walked.sendRead(); }
    void show(std::ostream& os) const override { os << "read sent"; }
};

struct ChangeSent : NotedStep<kChangeSent> {
    explicit ChangeSent(Ending to) : ending(to) {}
    Ending ending;

    void checkPreconditions(const InterleavingModel& model) const override
    {
        RC_PRE(!model.changeSent && !model.changedElsewhere);
    }
    void apply(InterleavingModel& model) const override
    {
        model.changeSent = true;
        model.changeTimesOut = ending == Ending::TimedOut;
    }
    void ActNoted(InterleavedChange& walked) const override { walked.sendChange(ending); }
    void show(std::ostream& os) const override { os << "change sent, to end " << endingName(ending); }
};

struct ChangedElsewhere : NotedStep<kChangedElsewhere> {
    explicit ChangedElsewhere(bool isTold) : told(isTold) {}
    bool told;

    void checkPreconditions(const InterleavingModel& model) const override
    {
        RC_PRE(!model.changeSent && !model.changedElsewhere);
    }
    void apply(InterleavingModel& model) const override { model.changedElsewhere = true; }
    void ActNoted(InterleavedChange& walked) const override { walked.changeElsewhere(told); }
    void show(std::ostream& os) const override
    {
        os << "change made elsewhere, " << (told ? "told where the service tells it" : "untold");
    }
};

struct ToldAgain : NotedStep<kToldAgain> {
    void checkPreconditions(const InterleavingModel& model) const override
    {
        RC_PRE(model.changeIsTold && !model.gapOpen && (model.changeSent || model.changedElsewhere));
    }
    void apply(InterleavingModel&) const override {}
    void ActNoted(InterleavedChange& walked) const override { walked.tellAgain(); }
    void show(std::ostream& os) const override { os << "the change told (again, or after its own end)"; }
};

struct ChangeEnds : NotedStep<kChangeEnds> {
    // The clock's moves to the time-out pass the reconnection's delay of a closed notification connection too, and
    // may end its reopening.
    void checkPreconditions(const InterleavingModel& model) const override
    {
        RC_PRE(model.changeOut() && !(model.changeTimesOut && model.gapOpen));
    }
    void apply(InterleavingModel& model) const override
    {
        model.changeEnded = true;
        model.endHeld();
    }
    void ActNoted(InterleavedChange& walked) const override { walked.endChange(); }
    void show(std::ostream& os) const override { os << "change ends"; }
};

struct TryBrokenOff : NotedStep<kTryBrokenOff> {
    explicit TryBrokenOff(bool ofTheChange) : theChange(ofTheChange) {}
    bool theChange;

    void checkPreconditions(const InterleavingModel& model) const override
    {
        const bool held = theChange ? model.changeOut() : model.readOut;
        RC_PRE(held);
    }
    void apply(InterleavingModel& model) const override
    {
        if (theChange) {
            model.changeEnded = true;
        } else {
            model.readOut = false;
            model.readEndedAfterElsewhere = model.changedElsewhere;
        }
        model.endHeld();
    }
    void ActNoted(InterleavedChange& walked) const override { walked.breakOffTry(theChange); }
    void show(std::ostream& os) const override
    {
        os << "the " << (theChange ? "change's" : "read's") << " try broken off once sent";
    }
};

struct ReadEnds : NotedStep<kReadEnds> {
    void checkPreconditions(const InterleavingModel& model) const override { RC_PRE(model.readOut); }
    void apply(InterleavingModel& model) const override
    {
        model.readOut = false;
        model.readEndedAfterElsewhere = model.changedElsewhere;
        model.endHeld();
    }
    void ActNoted(InterleavedChange& walked) const override { walked.endRead(); }
    void show(std::ostream& os) const override { os << "read ends"; }
};

struct CachesEmptied : NotedStep<kCachesEmptied> {
    explicit CachesEmptied(Emptying way) : by(way) {}
    Emptying by;

    void apply(InterleavingModel& model) const override
    {
        model.emptiedUnderTheRead = model.readOut;
        if (by == Emptying::ResumeFromSuspended)
            model.gapOpen = false;
    }
    void ActNoted(InterleavedChange& walked) const override { walked.emptyCaches(by); }
    void show(std::ostream& os) const override { os << "caches emptied by " << emptyingName(by); }
};

struct HostLooks : NotedStep<kHostLooks> {
    void apply(InterleavingModel& model) const override
    {
        model.emptiedUnderTheRead = false;
        model.readEndedAfterElsewhere = false;
    }
    void ActNoted(InterleavedChange& walked) const override { walked.look(); }
    void show(std::ostream& os) const override { os << "the host's look"; }
};

struct ReadFails : NotedStep<kReadFails> {
    void checkPreconditions(const InterleavingModel& model) const override { RC_PRE(!model.readOut); }
    void apply(InterleavingModel&) const override {}
    void ActNoted(InterleavedChange& walked) const override { walked.lookAtAFailingService(); }
    void show(std::ostream& os) const override { os << "the host's look at a service that fails on its own"; }
};

struct ConnectionClosed : NotedStep<kConnectionClosed> {
    explicit ConnectionClosed(cstest::ConnectionGap closedBy) : gap(closedBy) {}
    cstest::ConnectionGap gap;

    void checkPreconditions(const InterleavingModel& model) const override { RC_PRE(!model.gapOpen); }
    void apply(InterleavingModel& model) const override { model.gapOpen = true; }
    void ActNoted(InterleavedChange& walked) const override { walked.closeConnection(gap); }
    void show(std::ostream& os) const override
    {
        os << "the notification connection closed by " << cstest::connectionGapName(gap);
    }
};

struct ConnectionOpen : NotedStep<kConnectionOpen> {
    void checkPreconditions(const InterleavingModel& model) const override
    {
        RC_PRE(model.gapOpen && !(model.heldOut() && model.clockMovedWhileHeld));
    }
    void apply(InterleavingModel& model) const override
    {
        model.gapOpen = false;
        model.clockMovedWhileHeld = model.heldOut();
    }
    void ActNoted(InterleavedChange& walked) const override { walked.openConnection(); }
    void show(std::ostream& os) const override { os << "the notification connection open again after its delay"; }
};

struct LoggedInAgain : NotedStep<kLoggedInAgain> {
    void checkPreconditions(const InterleavingModel& model) const override
    {
        RC_PRE(!model.loginMakesTheChange && !model.heldOut() && !model.gapOpen);
    }
    void apply(InterleavingModel&) const override {}
    void ActNoted(InterleavedChange& walked) const override { walked.logInAgain(); }
    void show(std::ostream& os) const override { os << "the player logs out and in again"; }
};

using InterleavingCommand = std::shared_ptr<const rc::state::Command<InterleavingModel, InterleavedChange>>;

// A step the walk may take, with the way it goes where its kind has ways of its own.
struct InterleavingInput {
    enum class Step {
        ReadSent,
        ChangeSent,
        ChangedElsewhere,
        ToldAgain,
        ChangeEnds,
        TryBrokenOff,
        ReadEnds,
        CachesEmptied,
        HostLooks,
        ReadFails,
        ConnectionClosed,
        ConnectionOpen,
        LoggedInAgain
    };
    Step step = Step::HostLooks;
    Ending ending = Ending::Answered;
    Emptying by = Emptying::LocaleChange;
    cstest::ConnectionGap gap = cstest::ConnectionGap::Maintenance;
    // A change elsewhere told; a try of the change broken off, not the read's.
    bool told = false;
    bool theChange = false;

    bool operator==(const InterleavingInput&) const = default;
};
using Step = InterleavingInput::Step;

constexpr Ending kEveryEnding[] = {Ending::Answered, Ending::ServerError, Ending::TimedOut, Ending::CancelledOnceSent,
                                   Ending::CancelHeldBetweenItsEndingSteps};
constexpr Emptying kEveryEmptying[] = {Emptying::LocaleChange, Emptying::RegainedFocus,
                                       Emptying::ResumeFromSuspended};

// Every input: each step, the change sent with each ending, made elsewhere told and untold, each try broken off, the
// caches emptied each way, the connection closed each way.
const std::vector<InterleavingInput>& EveryInput()
{
    static const std::vector<InterleavingInput> inputs = [] {
        std::vector<InterleavingInput> all;
        for (const Step step : {Step::ReadSent, Step::ToldAgain, Step::ChangeEnds, Step::ReadEnds, Step::HostLooks,
                                Step::ReadFails, Step::ConnectionOpen, Step::LoggedInAgain})
            all.push_back({.step = step});
        for (const Ending ending : kEveryEnding)
            all.push_back({.step = Step::ChangeSent, .ending = ending});
        for (const bool told : {false, true}) {
            all.push_back({.step = Step::ChangedElsewhere, .told = told});
            all.push_back({.step = Step::TryBrokenOff, .theChange = told});
        }
        for (const Emptying by : kEveryEmptying)
            all.push_back({.step = Step::CachesEmptied, .by = by});
        for (const cstest::ConnectionGap gap : cstest::kConnectionGaps)
            all.push_back({.step = Step::ConnectionClosed, .gap = gap});
        return all;
    }();
    return inputs;
}

InterleavingCommand CommandOf(const InterleavingInput& input)
{
    switch (input.step) {
    case Step::ReadSent: return std::make_shared<const ReadSent>();
    case Step::ChangeSent: return std::make_shared<const ChangeSent>(input.ending);
    case Step::ChangedElsewhere: return std::make_shared<const ChangedElsewhere>(input.told);
    case Step::ToldAgain: return std::make_shared<const ToldAgain>();
    case Step::ChangeEnds: return std::make_shared<const ChangeEnds>();
    case Step::TryBrokenOff: return std::make_shared<const TryBrokenOff>(input.theChange);
    case Step::ReadEnds: return std::make_shared<const ReadEnds>();
    case Step::CachesEmptied: return std::make_shared<const CachesEmptied>(input.by);
    case Step::ReadFails: return std::make_shared<const ReadFails>();
    case Step::ConnectionClosed: return std::make_shared<const ConnectionClosed>(input.gap);
    case Step::ConnectionOpen: return std::make_shared<const ConnectionOpen>();
    case Step::LoggedInAgain: return std::make_shared<const LoggedInAgain>();
    case Step::HostLooks: break;
    }
    return std::make_shared<const HostLooks>();
}

// The kind `input` takes where the walk stands at `model`, "" where its preconditions refuse it there (a change
// elsewhere told where the service tells that change nothing counts as untold).
std::string KindOf(const InterleavingInput& input, const InterleavingModel& model)
{
    if (input.step == Step::ChangedElsewhere && input.told && !model.changeIsTold)
        return "";
    const InterleavingCommand command = CommandOf(input);
    return rc::state::isValidCommand(*command, model) ? static_cast<const InterleavingStep&>(*command).Kind() : "";
}

// A login puts the session's population data itself (the library updates it at every login), which is this
// change: a walk of it logs in again nowhere.
bool aLoginMakes(const ServiceChangeCase& change)
{
    return change.method == "PUT" && change.path == cstest::ServicesTestServer::kPopulationsDataPath;
}

// The kinds a view's walks must give: every one, but a telling again where the service tells its change nothing
// and a login again where a login makes the change.
std::vector<std::string> stepKindsOf(const ServiceChangeCase& change)
{
    std::vector<std::string> kinds = {kReadSent,      kChangeSent,       kChangeEnds,       kReadEnds,
                                      kCachesEmptied, kHostLooks,        kChangedElsewhere, kTryBrokenOff,
                                      kReadFails,     kConnectionClosed, kConnectionOpen};
    if (!change.notification.empty())
        kinds.push_back(kToldAgain);
    if (!aLoginMakes(change))
        kinds.push_back(kLoggedInAgain);
    return kinds;
}

template <typename Value>
rc::Gen<InterleavingInput> inputOf(Step step, rc::Gen<Value> ways, Value InterleavingInput::*way)
{
    return rc::gen::map(std::move(ways), [step, way](Value value) {
        InterleavingInput input{.step = step};
        input.*way = value;
        return input;
    });
}
rc::Gen<InterleavingInput> just(Step step) { return rc::gen::just(InterleavingInput{.step = step}); }

// The walk's own draw of its next step. Every kind of step may come at any point, but what the walk has done weighs
// on what comes next, toward what the walk is about. About the host's change: a read and the change come first;
// once it is out, its end; while a read is out, an emptying, and after that a look, since the answer of before must
// not be kept after it. About a change elsewhere: a read, then the change made elsewhere while it is out, then the
// read's end and a look. Each walk also features one kind of step from outside the two changes (a try broken off, a
// failing service, a gap in the notification connection, a logout, a telling again), which it gives more often than
// the others. An answered change brings views in line itself, the path with the most to get wrong; a cancel held
// between its ending steps is the one place where the order of those steps shows.
rc::Gen<InterleavingInput> OwnInput(const InterleavingModel& model)
{
    const bool changed = model.changeSent || model.changedElsewhere;
    const bool lookDue = model.emptiedUnderTheRead || model.readEndedAfterElsewhere;
    const bool elsewhere = model.aboutTheChangeElsewhere;
    const auto weigh = [](bool likely, unsigned weight) { return likely ? weight : 1u; };
    const auto featured = [&](const std::string& kind, bool likely) {
        return model.featured == &kind ? weigh(likely, 6) : 1u;
    };
    return rc::gen::weightedOneOf<InterleavingInput>(
        {{model.readSentBefore ? 2u : (elsewhere ? 30u : 10u), just(Step::ReadSent)},
         {weigh(!elsewhere && !changed, 8),
          inputOf(Step::ChangeSent,
                  rc::gen::weightedElement<Ending>({{3, Ending::Answered},
                                                    {1, Ending::ServerError},
                                                    {1, Ending::TimedOut},
                                                    {1, Ending::CancelledOnceSent},
                                                    {2, Ending::CancelHeldBetweenItsEndingSteps}}),
                  &InterleavingInput::ending)},
         {weigh(elsewhere && model.readOut, 30),
          inputOf(Step::ChangedElsewhere,
                  model.changeIsTold ? rc::gen::weightedElement<bool>({{4, true}, {1, false}})
                                     : rc::gen::just(false),
                  &InterleavingInput::told)},
         {weigh(model.changeOut(), 6), just(Step::ChangeEnds)},
         {featured(kTryBrokenOff, model.heldOut()),
          inputOf(Step::TryBrokenOff, rc::gen::arbitrary<bool>(), &InterleavingInput::theChange)},
         {weigh(model.readOut && changed, elsewhere ? 30 : 3), just(Step::ReadEnds)},
         {weigh(model.readOut, 3),
          inputOf(Step::CachesEmptied,
                  rc::gen::element(Emptying::LocaleChange, Emptying::RegainedFocus, Emptying::ResumeFromSuspended),
                  &InterleavingInput::by)},
         {weigh(lookDue, elsewhere ? 30 : 12), just(Step::HostLooks)},
         {featured(kReadFails, !model.readOut), just(Step::ReadFails)},
         {featured(kToldAgain, changed), just(Step::ToldAgain)},
         {featured(kConnectionClosed, !model.gapOpen),
          inputOf(Step::ConnectionClosed,
                  rc::gen::element(cstest::ConnectionGap::Maintenance, cstest::ConnectionGap::LostConnection),
                  &InterleavingInput::gap)},
         {weigh(model.gapOpen, 6), just(Step::ConnectionOpen)},
         {featured(kLoggedInAgain, !model.heldOut()), just(Step::LoggedInAgain)}});
}

// The walk's next step: every kind dealt to the walks of every view its count of times where the walk stands so that
// it may come, then the walk's own draw.
rc::Gen<InterleavingCommand> nextStep(const InterleavingModel& model)
{
    return rc::gen::exec([model] {
        const auto kindOf = [&model](const InterleavingInput& each) { return KindOf(each, model); };
        return CommandOf(testsupport::DealtInput(OwnInput(model), EveryInput(), kindOf));
    });
}

class ChangeInterleavingsTest : public ::testing::Test {
protected:
    ChangeInterleavingsTest()
    {
        m_services.serve(kInterleavingSession,
                         cstest::changeCasesConfiguration(m_services, cstest::LibraryRetries::On));
        m_services.serveUser(cstest::UserFixture());
        m_services.servePopulations({});
        m_signedIn.emplace(m_services);
        m_heard.emplace(facade().getClubClient().createNotificationListener());
        m_gap.emplace(m_notifications, facade().getNotificationClient());
    }
    ~ChangeInterleavingsTest() override
    {
        // A walk that failed in a resume leaves the library where it stopped.
        PlatformHelper::changeState(PlatformHelper::Foreground).wait(cstest::kCallDeadlineMs);
    }

    void SetUp() override { ASSERT_TRUE(m_signedIn->sessionCreated()); }

    corservices::Facade& facade() { return m_signedIn->facade(); }

    using Cases = std::function<std::vector<ServiceChangeCase>(const cstest::SessionFixture&)>;

    // Walks of every change of `cases` against every view on its list, each view from a seed of its own. Each walk
    // makes its cases anew for a space of its own.
    void walkEveryView(const Cases& cases, int walksPerView)
    {
        const std::vector<ServiceChangeCase> named = cases(kInterleavingSession);
        WalkWorld world = this->world();
        for (std::size_t changeIndex = 0; changeIndex < named.size(); ++changeIndex) {
            for (std::size_t lookIndex = 0; lookIndex < named[changeIndex].looks.size(); ++lookIndex) {
                const ServiceChangeCase& change = named[changeIndex];
                const std::string view = change.name + ", the view at " + viewNameOf(change.looks[lookIndex]);
                SCOPED_TRACE(view);
                std::vector<std::vector<std::string>> walks;
                const testsupport::WalkLimits limits{.walks = walksPerView,
                                               .maxSteps = kMostSteps,
                                               .kinds = stepKindsOf(change),
                                               .leastGiven = leastGivenPerView(),
                                               .seedOffset = seedOffsetOf(view),
                                               .sanitizedShare = kSanitizedShare};
                const auto walk = [&] {
                    InterleavingModel start;
                    start.changeIsTold = !change.notification.empty();
                    start.loginMakesTheChange = aLoginMakes(change);
                    start.aboutTheChangeElsewhere = *rc::gen::arbitrary<bool>();
                    start.featured = *rc::gen::element(&kTryBrokenOff, &kReadFails, &kConnectionClosed,
                                                       &kLoggedInAgain, &kToldAgain);
                    // Each at the same size whatever its place, so that the first walks of a view, which are dealt
                    // its kinds, are long enough to hold those that need others before them.
                    const auto steps = *rc::gen::resize(kWalkSize, rc::state::gen::commands(start, &nextStep));
                    // A walk of one step is drawn again at its place.
                    RC_PRE(steps.size() >= kLeastSteps);
                    cstest::SessionFixture session = kInterleavingSession;
                    session.spaceId = cstest::numberedGuid(++m_walks, 0x5ace);
                    const std::vector<ServiceChangeCase> walkCases = cases(session);
                    const ServiceChangeCase& walkChange = walkCases[changeIndex];
                    walks.emplace_back();
                    InterleavedChange walked(world, walkChange, walkChange.looks[lookIndex], walks.back());
                    rc::state::runAll(steps, start, walked);
                    walked.finish();
                };
                const auto inOrder = [&] {
                    return std::count_if(walks.begin(), walks.end(), [&](const std::vector<std::string>& steps) {
                        return holdsTheFourStepsInOrder(steps, change);
                    });
                };
                testsupport::CheckWalks(limits, walk);
                std::cout << "  " << view << ": the four steps in order in " << inOrder() << " of " << walks.size()
                          << " walks\n";
                if (!testsupport::SanitizedBuild())
                    walkTheFourSteps(world, cases, changeIndex, lookIndex);
            }
        }
    }

    // One walk more of each view, which draws nothing: the four steps that need each other in order, a read sent, the
    // change made elsewhere (told where the service tells it), the read's end and a look, which its random walks may
    // leave undrawn.
    void walkTheFourSteps(WalkWorld& world, const Cases& cases, std::size_t changeIndex, std::size_t lookIndex)
    {
        const bool told = !cases(kInterleavingSession)[changeIndex].notification.empty();
        walkInOrder(world, cases, changeIndex, lookIndex,
                    {{.step = Step::ReadSent},
                     {.step = Step::ChangedElsewhere, .told = told},
                     {.step = Step::ReadEnds},
                     {.step = Step::HostLooks}},
                    "the four steps in order");
    }

    // A walk of the view at `lookIndex` of the change at `changeIndex` that draws nothing: `inputs` in order, each
    // checked as a drawn step is, in a space of its own. A failure is reported as `name`'s.
    void walkInOrder(WalkWorld& world, const Cases& cases, std::size_t changeIndex, std::size_t lookIndex,
                     const std::vector<InterleavingInput>& inputs, const std::string& name)
    {
        cstest::SessionFixture session = kInterleavingSession;
        session.spaceId = cstest::numberedGuid(++m_walks, 0x5ace);
        const std::vector<ServiceChangeCase> walkCases = cases(session);
        const ServiceChangeCase& change = walkCases[changeIndex];
        InterleavingModel model;
        model.changeIsTold = !change.notification.empty();
        model.loginMakesTheChange = aLoginMakes(change);
        std::vector<std::string> steps;
        try {
            InterleavedChange walked(world, change, change.looks[lookIndex], steps);
            for (const InterleavingInput& input : inputs) {
                const InterleavingCommand command = CommandOf(input);
                command->run(model, walked);
                command->apply(model);
            }
            walked.finish();
        } catch (const rc::detail::CaseResult& failed) {
            ADD_FAILURE() << name << ": " << failed.description;
        }
    }

    WalkWorld world()
    {
        return {m_services, facade(), m_clock, m_notifications, *m_gap,
                [this](const std::string& message) { return tell(message); }};
    }

    // The notification service tells the session `message`, until the club's listener hears it: that message, not
    // one told before that the session heard twice.
    bool tell(const std::string& message)
    {
        bool heard = false;
        return m_notifications.tell(message, [&] {
            while (m_heard->isNotificationAvailable())
                heard = nlohmann::json::parse(m_heard->popNotification().m_content.getUtf8(), nullptr, false) ==
                            nlohmann::json::parse(message) ||
                        heard;
            return heard;
        });
    }

    // Enough for every kind of step to come once or twice.
    static constexpr int kMostSteps = 24;
    // Each kind once a view, dealt to its walks of two steps and more. Under AddressSanitizer a fifth of a view's
    // walks runs, too few to hold every kind: it checks the walks it runs and leaves the kinds to the optimised run.
    static int leastGivenPerView() { return testsupport::SanitizedBuild() ? 0 : 1; }
    static constexpr size_t kLeastSteps = 2;
    // The size walks are drawn at: a dozen steps at most, six or so on average.
    static constexpr int kWalkSize = 14;
    // Under AddressSanitizer a fifth of the walks, turning with the commit.
    static constexpr int kSanitizedShare = 5;

    // Before the library, which ends under it.
    cstest::ChangeTimeOutClock m_clock{cstest::ConfigurationFixture().httpTimeoutMs};
    cstest::ServicesTestServer m_services;
    cstest::NotificationService m_notifications{m_services};
    std::optional<cstest::SignedInFacade> m_signedIn;
    std::optional<corservices::ListenerHandler<corservices::ClubNotification>> m_heard;
    std::optional<cstest::NotificationGap> m_gap;
    unsigned m_walks = 0;
};

TEST_F(ChangeInterleavingsTest, ClubChangesAgainstEveryViewOnTheirLists)
{
    walkEveryView([this](const cstest::SessionFixture& session) { return cstest::clubChangeCases(facade(), session); },
                  12);
}

TEST_F(ChangeInterleavingsTest, FriendPopulationAndUserChangesAgainstEveryViewOnTheirLists)
{
    walkEveryView(
        [this](const cstest::SessionFixture& session) {
            return cstest::friendPopulationAndUserChangeCases(facade(), session);
        },
        32);
}

// A walk the random walks found: the resume's opening of the notification connection runs on after the logout and
// opens one during the login, which the login's own connection then replaces. The connection must read as open
// (told Connected last) when the change's time-out comes, as it is.
TEST_F(ChangeInterleavingsTest, AResumeThenALoginAgainThenAChangeThatTimesOut)
{
    WalkWorld walkWorld = world();
    walkInOrder(
        walkWorld,
        [this](const cstest::SessionFixture& session) {
            return cstest::friendPopulationAndUserChangeCases(facade(), session);
        },
        1, 0,
        {{.step = Step::CachesEmptied, .by = Emptying::ResumeFromSuspended},
         {.step = Step::LoggedInAgain},
         {.step = Step::ChangeSent, .ending = Ending::TimedOut},
         {.step = Step::ReadFails},
         {.step = Step::ChangeEnds}},
        "a resume, a login again, a change that times out");
}

// The walks' waits on the notification connection end as soon as the library says it gave the connection up, which
// nothing in a walk opens again but a resume or a login, rather than after their two minutes: here the service
// refuses every opening after a lost connection until the library's tries are spent.
TEST_F(ChangeInterleavingsTest, AConnectionGivenUpEndsTheWaitsForItAtOnce)
{
    ASSERT_TRUE(m_gap->waitUntilConnected());
    m_notifications.refuseOpenings(503);
    ASSERT_TRUE(m_gap->begin(cstest::ConnectionGap::LostConnection));
    const std::string givenUp = "gave the notification connection up (ConnectionFailed)";
    const ::testing::AssertionResult reopened = m_gap->end(m_clock);
    EXPECT_FALSE(reopened);
    EXPECT_NE(std::string(reopened.message()).find(givenUp), std::string::npos) << reopened.message();
    const ::testing::AssertionResult connected = m_gap->waitUntilConnected();
    EXPECT_FALSE(connected);
    EXPECT_NE(std::string(connected.message()).find(givenUp), std::string::npos) << connected.message();
}

}  // namespace
