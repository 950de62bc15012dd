// Every number the client reads back from "save.dat", at the ends of its kind and as a value of
// another kind, through the file and the client's own reading of it at start: the settings table
// (SavedNumbers.h) names them, and a check holds the table to what the client itself saves after a
// tour of its menus and a world, so a setting added without a row fails. After each value is read,
// the world is entered again and drawn with the HUD, the options menu opened over it and drawn, and
// the ping, the whole tree and a usable client are checked (NumberSweep.h); the value the client
// then holds is within its row's range (the one saved, when it was within it).
#include "engine/core/Entity.h"
#include "engine/core/Variant.h"
#include "engine/core/VariantDB.h"
#include "engine/core/VariantList.h"
#include "source/App.h"
#include "source/SavedNumbers.h"
#include "source/hud/PauseMenu.h"
#include "source/menus/OptionsMenu.h"
#include "source/menus/ParentalMenu.h"
#include "tests/support/game/GeneratedGameData.h"
#include "tests/support/game/HostileServerTest.h"
#include "tests/support/game/NumberSweep.h"

#include <gtest/gtest.h>

#include <cmath>
#include <iostream>
#include <set>
#include <string>
#include <vector>

namespace {

FieldKind KindOfSetting(uint32_t type)
{
    return type == kVariantFloat ? FieldKind::kF32 : type == kVariantInt32 ? FieldKind::kI32 : FieldKind::kU32;
}

Variant SettingOf(uint32_t type, const std::vector<uint8_t>& image)
{
    const FieldKind kind = KindOfSetting(type);
    if (type == kVariantFloat)
        return VariantFromFloat(testsupport::SweptFloat(image));
    const int64_t n = testsupport::SweptInteger(kind, image);
    return type == kVariantInt32 ? VariantFromInt32(static_cast<int32_t>(n)) : VariantFromUint32(static_cast<uint32_t>(n));
}

double NumberOf(Variant value)
{
    switch (value.GetType()) {
    case kVariantFloat: return value.GetFloat();
    case kVariantInt32: return value.GetInt32();
    case kVariantUint32: return value.GetUint32();
    default: return std::nan("");
    }
}

class SavedNumbersSweepTest : public testsupport::HostileServerTest {
protected:
    SavedNumbersSweepTest() { EXPECT_TRUE(testsupport::LinkGeneratedGameData(m_program.Path())); }
    ~SavedNumbersSweepTest() override
    {
        if (m_sweep.Count() > 0)
            std::cout << "Swept " << m_sweep.Count() << " numbers of save.dat\n";
    }

    Entity* Gui() { return GetEntityRoot()->GetEntityByName("GUI"); }

    // The menus that read the settings, opened over the world and drawn, then closed; a frame runs
    // after the first's close, and the caller's next frame (the sweep's own) is the one after the last's.
    void OpenAndCloseMenus()
    {
        bool closedOne = false;
        for (Entity* (*open)(Entity*) : {+[](Entity* gui) { return CreateOptionsMenu(gui, false); },
                                         +[](Entity* gui) { return CreateParentalMenu(gui); }}) {
            if (closedOne)
                Frame();
            Entity* menu = open(Gui());
            ASSERT_NE(menu, nullptr);
            Frame();
            const std::string name = menu->GetName();
            if (Entity* parent = menu->GetParent())
                parent->RemoveEntitiesByNameNow(name);
            closedOne = true;
        }
    }

    // save.dat holds `value` as `name`, as a hand edit would leave it; the client reads the file as a
    // start does (the set-up of its variables after it follows the check of what it read).
    void StartWithSaved(const std::string& name, const Variant& value)
    {
        EXPECT_TRUE(m_app->SaveVariables());
        VariantDB file;
        ASSERT_TRUE(file.Load("save.dat"));
        *file.GetVar(name) = value;
        ASSERT_TRUE(file.Save("save.dat"));
        m_app->LoadSavedSettings();
    }

