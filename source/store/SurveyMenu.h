// The survey request: the server may ask for a survey screen, which is an empty hook in this
// client; the request is accepted and changes nothing.
#pragma once

#include <string>

class Entity;

// "OnSurveyRequest": hands the text to CreateSurveyMenu with "WorldSpecificGUI" (null when missing).
void HandleSurveyRequest(const std::string& text);
// Builds nothing and returns null.
Entity* CreateSurveyMenu(Entity* parent, const std::string& text);
