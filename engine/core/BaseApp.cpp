// The application base: life cycle, frame update and draw, and the translation of posted input
// events and system requests into signals and audio calls.
#include "engine/core/BaseApp.h"

#include "engine/audio/AudioManager.h"
#include "engine/core/Entity.h"
#include "engine/core/FloatToInt.h"
#include "engine/core/Log.h"
#include "engine/core/LogAppLink.h"
#include "engine/core/MessageManager.h"
#include "engine/core/VariantList.h"
#include "engine/core/EngineColor.h"
#include "engine/renderer/RenderAppLink.h"
#include "engine/renderer/RenderBatcher.h"
#include "engine/renderer/RenderGlue.h"
#include "engine/renderer/VideoModeManager.h"
#include "engine/util/FileNameUtils.h"
#include "engine/util/ScreenState.h"
#include "engine/util/ScreenUtils.h"

#include <cmath>
#include <cstdio>

namespace {

BaseApp* g_pBaseApp = nullptr;

// The emulated platform that keeps its textures only while in the foreground.
constexpr int32_t kPlatformReleasesSurfaces = 4;
constexpr float kInfoTextScale = 0.7f;
constexpr int kMouseRecordCount = 1;
constexpr int kKeyboardRecordCount = 1;

void SetAppErrorFlag(void* app)
{
    static_cast<BaseApp*>(app)->SetErrorFlag(true);
}

void OnScreenSizeChanged()
{
    if (BaseApp* app = GetBaseApp())
        app->OnScreenSizeChange();
}

void OnSoftKeyboardChanged(bool active)
{
    BaseApp* app = GetBaseApp();
    if (!app)
        return;
    VariantList list = VariantListFromOne(VariantFromUint32(active ? 1 : 0));
    app->NativeKeyboardStateSignal(&list);
}

void OnNativeFocusLost(Entity* entity)
{
    entity->GetShared()->CallFunctionIfExists("OnLosingNativeGUIFocus", nullptr);
}

template <typename Record>
Record* RecordAt(Record* records, int count, int index, const char* kind)
{
    if (index < 0 || index >= count) {
        LogError("Trying to get %s of size %d by index %d which is out of range", kind, count, index);
        return nullptr;
    }
    return &records[index];
}

}  // namespace

BaseApp::BaseApp() : m_pEntityRoot(new Entity("Root"))
{
    // Something may delete the root through the tree's own deletion path; never delete it twice.
    m_pEntityRoot->GetDeletionSignal().connect([this](Entity*) { m_pEntityRoot = nullptr; });
    AttachLogToApp({&m_console, SetAppErrorFlag, this});
    AttachRenderToApp({&ReleaseSurfacesSignal, &ReloadSurfacesSignal, &m_textureMemory,
                       &m_softSurfaceMemory, &m_bPixelSnap, &m_adapterVendorId});
    ScreenHooks& hooks = GetScreenState().hooks;
    hooks.screenSizeChanged = OnScreenSizeChanged;
    hooks.softKeyboardChanged = OnSoftKeyboardChanged;
    hooks.nativeFocusLost = OnNativeFocusLost;
    g_pBaseApp = this;
}

BaseApp::~BaseApp()
{
    if (m_pEntityRoot) {
        m_pEntityRoot->RemoveAllEntities();
        delete m_pEntityRoot;
    }
    m_resourceManager.RemoveAllResources();
    m_commandLineParms.clear();
    if (g_pBaseApp == this)
        g_pBaseApp = nullptr;
    ScreenHooks& hooks = GetScreenState().hooks;
    hooks.screenSizeChanged = nullptr;
    hooks.softKeyboardChanged = nullptr;
    hooks.nativeFocusLost = nullptr;
    DetachRenderFromApp();
    DetachLogFromApp();
}

bool BaseApp::Init()
{
    m_gameTimer.Reset();
    if (m_pEntityRoot)
        m_pEntityRoot->SetName("root");
    if (m_bInitialized) {
        LogMessage("Why are we initting more than once?");
        return true;
    }
    m_bInitialized = true;
    GetAudioManager()->Init();
    m_gameTimer.Reset();
    return true;
}

void BaseApp::Kill()
{
    m_bInitialized = false;
    m_bKilled = true;
    delete this;
}

void BaseApp::Update()
{
    m_gameTimer.Update();
    GetMessageManager()->Update();
    GetAudioManager()->Update();
    UpdateSignal(nullptr);
    // The frame's log lines reach "log.txt" once, at its end.
    FlushLog();
}

