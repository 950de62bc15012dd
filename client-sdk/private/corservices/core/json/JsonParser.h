// JSON text to node trees. The grammar is the published one read leniently: literals are matched by prefix, a
// leading zero is skipped, an unterminated string at the end of the text is accepted, bytes 1-32 count as blanks,
// and UTF-8 passes through unchecked. Text after the first value is ignored unless asked otherwise. Nesting deeper
// than JsonMaxNestingDepth arrays and objects is refused, so no reply can exhaust the stack, and so is a text of
// more than JsonMaxNodesPerParse values, members and elements, so no reply of small values ("[0,0,...]") can take
// the process's memory: each is a 64-byte node.
#pragma once

#include "corservices/core/json/cJSON.h"

#include <cstdint>

namespace corservices {

inline constexpr int JsonMaxNestingDepth = 128;
// 128 MiB of nodes at most while the parse runs; a reply of ordinary records (profiles with their stats) at the
// HTTP layer's default body limit of 16 MiB needs about 900,000.
inline constexpr std::uint32_t JsonMaxNodesPerParse = 1u << 21;

// The tree of the first value of the text, or null (nothing kept) when it does not parse.
cJSON* cJSON_Parse(const char* text);
// As cJSON_Parse; `returnParseEnd` receives the position behind the value, and with `requireNullTerminated` only
// blanks may follow it.
cJSON* cJSON_ParseWithOpts(const char* text, const char** returnParseEnd, int requireNullTerminated);
// Where the calling thread's last parse failed; null after a parse that succeeded.
const char* cJSON_GetErrorPtr();
// Whether a parse on the calling thread refused its text for holding more than JsonMaxNodesPerParse values since
// the last call, which clears it: a reply too large is told from one that is not JSON by it.
bool takeJsonBudgetRefusal();

}  // namespace corservices
