// A space's whole item catalogue as one compressed text with its date and digests, or only the date and digests:
// one GET of "spaces/items" followed by "/all".
#pragma once

#include "corservices/services/JobCorservicesCall.h"

#include <corservices/services/secondaryStore/SecondaryStoreClient.h>

namespace corservices {

class JobGetItemsAll : public JobCorservicesCall<CompressedItemsAll> {
public:
    JobGetItemsAll(AsyncResultInternal<CompressedItemsAll>& result, FacadeInternal& facade, const SpaceId& spaceId,
                   SecondaryStoreClient::FieldsRequested::Enum fields);

private:
    void startRequest() override;
    void parseResponse();
    void parseField();
    void parseFieldMetadata();
    void reportCatalogue(bool withCompressedItems);
    void failWith(Errors::ErrorCode code, const String& text);

    SpaceId m_spaceId;
    SecondaryStoreClient::FieldsRequested::Enum m_fields;
    Json m_reply;
};

}  // namespace corservices
