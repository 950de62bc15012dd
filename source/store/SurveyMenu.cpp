// The survey request; see SurveyMenu.h.
#include "source/store/SurveyMenu.h"

#include "engine/core/BaseApp.h"
#include "engine/core/Entity.h"

void HandleSurveyRequest(const std::string& text)
{
    // Without an entity root the parent is null, which changes nothing because CreateSurveyMenu
    // reads neither argument.
    Entity* root = GetEntityRoot();
    CreateSurveyMenu(root ? root->GetEntityByName("WorldSpecificGUI") : nullptr, text);
}

Entity* CreateSurveyMenu(Entity*, const std::string&) { return nullptr; }
