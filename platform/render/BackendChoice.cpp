// Choosing the renderer kit's backend.
#include "platform/render/BackendChoice.h"

#include "platform/render/RenderLog.h"

namespace platform::render {

namespace {

// Settles the renderer by taking the option before the environment variable, then letting a
// recognised name override the default drawn from the window.
struct ForcedName {
    std::string_view name;
    BackendKind kind;
};

constexpr ForcedName kForcedNames[] = {
    {"software", BackendKind::Software},
    {"opengl", BackendKind::OpenGL},
};

}  // namespace

std::string_view ForcedRenderer(std::string_view optionValue, const char* variableValue)
{
    // An empty option counts as not given. With no variable either, the empty view returned means
    // nothing is forced.
    if (!optionValue.empty() || !variableValue)
        return optionValue;
    return variableValue;
}

BackendChoice ChooseBackend(const GlContextHooks* window, std::string_view forced)
{
    BackendChoice choice;
    if (window && window->getProcAddress) {
        choice.kind = BackendKind::OpenGL;
        choice.window = *window;
    }
    if (forced.empty())
        return choice;
    for (const ForcedName& entry : kForcedNames) {
        if (entry.name == forced) {
            // Only the kind changes, so a window copied above stays in the choice even when
            // "software" is forced. Names must match exactly, including case.
            choice.kind = entry.kind;
            return choice;
        }
    }
    RenderLog("ChooseBackend: unknown renderer \"%.*s\" ignored (software or opengl)", static_cast<int>(forced.size()),
              forced.data());
    return choice;
}

}  // namespace platform::render
