// A search of the entities of profiles (in one space) or of spaces, by name, type and tags, over a range of the
// results. One valid owner is searched through the owner's own resource, several through the resource of all
// owners with their list; invalid owners are left out with a warning each.
#pragma once

#include "corservices/core/http/HttpHelper.h"
#include "corservices/core/http/URLInfo.h"
#include "corservices/services/entity/jobs/JobEntityRead.h"

#include <corservices/core/types/ResultRange.h>
#include <corservices/services/configuration/FeatureSwitch.h>
#include <corservices/services/entity/EntityClient.h>

#include <cstddef>
#include <cstdint>
#include <type_traits>

namespace corservices {

// Searches entities of profiles or spaces and reports the matches as one list. startRequest counts
// the usable owners, chooses the resource by that count, and adds the owner list if needed, then
// the filter and the range. reportOutcome collects the readable elements of the reply in
// m_results. The profile variant first passes checkProfileSearch, whose refusals end the job with
// an error before any request is built.
template <class Record>
class JobSearchEntities : public JobEntityRead<Vector<Record>> {
    // Chooses at compile time the owner's id type, the resources, the query's form and the texts.
    static constexpr bool kProfile = std::is_same_v<Record, EntityProfile>;

public:
    using Owner = std::conditional_t<kProfile, ProfileId, SpaceId>;

    // Profiles: the space the search is made in.
    JobSearchEntities(AsyncResultInternal<Vector<Record>>& result, const FacadeInterface& facade,
                      const Vector<Owner>& owners, const EntityClient::SearchFilter& filter, const ResultRange& range,
                      const SpaceId& spaceId = SpaceId())
        : JobEntityRead<Vector<Record>>(result, facade),
          m_spaceId(spaceId),
          m_owners(owners),
          m_filter(filter),
          m_range(range)
    {
        // Only the space search states its requirements here. The profile search tests its own in
        // checkProfileSearch, when the job starts, and reports them as errors of the job.
        if constexpr (!kProfile) {
            CORSERVICES_CHECK(this->isSwitchEnabled(FeatureSwitchId::EntitiesSpace), "Requirement missing",
                              "FacadeInterface::isSwitchEnabled(FeatureSwitchId::EntitiesSpace)");
            CORSERVICES_CHECK(!m_owners.empty(), "Requirement missing", "m_spaceIds.size() > 0");
        }
    }

    // The filter's parameters (each value escaped), then the range: for profiles after the space id.
    static String buildSearchQuery(const String& url, const EntityClient::SearchFilter& filter,
                                   const ResultRange& range, const SpaceId& spaceId)
    {
        // The offset and limit travel inside the value given for spaceId, which is why that text
        // brings its own separators. For space abc, offset 20 and limit 10 the value is
        // "abc&offset=20&limit=10".
        return HttpHelper::generateQuery(buildFilterQuery(url, filter), "spaceId",
                                         static_cast<const String&>(spaceId) +
                                             String::formatText("&offset=%u&limit=%u", range.offset, range.limit));
    }
    static String buildSearchQuery(const String& url, const EntityClient::SearchFilter& filter,
                                   const ResultRange& range)
    {
        // Same method without a space: the value passed for offset also holds the limit, as in
        // "20&limit=10".
        return HttpHelper::generateQuery(buildFilterQuery(url, filter), "offset",
                                         String::formatText("%u&limit=%u", range.offset, range.limit));
    }

    // Each invalid id is logged as left out of the request.
    static std::uint32_t countInvalidIds(const Vector<Owner>& ids)
    {
        // Only counts and logs; the list itself is not changed. Each call logs its warnings again,
        // so startRequest calls it once and keeps the result.
        std::uint32_t invalid = 0;
        for (const Owner& id : ids) {
            if (id.isValid())
                continue;
            CORSERVICES_LOG(LogLevel::Warning, LogCategory::Entity,
                            (kProfile ? "Invalid Profile Id removed from request: "
                                      : "Invalid Space Id removed from request: ")
                                << id);
            ++invalid;
        }
        return invalid;
    }

    static std::size_t findFirstValidId(const Vector<Owner>& ids)
    {
        for (std::size_t index = 0; index < ids.size(); ++index) {
            if (ids[index].isValid())
                return index;
        }
        // Reached only when no id is valid, which startRequest rules out by counting first. The
        // value returned then is one past the last index and must not be used to read the list.
        CORSERVICES_CHECK(false, "Logic to review", "false");
        return ids.size();
    }

private:
    static String buildFilterQuery(const String& url, const EntityClient::SearchFilter& filter)
    {
        // Each step extends the address made by the previous one. An empty name, type or tag list
        // adds no parameter, so an empty filter returns the address unchanged.
        String query = url;
        if (!filter.m_name.isEmpty())
            query = HttpHelper::generateQuery(query, "name", URLInfo::escapeEncoding(filter.m_name));
        if (!filter.m_type.isEmpty())
            query = HttpHelper::generateQuery(query, "type", URLInfo::escapeEncoding(filter.m_type));
        // All the tags go into a single parameter as a comma separated list.
        if (!filter.m_tags.empty())
            query = HttpHelper::generateQuery(query, "tags", HttpHelper::buildCommaSeparatedList(filter.m_tags));
        return query;
    }

