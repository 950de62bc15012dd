// A returning player's "save.dat" damaged between two runs of the whole client (a flipped bit, a file
// cut short, an empty file, a file of another format): the next run keeps the damaged file aside
// untouched and owner-only, tells the player once, names the file and why in the log, and gives back
// every setting whose record the damage left whole, where the player meets it: the first-start screens
// stay away while the consent survives, the online menu holds the BramID and the password, the sound
// manager plays effects at the player's volume. A third run finds it all saved and says nothing more.
#include "engine/core/BaseApp.h"
#include "engine/core/Entity.h"
#include "engine/core/Variant.h"
#include "engine/core/VariantDB.h"
#include "engine/gui/EntityAccessors.h"
#include "engine/util/LittleEndian.h"
#include "source/App.h"
#include "tests/support/engine/FileBytes.h"
#include "tests/support/game/ShellClientTest.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

namespace {

using Bytes = std::vector<uint8_t>;

constexpr const char* kNotice = "Message shown: `4Saved settings damaged``\nWhat could be read is kept.";
constexpr const char* kAccount = "returning.id";
constexpr const char* kPassword = "sealed-Qz8";
constexpr float kEffectsVolume = 0.2f;

// Where each record of a variable-file image lies, by the file's layout: the version word, then per
// record its type, its name's length and bytes, and its value (a text's length and bytes, or the
// type's fixed size).
struct RecordSpan {
    std::string name;
    size_t begin = 0;
    size_t end = 0;
};

std::vector<RecordSpan> RecordSpans(const Bytes& image)
{
    std::vector<RecordSpan> spans;
    size_t at = 4;
    while (at + 4 <= image.size()) {
        const uint32_t type = ReadU32LE(image.data() + at);
        if (type == 0)
            break;
        RecordSpan span;
        span.begin = at;
        const uint32_t nameLength = ReadU32LE(image.data() + at + 4);
        span.name.assign(image.begin() + static_cast<long>(at + 8), image.begin() + static_cast<long>(at + 8 + nameLength));
        at += 8 + nameLength;
        at += type == kVariantString ? 4 + ReadU32LE(image.data() + at) : VariantTypeDataSize(type);
        span.end = at;
        spans.push_back(span);
    }
    return spans;
}

const RecordSpan& SpanOf(const std::vector<RecordSpan>& spans, const std::string& name)
{
    for (const RecordSpan& span : spans) {
        if (span.name == name)
            return span;
    }
    ADD_FAILURE() << "no record " << name;
    return spans.front();
}

// The record in which the image's middle byte lies.
const RecordSpan& MiddleRecord(const Bytes& image, const std::vector<RecordSpan>& spans)
{
    for (const RecordSpan& span : spans) {
        if (span.end > image.size() / 2)
            return span;
    }
    return spans.back();
}

// A damage and the bytes it leaves of no use: [lostBegin, lostEnd) of the returning player's image.
struct Damage {
    const char* what;
    std::function<Bytes(const Bytes& image, const std::vector<RecordSpan>& spans)> apply;
    std::function<std::pair<size_t, size_t>(const Bytes& image, const std::vector<RecordSpan>& spans)> lost;
    const char* why;
};

// The damages a file meets between two runs, each with the bytes of the returning player's image it
// leaves of no use.
std::vector<Damage> Damages()
{
    const auto recordOf = [](const char* name) {
        return [name](const Bytes&, const std::vector<RecordSpan>& spans) {
            const RecordSpan& span = SpanOf(spans, name);
            return std::make_pair(span.begin, span.end);
        };
    };
    return {
        {"a bit of the first byte flipped",
         [](const Bytes& image, const std::vector<RecordSpan>&) {
             Bytes damaged = image;
             damaged[0] ^= 0x02;
             return damaged;
         },
         [](const Bytes&, const std::vector<RecordSpan>&) { return std::make_pair(size_t{0}, size_t{4}); },
         "not a version 1 file"},
        {"a bit of the effects volume's type flipped",
         [](const Bytes& image, const std::vector<RecordSpan>& spans) {
             Bytes damaged = image;
             damaged[SpanOf(spans, "sfx_vol").begin] ^= 0x10;
             return damaged;
         },
         recordOf("sfx_vol"), "has the unknown type 17"},
        {"cut short in the middle",
         [](const Bytes& image, const std::vector<RecordSpan>& spans) {
             return Bytes(image.begin(), image.begin() + static_cast<long>(MiddleRecord(image, spans).begin + 5));
         },
         [](const Bytes& image, const std::vector<RecordSpan>& spans) {
             return std::make_pair(MiddleRecord(image, spans).begin, image.size());
         },
         "is cut short"},
        {"emptied",
         [](const Bytes&, const std::vector<RecordSpan>&) { return Bytes{}; },
         [](const Bytes& image, const std::vector<RecordSpan>&) { return std::make_pair(size_t{0}, image.size()); },
         "it is empty"},
        {"another program's settings",
         [](const Bytes&, const std::vector<RecordSpan>&) {
             const std::string text = "[player]\nname=returning\nvolume=0.2\n";
             return Bytes(text.begin(), text.end());
         },
         [](const Bytes& image, const std::vector<RecordSpan>&) { return std::make_pair(size_t{0}, image.size()); },
         "not a version 1 file"},
    };
}

const Damage& DamageNamed(const std::string& what)
{
    static const std::vector<Damage> damages = Damages();
    for (const Damage& damage : damages) {
        if (damage.what == what)
            return damage;
    }
    ADD_FAILURE() << "no damage " << what;
    return damages.front();
}

class DamagedSaveFileTest : public testsupport::ShellClientTest {
protected:
    std::string SaveFile(const std::string& name = "save.dat") const { return m_save.File(name); }

