// The multi-line text entry: a one-line entry that wraps its text into the width of its box, keeps
// newlines (a paste's too), ignores Enter, and either cuts the text to what fits the box ("truncateTextIfNeeded")
// or grows the box downwards, "lineHeight" pixels a line and never below "minLineCount" lines,
// calling its own "OnSizeChanged" (item 0 the entity) after each new height. "text" is kept to
// "inputLengthMax" bytes whoever sets it. Focus, typing, drawing and the cursor are the one-line
// entry's.
#pragma once

#include "engine/gui/InputTextRenderComponent.h"

#include <memory>
#include <string>

class InputAreaRenderComponent : public InputTextRenderComponent {
public:
    InputAreaRenderComponent();
    void OnAdd(Entity* entity) override;

    std::string FilterText(const std::string& text) override;
    // A paste's line breaks start new lines here.
    std::string JoinPastedLines(const std::string& text) override { return text; }
    void OnEnterPressed(std::string&) override {}
    void UpdateDisplayText(Variant* changed) override;

private:
    Variant* m_pMinLineCount = nullptr;
    Variant* m_pLineHeight = nullptr;
};

std::unique_ptr<InputAreaRenderComponent> MakeInputAreaRenderComponent();
