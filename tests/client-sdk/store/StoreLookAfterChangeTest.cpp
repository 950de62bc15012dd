// Every change a host asks of the store (an offer applied, the inventory deleted, expired quantities deleted), made
// by the service and then ended by a dropped connection, a server error or no reply within the library's time-out
// (each try of a request safe to repeat), followed by the host's read of the inventory: the read reaches the
// service and shows the change.
#include "tests/client-sdk/store/StoreTestFixture.h"

#include "tests/support/client-sdk/LookAfterChange.h"

#include "corservices/services/cacheManager/CacheManager.h"

#include <string>

namespace corservices {
namespace {

using cstest::ServiceChangeCase;
using cstest::ServiceLook;

std::string inventoryAnswer(const std::string& elements)
{
    return "{\"items\":[" + elements + "]}";
}

class StoreLookAfterChangeTest : public StoreFixture {
protected:
    // The library ends under the clock it ran with.
    ~StoreLookAfterChangeTest() override { m_signedIn.reset(); }

    ServiceLook inventory(const std::string& before, const std::string& after, const char* shownBefore,
                          const char* shownAfter)
    {
        return ServiceLook{kInventoryPath,
                           inventoryAnswer(before),
                           inventoryAnswer(after),
                           cstest::looking([this] { return client().requestInventoryAll(profile(), space()); },
                                           [](const Vector<InventoryElement>& elements) {
                                               std::string shown = "inventory";
                                               for (const InventoryElement& element : elements)
                                                   shown += " " + std::to_string(element.m_quantity) + "/" +
                                                            std::to_string(element.m_expirationDetails.size());
                                               return shown;
                                           }),
                           shownBefore,
                           shownAfter};
    }

    cstest::ChangeTimeOutClock m_clock{cstest::ConfigurationFixture().httpTimeoutMs};
};

TEST_F(StoreLookAfterChangeTest, StoreChanges)
{
    OfferSpace offer;
    offer.m_offerId = StoreOfferId(String(storeId(7).c_str()));
    offer.m_revision = 3;
    const std::string expiring = "{\"itemId\":\"" + storeId(2) +
                                 R"(","quantity":2,"expirationDate":null,"expirationDetails":)"
                                 R"([{"quantity":2,"expirationDate":"2021-05-01T00:00:00Z"}]})";
    const std::vector<ServiceChangeCase> table = {
        {"an offer applied", "POST", kInventoryPath,
         [&] { return AsyncResultBase(client().applyOffer(offer, profile(), space())); },
         {inventory("", inventoryJson(1), "inventory", "inventory 1/0")}},
        {"the inventory deleted", "DELETE", kInventoryPath,
         [&] { return AsyncResultBase(client().deleteInventory(profile(), space())); },
         {inventory(inventoryJson(1), "", "inventory 1/0", "inventory")}, true},
        {"expired quantities deleted", "DELETE", kExpiredDetailsPath,
         [&] {
             return AsyncResultBase(client().deleteExpiredDetails(DateTime(2021, 5, 4, 10, 20, 30), profile(), space()));
         },
         {inventory(expiring, inventoryJson(2), "inventory 2/1", "inventory 2/0")}, true},
    };
    for (const ServiceChangeCase& row : table) {
        for (const cstest::ChangeEnding ending : cstest::kChangeEndings)
            cstest::checkLooksAfterChange(
                m_services, row, ending, [this] { CacheManager::clearCaches(facade(), nullptr); }, m_clock);
    }
}

}  // namespace
}  // namespace corservices
