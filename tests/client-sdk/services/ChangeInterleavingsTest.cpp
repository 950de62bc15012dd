// The interleavings of a host's change with its reads of every view on the change's list, through the library's
// public calls against the stand-in service at the services test server: seeded random walks of a read sent (its
// answer held at the service), the change sent (made as it arrives, its reply held), the change's end (answered,
// a server error, the connection cut, no reply within the library's time-out, which ends the held read too,
// cancelled once sent, with or without the cancelling thread held between the call's two ending steps while the
// host looks), the read's answer let go, the caches emptied (a locale change, a regained focus, a resume
// from the suspended mode, which also cancels what runs), the host's look, and the same change made by another
// client out of the library's sight, told by the notification service or not (where the service tells it).
// After every step each look that ended is checked against what the service held while it looked: the view of
// before only while the change was not sent, the change's once the change read as ended; after a change made
// elsewhere, the change's once the library was told or its caches were emptied (a cached view may show the state
// before until then), even for a read sent before the change and answered after it. Every walk ends with the
// host's look at every view on the change's list and the service's own state compared. A failing walk is shrunk
// and printed with its change, its view and its steps.
#include "tests/client-sdk/services/ServicesTestSupport.h"

#include "tests/support/ModelWalks.h"
#include "tests/support/client-sdk/CancelLatch.h"
#include "tests/support/client-sdk/ChangeCases.h"
#include "tests/support/client-sdk/LookAfterChange.h"
#include "tests/support/client-sdk/NotificationService.h"

#include "corservices/core/http/HttpErrors.h"
#include "corservices/core/tasks/JobManager.h"
#include "corservices/services/facade/FacadeInternal.h"

#include <corservices/PlatformHelper.h>
#include <corservices/core/helpers/InstancesManager.h>
#include <corservices/services/club/ClubClient.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <functional>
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

enum class Ending { Answered, ServerError, Cut, TimedOut, CancelledOnceSent, CancelHeldBetweenItsEndingSteps };
enum class Emptying { LocaleChange, RegainedFocus, ResumeFromSuspended };

