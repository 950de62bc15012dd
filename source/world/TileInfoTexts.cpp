// The short texts shown above trees, ovens, silkworms, storage and engine tiles: Tile's info-text
// operations, built from the tile and its extra. Reading a timed counter brings the extra's clock
// up to date; nothing else changes.
#include "world/IWorldView.h"
#include "world/Tile.h"
#include "world/World.h"
#include "world/WorldClock.h"
#include "world/WorldLinks.h"

#include "items/ItemInfoManager.h"
#include "items/ItemPredicates.h"
#include "items/ItemsAccess.h"

#include "engine/util/NumberText.h"

#include <string>

namespace {

// Composes the text for a tile from its foreground id, its flags and its extra, with backtick
// codes embedded in the strings. Without a foreground the methods return either this word or an
// empty string, and the choice differs between them. Timed texts subtract the extra's age from a
// duration held by the item; once nothing is left, HasAccess decides whether the hint to punch is
// added. Item lookups go through small helpers that tolerate unknown ids.
const char* const kBlank = "Blank";
// Food and water share these two limits: below the first the silkworm is hungry or thirsty, from
// the second on it is stuffed or bloated, and in between nothing is said.
constexpr uint32_t kHungryBelow = 43200;
constexpr uint32_t kStuffedFrom = 259200;
constexpr int32_t kDefaultFishWeight = 200;

// The word form of a duration, seconds included.
std::string Duration(int64_t seconds) { return FormatDuration(static_cast<uint32_t>(seconds), true, true, true); }

std::string Name(int32_t id, bool editable)
{
    const ItemInfo* item = GetTileItem(id);
    return item != nullptr ? item->GetName(editable) : std::string();
}

// An unknown item matures in 0 seconds, so callers treat it as ready at once.
int32_t MaturingTime(int32_t id)
{
    const ItemInfo* item = GetTileItem(id);
    return item != nullptr ? item->matureTime : 0;
}

std::string UInt64ToString(uint64_t value) { return std::to_string(value); }

// Grades the amount as a truncated percentage of the cooking time. With a time of 200, an amount
// of 189 is 94 percent and Cooked, while 190 is 95 and Perfect. The word opens a backtick code
// that the caller closes after the item's name; a time of 0 yields the code without a word.
const char* DonenessWord(int64_t amount, int32_t cookingTime)
{
    if (cookingTime == 0)
        return "`8";
    if (cookingTime > 0) {
        const int64_t percent = amount * 100 / cookingTime;
        if (percent < 20)
            return "`3Raw ";
        if (percent < 40)
            return "`7Cold ";
        if (percent < 60)
            return "`0Uncooked ";
        if (percent < 80)
            return "`9Underdone ";
        if (percent < 95)
            return "`6Cooked ";
        if (percent < 105)
            return "`8Perfect ";
        if (percent < 120)
            return "`4Well-Done ";
        if (percent < 140)
            return "`#Overcooked ";
        return "`bBurnt ";
    }
    // A negative time is a limit, not a target: with -60, an amount of 30 is already Perfect, 66
    // is Overcooked and 72 is Burnt. Widening before the negation keeps the smallest 32-bit value
    // from overflowing.
    const int64_t percent = amount * 100 / -int64_t{cookingTime};
    if (percent < 100)
        return "`8Perfect ";
    if (percent < 120)
        return "`#Overcooked ";
    return "`bBurnt ";
}

bool IsSkippedIngredient(int32_t id) { return id == 726 || id == 4568 || id == 4570 || id == 4572; }

const char* StitchText(int32_t stitch)
{
    switch (stitch) {
    case 0: return "\nstraight stitched to\n";
    case 1: return "\nlocking stitched to\n";
    case 2: return "\ntriple stretch stitched to\n";
    case 3: return "\nzigzag stitched to\n";
    case 4: return "\novercasting stitched to\n";
    case 5: return "\nsaddle stitched to\n";
    case 6: return "\nblind stitched to\n";
    default: return "";
    }
}

}  // namespace

