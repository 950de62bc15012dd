// The clothing effects of an avatar, frame by frame in the lab: when the pass runs at all, the modes
// that hand it to one object, the order of its cases and routines, the extra emitters, where the
// slot emitters go and which advance, and the emitters and particles of the built-in item cases.
#include "avatar/ClothingEffectFrame.h"

#include "items/ItemInfoManager.h"
#include "items/ItemsAccess.h"
#include "session/ServerProtocolVersion.h"
#include "tests/support/avatar/ClothingEffectLab.h"
#include "tests/support/game/ItemsDatBuilder.h"

#include <gtest/gtest.h>

#include <functional>
#include <utility>

namespace {

using testsupport::EffectNotingRenderObject;

// Each test dresses the lab's avatar record, sets the state flags the pass reads, runs the pass
// for one or more frames and then inspects what it left behind. Results show up in four places:
// the record's own slot and extra emitters, the emitters and particles of the particle manager,
// the host's recorded sounds, and a journal into which worn objects write their calls. Journal,
// record and particles live on between frames of a test, so a test with several rows must reset
// them or compare counts before and after. Most tests set the hold bit first, which leaves an
// emitter exactly as the cases configured it.
class ClothingEffectsTest : public testsupport::ClothingEffectLab {
protected:
    // The protocol version is set through a free function and not held by the fixture, so a value
    // set by one test would carry over into the next without this reset.
    ~ClothingEffectsTest() override { SetServerProtocolVersion(0); }

    // The owner's bit that holds the emitters: the pass sets them up but does not advance them, so a
    // test sees what the cases set whatever the effect's own timing would do next.
    void HoldEmitters() { m_record.m_ownerStateFlags |= 0x200000; }

    // A worn object of `item` in `slot`, noting its effect calls in the journal.
    EffectNotingRenderObject& WearObject(ClothingSlot slot, uint16_t item)
    {
        // The fixture owns the object and the record gets only a raw pointer. Emptying m_objects
        // while the record still lists the object would leave the record with a dangling pointer,
        // so the record's list has to go first.
        m_objects.push_back(std::make_unique<EffectNotingRenderObject>(item, slot, m_journal));
        m_record.m_renderObjects.push_back(m_objects.back().get());
        // The reference stays good when more objects are worn, because the vector moves its
        // unique_ptrs and not the objects they own.
        return *m_objects.back();
    }

    std::vector<std::unique_ptr<EffectNotingRenderObject>> m_objects;
};

TEST_F(ClothingEffectsTest, CasesAndRoutinesRunOnceEachInTheirInterleavedOrder)
{
    std::vector<std::pair<clothing_fx::StepKind, int>> expected;
    // Both bounds are inclusive, so a range such as 24 to 24 adds exactly one step.
    const auto add = [&](clothing_fx::StepKind kind, int from, int to) {
        for (int n = from; n <= to; ++n)
            expected.push_back({kind, n});
    };
    using clothing_fx::StepKind;
    // The ranges add up to cases 1 to 108 and routines 1 to 24 without gap or overlap, 132 steps
    // in all. A new case or routine has to be entered here at the place where it runs.
    add(StepKind::Case, 1, 14);
    add(StepKind::Routine, 1, 20);
    add(StepKind::Case, 15, 27);
    add(StepKind::Routine, 21, 23);
    add(StepKind::Case, 28, 97);
    add(StepKind::Routine, 24, 24);
    add(StepKind::Case, 98, 108);
    std::vector<std::pair<clothing_fx::StepKind, int>> actual;
    for (const clothing_fx::Step& step : clothing_fx::GetClothingSteps())
        actual.push_back({step.kind, step.number});
    // Comparing the whole sequences catches a missing, doubled or swapped step alike. Only kind
    // and number are compared, not what a step does.
    EXPECT_EQ(actual, expected);
}

TEST_F(ClothingEffectsTest, NothingRunsOrMovesWithoutTheWorldTheOwnerOrWhileDisguised)
{
    struct Row {
        const char* what;
        // Applied last to a frame that would otherwise run, so the one condition it breaks is the
        // only reason for the pass to do nothing.
        std::function<void(testsupport::AvatarLabHost&, AvatarRenderData&)> setUp;
    };
    const Row rows[] = {
        {"no local player", [](auto& host, auto&) { host.localAvatar = nullptr; }},
        {"no world", [](auto& host, auto&) { host.tileMap = nullptr; }},
        {"no owner", [](auto&, auto& record) { record.m_pNetAvatar = nullptr; }},
        {"disguised", [](auto&, auto& record) { record.m_isDisguised = 1; }},
        {"disguise showing", [](auto&, auto& record) { record.m_disguiseActive = 1; }},
        {"clothing effects off", [](auto&, auto& record) { record.m_stateFlags = 0x400; }},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.what);
        // A fresh record drops the flags set by the previous row, which would otherwise keep
        // blocking the pass and hide a failure in this one. It also forgets the raw object
        // pointers before m_objects is emptied below.
        m_record = AvatarRenderData();
        m_record.m_pNetAvatar = &m_owner;
        // The first two rows null these host pointers, so both are put back for the rows that
        // follow.
        m_host.localAvatar = &m_owner;
        m_host.tileMap = m_world.GetTileMap();
        m_record.m_pos = {100, 200};
        m_journal.clear();
        m_objects.clear();
        Wear(kSlotFeet, 8356);
        WearObject(kSlotBack, 5000);
        ParticleEmitter& hand = ParkedEmitter(kSlotHand, 6);
        // A position far from the record's (100, 200), so that any attempt to place the emitter at
        // the avatar would show.
        hand.m_vars.m_pos = {1, 2};
        row.setUp(m_host, m_record);

        PassWithAllTicks();
        // Four separate signs of a pass that did nothing: no case started the feet emitter, the
        // parked emitter neither advanced nor moved, and the worn object was not called.
        EXPECT_FALSE(m_record.m_clothingParticles[kSlotFeet].m_bActive);
        EXPECT_FALSE(Advanced(hand));
        EXPECT_EQ(hand.m_vars.m_pos, CL_Vec2<float>(1, 2));
        EXPECT_TRUE(m_journal.empty());
    }
}

