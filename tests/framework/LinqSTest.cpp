/*
 * Pins how the LinqS helpers treat two kinds of absence: a missing array, held as nullopt, and a
 * missing item inside an array that is there. Take and Skip pass a missing array through, while
 * Contains answers false for one.
 */
#include <gtest/gtest.h>

#include "framework/LinqS.h"

namespace {

using NS = engine::NullableString;

TEST(LinqSArrays, MissingArraysAndItemsTable) {
  LinqS::StringArray one = {NS("a")};
  auto taken = LinqS::Take(one, 3);
  ASSERT_TRUE(taken);
  // Take pads a short array with missing items: asking 3 of one item gives that item and two
  // nullopts.
  EXPECT_EQ(*taken, (LinqS::StringArray{NS("a"), std::nullopt, std::nullopt}));
  EXPECT_EQ(*LinqS::Take(LinqS::StringArray{NS("a"), NS("b"), NS("c")}, 2), (LinqS::StringArray{NS("a"), NS("b")}));
  EXPECT_EQ(LinqS::Take(std::nullopt, 2), std::nullopt);

  LinqS::StringArray abc = {NS("a"), NS("b"), NS("c")};
  EXPECT_EQ(*LinqS::Skip(abc, 1), (LinqS::StringArray{NS("b"), NS("c")}));
  // Skipping the full length is still in range and leaves an empty array; 4 of 3 throws.
  EXPECT_TRUE(LinqS::Skip(abc, 3)->empty());
  EXPECT_THROW(LinqS::Skip(abc, 4), std::out_of_range);
  EXPECT_THROW(LinqS::Skip(abc, -1), std::out_of_range);
  EXPECT_EQ(LinqS::Skip(std::nullopt, 0), std::nullopt);

  LinqS::StringArray mixed = {NS("a"), std::nullopt, NS("bb")};
  auto present = LinqS::Where(mixed, [](const NS& s) { return s.has_value(); });
  EXPECT_EQ(*present, (LinqS::StringArray{NS("a"), NS("bb")}));
  // Unlike the Where above, ToStringList keeps the missing item in its place.
  EXPECT_EQ(LinqS::ToStringList(mixed), LinqS::NullableStringArray(mixed));

  std::optional<LinqS::StringArray> arr = mixed;
  EXPECT_TRUE(LinqS::Contains(arr, NS("bb")));
  EXPECT_TRUE(LinqS::Contains(arr, NS()));  // two missing items are equal
  EXPECT_FALSE(LinqS::Contains(arr, NS("c")));
  EXPECT_FALSE(LinqS::Contains(std::optional<LinqS::StringArray>(), NS("a")));
  EXPECT_FALSE(LinqS::Contains(std::optional<LinqS::StringArray>(LinqS::StringArray{std::nullopt}), NS("")));
  EXPECT_EQ(LinqS::ToArray(std::optional<std::vector<int>>({1, 2})), (std::optional<std::vector<int>>({1, 2})));
}

}  // namespace
