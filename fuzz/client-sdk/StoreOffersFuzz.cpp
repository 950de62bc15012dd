// Outside text as a store offers or inventory reply: every offer object and inventory element is read into a
// record, taken or refused, without reading outside the reply, whatever its groups, candidates, quantities and
// expiration details hold.
#include "corservices/services/secondaryStore/InventoryElementPrivate.h"
#include "corservices/services/secondaryStore/OfferSpacePrivate.h"

#include <corservices/core/json/Json.h>

#include "FuzzHost.h"

#include <cstddef>
#include <cstdint>
#include <string>

using namespace corservices;

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    fuzzhost::installWithJson();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string text(reinterpret_cast<const char*>(data), size);
    {
        const Json reply(text.c_str());
        for (const Json& element : reply["offers"].getValueArray()) {
            OfferSpace offer;
            OfferSpacePrivate::extractData(element, offer);
        }
        for (const Json& element : reply["items"].getValueArray()) {
            InventoryElement item;
            InventoryElementPrivate::extractData(element, item, false);
        }
    }
    fuzzhost::checkJsonNodesReturned();
    return 0;
}
