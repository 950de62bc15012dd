// The overhead label: its text, raise, place and colours as tables, and the label pass drawn by the
// software renderer over a small world (identity camera, the test font), where the fill bar's
// colours, the team upkeep, the visibility rule and the tappable icon's point can be seen.
#include "avatar/AvatarOverheadLabel.h"
#include "avatar/AvatarPacketReceiver.h"
#include "avatar/NetAvatar.h"
#include "avatar/NetObjectManager.h"
#include "avatar/RoleSkins.h"
#include "tests/support/avatar/AvatarLabHost.h"
#include "tests/support/avatar/NetAvatarWorld.h"
#include "tests/support/engine/AppRenderTest.h"
#include "tests/support/engine/TextureFileImage.h"
#include "tests/support/game/GameAppRenderTest.h"
#include "tests/support/game/ItemsDatBuilder.h"
#include "tests/support/game/WorldBlobBuilder.h"
#include "items/ItemInfoManager.h"
#include "items/ItemsAccess.h"
#include "session/ServerProtocolVersion.h"
#include "world/Tile.h"
#include "world/TileExtra.h"
#include "world/World.h"
#include "world/WorldCamera.h"

#include "engine/core/BaseApp.h"
#include "engine/core/EngineColor.h"
#include "engine/renderer/RenderBatcher.h"
#include "engine/renderer/SurfaceAnim.h"

#include <gtest/gtest.h>

#include <boost/signals2/connection.hpp>

#include <array>
#include <memory>
#include <optional>
#include <string>

