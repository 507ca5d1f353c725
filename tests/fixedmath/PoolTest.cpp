/*
 * Checks the object pool, the handles that tell a current hand-out from an old one, and the cache
 * of small number strings. Each Get stamps the object with the next number of its type's counter.
 * A handle keeps the number it saw and reads as empty once the object's own number differs, which
 * is how release and reuse cut off older handles.
 */
#include <gtest/gtest.h>

#include "LogCapture.h"
#include "fixedmath/ClassObjPool.h"
#include "fixedmath/PoolObjHandle.h"
#include "fixedmath/SimpleNumericString.h"

using namespace GameLogic::Pool;
using GameLogic::SimpleNumericString;

namespace {

// Each test uses its own pooled type, so every pool starts fresh.
template <int N>
struct Counted : PooledClassObject {
  int resets = 0;
  int releases = 0;
  void Reset() override { ++resets; }
  void OnRelease() override {
    ++releases;
    PooledClassObject::OnRelease();
  }
  std::string ToString() const override { return "counted"; }
};

TEST(ClassObjPool, HandOutsShareOneCounterWithNewSeq) {
  using T = Counted<1>;
  T* first = ClassObjPool<T>::Get();
  EXPECT_EQ(first->usingSeq, 1u);
  EXPECT_EQ(first->resets, 1);  // OnUse resets
  // Asking for a number uses it up, so the next hand-out gets 3 instead of 2.
  EXPECT_EQ(ClassObjPool<T>::NewSeq(), 2u);
  T* second = ClassObjPool<T>::Get();
  EXPECT_EQ(second->usingSeq, 3u);
  EXPECT_NE(first, second);
  EXPECT_EQ(first->holder, &ClassObjPool<T>::Instance());
  EXPECT_EQ(ClassObjPool<T>::Instance().capacity(), 128u);
}

TEST(ClassObjPool, ReleasedObjectIsReusedAndOldHandlesGoEmpty) {
  using T = Counted<2>;
  T* obj = ClassObjPool<T>::Get();
  PoolObjHandle<T> before(obj);
  PoolObjHandle<T> copy = before;
  EXPECT_TRUE(before);
  EXPECT_EQ(before, copy);
  EXPECT_EQ(before.ToString(), "counted");

  // Release clears the holder and sets the number to 0, which no longer matches the 1 kept in both
  // handles.
  obj->Release();
  EXPECT_EQ(obj->releases, 1);
  EXPECT_EQ(obj->usingSeq, 0u);
  EXPECT_EQ(obj->holder, nullptr);
  EXPECT_FALSE(before);
  obj->Release();  // no holder any more: nothing happens
  EXPECT_EQ(obj->releases, 1);

  T* again = ClassObjPool<T>::Get();
  // The address is the same as before, so only the number, now 2, can tell the two hand-outs
  // apart.
  EXPECT_EQ(again, obj);
  EXPECT_EQ(again->usingSeq, 2u);
  PoolObjHandle<T> after(again);
  EXPECT_TRUE(after);
  EXPECT_FALSE(before);  // the new hand-out carries a new number
  EXPECT_NE(before, after);
  EXPECT_FALSE(before.Equals(after));

  before.Validate();  // now refers to the current hand-out
  EXPECT_TRUE(before);
  EXPECT_EQ(before, after);
  // Releasing a handle empties that handle only; it does not return the object to the pool.
  after.Release();
  EXPECT_FALSE(after);
  EXPECT_EQ(after.handle(), nullptr);
  EXPECT_EQ(again->usingSeq, 2u);  // the object itself is untouched
}

TEST(ClassObjPool, HandleOfAnIdleOrUnpooledObject) {
  using T = Counted<3>;
  T loose;  // never pooled
  PoolObjHandle<T> empty(&loose);
  EXPECT_FALSE(empty);
  EXPECT_EQ(empty.ToString(), "null");
  EXPECT_EQ(empty.handle(), nullptr);
  loose.Release();
  EXPECT_EQ(loose.releases, 0);

  // Validate on an idle object stores its seq 0, which then matches: the handle reads as true.
  T* obj = ClassObjPool<T>::Get();
  PoolObjHandle<T> h(obj);
  obj->Release();
  h.Validate();
  EXPECT_EQ(h._handleSeq, 0u);
  EXPECT_TRUE(h);
}

TEST(ClassObjPool, RefusesObjectsItDidNotBuild) {
  using T = Counted<4>;
  fixedtest::LogCapture log;
  // This object lives on the stack, so a pool that kept it would later hand out a dangling
  // pointer.
  T stranger;
  ClassObjPool<T>::Instance().Release(&stranger);
  EXPECT_EQ(ClassObjPool<T>::Instance().pool.size(), 0u);
  EXPECT_EQ(log.lines.size(), 1u);
  EXPECT_NE(ClassObjPool<T>::Get(), &stranger);
}

TEST(ClassObjPool, SequenceWrapStampsZeroWhichNoHandleHolds) {
  using T = Counted<5>;
  // The next increment wraps to 0, the number that also marks an object not in use, so a handle
  // made from this hand-out reads as empty. The one after gets 1.
  ClassObjPool<T>::Instance().reqSeq = UINT32_MAX;
  T* obj = ClassObjPool<T>::Get();
  EXPECT_EQ(obj->usingSeq, 0u);
  EXPECT_FALSE(PoolObjHandle<T>(obj));
  EXPECT_EQ(ClassObjPool<T>::NewSeq(), 1u);
}

TEST(SimpleNumericString, SmallNumbersAreCached) {
  struct Case { int value; const char* text; bool cached; };
  // The cache covers 0 to 239. Inside it two calls return the same pointer; 240 and -1 get a new
  // string each time.
  const Case cases[] = {{0, "0", true}, {7, "7", true}, {239, "239", true}, {240, "240", false}, {-1, "-1", false}};
  for (const auto& c : cases) {
    auto a = SimpleNumericString::GetNumeric(c.value), b = SimpleNumericString::GetNumeric(c.value);
    EXPECT_EQ(*a, c.text);
    EXPECT_EQ(a == b, c.cached) << c.value;
  }
}

}  // namespace
