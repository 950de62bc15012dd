// The ad-channel manager against a recording ad kit: the kit's start (its calls in order, the
// consent and the date of birth only with consent), the nine channels with their names, shapes and
// placeholders, the texture pipeline (content size, queued frames, uploads, frames that do not fit),
// tokens of earlier content, impressions, messages, play, pause and visibility reports, the
// background state and the stop. The kit's callbacks arriving on other threads have a program of
// their own (threads/AdPipelineThreadsTest.cpp).
#include "engine/core/Log.h"
#include "platform/render/RenderKit.h"
#include "platform/render/Texture.h"
#include "world/WorldClock.h"
#include "tests/source/store/AdChannelTest.h"
#include "tests/support/game/NumberSweep.h"

#include <gtest/gtest.h>

#include <iostream>
#include <memory>
#include <regex>
#include <set>
#include <vector>

namespace {

using Calls = std::vector<std::string>;

// Fixture for the manager's tests: the client is started under a fixed wall clock, and the kit's
// side is played by the recording kit. Tests mostly follow one cycle: emit a kit event, run
// UpdateTextures as the game thread would, then compare the recorded calls or the channel's
// fields. Channels() reaches the shared manager; two tests build a manager of their own to start
// it under other conditions.
class AdChannelManagerTest : public AdChannelTest {
protected:
    AdChannelManagerTest()
    {
        // The clock is pinned before the client starts, because the date of birth the kit hears is
        // worked out from the current time and is compared to the second.
        SetWorldClockSource({nullptr, [] { return int64_t{1700000000}; }});
        StartClient();
    }
    ~AdChannelManagerTest() override
    {
        // The clock source is global, so it is put back for the tests that follow; the app is
        // killed only if it still exists.
        SetWorldClockSource({});
        if (GetExistingApp())
            GetExistingApp()->Kill();
    }

