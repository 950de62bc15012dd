// The store tests' signed-in library against the services test server, with the store's switches on and its
// resources served, and the JSON of numbered store records.
#pragma once

#include "tests/client-sdk/services/ServicesTestSupport.h"

#include "tests/support/client-sdk/NumberedGuid.h"
#include "tests/support/client-sdk/StringText.h"

#include <corservices/core/memory/Allocation.h>
#include <corservices/services/secondaryStore/SecondaryStoreClient.h>

#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace corservices {

inline constexpr const char* kOffersPath = "/v1/all_spaces/offers";
inline constexpr const char* kItemsPath = "/v1/all_spaces/items";
inline constexpr const char* kInventoryPath = "/v1/profiles/inventory";
inline constexpr const char* kMappingPath = "/v1/spaces/configs/primarystore";
inline constexpr const char* kExpiredDetailsPath = "/v1/profiles/inventory/expiredDetails";

inline std::string storeId(unsigned n)
{
    return cstest::numberedGuid(n, 0x5701);
}

inline std::string offerJson(unsigned n)
{
    return "{\"offerId\":\"" + storeId(n) + "\",\"spaceId\":\"" + cstest::SessionFixture().spaceId +
           R"(","public":false,"type":"t","partitionIndex":0,"nameId":"n","revision":)" + std::to_string(n) +
           R"(,"lastModified":"2021-05-04T10:20:30Z","tags":[],"items":[],"dynamicItemsGroups":[]})";
}

inline std::string itemJson(unsigned n)
{
    return "{\"itemId\":\"" + storeId(n) + "\",\"spaceId\":\"" + cstest::SessionFixture().spaceId +
           R"(","type":"t","nameId":"n","duration":null,"revision":1,"lastModified":"2021-05-04T10:20:30Z",)"
           R"("tags":[],"obj":null})";
}

// An inventory element of `n` of store item `n`, without expiration.
inline std::string inventoryJson(unsigned n)
{
    return "{\"itemId\":\"" + storeId(n) + "\",\"quantity\":" + std::to_string(n) +
           R"(,"expirationDate":null,"expirationDetails":null})";
}

// A JSON array of the records made by `json` for 1 to `count`.
template <class Make>
std::string recordArray(unsigned count, Make json)
{
    std::string array = "[";
    for (unsigned n = 1; n <= count; ++n)
        array += (n == 1 ? "" : ",") + json(n);
    return array + "]";
}

inline constexpr const char* kConsumePath = "/v1/profiles/me/inventory/primarystore";

class StoreFixture : public ::testing::Test {
protected:
    // `beforeSignIn` routes what the signing in reaches of the test's own.
    explicit StoreFixture(std::vector<std::pair<std::string, bool>> switches = {{"SecondaryStore", true},
                                                                                  {"PrimaryStore", true}},
                          std::vector<std::pair<std::string, int>> moreResources = {},
                          const std::function<void(cstest::ServicesTestServer&)>& beforeSignIn = {})
    {
        cstest::ConfigurationFixture configuration;
        configuration.switches = std::move(switches);
        configuration.resources = {{"all_spaces/offers", 1},
                                   {"all_spaces/items", 1},
                                   {"profiles/inventory", 1},
                                   {"profiles/inventory/expiredDetails", 1},
                                   {"spaces/configs/primarystore", 1},
                                   {"profiles/me/inventory/primarystore", 1}};
        configuration.resources.insert(configuration.resources.end(), moreResources.begin(), moreResources.end());
        // The space's own resources carry the space in their path.
        configuration.resourceUrls = {{"spaces/items", m_services.base() + "/{version}/spaces/{spaceId}/items"},
                                      {"spaces/offers", m_services.base() + "/{version}/spaces/{spaceId}/offers"}};
        m_services.serve(cstest::SessionFixture(), configuration);
        if (beforeSignIn)
            beforeSignIn(m_services);
        m_signedIn.emplace(m_services);
    }

    void SetUp() override { ASSERT_TRUE(m_signedIn->sessionCreated()); }

    static SpaceId space() { return SpaceId(String(cstest::SessionFixture().spaceId.c_str())); }
    static ProfileId profile() { return ProfileId(String(cstest::SessionFixture().profileId.c_str())); }
    static std::string spaceItemsPath() { return "/v1/spaces/" + cstest::SessionFixture().spaceId + "/items"; }
    static std::string spaceOffersPath() { return "/v1/spaces/" + cstest::SessionFixture().spaceId + "/offers"; }

    FacadeInternal& facade() { return *m_signedIn->facade().getFacadeInternal(); }
    SecondaryStoreClient& client() { return m_signedIn->facade().getSecondaryStoreClient(); }

    // The job J made with `arguments` after the result and the facade, started on its own.
    template <class J, class T, class... Arguments>
    AsyncResultInternal<T> start(const Arguments&... arguments)
    {
        AsyncResultInternal<T> result("StoreFixture::start");
        result.startTask(SmartPtr<Job>(newObject<J>(CORSERVICES_HERE, result, facade(), arguments...)));
        return result;
    }

    cstest::ServicesTestServer m_services;
    std::optional<cstest::SignedInFacade> m_signedIn;
};

}  // namespace corservices
