// The process-wide item objects; see ItemsAccess.h.
#include "items/ItemsAccess.h"

#include "items/ItemInfoManager.h"
#include "items/PlayerTribute.h"
#include "items/ProfanityFilterList.h"

// Each getter builds its object on the first call and returns the same address ever after, so
// callers share it and must not delete it.
ItemInfoManager* GetItemInfoManager()
{
    static ItemInfoManager items;
    return &items;
}

PlayerTribute* GetPlayerTribute()
{
    static PlayerTribute tribute;
    return &tribute;
}

ProfanityFilterList* GetProfanityWords()
{
    static ProfanityFilterList words;
    return &words;
}
