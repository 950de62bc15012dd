// The engine's application base. The game's application derives from it and is its only instance.
// It holds what every part of the engine reaches through the application: the signals through
// which input, update, render and life-cycle events reach the entity tree, the game timer, the log
// console, the fonts, the queue of requests to the platform layer, the surface cache, the root
// entity, the touch, mouse and keyboard tracking records and the command-line words. Its OnMessage
// turns the input events the platform layer posts through the message manager into VariantLists
// and fires the matching signal. Game thread only.
#pragma once

#include "engine/core/Console.h"
#include "engine/core/GameTimer.h"
#include "engine/core/KeyboardInputTrackInfo.h"
#include "engine/core/Message.h"
#include "engine/core/MouseInputTrackInfo.h"
#include "engine/core/OSMessage.h"
#include "engine/core/TouchTrackInfo.h"
#include "engine/renderer/HXFont.h"
#include "engine/renderer/ResourceManager.h"

#include <boost/signals2/signal.hpp>

#include <cstdint>
#include <deque>
#include <memory>
#include <string>
#include <vector>

class Entity;
class Variant;
class VariantDB;
class VariantList;

// The input event types of class-1 messages that OnMessage knows.
enum eMessageInputType : uint32_t {
    MESSAGE_TYPE_GUI_CLICK_START = 0,
    MESSAGE_TYPE_GUI_CLICK_END = 1,
    MESSAGE_TYPE_GUI_CLICK_MOVE = 2,
    MESSAGE_TYPE_GUI_CLICK_MOVE_RAW = 3,
    MESSAGE_TYPE_GUI_ACCELEROMETER = 4,
    MESSAGE_TYPE_GUI_TRACKBALL = 5,
    MESSAGE_TYPE_GUI_CHAR = 6,
    MESSAGE_TYPE_GUI_SET_TEXT = 7,
    MESSAGE_TYPE_GUI_NUMBER = 8,
    MESSAGE_TYPE_GUI_COPY = 9,
    MESSAGE_TYPE_GUI_PASTE = 10,
    MESSAGE_TYPE_OS_CONNECTION_CHECKED = 19,
    MESSAGE_TYPE_GUI_CHAR_RAW = 23,
    MESSAGE_TYPE_NATIVE_UI_41 = 41,
    MESSAGE_TYPE_NATIVE_UI_42 = 42,
    MESSAGE_TYPE_SET_VERSION_TEXT = 47,
    MESSAGE_TYPE_GUI_MOUSEWHEEL = 48,
    MESSAGE_TYPE_GUI_ENTER = 55,
    MESSAGE_TYPE_GUI_56 = 56,
    MESSAGE_TYPE_VIDEO_INITIALISED = 57,
    MESSAGE_TYPE_TRACK_ATT_POPUP = 58,
    MESSAGE_TYPE_TRACK_PRE_POPUP = 59,
    MESSAGE_TYPE_TRACK_PRE_POPUP_ANSWER = 60,
};

// The system requests of class-0 messages that OnMessage knows.
enum eMessageSystemType : uint32_t {
    MESSAGE_TYPE_PLAY_SOUND = 15,
    MESSAGE_TYPE_VIBRATE = 16,
    MESSAGE_TYPE_PLAY_MUSIC = 20,
    MESSAGE_TYPE_PRELOAD_SOUND = 22,
    MESSAGE_TYPE_SET_SOUND_ENABLED = 24,
    MESSAGE_TYPE_PLAY_MUSIC_STREAMED = 51,
};

class BaseApp {
public:
    using ListSignal = boost::signals2::signal<void(VariantList*)>;
    using NoticeSignal = boost::signals2::signal<void()>;

    static constexpr int kTouchRecordCount = 12;
    static constexpr int kFontCount = 4;

    BaseApp();
    // Deletes the entity tree and the cached surfaces; the alive flag is cleared before the members
    // go.
    virtual ~BaseApp();
    BaseApp(const BaseApp&) = delete;
    BaseApp& operator=(const BaseApp&) = delete;