TEST_F(ClothingEffectsTest, SpecialModesHandTheWholeFrameToOneItemObject)
{
    struct Row {
        uint32_t word2;
        uint16_t item;
    };
    // The last row sets two mode bits and expects 9270, so 0x40000 takes precedence over 0x400.
    // Hand 9270 is worn in all four rows, which shows that the object is picked by the state word
    // and not by the hand.
    for (const Row row : {Row{0x40000, 9270}, Row{0x400, 10413}, Row{0x800, 10456}, Row{0x40000 | 0x400, 9270}}) {
        SCOPED_TRACE(row.item);
        m_journal.clear();
        Wear(kSlotHand, 9270);
        Wear(kSlotFeet, 8356);
        // Starts the row from a stopped emitter, so that finding it inactive afterwards means no
        // case started it in this frame.
        m_record.m_clothingParticles[kSlotFeet].Stop();
        // Drops the object worn in the previous row. It stays alive in m_objects, but must not be
        // listed twice.
        m_record.m_renderObjects.clear();
        WearObject(kSlotBack, 5000);
        EffectNotingRenderObject modeObject(row.item, kSlotHand, m_journal);
        // The mode's object is registered with the host and not with the record, so the pass can
        // reach it only by looking up the item.
        m_host.renderObjects[row.item] = &modeObject;
        m_record.m_stateFlags2 = row.word2;

        PassWithoutTicks();
        // Exactly one entry: the back object 5000 is worn as well, and a call to it would add a
        // second line.
        EXPECT_EQ(m_journal, std::vector<std::string>{"UpdateEffects " + std::to_string(row.item)});
        EXPECT_FALSE(m_record.m_clothingParticles[kSlotFeet].m_bActive);
        // modeObject dies at the end of this iteration, so the host's pointer to it must go first.
        m_host.renderObjects.clear();
    }
}

TEST_F(ClothingEffectsTest, InstrumentFaceEndsThePassBeforeLaterCasesObjectsAndEmitters)
{
    Wear(kSlotFace, 4260);
    Wear(kSlotHat, 2486);
    WearObject(kSlotBack, 5000);
    ParticleEmitter& hand = ParkedEmitter(kSlotHand, 6);
    // Twenty frames give the hat's particles ample chance to appear, as the second half asks only
    // for more than none in the same number of frames.
    for (int frame = 0; frame < 20; ++frame)
        PassWithAllTicks();
    EXPECT_EQ(LegacyCount(87), 0);
    EXPECT_TRUE(m_journal.empty());
    EXPECT_FALSE(Advanced(hand));
    EXPECT_EQ(hand.m_vars.m_pos, CL_Vec2<float>(0, 0));
    // One source per frame shows that the pass still gets as far as the instrument and ends there,
    // as opposed to not running at all.
    ASSERT_EQ(m_host.musicSources.size(), 20u) << "the instrument is heard every frame";
    EXPECT_EQ(m_host.musicSources.back().at, m_record.m_pos);
    EXPECT_EQ(m_host.musicSources.back().item, 4260);

    // The control run: with only the face removed, the same hat, object and emitter all come to
    // life, so the zeros above were due to the instrument.
    Wear(kSlotFace, 0);
    for (int frame = 0; frame < 20; ++frame)
        PassWithAllTicks();
    EXPECT_GT(LegacyCount(87), 0);
    // The first twenty frames added nothing, so this is one call for each frame of the second run.
    EXPECT_EQ(m_journal.size(), 20u);
    EXPECT_TRUE(Advanced(hand));
}

TEST_F(ClothingEffectsTest, WaveFeetOfADyingAvatarEndThePassOnTheirTick)
{
    Wear(kSlotFeet, 9174);
    WearObject(kSlotBack, 5000);
    m_record.m_velocity = {40, 0};
    m_record.m_animState = kAnimDying;
    // Only the second tick is on. The wave feet act on it, and for a dying avatar they leave the
    // pass before the worn object gets its call.
    Pass(false, true, false, false);
    EXPECT_TRUE(m_journal.empty());
    EXPECT_TRUE(ManagedEmitters(296).empty());
    // Without that tick the wave feet do not act, so the same dying avatar gets a full pass and
    // the object its first call.
    Pass(false, false, false, false);
    EXPECT_EQ(m_journal.size(), 1u);

    m_record.m_animState = kAnimWalk;
    Pass(false, true, false, false);
    // The journal is never cleared here: one call from the frame without a tick and one from this
    // walking frame.
    EXPECT_EQ(m_journal.size(), 2u);
    const std::vector<ParticleEmitter*> waves = ManagedEmitters(296);
    ASSERT_EQ(waves.size(), 1u);
    // The wave carries the avatar's velocity in its scale field, here (40, 0) unchanged.
    EXPECT_EQ(waves[0]->m_vars.m_scale, CL_Vec2<float>(40, 0));
}

