// The process-wide avatar renderer, as far as the application object uses it: released at shutdown.
#pragma once

// Destroys the avatar renderer's instance if there is one.
void ReleaseAvatarRenderer();
