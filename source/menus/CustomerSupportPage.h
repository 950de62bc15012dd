// The customer-support page: the options menu's "LaunchCSTSPage" function hands the support
// launcher what the support site serves a player by (the game's support application id, the
// player's country, the locale, whether the player has paid, the environment), and the launcher
// opens the site's page (an address setting) with those values as its query, through the http(s)
// opener. Game thread only.
#pragma once

#include <string>

// The setting "isPayingUser", a decimal text ("0" when unset), read as a number: true when not 0;
// a text that does not begin with a number reads as 0.
bool IsPayingUser();

// Opens the setting "customerSupportPageURL" with "app_id", "country", "locale", "paying" (1 or 0)
// and "env" added to its query, each form-encoded. An application id that is not 32 lower-case
// hexadecimal characters is left out with a log line. The two texts are taken and not used.
void LaunchCustomerSupportFAQ(const std::string& appId, const std::string& countryCode, const std::string& locale,
                              bool payingUser, const std::string& firstText, const std::string& environment,
                              const std::string& secondText);

// The body of "LaunchCSTSPage": the launcher with the setting "customerSupportAppId", the player's
// country, "en-US", IsPayingUser(), an empty text, "PROD" and an empty text.
void LaunchCustomerSupportPage();