    // A channel whose content of `width` x `height` under `token` is known, after one texture pass.
    SurfaceAnzuChannel* KnownChannel(int32_t placement, int32_t token, int32_t width, int32_t height)
    {
        // The order matters: the texture init makes `token` the channel's current content, and an
        // info message under a different token is ignored. The message only hands over the size,
        // and the texture pass then makes the texture from it.
        SurfaceAnzuChannel* channel = Channels().GetChannel(placement);
        EXPECT_NE(channel, nullptr);
        Kit().EmitTextureInit(channel->m_channelId, token);
        Kit().EmitMessage(InfoMessage(channel->m_channelId, token, width, height));
        Channels().UpdateTextures();
        return channel;
    }
};

TEST_F(AdChannelManagerTest, TheKitStartsWithTheCallbacksConsentAndDateOfBirth)
{
    m_app->SetPlayerAge(13);
    // Called for its effect: the first use of Channels() starts the manager, and that start makes
    // the calls compared below.
    Channels();
    // The expected birth date is 13 years of 365 days and 3 more days before now: 1700000000 -
    // 259200 - 409968000 = 1289772800. Leap days are not counted. The value is a multiple of 128,
    // the step between floats of this size, so the cast to float loses nothing.
    const float dob = static_cast<float>(int64_t{1700000000} - 3 * 86400 - 13 * int64_t{31536000});
    char metric[64];
    std::snprintf(metric, sizeof(metric), "SetUserMetric(dob,%.0f,0)", static_cast<double>(dob));
    // Comparing the whole list fixes order as well as content: callbacks and listeners are
    // registered before Initialize, consent is given after it, and the birth date comes last.
    const Calls expected = {"SetApplicationActive(1)",      "SetLogLevel(0)",
                            "SetLogCallback",               "AddMessageListener",
                            "SetFrameReadyCallback",        "SetTextureInitCallback",
                            "SetPlacementProgressCallback", "SetTextureProgressCallback",
                            "AddImpressionListener",        "SetPlaybackCompleteCallback",
                            "SetTextureDataCallback",       "Initialize(org.bramblia.client,,0)",
                            "SetGdprConsent(1,ConsentGiven)", "GetRenderEventFunction(,0)",
                            metric};
    EXPECT_EQ(Kit().Calls(), expected);
    EXPECT_TRUE(Logged("The ad kit's application key is not set"));
}

// Without consent the kit hears no date of birth and no channel traffic, and nothing it says counts.
TEST_F(AdChannelManagerTest, WithoutConsentTheChannelsKeepTheirPlaceholders)
{
    for (const uint32_t state : {App::kConsentDeclined, App::kConsentChildUS}) {
        SCOPED_TRACE(state);
        // The previous round's Shutdown has left calls in the recording, and they must not count
        // for this consent state.
        Kit().ClearCalls();
        m_app->SetConsentState(state);
        // A manager local to each round, since consent is passed to the kit during Init; the
        // fixture's Channels() would start once and keep its first state.
        AdChannelManager channels;
        channels.Init();
        EXPECT_EQ(Kit().CallsStartingWith("SetGdprConsent"), Calls{"SetGdprConsent(0,)"});
        EXPECT_TRUE(Kit().CallsStartingWith("SetUserMetric").empty());
        SurfaceAnzuChannel* channel = channels.GetChannel(2);
        ASSERT_NE(channel, nullptr);
        Kit().EmitTextureInit(channel->m_channelId, 5);
        Kit().EmitImpression(channel->m_channelId, 5);
        channels.SetChannelPlaying(channel->m_channelId, true);
        // Pausing is tried as well as playing, since a pause would also be recorded as
        // SetChannelPlaying and break the check for none.
        channels.PauseAllChannels();
        channels.ReportVisibility(channel->m_channelId, 0.5f, 0.5f);
        EXPECT_EQ(channels.TakeEventCount(), 0);
        EXPECT_TRUE(Kit().CallsStartingWith("SetChannelPlaying").empty());
        EXPECT_TRUE(Kit().CallsStartingWith("ReportVisibility").empty());
        // The token still holds its starting value, the largest int32. The init with token 5 was
        // dropped, not stored, which is also why the impression under 5 counted for nothing.
        EXPECT_EQ(channel->m_contentToken, 0x7FFFFFFF);
        channels.Shutdown();
    }
}

TEST_F(AdChannelManagerTest, AnotherPlatformHasNoKitAndNoChannels)
{
    // Set before Init, which is where the manager decides whether to talk to the kit at all.
    SetEmulatedPlatformID(1);
    AdChannelManager channels;
    channels.Init();
    for (int32_t id = 1; id <= 9; ++id)
        EXPECT_EQ(channels.GetChannel(id), nullptr);
    EXPECT_EQ(channels.TakeEventCount(), 0);
    // Holds for the whole test, since Channels() is never used here: not even the log level or a
    // listener is set on this platform.
    EXPECT_TRUE(Kit().Calls().empty());
}

TEST_F(AdChannelManagerTest, ChannelsAreMadeOnceWithTheirNamesShapesAndPlaceholders)
{
    // One placement, the full CreateChannel call it must cause, and the width of the placeholder
    // it shows before any content arrives.
    struct Case {
        int32_t placement;
        const char* created;
        int32_t imageWidth;
    };
    // A sample of the nine: 4 and 5 stand on either side of a change in naming, as 4 carries
    // "_noVideo" and 5 does not, while 9 has its own name pattern, the wide 6.4 shape and a wider
    // placeholder.
    const Case cases[] = {
        {1, "CreateChannel(11:7_1_noVideo,,66,1.6,1,0,0)", 160},
        {4, "CreateChannel(11:7_FG_4_noVideo,,66,1.6,1,0,0)", 160},
        {5, "CreateChannel(11:7_FG_5,,66,1.6,1,0,0)", 160},
        {9, "CreateChannel(7:1_9,,66,6.4,1,0,0)", 256},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.placement);
        Kit().ClearCalls();
        SurfaceAnzuChannel* channel = Channels().GetChannel(c.placement);
        ASSERT_NE(channel, nullptr);
        // The second lookup must return the same object. The single CreateChannel call expected
        // next covers both lookups, so a repeated one makes no second channel in the kit.
        EXPECT_EQ(Channels().GetChannel(c.placement), channel);
        EXPECT_EQ(Kit().CallsStartingWith("CreateChannel"), Calls{c.created});
        EXPECT_EQ(channel->m_placementId, c.placement);
        EXPECT_EQ(channel->GetWidth(), c.imageWidth) << "the placeholder shows";
        EXPECT_EQ(Channels().FindChannelByKitId(channel->m_channelId), channel);
    }
    // Placements run from 1 to 9; the numbers just outside give null instead of a new channel.
    EXPECT_EQ(Channels().GetChannel(0), nullptr);
    EXPECT_EQ(Channels().GetChannel(10), nullptr);
}

