// The player's country as the services expect it: two lower-case letters from the system region.
#pragma once

#include <string>

// The country part of the region ("fr" for "fr_FR"); "00" when the region is not of that form.
std::string GetCountryCode();
