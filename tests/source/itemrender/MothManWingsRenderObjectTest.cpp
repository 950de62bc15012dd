// The moth man wings, musical wings, rocket and money aura worn by the lab's avatar.
#include "itemrender/MothManWingsRenderObject.h"
#include "tests/support/avatar/ItemRenderLab.h"
#include "world/NoteSequencer.h"
#include "world/WorldRenderer.h"

#include "engine/core/FunctionObject.h"
#include "engine/core/Variant.h"
#include "engine/core/VariantList.h"

#include <gtest/gtest.h>

#include <initializer_list>
#include <string>

namespace {

using testsupport::ItemDrawRow;

constexpr uint16_t kMothWings = 10684;
constexpr uint16_t kMusical = 10182;
constexpr uint16_t kRocket = 9610;
constexpr uint16_t kMoneyAura = 9428;

std::string PianoNote(int32_t degree, int32_t accidental)
{
    return "audio/notes/piano_" + std::to_string(GetMusicNoteIndex(degree, accidental, false)) + ".wav";
}

class MothManWingsRenderObjectTest : public testsupport::ItemRenderLab {
protected:
    MothManWingsRenderObjectTest()
    {
        ItemInfo& moth = AddItem(kMothWings, kSlotBack, 0, 0, "particles8.hxtex");
        moth.frameList = "0,0|1,0|2,0";
        moth.secondaryFrameList = "5,1";
        moth.animInterval = 100;
        AddItem(kMusical, kSlotBack, 0, 0, "particles8.hxtex");
        AddItem(kRocket, kSlotBack, 3, 3, "particles8.hxtex");
        AddItem(kMoneyAura, kSlotBack, 1, 1, "particles7.hxtex");
    }

    // The wings on an avatar that answers the server's calls, as a spawned avatar does.
    void WearMusicalWings()
    {
        Wear({0, 0, 0, 0, 0, 0, kMusical, 0, 0});
        Owner().RegisterServerFunctions();
        Walk(0.0f);
    }

    // The server's call on the lab's avatar, as the session delivers it.
    void CallOnAvatar(const char* name, std::initializer_list<Variant> args)
    {
        VariantList list;
        int index = 0;
        for (const Variant& arg : args)
            list.Get(index++) = arg;
        Owner().GetFunction(name)->Call(&list);
    }

    // Frames of `ms` until `frames` have run; the notes the wings played meanwhile.
    std::vector<std::string> PlayFrames(int frames, uint32_t ms)
    {
        m_host.notes.clear();
        m_host.noteVolumes.clear();
        for (int frame = 0; frame < frames; ++frame)
            Frame(ms);
        return m_host.notes;
    }

