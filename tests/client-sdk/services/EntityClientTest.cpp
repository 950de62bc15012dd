// Entities read and searched through the facade against the entity resources of the services test server over
// HTTPS in a real session: the URL each request builds, the batches of a long id list, the arguments refused
// before anything is sent, and the answers that cannot be read.
#include "tests/client-sdk/services/ServicesTestSupport.h"

#include "tests/support/client-sdk/EntityFixtures.h"
#include "tests/support/client-sdk/NumberedGuid.h"
#include "tests/support/client-sdk/StringText.h"
#include "tests/support/client-sdk/TestHost.h"

#include <corservices/services/entity/EntityClient.h>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <atomic>
#include <deque>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace {

using corservices::AsyncResult;
using corservices::EntityClient;
using corservices::EntityId;
using corservices::EntityProfile;
using corservices::EntitySpace;
using corservices::ProfileId;
using corservices::ResultRange;
using corservices::SpaceId;
using corservices::String;
using corservices::Vector;
using cstest::failedWith;
using cstest::ReceivedRequest;
using cstest::ScriptedResponse;
using cstest::ServicesTestServer;
using cstest::succeeded;
using cstest::text;

const cstest::SessionFixture kEntitySession;

std::string entityGuid(unsigned n)
{
    return cstest::numberedGuid(n, 0xe7);
}

Vector<EntityId> entityIds(unsigned count)
{
    return cstest::numberedIds<EntityId>(count, 0xe7);
}

class EntityClientTest : public ::testing::Test {
protected:
    explicit EntityClientTest(std::vector<std::pair<std::string, bool>> switches = {})
    {
        cstest::ConfigurationFixture configuration;
        configuration.resourceUrls = cstest::entityUrlTemplates(m_services);
        configuration.switches = std::move(switches);
        m_services.serve(kEntitySession, configuration);
        cstest::serveProfileEntitiesById(m_services);
        const nlohmann::json found = {{"entities", {cstest::entityJson(entityGuid(1), kEntitySession.profileId)}}};
        m_services.http().route(cstest::profileEntitiesPath(kEntitySession.profileId),
                                {ScriptedResponse::withBody(200, found.dump())});
        const nlohmann::json spaceFound = {{"entities", {cstest::entityJson(entityGuid(2), "")}}};
        m_services.http().route(cstest::spaceEntitiesPath(kEntitySession.spaceId),
                                {ScriptedResponse::withBody(200, spaceFound.dump())});
        m_signedIn.emplace(m_services);
    }

    void SetUp() override { ASSERT_TRUE(m_signedIn->sessionCreated()); }

    EntityClient& entities() { return m_signedIn->facade().getEntityClient(); }


    std::vector<ReceivedRequest> requestsFor(const std::string& path) const
    {
        return m_services.requestsOf("GET", path);
    }

    ServicesTestServer m_services;
    std::optional<cstest::SignedInFacade> m_signedIn;
};

// One entity by id on the resource of all profiles or all spaces; an invalid id is refused unsent.
TEST_F(EntityClientTest, OneEntityById)
{
    const std::string id = entityGuid(5);
    m_services.http().route(cstest::allProfilesEntitiesPath() + "/" + id,
                            {ScriptedResponse::withBody(200, cstest::entityJson(id, kEntitySession.profileId).dump())});
    const EntityProfile profile = succeeded(entities().requestEntityProfile(EntityId(String(id.c_str()))));
    EXPECT_EQ(text(profile.getEntityId()), id);
    EXPECT_EQ(text(profile.getName()), "cabin");
    EXPECT_TRUE(profile.isEditable());

    m_services.http().route(cstest::allSpacesEntitiesPath() + "/" + id,
                            {ScriptedResponse::withBody(200, cstest::entityJson(id, "").dump())});
    EXPECT_EQ(succeeded(entities().requestEntitySpace(EntityId(String(id.c_str())))).getRevision(), 7u);

    m_services.http().route(cstest::allSpacesEntitiesPath() + "/" + id,
                            {ScriptedResponse::withBody(200, "{\"entityId\":1}")});
    EXPECT_TRUE(failedWith(entities().requestEntitySpace(EntityId(String(id.c_str()))), 10,
                           "Request entity failed. Unexpected JSON in response's body:{\"entityId\":1}"));
    m_services.http().route(cstest::allProfilesEntitiesPath() + "/" + id,
                            {ScriptedResponse::withBody(200, "{\"entityId\":")});
    EXPECT_TRUE(failedWith(entities().requestEntityProfile(EntityId(String(id.c_str()))), 10,
                           "Request entity failed. Invalid JSON in response's body: {\"entityId\":"));
    // More values than a parse may build (2,097,152) is a reply too large, not one that is not JSON.
    std::string manyValues = "[0";
    while (manyValues.size() < 2 * 2097152u)
        manyValues += ",0";
    manyValues += "]";
    m_services.http().route(cstest::allProfilesEntitiesPath() + "/" + id, {ScriptedResponse::withBody(200, manyValues)});
    EXPECT_TRUE(failedWith(entities().requestEntityProfile(EntityId(String(id.c_str()))),
                           corservices::Errors::REPLY_TOO_LARGE, "Reply too large: its JSON holds more than 2097152 values"));

    const std::size_t before = m_services.http().requests().size();
    EXPECT_TRUE(failedWith(entities().requestEntityProfile(EntityId(String("house"))), 1539,
                           "Cannot perform request with invalid entity Id"));
    EXPECT_TRUE(failedWith(entities().requestEntitiesProfile(Vector<EntityId>()), 1539,
                           "Cannot perform request with empty entity list"));
    EXPECT_EQ(m_services.http().requests().size(), before);
}