// New content gets its texture at power-of-two size and plays; a frame queued for it is uploaded in
// the next pass; frames that do not fit the texture bring the placeholder back.
TEST_F(AdChannelManagerTest, TheKitsFramesBecomeTextureUploads)
{
    SurfaceAnzuChannel* channel = Channels().GetChannel(3);
    const int32_t id = channel->m_channelId;
    // Token 7 has not been announced by a texture init, so this frame is dropped and not kept for
    // later. The same event after the init is the one that counts.
    Kit().EmitFrameReady(id, 7);
    EXPECT_TRUE(Kit().CallsStartingWith("RequestTextureUpdate").empty()) << "not the content's token yet";
    Kit().EmitTextureInit(id, 7);
    Kit().EmitFrameReady(id, 7);
    Channels().UpdateTextures();
    EXPECT_EQ(Kit().PerformedEvents(), 0) << "no size known yet: the update waits";

    // The frame the kit will deliver: 300 by 150 pixels at 4 bytes each, 180000 bytes, matching
    // the size announced in the message that follows.
    Kit().SetFrame(300, 150, 300 * 150 * 4);
    Kit().EmitMessage(InfoMessage(id, 7, 300, 150, true, 0.5f));
    // Still the placeholder's texture: its 160-pixel image sits in a texture rounded up to 256.
    // The message has been read, but only UpdateTextures may replace the texture.
    EXPECT_EQ(channel->GetTextureWidth(), 256) << "the texture work waits for the game thread";
    Channels().UpdateTextures();
    // Each side is rounded up to a power of two by itself: 300 becomes 512 and 150 becomes 256.
    EXPECT_EQ(channel->GetTextureWidth(), 512);
    EXPECT_EQ(channel->GetTextureHeight(), 256);
    EXPECT_FLOAT_EQ(channel->m_aspectRatio, 2.0f);
    EXPECT_FLOAT_EQ(channel->m_visibleNormWidth, 0.5f);
    const platform::render::Texture* texture = GetRenderKit().FindTexture(channel->GetTextureHandle());
    ASSERT_NE(texture, nullptr);
    EXPECT_EQ(texture->GetFormat(), platform::render::TextureFormat::BGRA8);
    EXPECT_EQ(Kit().CallsStartingWith("PlayChannel"), Calls{"PlayChannel(" + std::to_string(id) + ")"});
    // One pass did everything: it made the texture, started playback and served the frame that had
    // been waiting for a size.
    EXPECT_EQ(Kit().PerformedEvents(), 1) << "the frame queued before the size was known";

    EXPECT_EQ(channel->m_bShowingKitImage, 1);
    Kit().ClearCalls();
    Kit().EmitFrameReady(id, 7);
    EXPECT_TRUE(Kit().CallsStartingWith("RequestTextureUpdate").empty()) << "the texture pass asks for the frame";
    Channels().UpdateTextures();
    // The request carries the content's size, 300 by 150, not the 512 by 256 of the texture that
    // receives it.
    EXPECT_EQ(Kit().CallsStartingWith("RequestTextureUpdate"),
              Calls{"RequestTextureUpdate(" + std::to_string(id) + ",300,150,0,0)"});
    EXPECT_EQ(Kit().LastRequestedTexture(), channel->GetTextureHandle().idx);
    EXPECT_EQ(channel->m_bShowingKitImage, 1);
    // A byte other than zero shows that pixels really arrived in the texture, beyond the request
    // having been recorded.
    EXPECT_NE(GetRenderKit().FindTexture(channel->GetTextureHandle())->GetLevel(0).rgba[0], 0);

    struct Misfit {
        int32_t width;
        int32_t height;
        int32_t bytes;
    };
    // Three ways not to fit: a width of 299 where 300 was announced; 179999 bytes, one short of
    // the 180000 the frame needs; and 524292 bytes, one pixel more than the whole 512 by 256
    // texture holds.
    for (const Misfit& misfit : {Misfit{299, 150, 299 * 150 * 4}, Misfit{300, 150, 300 * 150 * 4 - 1},
                                 Misfit{300, 150, 512 * 256 * 4 + 4}}) {
        SCOPED_TRACE(misfit.bytes);
        Kit().SetFrame(misfit.width, misfit.height, misfit.bytes);
        Kit().EmitFrameReady(id, 7);
        Channels().UpdateTextures();
        EXPECT_EQ(channel->m_bShowingKitImage, 0);
        EXPECT_FLOAT_EQ(channel->m_visibleNormWidth, 1.0f);
        EXPECT_EQ(channel->GetWidth(), 160) << "the placeholder again";
        // The misfit has thrown the content back to the placeholder, so it is announced again. The
        // next case then starts from a known size and a visible width of 0.5, and its return to
        // 1.0 means something.
        Kit().EmitMessage(InfoMessage(id, 7, 300, 150, true, 0.5f));
        Channels().UpdateTextures();
    }
}

