// The ad pipeline's thread test links the ad-channel manager without the rest of the game: the manager asks for
// the application, for its consent, settings and files, and finds none, as before the game has started; the
// key-value readers it parses with have no console to warn on. The application's two functions it names are never
// reached without an application.
#include "source/App.h"
#include "source/hud/ConsoleLog.h"

#include <cstdlib>

App* GetExistingApp() { return nullptr; }

AdChannelManager* App::GetAdChannelManager() { std::abort(); }

std::string App::ResolveFilePath(const std::string&) { std::abort(); }

void ConsoleLogWarning(const char*, ...) {}