// 120 ids go in three requests of 50, 50 and 20, in the list's order; the entities come in that order.
TEST_F(EntityClientTest, ManyEntitiesByIdGoInBatchesOfFifty)
{
    const Vector<EntityProfile> read = succeeded(entities().requestEntitiesProfile(entityIds(120)));
    const std::vector<ReceivedRequest> sent = requestsFor(cstest::allProfilesEntitiesPath());
    ASSERT_EQ(sent.size(), 3u);
    const std::size_t sizes[] = {50, 50, 20};
    for (std::size_t batch = 0; batch < 3; ++batch)
        EXPECT_EQ(cstest::queryList(sent[batch].target, "entityIds").size(), sizes[batch]);
    EXPECT_EQ(cstest::queryList(sent[1].target, "entityIds").front(), entityGuid(51));
    ASSERT_EQ(read.size(), 120u);
    EXPECT_EQ(text(read[0].getEntityId()), entityGuid(1));
    EXPECT_EQ(text(read[119].getEntityId()), entityGuid(120));

    nlohmann::json unreadable = cstest::entityJson(entityGuid(2), kEntitySession.profileId);
    unreadable.erase("name");
    m_services.http().route(cstest::allProfilesEntitiesPath(),
                            {ScriptedResponse::withBody(200, nlohmann::json{{"entities",
                                                                             {cstest::entityJson(entityGuid(1), kEntitySession.profileId),
                                                                              unreadable}}}
                                                                 .dump())});
    EXPECT_EQ(succeeded(entities().requestEntitiesProfile(entityIds(2))).size(), 1u) << "the unreadable one left out";
    m_services.http().route(cstest::allProfilesEntitiesPath(), {ScriptedResponse::withBody(200, "[]")});
    EXPECT_TRUE(failedWith(entities().requestEntitiesProfile(entityIds(2)), 10,
                           "Request entity failed. Invalid JSON in response's body: []"));
}

// A profile search: one valid profile through its own resource, several through all profiles' with their list;
// the filter's values escaped and the range last.
TEST_F(EntityClientTest, ProfileSearchesBuildTheirQuery)
{
    EntityClient::SearchFilter filter;
    filter.m_name = "a b";
    const Vector<EntityProfile> own =
        succeeded(entities().searchEntitiesProfile(filter, Vector<ProfileId>(), SpaceId(), ResultRange()));
    ASSERT_EQ(own.size(), 1u);
    const std::vector<ReceivedRequest> ownSent = requestsFor(cstest::profileEntitiesPath(kEntitySession.profileId));
    ASSERT_EQ(ownSent.size(), 1u);
    EXPECT_EQ(ownSent[0].target, cstest::profileEntitiesPath(kEntitySession.profileId) + "?name=a%20b&spaceId=" +
                                     kEntitySession.spaceId + "&offset=0&limit=20");

    m_services.http().route(cstest::allProfilesEntitiesPath(),
                            {ScriptedResponse::withBody(200, "{\"entities\":[]}")});
    Vector<ProfileId> profiles;
    profiles.push_back(ProfileId(String(entityGuid(7).c_str())));
    profiles.push_back(ProfileId(String("bad")));
    profiles.push_back(ProfileId(String(entityGuid(8).c_str())));
    EntityClient::SearchFilter tagged;
    tagged.m_type = "house";
    tagged.m_tags.push_back(String("wood"));
    tagged.m_tags.push_back(String("a,b"));
    cstest::TestHost::instance().takeLogLines();
    EXPECT_TRUE(succeeded(entities().searchEntitiesProfile(tagged, profiles, SpaceId(), ResultRange(40, 4000000000u)))
                    .empty());
    const std::vector<ReceivedRequest> sent = requestsFor(cstest::allProfilesEntitiesPath());
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].target, cstest::allProfilesEntitiesPath() + "?profileIds=" + entityGuid(7) + "," +
                                  entityGuid(8) + "&type=house&tags=wood,a%2Cb&spaceId=" + kEntitySession.spaceId +
                                  "&offset=40&limit=4000000000");
    bool warned = false;
    for (const cstest::HostLogLine& line : cstest::TestHost::instance().takeLogLines())
        warned = warned || line.text.find("Invalid Profile Id removed from request: bad") != std::string::npos;
    EXPECT_TRUE(warned);

    Vector<ProfileId> invalidOnly;
    invalidOnly.push_back(ProfileId(String("bad")));
    EXPECT_TRUE(failedWith(entities().searchEntitiesProfile(filter, invalidOnly, SpaceId(), ResultRange()), 1539,
                           "Couldn't send a request with given parameters"));
    EXPECT_EQ(requestsFor(cstest::allProfilesEntitiesPath()).size(), 1u);
}

