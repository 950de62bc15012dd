// VariantDB: variables and function objects by name, the cursor, the damaged-table limit, and the
// variable file byte for byte (fixtures built from its layout), including the refusals of malformed
// files and saves that fail without touching the old file.
#include "engine/core/VariantDB.h"

#include <gtest/gtest.h>

#include <bit>
#include <filesystem>
#include <functional>
#include <string>
#include <unistd.h>
#include <vector>

#include "engine/core/VariantList.h"
#include "engine/core/VariantSignal.h"
#include "engine/util/LittleEndian.h"
#include "tests/support/engine/FileBytes.h"
#include "tests/support/engine/FileSizeLimit.h"
#include "tests/support/engine/HeadlessTest.h"
#include "tests/support/TempDir.h"

namespace {

using Bytes = std::vector<uint8_t>;

// "<prefix><number>", built by appending: g++ 12 warns falsely about a short literal + std::to_string.
std::string Numbered(const char* prefix, size_t number)
{
    return std::string(prefix).append(std::to_string(number));
}

// Builds variable-file images from the layout: little-endian u32 words, u32-length texts.
class FileImage {
public:
    // The methods return the image itself so that calls chain in file order.
    // U32(1).U32(5).Text("a").U32(7).U32(0) is the version, the type uint32, the name, the value
    // and the end mark, 21 bytes together.
    FileImage& U32(uint32_t value)
    {
        AppendU32LE(m_bytes, value);
        return *this;
    }
    // Keeps the float's bit pattern: 1.0f is 0x3F800000 and is stored as 00 00 80 3F.
    FileImage& F32(float value) { return U32(std::bit_cast<uint32_t>(value)); }
    // The length counts bytes and no terminator follows: "hi" becomes 02 00 00 00 68 69.
    FileImage& Text(const std::string& text)
    {
        U32(static_cast<uint32_t>(text.size()));
        m_bytes.insert(m_bytes.end(), text.begin(), text.end());
        return *this;
    }
    // Appends without a length, for finished records and for pieces cut short on purpose.
    FileImage& Raw(const Bytes& bytes)
    {
        m_bytes.insert(m_bytes.end(), bytes.begin(), bytes.end());
        return *this;
    }
    const Bytes& Get() const { return m_bytes; }

private:
    Bytes m_bytes;
};

// Parses from a buffer of exactly the image's size, so a read past the end trips the sanitizer.
bool Parse(VariantDB& db, const Bytes& image)
{
    // An image of size zero still gives a pointer that is not null, so the parser has to go by the
    // size.
    const std::unique_ptr<uint8_t[]> exact(new uint8_t[image.size()]);
    std::copy(image.begin(), image.end(), exact.get());
    return db.ParseFromMemory(exact.get(), image.size());
}

// The slot captures this, so the counter must stay at its address and alive while the variant can
// still signal.
struct ChangeCounter {
    explicit ChangeCounter(Variant* variant)
    {
        variant->GetChangedSignal()->connect([this](Variant*) { ++calls; });
    }
    int calls = 0;
};

// m_save and m_system come from the base fixture. Save and Load put a bare name such as "save.dat"
// into the m_save folder; File() gives the full path of the same file, so tests can prepare and
// inspect it without going through VariantDB.
class VariantDBTest : public testsupport::HeadlessTest {
protected:
    std::string File(const std::string& name) const { return m_save.File(name); }
    // The files in the save folder besides the log.
    std::vector<std::string> FolderEntries() const
    {
        // A directory is listed in no fixed order, so sort the names before comparing if a test
        // ever expects more than one.
        std::vector<std::string> names;
        for (const auto& entry : std::filesystem::directory_iterator(m_save.Path())) {
            if (entry.path().filename() != "log.txt")
                names.push_back(entry.path().filename().string());
        }
        return names;
    }
};

TEST_F(VariantDBTest, GetVarCreatesOnceAndKeepsTheEntryInPlace)
{
    VariantDB db;
    Variant* a = db.GetVar("a");
    EXPECT_EQ(a->GetType(), kVariantUnset);
    EXPECT_EQ(db.GetVar("a"), a);
    // Enough insertions to make a container that relocates its elements do so; callers hold on to
    // Variant pointers, so the address of "a" must survive this.
    for (int i = 0; i < 1000; ++i)
        db.GetVar(Numbered("v", i));
    EXPECT_EQ(db.GetVar("a"), a) << "adding entries moved an existing one";
    EXPECT_EQ(db.GetVarIfExists("A"), nullptr) << "names are case-sensitive";
    EXPECT_EQ(db.GetVarIfExists("missing"), nullptr);
    // "a" and the thousand numbered names make 1001; the two failed lookups must add nothing.
    EXPECT_EQ(db.GetVarCount(), 1001u) << "GetVarIfExists created an entry";
}

TEST_F(VariantDBTest, GetVarWithDefaultKeepsAnExistingVariableOfAnyType)
{
    VariantDB db;
    db.GetVar("name")->SetString("text");
    // The default is a float and the stored value a string: a differing type is no reason to
    // replace what is there.
    Variant* existing = db.GetVarWithDefault("name", VariantFromFloat(3.0f));
    EXPECT_EQ(existing->GetType(), kVariantString);
    EXPECT_EQ(existing->GetString(), "text");

    Variant withSignal = VariantFromFloat(2.0f);
    int defaultHeard = 0;
    // The listener sits on the default. Setting the created variable raises that variable's own
    // signal, so a count above zero would mean the copy took the listeners along.
    withSignal.GetChangedSignal()->connect([&](Variant*) { ++defaultHeard; });
    Variant* created = db.GetVarWithDefault("new", withSignal);
    EXPECT_EQ(created->GetFloat(), 2.0f);
    created->SetFloat(5.0f);
    EXPECT_EQ(defaultHeard, 0) << "the stored copy shares the default's change signal";
}

TEST_F(VariantDBTest, DeleteVariableAndPrefixDeletion)
{
    VariantDB db;
    // "abc" begins with "ab", while "xab" holds it only further in, which tells a prefix match
    // from a substring match.
    for (const char* name : {"ab", "abc", "b", "xab"})
        db.GetVar(name)->SetUint32(1);
    EXPECT_EQ(db.DeleteVariable("a"), 0) << "only exact names are deleted";
    EXPECT_EQ(db.DeleteVariable("ab"), 1);
    EXPECT_EQ(db.DeleteVariable("ab"), 0);
    // "ab" itself is gone by now, so the one match is "abc".
    EXPECT_EQ(db.DeleteVariablesWithPrefix("ab"), 1);
    EXPECT_NE(db.GetVarIfExists("xab"), nullptr);
    // "b" and "xab" are what is left, hence the count of two and the empty table after it.
    EXPECT_EQ(db.DeleteVariablesWithPrefix(""), 2);
    EXPECT_EQ(db.GetVarCount(), 0u);
}

TEST_F(VariantDBTest, CursorWalksInTableOrderThenReturnsNullOnceAndStartsAgain)
{
    VariantDB db;
    std::string name;
    EXPECT_EQ(db.NextVariable(&name), nullptr) << "an empty table";
    for (const char* n : {"one", "two", "three"})
        db.GetVar(n);
    // The null above sent the cursor back to the start while the table was empty, where start and
    // end are the same place. Entries added later do not pull it back, so one more null comes
    // before the walk.
    EXPECT_EQ(db.NextVariable(&name), nullptr) << "filled after construction: cursor still past the end";

    std::vector<std::string> seen;
    while (db.NextVariable(&name))
        seen.push_back(name);
    // The order is that of creation; sorted by name, "three" would come before "two".
    EXPECT_EQ(seen, (std::vector<std::string>{"one", "two", "three"}));
    EXPECT_EQ(db.NextVariable(&name), db.GetVar("one")) << "the call after null starts again";
    EXPECT_EQ(name, "one");

    db.RewindCursor();
    // This returns "one" and moves on. Deleting "two" must then push the cursor to "three", or the
    // next call would use an entry that no longer exists.
    db.NextVariable(&name);  // the cursor now stands on "two"
    EXPECT_EQ(db.DeleteVariable("two"), 1);
    EXPECT_EQ(db.NextVariable(&name), db.GetVar("three")) << "deleting the entry under the cursor";
    EXPECT_EQ(name, "three");
    EXPECT_EQ(db.NextVariable(&name), nullptr);
}

TEST_F(VariantDBTest, FunctionObjectsAreCreatedOnlyByGetFunction)
{
    VariantDB db;
    // A name without a function is passed over quietly, and a null argument list is accepted.
    db.CallFunctionIfExists("OnThing", nullptr);
    EXPECT_EQ(db.GetFunctionIfExists("OnThing"), nullptr) << "calling created the function";

    FunctionObject* function = db.GetFunction("OnThing");
    EXPECT_EQ(db.GetFunction("OnThing"), function);
    function->Call(nullptr);  // no slots: nothing happens

    VariantList received;
    function->sig_function.connect([&](VariantList* list) { received = *list; });
    VariantList list = VariantListFromOne(VariantFromUint32(7));
    // The caller's list reaches the slot: its one value, 7, is found at index 0 of the copy the
    // slot took.
    db.CallFunctionIfExists("OnThing", &list);
    EXPECT_EQ(received.Get(0).GetUint32(), 7u);
}

TEST_F(VariantDBTest, ASlotMayDestroyTheTableThatHoldsItsFunction)
{
    // A plain pointer, because the first slot deletes the table; an owning pointer here would
    // delete it a second time.
    auto* db = new VariantDB;
    bool laterSlotRan = false;
    db->GetFunction("OnDelete")->sig_function.connect([&](VariantList*) { delete db; });
    db->GetFunction("OnDelete")->sig_function.connect([&](VariantList*) { laterSlotRan = true; });
    // The first slot destroys the table while the call is still going through the slots. The
    // second one can run only if the call itself keeps the slots alive, independent of the table.
    // db must not be touched after this line.
    db->CallFunctionIfExists("OnDelete", nullptr);
    EXPECT_TRUE(laterSlotRan);
}

TEST_F(VariantDBTest, ADamagedTableRefusesTheLookupsThatMayFailButKeepsItsEntries)
{
    VariantDB db;
    Variant* first = db.GetVar("first");
    // Counting from 1 because "first" is already in: the table ends with exactly kDamagedTableSize
    // entries, so the limit itself already counts as damaged.
    for (size_t i = 1; i < VariantDB::kDamagedTableSize; ++i)
        db.GetVar(Numbered("v", i));
    // The entry is still there, as the next line shows, but a lookup that may answer null does so
    // from this size on. GetVar and GetVarWithDefault, which must return a variable, still find
    // it.
    EXPECT_EQ(db.GetVarIfExists("first"), nullptr);
    EXPECT_EQ(db.GetVar("first"), first);
    EXPECT_EQ(db.GetVarWithDefault("first", VariantFromFloat(1.0f)), first);
    // Deletion is refused too, reporting zero for names that do exist.
    EXPECT_EQ(db.DeleteVariable("first"), 0);
    EXPECT_EQ(db.DeleteVariablesWithPrefix("v"), 0);

    int calls = 0;
    db.GetFunction("f")->sig_function.connect([&](VariantList*) { ++calls; });
    // Functions are brought to the limit in the same way, with "f" as the first. The slot
    // connected to it must then stay silent, although GetFunction would still have to return an
    // object.
    for (size_t i = 1; i < VariantDB::kDamagedTableSize; ++i)
        db.GetFunction(Numbered("f", i));
    EXPECT_EQ(db.GetFunctionIfExists("f"), nullptr);
    db.CallFunctionIfExists("f", nullptr);
    EXPECT_EQ(calls, 0);
}

TEST_F(VariantDBTest, OneFloatVariableSavesAsTheDocumentedTwentyOneBytes)
{
    VariantDB db;
    db.GetVar("a")->SetFloat(1.0f);
    // Word by word: version 1, type 1 for float, name length 1, the letter 'a', 1.0f as
    // 0x3F800000, and a zero word as end mark; 4 + 4 + 4 + 1 + 4 + 4 = 21 bytes.
    const Bytes expected = {0x01, 0, 0, 0, 0x01, 0, 0, 0, 0x01, 0, 0, 0, 0x61, 0x00, 0x00, 0x80, 0x3F, 0, 0, 0, 0};
    EXPECT_EQ(db.SerializeToMemory(), expected);

    VariantDB loaded;
    ASSERT_TRUE(Parse(loaded, expected));
    // Looked up without creating, since GetVar would make a missing variable and hide that the
    // record was not read.
    ASSERT_NE(loaded.GetVarIfExists("a"), nullptr);
    EXPECT_EQ(loaded.GetVar("a")->GetType(), kVariantFloat);
    EXPECT_EQ(loaded.GetVar("a")->GetFloat(), 1.0f);
}

TEST_F(VariantDBTest, EveryStorableTypeHasItsRecordLayoutBothWays)
{
    // set and check are the two directions of one row: set fills the variable to be saved, check
    // reads the loaded one, and payload is the value part of the record between them.
    struct Case {
        const char* name;
        std::function<void(Variant&)> set;
        Bytes payload;
        std::function<void(Variant&)> check;
    };
    // The integers are spelled out as bytes to show the order without help from FileImage:
    // 0xA1B2C3D4 is stored lowest byte first, and -2 is two's complement, 0xFFFFFFFE. Vectors and
    // rectangles are their floats one after another, with no count before them.
    const Case cases[] = {
        {"float", [](Variant& v) { v.SetFloat(-2.5f); }, FileImage().F32(-2.5f).Get(),
         [](Variant& v) { EXPECT_EQ(v.GetFloat(), -2.5f); }},
        {"string", [](Variant& v) { v.SetString("hi"); }, FileImage().Text("hi").Get(),
         [](Variant& v) { EXPECT_EQ(v.GetString(), "hi"); }},
        {"vector2", [](Variant& v) { v.SetVector2({1.0f, -2.0f}); }, FileImage().F32(1).F32(-2).Get(),
         [](Variant& v) { EXPECT_EQ(v.GetVector2(), CL_Vec2<float>(1, -2)); }},
        {"vector3", [](Variant& v) { v.SetVector3({1, 2, 3}); }, FileImage().F32(1).F32(2).F32(3).Get(),
         [](Variant& v) { EXPECT_EQ(v.GetVector3(), CL_Vec3(1, 2, 3)); }},
        {"uint32", [](Variant& v) { v.SetUint32(0xA1B2C3D4); }, {0xD4, 0xC3, 0xB2, 0xA1},
         [](Variant& v) { EXPECT_EQ(v.GetUint32(), 0xA1B2C3D4u); }},
        {"rect", [](Variant& v) { v.SetRect({1, 2, 3, 4}); }, FileImage().F32(1).F32(2).F32(3).F32(4).Get(),
         [](Variant& v) { EXPECT_EQ(v.GetRect(), CL_Rect<float>(1, 2, 3, 4)); }},
        {"int32", [](Variant& v) { v.SetInt32(-2); }, {0xFE, 0xFF, 0xFF, 0xFF},
         [](Variant& v) { EXPECT_EQ(v.GetInt32(), -2); }},
    };
    for (const Case& c : cases) {
        VariantDB db;
        Variant* v = db.GetVar("key");
        c.set(*v);
        // The type word is taken from the variable, so the type's number in memory has to be its
        // number in the file; renumbering the types would make existing files unreadable.
        const Bytes expected = FileImage().U32(1).U32(v->GetType()).Text("key").Raw(c.payload).U32(0).Get();
        EXPECT_EQ(db.SerializeToMemory(), expected) << c.name;

        VariantDB loaded;
        ASSERT_TRUE(Parse(loaded, expected)) << c.name;
        Variant* read = loaded.GetVarIfExists("key");
        ASSERT_NE(read, nullptr) << c.name;
        EXPECT_EQ(read->GetType(), v->GetType()) << c.name;
        c.check(*read);
    }
}

TEST_F(VariantDBTest, AnEmptyTableIsTheVersionAndTheEndMark)
{
    VariantDB db;
    // The end mark is a zero word standing where the type of a next record would be.
    const Bytes expected = {0x01, 0, 0, 0, 0, 0, 0, 0};
    EXPECT_EQ(db.SerializeToMemory(), expected);
    VariantDB loaded;
    EXPECT_TRUE(Parse(loaded, expected));
    EXPECT_EQ(loaded.GetVarCount(), 0u);
}

TEST_F(VariantDBTest, VariablesWithoutAStoredFormAreSkippedWithAWarning)
{
    // The address of this int serves as a pointer that is not null. No Entity is behind it, so
    // saving must judge by the variant's type and not follow the pointer.
    int entityTag = 0;
    VariantDB db;
    db.GetVar("never");
    db.GetVar("pointer")->SetEntity(reinterpret_cast<Entity*>(&entityTag));
    db.GetVar("kept")->SetUint32(3);
    // A skipped variable leaves no trace in the file: the record of "kept" follows the version
    // word directly.
    EXPECT_EQ(db.SerializeToMemory(), FileImage().U32(1).U32(5).Text("kept").U32(3).U32(0).Get());
    EXPECT_TRUE(Logged("Not going to save variant never because"));
    EXPECT_TRUE(Logged("Not going to save variant pointer because"));
}

TEST_F(VariantDBTest, ATextClearedToEmptyStaysEmptyAfterSavingAndLoading)
{
    VariantDB saved;
    saved.GetVar("tankid_name")->SetString("");
    ASSERT_TRUE(saved.Save("save.dat"));

    VariantDB settings;
    // The receiving table holds another text first, so a record dropped while saving or while
    // loading would show up as "default".
    settings.GetVar("tankid_name")->SetString("default");
    ASSERT_TRUE(settings.Load("save.dat"));
    EXPECT_EQ(settings.GetVar("tankid_name")->GetString(), "");
}

TEST_F(VariantDBTest, ReadingOverwritesNamedVariablesOnceAndLeavesOthersAlone)
{
    VariantDB db;
    Variant* retyped = db.GetVar("x");
    retyped->SetString("was text");
    db.GetVar("untouched")->SetUint32(9);
    // Attached after SetString, so the count covers the load alone.
    ChangeCounter heard(retyped);

    // Type 9 is int32, so the text variable "x" turns into a number, and 0xFFFFFFFF reads as -1.
    // The second record, type 5, names a variable that does not exist yet.
    ASSERT_TRUE(Parse(db, FileImage().U32(1).U32(9).Text("x").U32(0xFFFFFFFF).U32(5).Text("fresh").U32(7).U32(0).Get()));
    EXPECT_EQ(db.GetVar("x"), retyped) << "an existing variable is set in place";
    EXPECT_EQ(retyped->GetType(), kVariantInt32);
    EXPECT_EQ(retyped->GetInt32(), -1);
    // Type and value both change, yet listeners must hear of one change, not two.
    EXPECT_EQ(heard.calls, 1);
    EXPECT_EQ(db.GetVar("untouched")->GetUint32(), 9u);
    EXPECT_EQ(db.GetVar("fresh")->GetUint32(), 7u);
}

TEST_F(VariantDBTest, MalformedFilesAreRefusedKeepingWhatWasReadBefore)
{
    // It carries neither version word nor end mark, so rows can place it ahead of the damage and
    // see whether it survives.
    const Bytes good = FileImage().U32(5).Text("good").U32(1).Get();  // one complete record
    struct Case {
        const char* name;
        Bytes image;
        bool keepsGood;
        // What the log must contain; null leaves the log unchecked for that row.
        const char* logged;
    };
    // Several rows aim at one slip each. The type word 0x00000101 is 257, but its low byte alone
    // would pass as float. A name length of 0xFFFFFFFF added to a 32-bit offset would wrap, so
    // lengths must be held against the bytes that remain. The rectangle of type 8 needs four
    // floats and gets two. After the component record comes a well-formed "d", which must not be
    // read, as reading stops at the first bad record.
    const Case cases[] = {
        {"empty data", {}, false, nullptr},
        {"shorter than the version word", {0x01, 0, 0}, false, "not a version 1 file"},
        {"version 2", FileImage().U32(2).Raw(good).U32(0).Get(), false, "not a version 1 file"},
        {"version word with a high byte", FileImage().U32(0x01000001).U32(0).Get(), false, "not a version 1 file"},
        {"version only, no end mark", FileImage().U32(1).Get(), false, "without the end mark"},
        {"records without the end mark", FileImage().U32(1).Raw(good).Get(), true, "without the end mark"},
        {"end mark cut short", FileImage().U32(1).Raw(good).Raw({0, 0}).Get(), true, "without the end mark"},
        {"entity type", FileImage().U32(1).Raw(good).U32(6).Text("e").U32(0).Get(), true, "unknown type 6"},
        {"component type", FileImage().U32(1).Raw(good).U32(7).Text("c").U32(5).Text("d").U32(1).U32(0).Get(),
         true, "unknown type 7"},
        {"type above 9", FileImage().U32(1).U32(10).Text("t").U32(0).Get(), false, "unknown type 10"},
        {"type word with a high byte", FileImage().U32(1).U32(0x00000101).Text("t").U32(1).U32(0).Get(), false,
         "unknown type 257"},
        {"header ends at the end of the data", FileImage().U32(1).Raw(good).U32(5).U32(4).Get(), true, "cut short"},
        {"name longer than the data", FileImage().U32(1).Raw(good).U32(5).U32(100).Raw({'a', 'b'}).Get(), true,
         "cut short"},
        {"name length near 2^32", FileImage().U32(1).U32(5).U32(0xFFFFFFFF).Raw({'a', 0, 0, 0, 0}).Get(), false,
         "cut short"},
        {"value cut short", FileImage().U32(1).Raw(good).U32(8).Text("r").F32(1).F32(2).Get(), true, "cut short"},
        {"text length missing", FileImage().U32(1).Raw(good).U32(2).Text("s").Raw({3, 0}).Get(), true, "cut short"},
        {"text longer than the data", FileImage().U32(1).Raw(good).U32(2).Text("s").U32(0xFFFFFFF0).Raw({'x'}).Get(),
         true, "cut short"},
    };
    for (const Case& c : cases) {
        // Otherwise a message logged by an earlier row could satisfy this one.
        m_system.DebugOutput().Clear();
        VariantDB db;
        EXPECT_FALSE(Parse(db, c.image)) << c.name;
        if (c.keepsGood) {
            ASSERT_NE(db.GetVarIfExists("good"), nullptr) << c.name;
            EXPECT_EQ(db.GetVar("good")->GetUint32(), 1u) << c.name;
            // Not even the name of the bad record may be entered: "r", whose value is cut short,
            // must not appear as an unset variable.
            EXPECT_EQ(db.GetVarCount(), 1u) << c.name << ": the bad record left a variable";
        } else {
            EXPECT_EQ(db.GetVarCount(), 0u) << c.name;
        }
        if (c.logged) {
            EXPECT_TRUE(Logged(c.logged)) << c.name;
        }
    }
}

TEST_F(VariantDBTest, DataAfterTheEndMarkIsIgnored)
{
    VariantDB db;
    // The two bytes after the end mark are too few for a type word, so a reader that went on past
    // the mark would report damage here.
    EXPECT_TRUE(Parse(db, FileImage().U32(1).U32(5).Text("a").U32(1).U32(0).Raw({0xDE, 0xAD}).Get()));
    EXPECT_EQ(db.GetVar("a")->GetUint32(), 1u);
}

TEST_F(VariantDBTest, ATableOfMoreThanTenThousandVariablesIsSavedWholeAndReadBack)
{
    constexpr int kCount = 12000;
    VariantDB db;
    for (int i = 0; i < kCount; ++i) {
        const std::string name = "var" + std::to_string(i);
        // Texts of changing length alternate with fixed-size numbers, so a single record written
        // or read one byte off would upset those that follow.
        if (i % 2)
            db.GetVar(name)->SetUint32(static_cast<uint32_t>(i));
        else
            db.GetVar(name)->SetString("text " + std::to_string(i));
    }
    ASSERT_TRUE(db.Save("save.dat"));

    VariantDB loaded;
    bool found = true;
    ASSERT_TRUE(loaded.Load("save.dat", &found));
    EXPECT_TRUE(found);
    // Checked ahead of the loop, because GetVar there creates whatever is missing.
    ASSERT_EQ(loaded.GetVarCount(), static_cast<size_t>(kCount));
    for (int i = 0; i < kCount; ++i) {
        Variant* v = loaded.GetVar("var" + std::to_string(i));
        if (i % 2)
            EXPECT_EQ(v->GetUint32(), static_cast<uint32_t>(i));
        else
            EXPECT_EQ(v->GetString(), "text " + std::to_string(i));
    }
}

// A flood of tiny records would make millions of variables; past the bound the file is refused
// whole and the table keeps what it had. A table past the bound is not saved, so no file we write
// is one we would refuse.
TEST_F(VariantDBTest, AFileOfMoreRecordsThanTheBoundIsRefusedAndLeavesTheTableAlone)
{
    // The records share one name, which shows that the bound counts records in the file and not
    // the variables they lead to.
    const auto image = [](size_t records) {
        FileImage file;
        file.U32(1);
        for (size_t i = 0; i < records; ++i)
            file.U32(5).Text("flood").U32(static_cast<uint32_t>(i));
        return file.U32(0).Get();
    };
    VariantDB db;
    db.GetVar("kept")->SetUint32(3);
    EXPECT_FALSE(Parse(db, image(VariantDB::kMaxFileRecords + 1)));
    EXPECT_TRUE(Logged("Variable file: more than 100000 records; the file is not read"));
    // Unlike a file damaged half-way, which keeps the records before the damage, this one sets
    // nothing: "flood" does not exist although its first records are well formed.
    EXPECT_EQ(db.GetVarCount(), 1u);
    EXPECT_EQ(db.GetVar("kept")->GetUint32(), 3u);

    EXPECT_TRUE(Parse(db, image(VariantDB::kMaxFileRecords)));
    // Exactly the bound is accepted, and the last record of a repeated name wins: the values run
    // from 0 to kMaxFileRecords - 1.
    EXPECT_EQ(db.GetVar("flood")->GetUint32(), VariantDB::kMaxFileRecords - 1);

    ASSERT_TRUE(db.Save("save.dat"));
    const Bytes before = testsupport::ReadBytes(File("save.dat"));
    VariantDB crowded;
    // With <= the loop makes one variable more than the bound, 100001 in all.
    for (size_t i = 0; i <= VariantDB::kMaxFileRecords; ++i)
        crowded.GetVar(Numbered("v", i))->SetUint32(1);
    EXPECT_FALSE(crowded.Save("save.dat"));
    EXPECT_TRUE(Logged("100001 variables are more than a variable file holds (100000)"));
    // The refusal must come before the old file is touched.
    EXPECT_EQ(testsupport::ReadBytes(File("save.dat")), before);
}

// The save replaces the file the user has, readable by its owner alone whatever its bits were (the
// settings hold the sealed password), and a link in its place stays a link whose target gets the
// data (its temporary file beside the target, where the rename is).
TEST_F(VariantDBTest, SaveIsOwnerOnlyAndWritesThroughLinks)
{
    VariantDB db;
    db.GetVar("a")->SetUint32(1);
    // An old file with other bytes and wider bits, so that both have to change.
    testsupport::WriteBytes(File("save.dat"), Bytes(3, 0xAA));
    std::filesystem::permissions(File("save.dat"), std::filesystem::perms(0644));
    ASSERT_TRUE(db.Save("save.dat"));
    EXPECT_EQ(std::filesystem::status(File("save.dat")).permissions(), std::filesystem::perms(0600));
    EXPECT_EQ(testsupport::ReadBytes(File("save.dat")), db.SerializeToMemory());

    // A second folder lets links lead out of the save folder, where a temporary file beside the
    // link would be in the wrong place.
    testsupport::TempDir elsewhere;
    struct Case {
        const char* what;
        std::string linkTarget;  // as written into the link
        std::string dataFile;    // where the data must land
        bool exists;             // whether that file is there before the save
    };
    const Case cases[] = {
        {"absolute link", elsewhere.File("real.dat"), elsewhere.File("real.dat"), true},
        {"relative link", "real.dat", File("real.dat"), true},
        {"link to a link", File("hop"), elsewhere.File("end.dat"), true},
        {"link to a file not made yet", elsewhere.File("new.dat"), elsewhere.File("new.dat"), false},
    };
    // The middle link for the "link to a link" row; it dangles until that row writes end.dat.
    std::filesystem::create_symlink(elsewhere.File("end.dat"), File("hop"));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Removes the link itself and leaves its target, so the files of earlier rows stay for the
        // count after the loop.
        std::filesystem::remove(File("save.dat"));
        // A relative target is resolved from the folder of the link and not from the working
        // directory, so "real.dat" means the one in the save folder.
        std::filesystem::create_symlink(c.linkTarget, File("save.dat"));
        if (c.exists) {
            testsupport::WriteBytes(c.dataFile, Bytes(3, 0xAA));
            std::filesystem::permissions(c.dataFile, std::filesystem::perms(0604));
        }
        ASSERT_TRUE(db.Save("save.dat"));
        // A rename onto the link's own name would have put a plain file in its place.
        EXPECT_TRUE(std::filesystem::is_symlink(File("save.dat")));
        EXPECT_EQ(testsupport::ReadBytes(c.dataFile), db.SerializeToMemory());
        EXPECT_EQ(std::filesystem::status(c.dataFile).permissions(), std::filesystem::perms(0600));
    }
    // The three are real.dat, end.dat and new.dat; the relative link's file lies in the save
    // folder and does not count here.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(elsewhere.Path()), {}), 3)
        << "a temporary file was left beside a target";