TEST_F(ClothingEffectsTest, HeldEmittersAdvanceOnlyTheHandAndOnlyDuringAPunch)
{
    // The first bit holds the emitters and the second asks for an owner-state emitter, so the test
    // can tell a held request from one that was never made.
    m_record.m_ownerStateFlags = 0x200000 | 0x4000000;
    for (const uint8_t state : {kAnimPunch, kAnimStand}) {
        SCOPED_TRACE(int(state));
        m_record.m_animState = state;
        std::vector<ParticleEmitter*> slots;
        // Every slot is parked anew for each animation state, so an advance from the punch frame
        // cannot be mistaken for one in the standing frame.
        for (size_t slot = 0; slot < kClothingSlots; ++slot)
            slots.push_back(&ParkedEmitter(static_cast<ClothingSlot>(slot), 6));
        PassWithoutTicks();
        for (size_t slot = 0; slot < kClothingSlots; ++slot)
            EXPECT_EQ(Advanced(*slots[slot]), state == kAnimPunch && slot == kSlotHand) << slot;
        // The owner-state emitters wait too.
        EXPECT_TRUE(m_record.m_stateEmitters.empty());
    }
    // The same request without the hold bit now yields an emitter, filed under the bit itself.
    // That proves the empty map above was due to the hold.
    m_record.m_ownerStateFlags = 0x4000000;
    PassWithoutTicks();
    EXPECT_EQ(m_record.m_stateEmitters.count(0x4000000), 1u);
}

TEST_F(ClothingEffectsTest, SlotEmittersFollowTheAvatarUnlessAnObjectKeepsOrPlacesThem)
{
    // The offset is added to the record's position: (100 + 3, 200 - 4) gives the (103, 196)
    // expected of the hat.
    m_record.m_renderOffset = {3, -4};
    ParticleEmitter& hat = ParkedEmitter(kSlotHat, 6);
    ParticleEmitter& kept = ParkedEmitter(kSlotShirt, 6);
    kept.m_vars.m_pos = {7, 8};
    // This flag alone exempts the shirt emitter from following; without it the emitter would end
    // at (103, 196) like the hat's.
    kept.m_vars.m_bFixedPosition = true;
    ParticleEmitter& placed = ParkedEmitter(kSlotBack, 6);
    EffectNotingRenderObject& wings = WearObject(kSlotBack, 5000);
    // The object in the back slot supplies the position for that slot's emitter, replacing the
    // avatar's own, and the render offset is not added to it.
    wings.usesEffectPosition = true;
    wings.m_effectPos = {40, 50};

    PassWithoutTicks();
    EXPECT_EQ(hat.m_vars.m_pos, CL_Vec2<float>(103, 196));
    EXPECT_EQ(kept.m_vars.m_pos, CL_Vec2<float>(7, 8));
    EXPECT_EQ(placed.m_vars.m_pos, CL_Vec2<float>(40, 50));
    // Where an emitter is placed has no bearing on its advance: followed, fixed and object-placed
    // emitters all move on in this frame.
    EXPECT_TRUE(Advanced(hat) && Advanced(kept) && Advanced(placed));
}

TEST_F(ClothingEffectsTest, SeatedAnchorTakesThePassesOwnSeatCorrectionsAndEmittersSitOnTheTile)
{
    // Feet 760 puff at the anchor; the record's centre (100, 185) is in tile (3, 5).
    Wear(kSlotFeet, 760);
    m_record.m_velocity = {10, 0};
    struct Row {
        bool seated;
        uint16_t seat;
        uint8_t facingLeft;
        CL_Vec2<float> anchor;
    };
    // Tile 3 spans x 96 to 127, so its middle is 112. Most seats shift the anchor 4 towards one
    // side by facing, to 116 or 108, while 652 shifts it 2 the opposite way, to 110 or 114. Some
    // seats also change the height, such as 9196 with 188 in place of 183. The first row has a
    // seat in the tile but an avatar who is not seated, so the record's position is used.
    const Row rows[] = {
        {false, 218, 0, {100, 200}}, {true, 999, 0, {116, 183}}, {true, 999, 1, {108, 183}},
        {true, 652, 0, {110, 183}},  {true, 652, 1, {114, 183}}, {true, 218, 0, {116, 184}},
        {true, 9196, 0, {116, 188}}, {true, 6324, 1, {108, 189}}, {true, 10896, 0, {116, 183}},
        {true, 6206, 0, {116, 185}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.seat);
        m_world.GetTileMap()->GetTile(3, 5)->m_foreground = row.seat;
        m_record.m_isSeated = row.seated ? 1 : 0;
        m_record.m_facingLeft = row.facingLeft;
        // Looks through the whole particle pool, because the pass does not tell which entry it
        // used. The exact comparison works as the expected anchors are whole numbers.
        const auto puffsAtAnchor = [&] {
            int count = 0;
            for (int32_t i = 0; i < ParticleManager::kParticleCount; ++i) {
                const Particle& puff = *m_particles.GetParticle(i);
                count += puff.m_type == 25 && puff.m_x == row.anchor.x && puff.m_y == row.anchor.y ? 1 : 0;
            }
            return count;
        };
        // Puffs of earlier rows are still in the pool, and seats 999 and 10896 share the anchor
        // (116, 183), so only the increase says anything about this row.
        const int before = LegacyCount(25);
        const int beforeAtAnchor = puffsAtAnchor();
        Pass(false, true, false, false);
        EXPECT_EQ(LegacyCount(25), before + 1);
        EXPECT_EQ(puffsAtAnchor(), beforeAtAnchor + 1);
        // The emitter ignores the seat's corrections: all seated rows expect the same point of the
        // tile, (96 + 16, 160 + 24), whatever the seat and facing.
        const CL_Vec2<float> feet = m_record.m_clothingParticles[kSlotFeet].m_vars.m_pos;
        EXPECT_EQ(feet, row.seated ? CL_Vec2<float>(112, 184) : CL_Vec2<float>(100, 200));
    }
}