// A space search: the game's space for none; an answer without its entities fails, an empty list succeeds.
TEST_F(EntityClientTest, SpaceSearchesAndTheirAnswers)
{
    const Vector<EntitySpace> found =
        succeeded(entities().searchEntitiesSpace(EntityClient::SearchFilter(), Vector<SpaceId>(), ResultRange()));
    ASSERT_EQ(found.size(), 1u);
    EXPECT_EQ(text(found[0].getEntityId()), entityGuid(2));
    EXPECT_EQ(requestsFor(cstest::spaceEntitiesPath(kEntitySession.spaceId)).at(0).target,
              cstest::spaceEntitiesPath(kEntitySession.spaceId) + "?offset=0&limit=20");

    const struct {
        std::string body;
        bool succeeds;
        std::string message;
    } cases[] = {
        {"{\"entities\":[]}", true, ""},
        {"{\"entities\":{}}", false, "Search entity failed. 'entities' is missing : {\"entities\":{}}"},
        {"[]", false, "Search entity failed. Invalid JSON in response's body: []"},
    };
    for (const auto& c : cases) {
        m_services.http().route(cstest::spaceEntitiesPath(kEntitySession.spaceId),
                                {ScriptedResponse::withBody(200, c.body)});
        const auto result = entities().searchEntitiesSpace(EntityClient::SearchFilter(), Vector<SpaceId>(),
                                                           ResultRange());
        ASSERT_TRUE(cstest::completes(result));
        EXPECT_EQ(result.hasSucceeded(), c.succeeds) << c.body;
        if (!c.succeeds) {
            EXPECT_EQ(result.getError().m_code, 10u);
            EXPECT_EQ(text(result.getError().m_message), c.message);
        }
    }

    Vector<SpaceId> invalidOnly;
    invalidOnly.push_back(SpaceId(String("space")));
    EXPECT_TRUE(failedWith(entities().searchEntitiesSpace(EntityClient::SearchFilter(), invalidOnly, ResultRange()),
                           1539, "Couldn't send a request with given parameters"));
    EXPECT_TRUE(cstest::TestHost::instance().takeHostAsserts().empty());
}

// The entity the service answers a creation or update with; with `putUrl` it has extended storage there.
nlohmann::json createdEntityJson(const std::string& putUrl)
{
    nlohmann::json entity = cstest::entityJson(entityGuid(9), kEntitySession.profileId);
    if (!putUrl.empty())
        entity["extendedStorage"] = {{"provider", "s3"}, {"getUrl", putUrl}, {"putUrl", putUrl}};
    return entity;
}

corservices::EntityCreation houseCreation(const char* type, const char* jsonData)
{
    Vector<String> tags;
    tags.push_back(String("wood"));
    return corservices::EntityCreation(String(type), String("cabin"), String(jsonData), tags, SpaceId());
}

// A creation without extended storage: one POST for the session's profile in the game's space, the body's keys
// in the service's order; a blank type or data that is not a JSON object is refused unsent.
TEST_F(EntityClientTest, AnEntityIsCreatedForTheSessionsProfile)
{
    const std::string path = cstest::profileEntitiesPath(kEntitySession.profileId);
    m_services.http().route(path, {ScriptedResponse::withBody(200, createdEntityJson("").dump())});
    const EntityProfile created = succeeded(entities().createEntityProfile(
        houseCreation("house", "{\"rooms\":3}"), corservices::ExtendedStorageProvider::None,
        Vector<unsigned char>(), String()));
    EXPECT_EQ(text(created.getEntityId()), entityGuid(9));
    const std::vector<ReceivedRequest> posted = m_services.requestsOf("POST", path);
    ASSERT_EQ(posted.size(), 1u);
    EXPECT_EQ(posted[0].body, "{\"profileId\":\"" + kEntitySession.profileId + "\",\"spaceId\":\"" +
                                  kEntitySession.spaceId +
                                  "\",\"type\":\"house\",\"name\":\"cabin\",\"tags\":[\"wood\"],\"obj\":{\"rooms\":3}}");

    for (const auto& [type, data] : {std::pair<const char*, const char*>{"   ", "{}"}, {"house", "not json"},
                                     {"house", "[1]"}, {"house", ""}}) {
        EXPECT_TRUE(failedWith(entities().createEntityProfile(houseCreation(type, data),
                                                              corservices::ExtendedStorageProvider::None,
                                                              Vector<unsigned char>(), String()),
                               1539, "Creation of profile entity failed. Invalid parameters in the Entity object"))
            << type << " " << data;
    }
    EXPECT_EQ(m_services.requestsOf("POST", path).size(), 1u) << "nothing more was sent";
}

