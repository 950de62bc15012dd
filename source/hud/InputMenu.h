// The HUD's key-input entity, as far as the application object uses it: made on the first update,
// and asked to let go of held keys when the screen size changes. The HUD gives it its arcade input
// component and key bindings.
#pragma once

class Entity;

// Adds the entity "InputMenu" under `root` and returns it.
Entity* CreateInputMenu(Entity* root);
// Releases the keys the arcade input component holds, with release messages (none without one).
void ReleaseArcadeInputKeys();
