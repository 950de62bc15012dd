// Fuzzes the text entries with what a player can type and paste. The input's first bytes pick the
// entry (one-line or multi-line) and its settings (length limit, character set, style, raw key
// capture, truncation); the rest is a sequence of steps: key events, pastes, set-text events, raw
// keys, frames, text set by the program, the keyboard opened or closed by the game or the
// platform. Whatever arrives, nothing crashes or overruns, and the text-input buffer that typing,
// pasting and capturing leave behind holds only bytes of the entry's character set, no more of
// them than the limit allows.
#include "engine/core/BaseApp.h"
#include "engine/core/Entity.h"
#include "engine/core/MessageManager.h"
#include "engine/core/VariantList.h"
#include "engine/gui/InputAreaRenderComponent.h"
#include "engine/gui/InputTextRenderComponent.h"
#include "engine/platform/TextInput.h"
#include "engine/renderer/TextReplacementDictionary.h"
#include "engine/util/ScreenUtils.h"
#include "fuzz/engine/QuietLog.h"

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <string>

namespace {

class Reader {
public:
    Reader(const uint8_t* data, size_t size) : m_data(data), m_size(size) {}
    bool Empty() const { return m_pos >= m_size; }
    uint8_t Byte() { return Empty() ? 0 : m_data[m_pos++]; }
    std::string Bytes(size_t count)
    {
        count = std::min(count, m_size - std::min(m_pos, m_size));
        std::string out(reinterpret_cast<const char*>(m_data + m_pos), count);
        m_pos += count;
        return out;
    }

private:
    const uint8_t* m_data;
    size_t m_size;
    size_t m_pos = 0;
};

BaseApp* App()
{
    static BaseApp* app = [] {
        InstallQuietLog();
        auto* created = new BaseApp;
        created->Init();
        SetupScreenInfo(800, 600, 0);
        // Empty aliases and a replacement that contains its alias are in the table on purpose.
        LoadTextReplacements(GetTextReplacementDictionary(), "a,|b|1&cat|dog|0&:)|:):)|1&x|WWW|1");
        return created;
    }();
    return app;
}

bool Allowed(char c, bool strict, bool newlines)
{
    const unsigned char byte = static_cast<unsigned char>(c);
    if (newlines && byte == '\n')
        return true;
    if (strict)
        return byte == '-' || byte == '.' || (byte >= '0' && byte <= '9') || (byte >= 'A' && byte <= 'Z') ||
               (byte >= 'a' && byte <= 'z');
    return byte >= 32 && byte <= 126;
}

void SendInput(Entity* entity, int32_t type, const Variant& item2)
{
    VariantList list;
    list.Get(0).SetInt32(type);
    list.Get(1).SetVector2({0.0f, 0.0f});
    list.Get(2) = item2;
    list.Get(3).SetUint32(0);
    entity->GetFunction("OnInput")->Call(&list);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    BaseApp* app = App();
    Reader in(data, size);
    const uint8_t flags = in.Byte();
    const bool area = (flags & 1) != 0;
    const uint32_t limit = in.Byte() % 64;
    const bool strict = (flags & 2) == 0;
    const bool rawInput = (flags & 4) != 0;

    std::unique_ptr<Entity> entity(new Entity("entry"));
    entity->GetVar("size2d")->SetVector2({static_cast<float>(in.Byte()), 40.0f});
    EntityComponent* entry = area ? static_cast<EntityComponent*>(entity->AddComponent(MakeInputAreaRenderComponent()))
                                  : entity->AddComponent(MakeInputTextRenderComponent());
    entry->GetVar("inputLengthMax")->SetUint32(limit);
    entry->GetVar("filtering")->SetUint32(strict ? 0 : 1);
    entry->GetVar("visualStyle")->SetUint32((flags >> 3) & 3);
    entry->GetVar("useRawInput")->SetUint32(rawInput ? 1 : 0);
    entry->GetVar("truncateTextIfNeeded")->SetUint32((flags >> 5) & 1);
    entry->GetVar("activateEmoticons")->SetUint32((flags >> 6) & 1);
    entry->GetFunction("ActivateKeyboard")->Call(nullptr);

    while (!in.Empty()) {
        const std::string before = GetTextInputBuffer();
        const bool focused = entry->GetVar("hasFocus")->GetUint32() != 0;
        bool limited = false;
        bool typed = false;
        switch (in.Byte() % 10) {
        case 0: {
            const uint8_t code = in.Byte();
            SendInput(entity.get(), MESSAGE_TYPE_GUI_CHAR, VariantFromUint32(code == 0xFF ? 500000u : code));
            typed = true;
            break;
        }
        case 1:
            SendInput(entity.get(), MESSAGE_TYPE_GUI_PASTE, VariantFromString(in.Bytes(in.Byte() % 48)));
            limited = true;
            break;
        case 2:
            SendInput(entity.get(), MESSAGE_TYPE_GUI_SET_TEXT, VariantFromString(in.Bytes(in.Byte() % 48)));
            limited = true;
            break;
        case 3: {
            VariantList raw = VariantListFromTwo(VariantFromUint32(in.Byte()), VariantFromUint32(in.Byte() & 1));
            app->RawKeySignal(&raw);
            typed = rawInput;
            break;
        }
        case 4: entity->GetFunction("OnUpdate")->Call(nullptr); break;
        case 5: entry->GetVar("text")->SetString(in.Bytes(in.Byte() % 48)); break;
        case 6: entry->GetFunction("CloseKeyboard")->Call(nullptr); break;
        case 7: entry->GetFunction("ActivateKeyboard")->Call(nullptr); break;
        case 8: SetSoftKeyboardActive(false); break;
        default: {
            VariantList render = VariantListFromOne(VariantFromVector2({0.0f, 0.0f}));
            entity->GetFunction("OnRender")->Call(&render);
            break;
        }
        }
        // Only a focused entry that takes characters edits the buffer, and only through its filter.
        if (!focused || (!limited && !typed))
            continue;
        const std::string after = GetTextInputBuffer();
        if (after == before)
            continue;
        const bool keepsNewlines = area;
        if (!std::all_of(after.begin(), after.end(), [&](char c) { return Allowed(c, strict, keepsNewlines); }))
            std::abort();
        if (limited && after.size() > limit)
            std::abort();
        if (typed && after.size() > std::max<size_t>(limit, before.size()))
            std::abort();
    }

    entity.reset();
    SetEntityWithNativeUIFocus(nullptr, false);
    SetSoftKeyboardActive(false);
    SetTextInputBuffer(std::string());
    GetMessageManager()->RemoveAllMessages();
    app->GetOSMessages()->clear();
    return 0;
}
