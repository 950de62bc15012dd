// The elements of the store's pages, built into the store's "scroll_child" (tab buttons into the tab
// bar) at the parser's cursor, which each builder moves on: item buttons in three columns (tabbed
// layout) or two (classic), banners, big banners with a text, image buttons and labels placed on
// another element. Every button reports its press to OnStoreButtonSelected. An image that cannot be
// loaded is reported on the in-game console as "Error loading %s" and its element left out.
#pragma once

#include "source/store/StoreMarkup.h"

#include <cstdint>
#include <string>

class Entity;

Entity* AddStoreItemButton(Entity* scrollChild, StoreLayout& layout, const StoreItemFields& item);
void AddStoreBanner(Entity* scrollChild, StoreLayout& layout, const std::string& imageFile, int32_t frameX,
                    int32_t frameY);
void AddStoreBigBanner(Entity* scrollChild, StoreLayout& layout, const std::string& imageFile, int32_t frameX,
                       int32_t frameY, const std::string& text);
// `link` is a web address or "flag_frames:across,down,column,row"; `prompt` a prompt or
// "flag_surfsize:width,height".
Entity* AddStoreImageButton(Entity* scrollChild, StoreLayout& layout, const std::string& name,
                            const std::string& imageFile, const std::string& link, const std::string& prompt);
// A label placed on the element "target" of the settings ("key:value;..."); null without it.
Entity* AddStoreLabel(Entity* scrollChild, const std::string& text, const std::string& settings);
Entity* AddStoreTabButton(Entity* tabBar, StoreLayout& layout, const std::string& name, const std::string& displayName,
                          const std::string& imageFile, const std::string& description, int32_t frameX, int32_t frameY,
                          int32_t gemCost, int32_t vCost, const std::string& textOverlay);

// Scales the entity to the width (height), its height (width) following the aspect ratio.
void ScaleEntityToWidth(Entity* entity, float width);
void ScaleEntityToHeight(Entity* entity, float height);
// A text label with the font and scale that make a line `pixels` high, or the text fit `width`.
Entity* AddLabelOfLineHeight(Entity* parent, const std::string& name, const CL_Vec2<float>& pos,
                             const std::string& text, float pixels);
Entity* AddLabelOfWidth(Entity* parent, const std::string& name, const CL_Vec2<float>& pos, const std::string& text,
                        float width);