// A device reset makes every texture anew. A board whose channel is paused (the kit sends it no more
// frames) shows its last frame again, and once it plays the kit is handed the channel's new texture,
// never the one from before the reset, which now names another surface's.
TEST_F(AdChannelManagerTest, ADeviceResetKeepsABoardsLastFrameAndHandsTheKitItsNewTexture)
{
    // A surface made before the channel and gone before the reset: the new device's handles differ.
    auto gone = std::make_unique<Surface>();
    // This surface takes a texture handle ahead of the channel's. Once it is gone, the textures
    // made after the reset are numbered differently, so a stale handle can be told from the new
    // one.
    ASSERT_TRUE(gone->InitBlankSurface(8, 8));
    SurfaceAnzuChannel* channel = KnownChannel(2, 5, 128, 64);
    gone.reset();
    const int32_t id = channel->m_channelId;
    Kit().SetFrame(128, 64, 128 * 64 * 4);
    Kit().EmitFrameReady(id, 5);
    Channels().UpdateTextures();
    ASSERT_EQ(channel->m_bShowingKitImage, 1);
    // A copy, not a reference: the renderer that owns these pixels is stopped below. The check on
    // the first byte makes sure that an empty texture could not pass for the saved frame.
    const std::vector<uint8_t> shown = GetRenderKit().FindTexture(channel->GetTextureHandle())->GetLevel(0).rgba;
    ASSERT_NE(shown[0], 0);
    const uint16_t before = channel->GetTextureHandle().idx;
    // Paused, so the picture after the reset has to come from what the channel kept, not from a
    // new frame.
    Channels().SetChannelPlaying(id, false);

    // The sequence of a device loss: surfaces let go while the old renderer still runs, the
    // renderer is replaced, and the surfaces are told to reload. The next texture pass brings the
    // frame back.
    m_app->ReleaseSurfacesSignal();
    testsupport::StopTestRenderer();
    testsupport::StartTestRenderer(m_program.Path(), 1024, 768);
    m_app->ReloadSurfacesSignal();
    Channels().UpdateTextures();
    // A precondition of the last check: with equal handles, a request for the old texture would
    // look the same as one for the new.
    ASSERT_NE(channel->GetTextureHandle().idx, before) << "the fixture gives the new texture another handle";
    const platform::render::Texture* texture = GetRenderKit().FindTexture(channel->GetTextureHandle());
    ASSERT_NE(texture, nullptr);
    EXPECT_EQ(texture->GetLevel(0).rgba, shown) << "the last frame again, not an empty texture";
    EXPECT_EQ(channel->m_bShowingKitImage, 1);

    Channels().SetChannelPlaying(id, true);
    Kit().SetFrame(128, 64, 128 * 64 * 4);
    Kit().EmitFrameReady(id, 5);
    Channels().UpdateTextures();
    EXPECT_EQ(Kit().LastRequestedTexture(), channel->GetTextureHandle().idx);
}