TEST_F(ClothingEffectsTest, ExtraEmitterTwoFollowsTheStateWordOnlyFromProtocol999999)
{
    HoldEmitters();
    struct Row {
        int32_t protocol;
        uint32_t word2;
        int32_t type;  // 0: off
        ParticleColor colour;
    };
    // The first two rows differ only in the protocol, which pins the boundary between 999998 and
    // 999999. The fourth sets 0x20000 with 0x10000 and gets type 20, whereas 0x10000 alone gives
    // 19, so the higher bit wins.
    const Row rows[] = {
        {999998, 0x8000, 0, {}},
        {999999, 0x8000, 18, {1, 0, 0}},
        {999999, 0x2000 | 0x4000, 17, {0, 1, 1}},
        {999999, 0x20000 | 0x10000, 20, {0, 0, 0}},
        {999999, 0x10000, 19, {0, 0, 0}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.word2);
        // Needed between rows: an emitter still running another type would spend this row's single
        // pass on being stopped.
        m_record.m_extraParticles2.Stop();
        SetServerProtocolVersion(row.protocol);
        m_record.m_stateFlags2 = row.word2;
        m_record.m_facingLeft = 1;
        PassWithoutTicks();
        const ParticleEmitter& extra = m_record.m_extraParticles2;
        EXPECT_EQ(extra.m_bActive, row.type != 0);
        if (row.type == 0)
            continue;
        EXPECT_EQ(extra.m_vars.m_effectType, row.type);
        EXPECT_EQ(extra.m_vars.m_color, row.colour);
        // For an avatar facing left the emitter sits 2.5 to the left of and 0.5 below the record's
        // (100, 200).
        EXPECT_EQ(extra.m_vars.m_pos, CL_Vec2<float>(97.5f, 200.5f));
    }
    // Another type stops it for a frame; no bit stops it.
    m_record.m_stateFlags2 = 0x8000;
    // The emitter still runs type 19 from the last row while 0x8000 asks for 18, so this pass only
    // stops it and the next one starts the new type.
    PassWithoutTicks();
    EXPECT_FALSE(m_record.m_extraParticles2.m_bActive);
    PassWithoutTicks();
    EXPECT_EQ(m_record.m_extraParticles2.m_vars.m_effectType, 18);
    m_record.m_stateFlags2 = 0;
    PassWithoutTicks();
    EXPECT_FALSE(m_record.m_extraParticles2.m_bActive);
}

TEST_F(ClothingEffectsTest, ExtraEmitterOneTakesTheEffectOfTheExtraItem)
{
    HoldEmitters();
    testsupport::ItemsDatBuilder items;
    // These items share the value 107 and 5200 gets 17, so the 5200 row checks that an item of the
    // other kind starts nothing.
    for (const int32_t id : {5078, 5130, 7172, 9236, 11134, 11200})
        items.Place(id, 107);
    items.Place(5200, 17);
    ASSERT_TRUE(items.LoadInto(*GetItemInfoManager()));
    struct Row {
        uint32_t item;
        bool active;
        int32_t type;
    };
    // 11200 ends up with the same type 17 as 5078. 11134 starts an emitter of type 0, while 9236
    // starts none although it is placed with 107 too, so the active flag has to be checked apart
    // from the type.
    const Row rows[] = {{5078, true, 17}, {5130, true, 29}, {7172, true, 119}, {11200, true, 17},
                        {11134, true, 0}, {9236, false, 0}, {5200, false, 0}, {0, false, 0}};
    for (const Row& row : rows) {
        SCOPED_TRACE(row.item);
        m_record.m_extraParticles1.Stop();
        m_record.m_extraItemId = row.item;
        PassWithoutTicks();
        EXPECT_EQ(m_record.m_extraParticles1.m_bActive, row.active);
        // Checked for the inactive rows as well: a stopped emitter has type 0, so a type left from
        // the row before would fail here.
        EXPECT_EQ(m_record.m_extraParticles1.m_vars.m_effectType, row.type);
    }
    // The item manager is shared beyond this test, so an empty table replaces the items placed
    // above.
    testsupport::ItemsDatBuilder().LoadInto(*GetItemInfoManager());
}

// The aura's handles reach only its own emitters: one stopped and given to another owner since,
// though running an aura effect, stays where its owner put it.
TEST_F(ClothingEffectsTest, GalaxyAuraMovesOnlyItsRunningAuraEmittersAndIgnoresBadSlots)
{
    Wear(kSlotBack, 9408);
    // Emitters are claimed by owner, so the test has to start them under the identity the record
    // itself uses for item 9408.
    const EmitterOwner owner = m_record.m_itemEmitters.OwnerFor(9408);
    const EmitterHandle aura = m_particles.StartOwnedEmitter(327, {0, 0}, 0, false, owner);
    const EmitterHandle other = m_particles.StartOwnedEmitter(100, {0, 0}, 0, false, owner);
    EmitterHandle given = m_particles.StartOwnedEmitter(328, {0, 0}, 0, false, owner);
    // Copied before the stop, so the test keeps a handle to the ended emitter whatever StopEmitter
    // does to the one it is given.
    const EmitterHandle stale = given;
    m_particles.StopEmitter(given);
    const EmitterHandle anothers = m_particles.StartOwnedEmitter(328, {0, 0}, 0, false, {99, 9408});
    // The case depends on the slot being reused. If the new emitter had landed elsewhere, the
    // stale handle would point at nothing and the check below would prove nothing.
    ASSERT_EQ(anothers.m_slot, stale.m_slot);
    for (const EmitterHandle& handle : {aura, other, anothers})
        m_particles.GetEmitter(handle)->m_vars.m_startDelay = 100;
    // One handle of each kind: a running aura emitter, an empty handle, the right owner with a
    // different effect, a handle whose slot now belongs to someone else, and slot 32 with the
    // aura's own effect and take. Only the first may be moved.
    m_record.m_galaxyAuraPoints = {aura, {}, other, stale, {32, 327, aura.m_take}};
    m_record.m_scale = {2, 2};
    PassWithoutTicks();
    // With the record at (100, 200) and a scale of 2, the aura point lies 12 above the record's
    // position.
    EXPECT_EQ(m_particles.GetEmitter(aura)->m_vars.m_pos, CL_Vec2<float>(100, 188));
    EXPECT_EQ(m_particles.GetEmitter(other)->m_vars.m_pos, CL_Vec2<float>(0, 0));
    EXPECT_EQ(m_particles.GetEmitter(anothers)->m_vars.m_pos, CL_Vec2<float>(0, 0));
}