    WorldRenderer m_worldRenderer;
};

// Standing shows the first list by time (100 ms a cell); moving up or down faster than 0.1 the
// second list; in the air the avatar's flap frame picks the cell, within the list it picks from.
// Right wing (mirrored) first, 32 pixels out and 32 up.
TEST_F(MothManWingsRenderObjectTest, MothWingsListFollowsTheFlightAndStaysInside)
{
    AvatarRenderData& d = Wear({0, 0, 0, 0, 0, 0, kMothWings, 0, 0});
    auto* wings = RegistryObject<MothManWingsRenderObject>(kMothWings);
    ASSERT_NE(wings, nullptr);
    Walk(0.0f);
    Frame();
    const std::vector<ItemDrawRow> standing = DrawsOf(wings->m_pSurface);
    ASSERT_EQ(standing.size(), 2u);
    EXPECT_TRUE(standing[0].mirror);
    EXPECT_FALSE(standing[1].mirror);
    EXPECT_FLOAT_EQ(standing[0].at.x - standing[1].at.x, 64.0f);
    const int32_t first = standing[0].cellX;
    Frame(100);
    EXPECT_EQ(DrawsOf(wings->m_pSurface).at(0).cellX, (first + 1) % 3);
    Fly(-50.0f);
    Update();
    d.m_wingFrame = 2.0f;
    Draw();
    ASSERT_EQ(d.m_animState, kAnimAir);
    // The flap frame 2 lies outside the one-cell flying list: it wraps onto that cell.
    EXPECT_EQ(DrawsOf(wings->m_pSurface).at(0).cellX, 5);
    EXPECT_EQ(DrawsOf(wings->m_pSurface).at(0).cellY, 1);
}

// Moving starts 675 and 676 on the avatar (their slots kept in the avatar's state); plain form stops
// them, and a slot another effect took over meanwhile is left running and forgotten.
TEST_F(MothManWingsRenderObjectTest, MothTrailsStopOnlyTheirOwnEffects)
{
    AvatarRenderData& d = Wear({0, 0, 0, 0, 0, 0, kMothWings, 0, 0});
    auto* wings = RegistryObject<MothManWingsRenderObject>(kMothWings);
    ASSERT_NE(wings, nullptr);
    Walk(60.0f);
    wings->UpdateEffects(&d, false, false, false, false);
    const int32_t slotA = wings->GetState(&d)->m_emitterA.m_slot;
    const int32_t slotB = wings->GetState(&d)->m_emitterB.m_slot;
    ASSERT_GE(slotA, 0);
    ASSERT_GE(slotB, 0);
    EXPECT_NE(slotA, slotB);
    // The world's particles are the world renderer's, the newest manager.
    ParticleManager& world = *GetWorldParticleManager();
    EXPECT_EQ(world.GetEmitter(slotA)->m_vars.m_effectType, 675);
    EXPECT_EQ(world.GetEmitter(slotB)->m_vars.m_effectType, 676);
    EXPECT_FLOAT_EQ(world.GetEmitter(slotA)->m_vars.m_offset.x, -12.0f);
    EXPECT_FLOAT_EQ(world.GetEmitter(slotA)->m_vars.m_offset.y, -32.0f);
    // Another effect takes the first trail's slot.
    world.GetEmitter(slotA)->Setup(44, {0.0f, 0.0f}, 0.0f, false);
    d.m_ownerStateFlags |= 0x10000;
    wings->UpdateEffects(&d, false, false, false, false);
    EXPECT_EQ(wings->GetState(&d)->m_emitterA.m_slot, -1);
    EXPECT_EQ(wings->GetState(&d)->m_emitterB.m_slot, -1);
    EXPECT_TRUE(world.GetEmitter(slotA)->m_bActive);
    EXPECT_EQ(world.GetEmitter(slotA)->m_vars.m_effectType, 44);
    EXPECT_FALSE(world.GetEmitter(slotB)->m_bActive);
}

// The server's song "c#d e" at volume 80, playing: nothing in the first second; then one note per
// 0.5 s of frame time: C sharp (degree 13, +1), D natural (the blank after it is its accidental),
// the lone final e is taken without a sound, and the forced step past the end clears the playing
// flag (and, the text being there, sounds its first note again); then the standing avatar is quiet.
TEST_F(MothManWingsRenderObjectTest, MusicalWingsPlayTheServersSongThenStop)
{
    m_host.worldRenderer = &m_worldRenderer;
    WearMusicalWings();
    Frame();
    CallOnAvatar("OnPianoWingsUpdate", {VariantFromString("c#d e"), VariantFromInt32(80), VariantFromInt32(1)});
    EXPECT_TRUE(PlayFrames(7, 125).empty());
    const std::vector<std::string> song = PlayFrames(40, 125);
    const std::vector<std::string> expected{PianoNote(13, 1), PianoNote(12, 0), PianoNote(13, 1)};
    EXPECT_EQ(song, expected);
    for (float volume : m_host.noteVolumes)
        EXPECT_FLOAT_EQ(volume, 0.8f);
    EXPECT_FALSE(Owner().m_serverValues.pianoWingsFlag);
    EXPECT_TRUE(PlayFrames(20, 125).empty());
    m_host.worldRenderer = nullptr;
}

// Texts and volumes a server may send: each is played within its bounds (no read past the text, a
// volume held to 0..100) and a text longer than 1024 characters is kept to its first 1024.
TEST_F(MothManWingsRenderObjectTest, MusicalWingsHoldHostileSongsToTheirBounds)
{
    m_host.worldRenderer = &m_worldRenderer;
    WearMusicalWings();
    PlayFrames(10, 125);
    struct Case {
        const char* name;
        std::string text;
        int32_t volume;
        std::vector<std::string> notes;
        float noteVolume;
    };
    const Case cases[] = {
        {"a lone letter", "c", 80, {}, 0.0f},
        {"an accidental alone", "#", 80, {}, 0.0f},
        {"blanks", "     ", 80, {}, 0.0f},
        {"unknown letters", "x#zz", 80, {}, 0.0f},
        {"a loud volume", "Cb", 250, {PianoNote(6, -1)}, 1.0f},
        {"a negative volume", "Cb", -40, {PianoNote(6, -1)}, 0.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CallOnAvatar("OnPianoWingsUpdate", {VariantFromString(c.text), VariantFromInt32(c.volume), VariantFromInt32(1)});
        // Four 0.5 s steps: the text runs out and the playing flag is cleared on the way.
        std::vector<std::string> notes = PlayFrames(24, 125);
        notes.resize(std::min(notes.size(), c.notes.size()));
        EXPECT_EQ(notes, c.notes);
        if (!c.notes.empty()) {
            EXPECT_FLOAT_EQ(m_host.noteVolumes.at(0), c.noteVolume);
        }
        EXPECT_FALSE(Owner().m_serverValues.pianoWingsFlag);
    }
    CallOnAvatar("OnPianoWingsUpdate",
                 {VariantFromString(std::string(5000, 'c')), VariantFromInt32(50), VariantFromInt32(1)});
    EXPECT_EQ(Owner().m_serverValues.pianoWingsText.size(), 1024u);
    m_host.worldRenderer = nullptr;
}

// The rocket's two fixed cells: (17, 18) behind the body, (17, 19) in front of it. The money aura
// draws nothing and restarts 334 in the back slot whenever it has stopped.
TEST_F(MothManWingsRenderObjectTest, RocketCellsAndMoneyAuraRestart)
{
    Wear({0, 0, 0, 0, 0, 0, kRocket, 0, 0});
    Frame();
    std::set<std::pair<int32_t, int32_t>> cells;
    for (const ItemDrawRow& row : DrawsOf(ItemSheet(kRocket)))
        cells.insert({row.cellX, row.cellY});
    EXPECT_EQ(cells, (std::set<std::pair<int32_t, int32_t>>{{17, 18}, {17, 19}}));
    Wear({0, 0, 0, 0, 0, 0, kMoneyAura, 0, 0});
    Frame();
    ParticleEmitter& slot = SlotEmitter(kSlotBack);
    EXPECT_TRUE(slot.m_bActive);
    EXPECT_EQ(slot.m_vars.m_effectType, 334);
    slot.m_bActive = false;
    Frame();
    EXPECT_TRUE(slot.m_bActive);
    EXPECT_TRUE(DrawsOf(ItemSheet(kMoneyAura)).empty());
}

}  // namespace
