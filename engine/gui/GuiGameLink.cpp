// The GUI's link to the game; see GuiGameLink.h.
#include "engine/gui/GuiGameLink.h"

#include "engine/core/Log.h"
#include "engine/platform/BaseAppPath.h"

namespace {

constexpr uint32_t kUntaggedChatChannel = 64;
constexpr uint32_t kAllChatChannels = 0xFFFFFFFF;

GuiGameLink g_link;

}  // namespace

void AttachGuiToGame(const GuiGameLink& link)
{
    g_link = link;
}

void DetachGuiFromGame()
{
    g_link = GuiGameLink();
}

uint32_t ParseChatLineForGui(const std::string& line, std::string* shown)
{
    if (g_link.parseChatLine)
        return g_link.parseChatLine(line, shown);
    *shown = line;
    return kUntaggedChatChannel;
}

void PrintToChatLog(const std::string& text)
{
    if (g_link.printToChatLog) {
        g_link.printToChatLog(text);
        return;
    }
    LogMessage("%s", text.c_str());
}

void RemoveChatTabsForGui()
{
    if (g_link.removeChatTabsIfAny)
        g_link.removeChatTabsIfAny();
}

StaticFunction GetReturnToOptionsMenu()
{
    return g_link.returnToOptionsMenu;
}

bool IsUnderANewerScreenForGui(Entity* entity)
{
    return g_link.isUnderANewerScreen && g_link.isUnderANewerScreen(entity);
}

uint32_t GetClientChatFlagsForGui()
{
    return g_link.getClientChatFlags ? g_link.getClientChatFlags() : kAllChatChannels;
}

std::string ResolveFilePathForGui(const std::string& name)
{
    return g_link.resolveFilePath ? g_link.resolveFilePath(name) : GetBaseAppPath() + name;
}

float GetLeftUIOffsetForGui()
{
    return g_link.getLeftUIOffset ? g_link.getLeftUIOffset() : 0.0f;
}

bool IsBehindAScreenForGui(const Entity* entity)
{
    return g_link.isBehindAScreen && g_link.isBehindAScreen(entity);
}