TEST_F(ClothingEffectsTest, SlotEmittersOfWornItemsStartStayAndStop)
{
    HoldEmitters();
    struct Row {
        const char* what;
        ClothingSlot slot;
        uint16_t item;
        int32_t type;
    };
    const Row rows[] = {
        {"hair 6008", kSlotHair, 6008, 59},
        {"feet 8356", kSlotFeet, 8356, 229},
        {"back 8914", kSlotBack, 8914, 228},
        {"hand 7912", kSlotHand, 7912, 214},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.what);
        Wear(row.slot, row.item);
        PassWithoutTicks();
        ParticleEmitter& emitter = m_record.m_clothingParticles[row.slot];
        EXPECT_EQ(emitter.m_vars.m_effectType, row.type);
        Wear(row.slot, 0);
        PassWithoutTicks();
        // Compares the type and not the active flag: what matters is that the item's own effect no
        // longer occupies the slot.
        EXPECT_NE(emitter.m_vars.m_effectType, row.type);
    }
    // Shirt 9178's routine does nothing without the shirt, so its emitter outlives it.
    Wear(kSlotShirt, 9178);
    PassWithoutTicks();
    EXPECT_EQ(m_record.m_clothingParticles[kSlotShirt].m_vars.m_effectType, 303);
    Wear(kSlotShirt, 0);
    PassWithoutTicks();
    EXPECT_EQ(m_record.m_clothingParticles[kSlotShirt].m_vars.m_effectType, 303);
}

TEST_F(ClothingEffectsTest, SkateEmitterStopsWhicheverSkateStartedItOnceWornFlagZeroIsSet)
{
    HoldEmitters();
    struct Row {
        uint16_t feet;
        int32_t type;
    };
    // 7296 and 7918 share type 127 and differ only in the value, 90 against 43, so the type alone
    // would not tell them apart.
    for (const Row row : {Row{5212, 33}, Row{7296, 127}, Row{7298, 126}, Row{7918, 127}}) {
        SCOPED_TRACE(row.feet);
        // The previous row leaves the flag set, and with it the skate's emitter would not survive
        // the first pass.
        m_record.m_wornObjectFlags = 0;
        Wear(kSlotFeet, row.feet);
        m_record.m_facingLeft = 0;
        PassWithoutTicks();
        // A reference to the record's own emitter, so the check after the second pass sees its
        // state at that time and not a copy.
        const ParticleEmitter& feet = m_record.m_clothingParticles[kSlotFeet];
        ASSERT_EQ(feet.m_vars.m_effectType, row.type);
        EXPECT_TRUE(feet.m_bPlaySound);
        EXPECT_EQ(feet.m_vars.m_value, row.feet == 7918 ? 43.0f : 90.0f);
        m_record.m_wornObjectFlags = 0x1;
        PassWithoutTicks();
        EXPECT_FALSE(feet.m_bActive);
    }
    // Seated: started and stopped again in the same frame.
    m_record.m_wornObjectFlags = 0;
    // The worn flag is clear and the feet are still 7918, so being seated is the only thing left
    // that can stop the emitter.
    m_record.m_isSeated = 1;
    PassWithoutTicks();
    EXPECT_FALSE(m_record.m_clothingParticles[kSlotFeet].m_bActive);
}

TEST_F(ClothingEffectsTest, JetPantsAndHoverFeetRunOnTheGroundAndStopInTheAir)
{
    HoldEmitters();
    m_host.Advance(1000);
    struct Row {
        ClothingSlot slot;
        uint16_t item;
        int32_t type;
    };
    for (const Row row : {Row{kSlotPants, 4946, 12}, Row{kSlotFeet, 6372, 74}}) {
        SCOPED_TRACE(row.item);
        Wear(row.slot, row.item);
        m_record.m_onGround = 1;
        Pass(false, true, false, false);
        const ParticleEmitter& jet = m_record.m_clothingParticles[row.slot];
        EXPECT_EQ(jet.m_vars.m_effectType, row.type);
        EXPECT_EQ(jet.m_vars.m_value, 90.0f);
        m_record.m_onGround = 0;
        Pass(false, true, false, false);
        EXPECT_FALSE(jet.m_bActive);
        // Takes the item off so that the pants cannot add particles or sounds to the row for the
        // feet.
        Wear(row.slot, 0);
    }
    // Totals over both rows: four passes leave two particles and a single sound, so the passes in
    // the air do not each add their own.
    EXPECT_EQ(LegacyCount(35), 2);
    EXPECT_EQ(Sounds(), std::vector<std::string>{"audio/starblia_jump_thruster_hover.wav"});
}