    std::filesystem::remove(File("save.dat"));
    // Following this link has no end, so the save must give up and report failure instead of
    // looping or replacing the link.
    std::filesystem::create_symlink("save.dat", File("save.dat"));
    EXPECT_FALSE(db.Save("save.dat")) << "a link to itself";
    EXPECT_TRUE(Logged("ERROR: Unable to save data"));
}

TEST_F(VariantDBTest, SaveReplacesTheFileAndLeavesNothingElseBehind)
{
    // Longer than the 21 bytes that one float variable takes, so old bytes left behind the new
    // data would be noticed.
    testsupport::WriteBytes(File("save.dat"), Bytes(300, 0xAA));
    VariantDB db;
    db.GetVar("a")->SetFloat(1.0f);
    ASSERT_TRUE(db.Save("save.dat"));
    EXPECT_EQ(testsupport::ReadBytes(File("save.dat")), db.SerializeToMemory());
    EXPECT_EQ(FolderEntries(), std::vector<std::string>{"save.dat"});

    // With false the path is used as given instead of being placed in the save folder.
    ASSERT_TRUE(db.Save(File("other.dat"), false));
    EXPECT_EQ(testsupport::ReadBytes(File("other.dat")), db.SerializeToMemory());
}

// A write that runs out of room part-way (here: the process's file-size limit, which binds root too)
// must leave the previous save as it was.
TEST_F(VariantDBTest, ASaveInterruptedPartWayLeavesTheOldFileAndReportsFailure)
{
    VariantDB old;
    old.GetVar("password_kept")->SetString("old value");
    ASSERT_TRUE(old.Save("save.dat"));
    const Bytes before = testsupport::ReadBytes(File("save.dat"));

    VariantDB bigger;
    // Two hundred texts of 100 bytes come to over 20000 bytes, far past the 4096 allowed below, so
    // the write fails after it has begun.
    for (int i = 0; i < 200; ++i)
        bigger.GetVar(Numbered("v", i))->SetString(std::string(100, 'x'));

    // Starts as true so that the failure checked below has to come from Save.
    bool result = true;
    {
        // The limit holds for the whole process, so its scope covers the save alone; the reads,
        // the log and the test's own output come after it.
        const testsupport::FileSizeLimit limit(4096);
        ASSERT_TRUE(limit.Set());
        result = bigger.Save("save.dat");
    }

    EXPECT_FALSE(result);
    EXPECT_EQ(testsupport::ReadBytes(File("save.dat")), before);
    EXPECT_EQ(FolderEntries(), std::vector<std::string>{"save.dat"}) << "a partial file was left";
    EXPECT_TRUE(Logged("ERROR: Unable to save data"));
}