std::string Tile::GetTreeText(int32_t userID, const World* world)
{
    if (m_foreground == 0)
        return kBlank;
    // The id just below the foreground leads to the fruit's family base, which gives the tree its
    // name. The id after that base gives the maturing time.
    const int32_t fruit = GetItemInfoManager()->GetFamilyBaseId(m_foreground - 1);
    const int64_t age = m_extra ? m_extra->GetTreeAge() : 0;
    // Zero or less means ripe. A tile without an extra counts as age 0 and shows the whole
    // maturing time.
    const int64_t left = MaturingTime(fruit + 1) - age;
    std::string part;
    if (left > 0)
        part = "\n`w" + Duration(left) + " to harvest``";
    else if (HasAccess(userID, world))
        part = "\n`w(Punch to harvest)``";
    const ItemInfo* item = GetTileItem(fruit);
    return "`9" + (item != nullptr ? item->GetTreeName() : std::string()) + part + "``";
}

std::string Tile::GetRootText(int32_t userID, const World* world)
{
    // The visible foreground picks the text and the name, while the stored one only tells whether
    // there is anything to describe.
    const int32_t shown = GetVisibleForeground();
    if (m_foreground == 0)
        return std::string();
    if (IsPlantListItemA(shown)) {
        std::string text;
        if (GetTileItem(shown) != nullptr)
            text = "`9" + Name(shown, false) + "``";
        if ((m_flags & TILEFLAG_ON) == 0)
            return text + "`w (Inactive)``";
        // Two flag bits form the level, 1 to 4. The flipped bit is worth two here, so on its own
        // it gives level 3, and together with the other bit level 4.
        const int32_t level =
            1 + ((m_flags & TILEFLAG_BIT512) != 0 ? 1 : 0) + ((m_flags & TILEFLAG_FLIPPED) != 0 ? 2 : 0);
        return text + "`w Level " + std::to_string(level) + "``";
    }
    if (IsPlantListItemB(shown)) {
        std::string text = "`9" + Name(shown, false) + "``";
        if (HasAccess(userID, world))
            text += "\n`w(Punch to harvest root)``";
        return text;
    }
    return std::string();
}

std::string Tile::GetGivingTreeText(int32_t userID, const World* world)
{
    if (m_foreground == 0)
        return kBlank;
    // With bit 0 of the extra's flags set, the tile shows no text at all.
    if (!m_extra || (m_extra->m_flags & 0x01) != 0)
        return std::string();
    // Texts are appended rather than concatenated to a literal throughout: g++ 12 misreads the
    // literal-plus-temporary form as an overlapping copy.
    std::string decorated;
    if (m_extra->m_byteValue != 0) {
        decorated = "\n";
        decorated += std::to_string(m_extra->m_byteValue);
        decorated += "% Decorated";
    }
    const ItemInfo* item = GetTileItem(m_foreground);
    // The item's animInterval serves as the wait for a gift, compared with the age in seconds. The
    // 64-bit subtraction lets an age past the interval come out negative instead of wrapping to a
    // huge wait.
    const int64_t left = int64_t{item != nullptr ? item->animInterval : 0} - m_extra->GetTreeAge();
    std::string gift;
    if (left > 0) {
        gift = "\n";
        gift += Duration(left);
        gift += " to gift!";
    } else if (HasAccess(userID, world)) {
        gift = " (`wPunch to nab a gift!``)";
    }
    return "`7Giving Tree" + decorated + gift + "``";
}

std::string Tile::GetSilkwormText(int32_t, const World*)
{
    if (m_foreground == 0 || !m_extra)
        return kBlank;
    TileExtra& e = *m_extra;
    // The counters are read first because reading brings the extra up to date; the flag and value
    // tests below then see it after that step.
    const uint32_t food = e.GetSilkwormFood();
    const uint32_t water = e.GetSilkwormWater();
    const uint32_t illness = e.GetSilkwormIllness();
    const uint32_t age = e.GetTreeAge();
    std::string text = "`7" + e.m_name + " the Silkworm``";
    // Bit 0 marks a dead silkworm. The cause is worked out from what is left, with old age tested
    // first: food 0 and water 50 on a young one reads starvation, both at 0 reads neglect, and
    // both above 0 leaves illness.
    if ((e.m_flags & 0x01) != 0) {
        text += "\n`7R.I.P.``\n`7Died at " + std::to_string(age / kDaySeconds) + " days of ";
        if (age >= kSilkwormLifeSeconds)
            return text + "old age.``";
        if (food > 0 && water > 0)
            return text + "illness.``";
        if (food == 0 && water == 0)
            return text + "neglect.``";
        if (water == 0)
            return text + "thirst.``";
        return text + "starvation.``";
    }
    // Only the first matching state is shown, so illness hides hunger and hunger hides thirst.
    // Food 50000 with water 300000 passes the earlier tests and reads Bloated.
    if (illness != 0)
        text += "\n`2Feeling ill.``";
    else if (food < kHungryBelow)
        text += "\n`5Hungry!``";
    else if (water < kHungryBelow)
        text += "\n`1Thirsty!``";
    else if (food >= kStuffedFrom)
        text += "\n`5Stuffed full!``";
    else if (water >= kStuffedFrom)
        text += "\n`1Bloated!``";
    // The cast keeps the comparison signed; against an unsigned constant a negative value would
    // count as huge and show the hint.
    if (e.m_value >= static_cast<int32_t>(kDaySeconds))
        text += "\n`9(Punch to collect silk)``";
    return text;
}