// With extended storage the bytes go to the storage address the service gave, in one PUT without the session's
// headers; an upload that fails leaves the created entity in the result beside the error.
TEST_F(EntityClientTest, ExtendedStorageIsUploadedAfterTheCreation)
{
    const std::string path = cstest::profileEntitiesPath(kEntitySession.profileId);
    const std::string storagePath = "/storage/blob-9";
    m_services.http().route(storagePath, {ScriptedResponse::withBody(200, "")});
    m_services.http().route(path, {ScriptedResponse::withBody(200, createdEntityJson(m_services.base() + storagePath).dump())});
    Vector<unsigned char> bytes;
    for (unsigned n = 0; n < 20000; ++n)
        bytes.push_back(static_cast<unsigned char>(n * 7));
    cstest::TestHost::instance().takeLogLines();
    const EntityProfile created = succeeded(entities().createEntityProfile(
        houseCreation("house", "{}"), corservices::ExtendedStorageProvider::S3, bytes, String(".jpg")));
    EXPECT_EQ(created.getExtendedStorageProvider(), corservices::ExtendedStorageProvider::S3);
    const std::vector<ReceivedRequest> posted = m_services.requestsOf("POST", path);
    ASSERT_EQ(posted.size(), 1u);
    EXPECT_NE(posted[0].body.find(",\"extendedStorage\":{\"provider\":\"s3\",\"fileExtension\":\".jpg\"}}"),
              std::string::npos)
        << posted[0].body;
    const std::vector<ReceivedRequest> uploads = m_services.requestsOf("PUT", storagePath);
    ASSERT_EQ(uploads.size(), 1u);
    EXPECT_EQ(uploads[0].body, std::string(bytes.begin(), bytes.end()));
    EXPECT_FALSE(uploads[0].hasHeader("Authorization"));
    EXPECT_FALSE(uploads[0].hasHeader("Cor-SessionId"));
    bool warned = false;
    for (const cstest::HostLogLine& line : cstest::TestHost::instance().takeLogLines())
        warned = warned || line.text.find("Entity file extension should only contains the extension.") != std::string::npos;
    EXPECT_TRUE(warned);

    const struct {
        std::string putUrl;
        ScriptedResponse upload;
        std::string message;
    } failures[] = {
        {m_services.base() + storagePath, ScriptedResponse::withBody(500, ""),
         "The extended storage request failed. Received HTTP status code: 500"},
        {"http://localhost:1" + storagePath, ScriptedResponse::withBody(200, ""),
         "The extended storage address is not an https address"},
    };
    for (const auto& failure : failures) {
        m_services.http().route(storagePath, {failure.upload});
        m_services.http().route(path, {ScriptedResponse::withBody(200, createdEntityJson(failure.putUrl).dump())});
        const AsyncResult<EntityProfile> result = entities().createEntityProfile(
            houseCreation("house", "{}"), corservices::ExtendedStorageProvider::S3, bytes, String("jpg"));
        EXPECT_TRUE(failedWith(result, 1540, failure.message));
        EXPECT_EQ(text(result.getResult().getEntityId()), entityGuid(9)) << "the created entity comes with the error";
    }

    m_services.http().route(path, {ScriptedResponse::withBody(200, createdEntityJson("").dump())});
    EXPECT_TRUE(failedWith(entities().createEntityProfile(houseCreation("house", "{}"),
                                                          corservices::ExtendedStorageProvider::S3, bytes, String("jpg")),
                           1541, "The created extended storage should the same as the one required."));
}

// The entity service's error answers have codes of their own.
TEST_F(EntityClientTest, ServiceErrorsOfTheWrites)
{
    const std::string path = cstest::profileEntitiesPath(kEntitySession.profileId);
    const struct {
        int status;
        int serviceCode;
        unsigned code;
        std::string message;
    } cases[] = {
        {413, 0, 1537, "The entity requested is too large. Maximum size allowed on the server is 8KB."},
        {409, 1011, 1538, "taken"},
        {409, 5, 1536, "taken"},
        {403, 1040, 1548, "taken"},
        {400, 1000, 1539, "taken"},
        {400, 1023, 1543, "taken"},
    };
    for (const auto& c : cases) {
        m_services.http().route(path, {ScriptedResponse::withBody(c.status, cstest::serviceErrorJson(c.status, c.serviceCode, "taken"))});
        EXPECT_TRUE(failedWith(entities().createEntityProfile(houseCreation("house", "{}"),
                                                              corservices::ExtendedStorageProvider::None,
                                                              Vector<unsigned char>(), String()),
                               c.code, "EntityErrorHandler received server error: " + c.message))
            << c.status << " " << c.serviceCode;
    }
}

// A creation answered with a server error may have been carried out: it is not posted again.
TEST_F(EntityClientTest, ACreationAnsweredWithAServerErrorIsPostedOnce)
{
    const std::string path = cstest::profileEntitiesPath(kEntitySession.profileId);
    for (const int status : {500, 503}) {
        SCOPED_TRACE(status);
        const std::size_t before = m_services.requestsOf("POST", path).size();
        m_services.http().route(path, {ScriptedResponse::withBody(status, cstest::serviceErrorJson(status, 1, "busy")),
                                       ScriptedResponse::withBody(200, createdEntityJson("").dump())});
        const AsyncResult<EntityProfile> created = entities().createEntityProfile(
            houseCreation("house", "{}"), corservices::ExtendedStorageProvider::None, Vector<unsigned char>(), String());
        ASSERT_TRUE(cstest::completes(created));
        EXPECT_TRUE(created.hasFailed());
        EXPECT_EQ(m_services.requestsOf("POST", path).size(), before + 1);
    }
}

