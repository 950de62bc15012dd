// The rows of the server-callable functions' floods, one for each function the dispatchers' tables
// name (GameLogicFunctionFloodTest.cpp, AvatarFunctionFloodTest.cpp): the arguments that make each
// function do real work and what must be there first, for the other tests that call every function.
#pragma once

#include "tests/support/game/ServerFunctionFlood.h"

#include <vector>

std::vector<testsupport::FloodRow> GameLogicFunctionRows();
std::vector<testsupport::FloodRow> AvatarFunctionRows();
