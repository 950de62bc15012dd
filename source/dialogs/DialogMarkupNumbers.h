// Every number the dialog mark-up's reader takes, in one table: for each, the command whose lines hold
// it, its field, and where the field's text holds more than the number, the option's key (a custom
// element's "key:value;" options, an image button's "flag_frames:" field) or a list's entry format,
// and the number's place in a comma list ("r,g,b,a", "x,y", a list entry's group). Every reader takes
// its numbers through ReadDialogInteger and ReadDialogDecimal, naming the number's place; while a
// visitor is installed on the thread (ScopedDialogNumberVisitor) each place read is handed to it, so
// the tests that put every number at the ends of its range take the list from this table and see both
// a number read without a row and a row that no line of its command reads (a visitor keeps what it
// needs of a place: its texts live only for the read). Game thread only.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>

enum class DialogNumberKind : uint8_t { kInteger, kDecimal };

struct DialogNumberPlace {
    constexpr DialogNumberPlace(std::string_view command, uint8_t field, std::string_view key = {}, uint8_t part = 0)
        : command(command), field(field), key(key), part(part)
    {
    }

    std::string_view command;
    uint8_t field;
    // The option's key or the list's entry format; empty for a number that is the whole field.
    std::string_view key;
    // The number's place in the comma list of its field or option; 0 for a number on its own.
    uint8_t part;

    bool operator==(const DialogNumberPlace&) const = default;
};

struct DialogMarkupNumber {
    DialogNumberPlace place;
    DialogNumberKind kind;
};

std::span<const DialogMarkupNumber> GetDialogMarkupNumbers();
// The row of `place`; null when the table has none.
const DialogMarkupNumber* FindDialogMarkupNumber(const DialogNumberPlace& place);

// The number at `place` whose text is `text`: an integer as StringToInt reads it (held to the int's
// range); a decimal as StringToFloat reads it, `fallback` for a text that reads as no finite number
// and held at a hundred thousand either way (with a log line at a limited rate), so no element is
// placed, sized or scaled by infinity or by a number whose products reach it.
int32_t ReadDialogInteger(const DialogNumberPlace& place, const std::string& text);
float ReadDialogDecimal(const DialogNumberPlace& place, const std::string& text, float fallback);

class DialogNumberVisitor {
public:
    virtual ~DialogNumberVisitor() = default;
    virtual void Visit(const DialogNumberPlace& place, DialogNumberKind kind) = 0;
};

// Installs `visitor` on this thread for its life; the one before it comes back after.
class ScopedDialogNumberVisitor {
public:
    explicit ScopedDialogNumberVisitor(DialogNumberVisitor* visitor) : m_before(Current()) { Current() = visitor; }
    ~ScopedDialogNumberVisitor() { Current() = m_before; }
    ScopedDialogNumberVisitor(const ScopedDialogNumberVisitor&) = delete;
    ScopedDialogNumberVisitor& operator=(const ScopedDialogNumberVisitor&) = delete;

    static DialogNumberVisitor*& Current()
    {
        static thread_local DialogNumberVisitor* visitor = nullptr;
        return visitor;
    }

private:
    DialogNumberVisitor* m_before;
};
