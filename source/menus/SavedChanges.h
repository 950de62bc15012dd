// Saving what a menu changed, with the truth told: a menu says "Changes saved" only after a save that
// wrote them, and otherwise the player reads that they were not saved and why. The changes hold in
// memory either way, and the next save that can writes them (App::SaveVariables).
#pragma once

// Writes "save.dat"; false, with the player told why the changes were not saved, when it could not.
bool SaveMenuChanges();
