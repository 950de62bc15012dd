// What the GUI components reach of the game above the engine: the game session's reading of chat
// lines, the HUD's chat log and tab row, the options menu the resolution menu returns to, whether a
// newer screen stands over a button's, whether a screen of the game hides an entity, and a few services of
// the game's application object. The game attaches them at start-up and detaches them at shutdown.
// Without them the GUI falls back to the neutral answers given at each, so the components (and their
// tests) run on the engine alone. Game thread only.
#pragma once

#include "engine/core/Message.h"

#include <cstdint>
#include <string>

class Entity;

struct GuiGameLink {
    // The channel flag of a received chat or message line and the text to show for it.
    uint32_t (*parseChatLine)(const std::string& line, std::string* shown) = nullptr;
    // Shows a line in the in-game chat log.
    void (*printToChatLog)(const std::string& text) = nullptr;
    // Takes the chat tab row down when it has buttons.
    void (*removeChatTabsIfAny)() = nullptr;
    // Rebuilds the options menu: item 0 the from-main-menu flag.
    StaticFunction returnToOptionsMenu = nullptr;
    // Whether a newer screen stands over the screen `entity` is part of, which then takes no keys.
    bool (*isUnderANewerScreen)(Entity* entity) = nullptr;
    // The chat channels the player chose to see in the "Custom" chat tab.
    uint32_t (*getClientChatFlags)() = nullptr;
    // The path a resource file is read from.
    std::string (*resolveFilePath)(const std::string& name) = nullptr;
    // The room kept free at the left screen edge, in pixels.
    float (*getLeftUIOffset)() = nullptr;
    // Whether a screen the game put over its world hides the entity (a part of the HUD behind it).
    bool (*isBehindAScreen)(const Entity* entity) = nullptr;
};

void AttachGuiToGame(const GuiGameLink& link);
void DetachGuiFromGame();

// Without the game: every line counts as one without a channel tag (64) and shows as it came.
uint32_t ParseChatLineForGui(const std::string& line, std::string* shown);
// Without the game the line goes to the log only.
void PrintToChatLog(const std::string& text);
// Without the game there is no tab row to take down.
void RemoveChatTabsForGui();
// Null without the game.
StaticFunction GetReturnToOptionsMenu();
// False without the game.
bool IsUnderANewerScreenForGui(Entity* entity);
// Every channel without the game.
uint32_t GetClientChatFlagsForGui();
// The program folder without the game.
std::string ResolveFilePathForGui(const std::string& name);
// 0 without the game.
float GetLeftUIOffsetForGui();
// False without the game.
bool IsBehindAScreenForGui(const Entity* entity);
