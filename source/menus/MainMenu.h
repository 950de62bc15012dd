// The main menu: the client's first screen and the hub of the front end. It shows the title logo,
// the version and the Online, Options, About and (on a desktop) Quit buttons, and leads to the
// online (login) menu; Escape quits. Game thread only.
#pragma once

class Entity;
class VariantList;

// Builds "MainMenu" under `parent` and returns it; it slides in from the left unless
// `skipSlideIn`. At program start a server given on the command line is connected to at once.
Entity* CreateMainMenu(Entity* parent, bool skipSlideIn = false);
// "OnButtonSelected" of the menu's buttons; item 1 is the button.
void MainMenuOnButton(VariantList* list);
// The online step: the online menu (or, on a first start, the consent steps before it). `button` is
// the Online button of the main menu the player pressed it or Enter on.
void OnMainMenuUgcChecked(Entity* button);
// The leave sequence every front-end menu runs: buttons off, slide out right, deleted 500 ms later.
void LeaveFrontEndMenu(Entity* menu);