std::string Tile::GetCookingText()
{
    if (m_foreground == 0 || !HasExtraOfType(kExtraOven) || m_extra->m_value == 0)
        return std::string();
    TileExtra& e = *m_extra;
    // Called for its update of the extra's clock, not for the age it returns.
    e.GetTreeAge();
    std::string text;
    // 3 is low and 6 is medium; every other value apart from 0, which returned above, reads as
    // high.
    if (e.m_value == 3)
        text = "`wCooking on Low``";
    else if (e.m_value == 6)
        text = "`wCooking on ```9Medium``";
    else
        text = "`wCooking on ```4High``";
    // The list holds pairs of ingredient id and amount, and the bound drops a last id that has no
    // amount.
    for (size_t i = 0; i + 1 < e.m_list.size(); i += 2) {
        const int32_t ingredient = e.m_list[i];
        const ItemInfo* item = GetTileItem(ingredient);
        // A cooking time of -1 means the item gets no line. It has to be caught here, since
        // DonenessWord would take it as a limit of 1.
        if (IsSkippedIngredient(ingredient) || item == nullptr || item->cookingTime == -1)
            continue;
        text += "\n";
        text += DonenessWord(e.m_list[i + 1], item->cookingTime);
        text += item->GetName(true);
        text += "``";
    }
    const int64_t now = GetWorldWallClockSeconds();
    // A start time that is unset or still ahead prints nothing, so the unsigned conversion never
    // meets a negative difference.
    if (e.m_startTime > 0 && now > e.m_startTime)
        text += "\nElapsed Sec:" + UInt64ToString(static_cast<uint64_t>(now - e.m_startTime));
    return text;
}

std::string Tile::GetTrophyText()
{
    if (m_foreground == 0 || !m_extra || m_extra->m_value == 0)
        return std::string();
    const ItemInfo* item = GetTileItem(m_extra->m_value);
    if (item == nullptr)
        return std::string();
    std::string text = m_extra->m_name.empty() ? "A " : "\"" + m_extra->m_name + "\"\nThe ";
    if (item->type == 64) {
        const IWorldView* view = GetWorldView();
        // Without a world view the full weight falls back to 200, so a fish of 200 reads Perfect
        // and one of 201 Massive. A lighter fish shows its weight with no word before it.
        const int32_t full = view != nullptr ? view->GetFishMaxWeight(item->id) : kDefaultFishWeight;
        const int32_t weight = m_extra->m_byteValue;
        if (weight == full)
            text += "`9Perfect ";
        else if (weight > full)
            text += "`9Massive ";
        text += std::to_string(weight) + "lb.`` ";
    } else {
        text += "`9Real Nice`` ";
    }
    return text + item->GetName(true);
}

std::string Tile::GetSewingText(int32_t, const World*)
{
    if (m_foreground == 0 || !m_extra || m_extra->m_list.empty())
        return std::string();
    // The list is the first item, the stitch, then the second item. One value is a project just
    // begun and shows the first item alone.
    const std::vector<int32_t>& values = m_extra->m_list;
    std::string text = "Current project:\n" + Name(values[0], true);
    if (values.size() == 1)
        return text;
    // A stitch without a known second item yields no text rather than half a sentence.
    if (values.size() < 3 || GetTileItem(values[2]) == nullptr)
        return std::string();
    return text + StitchText(values[1]) + Name(values[2], true);
}

