// The application's settings and services over real "save.dat" files: protected texts never reach
// the file in the clear and do not open on another machine, outside names stay inside the game's
// folders, purchase reports, the region answer and the consent state.
#include "engine/core/VariantList.h"
#include "engine/util/HashUtils.h"
#include "source/App.h"
#include "tests/support/engine/FileBytes.h"
#include "tests/support/engine/HeadlessTest.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <functional>
#include <iterator>
#include <string>
#include <system_error>
#include <vector>

namespace {

class AppSettingsTest : public testsupport::HeadlessTest {
protected:
    AppSettingsTest() : m_app(GetApp()) {}
    ~AppSettingsTest() override
    {
        if (GetExistingApp())
            GetExistingApp()->Kill();
    }
    // Ends the application (saving its settings) and starts a new one that loads them.
    App* Restart()
    {
        m_app->Kill();
        m_app = GetApp();
        m_app->LoadSavedSettings();
        return m_app;
    }
    std::string SaveFileText() const
    {
        const std::vector<uint8_t> bytes = testsupport::ReadBytes(m_save.File("save.dat"));
        return std::string(bytes.begin(), bytes.end());
    }
    VariantList PurchaseList(uint32_t result, const std::string& extra, const std::string& product)
    {
        VariantList list;
        list.Get(0).SetUint32(result);
        list.Get(1).SetString(extra);
        list.Get(2).SetString(product);
        return list;
    }