// An update replaces the whole entity and answers the service's copy; a deletion sends a DELETE.
TEST_F(EntityClientTest, EntitiesAreUpdatedAndDeleted)
{
    const std::string id = entityGuid(9);
    const std::string entityPath = cstest::allProfilesEntitiesPath() + "/" + id;
    nlohmann::json after = createdEntityJson("");
    after["revision"] = 8;
    m_services.http().route(entityPath, {ScriptedResponse::withBody(200, after.dump())});
    EntityProfile entity;
    ASSERT_TRUE(entity.parseJson(corservices::Json(createdEntityJson("").dump().c_str())));
    entity.setName(String("lodge"));
    EXPECT_EQ(succeeded(entities().updateEntityProfile(entity)).getRevision(), 8u);
    const std::vector<ReceivedRequest> put = m_services.requestsOf("PUT", entityPath);
    ASSERT_EQ(put.size(), 1u);
    EXPECT_NE(put[0].body.find("\"name\":\"lodge\""), std::string::npos);
    EXPECT_NE(put[0].body.find(",\"revision\":7}"), std::string::npos) << put[0].body;

    EntityProfile blank = entity;
    blank.setType(String(" "));
    EXPECT_TRUE(failedWith(entities().updateEntityProfile(blank), 1539, "Couldn't update an entity with the given parameters"));
    EntityProfile notJson = entity;
    notJson.setJsonData(String("{rooms"));
    const std::vector<cstest::HostAssert> reported = cstest::TestHost::instance().takeHostAsserts();
    ASSERT_EQ(reported.size(), 1u) << "data that is not a JSON object is reported when it is set";
    EXPECT_EQ(reported[0].message, "Invalid JSON data provided: must be a valid object: \"{rooms\"");
    EXPECT_EQ(text(notJson.getJsonData()), "{rooms") << "and kept as given";
    EXPECT_TRUE(failedWith(entities().updateEntityProfile(notJson), 1539, "Couldn't update an entity with the given parameters"));
    nlohmann::json locked = createdEntityJson("");
    locked["editable"] = false;
    EntityProfile uneditable;
    ASSERT_TRUE(uneditable.parseJson(corservices::Json(locked.dump().c_str())));
    EXPECT_TRUE(failedWith(entities().updateEntityProfile(uneditable), 1548, "Cannot perform request to an uneditable entity"));
    EXPECT_EQ(m_services.requestsOf("PUT", entityPath).size(), 1u);

    m_services.http().route(entityPath, {ScriptedResponse::withBody(204, "")});
    EXPECT_TRUE(cstest::completes(entities().deleteEntityProfile(EntityId(String(id.c_str())))));
    EXPECT_EQ(m_services.requestsOf("DELETE", entityPath).size(), 1u);
    EXPECT_TRUE(failedWith(entities().deleteEntityProfile(EntityId()), 1539, "Cannot perform request with invalid entity Id"));
}

// The service applies an update and the connection drops before its reply. The update carries the revision it
// replaces, so it went on a connection of its own and is not sent again: a second arrival would be refused as a
// conflict though the first went through. The host learns that the update may have been applied.
TEST_F(EntityClientTest, AnUpdateAppliedWithoutAReplyIsNotSentAgainAndTheHostLearnsItMayHaveGoneThrough)
{
    const std::string id = entityGuid(9);
    const std::string entityPath = cstest::allProfilesEntitiesPath() + "/" + id;
    // The entity's revision at the service, bumped by each update applied over it.
    const auto stored = std::make_shared<std::atomic<int>>(7);
    m_services.http().route(entityPath, [stored](const ReceivedRequest& request) {
        const nlohmann::json body = nlohmann::json::parse(request.body, nullptr, false);
        int expected = body.value("revision", -1);
        if (!stored->compare_exchange_strong(expected, expected + 1))
            return ScriptedResponse::withBody(409, cstest::serviceErrorJson(409, 1011, "revision conflict"));
        ScriptedResponse dropped;
        dropped.dropWithoutReply = true;
        return dropped;
    });
    EntityProfile entity;
    ASSERT_TRUE(entity.parseJson(corservices::Json(createdEntityJson("").dump().c_str())));
    const AsyncResult<EntityProfile> updated = entities().updateEntityProfile(entity);
    ASSERT_TRUE(cstest::completes(updated));
    ASSERT_TRUE(updated.hasFailed());
    EXPECT_EQ(updated.getError().m_code, corservices::Errors::REQUEST_OUTCOME_UNKNOWN)
        << text(updated.getError().m_message);
    EXPECT_EQ(stored->load(), 8) << "applied once";
    const std::vector<ReceivedRequest> put = m_services.requestsOf("PUT", entityPath);
    ASSERT_EQ(put.size(), 1u);
    for (const ReceivedRequest& other : m_services.http().requests()) {
        if (other.path() != entityPath) {
            EXPECT_NE(other.connection, put[0].connection) << "a kept connection: " << other.target;
        }
    }
}

