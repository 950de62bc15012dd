// The process-wide item database, tribute record and filter word list that the whole game client
// reaches through these getters. They live from first use to the end of the process.
#pragma once

class ItemInfoManager;
class PlayerTribute;
class ProfanityFilterList;

ItemInfoManager* GetItemInfoManager();
PlayerTribute* GetPlayerTribute();
ProfanityFilterList* GetProfanityWords();
