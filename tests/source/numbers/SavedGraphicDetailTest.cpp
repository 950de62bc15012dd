// The "graphic_detail" setting read back from a hand-edited "save.dat": a value outside the options
// slider's 0 to 1, one that is no number or one of another kind takes the default 1 when the file is
// read (with a log line naming it), and a world drawn after it, under each background whose layers
// the setting counts (mist bands, haze puffs, snow flakes) and with its tile-bound effects, draws
// the default's detail; a value within the slider's range is kept.
#include "engine/core/Variant.h"
#include "engine/core/VariantDB.h"
#include "engine/core/VariantList.h"
#include "source/App.h"
#include "tests/support/game/GeneratedGameData.h"
#include "tests/support/game/HostileServerTest.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>

namespace {

// The backgrounds of the mist bands, the haze and the snow.
constexpr uint32_t kCountedBackgrounds[] = {44, 24, 11};

class SavedGraphicDetailTest : public testsupport::HostileServerTest {
protected:
    SavedGraphicDetailTest() { EXPECT_TRUE(testsupport::LinkGeneratedGameData(m_program.Path())); }

    // The file holds `detail`; the client reads it as a start does.
    void StartWithSavedDetail(const Variant& detail)
    {
        VariantDB file;
        *file.GetVar("graphic_detail") = detail;
        ASSERT_TRUE(file.Save("save.dat"));
        m_app->GetShared()->DeleteVariable("graphic_detail");
        m_app->LoadSavedSettings();
        m_app->InitSavedVariables();
    }

    void DrawEachCountedBackground()
    {
        for (const uint32_t background : kCountedBackgrounds) {
            VariantList call = VariantListFromTwo(VariantFromString("OnSetCurrentWeather"), VariantFromUint32(background));
            m_server.SendCall(call);
            ASSERT_TRUE(AnswersPing()) << "background " << background;
            RunFor(300);
        }
    }
};

TEST_F(SavedGraphicDetailTest, AValueOutsideTheSlidersRangeTakesTheDefault)
{
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const float inf = std::numeric_limits<float>::infinity();
    const struct {
        const char* what;
        Variant saved;
    } cases[] = {
        {"far above", VariantFromFloat(1.0e30f)}, {"far below", VariantFromFloat(-1.0e30f)},
        {"no number", VariantFromFloat(nan)},      {"infinite", VariantFromFloat(inf)},
        {"just above", VariantFromFloat(1.5f)},    {"a whole number", VariantFromUint32(0xFFFFFFFFu)},
        {"a text", VariantFromString("high")},
    };
    EnterWorld();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const size_t logged = CountLogged("The setting graphic_detail in save.dat");
        StartWithSavedDetail(c.saved);
        EXPECT_EQ(CountLogged("The setting graphic_detail in save.dat"), logged + 1);
        EXPECT_EQ(m_app->GetGraphicDetail(), 1.0f);
        Variant* stored = m_app->GetShared()->GetVarIfExists("graphic_detail");
        ASSERT_NE(stored, nullptr);
        ASSERT_EQ(stored->GetType(), kVariantFloat);
        EXPECT_EQ(stored->GetFloat(), 1.0f);
        DrawEachCountedBackground();
    }
    for (const float kept : {0.0f, 0.25f, 1.0f}) {
        StartWithSavedDetail(VariantFromFloat(kept));
        EXPECT_EQ(m_app->GetGraphicDetail(), kept);
        DrawEachCountedBackground();
    }
}

}  // namespace
