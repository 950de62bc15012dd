// The key translation table; see KeyTranslation.h.
#include "engine/platform/KeyTranslation.h"

namespace {

struct KeyTranslation {
    uint32_t virtualKey;
    uint32_t engineKey;
};

constexpr KeyTranslation kKeyTable[] = {
    {27, 500000},  {38, 500004},  {40, 500005},  {37, 500006},  {39, 500007},
    {16, 500011},  {17, 500013},  {112, 500019}, {113, 500020}, {114, 500021},
    {115, 500022}, {116, 500023}, {117, 500024}, {118, 500025}, {119, 500026},
    {120, 500027}, {121, 500028}, {122, 500029}, {123, 500030},
};

}  // namespace

uint32_t TranslateVirtualKey(uint32_t virtualKey)
{
    for (const KeyTranslation& entry : kKeyTable) {
        if (entry.virtualKey == virtualKey)
            return entry.engineKey;
    }
    return virtualKey;
}

uint32_t EngineKeyToVirtualKey(uint32_t engineKey)
{
    for (const KeyTranslation& entry : kKeyTable) {
        if (entry.engineKey == engineKey)
            return entry.virtualKey;
    }
    return engineKey;
}
