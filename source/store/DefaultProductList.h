// The product list the purchase manager knows before the store service has answered: twenty
// products in US dollars, as one JSON array in the pack list's own format.
#pragma once

#include <string>

// The list as JSON text, without white space (3,467 characters).
const std::string& DefaultProductListText();
