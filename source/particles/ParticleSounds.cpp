/*
 * Forwards each sound to the game logic, looked up afresh on every call, so the one shared object
 * holds no pointer that could outlive an application or session.
 */
#include "source/particles/ParticleSounds.h"

#include "source/App.h"
#include "source/session/GameLogicComponent.h"

namespace {

class GameParticleSounds final : public IParticleSounds {
public:
    void PlayPositionedSound(const CL_Vec2<float>& pos, const char* file) override
    {
        App* app = GetExistingApp();
        if (GameLogicComponent* gameLogic = app ? app->GetGameLogic() : nullptr)
            gameLogic->PlayPositionedSound(pos, file);
    }
};

}  // namespace

IParticleSounds& GetGameParticleSounds()
{
    static GameParticleSounds sounds;
    return sounds;
}
