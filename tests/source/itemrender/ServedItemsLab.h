// The item lab with a record for every served item, each in the slot its object serves and drawn
// from a sheet no avatar layer uses, at a protocol that serves them all: what the registry walk,
// the emitter lifetime table and the item render benchmark dress their avatars from.
#pragma once

#include "session/ServerProtocolVersion.h"
#include "tests/source/itemrender/ServedItems.h"
#include "tests/support/avatar/ItemRenderLab.h"

namespace itemrendertests {

class ServedItemsLab : public testsupport::ItemRenderLab {
protected:
    // The orbit sets are served from protocol 33 on and the golem's gift from 100; below them their
    // pieces stay empty.
    static constexpr int32_t kServingProtocol = 100;
    // The royal set's record is the one whose prototype is its base piece.
    static constexpr uint16_t kRoyalSetItem = 11308;
    static constexpr uint16_t kRoyalSetBase = 11306;
    static constexpr uint32_t kRoyalSetFlags = 0x100000;

    ServedItemsLab()
    {
        SetServerProtocolVersion(kServingProtocol);
        // Records first in the hat slot; each takes the slot its object serves once the registry is
        // built, so that wearing it puts it where the avatar code looks for it.
        for (const ServedItem& item : kServedItems) {
            ItemInfo& record = AddItem(item.id, kSlotHat, 1, 1, "particles8.hxtex");
            record.frameList = "1,1|2,1|3,1|4,1";
            record.extraFile = "game/particles8.hxtex";
        }
        ItemInfo& royal = m_items.Item(kRoyalSetItem);
        royal.renderFlags = kRoyalSetFlags;
        royal.prototypeItemId = kRoyalSetBase;
        Wear({});
        for (const ServedItem& item : kServedItems) {
            const AvatarRenderObject* object = GetAvatarRenderObjectRegistry()->Get(item.id);
            if (object && object->m_clothingSlot >= 0 && static_cast<size_t>(object->m_clothingSlot) < kClothingSlots)
                m_items.Item(item.id).bodyPart = object->m_clothingSlot;
        }
    }
    ~ServedItemsLab() override { SetServerProtocolVersion(0); }
};

}  // namespace itemrendertests