    // The returning player of the first run: consent given at 30, a BramID with its sealed password,
    // the effects at a fifth; the program's end saves them.
    void PlayTheFirstRun()
    {
        ASSERT_TRUE(StartClient(false));
        App* app = GetApp();
        app->GetVar("GDPR")->SetInt32(1);
        app->GetVar("player_age")->SetInt32(30);
        app->GetVar("tankid_checkbox")->SetUint32(1);
        app->GetVar("tankid_name")->SetString(kAccount);
        ASSERT_TRUE(app->SetSecureString("tankid_password", kPassword));
        app->GetVar("sfx_vol")->SetFloat(kEffectsVolume);
        RunFor(200, kSlowFrameMs);
        m_shell.Shutdown();
    }

    // Play Online as the player presses it once the main menu takes presses.
    ::testing::AssertionResult PressPlayOnline()
    {
        const auto pressable = [] {
            Entity* online = GetEntityRoot()->GetEntityByName("Online");
            return online && !IsButtonDisabledEntity(online);
        };
        if (::testing::AssertionResult ready = RunUntil(pressable, "the main menu to take presses", kSlowFrameMs); !ready)
            return ready;
        if (::testing::AssertionResult pressed = Press("MainMenu", "Online"); !pressed)
            return pressed;
        return RunUntil([] { return Find("OnlineMenu") || Find("AgeSelectMenu"); }, "the screen after Play Online",
                        kSlowFrameMs);
    }

    static Entity* Find(const std::string& name) { return GetEntityRoot()->GetEntityByName(name); }

    static std::string InputText(const std::string& name)
    {
        Entity* input = Find(name);
        EntityComponent* render = input ? input->GetComponentByName("InputTextRender") : nullptr;
        return render ? render->GetVar("text")->GetString() : "(none)";
    }
    // The test's own reading of what a damage leaves: a record no damaged byte falls in.
    static bool Survives(const std::vector<RecordSpan>& spans, const std::pair<size_t, size_t>& lost, const char* name)
    {
        const RecordSpan& span = SpanOf(spans, name);
        return span.end <= lost.first || span.begin >= lost.second;
    }