void BaseApp::Draw()
{
    VariantList list = VariantListFromOne(VariantFromVector2({0.0f, 0.0f}));
    RenderSignal(&list);

    HXFont& font = m_fonts[0];
    if (m_bShowFPS && font.IsLoaded()) {
        char text[256];
        std::snprintf(text, sizeof(text), "fps: %d - M: %.2f, T: %.2f A: %.2f F: %.2f", m_gameTimer.GetFPS(),
                      m_softSurfaceMemory / 1048576.0f, m_textureMemory / 1048576.0f,
                      static_cast<float>(GetAudioManager()->GetMemoryInUse() / 1024) / 1024.0f, 0.0f);
        font.DrawScaled(2, 2, text, kInfoTextScale, kColorWhite);
    }
    if (m_memoryWarningLevel == 1)
        font.DrawScaled(2, 14, "LOW MEM!", kInfoTextScale, kColorWhite);
    else if (m_memoryWarningLevel == 2)
        font.DrawScaled(2, 14, "LOW STORAGE SPACE!", kInfoTextScale, kColorWhite);

    SetupOrthoProjection();
    g_globalBatcher.Flush(RenderBatcher::kFlushAll, RenderBatcher::kSurfaceBlendState);
}

void BaseApp::OnEnterBackground()
{
    if (!m_bIsInBackground) {
        m_bIsInBackground = true;
        if (GetEmulatedPlatformID() == kPlatformReleasesSurfaces)
            ReleaseSurfacesSignal();
        // Both fire on this platform: the first one is only held back on one other build target.
        EnterBackgroundSignal(nullptr);
        EnterBackgroundAlwaysSignal(nullptr);
    }
    GetAudioManager()->PauseMusic();
}

void BaseApp::OnEnterForeground()
{
    GetAudioManager()->ResumeMusic();
    if (!m_bIsInBackground)
        return;
    m_bIsInBackground = false;
    if (GetEmulatedPlatformID() == kPlatformReleasesSurfaces)
        ReloadSurfacesSignal();
    EnterForegroundSignal(nullptr);
}

void BaseApp::OnMemoryWarning()
{
    LogMessage("Got memory warning");
}

void BaseApp::RemoveOSMessagesOfType(int32_t type)
{
    std::erase_if(m_OSMessages, [type](const OSMessage& message) { return message.m_type == type; });
}

TouchTrackInfo* BaseApp::GetTouch(int index)
{
    if (index < 0 || index >= kTouchRecordCount)
        index = kTouchRecordCount - 1;
    return &m_touchTracker[index];
}

int BaseApp::GetTotalActiveTouches() const
{
    int down = 0;
    for (int i = 0; i < kTouchRecordCount - 1; ++i) {
        if (m_touchTracker[i].IsDown())
            ++down;
    }
    return down;
}

MouseInputTrackInfo* BaseApp::GetMouseInputTrackInfo(int index)
{
    return RecordAt(m_mouseTracker, kMouseRecordCount, index, "MouseInputTrackInfo");
}

KeyboardInputTrackInfo* BaseApp::GetKeyboardInputTrackInfo(int index)
{
    return RecordAt(m_keyboardTracker, kKeyboardRecordCount, index, "KeyboardInputTrackInfo");
}

bool BaseApp::IsMouseHandled(int index)
{
    const MouseInputTrackInfo* info = GetMouseInputTrackInfo(index);
    return info && info->m_bHandled;
}

void BaseApp::ReleaseAllTouches()
{
    for (int finger = 0; finger < kTouchRecordCount; ++finger) {
        const TouchTrackInfo& touch = m_touchTracker[finger];
        if (!touch.IsDown())
            continue;
        LogMessage("Finger %d is down, sending fake release", finger);
        GetMessageManager()->SendInputEventWithParm(MESSAGE_TYPE_GUI_CLICK_END, touch.GetPos().x, touch.GetPos().y,
                                                    static_cast<uint32_t>(finger), 0, TIMER_SYSTEM);
    }
}

bool BaseApp::IsFullscreen() const
{
    return m_pFullscreenSetting && m_pFullscreenSetting->GetUint32() != 0;
}

bool BaseApp::IsBorderlessWindowMode() const
{
    return m_pBorderlessSetting && m_pBorderlessSetting->GetUint32() != 0;
}

