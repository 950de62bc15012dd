// The item render lab dressed for one orbit set: the server speaks protocol 33 (the first with the
// sets) until the test ends, the set's own clothing item is worn with a chosen extra item, and the
// checks the sets share are run with each set's own values: what the pieces report on either side of
// protocol 33, the two alternating cells of a face piece, and the orbiting piece on both halves of
// its orbit, set by hand or reached at a game tick.
#pragma once

#include "itemrender/kit/ItemSheets.h"
#include "itemrender/kit/OrbitSet.h"
#include "session/ServerProtocolVersion.h"
#include "tests/support/avatar/ItemRenderLab.h"

#include <gtest/gtest.h>

#include <array>
#include <functional>
#include <optional>
#include <utility>
#include <vector>

namespace testsupport {

// The set's own clothing item, how its record is drawn (see ItemRenderLab::AddItem), the sheets of
// its paired pieces and of its orbiting piece, and, for a set whose cells flicker on the system
// clock, the system tick a frame at a game tick starts from.
struct OrbitSetItems {
    uint16_t item = 0;
    int32_t slot = 0;
    uint8_t cellX = 1;
    uint8_t cellY = 1;
    const char* textureFile = "player_clothes.hxtex";
    const char* pairedSheet = nullptr;
    const char* orbitSheet = nullptr;
    std::optional<uint32_t> systemTickAtGameTick = std::nullopt;
};

// The registry entries a protocol check reads and the items they report once the sets are served;
// the clothing slot is checked only when given.
struct ServedPieces {
    int32_t pairedEntry = 0;
    int32_t pairedItem = 0;
    std::optional<int32_t> pairedSlot = std::nullopt;
    int32_t orbitEntry = 0;
    int32_t orbitItem = 0;
};

// One draw of a face piece: the second piece or the first, at `tick` ms past a system tick of 900000.
struct FaceCellCase {
    bool second;
    uint32_t tick;
    ItemCell cell;
};

// The orbiting piece set by hand to `orbit` (from `prevOrbit`): drawn in the front pass or the
// behind pass only, at `size` on both axes.
struct OrbitHalfCase {
    const char* name;
    float orbit;
    float prevOrbit;
    bool front;
    float size;
};

// How the orbiting piece set by hand is drawn: its cell and alignment, `reach` to either side and
// `lift` above the anchor, turned by `tilt` degrees per unit of orbit.
struct OrbitHalfLook {
    ItemCell cell{};
    uint32_t alignment = 2;
    float reach = 0.0f;
    float lift = 0.0f;
    float tilt = 0.0f;
};

// The orbiting piece reached at game tick `tick`: drawn behind the body or in front of it, at `x`
// and `size` on both axes.
struct OrbitTickCase {
    uint32_t tick;
    bool behind;
    float x;
    float size;
};

class OrbitSetLab : public ItemRenderLab {
protected:
    explicit OrbitSetLab(const OrbitSetItems& set) : m_set(set)
    {
        SetServerProtocolVersion(33);
        AddItem(set.item, set.slot, set.cellX, set.cellY, set.textureFile);
    }
    ~OrbitSetLab() override { SetServerProtocolVersion(0); }

    // The set's item with `extra` as the avatar's extra item.
    AvatarRenderData& WearSet(uint16_t extra)
    {
        std::array<uint16_t, 9> clothes{};
        clothes[static_cast<size_t>(m_set.slot)] = m_set.item;
        AvatarRenderData& d = Wear(clothes);
        Owner().m_extraItemId = extra;
        ChangeClothes(clothes);
        return d;
    }

    // A frame at game tick `tick` after one 16 ms earlier, so that the orbit's last change is the
    // one into `tick`.
    void FrameAtGameTick(uint32_t tick)
    {
        m_host.gameTick = tick - 16;
        if (m_set.systemTickAtGameTick) {
            m_host.systemTick = *m_set.systemTickAtGameTick;
        }
        Frame(0);
        Frame(16);
    }

    // The registry's object for `entry` as class T, drawing for the lab's avatar at scale 1.
    template <typename T>
    T* Served(int32_t entry)
    {
        T* object = RegistryObject<T>(entry);
        EXPECT_NE(object, nullptr);
        if (object) {
            object->m_pAvatarRenderData = &Record();
            object->m_pAvatarRenderer = m_renderer;
            object->m_scale = {1.0f, 1.0f};
        }
        return object;
    }

    std::vector<ItemSpriteRow> PairedSprites() const { return SpritesOf(LoadItemSheet(m_set.pairedSheet)); }
    std::vector<ItemSpriteRow> OrbitSprites() const { return SpritesOf(LoadItemSheet(m_set.orbitSheet)); }

