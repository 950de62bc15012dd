// The process-wide choice of the ad kit; see AdKit.h.
#include "platform/ads/AdKit.h"
#include "platform/ads/HeadlessAdKit.h"

namespace platform::ads {

namespace {

// Never destroyed: a game may still stop the kit from other objects' destructors at exit.
IAdKit& HeadlessKit()
{
    static HeadlessAdKit* kit = new HeadlessAdKit;
    return *kit;
}

IAdKit* g_installedKit = nullptr;

}  // namespace

IAdKit& GetAdKit() { return g_installedKit ? *g_installedKit : HeadlessKit(); }

IAdKit* InstallAdKit(IAdKit* kit)
{
    IAdKit* previous = g_installedKit;
    g_installedKit = kit;
    return previous;
}

}  // namespace platform::ads
