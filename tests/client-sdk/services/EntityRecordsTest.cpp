// Entities as the entity service writes them: what a profile or space entity keeps, what makes it unreadable, its
// extended storage, copies that own their storage record, and the text forms of the log.
#include "tests/support/client-sdk/JsonPools.h"
#include "tests/support/client-sdk/StringText.h"

#include "corservices/services/entity/EntityServiceProxy.h"
#include "corservices/services/entity/ExtendedStorageInfo.h"

#include <corservices/core/json/Json.h>
#include <corservices/core/types/StringStream.h>
#include <corservices/services/entity/EntityRecords.h>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <functional>
#include <memory>
#include <string>

namespace {

using corservices::EntityProfile;
using corservices::EntityServiceProxy;
using corservices::EntitySpace;
using corservices::ExtendedStorageProvider;
using corservices::Json;
using corservices::String;
using cstest::text;

nlohmann::json entityRecordJson()
{
    return {{"entityId", "5a6b7c8d-9e0f-4a1b-8c2d-3e4f5a6b7c8d"},
            {"spaceId", "2b3c4d5e-6f70-4b8c-9d0e-1f2a3b4c5d6e"},
            {"profileId", "0f1e2d3c-4b5a-4968-8776-a5b4c3d2e1f0"},
            {"type", "house"},
            {"name", "cabin"},
            {"tags", {"wood", "lake"}},
            {"obj", {{"rooms", 3}}},
            {"revision", 7},
            {"lastModified", "2026-02-27T08:30:00.000Z"},
            {"editable", true},
            {"extendedStorage",
             {{"provider", "s3"},
              {"getUrl", "https://storage.example/get"},
              {"putUrl", "https://storage.example/put"},
              {"deleteUrl", "https://storage.example/delete"}}}};
}

class EntityRecordsTest : public ::testing::Test {
protected:
    cstest::JsonPools m_pools;
};

bool readProfileEntity(const std::string& body, EntityProfile& entity)
{
    return entity.parseJson(Json(body.c_str()));
}

TEST_F(EntityRecordsTest, AProfileEntityKeepsWhatTheServiceWrote)
{
    EntityProfile entity;
    ASSERT_TRUE(readProfileEntity(entityRecordJson().dump(), entity));
    EXPECT_EQ(text(entity.getName()), "cabin");
    EXPECT_EQ(text(entity.getType()), "house");
    ASSERT_EQ(entity.getTags().size(), 2u);
    EXPECT_EQ(text(entity.getJsonData()), R"({"rooms":3})");
    EXPECT_EQ(text(entity.getEntityId()), "5a6b7c8d-9e0f-4a1b-8c2d-3e4f5a6b7c8d");
    EXPECT_TRUE(entity.getProfileId().isValid());
    EXPECT_EQ(entity.getRevision(), 7u);
    EXPECT_TRUE(entity.getLastModified().isValid());
    EXPECT_TRUE(entity.isEditable());
    EXPECT_EQ(entity.getExtendedStorageProvider(), ExtendedStorageProvider::S3);
    EXPECT_EQ(text(EntityServiceProxy::getExtendedStorageInfo(entity)->putUrl), "https://storage.example/put");
}

// What the reader takes and what it refuses, one change to a valid entity each.
TEST_F(EntityRecordsTest, ReadingRules)
{
    const struct {
        const char* change;
        std::function<void(nlohmann::json&)> apply;
        bool read;
        ExtendedStorageProvider::Enum provider;
    } cases[] = {
        {"no extended storage", [](nlohmann::json& j) { j.erase("extendedStorage"); }, true,
         ExtendedStorageProvider::None},
        {"provider in capitals", [](nlohmann::json& j) { j["extendedStorage"]["provider"] = "S3"; }, true,
         ExtendedStorageProvider::S3},
        {"another provider", [](nlohmann::json& j) { j["extendedStorage"]["provider"] = "blobs"; }, true,
         ExtendedStorageProvider::None},
        {"key in another case",
         [](nlohmann::json& j) {
             j["ENTITYID"] = j["entityId"];
             j.erase("entityId");
         },
         true, ExtendedStorageProvider::S3},
        {"download URL without host", [](nlohmann::json& j) { j["extendedStorage"]["getUrl"] = "/get"; }, false,
         ExtendedStorageProvider::S3},
        {"no provider", [](nlohmann::json& j) { j["extendedStorage"].erase("provider"); }, false,
         ExtendedStorageProvider::None},
        {"revision as text", [](nlohmann::json& j) { j["revision"] = "7"; }, false, ExtendedStorageProvider::S3},
        {"null name", [](nlohmann::json& j) { j["name"] = nullptr; }, false, ExtendedStorageProvider::S3},
        {"no editable flag", [](nlohmann::json& j) { j.erase("editable"); }, false, ExtendedStorageProvider::S3},
        {"obj not an object", [](nlohmann::json& j) { j["obj"] = "{}"; }, false, ExtendedStorageProvider::S3},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.change);
        nlohmann::json body = entityRecordJson();
        c.apply(body);
        EntityProfile entity;
        EXPECT_EQ(readProfileEntity(body.dump(), entity), c.read);
        if (c.read) {
            EXPECT_EQ(entity.getExtendedStorageProvider(), c.provider);
        }
    }
}

