// The player's first-party add-ons, sent after the primary store's products have been handed in: every product
// that is not a consumable with its state. The text is built once, when the record is made from the products.
#pragma once

#include <corservices/core/containers/Vector.h>
#include <corservices/services/event/EventInfoBase.h>
#include <corservices/services/primaryStore/PrimaryStoreInventoryItem.h>

namespace corservices {

class EventInfoPlayerPrimaryStore : public EventInfoBase {
public:
    explicit EventInfoPlayerPrimaryStore(const Vector<PrimaryStoreInventoryItem>& products);

private:
    EventInfoBase* clone() const override;
    void renderTypeData(StringStream& stream) const override;

    String m_typeData;
};

}  // namespace corservices
