// The console part of a game configuration. This build runs on no console, so it carries nothing; it keeps the
// configuration's constructor the same on every platform.
#pragma once

#include <corservices/Export.h>

namespace corservices {

struct CORSERVICES_API GameConfigConsole {
    GameConfigConsole& operator=(const GameConfigConsole&) { return *this; }
    GameConfigConsole& operator=(GameConfigConsole&&) { return *this; }
};

}  // namespace corservices
