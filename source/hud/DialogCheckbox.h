// Unchecking a checkbox of a server dialog, in the least form the game logic needs until the GUI
// library's checkbox (with its group limits and its look) is built: only its "checked" variable.
#pragma once

class Entity;

// "checked" = 0; nothing for a null entity.
void UncheckCheckboxEntity(Entity* entity);