std::string Tile::GetSpiritStorageText()
{
    if (m_foreground == 0 || !m_extra)
        return kBlank;
    // Each stored unit is 5 percent: 20 units make 100 and still read as normal, 21 make 105 and
    // bring the warning.
    const int64_t percent = int64_t{m_extra->m_value} * 5;
    if (percent <= 100)
        return "`2Spirit Storage``\n" + std::to_string(percent) + "% of Capacity";
    return "`2Spirit Storage``\n`4" + std::to_string(percent) + "% of Capacity``\n`4RISK OF EXPLOSION``";
}

std::string Tile::GetForgeText(int32_t, const World*)
{
    if (m_foreground == 0)
        return kBlank;
    if (!m_extra)
        return std::string();
    // The extra's age counter is shown as the temperature, so an age of 120 reads 120 degrees.
    return "`4Forge``\n" + std::to_string(m_extra->GetTreeAge()) + " degrees``";
}

std::string Tile::GetSteamEngineText(int32_t, const World*)
{
    if (m_foreground == 0)
        return kBlank;
    if (!m_extra)
        return std::string();
    return "`4Steam Engine``\n" + std::to_string(m_extra->GetTreeAge()) + " degrees``";
}

std::string Tile::GetSolarCollectorText(int32_t, const World*)
{
    if (m_foreground == 0 || !m_extra)
        return kBlank;
    const uint32_t age = m_extra->GetTreeAge();
    // The division truncates: half a day shows 50% and one second short of a day 99%, so 100%
    // never appears before the full text takes over.
    const std::string charge =
        age < kDaySeconds ? std::to_string(uint64_t{age} * 100 / kDaySeconds) + "% charged" : "Fully charged!";
    const bool splicing = (m_extra->m_flags & 0x08) != 0;
    const bool planting = (m_extra->m_flags & 0x10) != 0;
    std::string mode;
    // With both bits set no branch matches and the mode line stays empty, as the collector then
    // has no restriction to report.
    if (!splicing && !planting)
        mode = "`4Disabled.``\n";
    else if (splicing && !planting)
        mode = "`1Only works when splicing``\n";
    else if (planting && !splicing)
        mode = "`1Only works when planting``\n";
    return "`2Solar Collector\n" + mode + charge + "``";
}

std::string Tile::GetEggText(int32_t, const World*)
{
    if (m_foreground == 0 || !m_extra)
        return kBlank;
    const uint32_t age = m_extra->GetTreeAge();
    // An age of 1000 is the nominal maximum: 500 shows 50% and 1500 shows 150% under the Massive
    // title. From 2000 on the percentage is left out.
    const std::string percent = std::to_string(uint64_t{age} * 100 / 1000) + "% of maximum size";
    std::string body;
    if (age < 1000)
        body = "Bunny Egg\n" + percent;
    else if (age < 2000)
        body = "Massive Bunny Egg!\n" + percent;
    else
        body = "Bunny Egg\nBiggest egg in the world!";
    return "`7" + body + "``";
}

std::string Tile::GetProviderText(int32_t userID, const World* world)
{
    if (m_foreground == 0)
        return kBlank;
    const int32_t provider = GetItemInfoManager()->GetFamilyBaseId(m_foreground);
    const int32_t maturing = MaturingTime(provider);
    std::string part;
    // Item 10656 is counted in units rather than timed, and only the world lock's owner sees the
    // count; others get just the name.
    if (provider != 10656) {
        const int64_t left = int64_t{maturing} - (m_extra ? m_extra->GetTreeAge() : 0);
        if (left > 0)
            part = "\nReady in " + Duration(left);
        else if (HasAccess(userID, world))
            part = " (`wPunch to collect``)";
    } else if (world != nullptr && userID == world->GetWorldLockOwner()) {
        const int32_t n = m_extra ? m_extra->m_value : 0;
        // The target is one unit per 60 of the maturing time: with 600 and a stored 4 the text is
        // (4/10), and from 10 on the hint to collect replaces it.
        const int32_t m = maturing / 60;
        part = n < m ? "\n(" + std::to_string(n) + "/" + std::to_string(m) + ")" : "\n(`wPunch to collect``)";
    }
    return "`7" + Name(provider, false) + part + "``";
}