namespace {

using Items = testsupport::NetAvatarWorldItems;

// One row feeds an avatar's fields and states the label expected from them: costume goes into
// clothing slot 4, guildTag into m_guildData[3], and an empty text means that no label is built at
// all.
struct LabelTextCase {
    const char* name;
    uint16_t costume;
    bool showGuild;
    uint32_t guildTag;
    uint32_t stateFlags;
    std::optional<std::string> text;
    bool legend;
    bool big;
};

TEST(OverheadLabelRulesTest, TextDecorationsAndTheShortestLabel)
{
    // "Bob" has three characters and gets no label, while "`2Bob" gets one, so the colour code
    // counts toward the length. Costume 4260 replaces the name before that check, which is why
    // "Bob" has a label there. Guild tags 2 and 3 append a suffix and 7 appends nothing. "Alice of
    // Legend" is no legend because it lacks the closing "``".
    const LabelTextCase cases[] = {
        {"Bob", 0, false, 0, 0, std::nullopt, false, false},
        {"`2Bob", 0, false, 0, 0, "`2Bob", false, false},
        {"Bob", 4260, false, 0, 0, "`9*Present Goblin*``", false, false},
        {"Sir Bob of Legend``", 0, false, 0, 0x1000000, "Sir Bob of Legend``", true, true},
        // Legend is decided before the guild tag is appended.
        {"Sir Bob of Legend``", 0, true, 2, 0, "Sir Bob of Legend`` `6(GC)``", true, false},
        {"Alice", 0, true, 3, 0, "Alice `e(GL)``", false, false},
        {"Alice", 0, true, 7, 0, "Alice", false, false},
        {"Alice of Legend", 0, false, 0, 0, "Alice of Legend", false, false},
    };
    // A fresh avatar per row keeps the costume, guild tag and flags of one row from reaching the
    // next.
    for (const LabelTextCase& c : cases) {
        NetAvatar avatar;
        avatar.SetName(c.name);
        avatar.m_clothes[4] = c.costume;
        avatar.m_bShowGuild = c.showGuild;
        avatar.m_guildData[3] = c.guildTag;
        avatar.m_stateFlags = c.stateFlags;
        const std::optional<OverheadLabelText> label = BuildOverheadLabelText(avatar);
        ASSERT_EQ(label.has_value(), c.text.has_value()) << c.name;
        // Past the assertion both optionals are set or both are empty, so skipping the empty case
        // here makes the two dereferences below valid.
        if (!label)
            continue;
        EXPECT_EQ(label->text, *c.text) << c.name;
        EXPECT_EQ(label->legend, c.legend) << c.name;
        EXPECT_EQ(label->big, c.big) << c.name;
    }
}

// The local player's lives follow its name while the server shows them; they count toward the
// shortest label.
TEST(OverheadLabelRulesTest, TheLocalPlayersLivesFollowItsName)
{
    // lives reaches the avatar only when shown is true; remote decides whether a packet receiver
    // is attached.
    struct LivesCase {
        bool remote;
        bool shown;
        int32_t lives;
        std::optional<std::string> text;
    };
    // "Bob" alone is too short for a label, so the presence of a label already tells whether the
    // lives were appended. Three lives and one life have different wording, and zero lives append
    // nothing. The last row has lives set but a receiver attached, and it stays without a label.
    const LivesCase cases[] = {
        {false, true, 3, "Bob `1(3 lives)``"}, {false, true, 1, "Bob `4(last life!)``"},
        {false, true, 0, std::nullopt},       {false, false, 3, std::nullopt},
        {true, true, 3, std::nullopt},
    };
    for (const LivesCase& c : cases) {
        NetAvatar avatar;
        avatar.SetName("Bob");
        // An attached receiver is what marks the avatar as another player here; without one it
        // counts as the local player.
        if (c.remote)
            avatar.AttachReceiver(std::make_unique<AvatarPacketReceiver>());
        // The row with lives 3 and shown false skips this call, so it covers an avatar whose lives
        // were never set.
        if (c.shown)
            avatar.m_touchedTiles.SetLives(c.lives, 0);
        const std::optional<OverheadLabelText> label = BuildOverheadLabelText(avatar);
        ASSERT_EQ(label.has_value(), c.text.has_value()) << c.lives << " " << c.remote;
        if (label) {
            EXPECT_EQ(label->text, *c.text);
        }
    }
}

TEST(OverheadLabelRulesTest, TallClothingRaisesTheLabel)
{
    // Slots left out of the clothes list are zero, meaning that nothing is worn there as far as
    // the rows are concerned; the position in the list matters as much as the item number.
    struct RaiseCase {
        std::array<uint16_t, 9> clothes;
        uint32_t stateFlags;
        float raise;
    };
    // Raises can add up: 1780 in slot 1 gives 24, and 11140 in slot 3 brings it to 56, so 32 more.
    // 1780 together with 6262 stays at 24 instead of reaching 40. The set of five items from 5480
    // to 5488 gives 16 only when complete: without 5482 in slot 7 the result is 0. State flag
    // 0x10000 leaves that set's raise at 16.
    const RaiseCase cases[] = {
        {{}, 0, 0.0f},
        {{0, 1780}, 0, 24.0f},
        {{0, 0, 0, 0, 0, 6262}, 0, 16.0f},
        // The second rule is the first one's alternative.
        {{0, 1780, 0, 0, 0, 6262}, 0, 24.0f},
        {{0, 1780, 0, 11140}, 0, 56.0f},
        {{0, 1780, 0, 11140, 0, 0, 0, 0, 11318}, 0x10000, 10.0f},
        {{0, 0, 0, 11306}, 0, 18.0f},
        {{0, 0, 0, 11308}, 0x10000, 0.0f},
        {{0, 5484, 0, 5486, 5488, 5480, 0, 5482}, 0, 16.0f},
        {{0, 5484, 0, 5486, 5488, 5480, 0, 5482}, 0x10000, 16.0f},
        {{0, 5484, 0, 5486, 5488, 5480, 0, 0}, 0, 0.0f},
    };
    // The clothes are handed over as a bare pointer without a length, so the array has to hold all
    // nine slots; one row uses the last one, slot 8. The row index serves as the failure message
    // because the rows have no names.
    for (size_t i = 0; i < std::size(cases); ++i)
        EXPECT_FLOAT_EQ(GetOverheadLabelRaise(cases[i].clothes.data(), cases[i].stateFlags), cases[i].raise) << i;
}

TEST(OverheadLabelRulesTest, AnchorStaysInsideTheWorld)
{
    // The limits differ per side. At scale 1 the anchor's x is kept half the text width from the
    // sides: 10 becomes 50, and 300 becomes 320 - 50 = 270. Its y is kept a full text height from
    // the top, so 5 becomes 20, but half a height from the bottom, so 158 becomes 160 - 10 = 150.
    // The scale takes part too: at scale 2 an x of 10 becomes 20, not 50.
    struct ClampCase {
        CL_Vec2<float> anchor;
        float scale;
        CL_Vec2<float> clamped;
    };
    // Text 100 x 20 in a world of 10 x 5 tiles (320 x 160 pixels).
    const ClampCase cases[] = {
        {{160.0f, 80.0f}, 1.0f, {160.0f, 80.0f}},
        {{10.0f, 5.0f}, 1.0f, {50.0f, 20.0f}},
        {{10.0f, 80.0f}, 2.0f, {20.0f, 80.0f}},
        {{300.0f, 158.0f}, 1.0f, {270.0f, 150.0f}},
    };
    for (const ClampCase& c : cases) {
        const CL_Vec2<float> at = ClampOverheadLabelAnchor(c.anchor, {100.0f, 20.0f}, c.scale, {10, 5});
        EXPECT_FLOAT_EQ(at.x, c.clamped.x);
        EXPECT_FLOAT_EQ(at.y, c.clamped.y);
    }
}

TEST(OverheadLabelRulesTest, FillBarGoesFromRedThroughYellowToGreen)
{
    // Up to one half, green rises as 510 * fill with red full; above it, red falls as 510 * (1 -
    // fill) with green full. A fill of 0.25 gives 127.5, expected as 128, so the channel is
    // rounded and not cut off. A fill of 0.9 gives a red of 510 * 0.1 = 51.
    const std::pair<float, uint32_t> cases[] = {
        {0.0f, MakeColor(255, 0, 0, 255)},     {0.25f, MakeColor(255, 128, 0, 255)},
        {0.5f, MakeColor(255, 255, 0, 255)},   {0.75f, MakeColor(128, 255, 0, 255)},
        {0.9f, MakeColor(51, 255, 0, 255)},    {1.0f, MakeColor(0, 255, 0, 255)},
    };
    for (const auto& [fill, color] : cases)
        EXPECT_EQ(GetOverheadFillBarColor(fill), color) << fill;
}

TEST(OverheadLabelRulesTest, NameStyleByRankTeamAndDetail)
{
    // A row has one rank at most, so the table does not say which rank wins when an avatar holds
    // several.
    enum Rank { kPlain, kMaxLevel, kMaster, kDoctor };
    // team 255 stands for no team. The shadow offset and colour mean something only where shadow
    // is true.
    struct StyleCase {
        const char* name;
        Rank rank;
        uint8_t team;
        bool big;
        float detail;
        bool shadow;
        CL_Vec2<float> shadowOffset;
        uint32_t shadowColor;
        uint32_t textColor;
        bool textUnicode;
    };
    // A team's colour replaces the rank's text colour, but the rank still shows in the shadow: a
    // master on team 3 keeps the wide offset of 2 and loses the tinted shadow colour. A detail of
    // 0.1 drops the shadow of a plain name. textUnicode is true just in the rows whose text is
    // plain white. Legends and top-level players appear here only on a team, since off a team
    // their look changes over time and has no fixed value to compare.
    const StyleCase cases[] = {
        {"Alice", kPlain, 255, false, 1.0f, true, {1.0f, 1.0f}, 0x00000096, 0xFFFFFFFF, true},
        {"Alice", kPlain, 255, true, 1.0f, true, {2.0f, 2.0f}, 0x000000FF, 0xFFFFFFFF, true},
        {"Alice", kPlain, 255, false, 0.1f, false, {}, 0, 0xFFFFFFFF, true},
        {"Alice", kPlain, 1, false, 1.0f, true, {1.0f, 1.0f}, 0x00000096, 0xFF7F07FF, false},
        {"Alice", kMaster, 255, false, 1.0f, true, {2.0f, 2.0f}, 0x6FF0F9C8, 0x1E94F7FF, false},
        {"Alice", kMaster, 3, false, 1.0f, true, {2.0f, 2.0f}, 0x00000096, 0xFC00BFFF, false},
        {"Alice", kDoctor, 255, false, 1.0f, false, {}, 0, 0x0000FFFF, false},
        // A big label hides the doctor's colour.
        {"Alice", kDoctor, 255, true, 1.0f, true, {2.0f, 2.0f}, 0x000000FF, 0xFFFFFFFF, true},
        {"Alice", kMaxLevel, 0, false, 1.0f, true, {2.0f, 2.0f}, 0x00000096, 0x0000FCFF, false},
        {"`9Sir of Legend``", kPlain, 2, false, 1.0f, true, {2.0f, 2.0f}, 0x00000096, 0x00C3FCFF, false},
    };
    for (const StyleCase& c : cases) {
        NetAvatar avatar;
        avatar.SetName(c.name);
        avatar.m_battleTeam = c.team;
        // The same state flag that makes the label big in the text table; it is read by
        // BuildOverheadLabelText below, not by the style call alone.
        avatar.m_stateFlags = c.big ? 0x1000000 : 0;
        avatar.m_bMaxLevel = c.rank == kMaxLevel;
        avatar.m_bCountryMaster = c.rank == kMaster;
        avatar.m_bDoctor = c.rank == kDoctor;
        // The label is dereferenced without a check, so a name added to the table must be long
        // enough to get one; "Bob" would not do.
        const OverheadNameStyle style = SelectOverheadNameStyle(avatar, *BuildOverheadLabelText(avatar), c.detail);
        EXPECT_EQ(style.shadow, c.shadow) << c.name << " " << c.rank;
        // Rows without a shadow hold placeholder values for its offset and colour, which must not
        // be compared.
        if (c.shadow) {
            EXPECT_EQ(style.shadowOffset, c.shadowOffset) << c.name << " " << c.rank;
            EXPECT_EQ(style.shadowColor, c.shadowColor) << c.name << " " << c.rank;
        }
        EXPECT_EQ(style.textColor, c.textColor) << c.name << " " << c.rank;
        EXPECT_EQ(style.textUnicode, c.textUnicode) << c.name << " " << c.rank;
    }
}

// Off a team a legend's name cycles through bright colours, a top-level player's grows and shrinks.
TEST(OverheadLabelRulesTest, LegendAndMaxLevelPulse)
{
    // The team is left at its default, which has to mean no team: on a team the legend would get
    // the fixed team colour instead of the cycling one.
    NetAvatar legend;
    legend.SetName("Sir Bob of Legend``");
    const OverheadNameStyle cycling = SelectOverheadNameStyle(legend, *BuildOverheadLabelText(legend), 1.0f);
    EXPECT_EQ(ColorAlpha(cycling.textColor), 255);
    // The colour depends on the moment in the cycle, so the test checks bounds and not an exact
    // value: full alpha and no channel below 128.
    for (uint8_t channel : {ColorRed(cycling.textColor), ColorGreen(cycling.textColor), ColorBlue(cycling.textColor)})
        EXPECT_GE(channel, 128);
    // The second character is not '9': the shadow is the name itself in white.
    EXPECT_TRUE(cycling.shadowUnicode);

    NetAvatar top;
    top.SetName("Alice");
    top.m_bMaxLevel = true;
    const OverheadNameStyle growing = SelectOverheadNameStyle(top, *BuildOverheadLabelText(top), 1.0f);
    EXPECT_EQ(growing.textColor, 0xFFFF0096u);
    // The size is also read at an arbitrary moment of the pulse; it may grow by up to 17.5 percent
    // and never falls below the normal size.
    EXPECT_GE(growing.scaleFactor, 1.0f);
    EXPECT_LE(growing.scaleFactor, 1.175f);
}

// The position uses the zoom of its own axis: left is (110 - 100) * 2 = 20 and top is (60 - 50) *
// 3 = 30. The size uses the horizontal zoom twice: right is 20 + 20 * 2 = 60 and bottom is 30 + 30
// * 2 = 90. With the vertical zoom the bottom would be 120.
TEST(OverheadLabelRulesTest, ScreenRectUsesTheHorizontalZoomForBothAxes)
{
    WorldCamera camera;
    camera.m_pos = {100.0f, 50.0f};
    camera.m_zoom = {2.0f, 3.0f};
    NetAvatar avatar;
    avatar.m_pos = {110.0f, 60.0f};
    avatar.SetSize(20.0f, 30.0f);
    const CL_Rect<float> rect = avatar.GetScreenRect(camera);
    EXPECT_FLOAT_EQ(rect.left, 20.0f);
    EXPECT_FLOAT_EQ(rect.top, 30.0f);
    EXPECT_FLOAT_EQ(rect.right, 60.0f);
    EXPECT_FLOAT_EQ(rect.bottom, 90.0f);
}

// The label pass over a 10 x 5 tile world, one screen pixel per world pixel.
class NetAvatarLabelDrawTest : public testsupport::AppRenderTest {
protected:
    // The screen of 320 x 160 pixels matches 10 x 5 tiles of 32 pixels, so world positions in the
    // tests can be read as screen positions.
    NetAvatarLabelDrawTest() : AppRenderTest(320, 160)
    {
        testsupport::LoadNetAvatarItems();
        m_world = testsupport::BuildNetAvatarWorld(std::vector<std::string>(5, ".........."));
        // The host gets plain pointers to the fixture's members and owns none of them. If the
        // world could not be built, the tile map stays null.
        m_host.tileMap = m_world ? m_world->GetTileMap() : nullptr;
        m_host.camera = &m_camera;
        m_host.netObjects = &m_objects;
    }