TEST_F(AdChannelManagerTest, EventsOfEarlierContentChangeNothing)
{
    SurfaceAnzuChannel* channel = KnownChannel(6, 1, 128, 64);
    const int32_t id = channel->m_channelId;
    // Token 2 replaces token 1 as the current content, so the four events under token 1 that
    // follow are all late ones.
    Kit().EmitTextureInit(id, 2);
    Kit().ClearCalls();
    Kit().EmitFrameReady(id, 1);
    Kit().EmitImpression(id, 1);
    // The message's data is itself JSON packed in a string, hence the escaped quotes; the
    // channel's id is spliced in between two raw literals.
    Kit().EmitMessage(R"({"type":"texture","subtype":"error","data":"{\"id\":)" + std::to_string(id) +
                      R"(,\"token\":1}"})");
    Kit().EmitMessage(InfoMessage(id, 1, 64, 32));
    Channels().UpdateTextures();
    EXPECT_TRUE(Kit().CallsStartingWith("RequestTextureUpdate").empty());
    EXPECT_EQ(Channels().TakeEventCount(), 0);
    EXPECT_FALSE(Logged("Anzu - got playback error on channel"));
    // The late info message asked for 64 by 32; the texture keeps the width made for 128 by 64.
    EXPECT_EQ(channel->GetTextureWidth(), 128);

    Kit().EmitImpression(id, 2);
    Kit().EmitImpression(id, 2);
    // Two impressions under the same token count as two, and taking the count sets it back to
    // zero.
    EXPECT_EQ(Channels().TakeEventCount(), 2);
    EXPECT_EQ(Channels().TakeEventCount(), 0);
    Kit().EmitMessage(R"({"type":"texture","subtype":"error","data":"{\"id\":)" + std::to_string(id) +
                      R"(,\"token\":2}"})");
    // This error differs from the earlier one only in its token, so the token alone decided that
    // the first was not logged.
    EXPECT_TRUE(Logged("Anzu - got playback error on channel: " + std::to_string(id)));
}

TEST_F(AdChannelManagerTest, TheKitsMessagesAreReadWhateverTheyHold)
{
    SurfaceAnzuChannel* channel = KnownChannel(7, 3, 256, 32);
    const int32_t id = channel->m_channelId;
    Kit().SetFrame(256, 32, 256 * 32 * 4);
    Kit().EmitFrameReady(id, 3);
    Channels().UpdateTextures();
    ASSERT_EQ(channel->m_bShowingKitImage, 1);
    // Well-formed messages mixed with broken ones: no JSON at all, nested brackets where an object
    // belongs, members of the wrong type and an empty text. The placement message pads the next id
    // with spaces and a trailing letter; however that is read, it does not name this channel.
    const std::string messages[] = {
        R"({"type":"status","subtype":"error","data":"no fill"})",
        R"({"type":"usermsg","data":"hello"})",
        R"({"type":"placement","subtype":"empty","data":"  )" + std::to_string(id + 1) + R"(x"})",
        "not json",
        R"({"type":"texture","subtype":"info","data":"[[[[[[1]]]]]]"})",
        R"({"type":["texture"],"subtype":7})",
        "",
    };
    for (const std::string& message : messages)
        Kit().EmitMessage(message);
    EXPECT_TRUE(Logged("Anzu - got error status: no fill"));
    EXPECT_TRUE(Logged("Anzu - got user message: hello"));
    Channels().UpdateTextures();
    EXPECT_EQ(channel->m_bShowingKitImage, 1) << "an empty placement of another channel";
    // The same kind of message with this channel's own id does take the picture away, once the
    // texture pass has run.
    Kit().EmitMessage(R"({"type":"placement","subtype":"empty","data":")" + std::to_string(id) + R"("})");
    Channels().UpdateTextures();
    EXPECT_EQ(channel->m_bShowingKitImage, 0);
}