const char* endingName(Ending ending)
{
    switch (ending) {
    case Ending::Answered:
        return "answered";
    case Ending::ServerError:
        return "a server error";
    case Ending::Cut:
        return "the connection cut";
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
    case Ending::Cut:
        return cstest::ChangeEnding::Dropped;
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

// What the walk's commands need of the state: the test's own, from the inputs alone.
struct InterleavingModel {
    bool readOut = false;
    bool changeSent = false;
    bool changeEnded = false;
    bool changedElsewhere = false;
    // The caches were emptied while the read was out.
    bool emptiedUnderTheRead = false;
    // The notification service tells the session of the change made elsewhere (not every change is told).
    bool tells = false;
};

// A look the host made (a read the service holds is one too), and what it may show.
struct MadeLook {
    std::string step;
    StartedLook started;
    std::set<std::string> allowed;
    bool checked = false;
};

// One walk of one change and one view on its list: the stand-in service of the change, the host's calls, and the
// checks of what each look showed. Its end lets go of whatever the service still holds and waits for every call,
// so that the next walk finds nothing of this one.
class InterleavedChange {
public:
    // `tell` has the notification service tell the session a message and answers whether the library heard it.
    InterleavedChange(cstest::ServicesTestServer& server, corservices::FacadeInternal& facade,
                      cstest::ChangeTimeOutClock& clock, const ServiceChangeCase& change, const ServiceLook& look,
                      std::function<bool(const std::string&)> tell)
        : m_clock(clock),
          m_change(change),
          m_look(look),
          m_service(server, change, cstest::ChangeEnding::Answered),
          m_tell(std::move(tell))
    {
        cstest::forgetEveryCache(facade);
    }
    ~InterleavedChange() { letGo(); }
    InterleavedChange(const InterleavedChange&) = delete;
    InterleavedChange& operator=(const InterleavedChange&) = delete;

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
    // Another client makes the change; the notification service tells the session of it when `told` and the
    // service tells that change at all.
    void changeElsewhere(bool told)
    {
        RC_ASSERT(m_service.makeElsewhere());
        m_changedElsewhere = true;
        // A look still running may reach the service only now.
        for (MadeLook& look : m_looks)
            look.allowed.insert(m_look.shownAfter);
        if (told && !m_change.notification.empty()) {
            RC_ASSERT(m_tell(m_change.notification));
            m_elsewhereKnown = true;
        }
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
            comeBackFrom(PlatformHelper::Suspended);
            return;
        }
    }
    void look()
    {
        const MadeLook& made = start("look");
        if (!isReadOut())
            RC_ASSERT(made.started.call.wait(cstest::kCallDeadlineMs));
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
            if (look.allowed.count(shown) == 0)
                RC_FAIL(m_change.name + ", " + viewName() + ": the " + look.step + " showed \"" + shown +
                        "\", not " + listed(look.allowed));
        }
    }

    // The walk's end: everything the service holds goes, every call ends, and the host's look and the service
    // agree on whether the change was made.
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
        RC_ASSERT(m_clock.outlastEveryTry(m_changeCall, *m_changeHold));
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
    // would have ended before the read was answered, unless it waits for that read.
    void letGo()
    {
        m_service.stopHoldingLooks();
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
    }
    static std::string listed(const std::set<std::string>& texts)
    {
        std::string list;
        for (const std::string& text : texts)
            list += (list.empty() ? "\"" : " or \"") + text + "\"";
        return list;
    }

    cstest::ChangeTimeOutClock& m_clock;
    const ServiceChangeCase& m_change;
    const ServiceLook& m_look;
    cstest::ChangeService m_service;
    std::shared_ptr<cstest::ReplyHold> m_readHold;
    // The read the service holds was ended by the library's time-out.
    bool m_readTimedOut = false;
    std::shared_ptr<cstest::ReplyHold> m_changeHold;
    corservices::AsyncResultBase m_changeCall;
    bool m_changeSent = false;
    // The change's end was taken: its reply let go, or the change cancelled.
    bool m_changeEnding = false;
    Ending m_ending = Ending::Answered;
    std::vector<MadeLook> m_looks;
    unsigned m_locales = 0;
    std::function<bool(const std::string&)> m_tell;
    bool m_changedElsewhere = false;
    // The library was told of the change made elsewhere, or its caches were emptied since.
    bool m_elsewhereKnown = false;
};

// A step, whose kind the walk's dealing asks before it is given.
struct InterleavingStep : testsupport::ClientStep<InterleavingModel, InterleavedChange> {
    using ClientStep::Kind;
};
using InterleavingCommand = std::shared_ptr<const rc::state::Command<InterleavingModel, InterleavedChange>>;

struct ReadSent : InterleavingStep {
    std::string Kind() const override { return "a read sent"; }
    void checkPreconditions(const InterleavingModel& model) const override { RC_PRE(!model.readOut); }
    void apply(InterleavingModel& model) const override
    {
        model.readOut = true;
        model.emptiedUnderTheRead = false;
    }
    void Act(InterleavedChange& walked) const override { walked.sendRead(); }
    void show(std::ostream& os) const override { os << "read sent"; }
};

struct ChangeSent : InterleavingStep {
    explicit ChangeSent(Ending to) : ending(to) {}
    Ending ending;

    std::string Kind() const override { return std::string("a change sent, to end ") + endingName(ending); }
    void checkPreconditions(const InterleavingModel& model) const override
    {
        RC_PRE(!model.changeSent && !model.changedElsewhere);
    }
    void apply(InterleavingModel& model) const override { model.changeSent = true; }
    void Act(InterleavedChange& walked) const override { walked.sendChange(ending); }
    void show(std::ostream& os) const override { os << "change sent, to end " << endingName(ending); }
};

