// The web pages the front-end menus offer (the legal documents, support and the product's pages):
// each address is a setting of the client with a default, and a page is offered through the
// pop-up that asks first; its Launch button opens only http(s) addresses in the system's browser.
#pragma once

#include <cstddef>
#include <string>

class Entity;

// One link button of a menu: the pop-up's question and the setting that holds the page's address.
struct FrontEndPageLink {
    const char* button;
    const char* question;
    const char* setting;
};

// The text kept in the App's setting `setting`, or `fallback` when it is unset or there is no App.
std::string GetFrontEndSetting(const std::string& setting, const std::string& fallback);
// The address kept in `setting`, or that page's default address.
std::string GetFrontEndPageAddress(const std::string& setting);
// Opens the pop-up on `parent` for the link of `links` named `buttonName`; false when no link has
// that name. Nothing is opened while another pop-up is open. `launchFirst` puts the "url" button
// before "cancel", as the legal menu has them.
bool OfferFrontEndPage(Entity* parent, const std::string& buttonName, const FrontEndPageLink* links, size_t count,
                       bool launchFirst);
