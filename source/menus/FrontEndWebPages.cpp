// The front-end menus' web pages; see FrontEndWebPages.h.
#include "source/menus/FrontEndWebPages.h"

#include "engine/core/VariantDB.h"
#include "source/App.h"
#include "source/hud/PopUpMenu.h"

#include <algorithm>
#include <iterator>

namespace {

// Turns a pressed link button into a web address and asks the player before it is opened.
// OfferFrontEndPage finds the button's row in the caller's table, GetFrontEndPageAddress picks the
// default for that row's setting, and GetFrontEndSetting lets a value held by the App take its
// place. The pop-up then gets the address together with a "url" and a "cancel" button.
struct FrontEndPageDefault {
    const char* setting;
    const char* address;
};

// The support page's setting is the one the pop-ups track; the others are the front end's own.
constexpr FrontEndPageDefault kFrontEndPageDefaults[] = {
    {"legalDocsPageURL", "https://bramblia.example/legal"},
    {"faqPageURL", "https://bramblia.example/faq"},
    {"accountFaqPageURL", "https://bramblia.example/faq/account"},
    {"supportPageURL", "https://bramblia.example/support"},
    {"customerSupportPageURL", "https://bramblia.example/support/faq"},
    {"termsPageURL", "https://bramblia.example/terms"},
    {"privacyPageURL", "https://bramblia.example/privacy"},
    {"eulaPageURL", "https://bramblia.example/eula"},
    {"forumsPageURL", "https://bramblia.example/forums"},
    {"twitterPageURL", "https://bramblia.example/twitter"},
    {"facebookPageURL", "https://bramblia.example/facebook"},
};

constexpr int kFrontEndPopUpLayout = 0;

}  // namespace

std::string GetFrontEndSetting(const std::string& setting, const std::string& fallback)
{
    App* app = GetExistingApp();
    return app ? app->GetShared()->GetVarWithDefault(setting, VariantFromString(fallback))->GetString() : fallback;
}

std::string GetFrontEndPageAddress(const std::string& setting)
{
    const auto row = std::find_if(std::begin(kFrontEndPageDefaults), std::end(kFrontEndPageDefaults),
                                  [&](const FrontEndPageDefault& entry) { return setting == entry.setting; });
    // The table supplies only the fallback, so a setting without a row is still read from the App;
    // with neither, the result is an empty text.
    return GetFrontEndSetting(setting, row != std::end(kFrontEndPageDefaults) ? row->address : "");
}

bool OfferFrontEndPage(Entity* parent, const std::string& buttonName, const FrontEndPageLink* links, size_t count,
                       bool launchFirst)
{
    const FrontEndPageLink* link = std::find_if(links, links + count,
                                                [&](const FrontEndPageLink& entry) { return buttonName == entry.button; });
    // False tells the caller that the name is no link, so it can try other meanings:
    // LegalSummaryMenuOnButton goes on to Back and Accept only then.
    if (link == links + count)
        return false;
    // The name did belong to a link, so the answer stays true although nothing opens.
    if (!parent || IsPopUpOpen())
        return true;
    const std::string address = GetFrontEndPageAddress(link->setting);
    if (launchFirst)
        CreatePopUpMenu(parent, link->question, address, "url", "`wLaunch", "cancel", "`wCancel", false, "", "",
                        kFrontEndPopUpLayout, "");
    else
        CreatePopUpMenu(parent, link->question, address, "cancel", "`wCancel", "url", "`wLaunch", false, "", "",
                        kFrontEndPopUpLayout, "");
    return true;
}