struct ChangedElsewhere : InterleavingStep {
    explicit ChangedElsewhere(bool isTold) : told(isTold) {}
    bool told;

    std::string Kind() const override
    {
        return std::string("a change made elsewhere, ") + (told ? "told" : "untold");
    }
    void checkPreconditions(const InterleavingModel& model) const override
    {
        RC_PRE(!model.changeSent && !model.changedElsewhere);
    }
    void apply(InterleavingModel& model) const override { model.changedElsewhere = true; }
    void Act(InterleavedChange& walked) const override { walked.changeElsewhere(told); }
    void show(std::ostream& os) const override
    {
        os << "change made elsewhere, " << (told ? "told" : "untold");
    }
};

struct ChangeEnds : InterleavingStep {
    std::string Kind() const override { return "the change's end"; }
    void checkPreconditions(const InterleavingModel& model) const override
    {
        RC_PRE(model.changeSent && !model.changeEnded);
    }
    void apply(InterleavingModel& model) const override { model.changeEnded = true; }
    void Act(InterleavedChange& walked) const override { walked.endChange(); }
    void show(std::ostream& os) const override { os << "change ends"; }
};

struct ReadEnds : InterleavingStep {
    std::string Kind() const override { return "a read's end"; }
    void checkPreconditions(const InterleavingModel& model) const override { RC_PRE(model.readOut); }
    void apply(InterleavingModel& model) const override { model.readOut = false; }
    void Act(InterleavedChange& walked) const override { walked.endRead(); }
    void show(std::ostream& os) const override { os << "read ends"; }
};

struct CachesEmptied : InterleavingStep {
    explicit CachesEmptied(Emptying way) : by(way) {}
    Emptying by;

    std::string Kind() const override { return std::string("the caches emptied by ") + emptyingName(by); }
    void apply(InterleavingModel& model) const override { model.emptiedUnderTheRead = model.readOut; }
    void Act(InterleavedChange& walked) const override { walked.emptyCaches(by); }
    void show(std::ostream& os) const override { os << "caches emptied by " << emptyingName(by); }
};

struct HostLooks : InterleavingStep {
    std::string Kind() const override { return "the host's look"; }
    void apply(InterleavingModel&) const override {}
    void Act(InterleavedChange& walked) const override { walked.look(); }
    void show(std::ostream& os) const override { os << "the host's look"; }
};

// A step the walk may take, with the way it goes where its kind has ways of its own.
struct InterleavingInput {
    enum class Step { ReadSent, ChangeSent, ChangedElsewhere, ChangeEnds, ReadEnds, CachesEmptied, HostLooks };
    Step step = Step::HostLooks;
    Ending ending = Ending::Answered;
    Emptying by = Emptying::LocaleChange;
    bool told = false;

    bool operator==(const InterleavingInput&) const = default;
};
using Step = InterleavingInput::Step;

constexpr Ending kEveryEnding[] = {Ending::Answered,          Ending::ServerError,
                                   Ending::Cut,               Ending::TimedOut,
                                   Ending::CancelledOnceSent, Ending::CancelHeldBetweenItsEndingSteps};
constexpr Emptying kEveryEmptying[] = {Emptying::LocaleChange, Emptying::RegainedFocus,
                                       Emptying::ResumeFromSuspended};

// Every input: the change sent with each ending, made elsewhere told and untold, the caches emptied each way.
const std::vector<InterleavingInput>& EveryInput()
{
    static const std::vector<InterleavingInput> inputs = [] {
        std::vector<InterleavingInput> all{{.step = Step::ReadSent}, {.step = Step::ChangeEnds},
                                           {.step = Step::ReadEnds}, {.step = Step::HostLooks}};
        for (const Ending ending : kEveryEnding)
            all.push_back({.step = Step::ChangeSent, .ending = ending});
        for (const bool told : {false, true})
            all.push_back({.step = Step::ChangedElsewhere, .told = told});
        for (const Emptying by : kEveryEmptying)
            all.push_back({.step = Step::CachesEmptied, .by = by});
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
    case Step::ChangeEnds: return std::make_shared<const ChangeEnds>();
    case Step::ReadEnds: return std::make_shared<const ReadEnds>();
    case Step::CachesEmptied: return std::make_shared<const CachesEmptied>(input.by);
    case Step::HostLooks: break;
    }
    return std::make_shared<const HostLooks>();
}

