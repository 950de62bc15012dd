// The engine's and the platform layer's process-wide state, as a search of engine/ and platform/ for objects of
// static storage found it (file-scope variables, g_ names, function-local statics, the singletons' getters; `nm` of
// the libraries lists the same), and which of them every test binary watches (see EngineStateWatches.h).
//
// Watched: what a test installs, switches or fills and must put back, as a later test reads it.
//   state                                     file                                   reading
//   window system                             engine/platform/AppWindowSystem.cpp    GetAppWindowSystem()
//   Alt+Enter full-screen shortcut            engine/platform/AppWindowSystem.cpp    IsAltEnterFullscreenShortcutOn()
//   world zoom source                         engine/renderer/RenderBatcher.cpp      RenderBatcher::GetWorldZoomSource()
//   quads queued in the two batchers          engine/renderer/RenderBatcher.cpp      g_globalBatcher, g_worldBatcher
//   texture file shelf                        engine/renderer/TextureFileShelf.cpp   GetTextureFileShelf()
//   video mode manager                        engine/renderer/VideoModeManager.cpp   FindVideoModeManager()
//   the application (and its resource         engine/core/BaseApp.cpp                GetBaseApp()
//     manager, entity tree, settings)
//   audio manager                             engine/audio/AudioManager.cpp          GetAudioManager()
//   hotkey settings table                     engine/input/KeyBindingTable.cpp       GetHotkeySettings()
//   button callbacks                          engine/input/ButtonCallbackRegistry    GetButtonCallbackRegistry()
//   queued messages                           engine/core/MessageManager.cpp         GetMessageManager()
//   file sources                              engine/util/FileSource.cpp             GetFileSourceList()
//   text replacements                         engine/renderer/TextReplacement...     GetTextReplacementDictionary()
//   screen state (size, orientation, hooks)   engine/util/ScreenState.cpp            GetScreenState()
//   data folder                               engine/platform/BaseAppPath.cpp        GetDataFolderPath()
//   text input buffer                         engine/platform/TextInput.cpp          GetTextInputBuffer()
//   TLS trust file                            engine/network/TlsClientContext.cpp    GetTlsExtraTrustFile()
//   render link to the application            engine/renderer/RenderAppLink.cpp      GetRenderAppLink()
//   GUI link to the game                      engine/gui/GuiGameLink.cpp             GetReturnToOptionsMenu()
//   default button style                      engine/gui/Button2DComponent.cpp       GetDefaultButtonStyle()
//   last chosen chat tab                      engine/gui/TabComponent.cpp            g_lastChatTabIndex
//   system services (clock, folders, ...)     platform/system/SystemServices.cpp     GetSystemServices()
//   ad kit                                    platform/ads/AdKitChoice.cpp           GetAdKit()
//   purchase store                            platform/store/PurchaseStoreChoice.cpp GetPurchaseStore()
//
// Not watched, and why:
//   bound to one object's life, set by its constructor and cleared by its destructor: the window size
//     (WindowSize.cpp g_windowSize), the shell's display-change hooks (WindowProcedure.cpp), the recording and
//     headless ad kits (RecordingAdKit.cpp, HeadlessAdKit.cpp); only a leaked object leaves them, which the
//     sanitized build's leak check reports
//   counters and ids that only grow, read as differences: entity refusals (Entity.cpp), chat line numbers
//     (LogDisplayComponent.cpp), texture versions (Texture.cpp), the system services' generation
//   derived state that starts again by itself: the clocks (Clock.cpp, from the services' generation), the shared
//     vertex buffer each upload replaces (RenderBatcher.cpp g_sharedQuads), the resolution menu's changed flag
//     (cleared when the menu closes)
//   log line limits and the log's own state (Log.cpp, the ServerLogLimiter statics): a leftover only drops a line
//   tables built once and the same for every reader: the chat tab flags, the key binding table, the full-screen
//     mode's desktop answers, the texel kernels, the SIMD level, the absent list item, the stack walker's scratch
//   the crash reporter (ClientStackTrace.cpp): made once, and its tests run in child processes
//   the gamepads (GamepadManager.cpp): a provider once added stays (the manager removes none), and the tests that
//     drive a scripted pad add one provider for the whole process
//   the runtime random source and seed and the render log hook (platform): no reader; their tests put them back
//     in their own fixtures
//   the render glue's kit handles and scissor and stencil stacks (RenderGlue.cpp): no reader
#include "tests/support/engine/EngineStateWatches.h"

