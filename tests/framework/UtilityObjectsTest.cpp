// Object sizes from renderer boxes, and the binary round trip of records.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "engine/render/MeshRenderer.h"
#include "framework/Utility.h"
#include "support/EngineFixture.h"

namespace {

using engine::GameObject;
using engine::Vector3;

// Gives renderers a known local box and compares sizes with a small tolerance, since rotation
// leaves rounding errors in the world-space result.
class ObjectSizeTest : public testsupport::EngineTest {
 protected:
  template <class R>
  static R* Box(GameObject* go, Vector3 size) {
    auto* r = go->AddComponent<R>();
    r->localBoundsSize = size;
    return r;
  }
  static void ExpectSize(Vector3 got, Vector3 want) {
    EXPECT_NEAR(got.x, want.x, 1e-4);
    EXPECT_NEAR(got.y, want.y, 1e-4);
    EXPECT_NEAR(got.z, want.z, 1e-4);
  }
};

TEST_F(ObjectSizeTest, LargestBoxPerAxisOverTheWholeTree) {
  GameObject* root = GameObject::Create("Root");
  // Without any renderer in the tree the size is zero, not an error.
  ExpectSize(Utility::GetGameObjectSize(root), {0, 0, 0});

  Box<engine::MeshRenderer>(root, {1, 4, 1});
  GameObject* arm = GameObject::Create("Arm");
  arm->transform()->SetParent(root->transform());
  Box<engine::SkinnedMeshRenderer>(arm, {3, 1, 2});
  // A particle renderer has no box of its own and adds nothing.
  arm->AddComponent<engine::ParticleSystemRenderer>();
  // Each axis takes its own maximum: x and z come from the arm, y from the root. The result is not
  // the size of a box enclosing both.
  ExpectSize(Utility::GetGameObjectSize(root), {3, 4, 2});

  // Boxes are measured in the world: a scaled, turned child grows and swaps its sides.
  GameObject* hand = GameObject::Create("Hand");
  hand->transform()->SetParent(arm->transform());
  hand->transform()->set_localScale({2, 2, 2});
  hand->transform()->set_localEulerAngles({0, 0, 90});
  Box<engine::MeshRenderer>(hand, {3, 0.5f, 1});
  // Scaling by 2 turns {3, 0.5, 1} into {6, 1, 2}, and the quarter turn about z swaps x and y to
  // {1, 6, 2}. Against the earlier {3, 4, 2} only y grows.
  ExpectSize(Utility::GetGameObjectSize(root), {3, 6, 2});
  ExpectSize(Utility::GetGameObjectSize(hand), {1, 6, 2});

  // Every descendant counts, hidden ones too.
  hand->SetActive(false);
  ExpectSize(Utility::GetGameObjectSize(root), {3, 6, 2});
}

// A handle to a destroyed object and a plain null are refused alike, so a caller cannot mistake a
// missing object for one of size zero.
TEST_F(ObjectSizeTest, AMissingObjectIsRefused) {
  GameObject* go = GameObject::Create("Gone");
  engine::Handle<GameObject> gone(go);
  engine::Object::Destroy(go);
  Frames(1);
  EXPECT_THROW(Utility::GetGameObjectSize(gone), engine::NullReferenceError);
  EXPECT_THROW(Utility::GetGameObjectSize(nullptr), engine::NullReferenceError);
}

// A nested type, used to show that records holding lists of other records also survive the trip.
struct Spot {
  int x = 0;
  int y = 0;
  bool operator==(const Spot&) const = default;
};
// Generates the JSON conversions for the listed fields. A field left out of the list would not be
// stored, and reading requires each listed field to be present.
NLOHMANN_DEFINE_TYPE_NON_INTRUSIVE(Spot, x, y)

struct Record {
  int id = 0;
  std::string name;
  double rate = 0;
  std::vector<Spot> spots;
  std::map<std::string, int> counts;
  bool operator==(const Record&) const = default;
};
NLOHMANN_DEFINE_TYPE_NON_INTRUSIVE(Record, id, name, rate, spots, counts)

Record Sample() {
  // The explicit length carries the name past its embedded zero, where a plain C string would end.
  // The other values cover negative numbers, fractions, nested lists and keys outside ASCII.
  return {-7, std::string("Größe 大小 \0 end", 19), 0.125, {{1, 2}, {-3, 4}}, {{"a", 1}, {"日", 2}}};
}

TEST(ObjectBytes, RoundTripsAndCopiesStandAlone) {
  const Record r = Sample();
  std::vector<uint8_t> bytes = Utility::ObjectToBytes(r);
  EXPECT_EQ(Utility::BytesToObject<Record>(bytes), r);
  // The buffer may hold unused zeros after the data.
  bytes.resize(bytes.size() + 64, 0);
  EXPECT_EQ(Utility::BytesToObject<Record>(bytes), r);

  std::optional<Record> copy = Utility::DeepCopyBySerialization(&r);
  ASSERT_TRUE(copy);
  EXPECT_EQ(*copy, r);
  // Changes inside the copied list and map must not show in the source, which proves that nothing
  // is shared between the two.
  copy->spots[0].x = 99;
  copy->counts["a"] = 5;
  EXPECT_EQ(r.spots[0].x, 1);
  EXPECT_EQ(r.counts.at("a"), 1);
  // A null source gives an empty optional and does not throw.
  EXPECT_FALSE(Utility::DeepCopyBySerialization<Record>(nullptr));

  // Plain values travel the same road.
  EXPECT_EQ(Utility::BytesToObject<std::vector<int>>(Utility::ObjectToBytes(std::vector<int>{3, -1})),
            (std::vector<int>{3, -1}));
}

// Whatever is wrong with the bytes, the caller sees the same JsonError, so one catch covers
// damaged data, wrong field types, missing fields, deep nesting and excess size.
TEST(ObjectBytes, DamagedForeignOrHugeBytesAreRefused) {
  const std::vector<uint8_t> good = Utility::ObjectToBytes(Sample());
  const std::vector<uint8_t> cut(good.begin(), good.begin() + static_cast<std::ptrdiff_t>(good.size() / 2));
  // Valid JSON with the right field names, but id is text where a number is expected.
  const std::string otherKind = R"({"id":"seven","name":"x","rate":1,"spots":[],"counts":{}})";
  const std::string missingField = R"({"id":1})";
  // 100000 nested arrays, properly closed, so the depth alone is the reason for refusal.
  const std::string deep = std::string(100000, '[') + std::string(100000, ']');
  const std::pair<const char*, std::vector<uint8_t>> cases[] = {
      {"cut short", cut},
      {"empty", {}},
      {"all zeros", std::vector<uint8_t>(16, 0)},
      {"another kind", {otherKind.begin(), otherKind.end()}},
      {"a field missing", {missingField.begin(), missingField.end()}},
      {"nested too deep", {deep.begin(), deep.end()}},
      {"too large", std::vector<uint8_t>(Utility::kMaxObjectBytes + 1, ' ')},
  };
  for (const auto& [what, bytes] : cases)
    EXPECT_THROW(Utility::BytesToObject<Record>(bytes), engine::JsonError) << what;

  Record notText = Sample();
  // Neither byte can occur in UTF-8. The error comes while writing, so no unreadable record is
  // produced.
  notText.name = "\xff\xfe";
  EXPECT_THROW(Utility::ObjectToBytes(notText), engine::JsonError);
}

}  // namespace
