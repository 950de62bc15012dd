// The log form of a first-party catalogue entry.
#include <corservices/services/primaryStore/PrimaryStoreItem.h>

#include "corservices/services/primaryStore/PrimaryStoreTypeText.h"

#include <corservices/core/types/StringStream.h>

namespace corservices {

StringStream& operator<<(StringStream& stream, const PrimaryStoreItem& item)
{
    stream << "        ProductId: " << item.m_productId << endl;
    stream << "             Name: " << item.m_name << endl;
    stream << "      Description: " << item.m_description << endl;
    stream << "             Type: " << primaryStoreTypeText(item.m_type) << endl;
    std::uint64_t number = 0;
    for (const PrimaryStoreItemAvailability& availability : item.m_availabilities) {
        stream << " Availability No.: " << ++number << endl;
        stream << "     Price (text): " << availability.m_priceText << endl;
        stream << "   Price (number): " << availability.m_priceNumber << endl;
        if (availability.m_currency.isSpecified())
            stream << "         Currency: " << availability.m_currency.value() << endl;
        if (!availability.m_storeOffer.isEmpty())
            stream << "      Store Offer: Present" << endl;
    }
    return stream;
}

}  // namespace corservices
