// What a click on a community hub element does: tabs ask the server for their page; world buttons
// open their world (with the tracking event of their list), answer the dialog they sit in, or offer
// their web link after a confirmation; tutorial and influencer tiles are highlighted and offer their
// link; every handler waits while a confirmation ("ConfirmMenu") is open. Links open only with the
// player's consent and only as web pages. Game thread only.
#pragma once

class Entity;
class VariantList;

enum class CommunityLinkKind { Featured, WorldOfTheDay, Dialog };

void OnCommunityTabButton(VariantList* list);
// The link buttons' handler, for the kind of button that was clicked.
void OnCommunityLinkButton(VariantList* list, CommunityLinkKind kind);
void OnCommunityFeaturedWorldButton(VariantList* list);
void OnCommunityWorldOfTheDayButton(VariantList* list);
// The tile selections: the highlight, then the tile's link.
void OnCommunityBramtorialSelected(VariantList* list);
void OnCommunityInfluencerSelected(VariantList* list);
// Sends the dialog return of the dialog (or hub) whose content entity is `content`.
void CommunityHubSendDialogReturn(Entity* content);
