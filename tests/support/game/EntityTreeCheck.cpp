// The whole-tree check; see EntityTreeCheck.h.
#include "tests/support/game/EntityTreeCheck.h"

#include "engine/core/Entity.h"
#include "engine/core/Variant.h"

#include <algorithm>
#include <initializer_list>
#include <vector>

namespace testsupport {

namespace {

// What the HUD bar builds at the fixture's protocol (the events button comes with protocol 36), and
// whether its first-time look leaves the item out.
struct HudBarItem {
    const char* name;
    bool firstTimeLeavesOut;
};
constexpr HudBarItem kHudBarItems[] = {{"AddMainMenuControlsBG", false}, {"MENU", false}, {"CHAT", false},
                                       {"FRIENDS", false},               {"EVENTS", false}, {"GemTouch", true},
                                       {"BuxEnt", true}};

// The live children of `parent` named `name` (those tagged for deletion are as good as gone), read
// from the list itself whatever its length.
std::vector<Entity*> ChildrenNamed(Entity* parent, const std::string& name)
{
    std::vector<Entity*> found;
    if (!parent)
        return found;
    for (Entity* child : parent->GetChildren()) {
        if (!child->IsTaggedForDeletion() && child->GetName() == name)
            found.push_back(child);
    }
    return found;
}

Entity* OnlyChildNamed(Entity* parent, const std::string& name)
{
    const std::vector<Entity*> found = ChildrenNamed(parent, name);
    return found.size() == 1 ? found.front() : nullptr;
}

// The bar's first-time look, for a first-time user or under the tutorial's start pop-up: its buttons
// are hidden and the gem counter's items are left out on purpose.
bool ShowsFirstTimeLook(Entity* gameMenu)
{
    Entity* menu = OnlyChildNamed(gameMenu, "MENU");
    Variant* visible = menu ? menu->GetShared()->GetVarIfExists("visible") : nullptr;
    return visible && visible->GetType() == kVariantUint32 && visible->GetUint32() == 0;
}

bool AnyLiveEntityNamed(Entity* entity, std::initializer_list<const char*> names)
{
    if (entity->IsTaggedForDeletion())
        return false;
    for (const char* name : names) {
        if (entity->GetName() == name)
            return true;
    }
    return std::any_of(entity->GetChildren().begin(), entity->GetChildren().end(),
                       [&](Entity* child) { return AnyLiveEntityNamed(child, names); });
}

void Survey(Entity* entity, EntityTreeSurvey* survey, Entity** longestOwner)
{
    ++survey->entities;
    survey->components += entity->GetComponents().size();
    const size_t longest = std::max(entity->GetChildren().size(), entity->GetComponents().size());
    if (longest > survey->longestList) {
        survey->longestList = longest;
        *longestOwner = entity;
    }
    for (Entity* child : entity->GetChildren())
        Survey(child, survey, longestOwner);
}

}  // namespace

std::string EntityPath(const Entity* entity)
{
    std::vector<std::string> names;
    for (; entity; entity = entity->GetParent())
        names.push_back(entity->GetName());
    std::string path;
    for (auto name = names.rbegin(); name != names.rend(); ++name)
        path.append("/").append(*name);
    return path;
}

EntityTreeSurvey SurveyEntityTree(Entity* root)
{
    EntityTreeSurvey survey;
    if (!root)
        return survey;
    Entity* longestOwner = nullptr;
    Survey(root, &survey, &longestOwner);
    if (longestOwner)
        survey.longestListOwner = EntityPath(longestOwner);
    return survey;
}

::testing::AssertionResult EntityTreeIsWhole(Entity* root, bool inWorld)
{
    if (!root)
        return ::testing::AssertionFailure() << "there is no entity root";
    const EntityTreeSurvey survey = SurveyEntityTree(root);
    if (survey.longestList >= Entity::kMaxListSize) {
        return ::testing::AssertionFailure() << survey.longestListOwner << " holds a list of " << survey.longestList
                                             << " entries (" << survey.entities << " entities in the tree)";
    }
    Entity* gui = OnlyChildNamed(root, "GUI");
    if (!gui)
        return ::testing::AssertionFailure() << "\"GUI\" is missing";
    if (!inWorld)
        return ::testing::AssertionSuccess();
    Entity* gameMenu = OnlyChildNamed(OnlyChildNamed(gui, "WorldSpecificGUI"), "GameMenu");
    if (!gameMenu)
        return ::testing::AssertionFailure() << "\"GUI/WorldSpecificGUI/GameMenu\" is missing or doubled";
    // They take the bar away until they close (the help menu, the club rewards menu and the hub until
    // they have closed); none of them doubles an item.
    const bool barTakenAway =
        AnyLiveEntityNamed(gui, {"GenericDialog", "StoreMenu", "HelpMenu", "HelpMenuClosing", "CorclubMenu",
                                 "CorclubMenuClosing", "CommunityHubMenu", "CommunityHubMenuClosing"}) ||
        !ChildrenNamed(root, "PopUpMenu").empty();
    const bool firstTime = ShowsFirstTimeLook(gameMenu);
    for (const HudBarItem& item : kHudBarItems) {
        const size_t count = ChildrenNamed(gameMenu, item.name).size();
        if (count == 1 || (count == 0 && (barTakenAway || (firstTime && item.firstTimeLeavesOut))))
            continue;
        return ::testing::AssertionFailure() << "the HUD bar has " << count << " of \"" << item.name << "\""
                                             << (firstTime ? " in its first-time look" : "");
    }
    return ::testing::AssertionSuccess();
}

}  // namespace testsupport
