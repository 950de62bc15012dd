// Text helpers for messages that name a source file or a function.
#pragma once

#include <corservices/core/containers/BasicString.h>
#include <corservices/core/types/String.h>

namespace corservices::Debug {

// The last part of `path` split at every "\" and "/" ("a/b\c.src" gives "c.src", "dir/" gives "dir").
String getFileName(const String& path);
// The part of `path` from the folder `root` on, with "/" separators ("D:\x\src\core\a.src" and "src" give
// "src/core/a.src"); empty when `path` holds no such folder.
String getFileNameEx(const String& path, const String& root);

// The bare function name of a qualified name or a full signature ("corservices::ClockServer::syncTime" and
// "bool corservices::ClockServer::syncTime(const DateTime&)" give "syncTime").
String getWhereTxt(const String& functionText);
// The component before the last "::" ("ClockServer" in "corservices::ClockServer::syncTime"); empty without "::".
BasicString<char> parseClassName(const BasicString<char>& functionText);
// The text after the last "::", cut before the last "(" ("getApplicationId" in
// "corservices::ConfigurationClient::getApplicationId"); empty without "::".
BasicString<char> parseMethodName(const BasicString<char>& functionText);

}  // namespace corservices::Debug