// The kind `input` takes where the walk stands at `model`, "" where its preconditions refuse it there.
std::string KindOf(const InterleavingInput& input, const InterleavingModel& model)
{
    if (input.step == Step::ChangedElsewhere && input.told && !model.tells)
        return "";
    const InterleavingCommand command = CommandOf(input);
    return rc::state::isValidCommand(*command, model) ? static_cast<const InterleavingStep&>(*command).Kind() : "";
}

// Every kind of a change the notification service `tells` or not.
std::vector<std::string> EveryKind(bool tells)
{
    std::vector<std::string> kinds;
    for (const InterleavingInput& input : EveryInput()) {
        if (input.step != Step::ChangedElsewhere || !input.told || tells)
            kinds.push_back(static_cast<const InterleavingStep&>(*CommandOf(input)).Kind());
    }
    return kinds;
}

InterleavingInput Sent(Ending ending) { return {.step = Step::ChangeSent, .ending = ending}; }
InterleavingInput Elsewhere(bool told) { return {.step = Step::ChangedElsewhere, .told = told}; }
InterleavingInput EmptiedBy(Emptying by) { return {.step = Step::CachesEmptied, .by = by}; }

// The walk's own draw of its next step. Every kind of step may come at any point, but what the walk has done weighs
// on what comes next: before the change goes out, reads and the change come first; once it is out, its end; while a
// read is out, a change elsewhere and an emptying, and after that emptying a look, since the answer of before must
// not be kept after them; so that short walks already hold the orderings of a read, the change and their ends, with
// emptyings and looks between them. An answered change brings views in line itself, the path with the most to get
// wrong.
rc::Gen<InterleavingInput> OwnInput(const InterleavingModel& model)
{
    const bool changeOut = model.changeSent && !model.changeEnded;
    const bool changed = model.changeSent || model.changedElsewhere;
    return rc::gen::weightedOneOf<InterleavingInput>(
        {{changed ? 2u : 4u, rc::gen::just(InterleavingInput{.step = Step::ReadSent})},
         {3, rc::gen::map(rc::gen::weightedElement<Ending>({{3, Ending::Answered},
                                                            {1, Ending::ServerError},
                                                            {1, Ending::Cut},
                                                            {1, Ending::TimedOut},
                                                            {1, Ending::CancelledOnceSent},
                                                            {1, Ending::CancelHeldBetweenItsEndingSteps}}),
                          &Sent)},
         {model.readOut ? 4u : 1u, rc::gen::map(rc::gen::arbitrary<bool>(),
                                                [tells = model.tells](bool told) { return Elsewhere(told && tells); })},
         {changeOut ? 4u : 1u, rc::gen::just(InterleavingInput{.step = Step::ChangeEnds})},
         {changed ? 3u : 1u, rc::gen::just(InterleavingInput{.step = Step::ReadEnds})},
         {model.readOut ? 4u : 2u, rc::gen::map(rc::gen::element(Emptying::LocaleChange, Emptying::RegainedFocus,
                                                                     Emptying::ResumeFromSuspended),
                                                     &EmptiedBy)},
         {model.emptiedUnderTheRead ? 4u : 2u, rc::gen::just(InterleavingInput{.step = Step::HostLooks})}});
}