TEST_F(AdChannelManagerTest, PlayPauseVisibilityAndTheBackgroundReachTheKit)
{
    SurfaceAnzuChannel* two = Channels().GetChannel(2);
    SurfaceAnzuChannel* eight = Channels().GetChannel(8);
    Kit().ClearCalls();
    Channels().SetChannelPlaying(two->m_channelId, true);
    // Pausing reaches each channel made so far, so the eighth gets its 0 although it was never
    // played.
    Channels().PauseAllChannels();
    Channels().ReportVisibility(eight->m_channelId, 0.25f, 0.5f);
    // A visibility of zero is not sent to the kit, which is why a single report is expected, but
    // it is remembered: the last values checked below are 0 and 1 from this call.
    Channels().ReportVisibility(eight->m_channelId, 0.0f, 1.0f);
    const std::string a = std::to_string(two->m_channelId);
    const std::string b = std::to_string(eight->m_channelId);
    const Calls expected = {"SetChannelPlaying(" + a + ",1)", "SetChannelPlaying(" + a + ",0)",
                            "SetChannelPlaying(" + b + ",0)", "ReportVisibility(" + b + ",0.25,0.5,0)"};
    EXPECT_EQ(Kit().Calls(), expected);
    EXPECT_FLOAT_EQ(eight->m_lastVisibility, 0.0f);
    EXPECT_FLOAT_EQ(eight->m_lastViewability, 1.0f);

    // In the background no frame is asked for and no texture pass runs.
    Kit().EmitTextureInit(eight->m_channelId, 4);
    // Token 4 was made current just before, so the frame sent in the background is not one dropped
    // for a stale token.
    m_app->OnEnterBackground();
    Kit().EmitFrameReady(eight->m_channelId, 4);
    EXPECT_TRUE(Kit().CallsStartingWith("RequestTextureUpdate").empty());
    EXPECT_EQ(Kit().CallsStartingWith("SetApplicationActive").back(), "SetApplicationActive(0)");
    m_app->OnEnterForeground();
    EXPECT_EQ(Kit().CallsStartingWith("SetApplicationActive").back(), "SetApplicationActive(1)");
}

TEST_F(AdChannelManagerTest, StoppingEndsTheKitAndTheChannels)
{
    Channels().GetChannel(1);
    Kit().ClearCalls();
    Channels().Shutdown();
    EXPECT_EQ(Kit().Calls(), (Calls{"SetApplicationActive(0)", "Uninitialize", "Shutdown"}));
    // Asking for a channel after the stop gives null; it neither returns the old one nor makes
    // another.
    EXPECT_EQ(Channels().GetChannel(1), nullptr);
    Channels().Shutdown();
    // Three calls from each stop, six in all. The manager has to bear a second Shutdown with its
    // channels already gone.
    EXPECT_EQ(Kit().Calls().size(), 6u) << "a second stop repeats only the kit's calls";
}

