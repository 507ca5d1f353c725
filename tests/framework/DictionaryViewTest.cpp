/*
 * Checks typed views over a dictionary that stores its values untyped, and a read-only context
 * that lends out a vector owned by the caller. Values are converted when read, so one of the wrong
 * type shows up at the read and not when it is stored.
 */
#include <gtest/gtest.h>

#include <any>
#include <map>
#include <memory>

#include "framework/DictionaryObjectView.h"
#include "framework/DictionaryView.h"
#include "framework/ReadonlyContextExtension.h"

namespace {

TEST(DictionaryViewTest, TypedReadsOverUntypedStorage) {
  DictionaryView<int, std::shared_ptr<std::string>> v(8);
  v.Add(1, std::make_shared<std::string>("one"));
  v.Set(2, nullptr);
  // Starts out filled, so a missed key has to clear it and not merely leave it alone.
  std::shared_ptr<std::string> out = std::make_shared<std::string>("stale");
  EXPECT_FALSE(v.TryGetValue(3, out));
  EXPECT_EQ(out, nullptr);
  EXPECT_TRUE(v.TryGetValue(2, out));
  EXPECT_EQ(out, nullptr) << "a key stored with none gives true and none";
  EXPECT_EQ(*v[1], "one");
  EXPECT_THROW(v[9], std::out_of_range);
  EXPECT_THROW(v.Add(1, nullptr), std::invalid_argument);
  EXPECT_EQ(v.Count(), 2);
  EXPECT_TRUE(v.Remove(2));
  EXPECT_FALSE(v.Remove(2));

  // Goes past the typed calls into the storage itself, the way to plant an int where a shared
  // pointer is expected.
  v.Context[5] = std::any(42);
  EXPECT_THROW(v[5], std::bad_any_cast) << "a value of another type is a conversion error";
}

TEST(DictionaryViewTest, EnumeratorResetStartsOver) {
  DictionaryView<std::string, int> v;
  v.Set("a", 1);
  v.Set("b", 2);
  auto e = v.GetEnumerator();
  // Gathered in maps, so the comparison does not depend on the order in which the dictionary gives
  // its entries.
  std::map<std::string, int> first, second;
  while (e.MoveNext()) first.insert(e.Current());
  // Once at the end the enumerator stays there until Reset.
  EXPECT_FALSE(e.MoveNext());
  e.Reset();
  while (e.MoveNext()) second.insert(e.Current());
  EXPECT_EQ(first, (std::map<std::string, int>{{"a", 1}, {"b", 2}}));
  EXPECT_EQ(first, second);
  e.Dispose();
  EXPECT_FALSE(e.MoveNext());

  DictionaryObjectView<int, int> o;
  o.Add(1, 10);
  int x = 0;
  EXPECT_TRUE(o.TryGetValue(1, x));
  EXPECT_EQ(x, 10);
}

TEST(ReadonlyContextTest, LendsAListWithoutOwningIt) {
  ReadonlyContext<int> none;
  EXPECT_FALSE(none.isValidReference());
  std::vector<int> src{1, 2, 3};
  ReadonlyContext<int> ctx(src);
  EXPECT_TRUE(ctx.isValidReference());
  EXPECT_EQ(ctx.Count(), 3);
  EXPECT_EQ(ctx[2], 3);
  // The index is signed, so both ends are checked: 3 equals the count and is already outside.
  EXPECT_THROW(ctx[3], std::out_of_range);
  EXPECT_THROW(ctx[-1], std::out_of_range);

  std::vector<int> dst{0};
  ReadonlyContextExtension::AddRange(dst, ctx);
  EXPECT_EQ(dst, (std::vector<int>{0, 1, 2, 3}));
  std::vector<int> empty;
  // An empty vector is a valid source that adds nothing, so the size stays at 4.
  ReadonlyContextExtension::AddRange(dst, ReadonlyContext<int>(empty));
  EXPECT_EQ(dst.size(), 4u);
}

}  // namespace
