// Stack walks over the unwinder's backtrace, with modules from the dynamic linker's list.
#include "engine/core/StackWalker.h"

#include <execinfo.h>
#include <link.h>
#include <sys/utsname.h>
#include <unistd.h>

#include <cstdlib>
#include <cstring>

namespace {

// Copies at most size - 1 characters and terminates the result; a null text gives an empty one.
// The size must be at least 1, because the terminator is written in any case. "abcdef" into 4
// bytes becomes "abc".
void CopyText(char* out, size_t size, const char* text)
{
    if (!text) {
        out[0] = '\0';
        return;
    }
    size_t i = 0;
    for (; i + 1 < size && text[i]; ++i)
        out[i] = text[i];
    out[i] = '\0';
}

// The result points into `path` and lives only as long as it does. A path without a slash is
// returned whole.
const char* BaseName(const char* path)
{
    const char* slash = std::strrchr(path, '/');
    return slash ? slash + 1 : path;
}

}  // namespace

SafeLine& SafeLine::Text(const char* text)
{
    // One byte is kept for the terminator, so once the line is full further texts add nothing. A
    // null text is skipped.
    for (; text && *text && m_length + 1 < kMaxLine; ++text)
        m_text[m_length++] = *text;
    m_text[m_length] = '\0';
    return *this;
}

SafeLine& SafeLine::Unsigned(uint64_t value)
{
    char digits[24];
    size_t count = 0;
    // The loop runs at least once so that 0 prints as "0". Digits come out lowest first and are
    // reversed below; the largest value has 20, which fits.
    do {
        digits[count++] = static_cast<char>('0' + value % 10);
        value /= 10;
    } while (value != 0);
    char text[24];
    for (size_t i = 0; i < count; ++i)
        text[i] = digits[count - 1 - i];
    text[count] = '\0';
    return Text(text);
}

SafeLine& SafeLine::Decimal(int64_t value)
{
    if (value < 0) {
        Text("-");
        // Negating the smallest int64 directly would overflow, so the value is moved one towards
        // zero first and the one is added back unsigned: -5 gives 4, then 5.
        return Unsigned(static_cast<uint64_t>(-(value + 1)) + 1);
    }
    return Unsigned(static_cast<uint64_t>(value));
}

SafeLine& SafeLine::Hex(uint64_t value)
{
    static constexpr char kDigits[] = "0123456789ABCDEF";
    char text[17];
    size_t count = 0;
    char digits[16];
    // Leading zeros are left out, unlike in Pointer: 255 gives "FF" and 0 gives "0".
    do {
        digits[count++] = kDigits[value & 0xF];
        value >>= 4;
    } while (value != 0);
    for (size_t i = 0; i < count; ++i)
        text[i] = digits[count - 1 - i];
    text[count] = '\0';
    return Text(text);
}

SafeLine& SafeLine::Pointer(uint64_t value)
{
    static constexpr char kDigits[] = "0123456789ABCDEF";
    char text[19] = "0x";
    // Takes the highest four bits first, with shifts from 60 down to 0, so leading zeros stay: 31
    // gives "0x000000000000001F".
    for (int i = 0; i < 16; ++i)
        text[2 + i] = kDigits[(value >> (60 - 4 * i)) & 0xF];
    text[18] = '\0';
    return Text(text);
}

StackWalker::StackWalker(int32_t options, const char* symbolPath) : m_options(options)
{
    // A given path switches the option on by itself. With "/sym" and the working folder "/game"
    // the search path becomes "/sym;.;/game;".
    if (symbolPath)
        m_options |= kOptionSymbolPath;
    if (m_options & kOptionSymbolPath) {
        SafeLine path;
        if (symbolPath)
            path.Text(symbolPath).Text(";");
        path.Text(".;");
        char cwd[1024];
        if (getcwd(cwd, sizeof(cwd)))
            path.Text(cwd).Text(";");
        CopyText(m_searchPath, sizeof(m_searchPath), path.Get());
    }
    CopyText(m_userName, sizeof(m_userName), std::getenv("USER"));
    utsname names;
    // If this fails, the system texts stay empty and OnSymbolsReady leaves out its OS line.
    if (uname(&names) == 0) {
        CopyText(m_system[0], sizeof(m_system[0]), names.sysname);
        CopyText(m_system[1], sizeof(m_system[1]), names.release);
        CopyText(m_system[2], sizeof(m_system[2]), names.machine);
    }
    CollectModules();
    // The unwinder loads its own library on first use; do that now, not in a crash.
    void* warmUp[2];
    backtrace(warmUp, 2);
}

