// Requests, replies and header fields as callers see them, and their printouts: what a log line may show of them.
#include "corservices/core/http/HttpBinaryEntity.h"

#include <corservices/core/http/HttpDelete.h>
#include <corservices/core/http/HttpGet.h>
#include <corservices/core/http/HttpPost.h>
#include <corservices/core/http/HttpPut.h>
#include <corservices/core/http/HttpResponse.h>
#include <corservices/core/http/HttpStreamGet.h>
#include <corservices/core/http/HttpStreamPut.h>
#include <corservices/core/memory/Allocation.h>
#include <corservices/core/types/StringStream.h>

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace corservices {
namespace {

std::string printed(const HttpRequest& request)
{
    StringStream stream;
    stream << request;
    return stream.getContent().getUtf8();
}

std::string printed(const HttpResponse& response)
{
    StringStream stream;
    stream << response;
    return stream.getContent().getUtf8();
}

SmartPtr<HttpEntity> binaryBody(const std::string& bytes)
{
    const SmartPtr<HttpEntity> body(newObject<HttpBinaryEntity>(CORSERVICES_HERE));
    const HttpEntityBuffer view = body->getWriteBuffer(0, static_cast<std::uint32_t>(bytes.size()));
    std::copy(bytes.begin(), bytes.end(), view.m_data);
    return body;
}

TEST(HttpHeaderTest, NamesMatchWithoutRegardToCaseAndAFieldIsStoredOnce)
{
    HttpHeader headers;
    headers["Content-Type"] = "application/json";
    EXPECT_TRUE(headers.contains("content-type"));
    EXPECT_EQ(headers.getValue("CONTENT-TYPE"), String("application/json"));
    headers["content-length"] = "1";
    headers["Content-Length"] = "2";
    EXPECT_EQ(headers.getCount(), 2u);
    EXPECT_EQ(headers.getValue("content-LENGTH"), String("2"));
    EXPECT_EQ(headers.getValue("Missing"), String());
    EXPECT_FALSE(headers.contains("Missing"));
    // Reading a missing field through [] adds it, empty.
    EXPECT_EQ(headers["Accept"], String());
    EXPECT_EQ(headers.getCount(), 3u);
}

TEST(HttpRequestTest, KindsGiveTheirMethodUrlAndBody)
{
    HttpHeader headers;
    headers["Cor-AppId"] = "app";
    const HttpGet get("https://host/get?x=%2F", headers);
    const HttpPost post("https://host/post", headers, "{\"a\":1}");
    HttpPut put("https://host/put", headers, "first");
    put.setBody("second");
    const HttpDelete deleteWithout("https://host/delete", headers);
    const HttpDelete deleteWith("https://host/delete", headers, "gone");
    HttpStreamContext stream;
    const HttpStreamGet streamGet("https://host/blob", stream);
    const HttpStreamPut streamPut("https://host/blob", 20000, HttpHeader(), stream);

    struct Case {
        const HttpRequest* request;
        const char* method;
        std::uint32_t bodyLength;
        HttpEntity::Kind bodyKind;
    };
    const Case cases[] = {
        {&get, "GET", 0, HttpEntity::Empty},          {&post, "POST", 7, HttpEntity::Binary},
        {&put, "PUT", 6, HttpEntity::Binary},         {&deleteWithout, "DELETE", 0, HttpEntity::Empty},
        {&deleteWith, "DELETE", 4, HttpEntity::Binary}, {&streamGet, "GET", 0, HttpEntity::Empty},
        {&streamPut, "PUT", 20000, HttpEntity::Stream},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.request->getUrl().getUtf8());
        EXPECT_EQ(c.request->getMethod(), String(c.method));
        EXPECT_EQ(c.request->getBody()->getContentLength(), c.bodyLength);
        EXPECT_EQ(c.request->getBody()->getKind(), c.bodyKind);
    }
    EXPECT_EQ(get.getUrl(), String("https://host/get?x=%2F"));
    EXPECT_EQ(post.getBodyAsString(), String("{\"a\":1}"));
    EXPECT_TRUE(streamGet.getResponseEntity().isValid());
    EXPECT_FALSE(get.getResponseEntity().isValid());
}

TEST(HttpRequestTest, ATextBodyEndsAtItsFirstZeroByte)
{
    const HttpPost post("https://host/post", HttpHeader(), String("abc\0def", 7));
    EXPECT_EQ(post.getBody()->getContentLength(), 3u);
    EXPECT_EQ(post.getBodyAsString(), String("abc"));
}

TEST(HttpRequestTest, ACloneOutlivesAndIgnoresItsOriginal)
{
    auto* original = newObject<HttpPut>(CORSERVICES_HERE, String("https://host/put"), HttpHeader(), String("body"));
    HttpRequest* copy = original->clone();
    original->addHeader("Late", "1");
    original->setBody("changed");
    deleteObject(original, CORSERVICES_HERE);
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(copy->getMethod(), String("PUT"));
    EXPECT_FALSE(copy->getHeaders().contains("Late"));
    EXPECT_EQ(copy->getBody()->getContentLength(), 4u);
    deleteObject(copy, CORSERVICES_HERE);
}

TEST(HttpRequestTest, AddHeaderReplacesAFieldWhateverTheCaseOfItsName)
{
    HttpGet get("https://host/", HttpHeader());
    get.addHeader("Authorization", "one");
    get.addHeader("authorization", "two");
    EXPECT_EQ(get.getHeaders().getCount(), 1u);
    EXPECT_EQ(get.getHeaders().getValue("Authorization"), String("two"));
}

TEST(HttpPrinterTest, ARequestIsPrintedWithItsCredentialsMasked)
{
    HttpHeader headers;
    headers["Authorization"] = "Cor_v1 t=secret-ticket";
    headers["Content-Type"] = "application/json";
    headers["Cor-Signature"] = "signature-value";
    headers["Proxy-Authorization"] = "Basic cHJveHk6c2VjcmV0";
    const HttpPost post("https://host/users?ticket=url-ticket&x=1", headers,
                        "{\"name\":\"ann\",\"password\":\"hunter2\"}");
    EXPECT_EQ(printed(post), "\n>>>> HttpRequest [BEGIN] <<<<\n"
                             "POST https://host/users?ticket=***&x=1 HTTP/1.1\n"
                             "Authorization: XXXXXXX\n"
                             "Content-Type: application/json\n"
                             "Cor-Signature: XXXXXXX\n"
                             "Proxy-Authorization: XXXXXXX\n"
                             "\n"
                             "{\"name\":\"ann\",\"password\":\"***\"}\n"
                             "\n"
                             ">>>> HttpRequest [END] <<<<\n");
}

TEST(HttpPrinterTest, ARequestBodyIsShownOnlyWhenItIsText)
{
    HttpStreamContext stream;
    const HttpGet empty("https://host/", HttpHeader());
    const HttpStreamPut streamed("https://host/", 10, HttpHeader(), stream);
    const HttpPost latin1("https://host/", HttpHeader(), "caf\xe9");
    const HttpPost text("https://host/", HttpHeader(), "caf\xc3\xa9");
    struct Case {
        const HttpRequest* request;
        const char* bodyLine;
    };
    const Case cases[] = {
        {&empty, "\n[ Body is empty ]\n"},
        {&streamed, "\n[ Body is a stream ]\n"},
        {&latin1, "\n[ Body appears to be binary ]\n"},
        {&text, "\ncaf\xc3\xa9\n"},
    };
    for (const Case& c : cases)
        EXPECT_NE(printed(*c.request).find(c.bodyLine), std::string::npos) << printed(*c.request);
}

TEST(HttpPrinterTest, AReplyIsPrintedWithItsStatusFieldsAndMaskedBody)
{
    HttpHeader headers;
    headers["Content-Type"] = "application/json";
    headers["Set-Cookie"] = "session=abc";
    const HttpResponse reply(200, headers, binaryBody("{\"ticket\":\"t-1\",\"sessionKey\":\"k-1\",\"ok\":true}"));
    EXPECT_EQ(printed(reply), "\n>>>> HttpResponse [BEGIN] <<<<\n"
                              "Status code: 200\n"
                              "Content-Type: application/json\n"
                              "Set-Cookie: XXXXXXX\n"
                              "{\"ticket\":\"***\",\"sessionKey\":\"***\",\"ok\":true}\n"
                              "\n"
                              ">>>> HttpResponse [END] <<<<\n");
    EXPECT_EQ(printed(HttpResponse(204, HttpHeader(), SmartPtr<HttpEntity>())),
              "\n>>>> HttpResponse [BEGIN] <<<<\nStatus code: 204\n---- Request body is empty ----\n\n"
              ">>>> HttpResponse [END] <<<<\n");
    EXPECT_NE(printed(HttpResponse(200, HttpHeader(), binaryBody(std::string("\x00\x01\x02", 3))))
                  .find("---- Request body is binary content ----"),
              std::string::npos);
}

TEST(HttpResponseTest, SuccessIsAStatusFrom200To299AndTheBodyReadsAsTextOnlyWhenItIsText)
{
    const std::pair<std::uint32_t, bool> statuses[] = {{0, false},   {199, false}, {200, true}, {204, true},
                                                       {299, true},  {300, false}, {404, false}, {503, false}};
    for (const auto& [status, success] : statuses)
        EXPECT_EQ(HttpResponse(status, HttpHeader(), SmartPtr<HttpEntity>()).isSuccessStatusCode(), success) << status;

    const HttpResponse text(200, HttpHeader(), binaryBody("hello"));
    EXPECT_EQ(text.getBodyAsString(), String("hello"));
    EXPECT_EQ(text.getBodySize(), 5u);
    const HttpResponse binary(200, HttpHeader(), binaryBody(std::string("a\0b", 3)));
    EXPECT_EQ(binary.getBodyAsString(), String());
    EXPECT_EQ(binary.getBodySize(), 3u);
    const HttpResponse none;
    EXPECT_EQ(none.getStatusCode(), 0u);
    EXPECT_EQ(none.getBodySize(), 0u);
}

}  // namespace
}  // namespace corservices