    virtual bool Init();
    // Ends the application and deletes it; the caller must not touch it afterwards.
    virtual void Kill();
    // Called before the window exists.
    virtual bool PreInitVideo() { return true; }
    virtual void Draw();
    virtual void Update();
    virtual void OnEnterBackground();
    virtual void OnEnterForeground();
    virtual void OnScreenSizeChange() {}
    virtual void LoadSavedSettings() {}
    virtual void SetSavedVideoMode(const std::string&) {}
    virtual void GetSavedVideoMode(std::string*) {}
    virtual void ConnectBorderlessSetting() {}
    virtual void ConnectFullscreenSetting() {}
    virtual void SetFullscreen(bool) {}
    virtual void SetBorderlessWindowMode(bool) {}
    virtual void ToggleFullscreen() {}
    // Every delivered message of classes 0 (system requests) and 1 (input events).
    virtual void OnMessage(Message& message);
    virtual void OnMemoryWarning();

    bool IsInitialized() const { return m_bInitialized; }
    bool IsInBackground() const { return m_bIsInBackground; }
    bool GetErrorFlag() const { return m_bErrorFlag; }
    void SetErrorFlag(bool value) { m_bErrorFlag = value; }

    // The requests to the platform layer, first in, first out.
    void AddOSMessage(const OSMessage& message) { m_OSMessages.push_back(message); }
    void RemoveOSMessagesOfType(int32_t type);
    std::deque<OSMessage>* GetOSMessages() { return &m_OSMessages; }

    void AddCommandLineParm(const std::string& word) { m_commandLineParms.push_back(word); }
    std::vector<std::string> GetCommandLineParms() const { return m_commandLineParms; }

    Entity* GetEntityRoot() { return m_pEntityRoot; }
    ResourceManager* GetResourceManager() { return &m_resourceManager; }
    Console* GetConsole() { return &m_console; }
    GameTimer* GetGameTimer() { return &m_gameTimer; }
    // Font 0 to 3; the index is not checked.
    HXFont* GetFont(int index) { return &m_fonts[index]; }

    // The record of that finger; an index outside 0..11 gives record 11.
    TouchTrackInfo* GetTouch(int index);
    // How many of the fingers 0 to 10 are down.
    int GetTotalActiveTouches() const;
    // Only index 0 exists; any other logs an error and gives null (false).
    MouseInputTrackInfo* GetMouseInputTrackInfo(int index);
    KeyboardInputTrackInfo* GetKeyboardInputTrackInfo(int index);
    bool IsMouseHandled(int index);
    // Posts a touch end at its last position for every finger still down.
    void ReleaseAllTouches();

    bool IsFullscreen() const;
    bool IsBorderlessWindowMode() const;
    // Applies the full-screen or saved video mode; the game connects it to its "fullscreen" setting.
    void OnFullscreenChanged(Variant* changed);
    // The game's saved settings, which the video modes read; null in the base.
    VariantDB* GetSavedSettings() { return m_pSavedSettings; }

    // 1 (the game timer) unless the game timer is paused, then 0 (the system timer).
    uint32_t GetActiveTimingSystem() const;
    // The game tick for TIMER_GAME, the system tick otherwise.
    uint32_t GetTick(uint32_t timing) const;
    uint32_t GetGameTick() const { return m_gameTimer.GetGameTick(); }
    // The smoothed frame time in milliseconds.
    int32_t GetDeltaTick() const { return m_gameTimer.GetFrameTime(); }
    // Frame time / 20 ms: 1.0 at 50 frames a second.
    float GetFrameFactor() const { return m_gameTimer.GetFrameFactor(); }