void BaseApp::OnFullscreenChanged(Variant*)
{
    GetVideoModeManager()->SetFullscreenVideoMode();
}

uint32_t BaseApp::GetActiveTimingSystem() const
{
    return m_gameTimer.IsPaused() ? TIMER_SYSTEM : TIMER_GAME;
}

uint32_t BaseApp::GetTick(uint32_t timing) const
{
    return timing == TIMER_GAME ? m_gameTimer.GetGameTick() : m_gameTimer.GetSystemTick();
}

void BaseApp::OnMessage(Message& message)
{
    if (!m_pInputList)
        m_pInputList = std::make_unique<VariantList>();
    VariantList& list = *m_pInputList;
    list.Reset();

    if (message.GetClass() == MESSAGE_CLASS_INPUT)
        OnInputMessage(message, list);
    else if (message.GetClass() == MESSAGE_CLASS_GUI)
        OnSystemMessage(message);
}

// Touch and pointer events: entry 0 the type, 1 the position, 2 the finger, 3 the modifier mask.
void BaseApp::FirePointerEvent(Message& message, VariantList& list, ListSignal& signal)
{
    list.Get(0).SetInt32(static_cast<int32_t>(message.GetType()));
    list.Get(1).SetVector2({message.GetParm1(), message.GetParm2()});
    list.Get(2).SetUint32(message.GetParm3());
    list.Get(3).SetUint32(message.GetParm4());
    signal(&list);
}

void BaseApp::OnInputMessage(Message& message, VariantList& list)
{
    const uint32_t type = message.GetType();
    const CL_Vec2<float> position(message.GetParm1(), message.GetParm2());
    ListSignal& moveSignal = SeparateMoveMessages != 0 ? InputMoveSignal : InputSignal;

    switch (type) {
    case MESSAGE_TYPE_GUI_CLICK_START: {
        TouchTrackInfo* touch = GetTouch(static_cast<int>(message.GetParm3()));
        touch->SetIsDown(true);
        touch->SetPos(position);
        touch->MarkHandled(false, nullptr);
        touch->SetPreHandled(false, nullptr);
        FirePointerEvent(message, list, InputSignal);
        break;
    }
    case MESSAGE_TYPE_GUI_CLICK_END:
        GetTouch(static_cast<int>(message.GetParm3()))->SetIsDown(false);
        FirePointerEvent(message, list, InputSignal);
        break;
    case MESSAGE_TYPE_GUI_CLICK_MOVE: {
        TouchTrackInfo* touch = GetTouch(static_cast<int>(message.GetParm3()));
        if (!touch->IsDown())
            break;
        touch->SetPos(position);
        FirePointerEvent(message, list, moveSignal);
        break;
    }
    case MESSAGE_TYPE_GUI_CLICK_MOVE_RAW:
        if (GetTouch(static_cast<int>(message.GetParm3()))->IsDown())
            FirePointerEvent(message, list, moveSignal);
        break;
    case MESSAGE_TYPE_GUI_ACCELEROMETER:
    case MESSAGE_TYPE_GUI_TRACKBALL:
        list.Get(0).SetInt32(static_cast<int32_t>(type));
        list.Get(1).SetVector3(message.GetVariant().GetVector3());
        (type == MESSAGE_TYPE_GUI_ACCELEROMETER ? AccelerometerSignal : MotionVectorSignal)(&list);
        break;
    case MESSAGE_TYPE_GUI_CHAR:
    case MESSAGE_TYPE_GUI_NUMBER:
        list.Get(0).SetInt32(static_cast<int32_t>(type));
        list.Get(1).SetVector2({0.0f, 0.0f});
        // Key codes and characters travel in the float coordinates; any float converts defined.
        list.Get(2).SetUint32(TruncateSaturating<uint32_t>(message.GetParm1()));
        if (type == MESSAGE_TYPE_GUI_CHAR)
            list.Get(3).SetUint32(message.GetParm4());
        InputSignal(&list);
        break;
    case MESSAGE_TYPE_GUI_SET_TEXT:
    case MESSAGE_TYPE_GUI_PASTE:
        list.Get(0).SetInt32(static_cast<int32_t>(type));
        list.Get(1).SetVector2({0.0f, 0.0f});
        list.Get(2) = message.GetVariant();
        InputSignal(&list);
        break;
    case MESSAGE_TYPE_OS_CONNECTION_CHECKED:
        list.Get(0).SetInt32(static_cast<int32_t>(type));
        list.Get(1).SetVector2(position);
        ConnectionCheckSignal(&list);
        break;
    case MESSAGE_TYPE_GUI_CHAR_RAW:
        list.Get(0).SetUint32(TruncateSaturating<uint32_t>(message.GetParm1()));
        list.Get(1).SetUint32(TruncateSaturating<uint32_t>(message.GetParm2()));
        list.Get(2).SetUint32(message.GetParm3());
        list.Get(3).SetUint32(message.GetParm4());
        RawKeySignal(&list);
        break;
    case MESSAGE_TYPE_NATIVE_UI_41:
    case MESSAGE_TYPE_NATIVE_UI_42:
        list.Get(0).SetInt32(static_cast<int32_t>(type));
        NativeUISignal(&list);
        break;
    case MESSAGE_TYPE_GUI_MOUSEWHEEL:
        m_mouseTracker[0].Clear();
        list.Get(0).SetInt32(static_cast<int32_t>(type));
        list.Get(1).SetVector2(position);
        list.Get(2).SetInt32(static_cast<int32_t>(message.GetParm3()));
        list.Get(3).SetUint32(message.GetParm4());
        InputSignal(&list);
        break;
    case MESSAGE_TYPE_GUI_ENTER:
    case MESSAGE_TYPE_GUI_56:
        list.Get(0).SetInt32(static_cast<int32_t>(type));
        InputSignal(&list);
        break;
    case MESSAGE_TYPE_VIDEO_INITIALISED: RecreateSignal(); break;
    case MESSAGE_TYPE_SET_VERSION_TEXT: m_version = message.GetStringParm(); break;
    case MESSAGE_TYPE_TRACK_ATT_POPUP:
    case MESSAGE_TYPE_TRACK_PRE_POPUP:
    case MESSAGE_TYPE_TRACK_PRE_POPUP_ANSWER: OnTrackingEvent(message); break;
    default: break;
    }
}