    // The switch, the list and the space of a profile search; false after failing the request.
    bool checkProfileSearch()
    {
        // Tested first, so that a switched off feature is reported with its own error code,
        // whatever else is wrong with the arguments.
        if (!this->isSwitchEnabled(FeatureSwitchId::EntitiesProfile)) {
            const String message = FeatureSwitch::getSwitchOffErrorMessage(FeatureSwitchId::EntitiesProfile);
            this->log(LogLevel::Warning, LogCategory::Entity, message);
            this->reportError(ErrorDetails(LibraryErrors::kSwitchedOff, message, CORSERVICES_HERE));
            return false;
        }
        // An empty list gets its own message here. Without this test it would end in startRequest
        // as a list with no valid id.
        if (m_owners.empty()) {
            CORSERVICES_CHECK(false, "Empty list?", "m_profileIds.size() > 0");
            this->failEntityArguments("There shall be at least one ProfileId when searching for entities",
                                      "Couldn't send a request with given parameters");
            return false;
        }
        // A profile search is bound to one space, whose id becomes part of the query, so it cannot
        // go on without a valid one.
        if (!m_spaceId.isValid()) {
            this->failEntityArguments("Invalid space Id specified for searching profile entities: " +
                                          static_cast<const String&>(m_spaceId),
                                      "Couldn't send a request with given parameters");
            return false;
        }
        return true;
    }

    void startRequest() override
    {
        if constexpr (kProfile) {
            // The error has already been reported when this returns false, so the step just ends.
            if (!checkProfileSearch())
                return;
        }
        // The count of invalid ids cannot exceed the size, so the unsigned subtraction does not
        // wrap. Three owners with one invalid give 2, and an empty list gives 0.
        const std::size_t valid = m_owners.size() - countInvalidIds(m_owners);
        if (valid == 0) {
            this->failEntityArguments(kProfile ? "No valid ProfileId given. Cannot search for entities"
                                               : "No valid SpaceId given. Cannot search for entities",
                                      "Couldn't send a request with given parameters");
            return;
        }
        // Depends on the valid owners and not on the length of the list: two owners of which one
        // is invalid still use the single owner's resource.
        const bool single = valid == 1;
        const ResourceId::Enum resource = kProfile ? (single ? ResourceId::ProfilesEntities : ResourceId::AllProfilesEntities)
                                                   : (single ? ResourceId::SpacesEntities : ResourceId::AllSpacesEntities);
        // The valid owner may stand anywhere in the list. With an invalid id at index 0 and a
        // valid one at index 1, the address is built for index 1. The search for it runs only when
        // exactly one valid id exists.
        String url = single ? this->getResourceUrl(resource, m_owners[findFirstValidId(m_owners)])
                            : this->getResourceUrl(resource);
        // Must come before the parameters are added, since the address would no longer be empty
        // after that.
        if (url.isEmpty()) {
            this->failEntityArguments("Couldn't retrieve the entities resource url. Cannot search for entities",
                                      "Couldn't send a request with given parameters");
            return;
        }
        // With a single owner the resource address already names it, so no list is added.
        if (!single)
            url = HttpHelper::generateQuery(url, kProfile ? "profileIds" : "spaceIds",
                                            HttpHelper::buildCommaSeparatedList(m_owners));
        // The two overloads differ by the space id, which only the profile search sends.
        if constexpr (kProfile)
            url = buildSearchQuery(url, m_filter, m_range, m_spaceId);
        else
            url = buildSearchQuery(url, m_filter, m_range);
        this->sendEntityRequest(url, "JobSearchEntities", &JobSearchEntities::reportOutcome,
                                kProfile ? "JobSearchEntitiesProfile::reportOutcome"
                                         : "JobSearchEntitiesSpace::reportOutcome");
    }

    void reportOutcome()
    {
        const String body = this->replyBody();
        const Json answer(body);
        if (!answer.isTypeObject()) {
            this->failEntityReply("Search entity failed. Invalid JSON in response's body: " + quoteMasked(body));
            return;
        }
        // Tells a missing array from an empty one: a reply with an empty entities array succeeds
        // with no results, while a reply without the array fails.
        bool found = false;
        for (const Json& member : answer.getItems()) {
            if (member.getKey() != "entities" || !member.isTypeArray())
                continue;
            found = true;
            for (const Json& element : member.getItems()) {
                Record entity;
                // An unreadable element costs only itself: it is logged and the rest of the array
                // is still read.
                if (readEntity(element, entity))
                    m_results.push_back(entity);
                else
                    this->log(LogLevel::Warning, LogCategory::Entity,
                              "Unexpected Entity Json format, ignoring it: " +
                                  element.renderContent(Json::Unformatted));
            }
        }
        if (!found) {
            this->failEntityReply("Search entity failed. 'entities' is missing : " +
                                  quoteMasked(answer.renderContent(Json::Unformatted)));
            return;
        }
        this->reportSuccess(ErrorDetails(Errors::SUCCESS, "OK", CORSERVICES_HERE), m_results);
    }

    SpaceId m_spaceId;
    Vector<Owner> m_owners;
    EntityClient::SearchFilter m_filter;
    ResultRange m_range;
    // Filled by reportOutcome in the order of the reply.
    Vector<Record> m_results;
};

using JobSearchEntitiesProfile = JobSearchEntities<EntityProfile>;
using JobSearchEntitiesSpace = JobSearchEntities<EntitySpace>;

}  // namespace corservices