    App* m_app;
};

TEST_F(AppSettingsTest, PasswordRoundTripsThroughSaveFileButNeverInTheClear)
{
    EXPECT_TRUE(m_app->SetSecureString("tankid_password", "hunter2pw"));
    EXPECT_TRUE(m_app->SaveVariables());
    EXPECT_EQ(SaveFileText().find("hunter2pw"), std::string::npos);
    EXPECT_EQ(Restart()->GetSecureString("tankid_password"), "hunter2pw");
    // The key file is the user's alone.
    const auto key = std::filesystem::status(m_save.File("config/secret.key")).permissions();
    EXPECT_EQ(key & (std::filesystem::perms::group_all | std::filesystem::perms::others_all), std::filesystem::perms::none);
}

TEST_F(AppSettingsTest, SaveFileFromAnotherMachineOpensNothing)
{
    EXPECT_TRUE(m_app->SetSecureString("tankid_password", "pw"));
    m_app->GetMachineVar("trans")->SetInt32(7);
    EXPECT_TRUE(m_app->SaveVariables());

    m_system.Machine().SetMachineSerial(0x0BADF00D);
    App* other = Restart();
    EXPECT_EQ(other->GetSecureString("tankid_password"), "");
    EXPECT_EQ(other->GetMachineVar("trans")->GetInt32(), 0);

    // The same machine without its key file: nothing either.
    m_system.Machine().SetMachineSerial(platform::FixedMachineInfo::kDefaultSerial);
    std::filesystem::remove(m_save.File("config/secret.key"));
    EXPECT_EQ(Restart()->GetSecureString("tankid_password"), "");
}

TEST_F(AppSettingsTest, LegacyProtectedValuesAreCheckedAgainstTheirCompanion)
{
    // The old form: scrambled with the serial number; "_chk" wins over "_chk2".
    std::string stored = "secret";
    const int32_t sum = ScrambleBytes(reinterpret_cast<uint8_t*>(stored.data()), stored.size(),
                                      static_cast<uint32_t>(m_app->GetVolumeSerialNumber()));
    m_app->GetVar("old")->SetString(stored);
    m_app->GetVar("old_chk")->SetInt32(sum);
    m_app->GetVar("old_chk2")->SetInt32(sum + 1);
    EXPECT_EQ(m_app->GetSecureString("old"), "secret");
    m_app->GetVar("old_chk")->SetInt32(sum + 1);
    EXPECT_EQ(m_app->GetSecureString("old"), "");

    // Storing again seals it and drops the old companion.
    EXPECT_TRUE(m_app->SetSecureString("old", "secret"));
    EXPECT_EQ(m_app->GetShared()->GetVarIfExists("old_chk"), nullptr);
    EXPECT_EQ(m_app->GetSecureString("old"), "secret");
}

TEST_F(AppSettingsTest, PlainPasswordIsSealedOnceByTheSettingsStart)
{
    m_app->GetVar("tankid_password")->SetString("plainpw");
    m_app->InitSavedVariables();
    EXPECT_EQ(m_app->GetVar("pass_update")->GetUint32(), 1u);
    EXPECT_NE(m_app->GetVar("tankid_password")->GetString(), "plainpw");
    EXPECT_EQ(m_app->GetSecureString("tankid_password"), "plainpw");
    EXPECT_EQ(m_app->GetVar("roleSkin")->GetUint32(), 6u);
    EXPECT_EQ(m_app->GetVar("swearFilter")->GetUint32(), 1u);
    EXPECT_EQ(m_app->GetConsentState(), 0u);
}

// A configuration folder that cannot be one (its parent is a file) holds no key, whoever runs the
// test: a password that cannot be sealed is the value for the run, never in the file or the log in
// the clear, and not remembered by the next run; the value it replaced goes with it.
TEST_F(AppSettingsTest, APasswordThatCannotBeSealedIsKeptForTheRunOnly)
{
    ASSERT_TRUE(m_app->SetSecureString("tankid_password", "first-Qz8"));
    testsupport::WriteBytes(m_save.File("not-a-folder"), {1});
    m_system.Folders().SetConfigFolder(m_save.File("not-a-folder/config"));

    EXPECT_FALSE(m_app->SetSecureString("tankid_password", "second-Qz8"));
    EXPECT_TRUE(Logged("Could not protect the setting tankid_password; it is kept for this run only"));
    EXPECT_TRUE(m_app->IsSecureStringThisRunOnly("tankid_password"));
    EXPECT_EQ(m_app->GetSecureString("tankid_password"), "second-Qz8");
    EXPECT_TRUE(m_app->SaveVariables());
    EXPECT_EQ(SaveFileText().find("second-Qz8"), std::string::npos);
    EXPECT_FALSE(Logged("second-Qz8"));

    // The key back: the next run has neither the password it could not seal nor the one it replaced.
    m_system.Folders().SetConfigFolder(m_save.File("config"));
    App* next = Restart();
    EXPECT_FALSE(next->IsSecureStringThisRunOnly("tankid_password"));
    EXPECT_EQ(next->GetSecureString("tankid_password"), "");
    // A password sealed again is the saved one, and the run's own copy goes.
    m_system.Folders().SetConfigFolder(m_save.File("not-a-folder/config"));
    EXPECT_FALSE(next->SetSecureString("tankid_password", "third-Qz8"));
    m_system.Folders().SetConfigFolder(m_save.File("config"));
    EXPECT_TRUE(next->SetSecureString("tankid_password", "fourth-Qz8"));
    EXPECT_FALSE(next->IsSecureStringThisRunOnly("tankid_password"));
    EXPECT_EQ(Restart()->GetSecureString("tankid_password"), "fourth-Qz8");
}

// A key folder another user owns could have its key swapped or read by them: its key is never used,
// even a sound one, and the password typed is kept for the run. Without root to give the folder away,
// a folder its owner cannot write stands for it (no key can be made there). Once the folder is the
// user's own and writable again the key seals as before.
TEST_F(AppSettingsTest, AKeyFolderThatIsAnotherUsersOrNotWritableSealsNothing)
{
    const std::string folder = m_save.File("config");
    ASSERT_TRUE(m_app->SetSecureString("tankid_password", "first-Qz8"));
    const bool root = geteuid() == 0;
    if (root) {
        ASSERT_EQ(chown(folder.c_str(), 65534, 65534), 0);
    } else {
        std::filesystem::remove(folder + "/secret.key");
        std::filesystem::permissions(folder, std::filesystem::perms(0500));
    }
    EXPECT_FALSE(m_app->SetSecureString("tankid_password", "second-Qz8"));
    EXPECT_TRUE(Logged(root ? "is not yours: its key is not used" : "Cannot create the secret key file"));
    EXPECT_TRUE(m_app->IsSecureStringThisRunOnly("tankid_password"));
    EXPECT_EQ(m_app->GetSecureString("tankid_password"), "second-Qz8");

    if (root) {
        ASSERT_EQ(chown(folder.c_str(), 0, 0), 0);
    }
    std::filesystem::permissions(folder, std::filesystem::perms(0700));
    EXPECT_TRUE(m_app->SetSecureString("tankid_password", "third-Qz8"));
    EXPECT_TRUE(m_app->SaveVariables());
    EXPECT_EQ(Restart()->GetSecureString("tankid_password"), "third-Qz8");
}

// The start's one-time sealing of a plain password waits, the plain value where it was, for a start
// that can seal it.
TEST_F(AppSettingsTest, APlainPasswordWaitsForAStartThatCanSealIt)
{
    testsupport::WriteBytes(m_save.File("not-a-folder"), {1});
    m_system.Folders().SetConfigFolder(m_save.File("not-a-folder/config"));
    m_app->GetVar("tankid_password")->SetString("plainpw");
    m_app->InitSavedVariables();
    EXPECT_EQ(m_app->GetVar("pass_update")->GetUint32(), 0u);
    EXPECT_EQ(m_app->GetVar("tankid_password")->GetString(), "plainpw");
    m_system.Folders().SetConfigFolder(m_save.File("config"));
    m_app->InitSavedVariables();
    EXPECT_EQ(m_app->GetVar("pass_update")->GetUint32(), 1u);
    EXPECT_EQ(m_app->GetSecureString("tankid_password"), "plainpw");
}

// Whatever stands in the key file's place and is not the user's own 32-byte key opens nothing that
// was sealed under it: it is moved aside under a name of its own (never deleted, never over an
// earlier one) and a new key sealing the password typed is made.
TEST_F(AppSettingsTest, AnUnusableKeyFileIsMovedAsideAndANewKeyMade)
{
    const std::filesystem::path folder = m_save.File("config");
    const std::filesystem::path keyFile = folder / "secret.key";
    // Someone other than whoever runs the test, "nobody" among them.
    const uid_t otherUser = geteuid() == 65534 ? 65533 : 65534;
    struct Case {
        const char* what;
        std::function<void()> plant;
        const char* logged;
    };
    const Case cases[] = {
        {"an empty file", [&] { testsupport::WriteBytes(keyFile, {}); }, "is damaged (0 bytes, not 32)"},
        {"a short file", [&] { testsupport::WriteBytes(keyFile, std::vector<uint8_t>(31, 7)); }, "(31 bytes"},
        {"a long file", [&] { testsupport::WriteBytes(keyFile, std::vector<uint8_t>(33, 7)); }, "(33 bytes"},
        {"a folder", [&] { std::filesystem::create_directory(keyFile); }, "is not a file"},
        {"a link to a key elsewhere",
         [&] {
             testsupport::WriteBytes(m_save.File("elsewhere.key"), std::vector<uint8_t>(32, 7));
             std::filesystem::create_symlink(m_save.File("elsewhere.key"), keyFile);
         },
         "is a link"},
        {"another user's key",
         [&] {
             testsupport::WriteBytes(keyFile, std::vector<uint8_t>(32, 7));
             if (chown(keyFile.c_str(), otherUser, otherUser) != 0)
                 testsupport::WriteBytes(keyFile, {});
         },
         geteuid() == 0 ? "is not yours" : "is damaged"},
    };
    ASSERT_TRUE(m_app->SetSecureString("tankid_password", "before"));
    for (size_t i = 0; i < std::size(cases); ++i) {
        const Case& c = cases[i];
        SCOPED_TRACE(c.what);
        std::filesystem::remove(keyFile);
        c.plant();
        std::error_code error;
        const std::filesystem::file_status planted = std::filesystem::symlink_status(keyFile, error);
        const std::string setAside = folder / (i == 0 ? "secret.key.unusable" : "secret.key.unusable." + std::to_string(i));

        EXPECT_TRUE(m_app->SetSecureString("tankid_password", std::string("typed ") + c.what));
        EXPECT_TRUE(Logged(c.logged));
        EXPECT_TRUE(Logged("it is moved to " + std::filesystem::path(setAside).filename().string()));
        EXPECT_EQ(std::filesystem::symlink_status(setAside).type(), planted.type());
        EXPECT_TRUE(std::filesystem::is_regular_file(std::filesystem::symlink_status(keyFile)));
        EXPECT_EQ(std::filesystem::file_size(keyFile), 32u);
        EXPECT_EQ(std::filesystem::status(keyFile).permissions(), std::filesystem::perms(0600));
        EXPECT_TRUE(m_app->SaveVariables());
        EXPECT_EQ(Restart()->GetSecureString("tankid_password"), std::string("typed ") + c.what);
    }
}

// A key file and folder restored from a backup with loose modes are the owner's alone after the next
// start, with a line in the log, and the key is the same key: the saved password still opens. So is
// a key file restored too tight for its owner to read (which binds only a user other than root).
TEST_F(AppSettingsTest, TheStartMakesALooseKeyFileAndItsFolderTheOwnersAlone)
{
    m_app->InitSavedVariables();
    ASSERT_TRUE(m_app->SetSecureString("tankid_password", "kept"));
    EXPECT_TRUE(m_app->SaveVariables());
    const std::string folder = m_save.File("config");
    const std::vector<uint8_t> key = testsupport::ReadBytes(folder + "/secret.key");
    const unsigned restoredModes[] = {0644, 0000, 0200};
    for (size_t i = 0; i < std::size(restoredModes); ++i) {
        const unsigned mode = restoredModes[i];
        char modeLine[40];
        std::snprintf(modeLine, sizeof modeLine, "had mode %03o; it is now 600", mode);
        SCOPED_TRACE(modeLine);
        std::filesystem::permissions(folder, std::filesystem::perms(0755));
        std::filesystem::permissions(folder + "/secret.key", std::filesystem::perms(mode));
        std::filesystem::permissions(m_save.File("save.dat"), std::filesystem::perms(0644));

        App* next = Restart();
        next->InitSavedVariables();
        EXPECT_EQ(std::filesystem::status(folder).permissions(), std::filesystem::perms(0700));
        EXPECT_EQ(std::filesystem::status(folder + "/secret.key").permissions(), std::filesystem::perms(0600));
        EXPECT_EQ(CountLogged("was open to others (mode 755); it is now 700"), i + 1);
        EXPECT_TRUE(Logged(modeLine));
        EXPECT_EQ(testsupport::ReadBytes(folder + "/secret.key"), key);
        EXPECT_EQ(next->GetSecureString("tankid_password"), "kept");
        EXPECT_TRUE(next->SaveVariables());
        EXPECT_EQ(std::filesystem::status(m_save.File("save.dat")).permissions(), std::filesystem::perms(0600));
    }
}

TEST_F(AppSettingsTest, FileNamesStayInsideTheGameFolders)
{
    for (const char* name : {"../outside.txt", "/etc/passwd", "a/../../b", "a\\b", ""}) {
        SCOPED_TRACE(name);
        EXPECT_EQ(m_app->ResolveFilePath(name), "");
        EXPECT_EQ(m_app->GetCacheFilePath(name), "");
    }
    const std::string program = m_program.Path().string() + "/";
    EXPECT_EQ(m_app->ResolveFilePath("audio/theme.mp3"), program + "audio/theme.ogg");

    // The beta file wins when switched on and present; a name without extension has none.
    testsupport::WriteBytes(m_program.File("game_beta.dat"), {1});
    EXPECT_EQ(m_app->ResolveFilePath("game.dat"), program + "game.dat");
    m_app->SetUseBetaFiles(true);
    EXPECT_EQ(m_app->ResolveFilePath("game.dat"), program + "game_beta.dat");
    EXPECT_EQ(m_app->ResolveFilePath("game"), program + "game");
}

TEST_F(AppSettingsTest, PurchaseResultsBecomePendingOrders)
{
    VariantList bought = PurchaseList(2, "x", "hx_vitka_gem_100");
    m_app->GetVar("forceIAPsync")->SetUint32(1);
    m_app->OnPurchaseResult(&bought);
    EXPECT_EQ(m_app->GetVar("order_1")->GetString(), "type|DELAYED\r\nid|gems_100\r\ncount|1|\r\nextra|x\r\n");
    EXPECT_EQ(m_app->GetShared()->GetVarIfExists("forceIAPsync"), nullptr);
    EXPECT_NE(SaveFileText().find("order_1"), std::string::npos);

    // Texts from the store cannot add lines of their own.
    VariantList injected = PurchaseList(3, "e\r\naction|x", "p|q\nr");
    m_app->OnPurchaseResult(&injected);
    EXPECT_EQ(m_app->GetVar("order_2")->GetString(), "type|DELAYED\r\nid|pqr\r\ncount|2|\r\nextra|eactionx\r\n");

    // On a machine whose counter starts again, a kept order is not overwritten.
    m_app->GetMachineVar("trans")->SetInt32(0);
    VariantList again = PurchaseList(2, "", "a");
    m_app->OnPurchaseResult(&again);
    EXPECT_EQ(m_app->GetVar("order_3")->GetString(), "type|DELAYED\r\nid|a\r\ncount|3|\r\nextra|\r\n");
    EXPECT_EQ(m_app->GetVar("order_1")->GetString(), "type|DELAYED\r\nid|gems_100\r\ncount|1|\r\nextra|x\r\n");

    VariantList silent = PurchaseList(4, "", "b");
    m_app->OnPurchaseResult(&silent);
    VariantList odd = PurchaseList(1, "ex", "c");
    m_app->OnPurchaseResult(&odd);
    EXPECT_TRUE(Logged("Unexpected message (1) about item c (extra: ex)"));
    EXPECT_FALSE(Logged("Unexpected message (4)"));
}

TEST_F(AppSettingsTest, RegionComesOnlyFromAWellFormedAnswer)
{
    struct Case {
        const char* header;
        const char* region;
    };
    const Case cases[] = {
        {"HTTP/1.0 200 OK\r\nCorvane-Zone: en_GB\r\n", "en_GB"},
        {"X-Corvane-Zone: fr\r\nCorvane-Zone:de\r\n", "de"},
        {"Corvane-Zone: en GB; drop\r\n", ""},
        {"Corvane-Zone: \r\n", ""},
        {"corvane-zone: us\r\n", ""},
    };
    for (const Case& entry : cases) {
        SCOPED_TRACE(entry.header);
        App* app = Restart();
        VariantList answer;
        answer.Get(2).SetString(entry.header);
        app->OnRegionQueryFinish(&answer);
        EXPECT_EQ(app->GetRegion(), entry.region);
    }
}

TEST_F(AppSettingsTest, ConsentStateFollowsAgeAndRegion)
{
    m_app->SetPlayerAge(12);
    m_system.Machine().SetSystemLocale({"en", "US"});
    m_app->UpdateConsentState();
    EXPECT_EQ(m_app->GetConsentState(), App::kConsentChildUS);
    EXPECT_TRUE(m_app->HasClientFlag(16));
    EXPECT_EQ(m_app->GetVar("GDPR")->GetInt32(), 3);

    VariantList usa;
    usa.Get(2).SetString("Corvane-Zone: usa\r\n");
    m_app->OnRegionQueryFinish(&usa);
    m_app->UpdateConsentState();
    EXPECT_EQ(m_app->GetConsentState(), App::kConsentDeclined);

    App* adult = Restart();
    adult->SetPlayerAge(13);
    adult->UpdateConsentState();
    EXPECT_EQ(adult->GetConsentState(), App::kConsentAccepted);
    adult->SetConsentAnswer(false);
    adult->UpdateConsentState();
    EXPECT_EQ(adult->GetConsentState(), App::kConsentDeclined);
}

TEST_F(AppSettingsTest, FullscreenAndBorderlessChangeOnlyOnADifferentValue)
{
    m_app->LoadSavedSettings();
    m_app->SetBorderlessWindowMode(false);
    m_app->SetFullscreen(false);
    EXPECT_TRUE(m_app->GetOSMessages()->empty());
    m_app->SetBorderlessWindowMode(true);
    ASSERT_EQ(m_app->GetOSMessages()->size(), 1u);
    EXPECT_EQ(m_app->GetOSMessages()->front().m_type, OS_MESSAGE_WINDOW_MODE_CHANGE);
    // Loading again connects nothing twice.
    m_app->LoadSavedSettings();
    m_app->GetOSMessages()->clear();
    m_app->SetBorderlessWindowMode(false);
    EXPECT_EQ(m_app->GetOSMessages()->size(), 1u);
}

}  // namespace
