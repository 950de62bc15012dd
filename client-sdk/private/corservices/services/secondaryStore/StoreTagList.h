// The tag lists of store records: every element must be a text.
#pragma once

#include <corservices/core/containers/Vector.h>
#include <corservices/core/json/Json.h>
#include <corservices/core/types/String.h>

namespace corservices {

// The texts of `array` into `tags` (emptied first); at the first element that is not a text, `tags` is emptied
// and false returned.
bool readStoreTagTexts(const Json& array, Vector<String>& tags);

}  // namespace corservices
