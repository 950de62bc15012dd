/*
 * Replays a purchase sequence read from ZZ_SEQ against a ledger host and its platform model,
 * printing each result; it asserts nothing, so the outcome is only in the output.
 */
#include "tests/support/engine/HeadlessTest.h"
#include "tests/support/game/PurchaseLedgerHost.h"
#include <gtest/gtest.h>
#include <cstdio>
#include <cstdlib>
namespace {
class ZzDebugTest : public testsupport::HeadlessTest {};
TEST_F(ZzDebugTest, Play)
{
    using S = testsupport::PurchaseStep;
    const char* env = std::getenv("ZZ_SEQ");
    if (!env) return;
    std::vector<testsupport::PurchaseEvent> seq;
    // "3:1,4:0" gives steps 3 and 4 with 1 and 0; a malformed entry ends the parsing but keeps
    // those before it.
    for (const char* p = env; *p; ) { int st = 0, wh = 0; int n = 0; if (std::sscanf(p, "%d:%d%n", &st, &wh, &n) < 2) break; seq.push_back({static_cast<S>(st), static_cast<uint8_t>(wh)}); p += n; while (*p == ',') ++p; }
    testsupport::PurchasePlatformModel platform({"hx_vitka_gem_rain", "hx_vitka_gem_bag", "hx_vitka_gem_chest"});
    testsupport::PurchaseLedgerHost host(platform);
    // The first non-empty result ends the replay.
    for (auto& e : seq) { std::string f = host.Play(e); std::printf("== %s -> %s\n", platform.Describe(e).c_str(), f.c_str()); if (!f.empty()) break; }
    // Runs even after a replay that ended early.
    if (std::getenv("ZZ_SETTLE")) std::printf("== settle -> %s\n", host.Settle().c_str());
    std::printf("%s\n", m_system.DebugOutput().Text().c_str());
}
}
