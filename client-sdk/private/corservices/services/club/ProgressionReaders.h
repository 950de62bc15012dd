// Readers of the club service's progression items: each takes one item of the "actions" list, the image base the
// images' addresses are relative to, and a record fresh from its default constructor; it answers whether the item
// is of the record's kind and complete (a record refused may be partly filled).
#pragma once

#include <corservices/services/club/ProgressionItems.h>

namespace corservices {

class Json;

namespace ActionUnitPrivate {
bool extractData(const Json& item, const String& imageBase, ActionUnit& action);
}  // namespace ActionUnitPrivate

namespace ActionXpPrivate {
bool extractData(const Json& item, const String& imageBase, ActionXp& action);
}  // namespace ActionXpPrivate

namespace BadgeInfoPrivate {
bool extractData(const Json& item, const String& imageBase, BadgeInfo& badge);
}  // namespace BadgeInfoPrivate

namespace ConditionInfoPrivate {
bool extractData(const Json& item, const String& imageBase, ConditionInfo& condition);
}  // namespace ConditionInfoPrivate

namespace ProgressionRequirementsPrivate {
// The elements whose "spaceId" is a valid id; the others are dropped without a log line. The list is cleared first.
void parseRequirements(const Json& array, Vector<Requirement>& requirements);
void parseActionRequirements(const Json& array, RequiredActions& required);
}  // namespace ProgressionRequirementsPrivate

}  // namespace corservices