    // Up to protocol 32 the pieces report no item; from 33 on they report `pieces`. For each protocol
    // the set is worn with `extra`, `settle` runs the frames before the pieces are read and
    // `expectDrawn(served, orbiting)` checks what was drawn.
    template <typename Paired, typename Orbiting>
    void ExpectServedFromProtocol33(uint16_t extra, const ServedPieces& pieces, const std::function<void()>& settle,
                                    const std::function<void(bool, Orbiting&)>& expectDrawn)
    {
        for (const int32_t protocol : {32, 33}) {
            SCOPED_TRACE(protocol);
            SetServerProtocolVersion(protocol);
            WearSet(extra);
            auto* paired = RegistryObject<Paired>(pieces.pairedEntry);
            auto* orbiting = RegistryObject<Orbiting>(pieces.orbitEntry);
            ASSERT_NE(paired, nullptr);
            ASSERT_NE(orbiting, nullptr);
            settle();
            const bool served = protocol > 32;
            EXPECT_EQ(paired->m_itemId, served ? pieces.pairedItem : 0);
            if (pieces.pairedSlot) {
                EXPECT_EQ(paired->m_clothingSlot, served ? *pieces.pairedSlot : 0);
            }
            EXPECT_EQ(orbiting->m_itemId, served ? pieces.orbitItem : 0);
            expectDrawn(served, *orbiting);
        }
    }

    // Both sheets show sprites after a frame exactly when the sets are served.
    void ExpectBothSheetsDrawnWhenServed(bool served)
    {
        Frame();
        EXPECT_EQ(PairedSprites().empty(), !served);
        EXPECT_EQ(OrbitSprites().empty(), !served);
    }

    // The face pieces of `firstEntry` and `secondEntry` (worn with `extra`) draw the cells of `cases`
    // in the face layer for face item `face`. Under the avatar's override colour an opaque colour
    // gives way to it, a translucent one does not.
    template <typename First, typename Second>
    void ExpectFaceCellsAndColours(uint16_t extra, uint16_t face, int32_t firstEntry, int32_t secondEntry,
                                   const std::vector<FaceCellCase>& cases)
    {
        WearSet(extra);
        Frame();
        auto* first = Served<First>(firstEntry);
        auto* second = Served<Second>(secondEntry);
        ASSERT_NE(first, nullptr);
        ASSERT_NE(second, nullptr);
        for (const FaceCellCase& c : cases) {
            SCOPED_TRACE(c.tick);
            m_host.systemTick = 900000 + c.tick;
            LogDraws();
            AvatarRenderObject* piece = c.second ? static_cast<AvatarRenderObject*>(second) : first;
            piece->RenderFace(100.0f, 150.0f, face, 0xFFFFFFFF, true);
            ExpectSprites(PairedSprites(),
                          {{c.cell.x, c.cell.y, {100.0f, 150.0f}, {1, 1}, 2, 0xFFFFFFFF, 0.0f, {}, true}});
        }
        AvatarRenderData& d = Record();
        d.m_colorOverrideActive = 1;
        d.m_colorOverride = 0x11223344;
        for (const auto& [given, drawn] :
             {std::pair<uint32_t, uint32_t>{0xFFFFFFFF, 0x11223344}, {0x00000080, 0x00000080}}) {
            SCOPED_TRACE(given);
            LogDraws();
            first->RenderFace(100.0f, 150.0f, face, given, false);
            ASSERT_EQ(PairedSprites().size(), 1u);
            EXPECT_EQ(PairedSprites()[0].color, drawn);
        }
    }

    // The orbiting `piece`, set by hand to each case, draws as `look` from `anchor` in the pass of
    // its half and nothing in the other.
    void ExpectOrbitHalves(OrbitingPieceRenderObject& piece, CL_Vec2<float> anchor, const OrbitHalfLook& look,
                           const std::vector<OrbitHalfCase>& cases)
    {
        for (const OrbitHalfCase& c : cases) {
            SCOPED_TRACE(c.name);
            piece.m_orbit = c.orbit;
            piece.m_prevOrbit = c.prevOrbit;
            const CL_Vec2<float> at{anchor.x + c.orbit * look.reach, anchor.y - look.lift};
            const std::vector<ItemSpriteRow> expected = {{look.cell.x, look.cell.y, at, {c.size, c.size},
                                                          look.alignment, 0xFFFFFFFF, c.orbit * look.tilt, {}, false}};
            LogDraws();
            piece.RenderBehind(0.0f, 0.0f, 0);
            ExpectSprites(OrbitSprites(), c.front ? std::vector<ItemSpriteRow>{} : expected);
            LogDraws();
            piece.RenderFront(0.0f, 0.0f, 0);
            ExpectSprites(OrbitSprites(), c.front ? expected : std::vector<ItemSpriteRow>{});
        }
    }

    // At each case's game tick the orbiting piece draws once as `cell` in `color` at the case's x and
    // size and height `y`, behind the body exactly when `drawnBehind` says so.
    void ExpectOrbitAtGameTicks(ItemCell cell, float y, uint32_t color, const std::function<bool()>& drawnBehind,
                                const std::vector<OrbitTickCase>& cases)
    {
        for (const OrbitTickCase& c : cases) {
            SCOPED_TRACE(c.tick);
            FrameAtGameTick(c.tick);
            ExpectSprites(OrbitSprites(), {{cell.x, cell.y, {c.x, y}, {c.size, c.size}, 2, color, 0.0f, {}, false}});
            EXPECT_EQ(drawnBehind(), c.behind);
        }
    }

private:
    OrbitSetItems m_set;
};

}  // namespace testsupport