    // The avatar gets no receiver and is registered with the host as the local player, whose sight
    // flags and lock access the label pass consults. The manager owns it; the returned pointer is
    // for changing it between frames.
    NetAvatar* AddLocal()
    {
        auto avatar = std::make_unique<NetAvatar>();
        avatar->SetNetID(1);
        avatar->SetName("Myself");
        avatar->m_pos = {32.0f, 120.0f};
        avatar->SetSize(20.0f, 30.0f);
        NetAvatar* added = m_objects.AddObject(std::move(avatar));
        m_host.localAvatar = added;
        return added;
    }

    NetAvatar* AddRemote(const std::string& name, CL_Vec2<float> pos)
    {
        auto avatar = std::make_unique<NetAvatar>();
        // The count of objects already present plus 2 keeps the IDs apart as long as none is
        // removed: the first avatar in an empty manager gets 2, and 1 stays free for the local
        // player.
        avatar->SetNetID(static_cast<int32_t>(m_objects.GetObjectCount()) + 2);
        avatar->SetName(name);
        avatar->m_pos = pos;
        avatar->SetSize(20.0f, 30.0f);
        avatar->AttachReceiver(std::make_unique<AvatarPacketReceiver>());
        return m_objects.AddObject(std::move(avatar));
    }

    // Draws exactly one frame with the avatars' present state. Tests change a field, call this,
    // and then read pixels or the fields that the pass has updated.
    void DrawLabels()
    {
        // The connection is scoped, so the handler is gone when the function returns; otherwise a
        // second call would run the label pass twice in one frame.
        const boost::signals2::scoped_connection drawing = m_app->RenderSignal.connect([this](VariantList*) {
            // Painting the whole background first removes the previous frame's labels, so that
            // pixel counts from successive calls are independent.
            FillBackground(0x000000FF);
            m_objects.RenderLabelPass();
            // Label drawing is collected in the batcher; it has to be flushed inside the handler
            // to be part of this frame.
            g_globalBatcher.Flush();
        });
        RunFrame();
    }

