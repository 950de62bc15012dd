// See PvpCardBattle.h. The actions' own steps are in PvpCardAction.cpp.
#include "items/PvpCardBattle.h"

#include "engine/core/BaseApp.h"
#include "engine/core/EngineColor.h"
#include "engine/core/Log.h"
#include "engine/core/ServerLogLimiter.h"
#include "engine/renderer/RenderUtils.h"
#include "engine/util/ScreenUtils.h"
#include "items/BattleHost.h"
#include "items/PvpCardBuffs.h"
#include "world/WorldCamera.h"

#include <cmath>

namespace {

// Runs one card battle: Begin copies the start message and marks both avatars, the Queue methods
// append actions, and Update takes them out on a timer and applies them. Health changes as damage
// and heal actions are applied, not as they arrive, so DrawHealthBars stays in step with the
// effects. SetEndPending only raises a flag, and Update calls End when that flag is set and both
// queues are empty. Avatars are looked up by net id at each use, because a player can leave the
// world in mid-battle.
constexpr uint32_t kHealthBarBack = 0x000000FF;
constexpr uint32_t kHealthBarFill = 0x00FF00FF;

// The middle of the bottom edge of the avatar's rectangle; false when it is not in the world.
bool CardBattleAvatarFeet(int32_t netId, CL_Vec2<float>* feet)
{
    CL_Rect<float> rect;
    // A side without a player has net id -1, so it fails here without a lookup.
    if (netId < 0 || !GetBattleHost().GetAvatarRect(netId, &rect))
        return false;
    *feet = {(rect.left + rect.right) / 2.0f, rect.bottom};
    return true;
}

}  // namespace

void PvpCardBattle::Begin(int32_t battleId, const PvpCardBattleStart& start)
{
    BattleHost& host = GetBattleHost();
    // A restarted battle's players are let go first; the new start marks its own.
    if (m_active) {
        for (const PvpCardBattleSide& side : m_sides) {
            if (side.netId >= 0)
                host.SetAvatarCardBattle(side.netId, -1);
        }
    }
    // An end still pending from the record's earlier battle would otherwise close this one as soon
    // as the queues were empty.
    m_endPending = false;
    m_active = true;
    m_battleId = battleId;
    for (size_t s = 0; s < m_sides.size(); ++s) {
        PvpCardBattleSide& side = m_sides[s];
        const PvpCardBattleStartSide& read = start.sides[s];
        side.name = read.name;
        side.netId = read.netId;
        side.health = read.health;
        side.maxHealth = read.maxHealth;
        // On success this also stores the point that GetSidePos falls back on once the player has
        // left the world.
        if (!CardBattleAvatarFeet(side.netId, &side.position)) {
            // No player stays marked as fighting in a battle that did not start.
            m_active = false;
            return;
        }
    }
    // Marking waits until both players are found. Done in the loop above, it would leave side 0
    // marked when side 1's player is missing.
    for (const PvpCardBattleSide& side : m_sides)
        host.SetAvatarCardBattle(side.netId, battleId);
    if (HasLocalPlayer()) {
        host.PlaySoundAtLocalPlayer("audio/gong.wav");
        host.RequestMusic("audio/mp3/theme4.mp3");
    }
    for (PvpCardBattleSide& side : m_sides)
        side.showHealthBar = true;
    m_actionTimer = 0.0f;
}

void PvpCardBattle::End()
{
    if (!m_active)
        return;
    BattleHost& host = GetBattleHost();
    CL_Vec2<float> feet;
    for (const PvpCardBattleSide& side : m_sides) {
        // The point itself is not used; the lookup only tells whether the avatar is still there to
        // be unmarked.
        if (CardBattleAvatarFeet(side.netId, &feet))
            host.SetAvatarCardBattle(side.netId, -1);
    }
    // Must come before m_active is cleared, because HasLocalPlayer answers false for an inactive
    // battle and the music would then play on.
    if (HasLocalPlayer()) {
        host.EndMusicOverride();
        host.StopMusic();
        host.ClearOverlayText();
    }
    m_endPending = false;
    m_active = false;
    m_actionTimer = 0.0f;
}

void PvpCardBattle::Update(float seconds)
{
    if (!m_active)
        return;
    // Tested before the timer, so the battle ends on the first update after the queues run out
    // instead of waiting for another interval.
    if (m_endPending && m_sides[0].actions.empty() && m_sides[1].actions.empty()) {
        End();
        return;
    }
    m_actionTimer += seconds;
    // With frames of 0.2 seconds the timer reads 0.2, 0.4, 0.6, so actions play on the third
    // frame.
    if (m_actionTimer <= kActionInterval)
        return;
    // The sides take turns: with A1, A2, A3 waiting for side 0 and B1 for side 1, one tick plays
    // A1, B1, A2 and leaves A3.
    for (int pass = 0; pass < 2; ++pass) {
        for (int32_t s = 0; s < 2; ++s) {
            PvpCardBattleSide& side = m_sides[static_cast<size_t>(s)];
            if (side.actions.empty())
                continue;
            // Copied, because pop_front destroys the queue's element before Apply uses it.
            const PvpCardAction action = side.actions.front();
            side.actions.pop_front();
            CL_Vec2<float> feet;
            // An absent player's action is dropped together with its health change, so a pending
            // end is not held up by a queue nobody can see.
            if (!CardBattleAvatarFeet(side.netId, &feet))
                continue;
            action.Apply(*this);
            // Restarted only when an action played. After an idle stretch the timer is already
            // past the interval, so a newly queued action plays on the next update.
            m_actionTimer = 0.0f;
        }
    }
}