// An entity read with a revision past 2^31 is updated with that same revision; one past 2^32 - 1 cannot be read
// and fails the request with code 10.
TEST_F(EntityClientTest, ARevisionPastTwoToTheThirtyFirstGoesBackAsItCame)
{
    const std::string id = entityGuid(9);
    const std::string entityPath = cstest::allProfilesEntitiesPath() + "/" + id;
    nlohmann::json written = createdEntityJson("");
    written["revision"] = 2147483653u;
    m_services.http().route(entityPath, {ScriptedResponse::withBody(200, written.dump())});
    const EntityProfile entity = succeeded(entities().requestEntityProfile(EntityId(String(id.c_str()))));
    EXPECT_EQ(entity.getRevision(), 2147483653u);
    succeeded(entities().updateEntityProfile(entity));
    const std::vector<ReceivedRequest> put = m_services.requestsOf("PUT", entityPath);
    ASSERT_EQ(put.size(), 1u);
    EXPECT_NE(put[0].body.find(",\"revision\":2147483653}"), std::string::npos) << put[0].body;

    written["revision"] = 4294967296u;
    m_services.http().route(entityPath, {ScriptedResponse::withBody(200, written.dump())});
    const AsyncResult<EntityProfile> refused = entities().requestEntityProfile(EntityId(String(id.c_str())));
    ASSERT_TRUE(cstest::completes(refused));
    ASSERT_TRUE(refused.hasFailed());
    EXPECT_EQ(refused.getError().m_code, 10u);
}

// An entity of the session's profile whose extended storage is at `url` (`editable`: with a put address).
EntityProfile entityWithStorage(const std::string& url, bool editable)
{
    nlohmann::json written = createdEntityJson(url);
    if (!editable)
        written["extendedStorage"].erase("putUrl");
    EntityProfile entity;
    EXPECT_TRUE(entity.parseJson(corservices::Json(written.dump().c_str())));
    return entity;
}

// The whole extended storage comes from the https address without the session's headers, within the download
// limit (announced or received); other addresses and entities without storage are refused unsent.
TEST_F(EntityClientTest, WholeExtendedStorageDownloads)
{
    const std::string storagePath = "/storage/blob-9";
    std::string payload(20000, '\0');
    for (std::size_t n = 0; n < payload.size(); ++n)
        payload[n] = static_cast<char>(n * 13);
    m_services.http().route(storagePath, {ScriptedResponse::withBody(200, payload)});
    const EntityProfile entity = entityWithStorage(m_services.base() + storagePath, true);
    const Vector<unsigned char> bytes = succeeded(entities().requestExtendedStorage(entity));
    EXPECT_EQ(std::string(bytes.begin(), bytes.end()), payload);
    const std::vector<ReceivedRequest> sent = requestsFor(storagePath);
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_FALSE(sent[0].hasHeader("Authorization"));
    EXPECT_FALSE(sent[0].hasHeader("Cor-SessionId"));

    ScriptedResponse lyingShort = ScriptedResponse::withBody(200, payload.substr(0, 900));
    lyingShort.declaredLength = 30000;
    ScriptedResponse cut = ScriptedResponse::withBody(200, payload);
    cut.dropAfterBodyBytes = 4000;
    const struct {
        const char* name;
        std::uint64_t limit;
        ScriptedResponse reply;
        unsigned code;
        std::string message;
    } failures[] = {
        {"announced past the limit", 10000, ScriptedResponse::withBody(200, payload), 1536,
         "The extended storage (20000 bytes) is larger than the download limit of 10000 bytes"},
        {"length lying past the limit", 10000, lyingShort, 1536,
         "The extended storage (30000 bytes) is larger than the download limit of 10000 bytes"},
        {"cut", 100000, cut, 0, "Extended Storage Download Request transfer failure."},
        {"missing", 100000, ScriptedResponse::withBody(404, ""), 1540, "The extended storage doesn't seem to exists."},
    };
    for (const auto& failure : failures) {
        entities().setExtendedStorageDownloadLimit(failure.limit);
        m_services.http().route(storagePath, {failure.reply});
        const AsyncResult<Vector<unsigned char>> result = entities().requestExtendedStorage(entity);
        ASSERT_TRUE(cstest::completes(result)) << failure.name;
        ASSERT_TRUE(result.hasFailed()) << failure.name;
        if (failure.code != 0) {
            EXPECT_EQ(result.getError().m_code, failure.code) << failure.name;
        }
        EXPECT_EQ(text(result.getError().m_message), failure.message) << failure.name;
    }
    entities().setExtendedStorageDownloadLimit(EntityClient::s_EXTENDED_STORAGE_DOWNLOAD_LIMIT_DEFAULT);

    const std::size_t before = m_services.http().requests().size();
    EXPECT_TRUE(failedWith(entities().requestExtendedStorage(entityWithStorage("http://localhost:1/blob", true)), 1539,
                           "The extended storage address is not an https address"));
    EntityProfile plain;
    ASSERT_TRUE(plain.parseJson(corservices::Json(createdEntityJson("").dump().c_str())));
    EXPECT_TRUE(failedWith(entities().requestExtendedStorage(plain), 1539,
                           "The entity doesn't have extended storage capacity"));
    EXPECT_EQ(m_services.http().requests().size(), before);
}

