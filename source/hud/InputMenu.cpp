// The key-input entity.
#include "source/hud/InputMenu.h"

#include "engine/core/Entity.h"

Entity* CreateInputMenu(Entity* root) { return root ? root->AddEntity(new Entity("InputMenu")) : nullptr; }

void ReleaseArcadeInputKeys() {}
