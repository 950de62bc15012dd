// The check that the client's entity tree is still whole after what a server sent: it walks every
// child and component list (whatever its length, where the tree's own lookups would skip a long
// one), fails on a list that has grown to the size at which the tree refuses more, and on a missing
// "GUI", game menu or HUD bar item; and it counts what it walked, for the figures of a flood.
#pragma once

#include <gtest/gtest.h>

#include <cstddef>
#include <string>

class Entity;

namespace testsupport {

struct EntityTreeSurvey {
    size_t entities = 0;
    size_t components = 0;
    // The longest child or component list and the path of the entity that holds it.
    size_t longestList = 0;
    std::string longestListOwner;
};

// "/root/GUI/..." down to `entity`.
std::string EntityPath(const Entity* entity);

// Every entity and component below `root` (the root counted), entering every list.
EntityTreeSurvey SurveyEntityTree(Entity* root);

// Fails, naming the list's path, on any list at or past the most a list may hold, and on a missing
// "GUI". In a world it also fails on a missing or doubled "GUI/WorldSpecificGUI/GameMenu", and on a
// doubled HUD bar item, and on a missing one unless a dialog, the store or a pop-up is open (they,
// and the tutorial's start pop-up, take the bar away until they close); in the bar's first-time
// look (its buttons hidden) the gem counter's items may be missing, as the bar leaves them out then.
::testing::AssertionResult EntityTreeIsWhole(Entity* root, bool inWorld);

}  // namespace testsupport
