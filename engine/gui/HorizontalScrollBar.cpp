// The horizontal scroll bar entity; see HorizontalScrollBar.h.
#include "engine/gui/HorizontalScrollBar.h"

#include "engine/core/Log.h"
#include "engine/gui/HorizontalScrollBarComponent.h"

#include <new>

namespace {

// Makes the horizontal bar entity and, through its CreateRenderComponent override, the component
// that draws it.
constexpr int kCreateHorizontalScrollBarLine = 9;

}  // namespace

HorizontalScrollBar::HorizontalScrollBar() : ScrollBar("HorizontalScrollBar") {}

HorizontalScrollBar* HorizontalScrollBar::CreateHorizontalScrollBar(const bool& reverse)
{
    // The non-throwing new gives null on failed allocation, which the check below logs and passes
    // on; a plain new would throw past it.
    HorizontalScrollBar* bar = new (std::nothrow) HorizontalScrollBar();
    if (!bar) {
        LogMsgWithLocation("ERROR", "HorizontalScrollBar::CreateHorizontalScrollBar", kCreateHorizontalScrollBarLine,
                           "pScrollBar != nullptr");
        return nullptr;
    }
    // Runs on the complete object, where virtual calls reach this class's override.
    bar->Init(reverse);
    return bar;
}

std::unique_ptr<ScrollBarRenderComponent> HorizontalScrollBar::CreateRenderComponent(const bool&)
{
    return std::make_unique<HorizontalScrollBarComponent>();
}