void PvpCardBattle::DrawHealthBars(const WorldCamera& camera) const
{
    if (!m_active)
        return;
    const CL_Rect<float> screen = camera.GetScreenRect();
    const float width = std::floor((screen.right - screen.left) / 10.0f);
    const float height = MapXFrom1024(10.0f);
    // The lift follows the zoom so that the bar keeps its place above the avatar: a height of 10
    // at zoom 1 gives (5 + 66) * 0.9, about 64 pixels.
    const float lift = (height * 0.5f + 66.0f) * camera.GetZoom().x * 0.9f;
    for (int32_t s = 0; s < 2; ++s) {
        const PvpCardBattleSide& side = m_sides[static_cast<size_t>(s)];
        if (!side.showHealthBar)
            continue;
        const CL_Vec2<float> p = camera.WorldToScreen(GetSidePos(s));
        const float x = p.x - width / 2.0f;
        const float y = p.y - lift;
        DrawFilledRectXYWH(x, y, width, height, kHealthBarBack);
        // Without a maximum there is nothing to measure against: the bar stays empty.
        const float ratio =
            side.maxHealth > 0 ? static_cast<float>(side.health) / static_cast<float>(side.maxHealth) : 0.0f;
        // A health of 50 out of 200 on a bar 100 pixels wide fills 25.
        DrawFilledRectXYWH(x, y, ratio * width, height, kHealthBarFill);
        if (ratio > 0.0f)
            DrawRect(x, y, width, height, kColorWhite);
    }
}

bool PvpCardBattle::HasLocalPlayer() const
{
    const int32_t local = GetBattleHost().GetLocalPlayerNetId();
    // Without the test for a negative id, a missing local player reported as -1 would match a side
    // whose net id is -1.
    return m_active && local >= 0 && (m_sides[0].netId == local || m_sides[1].netId == local);
}

CL_Vec2<float> PvpCardBattle::GetSidePos(int32_t side) const
{
    if (!IsSide(side))
        return {};
    const PvpCardBattleSide& s = m_sides[static_cast<size_t>(side)];
    CL_Vec2<float> feet;
    return CardBattleAvatarFeet(s.netId, &feet) ? feet : s.position;
}

void PvpCardBattle::Queue(int32_t side, const PvpCardAction& action)
{
    if (!IsSide(side))
        return;
    std::deque<PvpCardAction>& actions = m_sides[static_cast<size_t>(side)].actions;
    // A full queue refuses the newest action and keeps the older ones, so what does play stays in
    // the server's order.
    if (actions.size() >= kMaxQueuedActions) {
        static ServerLogLimiter limiter("Card battle action refused");
        if (limiter.Allow(uint64_t{0}, GetTick(TIMER_SYSTEM)))
            LogMessage("Card battle %d: an action beyond the %zu waiting for side %d refused", m_battleId,
                       kMaxQueuedActions, side);
        return;
    }
    actions.push_back(action);
}

void PvpCardBattle::QueueElemental(int32_t side, int32_t element, int32_t newHealth, int32_t damage)
{
    // The strike goes first and does not touch health; only the Damage entry sets it. With an
    // empty queue and the player present, both play in the same tick, one per pass.
    Queue(side, {PvpCardActionKind::Elemental, element, newHealth, side, 0});
    if (damage > 0)
        Queue(side, {PvpCardActionKind::Damage, element, newHealth, side, 0});
}

void PvpCardBattle::QueueActivateCard(int32_t side, int32_t item, int32_t sign)
{
    Queue(side, {PvpCardActionKind::ActivateCard, item, sign, side, 0});
}

void PvpCardBattle::QueueHeal(int32_t side, int32_t newHealth, int32_t value)
{
    Queue(side, {PvpCardActionKind::Heal, newHealth, value, side, 0});
}

void PvpCardBattle::QueueBuffs(int32_t side, const PvpCardBuffs& buffs)
{
    for (const PvpCardBuff& buff : buffs.entries) {
        // An entry whose `show` is 0 is still queued, and uses one of the side's turns without
        // drawing anything.
        if (buff.value > 0)
            Queue(side, {PvpCardActionKind::Buff, buff.value, buff.effect, side, buff.show});
    }
}

void PvpCardBattle::HideHealthBar(int32_t side)
{
    if (IsSide(side))
        m_sides[static_cast<size_t>(side)].showHealthBar = false;
}