TEST_F(VariantDBTest, ASaveIntoAnUnwritableFolderLeavesTheOldFile)
{
    if (geteuid() == 0)
        GTEST_SKIP() << "folder permissions do not bind root";
    VariantDB old;
    old.GetVar("a")->SetUint32(1);
    ASSERT_TRUE(old.Save("save.dat"));
    const Bytes before = testsupport::ReadBytes(File("save.dat"));
    // Without the write bit no file can be created or renamed in the folder, though save.dat
    // itself stays writable. An implementation that overwrote the file in place would succeed here
    // and fail the test.
    std::filesystem::permissions(m_save.Path(), std::filesystem::perms::owner_read | std::filesystem::perms::owner_exec);

    VariantDB changed;
    changed.GetVar("a")->SetUint32(2);
    const bool result = changed.Save("save.dat");
    // Given back before anything is checked, so that a failed check cannot leave a folder that is
    // hard to clean up.
    std::filesystem::permissions(m_save.Path(), std::filesystem::perms::owner_all);

    EXPECT_FALSE(result);
    EXPECT_EQ(testsupport::ReadBytes(File("save.dat")), before);
}

// The last step, the rename over the old file, can fail as well (here the name is taken by a
// folder); the new data then must not stay behind under its temporary name.
TEST_F(VariantDBTest, ASaveThatCannotReplaceTheOldEntryLeavesNoTemporaryFile)
{
    // A file cannot be renamed over a folder, so everything up to the last step succeeds and that
    // step fails.
    std::filesystem::create_directory(File("save.dat"));
    VariantDB db;
    db.GetVar("a")->SetUint32(1);
    EXPECT_FALSE(db.Save("save.dat"));
    EXPECT_TRUE(std::filesystem::is_directory(File("save.dat")));
    EXPECT_EQ(FolderEntries(), std::vector<std::string>{"save.dat"});
    EXPECT_TRUE(Logged("ERROR: Unable to save data"));
}

