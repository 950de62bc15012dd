// The community buttons that server dialogs hold: framed text buttons like the dialog's own, whose
// presses the community hub's handlers answer. A plain community button without an address answers
// the dialog (which stays open), opens the world "OPENWORLD" names, or offers a web page; the three
// top-world buttons only open their world, with the tracking event of their list. Game thread only.
#pragma once

#include "engine/core/CL_Vec2.h"

#include <string>

class Entity;
class VariantList;

struct DialogCommunitySpec {
    std::string name;
    std::string caption;
    std::string url;
    std::string prompt;
};

// "_button_" + name at the cursor, which moves below it; null when it cannot be made.
Entity* AddCommunityButton(Entity* parent, CL_Vec2<float>* cursor, const DialogCommunitySpec& spec);
Entity* AddCommunityTopTodayButton(Entity* parent, CL_Vec2<float>* cursor, const DialogCommunitySpec& spec);
Entity* AddCommunityTopTotalButton(Entity* parent, CL_Vec2<float>* cursor, const DialogCommunitySpec& spec);
Entity* AddCommunityTopRatedButton(Entity* parent, CL_Vec2<float>* cursor, const DialogCommunitySpec& spec);

// The "OnButtonSelected" handlers; item 1 is the pressed button.
void OnCommunityLinkButton(VariantList* list);
void OnCommunityTopTodayButton(VariantList* list);
void OnCommunityTopTotalButton(VariantList* list);
void OnCommunityTopRatedButton(VariantList* list);
