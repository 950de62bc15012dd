// The avatar renderer's instance; none exists until the avatar renderer is built.
#include "source/avatar/AvatarRenderer.h"

void ReleaseAvatarRenderer() {}