    testsupport::FieldSweep m_sweep{SweepClient()};
};

// The client's own tour: the menus over a world, the pause menu, a zoom of the player's; whatever it
// then saves as a number has a row, so a setting added to a reader without one fails here.
TEST_F(SavedNumbersSweepTest, EveryNumberTheClientSavesHasARow)
{
    EnterWorld();
    OpenAndCloseMenus();
    Frame();
    ASSERT_NE(CreatePauseMenu(Gui()), nullptr);
    RunFor(300);
    m_server.SendCall(VariantListFromTwo(VariantFromString("OnZoomCamera"), VariantFromFloat(2.0f)));
    ASSERT_TRUE(AnswersPing());
    RunFor(300);
    EXPECT_TRUE(m_app->SaveVariables());

    std::set<std::string> rows;
    for (const SavedNumber& row : GetSavedNumbers())
        rows.insert(row.name);
    // The machine-bound settings are the pending orders' counter (whose reader holds it, OrderCounterTest.cpp).
    const std::string machine = std::to_string(m_app->GetVolumeSerialHash());
    VariantDB saved;
    ASSERT_TRUE(saved.Load("save.dat"));
    saved.RewindCursor();
    std::string name;
    size_t numbers = 0;
    while (Variant* value = saved.NextVariable(&name)) {
        const uint32_t type = value->GetType();
        if (type != kVariantFloat && type != kVariantUint32 && type != kVariantInt32)
            continue;
        ++numbers;
        if (name.rfind(machine, 0) == 0)
            continue;
        EXPECT_TRUE(rows.count(name) == 1) << "the saved number " << name << " has no row in the settings table";
    }
    EXPECT_GE(numbers, 30u);
}

// What a server sets to any value of its kind and the client saves is read back as it was saved: no
// range of a row refuses it.
TEST_F(SavedNumbersSweepTest, WhatTheServerSetsIsReadBackAsSaved)
{
    EnterWorld();
    m_server.SendCall(VariantListFromTwo(VariantFromString("SetShowChatOnlyFromFriends"), VariantFromUint32(7)));
    m_server.SendCall(VariantListFromThree(VariantFromString("OnSetRoleSkinsAndIcons"), VariantFromUint32(0xFFFFFFFFu),
                                           VariantFromUint32(9)),
                      kLocalNetID);
    VariantList age;
    age.Get(0).SetString("OnOverrideGDPRFromServer");
    age.Get(1).SetInt32(INT32_MAX);
    age.Get(2).SetInt32(1);
    m_server.SendCall(age);
    ASSERT_TRUE(AnswersPing());
    RunFor(200);
    EXPECT_TRUE(m_app->SaveVariables());
    m_app->LoadSavedSettings();
    VariantDB& settings = *m_app->GetShared();
    EXPECT_EQ(settings.GetVar("onlyFriendsChat")->GetUint32(), 7u);
    EXPECT_EQ(settings.GetVar("roleSkin")->GetUint32(), 0xFFFFFFFFu);
    EXPECT_EQ(settings.GetVar("roleIcon")->GetUint32(), 9u);
    EXPECT_EQ(settings.GetVar("player_age")->GetInt32(), INT32_MAX);
    EXPECT_FALSE(Logged("The setting onlyFriendsChat in save.dat"));
}

TEST_F(SavedNumbersSweepTest, EachSavedNumberAtTheEndsOfItsKind)
{
    EnterWorld();
    for (const SavedNumber& row : GetSavedNumbers()) {
        SCOPED_TRACE(row.name);
        const auto check = [&](const Variant& saved) {
            Variant* held = m_app->GetShared()->GetVarIfExists(row.name);
            if (std::isnan(row.fallback) && (!held || held->GetType() == kVariantUnset))
                return;
            ASSERT_NE(held, nullptr);
            ASSERT_EQ(held->GetType(), row.type);
            const double number = NumberOf(*held);
            EXPECT_TRUE(number >= row.least && number <= row.most) << number;
            const double sent = NumberOf(saved);
            if (saved.GetType() == row.type && sent >= row.least && sent <= row.most) {
                EXPECT_EQ(number, sent) << "a value within the row's range was not kept";
            }
        };
        const auto readAndDraw = [&](const Variant& saved) {
            StartWithSaved(row.name, saved);
            check(saved);
            m_app->InitSavedVariables();
            EnterWorld();
            OpenAndCloseMenus();
        };
        ASSERT_TRUE(m_sweep.Sweep("save.dat's " + row.name, KindOfSetting(row.type),
                                  [&](const std::vector<uint8_t>& image) { readAndDraw(SettingOf(row.type, image)); }));
        // A value of another kind: a text.
        ASSERT_TRUE(m_sweep.SweepOther("save.dat's " + row.name + " as a text",
                                       [&] { readAndDraw(VariantFromString("many")); }));
    }
    EXPECT_TRUE(m_sweep.Finish());
}

}  // namespace
