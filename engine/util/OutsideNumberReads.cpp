// See OutsideNumberReads.h.
#include "engine/util/OutsideNumberReads.h"

#include <atomic>
#include <cstring>

namespace {

// A reader on another thread (the ad kit's answers) may read while a test installs its listener.
std::atomic<OutsideNumberListener*> g_listener{nullptr};

std::string_view FileName(const char* path)
{
    const char* slash = std::strrchr(path, '/');
    return slash ? slash + 1 : path;
}

}  // namespace

OutsideNumberListener* SetOutsideNumberListener(OutsideNumberListener* listener)
{
    return g_listener.exchange(listener);
}

void NoteLinePieceRead(const NumberSource& where, std::string_view lineKey, size_t piece)
{
    if (!g_listener.load())
        return;
    const std::string key = std::string(lineKey) + "|" + std::to_string(piece);
    NoteOutsideNumberRead(where.WithKey(key));
}

void NoteOutsideNumberRead(const NumberSource& source)
{
    OutsideNumberListener* listener = g_listener.load();
    if (!listener)
        return;
    std::string_view key = source.key;
    if (!key.empty() && (key.back() == '|' || key.back() == '='))
        key.remove_suffix(1);
    OutsideNumberRead read;
    read.reader.append(FileName(source.file)).append(" ").append(source.function);
    read.key = key;
    listener->Read(read);
}
