// The query of the club's reward, badge and progression lists, and how their one page is reported. The service
// answers at most kClubListLimit items and the resources take no offset, so a full page may be a cut list: the
// host is told so in the success message (and a Warning), never left to think it has every item.
#pragma once

#include "corservices/core/log/LogStatement.h"
#include "corservices/core/log/SecretMask.h"

#include <corservices/core/errors/ErrorDetails.h>
#include <corservices/core/json/Json.h>
#include <corservices/core/types/GuidBasedIds.h>

#include <cstddef>
#include <cstdint>

namespace corservices {

class FacadeInterface;

inline constexpr std::size_t kClubListLimit = 100;
// The age the service assumes for an adult, sent when the host gave the club client none.
inline constexpr std::uint32_t kClubDefaultAge = 21;
inline constexpr const char* kClubListCutMessage =
    "OK; the service answered its most of 100 items, so the list may be cut";

// The age the host gave the club client; without one the default, with the Warning "Age is currently hardcoded
// to 21".
std::uint32_t clubRequestAge(const FacadeInterface& facade);
// "age=<age>&spaceId=<space>&limit=100&locale=<locale>", values percent-encoded.
String clubListQuery(const FacadeInterface& facade, const SpaceId& spaceId);
// Success "OK", or with `itemCount` at the limit the cut-list message, after a Warning naming `listName`.
ErrorDetails clubListOutcome(std::size_t itemCount, const char* listName);

// The items `reader` accepts, in order, each image address after `imageBase`; every other item is left out with
// the line `refusedText` and the item at `level`.
template <class Record>
Vector<Record> readClubItems(const Vector<Json>& items, const String& imageBase,
                             bool (*reader)(const Json&, const String&, Record&), LogLevel::Enum level,
                             const char* refusedText)
{
    Vector<Record> records;
    records.reserve(items.size());
    for (const Json& item : items) {
        Record record;
        if (reader(item, imageBase, record)) {
            records.push_back(record);
            continue;
        }
        CORSERVICES_LOG(level, LogCategory::Club, refusedText << quoteMasked(item.renderContent(Json::Unformatted)));
    }
    return records;
}

}  // namespace corservices