TEST_F(ClothingEffectsTest, ChestEmitter9376RunsOnlyInFramesOfTheTenthSecondTick)
{
    HoldEmitters();
    Wear(kSlotChest, 9376);
    const ParticleEmitter& chest = m_record.m_clothingParticles[kSlotChest];
    // The sequence covers switching off, switching on and two ticks in a row, so the emitter has
    // to stop in a frame without the tick and also hold through consecutive ones.
    for (const bool tick : {true, false, true, true, false}) {
        Pass(false, tick, false, false);
        EXPECT_EQ(chest.m_vars.m_effectType == 127, tick);
    }
}

TEST_F(ClothingEffectsTest, MovingHandEmitterStartsOnlyOnTheMoveButStopsOnlyWithTheItem)
{
    HoldEmitters();
    Wear(kSlotHand, 7350);
    const ParticleEmitter& hand = m_record.m_clothingParticles[kSlotHand];
    PassWithoutTicks();
    EXPECT_FALSE(hand.m_bActive);
    m_record.m_velocity = {50, 0};
    PassWithoutTicks();
    EXPECT_EQ(hand.m_vars.m_effectType, 135);
    EXPECT_EQ(hand.m_vars.m_value, 0.01f);
    // Standing still again does not end the effect: the velocity is a condition for starting it,
    // not for keeping it.
    m_record.m_velocity = {0, 0};
    PassWithoutTicks();
    EXPECT_EQ(hand.m_vars.m_effectType, 135);
    // Another hand item and not an empty hand, so the stop has to come from 7350 being gone.
    Wear(kSlotHand, 9742);
    PassWithoutTicks();
    EXPECT_NE(hand.m_vars.m_effectType, 135);
}

TEST_F(ClothingEffectsTest, BackTrailOffsetLeansAgainstTheVelocityWithinItsBounds)
{
    HoldEmitters();
    Wear(kSlotBack, 9172);
    struct Row {
        CL_Vec2<float> velocity;
        CL_Vec2<float> offset;
    };
    // Only the middle row stays inside the bounds: a speed of 50 gives -15, three tenths of it
    // reversed, and with no vertical speed y rests at 7. At that rate a speed of 200 would give
    // -60, but the offset is limited to 36 either way.
    for (const Row row : {Row{{200, -100}, {-36, 36}}, Row{{50, 0}, {-15, 7}}, Row{{-400, 300}, {36, -36}}}) {
        m_record.m_velocity = row.velocity;
        PassWithoutTicks();
        const ParticleEmitter& back = m_record.m_clothingParticles[kSlotBack];
        EXPECT_EQ(back.m_vars.m_effectType, 295);
        EXPECT_FLOAT_EQ(back.m_vars.m_offset.x, row.offset.x);
        EXPECT_FLOAT_EQ(back.m_vars.m_offset.y, row.offset.y);
    }
    m_record.m_velocity = {0, 0};
    PassWithoutTicks();
    EXPECT_FALSE(m_record.m_clothingParticles[kSlotBack].m_bActive);
}

TEST_F(ClothingEffectsTest, FactionGlowTakesTheFactionColourAndStateColoursRecolourTheShirtEmitter)
{
    HoldEmitters();
    m_record.m_factionGlow = 1;
    // The faction value 2 is what yields the green checked below.
    m_record.m_colorOverrideActive = 2;
    PassWithoutTicks();
    ParticleEmitter& shirt = m_record.m_clothingParticles[kSlotShirt];
    EXPECT_EQ(shirt.m_vars.m_effectType, 6);
    EXPECT_EQ(shirt.m_vars.m_color, (ParticleColor{0, 1, 0}));

    // The glow is coloured after the state colours, so the faction's colour shows.
    m_record.m_stateFlags = 0x400000;
    PassWithoutTicks();
    EXPECT_EQ(shirt.m_vars.m_color, (ParticleColor{0, 1, 0}));

    m_record.m_factionGlow = 0;
    m_record.m_stateFlags = 0;
    PassWithoutTicks();
    EXPECT_FALSE(shirt.m_bActive);
    // The record keeps a separate mark that the glow is running. It must be cleared together with
    // the emitter, or the next frame would take a stopped glow for a running one.
    EXPECT_EQ(m_record.m_factionGlowOn, 0);

    // Without the glow a state colour recolours and places whatever the shirt emitter runs.
    shirt.Setup(500, {0, 0}, 0, false);
    m_record.m_stateFlags = 0x400000;
    PassWithoutTicks();
    EXPECT_EQ(shirt.m_vars.m_effectType, 500);
    EXPECT_EQ(shirt.m_vars.m_color, (ParticleColor{1, 245 / 255.0f, 24 / 255.0f}));
    EXPECT_EQ(shirt.m_vars.m_pos, CL_Vec2<float>(100, 200));
    m_record.m_stateFlags = 0;
    shirt.Stop();

    // Shirt 7584 shows its emitter only with a colour bit, and without one keeps a running one.
    Wear(kSlotShirt, 7584);
    PassWithoutTicks();
    EXPECT_FALSE(shirt.m_bActive);
    m_record.m_stateFlags = 0x800000;
    PassWithoutTicks();
    EXPECT_EQ(shirt.m_vars.m_effectType, 184);
    EXPECT_EQ(shirt.m_vars.m_color, (ParticleColor{88 / 255.0f, 1, 1}));
    m_record.m_stateFlags = 0;
    Wear(kSlotShirt, 0);
    PassWithoutTicks();
    EXPECT_EQ(shirt.m_vars.m_effectType, 184);
}

