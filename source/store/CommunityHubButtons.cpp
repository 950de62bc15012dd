/*
 * Handles clicks on community hub elements. A click handler first fetches its entity through
 * ClickedEntity, which gives null while another window has priority, and then acts on the entity's
 * name and on variables stored on it. The tile handlers share SelectCommunityHubItem, which
 * records the tile's name in the hub state and moves the highlight before any link is offered.
 * Depending on the element, a click ends in a server request, a dialog answer, a world join or a
 * link prompt, with tracking packets sent along the way.
 */
#include "source/store/CommunityHubButtons.h"

#include "engine/core/BaseApp.h"
#include "engine/core/Entity.h"
#include "engine/core/VariantList.h"
#include "engine/gui/EntityAccessors.h"
#include "engine/gui/EntityAnimation.h"
#include "engine/util/TextUtils.h"
#include "source/App.h"
#include "source/avatar/NetAvatar.h"
#include "source/dialogs/DialogAnswer.h"
#include "source/dialogs/DialogButtonHandler.h"
#include "source/dialogs/DialogRows.h"
#include "source/hud/PopUpMenu.h"
#include "source/hud/TrackHandlerComponent.h"
#include "source/hud/WorldSelectMenu.h"
#include "source/session/GameLogicComponent.h"
#include "source/store/CommunityHubMenu.h"
#include "source/store/CommunityHubPopUp.h"
#include "source/store/MenuSheets.h"
#include "source/store/ServerTextAction.h"

namespace {

constexpr const char* kHubSelectionSheet = "interface/large/store_buttons.hxtex";

Entity* FindUnderRootForHub(const char* name)
{
    Entity* root = GetEntityRoot();
    return root ? root->GetEntityByName(name) : nullptr;
}

// The clicked entity; null while a confirmation (or, with `popUpToo`, a pop-up) is open.
Entity* ClickedEntity(VariantList* list, bool popUpToo)
{
    if (!list || FindUnderRootForHub("ConfirmMenu") || (popUpToo && IsPopUpStanding()))
        return nullptr;
    return list->Get(1).GetEntity();
}

NetAvatar* LocalPlayer()
{
    GameLogicComponent* logic = GetGameLogic();
    return logic ? logic->GetLocalPlayer() : nullptr;
}

void Track(const std::string& text)
{
    App* app = GetExistingApp();
    if (TrackHandlerComponent* tracker = app ? app->GetTrackHandler() : nullptr)
        tracker->HandleTrackPacket(text);
}

std::string TrackingStart(const char* eventName, const NetAvatar& player)
{
    // For \"hubinfluencers\" and user id 42 this gives the lines \"eventType|0\",
    // \"eventName|hubinfluencers\" and \"bramid|42\". The closing line break lets callers append
    // their own lines directly.
    return std::string("eventType|0\neventName|") + eventName + "\nbramid|" + std::to_string(player.m_userID) + "\n";
}

bool HasLinkConsent()
{
    App* app = GetExistingApp();
    const uint32_t consent = app ? app->GetConsentState() : App::kConsentUnset;
    // Only these two states refuse a link. The unset state, which is also assumed when there is no
    // app, lets it through.
    return consent != App::kConsentDeclined && consent != App::kConsentChildUS;
}

void SendPageRequest(const std::string& page) { SendServerTextAction("action|communitytabs\ntype|" + page + "\n"); }

// The hub's tile highlight over the clicked tile; false when its picture cannot be loaded.
bool HighlightTile(Entity* tile)
{
    // The tile must have a parent; SelectCommunityHubItem checks that before calling.
    Entity* parent = tile->GetParent();
    for (Entity* child : parent->GetChildren()) {
        if (child->GetName() == "SelectedOverlay") {
            // Renamed before it fades, because it stays among the children meanwhile and a search
            // for \"SelectedOverlay\" must find the new highlight.
            child->SetName("OldCrap");
            FadeOutAndKillEntity(child, true, 400, 0, GetTiming());
            break;
        }
    }
    const std::string path = ResolveMenuFile(kHubSelectionSheet);
    if (!LoadMenuSheet(path, 256, 128))
        return false;
    // Placed at the tile's midpoint: a tile at (10, 20) of size 100 by 60 puts it at (60, 50).
    Entity* highlight =
        CreateMenuSheetEntity(parent, "SelectedOverlay", path, GetPos2DEntity(tile) + GetSize2DEntity(tile) / 2.0f, false);
    if (!highlight)
        return false;
    SetAlignmentEntity(highlight, 1);
    SetScale2DEntity(highlight, GetScale2DEntity(tile));
    FadeInEntity(highlight, false, 300, 0, 1.0f, GetTiming());
    return true;
}

// The tile selection shared by tutorial and influencer tiles; the page entity, or null when the
// selection ends before the link.
Entity* SelectCommunityHubItem(VariantList* list, Entity** clicked)
{
    Entity* tile = ClickedEntity(list, true);
    if (!tile)
        return nullptr;
    // Recorded before the remaining checks, so the selection is remembered even when no link
    // follows.
    GetCommunityHubState().currentPage = tile->GetName();
    if (!tile->GetParent())
        return nullptr;
    Entity* page = GetCommunityHubPage();
    if (!page || !HighlightTile(tile))
        return nullptr;
    *clicked = tile;
    // `clicked` is set only on this path, so callers must test the page before they touch the
    // tile.
    return page;
}

}  // namespace