TEST_F(VariantDBTest, ASaveIntoAMissingFolderFailsCleanly)
{
    VariantDB db;
    db.GetVar("a")->SetUint32(1);
    // Save does not create the folders of its path; a missing one is reported like other write
    // failures.
    EXPECT_FALSE(db.Save(File("no-such-folder/save.dat"), false));
    EXPECT_TRUE(Logged("ERROR: Unable to save data"));
}

TEST_F(VariantDBTest, LoadTellsAMissingFileFromAnEmptyOrUnreadableOne)
{
    VariantDB db;
    // Preset to true, so the false expected after a missing file must have been written by Load.
    bool found = true;
    EXPECT_TRUE(db.Load("save.dat", &found)) << "a missing file is the normal first run";
    EXPECT_FALSE(found);

    // An empty file exists, so found stays true, but it has no version word and the load fails; a
    // caller can thus tell damaged settings from a first run.
    testsupport::WriteBytes(File("save.dat"), {});
    found = true;
    EXPECT_FALSE(db.Load("save.dat", &found));
    EXPECT_TRUE(found);

    std::filesystem::remove(File("save.dat"));
    // A folder under the file's name is present yet unreadable as data, so it must not pass for a
    // first run.
    std::filesystem::create_directory(File("save.dat"));
    found = true;
    VariantFileDamage damage;
    EXPECT_FALSE(db.Load("save.dat", &found, true, &damage)) << "something is there but cannot be read";
    EXPECT_TRUE(found);
    EXPECT_EQ(damage.why, "it is not a file");
}

