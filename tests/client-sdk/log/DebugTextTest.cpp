// File names and function names cut down for messages.
#include "corservices/core/log/Debug.h"

#include <gtest/gtest.h>

#include <string>

namespace {

namespace Debug = corservices::Debug;
using corservices::BasicString;
using corservices::String;

TEST(DebugText, FileNameIsTheLastPartOfThePath)
{
    const struct {
        const char* path;
        const char* name;
    } cases[] = {
        {"a/b\\c.src", "c.src"}, {"dir/", "dir"}, {"", ""}, {"plain.src", "plain.src"}, {"//\\", ""},
        {"C:\\work\\jobs\\jobFoo.src", "jobFoo.src"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(std::string(Debug::getFileName(String(c.path)).getUtf8()), c.name) << c.path;
}

TEST(DebugText, FileNameFromTheRootFolderOn)
{
    const struct {
        const char* path;
        const char* root;
        const char* result;
    } cases[] = {
        {"D:\\x\\src\\core\\a.src", "src", "src/core/a.src"},
        {"/home/x/src/core/a.src", "src", "src/core/a.src"},
        {"/home/x/core/a.src", "src", ""},
        // The folder's name must be followed by a separator: "srcs" is not "src".
        {"/home/srcs/x/src/a.src", "src", "src/a.src"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(std::string(Debug::getFileNameEx(String(c.path), String(c.root)).getUtf8()), c.result) << c.path;
}

TEST(DebugText, WhereTextIsTheBareFunctionName)
{
    const struct {
        const char* text;
        const char* where;
    } cases[] = {
        {"corservices::ClockServer::syncTime", "syncTime"},
        {"bool corservices::ClockServer::syncTime(const corservices::DateTime &)", "syncTime"},
        {"void f(int)", "f"},
        {"plain", "plain"},
        {"", ""},
        {"corservices::X::(anonymous)", ""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(std::string(Debug::getWhereTxt(String(c.text)).getUtf8()), c.where) << c.text;
}

TEST(DebugText, ClassAndMethodNames)
{
    const struct {
        const char* text;
        const char* className;
        const char* methodName;
    } cases[] = {
        {"corservices::ClockServer::syncTime", "ClockServer", "syncTime"},
        {"bool corservices::ClockServer::syncTime(int)", "ClockServer", "syncTime"},
        {"corservices::ConfigurationClient::getApplicationId", "ConfigurationClient", "getApplicationId"},
        {"ClockServer::syncTime", "ClockServer", "syncTime"},
        {"void ClockServer::syncTime()", "ClockServer", "syncTime"},
        {"syncTime", "", ""},
        {"", "", ""},
        {"::", "", ""},
    };
    for (const auto& c : cases) {
        const BasicString<char> text(c.text);
        EXPECT_EQ(std::string(Debug::parseClassName(text).c_str()), c.className) << c.text;
        EXPECT_EQ(std::string(Debug::parseMethodName(text).c_str()), c.methodName) << c.text;
    }
}

}  // namespace
