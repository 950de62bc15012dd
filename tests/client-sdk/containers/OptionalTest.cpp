// Optional: the set flag beside a value that always exists, and copy-and-swap assignment.
#include <corservices/core/containers/Optional.h>
#include <corservices/core/containers/Vector.h>

#include <gtest/gtest.h>

namespace {

using corservices::Optional;
using Numbers = corservices::Vector<int>;

// value() may be read without the flag being set, and then gives the default of the type: 0 for an
// int, an empty vector for Numbers.
TEST(Optional, DefaultIsAbsentAndHoldsTheDefaultValue)
{
    const Optional<int> number;
    EXPECT_FALSE(number.isSpecified());
    EXPECT_EQ(number.value(), 0);
    const Optional<Numbers> numbers;
    EXPECT_FALSE(numbers.isSpecified());
    EXPECT_TRUE(numbers.value().empty());
}

TEST(Optional, AssigningAValueMakesItPresent)
{
    Optional<Numbers> numbers;
    // A plain value on the right is enough to set the flag; the code that assigns has no separate
    // step for it.
    numbers = Numbers{1, 2};
    EXPECT_TRUE(numbers.isSpecified());
    EXPECT_EQ(numbers.value(), (Numbers{1, 2}));
    const Optional<unsigned int> fromValue(5u);
    EXPECT_TRUE(fromValue.isSpecified());
    EXPECT_EQ(fromValue.value(), 5u);
}

TEST(Optional, AssigningAnAbsentOptionalTakesItsFlagAndItsValue)
{
    Optional<Numbers> target(Numbers{1, 2, 3});
    const Optional<Numbers> absent;
    // Both parts are replaced. If only the flag were taken over, the old 1, 2, 3 would still be
    // readable through value().
    target = absent;
    EXPECT_FALSE(target.isSpecified());
    EXPECT_TRUE(target.value().empty());
}

TEST(Optional, CopiesCarryTheFlagWhetherSetOrNot)
{
    Optional<Numbers> unset;
    // Changing the value in place does not set the flag. This makes an absent optional with a
    // value other than the default, so the copy below shows that the value is copied even when the
    // flag is unset.
    unset.value().push_back(9);
    const Optional<Numbers> unsetCopy(unset);
    EXPECT_FALSE(unsetCopy.isSpecified());
    EXPECT_EQ(unsetCopy.value(), Numbers{9});

    const Optional<Numbers> set(Numbers{4});
    const Optional<Numbers> setCopy(set);
    EXPECT_TRUE(setCopy.isSpecified());
    EXPECT_EQ(setCopy.value(), Numbers{4});
}

TEST(Optional, SelfAssignmentKeepsFlagAndValue)
{
    Optional<Numbers> numbers(Numbers{1});
    // The reference makes this a self-assignment that does not look like one, as happens in real
    // code, and keeps compilers from warning about it.
    const Optional<Numbers>& alias = numbers;
    numbers = alias;
    EXPECT_TRUE(numbers.isSpecified());
    EXPECT_EQ(numbers.value(), Numbers{1});
}

TEST(Optional, ClearMakesItAbsentAndLeavesTheValue)
{
    Optional<int> number(42);
    // Only the flag is dropped, so 42 stays readable. Assigning an absent optional differs: that
    // replaces the value as well.
    number.clear();
    EXPECT_FALSE(number.isSpecified());
    EXPECT_EQ(number.value(), 42);
}

TEST(Optional, SwapExchangesValuesAndFlags)
{
    Optional<int> present(1);
    Optional<int> absent;
    // Flag and value travel together: the one that was set ends with the default 0 and no flag,
    // the other with 1 and the flag.
    present.swap(absent);
    EXPECT_FALSE(present.isSpecified());
    EXPECT_EQ(present.value(), 0);
    EXPECT_TRUE(absent.isSpecified());
    EXPECT_EQ(absent.value(), 1);
}

}  // namespace
