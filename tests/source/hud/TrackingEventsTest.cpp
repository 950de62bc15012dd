// Tracking texts read by the App's track handler: which reach the platform's request queue (a
// server's event of type 5, with its parameters and the values of the client-side functions it
// names), which end silently (types 0 to 2, every event the client builds) and which are refused
// with their log lines.
#include "engine/core/BaseApp.h"
#include "engine/core/OSMessage.h"
#include "source/App.h"
#include "source/hud/TrackHandlerComponent.h"
#include "source/hud/TrackingEvents.h"
#include "tests/source/hud/HudAppTest.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

class TrackingEventsTest : public HudAppTest {
protected:
    struct Queued {
        std::string name;
        std::string parameters;
        bool operator==(const Queued&) const = default;
    };
    std::vector<Queued> TakeQueued()
    {
        std::vector<Queued> queued;
        for (const OSMessage& message : *m_app->GetOSMessages()) {
            if (message.m_type == OS_MESSAGE_TRACKING)
                queued.push_back({message.m_string, message.m_string2});
        }
        m_app->GetOSMessages()->clear();
        return queued;
    }
};

TEST_F(TrackingEventsTest, OnlyServerEventsOfTypeFiveReachThePlatform)
{
    TrackHandlerComponent* tracker = m_app->GetTrackHandler();
    ASSERT_NE(tracker, nullptr);
    const std::string longLine(5000, 'x');
    const struct {
        std::string text;
        std::vector<Queued> queued;
        const char* logLine;
    } cases[] = {
        {"eventType|5\neventName|shop\nitem|42\nnet|*GetCurrentNetworkType\n", {{"shop", "item|42\nnet|none\n"}},
         nullptr},
        // The name may come last; an unknown function and a bare asterisk give "Funcnotfound".
        {"item|*Nope\nempty|*\neventType|5\neventName|x\n", {{"x", "item|Funcnotfound\nempty|Funcnotfound\n"}},
         nullptr},
        {"eventType|5\r\neventName|crlf\r\nos|*GetOSVersion\r\n\r\nhw|*GetHardware", {{"crlf", "os|Windows\nhw|PC\n"}},
         nullptr},
        // A third field is dropped, a line without a bar gets an empty value, an overlong line is empty.
        {"eventType|5\neventName|lines\na|b|c\nabc\n" + longLine + "\n", {{"lines", "a|b\nabc|\n|\n"}}, nullptr},
        {"eventType|5\neventName|first\neventName|second\n", {{"second", ""}}, nullptr},
        {"eventType| 5\neventName|blank\n", {{"blank", ""}}, nullptr},
        {"eventType|2\neventName|local\nnet|*GetCurrentNetworkType\n", {}, nullptr},
        {"eventType|0\neventName|local\n", {}, nullptr},
        {"eventType|abc\neventName|unreadable\n", {}, nullptr},
        {"eventType|7\neventName|seven\n", {}, "ERROR: Un supported Tracking type "},
        {"eventType|5\nitem|1\n", {}, "ERROR: Bad Track Packet , eventName not defined"},
        {"eventType|5\neventName|\n", {}, "ERROR: Bad Track Packet , eventName not defined"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text.substr(0, 60));
        TakeQueued();
        const size_t lines = LogLineCount();
        tracker->HandleTrackPacket(c.text);
        EXPECT_EQ(TakeQueued(), c.queued);
        EXPECT_EQ(LogLineCount() - lines, c.logLine ? 1u : 0u);
        if (c.logLine) {
            EXPECT_TRUE(Logged(c.logLine));
        }
    }
}

TEST_F(TrackingEventsTest, TheClientsOwnEventsEndInTheHandler)
{
    TrackHandlerComponent* tracker = m_app->GetTrackHandler();
    TakeQueued();
    const size_t lines = LogLineCount();
    TrackAttPopupEvent(tracker, "start", -1);
    TrackAdInteractionEvent(tracker, "banner", "clicked");
    TrackRatePopupClickEvent(tracker, 2);
    TrackConsentPopupEvent(tracker, 0);
    TrackConsentPopupDisplayEvent(tracker, "Homepage");
    TrackPlayerInfoEvent(tracker);
    TrackPrePopupEvent(tracker, "start", 1);
    TrackPrePopupNullEvent(tracker, "start");
    TrackGameCsEvent(tracker);
    TrackSessionCompleteEvent(tracker, 5);
    TrackGameCsEvent(nullptr);
    EXPECT_TRUE(TakeQueued().empty());
    EXPECT_EQ(LogLineCount(), lines);
}

}  // namespace