// The walk's next step: every kind dealt to the walks of every view its count of times where the walk stands so that
// it may come, then the walk's own draw.
rc::Gen<InterleavingCommand> nextStep(const InterleavingModel& model)
{
    return rc::gen::exec([model] {
        return CommandOf(testsupport::DealtInput(OwnInput(model), EveryInput(),
                                                 [&model](const InterleavingInput& each) {
                                                     return KindOf(each, model);
                                                 }));
    });
}

class ChangeInterleavingsTest : public ::testing::Test {
protected:
    ChangeInterleavingsTest()
    {
        m_services.serve(kInterleavingSession, cstest::changeCasesConfiguration(m_services));
        m_services.serveUser(cstest::UserFixture());
        m_services.servePopulations({});
        m_signedIn.emplace(m_services);
        m_heard.emplace(facade().getClubClient().createNotificationListener());
    }
    ~ChangeInterleavingsTest() override
    {
        // A walk that failed in a resume leaves the library where it stopped.
        PlatformHelper::changeState(PlatformHelper::Foreground).wait(cstest::kCallDeadlineMs);
    }

    void SetUp() override { ASSERT_TRUE(m_signedIn->sessionCreated()); }

    corservices::Facade& facade() { return m_signedIn->facade(); }

    // Walks of every change of `cases` against every view on its list.
    void walkEveryView(const std::vector<ServiceChangeCase>& cases, int walksPerView)
    {
        for (const ServiceChangeCase& change : cases) {
            for (const ServiceLook& look : change.looks) {
                SCOPED_TRACE(change.name + ", the view at " + viewNameOf(look));
                testsupport::CheckWalks({.walks = walksPerView,
                                         .maxSteps = kMostSteps,
                                         .kinds = EveryKind(!change.notification.empty()),
                                         .leastGiven = kLeastGivenPerView},
                                        [&] {
                    const InterleavingModel start{.tells = !change.notification.empty()};
                    const auto steps = *rc::state::gen::commands(start, &nextStep);
                    // A walk of one step is drawn again at its place.
                    RC_PRE(steps.size() >= kLeastSteps);
                    InterleavedChange walked(m_services, *facade().getFacadeInternal(), m_clock, change, look,
                                             [this](const std::string& message) { return tell(message); });
                    rc::state::runAll(steps, start, walked);
                    walked.finish();
                });
            }
        }
    }

    // The notification service tells the session `message`, until the club's listener hears it.
    bool tell(const std::string& message)
    {
        while (m_heard->isNotificationAvailable())
            m_heard->popNotification();
        return m_notifications.tell(message, [this] { return m_heard->isNotificationAvailable(); });
    }

    // Enough for every one of the seven steps to come once or twice.
    static constexpr int kMostSteps = 10;
    // Each of the walks' fifteen kinds (fourteen for a change the notification service does not tell) once a view. A walk sends the change, or has it made elsewhere, once: eight
    // kinds, one a walk. Of walks of two steps and more, the few that the other seven kinds take leave those eight.
    static constexpr int kLeastGivenPerView = 1;
    static constexpr size_t kLeastSteps = 2;

    // Before the library, which ends under it.
    cstest::ChangeTimeOutClock m_clock{cstest::ConfigurationFixture().httpTimeoutMs};
    cstest::ServicesTestServer m_services;
    cstest::NotificationService m_notifications{m_services};
    std::optional<cstest::SignedInFacade> m_signedIn;
    std::optional<corservices::ListenerHandler<corservices::ClubNotification>> m_heard;
};

TEST_F(ChangeInterleavingsTest, ClubChangesAgainstEveryViewOnTheirLists)
{
    walkEveryView(cstest::clubChangeCases(facade(), kInterleavingSession), 12);
}

TEST_F(ChangeInterleavingsTest, FriendPopulationAndUserChangesAgainstEveryViewOnTheirLists)
{
    walkEveryView(cstest::friendPopulationAndUserChangeCases(facade(), kInterleavingSession), 32);
}

}  // namespace
