// The battles' records: pet battle commands (type 33) and card battle commands (type 42) go to the
// process-wide battle lists while a world is shown; without one they change nothing. The card
// battle's dialog, which the server sends as a call and the client shows with its turn clock. And
// the avatar overlay stage of the world's drawing: for the local player the team game's scoreboard
// (outside a pet battle), then what the avatar renderer adds over the world for each drawn avatar
// (the local player's clock and pet battle HUD, any avatar's card battle bars; the world drawing
// draws the pets among its avatars).
#include "source/session/GameLogicComponent.h"

#include "engine/core/Entity.h"
#include "engine/core/VariantList.h"
#include "source/App.h"
#include "source/avatar/AvatarRenderer.h"
#include "source/avatar/NetAvatar.h"
#include "source/avatar/NetObjectManager.h"
#include "source/dialogs/GenericDialog.h"
#include "source/hud/PauseMenu.h"
#include "source/hud/ScreensOverWorld.h"
#include "source/items/DialogTurnClock.h"
#include "source/items/PetBattleList.h"
#include "source/items/PvpCardBattleList.h"
#include "source/items/TeamGameState.h"
#include "source/session/GameTeamGameView.h"
#include "source/store/CommunityHubMenu.h"
#include "source/store/StoreMenu.h"
#include "source/session/ZezuUpdatePacket.h"

void GameLogicComponent::HandlePetBattlePacket(ZezuUpdatePacket* packet)
{
    if (m_pWorld)
        ::HandlePetBattlePacket(*packet, GetExtraData(packet), packet->extraDataLength);
}

void GameLogicComponent::HandleCardBattlePacket(ZezuUpdatePacket* packet)
{
    if (m_pWorld)
        HandlePvpCardBattlePacket(*packet, GetExtraData(packet), packet->extraDataLength);
}

void GameLogicComponent::HandleCardBattleDialogRequest(VariantList* list)
{
    if (!list)
        return;
    // The battle's dialog replaces a server dialog that a modal menu check would otherwise refuse.
    if (GetScreensOverWorld().IsModalOpen())
        GenericDialogClose(nullptr, false, false);
    Entity* root = GetEntityRoot();
    if (IsPauseMenuOpen())
        KillPauseMenu(root->GetEntityByName("PauseMenu"));
    KillStoreMenu();
    // Closing no hub would log that none is open.
    if (root && root->GetEntityByName("CommunityHubMenu"))
        KillCommunityHubMenu();
    CreateDialogWithClock(root ? root->GetEntityByName("GUI") : nullptr, list->Get(0).GetString());
}

void DrawAvatarOverlays()
{
    GameLogicComponent* logic = GetGameLogic();
    AvatarRenderer* renderer = GetAvatarRenderer();
    if (!logic || !renderer)
        return;
    NetObjectManager* objects = logic->GetNetObjectManager();
    for (size_t i = 0; i < objects->GetObjectCount(); ++i) {
        const auto* avatar = dynamic_cast<const NetAvatar*>(objects->GetObjectAt(i));
        if (!avatar || avatar->m_bMarkedForRemoval)
            continue;
        const TeamGameState& teamGame = *logic->GetTeamGameState();
        if (avatar->IsLocal() && teamGame.active && avatar->m_petBattleID < 0)
            teamGame.DrawScoreboard(GameTeamGameView(*logic), ScoreboardTitleY());
        renderer->DrawRaceTimerAndScore(avatar);
    }
}