#include "engine/audio/AudioManager.h"
#include "engine/core/BaseApp.h"
#include "engine/core/MessageManager.h"
#include "engine/gui/Button2DComponent.h"
#include "engine/gui/GuiGameLink.h"
#include "engine/gui/TabComponent.h"
#include "engine/input/ButtonCallbackRegistry.h"
#include "engine/input/KeyBindingTable.h"
#include "engine/network/TlsClientContext.h"
#include "engine/platform/AppWindowSystem.h"
#include "engine/platform/BaseAppPath.h"
#include "engine/platform/TextInput.h"
#include "engine/renderer/RenderAppLink.h"
#include "engine/renderer/RenderBatcher.h"
#include "engine/renderer/TextReplacementDictionary.h"
#include "engine/renderer/TextureFileShelf.h"
#include "engine/renderer/VideoModeManager.h"
#include "engine/util/FileSource.h"
#include "engine/util/ScreenState.h"
#include "platform/ads/AdKit.h"
#include "platform/store/IPurchaseStore.h"
#include "platform/system/SystemServices.h"

#include <algorithm>
#include <cstdint>
#include <string>

namespace testsupport {

namespace {

template <typename Function>
std::string FunctionReading(Function function)
{
    return function == nullptr ? "none" : PointerReading(reinterpret_cast<const void*>(
                                              reinterpret_cast<uintptr_t>(function)));
}

// A text's reading, in quotes; appended piece by piece, as g++ at -O3 reports a false overlap (-Wrestrict) in
// operator+ of a literal and a temporary string.
std::string QuotedReading(const std::string& text)
{
    std::string quoted = "\"";
    quoted += text;
    quoted += "\"";
    return quoted;
}

std::string BatcherReading(const RenderBatcher& batcher)
{
    return std::to_string(batcher.GetBatches().size()) + " batches, " + std::to_string(batcher.GetVertices().size()) +
           " vertices";
}

// The registry records every registration and every release; a registration is live until its handle was released.
std::string LiveButtonCallbacksReading()
{
    const ButtonCallbackRegistry& registry = GetButtonCallbackRegistry();
    const std::vector<uint64_t>& released = registry.GetReleasedHandles();
    size_t live = 0;
    for (const ButtonCallbackRegistry::Registration& registration : registry.GetRegistrations()) {
        const uint64_t handle = (static_cast<uint64_t>(static_cast<uint32_t>(registration.id)) << 32) |
                                static_cast<uint32_t>(registration.buttonNumber);
        live += std::find(released.begin(), released.end(), handle) == released.end() ? 1 : 0;
    }
    return std::to_string(live) + " live";
}

std::string ScreenReading()
{
    const ScreenState& screen = GetScreenState();
    return std::to_string(screen.width) + "x" + std::to_string(screen.height) + ", device " +
           std::to_string(screen.deviceWidth) + "x" + std::to_string(screen.deviceHeight) + ", orientation " +
           std::to_string(screen.orientation) + " (forced " + std::to_string(screen.forcedOrientation) +
           "), emulated platform " + std::to_string(screen.emulatedPlatformID) + ", soft keyboard " +
           SwitchReading(screen.softKeyboardActive) + ", focus " + PointerReading(screen.nativeFocusEntity);
}

std::string TextReplacementsReading()
{
    const TextReplacementDictionary& dictionary = GetTextReplacementDictionary();
    return std::to_string(dictionary.replacements.size()) + " replacements, " +
           std::to_string(dictionary.allowed.size()) + " allowed flags, data number " +
           std::to_string(dictionary.dataNumber);
}

std::string SystemServicesReading()
{
    const platform::SystemServices& services = platform::GetSystemServices();
    return "clock " + PointerReading(services.clock) + ", local time " + PointerReading(services.localTime) +
           ", folders " + PointerReading(services.folders) + ", machine " + PointerReading(services.machine) +
           ", desktop " + PointerReading(services.desktop) + ", clipboard " + PointerReading(services.clipboard) +
           ", debug output " + PointerReading(services.debugOutput) + ", web pages " +
           PointerReading(services.webPageOpener);
}

}  // namespace

std::vector<WatchedState> EngineStateWatches()
{
    return {
        {"window system (engine/platform/AppWindowSystem.h)", [] { return PointerReading(GetAppWindowSystem()); },
         "SetAppWindowSystem(nullptr)"},
        {"Alt+Enter full-screen shortcut (engine/platform/AppWindowSystem.h)",
         [] { return SwitchReading(IsAltEnterFullscreenShortcutOn()); }, "SetAltEnterFullscreenShortcut(true)",
         KeptBy(IsAltEnterFullscreenShortcutOn, SetAltEnterFullscreenShortcut)},
        {"world zoom source (engine/renderer/RenderBatcher.h)",
         [] { return FunctionReading(RenderBatcher::GetWorldZoomSource()); },
         "RenderBatcher::SetWorldZoomSource(nullptr)",
         KeptBy(RenderBatcher::GetWorldZoomSource, RenderBatcher::SetWorldZoomSource)},
        {"global batcher's queue (engine/renderer/RenderBatcher.h)", [] { return BatcherReading(g_globalBatcher); },
         "drawing what was queued (RenderBatcher::Flush)"},
        {"world batcher's queue (engine/renderer/RenderBatcher.h)", [] { return BatcherReading(g_worldBatcher); },
         "drawing what was queued (RenderBatcher::Flush)"},
        {"texture file shelf (engine/renderer/TextureFileShelf.h)", [] { return PointerReading(GetTextureFileShelf()); },
         "SetTextureFileShelf(nullptr)"},
        {"video mode manager (engine/renderer/VideoModeManager.h)",
         [] { return PointerReading(FindVideoModeManager()); }, "ReleaseVideoModeManager()",
         [] {
             return [made = FindVideoModeManager() != nullptr] {
                 if (!made)
                     ReleaseVideoModeManager();
             };
         }},
        {"application (engine/core/BaseApp.h)", [] { return PointerReading(GetBaseApp()); },
         "destroying the application"},
        {"audio manager (engine/audio/AudioManager.h)", [] { return PointerReading(GetAudioManager()); },
         "SetAudioManager(nullptr)"},
        {"hotkey settings (engine/input/KeyBindingTable.h)", [] { return PointerReading(GetHotkeySettings()); },
         "SetHotkeySettings(nullptr)"},
        {"button callbacks (engine/input/ButtonCallbackRegistry.h)",
         LiveButtonCallbacksReading,
         "ReleaseButtonCallback for each"},
        {"queued messages (engine/core/MessageManager.h)",
         [] { return std::to_string(GetMessageManager()->GetMessageCount()) + " messages"; },
         "delivering or deleting what the test queued"},
        {"file sources (engine/util/FileSource.h)",
         [] { return std::to_string(GetFileSourceList().size()) + " sources"; }, "removing the sources added"},
        {"text replacements (engine/renderer/TextReplacementDictionary.h)", TextReplacementsReading,
         "emptying the dictionary",
         KeptBy([] { return GetTextReplacementDictionary(); },
                [](const TextReplacementDictionary& kept) { GetTextReplacementDictionary() = kept; })},
        {"screen state (engine/util/ScreenState.h)", ScreenReading, "the screen state as it was",
         KeptBy([] { return GetScreenState(); }, [](const ScreenState& kept) { GetScreenState() = kept; })},
        {"data folder (engine/platform/BaseAppPath.h)", [] { return QuotedReading(GetDataFolderPath()); },
         "SetDataFolderPath with the folder it had", KeptBy(GetDataFolderPath, SetDataFolderPath)},
        {"text input buffer (engine/platform/TextInput.h)", [] { return QuotedReading(GetTextInputBuffer()); },
         "SetTextInputBuffer(\"\")", KeptBy(GetTextInputBuffer, SetTextInputBuffer)},
        {"TLS trust file (engine/network/TlsClientContext.h)", [] { return QuotedReading(GetTlsExtraTrustFile()); },
         "SetTlsExtraTrustFile(\"\")", KeptBy(GetTlsExtraTrustFile, SetTlsExtraTrustFile)},
        {"render link to the application (engine/renderer/RenderAppLink.h)",
         [] { return PointerReading(GetRenderAppLink().releaseSurfaces); }, "DetachRenderFromApp()"},
        {"GUI link to the game (engine/gui/GuiGameLink.h)", [] { return FunctionReading(GetReturnToOptionsMenu()); },
         "DetachGuiFromGame()"},
        {"default button style (engine/gui/Button2DComponent.h)",
         [] { return std::to_string(GetDefaultButtonStyle()); }, "SetDefaultButtonStyle with the style it had",
         KeptBy(GetDefaultButtonStyle, SetDefaultButtonStyle)},
        {"last chosen chat tab (engine/gui/TabComponent.h)", [] { return std::to_string(g_lastChatTabIndex); },
         "g_lastChatTabIndex = 0",
         KeptBy([] { return g_lastChatTabIndex; }, [](int32_t kept) { g_lastChatTabIndex = kept; })},
        {"system services (platform/system/SystemServices.h)", SystemServicesReading,
         "InstallSystemServices with what it returned"},
        {"ad kit (platform/ads/AdKit.h)", [] { return PointerReading(&platform::ads::GetAdKit()); },
         "InstallAdKit with what it returned"},
        {"purchase store (platform/store/IPurchaseStore.h)",
         [] { return PointerReading(&platform::store::GetPurchaseStore()); }, "InstallPurchaseStore with what it returned"},
    };
}

}  // namespace testsupport