    // Counts exact matches of red, green and blue and ignores alpha. Blended edge pixels do not
    // count, so tests ask whether there are any matches and not how many.
    size_t CountPixels(uint8_t r, uint8_t g, uint8_t b) const
    {
        size_t count = 0;
        for (int32_t y = 0; y < 160; ++y) {
            for (int32_t x = 0; x < 320; ++x) {
                const platform::render::Pixel p = At(x, y);
                count += p.r == r && p.g == g && p.b == b ? 1 : 0;
            }
        }
        return count;
    }

    // Declared first and therefore destroyed last: the avatars in m_objects go away while the host
    // still exists.
    testsupport::AvatarLabHost m_host;
    WorldCamera m_camera;
    NetObjectManager m_objects;
    std::unique_ptr<World> m_world;
};

TEST_F(NetAvatarLabelDrawTest, FillBarShowsOnlyBetweenEmptyAndFull)
{
    struct BarCase {
        float fade;
        platform::render::Pixel color;
        bool shown;
    };
    // The colours are those the fill bar rule gives for the same values. At 0 and 1 the bar would
    // be pure red or pure green, and the test expects no such pixel.
    const BarCase cases[] = {
        {0.0f, {255, 0, 0, 255}, false},
        {0.25f, {255, 128, 0, 255}, true},
        {0.75f, {128, 255, 0, 255}, true},
        {1.0f, {0, 255, 0, 255}, false},
    };
    // The name is long enough for a label; with a name such as "Bob" there would be no label for
    // the bar to belong to.
    NetAvatar* avatar = AddRemote("Tester", {140.0f, 80.0f});
    for (const BarCase& c : cases) {
        avatar->m_fade = c.fade;
        DrawLabels();
        EXPECT_EQ(CountPixels(c.color.r, c.color.g, c.color.b) > 0, c.shown) << c.fade;
    }
}

// The label pass draws only labels the local player may see inside the world; a drawn label forgets
// a team while no team game runs.
TEST_F(NetAvatarLabelDrawTest, TeamIsForgottenWhereTheLabelIsDrawnWithoutATeamGame)
{
    // teamAfter is the probe for whether the label was drawn: 255 means the pass reached the label
    // and cleared the team, 2 means that the team was left alone. With a team game on, 2 is
    // expected although the label is visible.
    struct PassCase {
        const char* what;
        CL_Vec2<float> pos;
        bool invisible;
        bool selfSeesAll;
        bool localSees;
        bool localSeesAll;
        bool teamGame;
        uint8_t teamAfter;
    };
    // The world's edge counts as inside: (320, 160) is drawn, while x = -1 and y = 161 are not. An
    // ordinary invisible avatar is seen with m_bSeeInvisible. One that has m_bSeeAllInvisible
    // itself is hidden even from that, and is seen by a local player who has m_bSeeAllInvisible
    // too.
    const PassCase cases[] = {
        {"visible", {140.0f, 80.0f}, false, false, false, false, false, 255},
        {"team game on", {140.0f, 80.0f}, false, false, false, false, true, 2},
        {"left of the world", {-1.0f, 80.0f}, false, false, false, false, false, 2},
        {"below the world", {140.0f, 161.0f}, false, false, false, false, false, 2},
        {"on the world's edge", {320.0f, 160.0f}, false, false, false, false, false, 255},
        {"invisible", {140.0f, 80.0f}, true, false, false, false, false, 2},
        {"invisible, seen", {140.0f, 80.0f}, true, false, true, false, false, 255},
        {"invisible to all but see-all", {140.0f, 80.0f}, true, true, true, false, false, 2},
        {"invisible, seen by see-all", {140.0f, 80.0f}, true, true, false, true, false, 255},
    };
    NetAvatar* local = AddLocal();
    NetAvatar* avatar = AddRemote("Tester", {0.0f, 0.0f});
    for (const PassCase& c : cases) {
        avatar->m_pos = c.pos;
        // The team must be set again for each row, because a drawn label in the row before has
        // turned it into 255.
        avatar->m_battleTeam = 2;
        avatar->m_bInvisible = c.invisible;
        avatar->m_bSeeAllInvisible = c.selfSeesAll;
        local->m_bSeeInvisible = c.localSees;
        local->m_bSeeAllInvisible = c.localSeesAll;
        m_host.teamGameActive = c.teamGame;
        DrawLabels();
        EXPECT_EQ(avatar->m_battleTeam, c.teamAfter) << c.what;
    }
}

// With a type-1 item selected, the label marks the point right of the name where its icon stands,
// which a touch there finds; a name too short for a label marks nothing.
TEST_F(NetAvatarLabelDrawTest, SelectedToolMarksTheLabelIcon)
{
    NetAvatar* named = AddRemote("Tester", {140.0f, 80.0f});
    NetAvatar* shortName = AddRemote("Bob", {40.0f, 80.0f});
    m_host.selectedItem = Items::kFist;
    DrawLabels();
    // An x of 0 in m_markedPoint means that no icon is marked.
    EXPECT_EQ(named->m_markedPoint.x, 0.0f);

    m_host.selectedItem = Items::kLabelTool;
    DrawLabels();
    EXPECT_EQ(shortName->m_markedPoint.x, 0.0f);
    const CL_Vec2<float> mark = named->m_markedPoint;
    // The mark lies right of the avatar's centre and above its top edge, where the label stands,
    // so a touch on it is distinct from a touch on the avatar's body.
    EXPECT_GT(mark.x, named->GetRect().GetCenter().x);
    EXPECT_LT(mark.y, named->m_pos.y);
    EXPECT_EQ(m_objects.FindAvatarNearLabelIcon(mark), named);

    // Another item chosen, or the avatar walking out of the world: the point goes with the icon.
    m_host.selectedItem = Items::kFist;
    DrawLabels();
    EXPECT_EQ(m_objects.FindAvatarNearLabelIcon(mark), nullptr);
    // Choosing the tool and drawing again sets the point anew. Without this step the last check
    // would pass on the point already cleared by the fist, and would say nothing about leaving the
    // world.
    m_host.selectedItem = Items::kLabelTool;
    DrawLabels();
    named->m_pos.x = -50.0f;
    DrawLabels();
    EXPECT_EQ(named->m_markedPoint.x, 0.0f);
}

// Left of the name stands the role icon unless the role is none (6); solid cyan here, the only cyan
// on the screen.
TEST_F(NetAvatarLabelDrawTest, RoleIconStandsLeftOfTheNameUnlessThereIsNone)
{
    std::string iconFile;
    // Called for the file name it writes into iconFile: the test picture has to be stored under
    // the name that the label will load for role 0.
    LoadRoleIcon(0, iconFile);
    ASSERT_FALSE(iconFile.empty());
    WriteProgramFile(iconFile, testsupport::MakePictureTextureFile(32, 32, 32, 32, true, [](int32_t, int32_t) {
                         return testsupport::PictureColor{0, 255, 255, 255};
                     }));
    NetAvatar* avatar = AddRemote("Tester", {140.0f, 80.0f});
    // Drawing without an icon first shows that nothing else on the screen is cyan, which gives the
    // count for role 0 its meaning.
    avatar->m_roleIcon = 6;
    DrawLabels();
    EXPECT_EQ(CountPixels(0, 255, 255), 0u);
    avatar->m_roleIcon = 0;
    DrawLabels();
    EXPECT_GT(CountPixels(0, 255, 255), 0u);
}

// An arrow at the edge of the camera's screen points to another player out of view, for a local
// player with access to the world's lock of item 4802 only. The particle sheet is solid magenta here,
// so the arrow is the only magenta on the screen; the camera's screen is the left 200 pixels.
TEST_F(NetAvatarLabelDrawTest, LockHolderSeesAnArrowTowardPlayersOutOfView)
{
    SurfaceAnim sheet;
    ASSERT_TRUE(LoadSolid(sheet, 512, {255, 0, 255, 255}));
    // The sheet is one colour throughout, so the arrow shows as magenta whichever frame is chosen
    // and however it is turned.
    sheet.SetupAnimBySize(32, 32);
    m_host.particleSheet = &sheet;
    // Narrower than the 320 pixel window and world: a player at x = 260 is out of the camera's
    // view but still inside the world, and the arrow's pixels can still be counted.
    m_camera.m_screenSize = {200.0f, 160.0f};
    Tile lock;
    lock.m_foreground = 4802;
    // The owner is kept in the tile's extra data, which the loop below writes to, so it must exist
    // before the first row.
    lock.m_extra = std::make_unique<TileExtra>();
    m_host.worldLockTile = &lock;
    NetAvatar* local = AddLocal();
    // Matches owner 7 in the table, which is what gives the local player access to the lock; owner
    // 8 takes it away.
    local->m_userID = 7;
    NetAvatar* other = AddRemote("Tester", {260.0f, 60.0f});

    struct ArrowCase {
        const char* what;
        int32_t owner;
        uint16_t lockItem;
        float otherX;
        bool arrow;
    };
    // The first row meets all conditions, and each later row breaks a single one of them, so a
    // failure names the condition at fault.
    const ArrowCase cases[] = {
        {"lock holder, player out of view", 7, 4802, 260.0f, true},
        {"player in view", 7, 4802, 100.0f, false},
        {"no access to the lock", 8, 4802, 260.0f, false},
        {"another lock", 7, 242, 260.0f, false},
    };
    for (const ArrowCase& c : cases) {
        lock.m_extra->m_owner = c.owner;
        lock.m_foreground = c.lockItem;
        other->m_pos.x = c.otherX;
        DrawLabels();
        EXPECT_EQ(CountPixels(255, 0, 255) > 0, c.arrow) << c.what;
    }
    // The sheet and the lock tile are locals of this test while the host belongs to the fixture
    // and outlives them, so its pointers are cleared before they dangle.
    m_host.particleSheet = nullptr;
    m_host.worldLockTile = nullptr;
}

// The tiles the local player carries stand above its label, drawn from their item's sheet (solid
// green here), on servers of protocol 27 and later; other players' labels show none.
class CarriedTilesLabelTest : public testsupport::GameAppRenderTest {
protected:
    static constexpr int32_t kCarried = 1694;

