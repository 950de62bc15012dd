// The inventory panel's fixed list of tab names, in order, as far as the game logic's tab
// statistics read it. The inventory panel fills it; until then it is empty.
#pragma once

#include <string>
#include <vector>

const std::vector<std::string>& GetInventoryTabNames();
