// The customer-support page; see CustomerSupportPage.h.
#include "source/menus/CustomerSupportPage.h"

#include "engine/core/Log.h"
#include "engine/network/URLUtils.h"
#include "engine/platform/LaunchURL.h"
#include "engine/util/CountryCode.h"
#include "source/menus/FrontEndWebPages.h"

#include <algorithm>
#include <charconv>

namespace {

// Opens the customer-support web page with details about the player in its address. The entry
// point gathers the application id, country and paying state, with a fixed locale and environment;
// the launch method appends them to the configured page address and passes the result to
// LaunchURL.
constexpr size_t kSupportAppIdLength = 32;

bool IsSupportAppId(const std::string& text)
{
    return text.size() == kSupportAppIdLength && std::all_of(text.begin(), text.end(), [](char c) {
               return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f');
           });
}

// The first value is joined with "?" and later ones with "&", also when the configured address
// already has a query. Only the value is encoded, so `name` must be plain text.
void AddSupportQueryValue(std::string* address, const char* name, const std::string& value)
{
    *address += address->find('?') == std::string::npos ? '?' : '&';
    *address += name;
    *address += '=';
    URLEncode(reinterpret_cast<const uint8_t*>(value.data()), value.size(), address);
}

}  // namespace

bool IsPayingUser()
{
    const std::string text = GetFrontEndSetting("isPayingUser", "0");
    int64_t value = 0;
    // Text that is not a number, or is too large, leaves the 0 in place and counts as not paying.
    std::from_chars(text.data(), text.data() + text.size(), value);
    return value != 0;
}

void LaunchCustomerSupportFAQ(const std::string& appId, const std::string& countryCode, const std::string& locale,
                              bool payingUser, const std::string&, const std::string& environment, const std::string&)
{
    std::string address = GetFrontEndPageAddress("customerSupportPageURL");
    // An id that is not 32 lowercase hex digits is left out, and the page still opens.
    if (IsSupportAppId(appId))
        AddSupportQueryValue(&address, "app_id", appId);
    else
        LogMessage("Customer support: no valid application id is set, the page opens without it");
    AddSupportQueryValue(&address, "country", countryCode);
    AddSupportQueryValue(&address, "locale", locale);
    AddSupportQueryValue(&address, "paying", payingUser ? "1" : "0");
    AddSupportQueryValue(&address, "env", environment);
    LaunchURL(address);
}

void LaunchCustomerSupportPage()
{
    LaunchCustomerSupportFAQ(GetFrontEndSetting("customerSupportAppId", ""), GetCountryCode(), "en-US",
                             IsPayingUser(), "", "PROD", "");
}
