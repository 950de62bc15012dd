// Credentials masked in texts bound for the log: JSON members, header lines and URL parameters.
#include "corservices/core/log/SecretMask.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

namespace corservices {
namespace {

TEST(SecretMask, NamesThatMarkCredentials)
{
    const struct {
        const char* name;
        bool secret;
    } cases[] = {
        {"ticket", true},       {"sessionTicket", true}, {"Password", true},    {"passwd", true},
        {"clientSecret", true}, {"access_token", true},  {"Authorization", true}, {"credentials", true},
        {"sessionKey", true},   {"key", true},           {"API-KEY", true},     {"profileId", false},
        {"keyboard", false},    {"message", false},      {"ke", false},         {"", false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(isSecretName(c.name, std::strlen(c.name)), c.secret) << c.name;
}

TEST(SecretMask, MaskedForms)
{
    const struct {
        const char* text;
        const char* masked;
    } cases[] = {
        // JSON members: strings (escapes included), numbers and literals; nested objects are walked.
        {R"({"ticket":"ew0KICAiYWxnIjo","profileId":"p1"})", R"({"ticket":"***","profileId":"p1"})"},
        {R"({ "password" : "a\"b,c" , "n": 1})", R"({ "password" : "***" , "n": 1})"},
        {R"({"pin":1,"secretCode":1234,"token":null})", R"({"pin":1,"secretCode":"***","token":"***"})"},
        {R"({"session":{"sessionKey":"k1"},"keys":["ticket"]})",
         R"({"session":{"sessionKey":"***"},"keys":["ticket"]})"},
        {R"({"ticket":{"value":"x"}})", R"({"ticket":{"value":"x"}})"},
        {R"({"ticket":"unterminated)", R"({"ticket":"***")"},
        {R"("ticket":)", R"("ticket":)"},
        // Header lines.
        {"Content-Type: application/json\r\nAuthorization: Cor_v1 t=abc\r\nX: y",
         "Content-Type: application/json\r\nAuthorization: ***\r\nX: y"},
        // URL and form parameters.
        {"https://h/x?ticket=abc&profileId=1", "https://h/x?ticket=***&profileId=1"},
        {"user=me&password=hunter2", "user=me&password=***"},
        {"sent password=hunter2 today", "sent password=*** today"},
        {R"(login ticket="a b" done)", "login ticket=*** done"},
        // Nothing to mask.
        {"Error number: 7", "Error number: 7"},
        {"", ""},
    };
    for (const auto& c : cases)
        EXPECT_STREQ(maskSecrets(String(c.text)).getUtf8(), c.masked) << c.text;
}

}  // namespace
}  // namespace corservices