// A revision is kept whole from 0 to 2^32 - 1 (the service counts in 32 bits, past 2^31 too); any other number
// makes the entity unreadable instead of wrapping into a wrong revision for the next update.
TEST_F(EntityRecordsTest, RevisionsAreReadWholeUpToTheLargest32BitCount)
{
    const struct {
        const char* written;
        bool read;
        std::uint32_t revision;
    } cases[] = {
        {"0", true, 0u},
        {"2147483647", true, 2147483647u},
        {"2147483648", true, 2147483648u},
        {"3000000005", true, 3000000005u},
        {"4294967295", true, 4294967295u},
        {"4294967296", false, 0u},
        {"9223372036854775808", false, 0u},
        {"-1", false, 0u},
        {"7.5", false, 0u},
        {"1e3", true, 1000u},
        {"null", false, 0u},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.written);
        std::string body = entityRecordJson().dump();
        const std::string seven = "\"revision\":7";
        body.replace(body.find(seven), seven.size(), std::string("\"revision\":") + c.written);
        EntityProfile entity;
        EXPECT_EQ(readProfileEntity(body, entity), c.read);
        if (c.read) {
            EXPECT_EQ(entity.getRevision(), c.revision);
        }
    }
}

// The payload object is kept compact, and tags that are not text stay in their place as empty ones.
TEST_F(EntityRecordsTest, PayloadAndTagsAsTheyCome)
{
    nlohmann::json body = entityRecordJson();
    body.erase("obj");
    std::string spaced = body.dump();
    spaced.insert(spaced.size() - 1, ",\"obj\" : {\n  \"a\" : [ 1, 2 ],\n  \"b\" : \"x y\"\n}");
    spaced.replace(spaced.find(R"(["wood","lake"])"), 15, R"(["wood",5])");
    EntityProfile entity;
    ASSERT_TRUE(readProfileEntity(spaced, entity));
    EXPECT_EQ(text(entity.getJsonData()), R"({"a":[1,2],"b":"x y"})");
    ASSERT_EQ(entity.getTags().size(), 2u);
    EXPECT_EQ(text(entity.getTags()[0]), "wood");
    EXPECT_EQ(text(entity.getTags()[1]), "");
}

// A copy owns its own storage record: the URLs outlive the entity copied, and assignment replaces the record.
TEST_F(EntityRecordsTest, CopiesOwnTheirExtendedStorage)
{
    auto first = std::make_unique<EntityProfile>();
    ASSERT_TRUE(readProfileEntity(entityRecordJson().dump(), *first));
    const EntityProfile copy(*first);
    EntityProfile assigned;
    assigned = *first;
    EXPECT_NE(EntityServiceProxy::getExtendedStorageInfo(copy), EntityServiceProxy::getExtendedStorageInfo(*first));
    first.reset();
    EXPECT_EQ(text(EntityServiceProxy::getExtendedStorageInfo(copy)->getUrl), "https://storage.example/get");
    EXPECT_EQ(text(EntityServiceProxy::getExtendedStorageInfo(assigned)->deleteUrl), "https://storage.example/delete");
    assigned = EntityProfile();
    EXPECT_EQ(EntityServiceProxy::getExtendedStorageInfo(assigned), nullptr);
}

// A space entity has no profile or editable flag, and an empty date leaves its date unset.
TEST_F(EntityRecordsTest, ASpaceEntityNeedsNoProfile)
{
    nlohmann::json body = entityRecordJson();
    body.erase("profileId");
    body.erase("editable");
    body["lastModified"] = "";
    EntitySpace entity;
    ASSERT_TRUE(EntityServiceProxy::parseJson(entity, Json(body.dump().c_str())));
    EXPECT_EQ(text(entity.getName()), "cabin");
    EXPECT_FALSE(entity.getLastModified().isValid());
    EXPECT_EQ(entity.getExtendedStorageProvider(), ExtendedStorageProvider::S3);
}

TEST_F(EntityRecordsTest, TextForms)
{
    corservices::Vector<String> tags;
    tags.push_back(String("a"));
    tags.push_back(String("b"));
    const corservices::EntityCreation creation(String("house"), String("cabin"), String("{}"), tags,
                                               corservices::SpaceId());
    EXPECT_EQ(text(creation.m_jsonData), "{}") << "the third argument is the JSON data";
    corservices::StringStream stream;
    stream << creation;
    EXPECT_NE(text(stream.getContent()).find("Type(house), Name(cabin), SpaceId("), std::string::npos);
    EXPECT_NE(text(stream.getContent()).find("), Tags(a, b), JsonData({})"), std::string::npos);

    EntityProfile entity;
    ASSERT_TRUE(readProfileEntity(entityRecordJson().dump(), entity));
    corservices::StringStream profile;
    profile << entity;
    EXPECT_NE(text(profile.getContent()).find("Tags(wood, lake), JsonData({\"rooms\":3}), hasExtendedStorage(true)"),
              std::string::npos)
        << text(profile.getContent());
}

}  // namespace
