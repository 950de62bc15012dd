// The avatar lab's recording render object; see RecordingRenderObject.h.
#include "tests/support/avatar/RecordingRenderObject.h"

#include "avatar/AvatarRenderData.h"

namespace testsupport {

namespace {

// Counts itself in the journal while it lives.
class JournalLogics : public AvatarRenderObjectLogics {
public:
    // The journal is held by reference and must outlive this object, whose destructor still writes
    // to it. createdLogics only grows while aliveLogics falls again: two made and one destroyed
    // leave 2 and 1.
    JournalLogics(AvatarRenderData* owner, int32_t itemId, RenderObjectJournal& journal)
        : AvatarRenderObjectLogics(owner, itemId), m_journal(journal)
    {
        ++m_journal.aliveLogics;
        ++m_journal.createdLogics;
    }
    ~JournalLogics() override { --m_journal.aliveLogics; }

private:
    RenderObjectJournal& m_journal;
};

}  // namespace

// The base class handles the event first, so the journal entry follows anything the base call
// itself causes to be noted.
void RecordingRenderObject::OnKilled(AvatarRenderData* d, float x, float y)
{
    AvatarRenderObject::OnKilled(d, x, y);
    Note("OnKilled");
}

void RecordingRenderObject::OnRespawned(AvatarRenderData* d)
{
    AvatarRenderObject::OnRespawned(d);
    Note("OnRespawned");
}

void RecordingRenderObject::OnUnequip(AvatarRenderData* d)
{
    AvatarRenderObject::OnUnequip(d);
    Note("OnUnequip");
}

void RecordingRenderObject::OnEquipped(AvatarRenderData* d)
{
    AvatarRenderObject::OnEquipped(d);
    Note("OnEquipped");
}

void RecordingRenderObject::OnLogicsRebuilt() { Note("OnLogicsRebuilt"); }

// Leaves no journal entry; the frame copied here stays readable until the next hook overwrites it.
void RecordingRenderObject::FrameHook(AvatarRenderData* d)
{
    m_pAvatarRenderData = d;
    faceFrameAtHook = d->m_faceFrame;
}

// The answer depends on the effect alone, and the offer is not noted in the journal.
bool RecordingRenderObject::HandlePunchEffect(AvatarRenderData* d, int32_t punchEffect, int32_t hatItem)
{
    (void)hatItem;
    m_pAvatarRenderData = d;
    return punchEffect == takesPunchEffect;
}

void RecordingRenderObject::OnPunch(AvatarRenderData* d, Tile* tile, CL_Vec2<float> target, CL_Rect<float> rect,
                                    uint32_t effect, bool& handled)
{
    (void)tile;
    (void)target;
    (void)rect;
    m_pAvatarRenderData = d;
    // Noted whether or not the punch is claimed: item 5480 with effect 3 gives "OnPunch 5480 3".
    m_journal.calls.push_back("OnPunch " + std::to_string(m_itemId) + " " + std::to_string(effect));
    // The flag is only ever raised, so a claim made before this call survives it.
    if (claimsPunch)
        handled = true;
}

CL_Vec2<float> RecordingRenderObject::GetOffset(AvatarRenderData* d)
{
    (void)d;
    return offset;
}

void RecordingRenderObject::Note(const char* call) { m_journal.calls.push_back(std::string(call) + " " + std::to_string(m_itemId)); }

// The new object goes out as a raw pointer, and aliveLogics drops only once its receiver deletes
// it.
AvatarRenderObjectLogics* RecordingLogicsRenderObject::CreateLogics(AvatarRenderData* owner)
{
    return new JournalLogics(owner, m_itemId, m_journal);
}

}  // namespace testsupport