void StackWalker::CollectModules()
{
    dl_iterate_phdr(
        [](dl_phdr_info* info, size_t, void* data) {
            auto* walker = static_cast<StackWalker*>(data);
            // A result other than 0 ends the iteration, so modules beyond the table's size are not
            // recorded.
            if (walker->m_moduleCount >= kMaxModules)
                return 1;
            // The module's range spans its loaded segments, from the lowest start to the highest
            // end: segments at 0x1000 (size 0x500) and 0x3000 (size 0x200) give base 0x1000 and
            // size 0x2200.
            uint64_t low = UINT64_MAX;
            uint64_t high = 0;
            for (int i = 0; i < info->dlpi_phnum; ++i) {
                const ElfW(Phdr)& header = info->dlpi_phdr[i];
                if (header.p_type != PT_LOAD)
                    continue;
                // Segment addresses in the headers are relative to where the module was loaded.
                const uint64_t start = info->dlpi_addr + header.p_vaddr;
                low = start < low ? start : low;
                high = start + header.p_memsz > high ? start + header.p_memsz : high;
            }
            if (high == 0)
                return 0;
            Module& module = walker->m_modules[walker->m_moduleCount++];
            // The linker lists the main program with an empty name, so it appears under this path
            // and is named "exe".
            const char* path = info->dlpi_name && info->dlpi_name[0] ? info->dlpi_name : "/proc/self/exe";
            CopyText(module.path, sizeof(module.path), path);
            CopyText(module.name, sizeof(module.name), BaseName(path));
            module.base = low;
            module.size = high - low;
            return 0;
        },
        this);
}

// The end of a range is exclusive, and gaps between a module's segments count as inside it. Null
// for an address outside the recorded modules, such as code loaded after the constructor ran.
const StackWalker::Module* StackWalker::FindModule(uint64_t address) const
{
    for (size_t i = 0; i < m_moduleCount; ++i) {
        if (address >= m_modules[i].base && address < m_modules[i].base + m_modules[i].size)
            return &m_modules[i];
    }
    return nullptr;
}

bool StackWalker::LoadModules()
{
    if (m_modulesLoaded)
        return true;
    OnSymbolsReady(m_searchPath, 0, m_userName);
    for (size_t i = 0; i < m_moduleCount; ++i) {
        const Module& module = m_modules[i];
        OnModuleLoaded(module.path, module.name, module.base, static_cast<uint32_t>(module.size), 0, "-exported-", "",
                       0);
    }
    // With no module recorded this stays false, so the next call reports the set-up again.
    m_modulesLoaded = m_moduleCount > 0;
    return m_modulesLoaded;
}

bool StackWalker::WalkStack()
{
    // The result is ignored: without modules the frames are still reported, by address only.
    LoadModules();
    void* frames[kMaxFrames];
    // Innermost frame first, so a stack deeper than kMaxFrames loses its outermost callers.
    const int count = backtrace(frames, static_cast<int>(kMaxFrames));
    if (count <= 0) {
        OnError("StackWalk64", 0, 0);
        return false;
    }
    // One entry of over 6 KB serves every walk of every walker, so walks must not overlap, and an
    // OnFrame override must copy what it wants to keep before the next frame overwrites it.
    static StackFrameEntry entry;
    for (int n = 0; n < count; ++n) {
        entry = StackFrameEntry();
        entry.address = reinterpret_cast<uint64_t>(frames[n]);
        if (const Module* module = FindModule(entry.address)) {
            CopyText(entry.moduleName, sizeof(entry.moduleName), module->name);
            CopyText(entry.loadedImageName, sizeof(entry.loadedImageName), module->path);
            entry.baseOfImage = module->base;
        }
        OnFrame(n == 0 ? kFirstFrame : kNextFrame, entry);
    }
    // Marks the end for overrides by passing the last frame's entry a second time; the base
    // OnFrame prints nothing for it.
    OnFrame(kLastFrame, entry);
    return true;
}

