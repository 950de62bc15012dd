// Installs the headless form of every system service for as long as it lives, then puts back what
// was in use before: clocks that move only when told, a fixed date, locale, serial and desktop, an
// in-memory clipboard, recorded debugger output and web pages. Files go to the save folder given.
#pragma once

#include <string>

#include "platform/system/FixedDesktop.h"
#include "platform/system/FixedFolders.h"
#include "platform/system/FixedLocalTime.h"
#include "platform/system/FixedMachineInfo.h"
#include "platform/system/ManualClock.h"
#include "platform/system/MemoryClipboard.h"
#include "platform/system/RecordingDebugOutput.h"
#include "platform/system/RecordingWebPageOpener.h"
#include "platform/system/SystemServices.h"

namespace platform {

class HeadlessSystem {
public:
    explicit HeadlessSystem(std::string saveFolder, std::string programFolder = {});
    ~HeadlessSystem();
    HeadlessSystem(const HeadlessSystem&) = delete;
    HeadlessSystem& operator=(const HeadlessSystem&) = delete;

    ManualClock& Clock() { return m_clock; }
    FixedLocalTime& LocalTime() { return m_localTime; }
    FixedFolders& Folders() { return m_folders; }
    FixedMachineInfo& Machine() { return m_machine; }
    FixedDesktop& Desktop() { return m_desktop; }
    MemoryClipboard& Clipboard() { return m_clipboard; }
    RecordingDebugOutput& DebugOutput() { return m_debugOutput; }
    RecordingWebPageOpener& WebPages() { return m_webPages; }

private:
    ManualClock m_clock;
    FixedLocalTime m_localTime;
    FixedFolders m_folders;
    FixedMachineInfo m_machine;
    FixedDesktop m_desktop;
    MemoryClipboard m_clipboard;
    RecordingDebugOutput m_debugOutput;
    RecordingWebPageOpener m_webPages;
    SystemServices m_previous;
};

}  // namespace platform