// Each number of the kit's messages at the ends of the int's and the float's range, as the kit writes
// them (a float's end that JSON has no number for makes the message no JSON), through the kit's
// callback and the texture passes after it (NumberSweep.h): the channels stay the same nine, each
// with a texture no larger than the renderer takes, and the readers are heard to read no number
// these messages leave out.
TEST_F(AdChannelManagerTest, EachNumberOfTheKitsMessagesAtTheEndsOfItsType)
{
    SurfaceAnzuChannel* channel = KnownChannel(7, 3, 256, 32);
    const std::string id = std::to_string(channel->m_channelId);
    // A message cut in three so that only `data` is searched for numbers and altered; `before` and
    // `after` go out unchanged around it.
    struct KitMessage {
        std::string before;
        std::string data;
        std::string after;
    };
    const KitMessage messages[] = {
        {R"({"type":"placement","subtype":"empty","data":")", id, R"("})"},
        {R"({"type":"texture","subtype":"info","data":")",
         R"({\"id\":)" + id + R"(,\"token\":3,\"width\":128,\"height\":64,\"shouldSwitchRB\":false,\"visibleNormWidth\":0.5})",
         R"("})"},
        {R"({"type":"texture","subtype":"error","data":")", R"({\"id\":)" + id + R"(,\"token\":3})", R"("})"},
    };
    // What the sweep needs from this test: a frame is one texture pass, and the whole-tree check
    // looks at the nine channels. There is no game logic here, so that hook gives null and the
    // ping is always answered.
    testsupport::FieldSweep sweep({.frame = [this] { Channels().UpdateTextures(); },
                                   .answersPing = [] { return true; },
                                   .treeIsWhole = [this](bool) {
                                       for (int32_t placement = 1; placement <= 9; ++placement) {
                                           // GetChannel makes a channel that does not exist yet,
                                           // so the first run of this check also creates the
                                           // placements the test has not touched.
                                           SurfaceAnzuChannel* kept = Channels().GetChannel(placement);
                                           if (!kept)
                                               return ::testing::AssertionFailure() << "channel " << placement << " has gone";
                                           // The width and height in an info message are swept
                                           // too, so a size near the int's limit must never become
                                           // a texture's size.
                                           if (kept->GetTextureWidth() > static_cast<int32_t>(platform::render::RenderKit::kMaxTextureSize) ||
                                               kept->GetTextureHeight() > static_cast<int32_t>(platform::render::RenderKit::kMaxTextureSize))
                                               return ::testing::AssertionFailure() << "channel " << placement << " holds a texture of "
                                                                                    << kept->GetTextureWidth() << " by " << kept->GetTextureHeight();
                                       }
                                       return ::testing::AssertionSuccess();
                                   },
                                   .logic = [] { return static_cast<GameLogicComponent*>(nullptr); },
                                   .undrawnFrame = {}});
    // Each number in a message's data, by the name of its member, or "id" for the data that is a number alone.
    static const std::regex kNumber(R"(-?[0-9]+(\.[0-9]+)?)");
    std::set<std::string> swept;
    for (const KitMessage& message : messages) {
        for (auto it = std::sregex_iterator(message.data.begin(), message.data.end(), kNumber); it != std::sregex_iterator(); ++it) {
            // Finds the member's name by stepping back from the number. In {\"id\":11 the number
            // is at 8, so `closing` is 5, the backslash after the name; the search back finds the
            // opening one at 1, and the two characters from 3 are "id". A number at the very start
            // has no name before it and is taken as the id.
            const size_t at = static_cast<size_t>(it->position(0));
            // A member's name stands between the escaped quotes before its ":".
            const size_t closing = at < 3 ? std::string::npos : at - 3;
            const size_t opening = closing == std::string::npos ? closing : message.data.rfind("\\\"", closing - 1);
            const std::string key = opening == std::string::npos ? "id" : message.data.substr(opening + 2, closing - opening - 2);
            // The regex's group is the fraction. A number written with one, such as 0.5, is swept
            // as a float only; a whole number is swept as an integer and as a float, so integer
            // members also meet float text.
            const bool decimal = (*it)[1].matched;
            for (const FieldKind kind : decimal ? std::vector{FieldKind::kF32} : std::vector{FieldKind::kI64, FieldKind::kF32}) {
                ASSERT_TRUE(sweep.Sweep("the kit's " + key, kind, [&](const std::vector<uint8_t>& image) {
                    // A fresh copy for each value, so `at` and the match length, measured on the
                    // unaltered text, stay right.
                    std::string data = message.data;
                    data.replace(at, static_cast<size_t>(it->length(0)), testsupport::SweptText(kind, image));
                    // Token 3 is announced again before each message, so that whatever the
                    // previous value did, the message meets the content it was written for.
                    Kit().EmitTextureInit(channel->m_channelId, 3);
                    Kit().EmitMessage(message.before + data + message.after);
                }));
            }
            swept.insert(key);
        }
    }
    // A float member beyond the float's range, which a cast to a float cannot take.
    ASSERT_TRUE(sweep.SweepOther("the kit's visibleNormWidth of 1e39", [&] {
        Kit().EmitTextureInit(channel->m_channelId, 3);
        // The value starts 19 characters after the name begins: 16 for visibleNormWidth and 3 for
        // the escaped quote and colon. The 8 characters replaced have to be the whole number as
        // InfoMessage prints it; a change to that format must be followed here.
        Kit().EmitMessage(InfoMessage(channel->m_channelId, 3, 128, 64).replace(
            InfoMessage(channel->m_channelId, 3, 128, 64).find("visibleNormWidth") + 19, 8, "1e39"));
    }));
    // 1e39 is above the largest float, about 3.4e38; the channel ends with 0, not with infinity or
    // the share it had before.
    EXPECT_EQ(channel->m_visibleNormWidth, 0.0f) << "no share of the board a float holds";
    // Compares the numbers each handler was heard to read with the names gathered in `swept`. A
    // handler that starts reading another number needs it added to the messages above.
    for (const char* reader : {"AdChannelManager.cpp HandlePlacementEmpty", "AdChannelManager.cpp HandleTextureInfo",
                               "AdChannelManager.cpp HandleTextureError"})
        EXPECT_TRUE(sweep.EveryKeyHeardSwept(reader, swept));
    std::cout << "Swept " << sweep.Count() << " numbers of the kit's messages\n";
}

}  // namespace