TEST_F(ClothingEffectsTest, RocketBootsFollowTheRecordsOwnFeet)
{
    HoldEmitters();
    // Written to the owner alone, so owner and record disagree. The pass must go by the record,
    // whose feet are still empty, and start nothing.
    m_owner.m_clothes[kSlotFeet] = 9136;
    m_record.m_velocity = {30, 0};
    PassWithoutTicks();
    EXPECT_FALSE(m_record.m_clothingParticles[kSlotFeet].m_bActive);
    m_record.m_clothes[kSlotFeet] = 9138;
    m_record.m_targetPos = {300, 40};
    PassWithoutTicks();
    EXPECT_EQ(m_record.m_clothingParticles[kSlotFeet].m_vars.m_effectType, 287);
    EXPECT_EQ(m_record.m_clothingParticles[kSlotFeet].m_vars.m_offset, CL_Vec2<float>(-32, -15));
    const std::vector<ParticleEmitter*> flames = ManagedEmitters(288);
    ASSERT_EQ(flames.size(), 1u);
    // The flame is a managed emitter apart from the slot's own, and it is aimed at the record's
    // target position.
    EXPECT_EQ(flames[0]->m_vars.m_targetPos, CL_Vec2<float>(300, 40));
}

TEST_F(ClothingEffectsTest, HandBurstsOfHand9342KeepTheirPaceThroughALongFrame)
{
    Wear(kSlotHand, 9342);
    // A frame far longer than the 0.75 between bursts. It still yields a single burst, and the
    // time not yet made up stays in the timer as a negative value.
    m_record.m_frameDelta = 2.0f;
    PassWithoutTicks();
    EXPECT_EQ(ManagedEmitters(318).size(), 1u);
    // A timer simply reset to its full period would be positive here, and the bursts missed would
    // be lost.
    EXPECT_LT(m_record.m_handBurstTimer, 0);
    const float behind = m_record.m_handBurstTimer;
    m_record.m_frameDelta = 0.016f;
    PassWithoutTicks();
    EXPECT_EQ(ManagedEmitters(318).size(), 2u);
    // The next burst adds one period to the old debt, less the short frame. From -1.25, for
    // example, the timer must end above -1.25 + 0.75 - 0.016 - 0.0001 = -0.5161; the last term
    // allows for float rounding.
    EXPECT_GT(m_record.m_handBurstTimer, behind + 0.75f - 0.016f - 1e-4f);
}

TEST_F(ClothingEffectsTest, BreathPuffsDrainTheSharedAccumulatorByExpression)
{
    struct Row {
        int32_t expression;
        uint16_t face;
        float accum;
        int32_t effect;
        int puffs;
        float left;
    };
    // A puff takes 0.8 from the accumulator for expression 9, 0.9 for expression 14 and 4.2 for
    // face 288. An accumulator of 5.0 therefore leaves 0.8, and the next row shows that 0.8 is too
    // little for another puff. With neither expression nor face the accumulator is left alone.
    const Row rows[] = {
        {9, 0, 1.0f, 4, 1, 0.2f},
        {14, 0, 1.0f, 6, 1, 0.1f},
        {0, 288, 5.0f, 8, 1, 0.8f},
        {0, 288, 0.8f, 8, 0, 0.8f},
        {0, 0, 5.0f, 8, 0, 5.0f},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.expression);
        // Three rows count the same effect 8, and puffs of earlier rows may still be alive, so the
        // difference is taken.
        const int before = LegacyCount(row.effect);
        m_record.m_faceExpression = row.expression;
        Wear(kSlotFace, row.face);
        m_record.m_particleAccum = row.accum;
        PassWithoutTicks();
        EXPECT_EQ(LegacyCount(row.effect) - before, row.puffs);
        EXPECT_FLOAT_EQ(m_record.m_particleAccum, row.left);
    }
}

TEST_F(ClothingEffectsTest, DriveSlotEmitterRefusesASlotOutsideTheNine)
{
    // The requested item really is worn, which leaves the slot number as the reason for the
    // refusal.
    Wear(kSlotHand, 7350);
    // Valid slots run from 0 to 8, so -1 and 9 are the nearest values outside on either side.
    for (const int32_t slot : {-1, 9, 1000}) {
        ParticleEmitter& spare = m_record.DriveSlotEmitter(slot, 7350, 135, {5, 5}, 0, false, false, true);
        // The call returns a reference and so must return some emitter. Comparing addresses makes
        // sure it is none of the nine real ones, which a caller could then alter by mistake.
        for (const ParticleEmitter& emitter : m_record.m_clothingParticles)
            EXPECT_NE(&spare, &emitter);
    }
    for (const ParticleEmitter& emitter : m_record.m_clothingParticles)
        EXPECT_FALSE(emitter.m_bActive);
}

TEST_F(ClothingEffectsTest, TheFrameUpdateRunsThePassAfterTheStateHandler)
{
    HoldEmitters();
    Wear(kSlotFeet, 8356);
    m_host.Advance(16);
    // Goes through the record's own frame update and not the lab's pass helpers; the emitter of
    // feet 8356 tells that the pass was reached.
    m_record.Update();
    EXPECT_EQ(m_record.m_clothingParticles[kSlotFeet].m_vars.m_effectType, 229);
}

