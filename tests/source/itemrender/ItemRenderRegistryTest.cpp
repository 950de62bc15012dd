// Every item id the item render classes serve, asked of the real registry and drawn once on the
// lab's avatar in a real frame (update with effects, drawing, particles), moving and then punching.
#include "tests/source/itemrender/ServedItemsLab.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <typeindex>

namespace {

using itemrendertests::kServedItems;
using itemrendertests::ServedItem;

class ItemRenderRegistryTest : public itemrendertests::ServedItemsLab {
protected:
    // The sheets the avatar draws wearing nothing, walking and punching: a sprite from any other
    // sheet is an item's.
    std::set<const SurfaceAnim*> BareAvatarSheets()
    {
        std::set<const SurfaceAnim*> sheets;
        Walk(40.0f);
        for (const bool punching : {false, true}) {
            HoldPunch(punching);
            Frame(100);
            for (const testsupport::RecordedFrame& f : m_log.m_frames)
                sheets.insert(f.frame.sheet);
        }
        HoldPunch(false);
        return sheets;
    }
    // The frame drew a sprite from a sheet outside `bare`, or one of the avatar's emitters runs (a
    // clothing slot's, an extra one's or a managed emitter started for the avatar).
    bool ItemShowsItself(const std::set<const SurfaceAnim*>& bare)
    {
        const AvatarRenderData& d = Record();
        const bool drew = std::any_of(m_log.m_frames.begin(), m_log.m_frames.end(),
                                      [&bare](const testsupport::RecordedFrame& f) { return !bare.count(f.frame.sheet); });
        const bool slotEmits = std::any_of(d.m_clothingParticles.begin(), d.m_clothingParticles.end(),
                                           [](const ParticleEmitter& e) { return e.m_bActive; });
        return drew || slotEmits || d.m_extraParticles1.m_bActive || d.m_extraParticles2.m_bActive ||
               EmittersOfWearer(d.m_itemEmitters.GetWearer()) > 0;
    }
};

// Every id is its class and shows itself in the frames it is worn in (walking, then punching for a
// few tenths of a second, so timed effects get their turn): a sprite from a sheet the bare avatar
// does not use, or an emitter of its own. The avatar's body always draws, so an empty frame log
// proves nothing.
TEST_F(ItemRenderRegistryTest, EveryServedItemIsItsClassAndDrawsInARealFrame)
{
    Wear({});
    const std::set<const SurfaceAnim*> bare = BareAvatarSheets();
    for (const ServedItem& item : kServedItems) {
        SCOPED_TRACE(item.id);
        AvatarRenderObject* object = GetAvatarRenderObjectRegistry()->Get(item.id);
        ASSERT_NE(object, nullptr);
        EXPECT_EQ(std::type_index(typeid(*object)), item.type);
        EXPECT_EQ(object->m_itemId, item.reportedId != 0 ? item.reportedId : item.id);
        std::array<uint16_t, 9> clothes{};
        clothes[static_cast<size_t>(m_items.Item(item.id).bodyPart)] = item.id;
        ChangeClothes(clothes);
        AvatarRenderData& d = Record();
        const std::vector<AvatarRenderObject*>& worn = d.m_renderObjects;
        EXPECT_NE(std::find(worn.begin(), worn.end(), object), worn.end());
        bool shown = false;
        Walk(40.0f);
        for (const bool punching : {false, false, true, true}) {
            HoldPunch(punching);
            Update(100);
            Draw();
            // Before the particles' step, which ends a one-shot burst in the frame it bursts.
            shown = shown || ItemShowsItself(bare);
            m_particles.Update();
        }
        HoldPunch(false);
        EXPECT_TRUE(shown) << "no sprite of its own and no emitter";
        ChangeClothes({});
        Frame(100);
    }
}

}  // namespace