    CarriedTilesLabelTest() : GameAppRenderTest(320, 160)
    {
        StartApp();
        LoadTestFonts();
        testsupport::ItemsDatBuilder items;
        // The count must exceed the highest ID placed, and IDs start at 0, so kCarried needs at
        // least kCarried + 1 entries.
        items.SetCount(kCarried + 2);
        items.Place(0, 0).collisionType = 0;
        ItemInfo& carried = items.Place(kCarried, 17);
        carried.collisionType = 0;
        carried.textureFile = "carried.hxtex";
        EXPECT_TRUE(items.LoadInto(*GetItemInfoManager()));
        // The item names its sheet without a folder, and the picture is stored under "game/"; the
        // two names have to agree or no green would be drawn.
        WriteProgramFile("game/carried.hxtex", testsupport::MakePictureTextureFile(64, 64, 64, 64, true, [](int32_t, int32_t) {
                             return testsupport::PictureColor{0, 255, 0, 255};
                         }));
        testsupport::WorldBlobBuilder blob(10, 5);
        // Puts the carried item into the world, so that tests have a real tile to hand to an
        // avatar's slot.
        blob.Tile(1, 1).foreground = kCarried;
        const std::vector<uint8_t> bytes = blob.Build();
        EXPECT_TRUE(m_world.LoadFromMem(bytes.data(), bytes.size(), kFormClient));
        m_host.tileMap = m_world.GetTileMap();
        m_host.camera = &m_camera;
        SetServerProtocolVersion(27);
    }
    ~CarriedTilesLabelTest() override
    {
        // The protocol version and the item table are global and outlive the fixture. Resetting
        // the version and loading an empty item table keep them from leaking into other tests.
        SetServerProtocolVersion(0);
        testsupport::ItemsDatBuilder().LoadInto(*GetItemInfoManager());
    }

