/*
 * Hands its own three hill pictures to LoadHills, after the Background_Default constructor has
 * run.
 */
#include "source/backgrounds/Background_Bramblia.h"

namespace {

constexpr const char* kBrambliaHillPaths[3] = {"game/hills3_bramblia.hxtex", "game/hills2_bramblia.hxtex",
                                               "game/hills1_bramblia.hxtex"};

}  // namespace

Background_Bramblia::Background_Bramblia()
{
    LoadHills(kBrambliaHillPaths);
}
