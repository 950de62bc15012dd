// The game's dialog element builder: makes the GUI entities of the dialog mark-up's commands at the
// parser's cursor and moves the cursor past them. A command it does not build is logged once per
// dialog and left out.
#pragma once

#include "source/dialogs/DialogElementBuilder.h"

#include <set>

class GuiDialogBuilder : public DialogElementBuilder {
public:
    Entity* BuildElement(const std::string& keyword, DialogBuildContext& context,
                         const std::vector<Variant>& values) override;

private:
    std::set<std::string> m_reportedMissing;
};