void StackWalker::OnSymbolsReady(const char* searchPath, int32_t symbolOptions, const char* userName)
{
    SafeLine line;
    line.Text("SymInit: Symbol-SearchPath: '").Text(searchPath).Text("', symOptions: ").Decimal(symbolOptions);
    line.Text(", UserName: '").Text(userName).Text("'\n");
    Output(line.Get(), line.Length());
    if (m_system[0][0] == '\0')
        return;
    SafeLine system;
    system.Text("OS-Version: ").Text(m_system[0]).Text(" ").Text(m_system[1]).Text(" (").Text(m_system[2]).Text(")\n");
    Output(system.Get(), system.Length());
}

void StackWalker::OnModuleLoaded(const char* imagePath, const char* moduleName, uint64_t baseAddress, uint32_t size,
                                 uint32_t result, const char* symbolType, const char* pdbName, uint64_t fileVersion)
{
    SafeLine line;
    line.Text(imagePath).Text(":").Text(moduleName).Text(" (").Pointer(baseAddress).Text("), size: ").Unsigned(size);
    line.Text(" (result: ").Unsigned(result).Text("), SymType: '").Text(symbolType).Text("', PDB: '").Text(pdbName);
    line.Text("'");
    if (fileVersion != 0) {
        // The version is four 16-bit parts, highest first: 0x0001000200030004 prints as 1.2.3.4.
        line.Text(", fileVersion: ").Unsigned((fileVersion >> 48) & 0xFFFF).Text(".").Unsigned((fileVersion >> 32) & 0xFFFF);
        line.Text(".").Unsigned((fileVersion >> 16) & 0xFFFF).Text(".").Unsigned(fileVersion & 0xFFFF);
    }
    line.Text("\n");
    Output(line.Get(), line.Length());
}

void StackWalker::OnFrame(int kind, const StackFrameEntry& entry)
{
    if (kind == kLastFrame || entry.address == 0)
        return;
    const char* name = "(function-name not available)";
    // The fullest name available wins. WalkStack fills in no function or file names, so its frames
    // print the fallback texts with the address and module.
    if (entry.fullUndecoratedName[0])
        name = entry.fullUndecoratedName;
    else if (entry.undecoratedName[0])
        name = entry.undecoratedName;
    else if (entry.name[0])
        name = entry.name;
    SafeLine line;
    if (entry.lineFileName[0]) {
        line.Text(entry.lineFileName).Text(" (").Unsigned(entry.lineNumber).Text("): ").Text(name).Text("\n");
    } else {
        line.Pointer(entry.address).Text(" (");
        line.Text(entry.moduleName[0] ? entry.moduleName : "(module-name not available)");
        line.Text("): (filename not available): ").Text(name).Text("\n");
    }
    Output(line.Get(), line.Length());
}

void StackWalker::OnError(const char* stepName, int32_t lastError, uint64_t address)
{
    SafeLine line;
    line.Text("ERROR: ").Text(stepName).Text(", GetLastError: ").Decimal(lastError).Text(" (Address: ");
    line.Pointer(address).Text(")\n");
    Output(line.Get(), line.Length());
}

void StackWalker::Output(const char* line, size_t length)
{
    // Writes straight to the descriptor, past the stdio buffers and their locks, so that it can
    // run in a crash handler. A failed or short write is not retried.
    [[maybe_unused]] const ssize_t written = write(STDERR_FILENO, line, length);
}
