// Store tag lists.
#include "corservices/services/secondaryStore/StoreTagList.h"

namespace corservices {

bool readStoreTagTexts(const Json& array, Vector<String>& tags)
{
    tags.clear();
    for (const Json& element : array.getValueArray()) {
        if (!element.isTypeString()) {
            tags.clear();
            return false;
        }
        tags.push_back(element.getValueString());
    }
    return true;
}

}  // namespace corservices