TEST_F(EntityClientTest, ExtendedStorageUpdates)
{
    const std::string storagePath = "/storage/blob-9";
    m_services.http().route(storagePath, {ScriptedResponse::withBody(200, "")});
    Vector<unsigned char> bytes;
    for (unsigned n = 0; n < 100; ++n)
        bytes.push_back(static_cast<unsigned char>(n));
    EXPECT_TRUE(cstest::completes(
        entities().updateExtendedStorage(entityWithStorage(m_services.base() + storagePath, true), bytes)));
    const std::vector<ReceivedRequest> put = m_services.requestsOf("PUT", storagePath);
    ASSERT_EQ(put.size(), 1u);
    EXPECT_EQ(put[0].body, std::string(bytes.begin(), bytes.end()));
    EXPECT_TRUE(failedWith(entities().updateExtendedStorage(entityWithStorage(m_services.base() + storagePath, false),
                                                            bytes),
                           1548, "Current player cannot edit this entity extended storage"));
    EXPECT_EQ(m_services.requestsOf("PUT", storagePath).size(), 1u);
}

// Storage given to an entity that has none: the entity updated with the provider, then the bytes uploaded to the
// address the service gave; taken away: the entity updated without it, nothing sent to the storage.
TEST_F(EntityClientTest, ExtendedStorageAddedToAndTakenFromAnEntity)
{
    const std::string storagePath = "/storage/blob-9";
    const std::string entityPath = cstest::allProfilesEntitiesPath() + "/" + entityGuid(9);
    m_services.http().route(storagePath, {ScriptedResponse::withBody(200, "")});
    m_services.http().route(entityPath, {ScriptedResponse::withBody(200, createdEntityJson(m_services.base() + storagePath).dump())});
    EntityProfile plain;
    ASSERT_TRUE(plain.parseJson(corservices::Json(createdEntityJson("").dump().c_str())));
    Vector<unsigned char> bytes;
    bytes.push_back(1);
    bytes.push_back(2);
    const EntityProfile withStorage = succeeded(
        entities().createExtendedStorage(plain, corservices::ExtendedStorageProvider::S3, bytes, String("png")));
    EXPECT_EQ(withStorage.getExtendedStorageProvider(), corservices::ExtendedStorageProvider::S3);
    const std::vector<ReceivedRequest> updates = m_services.requestsOf("PUT", entityPath);
    ASSERT_EQ(updates.size(), 1u);
    EXPECT_NE(updates[0].body.find("\"extendedStorage\":{\"provider\":\"s3\",\"fileExtension\":\"png\"}"),
              std::string::npos);
    ASSERT_EQ(m_services.requestsOf("PUT", storagePath).size(), 1u);
    EXPECT_EQ(m_services.requestsOf("PUT", storagePath)[0].body, "\x01\x02");

    m_services.http().route(storagePath, {ScriptedResponse::withBody(404, "")});
    EXPECT_TRUE(failedWith(entities().createExtendedStorage(plain, corservices::ExtendedStorageProvider::S3, bytes,
                                                            String("png")),
                           1540,
                           "The extended storage entry was added to the entity, but the data couldn't be uploaded to "
                           "the external storage provider."));

    const std::size_t before = m_services.http().requests().size();
    EXPECT_TRUE(failedWith(entities().createExtendedStorage(plain, corservices::ExtendedStorageProvider::None, bytes,
                                                            String("png")),
                           1539, "Cannot create a null extended storage. A extended storage provider should be defined."));
    EXPECT_TRUE(failedWith(entities().createExtendedStorage(withStorage, corservices::ExtendedStorageProvider::S3,
                                                            bytes, String("png")),
                           1539, "The entity already have extended storage capacity."));
    EXPECT_TRUE(failedWith(entities().deleteExtendedStorage(plain), 1539,
                           "The entity doesn't have extended storage capacity."));
    EXPECT_TRUE(failedWith(entities().deleteExtendedStorage(entityWithStorage(m_services.base() + storagePath, false)),
                           1548, "Current player cannot edit this entity extended storage"));
    EXPECT_EQ(m_services.http().requests().size(), before);

    m_services.http().route(entityPath, {ScriptedResponse::withBody(200, createdEntityJson("").dump())});
    EXPECT_EQ(succeeded(entities().deleteExtendedStorage(withStorage)).getExtendedStorageProvider(),
              corservices::ExtendedStorageProvider::None);
    EXPECT_EQ(m_services.requestsOf("PUT", entityPath).back().body.find("extendedStorage"), std::string::npos);
    m_services.http().route(entityPath, {ScriptedResponse::withBody(200, createdEntityJson(m_services.base() + storagePath).dump())});
    EXPECT_TRUE(failedWith(entities().deleteExtendedStorage(withStorage), 1541,
                           "The entity provider should have been set to None."));
    EXPECT_EQ(m_services.requestsOf("PUT", storagePath).size(), 2u) << "nothing sent to the storage on deletion";
}

