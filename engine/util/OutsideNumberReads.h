// Where each number from outside is read: every helper that turns outside text into a number
// (StringToInt, StringToFloat, the key/value readers, the mark-up field readers and their kin) is
// told the key it reads by and, through its default arguments, the file and function that call it.
// The game ignores it; a test installs a listener and so finds, while it sends its values, which
// readers read which keys, with no list of them written anywhere beside the readers.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

// What a number helper is told of the number it reads: the key of its field ("posXY", a line's key
// and the piece "add_slot|2"; empty where the text is the number alone) and the place of the call,
// which the default arguments take from the caller.
struct NumberSource {
    NumberSource(const char* key = "", const char* file = __builtin_FILE(), const char* function = __builtin_FUNCTION())
        : key(key), file(file), function(function)
    {
    }
    NumberSource(const std::string& key, const char* file = __builtin_FILE(),
                 const char* function = __builtin_FUNCTION())
        : key(key), file(file), function(function)
    {
    }
    // The same place with another key: a helper that reads through another hands its caller on.
    NumberSource WithKey(std::string_view other) const { return NumberSource(other, file, function); }

    std::string_view key;
    const char* file;
    const char* function;

private:
    NumberSource(std::string_view key, const char* file, const char* function)
        : key(key), file(file), function(function)
    {
    }
};

// One number read: its reader ("PveNpcManager.cpp ApplyNpcUpdate", the file's name and the
// function's) and its key.
struct OutsideNumberRead {
    std::string reader;
    std::string key;
};

class OutsideNumberListener {
public:
    virtual ~OutsideNumberListener() = default;
    virtual void Read(const OutsideNumberRead& read) = 0;
};

// The listener that hears every read from now on (null for none); returns the one it replaces.
OutsideNumberListener* SetOutsideNumberListener(OutsideNumberListener* listener);

// Called by every number helper as it reads: the listener, if there is one, hears the read. A key
// ending in the separator of its text ("netID|", "proto=") is heard without it.
void NoteOutsideNumberRead(const NumberSource& source);
// The read of piece `piece` of a line whose first piece is `lineKey` ("add_slot|2"), for the readers
// of "|"-separated mark-up lines, at the place `where` names.
void NoteLinePieceRead(const NumberSource& where, std::string_view lineKey, size_t piece);
