// The community hub's mark-up: one command a line, fields split at "|". The content parser fills the
// hub's scroll area with world-of-the-day, tutorial-video, influencer and featured-world buttons and
// the welcome image, flowing image elements in two columns, and sets the description, the Back
// target and the current page; the tab parser fills the tab bar. Each ignores the other's commands
// and every line it does not know; a builder line with too few fields is skipped with a log line
// naming its command, and a line is never read past its fields. A page builds at most
// kHubMaxElements elements.
#pragma once

#include "engine/core/CL_Vec2.h"

#include <cstdint>
#include <span>
#include <string>

class Entity;
struct MarkupNumber;
class VariantList;

inline constexpr int kHubMaxElements = 500;

// Where the next element goes, and the width of a row (capped at 1,200 on screens wider than that by
// every image builder).
struct HubLayout {
    CL_Vec2<float> cursor{5.0f, 5.0f};
    CL_Vec2<float> wrapArea;
};

struct HubImageFields {
    std::string name;
    std::string displayName;
    std::string imageFile;
    std::string description;
    int32_t frameX = 0;
    int32_t frameY = 0;
};

void CommunityHubParseMarkup(Entity* menu, const std::string& markup);
// Every number the hub's parsers take from the mark-up.
std::span<const MarkupNumber> GetCommunityHubMarkupNumbers();
void CommunityHubParseTabs(Entity* tabBar, const std::string& markup);

// A framed text button "_button_" + name below the cursor; null when it cannot be made.
Entity* AddCommunityTextButton(Entity* parent, CL_Vec2<float>* cursor, const std::string& name,
                               const std::string& label, const std::string& url, const std::string& urlPrompt,
                               void (*handler)(VariantList*));
// The world-of-the-day button; `target` is the world name (for an "OPENWORLD" name) or its "URL".
Entity* AddOpenWorldButtons(Entity* parent, HubLayout& layout, const HubImageFields& fields, const std::string& target);
Entity* AddCommunityImageButton(Entity* parent, HubLayout& layout, const HubImageFields& fields,
                                void (*handler)(VariantList*));
Entity* AddCommunityWelcomeImage(Entity* parent, HubLayout& layout, const HubImageFields& fields);
Entity* AddCommunityTabButton(Entity* parent, CL_Vec2<float>* cursor, const HubImageFields& fields, int32_t gemCost,
                              int32_t vCost, const std::string& textOverlay);
void SelectCommunityTab(Entity* tab);
// The scale at which `text` in the font is `width` wide; 1 without a font or for text of no width.
float FitFontScaleToWidth(uint32_t fontId, const std::string& text, float width);
