// The number helpers say where each number is read: the file and function that call them and the
// key they read by (without its separator), a key-value reader's key whether its line is there or
// not, to the listener installed last, and to the one before once it is taken away.
#include "engine/util/KeyValueText.h"
#include "engine/util/OutsideNumberReads.h"
#include "engine/util/TextUtils.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

namespace {

class HeardReads : public OutsideNumberListener {
public:
    HeardReads() : m_previous(SetOutsideNumberListener(this)) {}
    ~HeardReads() override { SetOutsideNumberListener(m_previous); }
    HeardReads(const HeardReads&) = delete;
    HeardReads& operator=(const HeardReads&) = delete;

    void Read(const OutsideNumberRead& read) override { reads.emplace_back(read.reader, read.key); }

    std::vector<std::pair<std::string, std::string>> reads;

private:
    OutsideNumberListener* m_previous;
};

// A reader of its own, as the game's are.
int32_t ReadTheCount(const std::string& text) { return StringToInt(text, "count|"); }

TEST(OutsideNumberReadsTest, AHelperNamesItsCallerAndTheKeyItReads)
{
    HeardReads heard;
    EXPECT_EQ(ReadTheCount("12"), 12);
    EXPECT_FLOAT_EQ(StringToFloat("2.5"), 2.5f);
    const KeyValueTable table = ParseKeyValueText("left:0.5;top:1", ';', ':');
    EXPECT_EQ(GetKeyValueInt(table, "width", 7), 7);
    const std::vector<std::pair<std::string, std::string>> expected = {
        {"OutsideNumberReadsTest.cpp ReadTheCount", "count"},
        {"OutsideNumberReadsTest.cpp TestBody", ""},
        {"OutsideNumberReadsTest.cpp TestBody", "width"},
    };
    EXPECT_EQ(heard.reads, expected);
}

TEST(OutsideNumberReadsTest, ALaterListenerGivesTheEarlierOneBackWhenItGoes)
{
    HeardReads earlier;
    {
        HeardReads later;
        EXPECT_EQ(StringToInt("1", "inner"), 1);
        EXPECT_EQ(later.reads.size(), 1u);
    }
    EXPECT_EQ(StringToInt("2", "outer="), 2);
    const std::vector<std::pair<std::string, std::string>> expected = {{"OutsideNumberReadsTest.cpp TestBody", "outer"}};
    EXPECT_EQ(earlier.reads, expected);
}

}  // namespace
