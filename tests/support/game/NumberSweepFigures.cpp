// The figures a sweep holds to their kinds' ranges; see NumberSweepFigures.h.
#include "tests/support/game/NumberSweepFigures.h"

#include "engine/core/BaseApp.h"
#include "engine/core/Entity.h"
#include "engine/core/Variant.h"
#include "source/App.h"
#include "source/avatar/NetAvatar.h"
#include "source/avatar/NetObjectManager.h"
#include "source/hud/TradeMenu.h"
#include "source/hud/TradeSelectComponent.h"
#include "source/items/PetBattle.h"
#include "source/items/PetBattleList.h"
#include "source/session/GameLogicComponent.h"
#include "tests/support/engine/ShownText.h"

#include <algorithm>
#include <cmath>
#include <string>

namespace testsupport {

namespace {

// The options menu's sliders, each a share from 0 to 1 of what it sets.
constexpr const char* kSliderSettings[] = {"graphic_detail", "sfx_vol", "music_vol", "start_vol"};

::testing::AssertionResult TimeInRange(const char* what, int32_t ms, double longest)
{
    // Both ends pass: with `longest` at 86400000, a time of 0 or 86400000 is in range, while -1
    // and 86400001 fail. The comparison is made in double, which holds each int32_t exactly, so a
    // limit past int32_t's range simply stops failing long times.
    if (ms < 0 || ms > longest)
        return ::testing::AssertionFailure() << what << " is " << ms << " ms, where the game keeps 0 to " << longest;
    return ::testing::AssertionSuccess();
}

// Each time a running pet battle keeps, by what it is.
template <typename Visit>
::testing::AssertionResult VisitPetBattleTimes(const Visit& visit)
{
    for (const PetBattle& battle : GetPetBattles()) {
        // Whatever times an inactive battle still holds are not judged, nor do they count towards
        // the longest time kept.
        if (!battle.IsActive())
            continue;
        for (int32_t s = 0; s < 2; ++s) {
            const PetBattleSide& side = battle.GetSide(s);
            // The first failure a visitor returns ends the walk and is passed up; a visitor that
            // always succeeds is shown every time.
            if (auto r = visit("a pet battle's swap cool-down", side.swapCooldown); !r)
                return r;
            for (const PetBattlePet& pet : side.pets) {
                for (const int32_t cooldown : pet.cooldowns) {
                    if (auto r = visit("a pet's ability cool-down", cooldown); !r)
                        return r;
                }
            }
            for (const PetBattleStatus& status : side.statuses) {
                // The param is taken as a time whatever the status's type, so the type is added to
                // the message to tell which kind of status failed.
                if (auto r = visit("a pet battle status's time", status.param); !r)
                    return r << " (status " << status.type << ")";
            }
        }
    }
    return ::testing::AssertionSuccess();
}

::testing::AssertionResult PetBattleTimesInRange(double longest)
{
    return VisitPetBattleTimes([&](const char* what, int32_t ms) { return TimeInRange(what, ms, longest); });
}

// Every angle an avatar's parts are drawn at.
::testing::AssertionResult AvatarAnglesAreFinite(GameLogicComponent* logic)
{
    NetObjectManager* objects = logic->GetNetObjectManager();
    for (size_t i = 0; i < objects->GetObjectCount(); ++i) {
        // The cast gives null for an object that is not an avatar, and for a null entry, so both
        // are passed over.
        const auto* avatar = dynamic_cast<const NetAvatar*>(objects->GetObjectAt(i));
        if (!avatar)
            continue;
        const AvatarRenderData& d = avatar->m_renderData;
        const struct {
            const char* name;
            float angle;
        } angles[] = {{"back arm", d.m_backArmAngle},        {"front arm", d.m_frontArmAngle},
                      {"punch pattern", d.m_patternAngle},   {"hat swing", d.m_hatSwingAngle},
                      {"hat spin", d.m_hatSpinAngle},        {"hat tilt", d.m_hatTiltAngle},
                      {"pet punch", d.m_petPunchAngle}};
        for (const auto& angle : angles) {
            // NaN and both infinities fail here; a finite angle passes however large it is, since
            // no range is held.
            if (!std::isfinite(angle.angle))
                return ::testing::AssertionFailure() << "avatar " << avatar->m_netID << "'s " << angle.name
                                                     << " is drawn at the angle " << angle.angle;
        }
        // Not an angle, but held to the same rule.
        if (!std::isfinite(d.m_animTime))
            return ::testing::AssertionFailure() << "avatar " << avatar->m_netID << "'s animation clock is at "
                                                 << d.m_animTime;
    }
    return ::testing::AssertionSuccess();
}

// True for "0" or "1,200"; false for "", "-5", ",5" and "1.5". The first character must be a
// digit, which is what keeps out a sign or a lone comma; how the later commas group the digits is
// not judged.
bool IsShownMagnitude(const std::string& text)
{
    // The casts matter: isdigit is undefined for a negative char, which a byte above 127 of the
    // shown text can be where char is signed.
    return !text.empty() && std::isdigit(static_cast<unsigned char>(text.front())) &&
           std::all_of(text.begin(), text.end(), [](char c) { return std::isdigit(static_cast<unsigned char>(c)) || c == ','; });
}

// A store button's price: the label beside its cost icon.
::testing::AssertionResult PricesShowMagnitudes(Entity* entity)
{
    // Returning before the walk over the children leaves out the whole subtree of an entity that
    // is about to go.
    if (entity->IsTaggedForDeletion())
        return ::testing::AssertionSuccess();
    Entity* label = entity->GetChildByName("text");
    // A button with a text overlay shows it under the same name.
    const Variant* overlay = entity->GetShared()->GetVarIfExists("textOverlay");
    // GetString is called on a copy, which leaves the button's own variant as it was. An overlay
    // that is missing, empty or not a string does not count as one.
    const bool overlaid = overlay && overlay->GetType() == kVariantString && !Variant(*overlay).GetString().empty();
    // The "gemoverlay" child is what marks the label as a price. Without it the text may be any
    // words, and with an overlay the "text" child found may be the overlay's, so neither is
    // judged.
    if (label && entity->GetChildByName("gemoverlay") && !overlaid) {
        const std::string shown = ShownText(label);
        if (!IsShownMagnitude(shown))
            return ::testing::AssertionFailure() << "the store button " << entity->GetName() << " shows the price \""
                                                 << shown << "\"";
    }
    // Depth first from the entity given, so one call on the root covers the whole tree, and the
    // first bad price ends it.
    for (Entity* child : entity->GetChildren()) {
        if (auto r = PricesShowMagnitudes(child); !r)
            return r;
    }
    return ::testing::AssertionSuccess();
}

// The counts the trade window's slots show: none below 0, none past what an inventory's count carries.
::testing::AssertionResult TradeCountsInRange()
{
    constexpr int32_t kMostInASlot = 255;
    const TradeMenu* trade = GetOpenTradeMenu();
    if (!trade)
        return ::testing::AssertionSuccess();
    for (const TradeMenuSide* side : {&trade->GetMySide(), &trade->GetOtherSide()}) {
        for (const TradeSelectComponent* slot : side->slotComponents) {
            // A null slot is skipped. The count is judged even when the slot holds no item, so an
            // empty one must still show a count within the bounds.
            if (slot && (slot->GetCount() < 0 || slot->GetCount() > kMostInASlot))
                return ::testing::AssertionFailure() << "a trade slot shows " << slot->GetCount() << " of item "
                                                     << slot->GetItemID();
        }
    }
    return ::testing::AssertionSuccess();
}

::testing::AssertionResult SliderSharesInRange()
{
    App* app = GetExistingApp();
    if (!app)
        return ::testing::AssertionSuccess();
    // Written as a negated "inside" test so that NaN fails: each comparison with NaN is false, and
    // testing for below 0 or above 1 would let it through.
    if (const float detail = app->GetGraphicDetail(); !(detail >= 0.0f && detail <= 1.0f))
        return ::testing::AssertionFailure() << "the graphic detail the game draws with is " << detail;
    for (const char* setting : kSliderSettings) {
        Variant* value = app->GetShared()->GetVarIfExists(setting);
        // A setting that is absent or not stored as a float is skipped, so it passes unjudged.
        if (!value || value->GetType() != kVariantFloat)
            continue;
        if (const float share = value->GetFloat(); !(share >= 0.0f && share <= 1.0f))
            return ::testing::AssertionFailure() << "the options slider of " << setting << " stands at " << share;
    }
    return ::testing::AssertionSuccess();
}

}  // namespace

// For 5 the limit stays at the day, as 5000 ms is less; for 100000 it rises to 100000000 ms. Zero,
// a negative number and NaN all fail the test for above 0 and give the day. A value meant as
// milliseconds needs no case of its own, since its reading as seconds is longer.
double LongestTimeAsked(double sent)
{
    return sent > 0.0 ? std::max(kLongestGameTimeMs, sent * 1000.0) : kLongestGameTimeMs;
}

// Uses the same walk as the range check, so a timer added to the walk is both measured and judged.
// Take it before sending a value, and hand the result to FiguresAreInRange as `keptBefore`.
double LongestTimeKept()
{
    double longest = 0.0;
    (void)VisitPetBattleTimes([&](const char*, int32_t ms) {
        // Starting from 0 means a negative time never lowers the result; it is left for the range
        // check to report.
        longest = std::max(longest, static_cast<double>(ms));
        return ::testing::AssertionSuccess();
    });
    return longest;
}

::testing::AssertionResult FiguresAreInRange(GameLogicComponent* logic, double sent, double keptBefore)
{
    // The checks do not depend on one another; the first to fail is the one reported, and the
    // later ones are then not run.
    if (auto r = SliderSharesInRange(); !r)
        return r;
    if (auto r = TradeCountsInRange(); !r)
        return r;
    // The larger limit wins. If an earlier 100000 left a timer at 100000000 ms and 5 is sent next,
    // that timer may still run down without failing, though 5 alone would allow only a day.
    if (auto r = PetBattleTimesInRange(std::max(LongestTimeAsked(sent), keptBefore)); !r)
        return r;
    if (Entity* root = GetEntityRoot()) {
        if (auto r = PricesShowMagnitudes(root); !r)
            return r;
    }
    // Without a logic component there are no avatars to reach, so only their angles go unchecked.
    if (logic) {
        if (auto r = AvatarAnglesAreFinite(logic); !r)
            return r;
    }
    return ::testing::AssertionSuccess();
}

}  // namespace testsupport