void OnCommunityTabButton(VariantList* list)
{
    Entity* tab = ClickedEntity(list, true);
    if (!tab)
        return;
    const std::string name = tab->GetName();
    GetCommunityHubState().currentPage = name;
    // The two tests do not overlap for ordinary names: \"communityworlds_1\" does not contain
    // \"community_\", because a \"w\" follows \"community\".
    if (StringContains(name, "community_"))
        SendPageRequest(name);
    if (StringContains(name, "communityworlds_"))
        SendPageRequest(name);
}

void OnCommunityLinkButton(VariantList* list, CommunityLinkKind kind)
{
    Entity* button = ClickedEntity(list, false);
    if (!button || !StringStartsWith(button->GetName(), "_button_"))
        return;
    // The dialog answer carries the name without its prefix: \"_button_shop\" is sent as
    // \"buttonClicked|shop\".
    std::string bare = button->GetName();
    StringReplaceAll("_button_", "", &bare);
    const std::string url = button->GetVar("url")->GetString();
    const std::string prompt = button->GetVar("urlPrompt")->GetString();
    // A server dialog's button sits in a row of the dialog's list.
    Entity* content = DialogListOf(button);
    if (url.empty()) {
        // Without an address the click answers the surrounding dialog; a button outside a dialog
        // list does nothing here.
        if (content && content->GetParent()) {
            AppendDialogEmbedData(content, "buttonClicked|" + bare + "\n");
            CommunityHubSendDialogReturn(content);
        }
        return;
    }
    NetAvatar* player = LocalPlayer();
    if (url == "OPENWORLD" && player) {
        // The two hub lists report under different event names; a button of kind Dialog joins its
        // world without a tracking packet.
        if (kind == CommunityLinkKind::Featured)
            Track(TrackingStart("hubfeatureworlds", *player) + "link|^^" + prompt + "\n");
        else if (kind == CommunityLinkKind::WorldOfTheDay)
            Track(TrackingStart("hubcommunityworldsmenulink", *player) + "tab|^^wotd\nlink|^^" + prompt + "\n");
        // `prompt` is a copy of the button's text, so closing the menu afterwards does not affect
        // it.
        JoinWorld(prompt);
        KillCommunityHubMenu();
        return;
    }
    OpenDialogWebAddress(button, url, prompt, true);
}

void OnCommunityFeaturedWorldButton(VariantList* list) { OnCommunityLinkButton(list, CommunityLinkKind::Featured); }

void OnCommunityWorldOfTheDayButton(VariantList* list)
{
    OnCommunityLinkButton(list, CommunityLinkKind::WorldOfTheDay);
}

void OnCommunityBramtorialSelected(VariantList* list)
{
    Entity* tile = nullptr;
    Entity* page = SelectCommunityHubItem(list, &tile);
    NetAvatar* player = LocalPlayer();
    if (!page || !GetGameLogic() || !FindUnderRootForHub("CommunityHubMenu") || !player)
        return;
    const std::string url = page->GetVar("URL")->GetString();
    if (url.empty())
        return;
    // The click is tracked before consent is looked at, so it counts even when no pop-up follows.
    // The influencer handler checks consent first and tracks only links it goes on to offer.
    Track(TrackingStart("hubbramtorials", *player) + "link|^^" + tile->GetVar("displayName")->GetString() + "\n");
    if (HasLinkConsent())
        CreatePopUpMenuForHubLink(page->GetVar("description")->GetString(), url);
}

void OnCommunityInfluencerSelected(VariantList* list)
{
    Entity* tile = nullptr;
    Entity* page = SelectCommunityHubItem(list, &tile);
    if (!page)
        return;
    // The selection has already drawn its highlight by now, so without the hub menu it is taken
    // away again at once, with no fade.
    if (!FindUnderRootForHub("CommunityHubMenu")) {
        if (Entity* highlight = tile->GetParent()->GetEntityByName("SelectedOverlay"))
            highlight->TagForDeletion();
        return;
    }
    const std::string url = page->GetVar("URL")->GetString();
    if (url.empty() || !HasLinkConsent())
        return;
    const std::string displayName = tile->GetVar("displayName")->GetString();
    if (NetAvatar* player = LocalPlayer())
        Track(TrackingStart("hubinfluencers", *player) + "link|^^" + displayName + "\n");
    // The address and description come from the page entity, while the display name comes from the
    // clicked tile.
    CreateCommunityHubPopUp(FindUnderRootForHub("CommunityHubContainer"), page->GetVar("description")->GetString(), url,
                            "cancel", "Cancel", "url", "Launch", displayName);
}

void CommunityHubSendDialogReturn(Entity* content) { GenericDialogSendReturn(content); }