    // Draws the label of one avatar directly, without the manager's label pass, so the world
    // bounds and visibility checks of that pass play no part in the result.
    size_t GreenPixelsOfTheLabel(NetAvatar& avatar)
    {
        FillBackground(0x000000FF);
        DrawOverheadLabel(avatar);
        g_globalBatcher.Flush();
        Kit().Frame();
        size_t count = 0;
        for (int32_t y = 0; y < 160; ++y) {
            for (int32_t x = 0; x < 320; ++x) {
                const platform::render::Pixel p = At(x, y);
                count += p.r == 0 && p.g == 255 && p.b == 0 ? 1 : 0;
            }
        }
        return count;
    }

    testsupport::AvatarLabHost m_host;
    WorldCamera m_camera;
    // The avatars' slots are given pointers to tiles in this world, which therefore has to live
    // longer than the avatars; those are locals of the test body.
    World m_world;
};

TEST_F(CarriedTilesLabelTest, CarriedTilesStandAboveTheLocalPlayersLabel)
{
    NetAvatar local;
    local.SetName("Myself");
    local.m_pos = {140.0f, 100.0f};
    local.SetSize(20.0f, 30.0f);
    // The server drives only the local player's carried tiles.
    m_host.localAvatar = &local;
    EXPECT_EQ(GreenPixelsOfTheLabel(local), 0u) << "nothing carried";
    // The slot is the one thing that changed since the count of zero above, so any green comes
    // from the carried tile.
    local.m_touchedTiles.SetSlotTile(0, m_world.GetTileMap()->GetTile(1, 1));
    EXPECT_GT(GreenPixelsOfTheLabel(local), 0u);
    SetServerProtocolVersion(26);
    EXPECT_EQ(GreenPixelsOfTheLabel(local), 0u) << "an older server";
    // Back to a version that shows carried tiles; otherwise the zero expected for the other player
    // would come from the old version and prove nothing.
    SetServerProtocolVersion(27);

    NetAvatar other;
    other.SetName("Another");
    other.m_pos = local.m_pos;
    other.SetSize(20.0f, 30.0f);
    other.AttachReceiver(std::make_unique<AvatarPacketReceiver>());
    // The same tile in the same slot at the same position: what differs from the local player is
    // the attached receiver and that the host does not name this avatar as local.
    other.m_touchedTiles.SetSlotTile(0, m_world.GetTileMap()->GetTile(1, 1));
    EXPECT_EQ(GreenPixelsOfTheLabel(other), 0u);
}

}  // namespace