    // What the damage left whole acts where the player meets it, in the run that found the damage: the
    // effects volume, and past Play Online the online menu with the BramID and the password, or the
    // first-start questions when nothing says the player answered them.
    void ExpectWhatSurvivesActs(const std::vector<RecordSpan>& spans, const std::pair<size_t, size_t>& lost)
    {
        const auto survives = [&](const char* name) { return Survives(spans, lost, name); };
        EXPECT_FLOAT_EQ(m_sound.effectsVolume, survives("sfx_vol") ? kEffectsVolume : 1.0f);
        ASSERT_TRUE(PressPlayOnline());
        if (survives("GDPR")) {
            ASSERT_NE(Find("OnlineMenu"), nullptr) << "a returning player is not asked the first-start questions";
            EXPECT_EQ(InputText("tankid_name"), survives("tankid_name") ? kAccount : "");
            const bool sealedWhole = survives("tankid_password") && survives("tankid_password_chk2");
            EXPECT_EQ(InputText("tankid_password"), sealedWhole ? kPassword : "");
        } else {
            EXPECT_NE(Find("AgeSelectMenu"), nullptr) << "nothing says the player answered them";
        }
    }
};

TEST_F(DamagedSaveFileTest, TheNextRunKeepsTheDamagedFileAsideAndGivesBackWhatSurvives)
{
    PlayTheFirstRun();
    const Bytes returning = testsupport::ReadBytes(SaveFile());
    const std::vector<RecordSpan> spans = RecordSpans(returning);
    ASSERT_GT(spans.size(), 10u);

    for (const Damage& damage : Damages()) {
        SCOPED_TRACE(damage.what);
        std::filesystem::remove(SaveFile("save.dat.damaged"));
        const Bytes damaged = damage.apply(returning, spans);
        testsupport::WriteBytes(SaveFile(), damaged);
        const std::pair<size_t, size_t> lost = damage.lost(returning, spans);
        const size_t toldBefore = CountLogged(kNotice);

        ASSERT_TRUE(StartClient(false));
        EXPECT_TRUE(Logged("save.dat cannot be read whole (")) << "the log names the file";
        EXPECT_TRUE(Logged(damage.why)) << "and says why";
        EXPECT_EQ(testsupport::ReadBytes(SaveFile("save.dat.damaged")), damaged) << "kept aside as it was";
        EXPECT_EQ(std::filesystem::status(SaveFile("save.dat.damaged")).permissions(), std::filesystem::perms(0600));
        EXPECT_TRUE(RunUntil([&] { return CountLogged(kNotice) == toldBefore + 1; }, "the player to be told", kSlowFrameMs));
        ExpectWhatSurvivesActs(spans, lost);

        // The next run finds the settings saved and the kept file untouched, and says nothing more.
        ASSERT_TRUE(RestartClient(false));
        RunFor(500, kSlowFrameMs);
        EXPECT_EQ(CountLogged(kNotice), toldBefore + 1) << "told once";
        EXPECT_EQ(CountLogged("save.dat cannot be read whole"), toldBefore + 1);
        EXPECT_EQ(testsupport::ReadBytes(SaveFile("save.dat.damaged")), damaged);
        EXPECT_FALSE(std::filesystem::exists(SaveFile("save.dat.damaged.1")));
        EXPECT_FLOAT_EQ(m_sound.effectsVolume, Survives(spans, lost, "sfx_vol") ? kEffectsVolume : 1.0f);
        VariantDB saved;
        EXPECT_TRUE(saved.LoadFile(SaveFile()));
        EXPECT_EQ(saved.GetVarWithDefault("tankid_name", VariantFromString(""))->GetString(),
                  Survives(spans, lost, "tankid_name") ? kAccount : "");
        m_shell.Shutdown();
    }
}

// The damaged file stays where it is when it cannot be moved aside (here the save folder's entry
// cannot be renamed, as on a file system that refuses it: a file of the same name is no obstacle, so
// every set-aside name is taken): the run saves nothing over it, and the player is told. What it holds
// whole, before its damage and past it, is used all the same: a returning player whose consent lies
// past one flipped bit is not asked the first-start questions again.
TEST_F(DamagedSaveFileTest, ADamagedFileThatCannotBeMovedAsideIsNeverWrittenOverAndWhatItHoldsWholeIsUsed)
{
    PlayTheFirstRun();
    const Bytes returning = testsupport::ReadBytes(SaveFile());
    const std::vector<RecordSpan> spans = RecordSpans(returning);
    testsupport::WriteBytes(SaveFile("save.dat.damaged"), {1});
    for (int number = 1; number < 100; ++number)
        testsupport::WriteBytes(SaveFile("save.dat.damaged." + std::to_string(number)), {1});

    for (const char* what : {"cut short in the middle", "a bit of the effects volume's type flipped"}) {
        SCOPED_TRACE(what);
        const Damage& damage = DamageNamed(what);
        const Bytes damaged = damage.apply(returning, spans);
        testsupport::WriteBytes(SaveFile(), damaged);
        const size_t toldBefore = CountLogged("Message shown: `4Saved settings damaged``\nThey are not saved this run");

        ASSERT_TRUE(StartClient(false));
        EXPECT_TRUE(Logged("it cannot be moved aside (File exists): it is not written over"));
        EXPECT_TRUE(RunUntil(
            [&] { return CountLogged("Message shown: `4Saved settings damaged``\nThey are not saved this run") > toldBefore; },
            "the player to be told", kSlowFrameMs));
        ExpectWhatSurvivesActs(spans, damage.lost(returning, spans));
        std::string why;
        EXPECT_FALSE(GetApp()->SaveVariables(&why));
        EXPECT_EQ(why, "the damaged save.dat could not be kept aside");
        m_shell.Shutdown();
        EXPECT_EQ(testsupport::ReadBytes(SaveFile()), damaged);
    }
}

// A file refused whole for holding more records than any settings file (the returning player's
// settings, then a flood of made-up ones past them): what is read from it stays below the size at
// which a settings table counts as damaged, so the player's own settings act and the run saves.
TEST_F(DamagedSaveFileTest, AFloodOfRecordsIsReadNoFurtherThanASettingsTableHolds)
{
    PlayTheFirstRun();
    const Bytes returning = testsupport::ReadBytes(SaveFile());
    const std::vector<RecordSpan> spans = RecordSpans(returning);
    Bytes flooded(returning.begin(), returning.end() - 4);
    for (size_t number = spans.size(); number <= VariantDB::kMaxFileRecords; ++number) {
        const std::string name = "flood_" + std::to_string(number);
        AppendU32LE(flooded, kVariantUint32);
        AppendU32LE(flooded, static_cast<uint32_t>(name.size()));
        flooded.insert(flooded.end(), name.begin(), name.end());
        AppendU32LE(flooded, 1);
    }
    AppendU32LE(flooded, 0);
    testsupport::WriteBytes(SaveFile(), flooded);

    ASSERT_TRUE(StartClient(false));
    EXPECT_TRUE(Logged("more than " + std::to_string(VariantDB::kMaxFileRecords) + " records"));
    EXPECT_EQ(testsupport::ReadBytes(SaveFile("save.dat.damaged")), flooded);
    EXPECT_LT(GetApp()->GetShared()->GetVarCount(), VariantDB::kDamagedTableSize);
    ExpectWhatSurvivesActs(spans, {0, 0});
    std::string why;
    EXPECT_TRUE(GetApp()->SaveVariables(&why)) << why;

    ASSERT_TRUE(RestartClient(false));
    EXPECT_EQ(CountLogged("save.dat cannot be read whole"), 1u) << "the saved file is read whole";
    EXPECT_FLOAT_EQ(m_sound.effectsVolume, kEffectsVolume);
    m_shell.Shutdown();
}

}  // namespace