// The host's side of a streamed transfer: each requested buffer is the next piece of `outgoing` (upload) or a
// fresh 8 KiB block (download); each buffer handed back is appended to `received`.
struct StreamingHost {
    void poll(corservices::EntityStreamContext& stream)
    {
        using corservices::EntityStreamNotification;
        for (auto code = stream.popNotification(); code != EntityStreamNotification::None; code = stream.popNotification()) {
            if (code == EntityStreamNotification::ContentLengthAvailable) {
                announced = stream.getContentLength();
            } else if (code == EntityStreamNotification::BufferRequested) {
                if (uploading) {
                    const std::size_t piece = std::min<std::size_t>(8192, outgoing.size() - handedOver);
                    stream.pushBuffer(corservices::HttpBuffer(
                        reinterpret_cast<unsigned char*>(outgoing.data()) + handedOver, static_cast<unsigned>(piece)));
                    handedOver += piece;
                } else {
                    blocks.emplace_back(8192);
                    stream.pushBuffer(corservices::HttpBuffer(blocks.back().data(), 8192));
                }
            } else if (code == EntityStreamNotification::BufferAvailable) {
                const corservices::HttpBuffer buffer = stream.popBuffer();
                if (!uploading)
                    received.append(reinterpret_cast<const char*>(buffer.getData()), buffer.getSize());
            }
        }
    }
    // Polls until `result` completes (at most ten seconds).
    bool drive(corservices::EntityStreamContext& stream, const corservices::AsyncResultBase& result)
    {
        for (int turn = 0; turn < 10000 && !result.wait(1); ++turn)
            poll(stream);
        poll(stream);
        return !result.isProcessing();
    }

    bool uploading = false;
    std::string outgoing;
    std::size_t handedOver = 0;
    std::string received;
    std::uint32_t announced = 0;
    std::deque<std::vector<unsigned char>> blocks;
};

// Streamed forms: the bytes go through the host's buffers both ways, to and from the storage address.
TEST_F(EntityClientTest, ExtendedStorageThroughTheHostsStream)
{
    const std::string storagePath = "/storage/blob-9";
    std::string payload(20000, '\0');
    for (std::size_t n = 0; n < payload.size(); ++n)
        payload[n] = static_cast<char>(n * 11);
    m_services.http().route(storagePath, {ScriptedResponse::withBody(200, payload)});
    const EntityProfile entity = entityWithStorage(m_services.base() + storagePath, true);

    corservices::EntityStreamContext download;
    StreamingHost reader;
    const AsyncResult<void*> read = entities().requestExtendedStorage(entity, download);
    ASSERT_TRUE(reader.drive(download, read));
    EXPECT_TRUE(read.hasSucceeded()) << text(read.getError().m_message);
    EXPECT_EQ(reader.announced, 20000u);
    EXPECT_EQ(reader.received, payload);

    corservices::EntityStreamContext upload;
    StreamingHost writer;
    writer.uploading = true;
    writer.outgoing = payload;
    const AsyncResult<void*> written =
        entities().updateExtendedStorage(entity, upload, static_cast<unsigned>(payload.size()));
    ASSERT_TRUE(writer.drive(upload, written));
    EXPECT_TRUE(written.hasSucceeded()) << text(written.getError().m_message);
    const std::vector<ReceivedRequest> put = m_services.requestsOf("PUT", storagePath);
    ASSERT_EQ(put.size(), 1u);
    EXPECT_EQ(put[0].body, payload);
}

class EntityClientSwitchedOffTest : public EntityClientTest {
protected:
    EntityClientSwitchedOffTest() : EntityClientTest({{"EntitiesProfile", false}}) {}
};

TEST_F(EntityClientSwitchedOffTest, ProfileEntitiesAreRefused)
{
    EXPECT_TRUE(failedWith(entities().requestEntitiesProfile(entityIds(1)), 2,
                           "EntitiesProfile feature/service shut down by feature switch. Skipping the request."));
    EXPECT_TRUE(failedWith(entities().searchEntitiesProfile(EntityClient::SearchFilter(), Vector<ProfileId>(),
                                                            SpaceId(), ResultRange()),
                           2, "EntitiesProfile feature/service shut down by feature switch. Skipping the request."));
    EXPECT_TRUE(requestsFor(cstest::allProfilesEntitiesPath()).empty());
    EXPECT_TRUE(succeeded(entities().searchEntitiesSpace(EntityClient::SearchFilter(), Vector<SpaceId>(),
                                                         ResultRange()))
                    .size() == 1u)
        << "space entities have their own switch";
}

}  // namespace
