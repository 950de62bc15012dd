// The typed value: change signals, conversions of unset values, text, records and interpolation.
#include "engine/core/Variant.h"

#include "engine/core/VariantSignal.h"
#include "tests/support/engine/HeadlessTest.h"

#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <functional>
#include <string>
#include <vector>

namespace {

using Bytes = std::vector<uint8_t>;

// Counts the change signals a Variant emits.
struct Listener {
    explicit Listener(Variant& v)
    {
        VariantSignalConnect(*v.GetChangedSignal(), [this](Variant* changed) {
            ++calls;
            last = changed;
        });
    }
    int calls = 0;
    Variant* last = nullptr;
};

using VariantTest = testsupport::HeadlessTest;

TEST_F(VariantTest, NewVariantIsUnsetAndEmpty)
{
    Variant v;
    EXPECT_EQ(v.GetType(), kVariantUnset);
    EXPECT_EQ(v.GetString(), "");
    EXPECT_EQ(v.GetComponent(), nullptr);
    EXPECT_EQ(v.Print(), "Unknown");
}

TEST_F(VariantTest, GettersTurnAnUnsetVariantIntoTheirTypeOnce)
{
    struct Case {
        const char* getter;
        std::function<void(Variant&)> get;
        uint32_t type;
    };
    const Case cases[] = {
        {"GetFloat", [](Variant& v) { EXPECT_EQ(v.GetFloat(), 0.0f); }, kVariantFloat},
        {"GetVector2", [](Variant& v) { EXPECT_EQ(v.GetVector2(), (CL_Vec2<float>{})); }, kVariantVector2},
        {"GetVector3", [](Variant& v) { EXPECT_EQ(v.GetVector3(), CL_Vec3()); }, kVariantVector3},
        {"GetUint32", [](Variant& v) { EXPECT_EQ(v.GetUint32(), 0u); }, kVariantUint32},
        {"GetEntity", [](Variant& v) { EXPECT_EQ(v.GetEntity(), nullptr); }, kVariantEntity},
        {"GetRect", [](Variant& v) { EXPECT_EQ(v.GetRect(), CL_Rect<float>()); }, kVariantRect},
        {"GetInt32", [](Variant& v) { EXPECT_EQ(v.GetInt32(), 0); }, kVariantInt32},
    };
    for (const Case& c : cases) {
        Variant v;
        Listener listener(v);
        c.get(v);
        EXPECT_EQ(v.GetType(), c.type) << c.getter;
        EXPECT_EQ(listener.calls, 1) << c.getter;
        EXPECT_EQ(listener.last, &v) << c.getter;
        c.get(v);
        EXPECT_EQ(listener.calls, 1) << c.getter << " emitted again on a set Variant";
    }
}

TEST_F(VariantTest, SettersSetTheTypeAndEmitEveryTime)
{
    int entityTag = 0;
    int componentTag = 0;
    auto* entity = reinterpret_cast<Entity*>(&entityTag);
    auto* component = reinterpret_cast<EntityComponent*>(&componentTag);
    struct Case {
        const char* setter;
        std::function<void(Variant&)> set;
        uint32_t type;
    };
    const Case cases[] = {
        {"SetFloat", [](Variant& v) { v.SetFloat(1.5f); }, kVariantFloat},
        {"SetString", [](Variant& v) { v.SetString("s"); }, kVariantString},
        {"SetCString", [](Variant& v) { v.SetCString("s"); }, kVariantString},
        {"SetVector2", [](Variant& v) { v.SetVector2({1, 2}); }, kVariantVector2},
        {"SetVector3", [](Variant& v) { v.SetVector3({1, 2, 3}); }, kVariantVector3},
        {"SetUint32", [](Variant& v) { v.SetUint32(7); }, kVariantUint32},
        {"SetEntity", [=](Variant& v) { v.SetEntity(entity); }, kVariantEntity},
        {"SetComponent", [=](Variant& v) { v.SetComponent(component); }, kVariantComponent},
        {"SetRect", [](Variant& v) { v.SetRect({1, 2, 3, 4}); }, kVariantRect},
        {"SetInt32", [](Variant& v) { v.SetInt32(-7); }, kVariantInt32},
    };
    for (const Case& c : cases) {
        Variant v;
        Listener listener(v);
        c.set(v);
        c.set(v);  // the same value again still emits
        EXPECT_EQ(v.GetType(), c.type) << c.setter;
        EXPECT_EQ(listener.calls, 2) << c.setter;
    }

    Variant v;
    v.SetEntity(entity);
    EXPECT_EQ(v.GetEntity(), entity);
    v.SetComponent(component);
    EXPECT_EQ(v.GetComponent(), component);
    v.SetCString(nullptr);
    EXPECT_EQ(v.GetString(), "");
}

TEST_F(VariantTest, GettersReadTheValueSlotWhateverTheType)
{
    Variant v = VariantFromFloat(1.0f);
    EXPECT_EQ(v.GetUint32(), 0x3F800000u);
    EXPECT_EQ(v.GetType(), kVariantFloat);  // reading did not convert a set Variant
    v.SetVector2({2.0f, 3.0f});
    EXPECT_EQ(v.GetFloat(), 2.0f);
}

TEST_F(VariantTest, SetCopiesThroughTheSetterAndEmitsTwice)
{
    Variant target;
    Listener listener(target);
    target.Set(VariantFromFloat(2.5f));
    EXPECT_EQ(listener.calls, 2);
    EXPECT_EQ(target.GetFloat(), 2.5f);

    target.Set(VariantFromString("text"));
    EXPECT_EQ(target.GetType(), kVariantString);
    EXPECT_EQ(target.GetString(), "text");

    // From itself: the value survives and both emissions happen.
    target.SetVector2({3, 4});
    listener.calls = 0;
    target.Set(target);
    EXPECT_EQ(target.GetVector2(), (CL_Vec2<float>{3, 4}));
    EXPECT_EQ(listener.calls, 2);

    target.SetInt32(9);
    listener.calls = 0;
    target.Set(Variant());
    EXPECT_EQ(listener.calls, 1);
    EXPECT_EQ(target.GetType(), kVariantInt32);
    EXPECT_EQ(target.GetInt32(), 9);
}

TEST_F(VariantTest, CopyingNeverCarriesTheSignal)
{
    Variant source = VariantFromVector2({1, 2});
    Listener sourceListener(source);

    Variant copy(source);
    copy.SetFloat(3);
    EXPECT_EQ(sourceListener.calls, 0);
    EXPECT_EQ(source.GetVector2(), (CL_Vec2<float>{1, 2}));

    Variant target;
    Listener targetListener(target);
    target = source;
    EXPECT_EQ(targetListener.calls, 1);
    EXPECT_EQ(sourceListener.calls, 0);
    EXPECT_EQ(target.GetVector2(), (CL_Vec2<float>{1, 2}));

    Variant& self = target;
    target = self;
    EXPECT_EQ(target.GetVector2(), (CL_Vec2<float>{1, 2}));
    EXPECT_EQ(targetListener.calls, 2);

    target = Variant();
    EXPECT_EQ(target.GetType(), kVariantUnset);
    EXPECT_EQ(targetListener.calls, 3);
    target.SetFloat(1);  // the target kept its own listeners through every assignment
    EXPECT_EQ(targetListener.calls, 4);
}

TEST_F(VariantTest, ResetDropsTheSignalShare)
{
    Variant v = VariantFromString("x");
    Listener listener(v);
    v.Reset();
    EXPECT_EQ(v.GetType(), kVariantUnset);
    EXPECT_EQ(v.GetString(), "");
    EXPECT_EQ(listener.calls, 0);
    v.SetFloat(1);
    EXPECT_EQ(listener.calls, 0);
}

TEST_F(VariantTest, SlotsRunInSlotListOrderAndEndWithTheirTrackedObject)
{
    Variant v;
    std::string order;
    VariantSignalConnect(*v.GetChangedSignal(), [&](Variant*) { order += "b"; });
    VariantSignalConnect(*v.GetChangedSignal(), [&](Variant*) { order += "a"; }, boost::signals2::at_front);
    auto tracked = std::make_shared<int>(0);
    VariantSignalConnect(*v.GetChangedSignal(),
                         VariantSignal::slot_type([&](Variant*) { order += "t"; }).track_foreign(tracked));
    v.SetUint32(1);
    EXPECT_EQ(order, "abt");
    tracked.reset();
    v.SetUint32(2);
    EXPECT_EQ(order, "abtab");
}

TEST_F(VariantTest, PrintsEachType)
{
    int tag = 0;
    struct Case {
        Variant v;
        const char* text;
    };
    const Case cases[] = {
        {Variant(), "Unknown"},
        {VariantFromFloat(1.0f / 3), "0.333333"},
        {VariantFromFloat(0.5f), "0.5"},
        {VariantFromString("hi there"), "hi there"},
        {VariantFromVector2({1.5f, 2.0f}), "1.50, 2.00"},
        {VariantFromVector3({1, 2, 3.5f}), "1.000, 2.000, 3.500"},
        {VariantFromUint32(4000000000u), "4000000000"},
        {VariantFromEntity(reinterpret_cast<Entity*>(&tag)), "An entity"},
        {VariantFromComponent(reinterpret_cast<EntityComponent*>(&tag)), "A component"},
        {VariantFromRect({0, 1, 2, 3}), "0.000, 1.000, 2.000, 3.000"},
        {VariantFromInt32(-42), "-42"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.v.Print(), c.text);
}

TEST_F(VariantTest, SaveWritesVariableFileRecords)
{
    Bytes out;
    EXPECT_TRUE(VariantFromFloat(1.0f).Save(out, "a"));
    EXPECT_EQ(out, (Bytes{1, 0, 0, 0, 1, 0, 0, 0, 'a', 0x00, 0x00, 0x80, 0x3F}));

    out.clear();
    EXPECT_TRUE(VariantFromString("xy").Save(out, "nm"));
    EXPECT_EQ(out, (Bytes{2, 0, 0, 0, 2, 0, 0, 0, 'n', 'm', 2, 0, 0, 0, 'x', 'y'}));

    out.clear();
    EXPECT_TRUE(VariantFromRect({1, 2, 3, 4}).Save(out, "r"));
    EXPECT_EQ(out.size(), 4u + 4 + 1 + 16);

    // A cleared text is kept, so it does not come back as its default after a restart.
    out.clear();
    EXPECT_TRUE(VariantFromString("").Save(out, "s"));
    EXPECT_EQ(out, (Bytes{2, 0, 0, 0, 1, 0, 0, 0, 's', 0, 0, 0, 0}));

    int tag = 0;
    for (const Variant& v : {Variant(), VariantFromEntity(reinterpret_cast<Entity*>(&tag))}) {
        out.clear();
        EXPECT_FALSE(v.Save(out, "never"));
        EXPECT_TRUE(out.empty());
    }
    EXPECT_TRUE(Logged("Warning: Not going to save variant never because it was never actually set a value"));
}

TEST_F(VariantTest, InterpolatesFloatsVectorsAndIntegers)
{
    struct Case {
        const char* what;
        Variant start;
        Variant end;
        float t;
        int kind;
        std::string want;  // the target's text form
    };
    const Case cases[] = {
        {"unsigned linear", VariantFromUint32(10), VariantFromUint32(0), 0.5f, 0, "5"},
        {"colour mode", VariantFromUint32(0xFF000000u), VariantFromUint32(0), 0.5f, 8, "2130706432"},  // 0x7F000000
        {"colour channels apart", VariantFromUint32(0x00FF00FFu), VariantFromUint32(0xFF00FF00u), 0.5f, 8,
         "2139062143"},  // every channel 127: 0x7F7F7F7F
        {"float smooth step", VariantFromFloat(0), VariantFromFloat(10), 0.25f, 1, "1.5625"},
        {"float ease out", VariantFromFloat(0), VariantFromFloat(1), 0.5f, 2, "0.75"},
        {"float ease in", VariantFromFloat(0), VariantFromFloat(1), 0.5f, 3, "0.25"},
        {"float quartic out", VariantFromFloat(0), VariantFromFloat(1), 0.5f, 4, "0.9375"},
        {"float quartic in", VariantFromFloat(0), VariantFromFloat(1), 0.5f, 5, "0.0625"},
        {"float bounce start", VariantFromFloat(0), VariantFromFloat(1), 0.0f, 6, "0"},
        {"float smooth step in colour mode", VariantFromFloat(0), VariantFromFloat(10), 0.25f, 7, "1.5625"},
        {"vector", VariantFromVector2({0, 10}), VariantFromVector2({10, 0}), 0.25f, 0, "2.50, 7.50"},
        {"signed truncates towards zero", VariantFromInt32(0), VariantFromInt32(-10), 0.55f, 0, "-5"},
        {"unset end is zero of the start type", VariantFromInt32(10), Variant(), 0.5f, 0, "5"},
    };
    for (const Case& c : cases) {
        Variant start = c.start;
        Variant end = c.end;
        Variant target;
        Listener listener(target);
        target.Interpolate(&start, &end, c.t, c.kind);
        EXPECT_EQ(target.Print(), c.want) << c.what;
        EXPECT_EQ(target.GetType(), start.GetType()) << c.what;
        EXPECT_EQ(listener.calls, 1) << c.what;
    }
}

TEST_F(VariantTest, BounceEndsAtExactlyOne)
{
    Variant start = VariantFromFloat(0);
    Variant end = VariantFromFloat(1);
    Variant target;
    target.Interpolate(&start, &end, 1.0f, 6);
    EXPECT_EQ(std::bit_cast<uint32_t>(target.GetFloat()), std::bit_cast<uint32_t>(1.0f));

    // Each bounce segment starts where the previous one ends, near its floor value.
    for (float t : {0.36f, 0.73f, 0.91f}) {
        target.Interpolate(&start, &end, t, 6);
        EXPECT_GT(target.GetFloat(), 0.74f) << t;
        EXPECT_LE(target.GetFloat(), 1.0f) << t;
    }
}

TEST_F(VariantTest, InterpolationEdges)
{
    // An unset end turns into the zero of the start's type and emits on its own.
    Variant start = VariantFromUint32(200);
    Variant end;
    Listener endListener(end);
    Variant target;
    target.Interpolate(&start, &end, 0.5f, 0);
    EXPECT_EQ(end.GetType(), kVariantUint32);
    EXPECT_EQ(endListener.calls, 1);
    EXPECT_EQ(target.GetUint32(), 100u);

    // An unknown kind is logged and blends linearly.
    Variant from = VariantFromFloat(0);
    Variant to = VariantFromFloat(4);
    target.Interpolate(&from, &to, 0.5f, 9);
    EXPECT_EQ(target.GetFloat(), 2.0f);
    EXPECT_TRUE(Logged("ERROR: Unknown interpolation type"));

    // Types that do not blend leave the target alone.
    Variant v3a = VariantFromVector3({1, 1, 1});
    Variant v3b = VariantFromVector3({2, 2, 2});
    Variant untouched = VariantFromString("keep");
    Listener untouchedListener(untouched);
    untouched.Interpolate(&v3a, &v3b, 0.5f, 0);
    EXPECT_EQ(untouched.GetString(), "keep");
    EXPECT_EQ(untouchedListener.calls, 0);
    EXPECT_TRUE(Logged("ERROR: Interpolate: Don't handle this combination yet"));

    // A progress far outside 0..1 saturates instead of overflowing the integer types.
    Variant big = VariantFromInt32(2000000000);
    Variant small = VariantFromInt32(-2000000000);
    target.Interpolate(&small, &big, 1e30f, 0);
    EXPECT_EQ(target.GetInt32(), INT32_MAX);
    Variant c0 = VariantFromUint32(0x00000010u);
    Variant c1 = VariantFromUint32(0x000000F0u);
    target.Interpolate(&c0, &c1, 2.0f, 8);
    EXPECT_EQ(target.GetUint32(), 0x000000FFu);  // the channel stops at 255 and leaves its neighbour
    target.Interpolate(&c0, &c1, std::nanf(""), 0);
    EXPECT_EQ(target.GetUint32(), 0u);
}

TEST_F(VariantTest, QuietSetsCopyEverythingButTellNobody)
{
    Variant target = VariantFromFloat(1.0f);
    Listener listener(target);
    target.SetQuietly(VariantFromString("text"));
    EXPECT_EQ(target.GetType(), kVariantString);
    EXPECT_EQ(target.GetString(), "text");
    target.SetQuietly(VariantFromVector2({3.0f, 4.0f}));
    EXPECT_EQ(target.GetVector2(), CL_Vec2<float>(3.0f, 4.0f));
    target.SetQuietly(target);
    EXPECT_EQ(listener.calls, 0);
    // The listeners are still there for the next announced change.
    target.SetFloat(2.0f);
    EXPECT_EQ(listener.calls, 1);
}

TEST_F(VariantTest, TypeDataSizes)
{
    const uint32_t want[] = {0, 4, 0, 8, 12, 4, 0, 0, 16, 4, 0, 0};
    for (uint32_t type = 0; type < 12; ++type)
        EXPECT_EQ(VariantTypeDataSize(type), want[type]) << type;
}

}  // namespace