    const std::string& GetVersionString() const { return m_version; }
    void SetVersionString(const std::string& version) { m_version = version; }
    bool GetPixelSnap() const { return m_bPixelSnap; }
    void SetPixelSnap(bool on) { m_bPixelSnap = on; }
    bool GetManualRotationMode() const { return m_bManualRotation; }
    void SetShowFPS(bool show) { m_bShowFPS = show; }
    // 1 low memory, 2 low storage; shown by Draw.
    void SetMemoryWarningLevel(int32_t level) { m_memoryWarningLevel = level; }

    // The signals, in their fixed order.
    ListSignal InputSignal;
    // The window was made anew or the screen took a new size: the screens lay themselves out again.
    NoticeSignal RecreateSignal;
    ListSignal InputMoveSignal;
    ListSignal ConnectionCheckSignal;
    ListSignal UpdateSignal;
    ListSignal RenderSignal;
    ListSignal EnterBackgroundSignal;
    ListSignal EnterBackgroundAlwaysSignal;
    ListSignal EnterForegroundSignal;
    ListSignal AccelerometerSignal;
    ListSignal MotionVectorSignal;
    ListSignal VirtualKeySignal;  // the arcade input: fired by input components, never here
    ListSignal RawKeySignal;
    ListSignal NativeUISignal;
    NoticeSignal ReleaseSurfacesSignal;
    NoticeSignal ReloadSurfacesSignal;
    ListSignal SpareSignal;
    ListSignal NativeKeyboardStateSignal;

    // When not 0, touch-move and pointer-move events go to InputMoveSignal instead of InputSignal.
    int32_t SeparateMoveMessages = 0;

protected:
    // The tracking events 58 to 60 belong to the game's track handler; the base has none.
    virtual void OnTrackingEvent(Message&) {}

    // Settings of the game's table that the base reads; null in the base.
    Variant* m_pSavedVideoMode = nullptr;
    Variant* m_pBorderlessSetting = nullptr;
    Variant* m_pFullscreenSetting = nullptr;
    VariantDB* m_pSavedSettings = nullptr;

private:
    void OnInputMessage(Message& message, VariantList& list);
    void OnSystemMessage(Message& message);
    void FirePointerEvent(Message& message, VariantList& list, ListSignal& signal);

    bool m_bErrorFlag = false;
    bool m_bShowFPS = false;
    bool m_bInitialized = false;
    GameTimer m_gameTimer;
    Console m_console;
    HXFont m_fonts[kFontCount];
    std::deque<OSMessage> m_OSMessages;
    bool m_bManualRotation = false;
    ResourceManager m_resourceManager;
    int32_t m_softSurfaceMemory = 0;
    int32_t m_textureMemory = 0;
    int32_t m_memoryWarningLevel = 0;
    bool m_bIsInBackground = false;
    std::vector<std::string> m_commandLineParms;
    Entity* m_pEntityRoot = nullptr;
    TouchTrackInfo m_touchTracker[kTouchRecordCount];
    MouseInputTrackInfo m_mouseTracker[1];
    KeyboardInputTrackInfo m_keyboardTracker[1];
    std::string m_version = "No default Version";
    bool m_bPixelSnap = false;
    bool m_bKilled = false;
    // Where the renderer stores the graphics adapter's PCI vendor id.
    uint16_t m_adapterVendorId = 0;
    // The one list OnMessage fills for every event; listeners must not keep it.
    std::unique_ptr<VariantList> m_pInputList;
};

// The live application base, or null before its constructor has finished and once its destructor
// has deleted the entity tree (components taken down with the tree still reach it).
BaseApp* GetBaseApp();
bool IsBaseAppAlive();

// Shortcuts through the live application; without one they answer null, 0 or the game timer.
Entity* GetEntityRoot();
ResourceManager* GetResourceManager();
uint32_t GetTick(uint32_t timing);
uint32_t GetTiming();
// Queues a frame-rate cap; a negative or not-a-number rate queues nothing.
void SetFPSLimit(float fps);
void RequestDeviceReset();
