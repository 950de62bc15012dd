// A saved-settings file that is there but cannot be read whole (a flipped bit, a file cut short by a
// disk error, an empty file, one of another version, a folder in its place) is never written over:
// before anything is saved it is moved aside under "<name>.damaged" (or ".damaged.1" to ".damaged.99"
// when that is taken, so an earlier one is kept too), made its owner's alone like the file it was, and a
// log line names it and says why. The settings keep what was read before the damage, and every whole
// record the kept file still holds past its damage (the purchases' records among them: a payment must
// not be forgotten with a settings file) is read from it, so that one flipped bit loses one setting, not
// the player's consent, logon, volumes, keys and purchases. A file that cannot be moved aside is read
// where it stands all the same.
#pragma once

#include "engine/core/VariantDB.h"

#include <string>

struct KeptDamagedFile {
    // Moved aside: its place is free for the next save. Otherwise it stands where it was, and nothing
    // may be saved over it.
    bool keptAside = false;
    // The name it now has in its folder (its own when it could not be moved).
    std::string keptAs;
    // How many records were read from past its damage.
    size_t salvaged = 0;
};

// `folder` ends with "/"; `damage` is what the read of `folder + name` into `settings` reported.
KeptDamagedFile KeepDamagedFileAside(const std::string& folder, const std::string& name,
                                     const VariantFileDamage& damage, VariantDB& settings);