// Before anything else a frame ends the rift cape's particles once the cape is off: its emitters stop
// and are forgotten, an emitter another owner was given in the cape's slot since runs on, and the
// cape worn keeps its own.
TEST_F(ClothingEffectsTest, TakingTheRiftCapeOffStopsOnlyItsOwnEmitters)
{
    RiftCapeSettings& cape = m_owner.m_serverValues.riftCape;
    struct Row {
        const char* what;
        uint16_t back;
        bool trailSlotTakenOver;
        bool stopped;
    };
    const Row rows[] = {
        {"cape off", 0, false, true},
        {"cape on", 10424, false, false},
        {"a slot another owner took", 0, true, false},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.what);
        Wear(kSlotBack, row.back);
        cape.emitterSlotA = m_particles.StartOwnedEmitter(592, {100, 180}, 0, false, {});
        cape.emitterSlotB = m_particles.StartOwnedEmitter(593, {100, 180}, 0, false, {});
        // The slot numbers are saved now because the pass is expected to set the cape's handles to
        // -1, after which they no longer lead to the emitters.
        const int32_t beamSlot = cape.emitterSlotA.m_slot;
        const int32_t trailSlot = cape.emitterSlotB.m_slot;
        if (row.trailSlotTakenOver) {
            // Stops the emitter through a copy, so the cape goes on holding the old handle to a
            // slot that then changes hands.
            EmitterHandle ended = cape.emitterSlotB;
            m_particles.StopEmitter(ended);
            // The new emitter runs the same effect 593 in the same slot, so only its ownership
            // sets it apart from the cape's. If it landed in another slot, the row would test
            // nothing.
            ASSERT_EQ(m_particles.StartEmitter(593, {0, 0}, 0, false), trailSlot);
        }
        // Clothing effects switched off still let the cape clean up.
        m_record.m_stateFlags = 0x400;
        PassWithAllTicks();
        ParticleEmitter* beam = m_particles.GetEmitter(beamSlot);
        ParticleEmitter* trail = m_particles.GetEmitter(trailSlot);
        ASSERT_NE(beam, nullptr);
        ASSERT_NE(trail, nullptr);
        // In the third row the beam stops although the trail runs on: the two handles are judged
        // separately.
        EXPECT_EQ(beam->m_bActive, row.back == 10424);
        EXPECT_EQ(cape.emitterSlotA.m_slot, row.back == 10424 ? beamSlot : -1);
        EXPECT_EQ(trail->m_bActive, !row.stopped);
        EXPECT_EQ(trail->m_vars.m_effectType, row.stopped ? 0 : 593);
        // Frees both slots, so the next row starts with nothing left running from this one.
        beam->Stop();
        trail->Stop();
    }
}

// The two sparks of the worn light show for the local player only, while its light shines.
TEST_F(ClothingEffectsTest, TheWornLightSparksOnlyWhileItShinesForTheLocalPlayer)
{
    struct Row {
        const char* what;
        bool shines;
        bool local;
        int sparks;
    };
    const Row rows[] = {{"shining", true, true, 2}, {"dark", false, true, 0}, {"another player's", true, false, 0}};
    for (const Row& row : rows) {
        SCOPED_TRACE(row.what);
        // A manager of its own for each row, so the count of type 169 starts at zero and needs no
        // comparison with an earlier one.
        ParticleManager particles;
        particles.SetClock(&m_clock);
        NetAvatar other;
        m_host.wornLightActive = row.shines;
        // For another player's light the record keeps its owner and only the host's idea of the
        // local player changes.
        m_host.localAvatar = row.local ? &m_owner : &other;
        Pass(false, true, false, false);
        EXPECT_EQ(testsupport::CountLegacyParticles(particles, 169), row.sparks);
    }
    // The last row leaves the host pointing at `other`, which no longer exists once the loop has
    // ended.
    m_host.localAvatar = &m_owner;
}

// Feet 5418 walking on ground trail its colour: the record after the ground's item, and on a die the
// record after the fixed die of the face it shows (a face outside the five keeps the die's own).
TEST_F(ClothingEffectsTest, TheFeetTrailOnADieTakesTheColourOfItsFace)
{
    testsupport::ItemsDatBuilder items;
    items.Place(5398, 29);
    // The expected red is 0x99, so red is taken from bits 8 to 15 of the colour word and not from
    // its top byte.
    items.Item(5399).baseColor = 0x336699FF;
    // Faces 0 to 4 go to items 5471, 5473 and so on up to 5479. Face 2, for example, gets 3 *
    // 0x10101000 | 0xFF = 0x303030FF, hence the red of 0x30 expected below.
    for (int32_t face = 0; face < 5; ++face)
        items.Item(5471 + 2 * face).baseColor = static_cast<uint32_t>(face + 1) * 0x10101000u | 0xFF;
    ASSERT_TRUE(items.LoadInto(*GetItemInfoManager()));
    // The record's position (100, 200) falls in tile (3, 6), which covers y 192 to 223, so this is
    // the tile whose item decides the trail.
    Tile* ground = m_world.GetTileMap()->GetTile(3, 6);
    ground->m_foreground = 5398;
    HoldEmitters();
    Wear(kSlotFeet, 5418);
    m_record.m_onGround = 1;
    m_record.m_velocity = {40, 0};
    struct Row {
        int32_t face;
        float red;
    };
    // -1 and 7 lie on either side of the valid faces 0 to 4, and both fall back to the colour of
    // item 5399.
    const Row rows[] = {{-1, 0x99 / 255.0f}, {0, 0x10 / 255.0f}, {2, 0x30 / 255.0f},
                        {4, 0x50 / 255.0f}, {7, 0x99 / 255.0f}};
    for (const Row& row : rows) {
        SCOPED_TRACE(row.face);
        ground->m_stateValue = row.face;
        PassWithAllTicks();
        const ParticleEmitter& trail = m_record.m_clothingParticles[kSlotFeet];
        EXPECT_EQ(trail.m_vars.m_effectType, 48);
        EXPECT_FLOAT_EQ(trail.m_vars.m_color.r, row.red);
    }
}

}  // namespace