// Where a read stops it says why and at which offset; the whole records past the damage that the
// caller asks for are found wherever they start, the first of a name winning, and nothing else is set.
TEST_F(VariantDBTest, ADamagedImageSaysWhereItStopsAndGivesBackTheWholeRecordsPastIt)
{
    const Bytes before = FileImage().U32(5).Text("before").U32(1).Get();
    // How long a value of type 77 is cannot be known, so the reader cannot step over this record
    // and has to stop at it.
    const Bytes bad = FileImage().U32(77).Text("bad").U32(2).Get();
    const Bytes after = FileImage().U32(2).Text("after").Text("kept").U32(5).Text("junk").U32(3).Get();
    const Bytes again = FileImage().U32(5).Text("after").U32(9).Get();
    // One stray byte first: the records past the damage need not start where the damage ends.
    const Bytes image = FileImage().U32(1).Raw(before).Raw(bad).Raw({0xEE}).Raw(after).Raw(again).U32(0).Get();
    VariantDB db;
    VariantFileDamage damage;
    EXPECT_FALSE(db.ParseFromMemory(image.data(), image.size(), &damage));
    EXPECT_EQ(damage.why, "record at offset " + std::to_string(4 + before.size()) + " has the unknown type 77");
    // The offset is that of the record's type word: 4 bytes of version and the 18 of "before" (4 +
    // 4 + 6 + 4) make 22.
    EXPECT_EQ(damage.offset, 4 + before.size());
    EXPECT_EQ(db.GetVar("before")->GetUint32(), 1u);

    // "bad" is asked for but has no readable type, and "junk" is whole but not asked for; neither
    // may be set.
    const auto wanted = [](std::string_view name) { return name == "after" || name == "bad"; };
    // The search starts at the damage, at 22. The bad record takes 15 bytes and the stray byte
    // one, so "after" begins at 38, which is not a multiple of four; the search has to try each
    // offset.
    EXPECT_EQ(db.SalvageFromMemory(image.data(), image.size(), damage.offset, wanted), 1u);
    // The later record would have made "after" the number 9; the first one found stands, the
    // reverse of an ordinary read, where the last wins.
    EXPECT_EQ(db.GetVar("after")->GetString(), "kept");
    EXPECT_EQ(db.GetVarIfExists("junk"), nullptr);
    EXPECT_EQ(db.GetVarIfExists("bad"), nullptr);

    VariantFileDamage version;
    // A version other than 1 is refused at offset 0, before its records are looked at, even if
    // they are well formed.
    const Bytes other = FileImage().U32(3).Raw(before).U32(0).Get();
    EXPECT_FALSE(db.ParseFromMemory(other.data(), other.size(), &version));
    EXPECT_EQ(version.why, "not a version 1 file");
    EXPECT_EQ(version.offset, 0u);
}

}  // namespace