void BaseApp::OnSystemMessage(Message& message)
{
    AudioManager* audio = GetAudioManager();
    const std::string& name = message.GetVarName();
    switch (message.GetType()) {
    case MESSAGE_TYPE_PLAY_SOUND: audio->Play(name, false, false, true, false); break;
    case MESSAGE_TYPE_VIBRATE: audio->Vibrate(static_cast<int>(message.GetVariant().GetUint32())); break;
    case MESSAGE_TYPE_PLAY_MUSIC: audio->Play(AdjustAudioFileName(name), true, true, true, false); break;
    case MESSAGE_TYPE_PLAY_MUSIC_STREAMED: audio->Play(AdjustAudioFileName(name), true, true, true, true); break;
    case MESSAGE_TYPE_PRELOAD_SOUND: audio->Preload(AdjustAudioFileName(name), false, false, true, false); break;
    case MESSAGE_TYPE_SET_SOUND_ENABLED: audio->SetSoundEnabled(message.GetVariant().GetUint32() != 0); break;
    default: break;
    }
}

BaseApp* GetBaseApp()
{
    return g_pBaseApp;
}

bool IsBaseAppAlive()
{
    return g_pBaseApp != nullptr;
}

Entity* GetEntityRoot()
{
    return g_pBaseApp ? g_pBaseApp->GetEntityRoot() : nullptr;
}

ResourceManager* GetResourceManager()
{
    return g_pBaseApp ? g_pBaseApp->GetResourceManager() : nullptr;
}

uint32_t GetTick(uint32_t timing)
{
    return g_pBaseApp ? g_pBaseApp->GetTick(timing) : 0;
}

uint32_t GetTiming()
{
    return g_pBaseApp ? g_pBaseApp->GetActiveTimingSystem() : static_cast<uint32_t>(TIMER_GAME);
}

void SetFPSLimit(float fps)
{
    if (!g_pBaseApp || std::isnan(fps) || fps < 0.0f)
        return;
    OSMessage message;
    message.m_type = OS_MESSAGE_SET_FPS_LIMIT;
    message.m_x = fps;
    g_pBaseApp->AddOSMessage(message);
}

void RequestDeviceReset()
{
    if (!g_pBaseApp)
        return;
    OSMessage message;
    message.m_type = OS_MESSAGE_DEVICE_RESET;
    g_pBaseApp->AddOSMessage(message);
}
