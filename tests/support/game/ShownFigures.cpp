// The figures the player reads; see ShownFigures.h.
#include "tests/support/game/ShownFigures.h"

#include "engine/core/Entity.h"
#include "engine/core/EntityComponent.h"
#include "engine/core/Variant.h"
#include "engine/gui/EntityAccessors.h"
#include "engine/util/ScreenUtils.h"
#include "source/App.h"
#include "source/avatar/AvatarHost.h"
#include "source/avatar/NetAvatar.h"
#include "source/avatar/RaceTimerText.h"
#include "source/hud/RenderBuxComponent.h"
#include "source/hud/ScreensOverWorld.h"
#include "source/session/GameLogicComponent.h"
#include "tests/support/game/CountdownText.h"
#include "tests/support/game/EntityTreeCheck.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdlib>

namespace testsupport {

namespace {

constexpr const char* kHudPath = "/GUI/WorldSpecificGUI/GameMenu/";
// The text shows centiseconds.
constexpr int64_t kCountdownShownStepMs = 10;

float FloatVar(Entity* entity, const char* name, float fallback)
{
    const Variant* value = entity->GetShared()->GetVarIfExists(name);
    return value && value->GetType() == kVariantFloat ? Variant(*value).GetFloat() : fallback;
}

uint32_t UintVar(Entity* entity, const char* name, uint32_t fallback)
{
    const Variant* value = entity->GetShared()->GetVarIfExists(name);
    return value && value->GetType() == kVariantUint32 ? Variant(*value).GetUint32() : fallback;
}

// How opaque the entity draws its text: its alpha by the alpha bytes of its colour and colour tint.
float Opacity(Entity* entity)
{
    const auto alphaByte = [](uint32_t color) { return static_cast<float>(color & 0xFF) / 255.0f; };
    return FloatVar(entity, "alpha", 1.0f) * alphaByte(UintVar(entity, "color", 0xFFFFFFFF)) *
           alphaByte(UintVar(entity, "colorMod", 0xFFFFFFFF));
}

bool Finite(CL_Vec2<float> v) { return std::isfinite(v.x) && std::isfinite(v.y); }

// Whether a box at `place` of `size` lies in the window, at least in part.
bool InsideWindow(CL_Vec2<float> place, CL_Vec2<float> size)
{
    const float width = GetScreenWidthF();
    const float height = GetScreenHeightF();
    return Finite(place) && place.x < width && place.y < height && place.x + std::max(size.x, 1.0f) > 0.0f &&
           place.y + std::max(size.y, 1.0f) > 0.0f;
}

bool UiHiddenByThePlayer()
{
    const App* app = GetExistingApp();
    return app && app->IsUIHidden();
}

std::string LabelText(Entity* entity)
{
    for (const char* name : {"TextRender", "TextBoxRender"}) {
        if (EntityComponent* render = entity->GetComponentByName(name))
            return render->GetVar("text")->GetString();
    }
    return "";
}

void ReadLabels(Entity* entity, std::vector<ShownFigure>* figures)
{
    if (entity->IsTaggedForDeletion())
        return;
    if (const std::string text = LabelText(entity); !text.empty()) {
        ShownFigure figure;
        figure.name = EntityPath(entity);
        figure.entity = entity;
        figure.text = text;
        figure.place = GetScreenPositionEntity(entity, {0.0f, 0.0f});
        figure.onHud = figure.name.find(kHudPath) != std::string::npos;
        figure.seen = UintVar(entity, "visible", 1) != 0 && Opacity(entity) > 0.0f &&
                      InsideWindow(figure.place, GetSize2DEntity(entity)) && !(figure.onHud && UiHiddenByThePlayer());
        figures->push_back(std::move(figure));
    }
    for (Entity* child : entity->GetChildren())
        ReadLabels(child, figures);
}

bool IsMagnitude(const std::string& text)
{
    return !text.empty() && std::isdigit(static_cast<unsigned char>(text.front())) &&
           std::all_of(text.begin(), text.end(), [](char c) { return std::isdigit(static_cast<unsigned char>(c)) || c == ','; });
}

// Whether a screen or a hold now hides any part of the HUD, which takes the figures of that part
// out of sight (the bar's with it, its items built anew when it comes back), or the player hid it.
bool HudPartHidden()
{
    const ScreensOverWorld& screens = GetScreensOverWorld();
    for (const uint8_t part : {kHudBarPart, kInventoryPart, kConsolePart, kBarButtonsPart}) {
        if (screens.Hides(static_cast<HudPart>(part)))
            return true;
    }
    for (const HudHold hold : {HudHold::kServerHides, HudHold::kServerSlidConsole, HudHold::kTutorialPopUp}) {
        if (screens.HeldParts(hold) != 0)
            return true;
    }
    return UiHiddenByThePlayer();
}

}  // namespace

const ShownFigure* ShownFigures::Find(const std::string& name) const
{
    const auto found = std::find_if(figures.begin(), figures.end(), [&](const ShownFigure& f) { return f.name == name; });
    return found == figures.end() ? nullptr : &*found;
}

ShownFigures ReadShownFigures(GameLogicComponent* logic)
{
    ShownFigures shown;
    shown.runningClockMs = GetAvatarHost().GetRunningClockMs();
    if (Entity* root = GetEntityRoot())
        ReadLabels(root, &shown.figures);
    if (RenderBuxComponent* counter = GetRenderBuxComponent(); counter && !counter->GetParent()->IsTaggedForDeletion()) {
        Entity* bux = counter->GetParent();
        ShownFigure gems;
        gems.name = kGemCountFigure;
        gems.entity = bux;
        gems.text = counter->GetText();
        // The icon's upper-right corner; the count is written to its left.
        gems.place = GetScreenPositionEntity(bux, {0.0f, 0.0f});
        gems.onHud = true;
        gems.seen = !UiHiddenByThePlayer() && Opacity(bux) > 0.0f && InsideWindow(gems.place - CL_Vec2<float>(1.0f, 0.0f), {});
        shown.figures.push_back(std::move(gems));
    }
    NetAvatar* local = logic ? logic->GetLocalPlayer() : nullptr;
    if (const RaceTimerLine line = local ? ChooseRaceTimerLine(*local, shown.runningClockMs) : RaceTimerLine{};
        !line.text.empty()) {
        ShownFigure countdown;
        // The line shows the countdown while one runs, else the race's clock.
        countdown.name = local->m_countdownMs > 0 ? kCountdownFigure : kRaceClockFigure;
        countdown.entity = nullptr;
        countdown.text = line.text;
        countdown.onHud = true;
        countdown.seen = (line.color & 0xFF) != 0;
        shown.figures.push_back(std::move(countdown));
    }
    return shown;
}

::testing::AssertionResult FiguresAsSeen(const ShownFigures& before, const ShownFigures& after,
                                         const FigureConcerned& concerned)
{
    for (const ShownFigure& figure : after.figures) {
        if (!Finite(figure.place))
            return ::testing::AssertionFailure() << figure.name << " shows \"" << figure.text << "\" at the place "
                                                 << figure.place.x << ", " << figure.place.y;
    }
    if (const ShownFigure* gems = after.Find(kGemCountFigure); gems && !IsMagnitude(gems->text))
        return ::testing::AssertionFailure() << "the gem counter shows \"" << gems->text << "\"";
    const bool partHidden = HudPartHidden();
    for (const ShownFigure& was : before.figures) {
        // A label the value sets may change or go; the gem count it sets still shows.
        const bool setByValue = concerned && concerned(was.name);
        if (!was.onHud || !was.seen || (setByValue && was.name != kGemCountFigure))
            continue;
        const ShownFigure* now = after.Find(was.name);
        // Gone with the bar, or built anew (the bar coming back brings its items new).
        if (!now || now->entity != was.entity)
            continue;
        // What hides the bar takes the counter away, its place left to one built anew; the inventory
        // and the console slide their labels out of the window and back by themselves.
        const bool slid = now->place != was.place && was.name != kGemCountFigure;
        if (!now->seen && !slid && (!partHidden || was.name == kGemCountFigure) && !UiHiddenByThePlayer())
            return ::testing::AssertionFailure() << was.name << " (\"" << was.text << "\") is no longer seen, at "
                                                 << now->place.x << ", " << now->place.y;
        // The gem count counts and the clocks count by themselves.
        const bool moves = was.name == kGemCountFigure || was.name == kCountdownFigure || was.name == kRaceClockFigure;
        if (!moves && !setByValue && now->text != was.text)
            return ::testing::AssertionFailure() << was.name << " shows \"" << now->text << "\", where it showed \""
                                                 << was.text << "\"";
    }
    return ::testing::AssertionSuccess();
}

::testing::AssertionResult TimersMovedOn(const ShownFigures& earlier, const ShownFigures& later)
{
    for (const char* clock : {kCountdownFigure, kRaceClockFigure}) {
        const bool countdown = clock == std::string(kCountdownFigure);
        const int64_t elapsed = static_cast<int64_t>(later.runningClockMs - earlier.runningClockMs);
        const ShownFigure* was = earlier.Find(clock);
        const ShownFigure* now = later.Find(clock);
        if (!was || !now || elapsed <= kCountdownShownStepMs)
            continue;
        const int64_t wasMs = CountdownTextMs(was->text);
        const int64_t nowMs = CountdownTextMs(now->text);
        if (wasMs < 0 || nowMs < 0)
            return ::testing::AssertionFailure() << clock << " shows \"" << (wasMs < 0 ? was->text : now->text) << "\"";
        // A countdown that ran out in the meantime has nothing more to count.
        if (countdown && wasMs <= elapsed + kCountdownShownStepMs)
            continue;
        const int64_t moved = countdown ? wasMs - nowMs : nowMs - wasMs;
        if (std::llabs(moved - elapsed) > kCountdownShownStepMs)
            return ::testing::AssertionFailure() << clock << " went from \"" << was->text << "\" to \"" << now->text
                                                 << "\" in " << elapsed << " ms of the running clock";
    }
    return ::testing::AssertionSuccess();
}

}  // namespace testsupport
