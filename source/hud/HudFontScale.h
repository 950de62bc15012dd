// The font scale of the in-world HUD's texts (console log, chat input, inventory texts), and the
// screens whose HUD keeps one fixed scale whatever the font fitting says.
#pragma once

// The scale for font 0: the fit of 20 lines to the screen height (30 on a tablet), 1.25 on the
// fixed-scale screens, 1.6 beyond 2300 and 2.0 beyond 3600 pixels of width on a platform that is
// not a desktop.
float GetHudFontScale();
// 1794 or 1796 x 1080, 1920 x 1104 (either way up), 1920 x 1080 on a platform that is not a
// desktop, or a pixel density above 400.
bool IsFixedHudScaleResolution();
