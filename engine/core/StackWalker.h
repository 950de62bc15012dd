// Walks the calling thread's stack and reports it line by line: the symbol set-up, one line per
// loaded module and one per frame, each passed to Output. Everything the walk needs of the system
// (the module list, the user and system names) is read when the walker is made, so that the walk
// itself only reads memory and writes lines: it may run inside a crash handler, where taking a
// lock or allocating could hang the dying process. Lines are formatted into fixed buffers.
#pragma once

#include <cstddef>
#include <cstdint>

// A line of at most kMaxLine - 1 characters built without allocating; longer text is cut.
class SafeLine {
public:
    static constexpr size_t kMaxLine = 1024;

    SafeLine& Text(const char* text);
    SafeLine& Decimal(int64_t value);
    SafeLine& Unsigned(uint64_t value);
    // "0x" and sixteen hexadecimal digits, as addresses are printed.
    SafeLine& Pointer(uint64_t value);
    SafeLine& Hex(uint64_t value);
    const char* Get() const { return m_text; }
    size_t Length() const { return m_length; }

private:
    char m_text[kMaxLine] = {};
    size_t m_length = 0;
};

struct StackFrameEntry {
    static constexpr size_t kNameSize = 1024;

    uint64_t address = 0;
    char name[kNameSize] = {};
    char undecoratedName[kNameSize] = {};
    char fullUndecoratedName[kNameSize] = {};
    uint64_t displacement = 0;
    uint32_t lineDisplacement = 0;
    uint32_t lineNumber = 0;
    char lineFileName[kNameSize] = {};
    const char* symbolTypeText = "";
    char moduleName[kNameSize] = {};
    uint64_t baseOfImage = 0;
    char loadedImageName[kNameSize] = {};
};

class StackWalker {
public:
    // Options: 8 reads module file versions, 16 builds the symbol search path.
    static constexpr int32_t kOptionFileVersion = 8;
    static constexpr int32_t kOptionSymbolPath = 16;
    static constexpr size_t kMaxModules = 256;
    static constexpr size_t kMaxFrames = 64;

    enum FrameKind { kFirstFrame = 0, kNextFrame = 1, kLastFrame = 2 };

    explicit StackWalker(int32_t options, const char* symbolPath = nullptr);
    virtual ~StackWalker() = default;
    StackWalker(const StackWalker&) = delete;
    StackWalker& operator=(const StackWalker&) = delete;

    // Reports the symbol set-up and every module, once; later calls return true at once.
    bool LoadModules();
    // Reports the calling thread's frames (loading the modules first on the first walk).
    bool WalkStack();

    virtual void OnSymbolsReady(const char* searchPath, int32_t symbolOptions, const char* userName);
    virtual void OnModuleLoaded(const char* imagePath, const char* moduleName, uint64_t baseAddress, uint32_t size,
                                uint32_t result, const char* symbolType, const char* pdbName, uint64_t fileVersion);
    virtual void OnFrame(int kind, const StackFrameEntry& entry);
    virtual void OnError(const char* stepName, int32_t lastError, uint64_t address);
    // Writes the line to the debugger output (the standard error stream).
    virtual void Output(const char* line, size_t length);

private:
    struct Module {
        char path[512];
        char name[128];
        uint64_t base;
        uint64_t size;
    };
    void CollectModules();
    const Module* FindModule(uint64_t address) const;

    int32_t m_options;
    bool m_modulesLoaded = false;
    char m_searchPath[4096] = {};
    char m_userName[256] = {};
    char m_system[3][128] = {};
    Module m_modules[kMaxModules] = {};
    size_t m_moduleCount = 0;
};
