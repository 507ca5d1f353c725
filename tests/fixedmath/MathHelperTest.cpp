/*
 * Checks static maths helpers in two groups: pure vector and matrix functions, and helpers that
 * need a camera or a GameObject hierarchy. The second group runs on the engine fixture because its
 * tests create objects and components. Expected values are worked out by hand or from the camera's
 * own field of view and aspect. Results that pass through trigonometry or division are mostly
 * compared with a tolerance, the rest exactly.
 */
#include "fixedmath/MathHelper.h"

#include <gtest/gtest.h>

#include <cmath>

#include "LogCapture.h"
#include "engine/Transform.h"
#include "engine/media/ParticleSystem.h"
#include "support/EngineFixture.h"

using engine::GameObject;
using engine::Vector2;
using engine::Vector3;
using engine::Vector4;

namespace {

TEST(MathHelper, VectorHelpers) {
  // The fourth component is ignored: 1*4 + 2*5 + 3*6 = 32, and the 100 adds nothing.
  EXPECT_EQ(MathHelper::Dot3(Vector3(1, 2, 3), Vector4{4, 5, 6, 100}), 32.0f);
  EXPECT_EQ(MathHelper::DotXZ(Vector3(1, 2, 3), Vector3(4, 5, 6)), 22.0f);
  // Multiplies component by component and then by the scalar: 1*4*2 = 8, 2*5*2 = 20, 3*6*2 = 36.
  EXPECT_EQ(MathHelper::Mul(Vector3(1, 2, 3), Vector3(4, 5, 6), 2), Vector3(8, 20, 36));
  // Height is left out: 3*3 + 4*4 = 25, whatever the y of 9 says.
  EXPECT_EQ(MathHelper::XZSqrMagnitude(Vector3(3, 9, 4), Vector3(0, 0, 0)), 25.0f);
  EXPECT_EQ(MathHelper::xz(Vector3(1, 2, 3)), Vector2(1, 3));
  EXPECT_EQ(MathHelper::ToString2(Vector3(1.5f, -2, 0)), "(1.5,-2,0)");
  EXPECT_EQ(MathHelper::toVec4(MathHelper::toVec3(Vector4{1, 2, 3, 4}), 9), (Vector4{1, 2, 3, 9}));

  // A positive quarter turn carries +z onto +x and must leave y exactly as it was.
  const Vector3 r = MathHelper::RotateY(Vector3(0, 5, 1), static_cast<float>(M_PI / 2));
  EXPECT_NEAR(r.x, 1, 1e-6);
  EXPECT_EQ(r.y, 5);
  EXPECT_NEAR(r.z, 0, 1e-6);

  // Factors outside 0 to 1 are clamped, so 1.5 gives the end value and -0.5 the start value.
  EXPECT_EQ(MathHelper::Lerp(Vector2(0, 0), Vector2(2, 4), 1.5f), Vector2(2, 4));
  EXPECT_EQ(MathHelper::Lerp(Vector3(1, 1, 1), Vector3(2, 4, 5), -0.5f), Vector3(1, 1, 1));
  EXPECT_EQ(MathHelper::Lerp(Vector4{0, 0, 0, 0}, Vector4{2, 4, 6, 8}, 0.5f), (Vector4{1, 2, 3, 4}));

  engine::Matrix4x4 m = engine::Matrix4x4::identity();
  EXPECT_FALSE(MathHelper::isMirror(m));
  // Negating a single axis of the identity makes it a reflection.
  m.m[1][1] = -1;
  EXPECT_TRUE(MathHelper::isMirror(m));
}

class MathHelperScene : public testsupport::EngineTest {};

TEST_F(MathHelperScene, OffCentreFrustum) {
  // Matrices are indexed column first, so the formula's m02 is p.m[2][0]. The near distance is
  // fixed at 0.3 here, so a matrix passed in must have been built with it.
  auto near = [](const engine::Matrix4x4& p, float l, float r) {
    // m00 = 2n/(r-l) and m02 = (l+r)/(r-l) give back the frustum's side planes at the near plane.
    const float n = 0.3f;
    EXPECT_NEAR(p.m[0][0], 2 * n / (r - l), 1e-5);
    EXPECT_NEAR(p.m[2][0], (l + r) / (r - l), 1e-5);
  };
  const engine::Matrix4x4 p = MathHelper::SetPerspectiveOffCenter(-1, 3, -2, 2, 0.3f, 100);
  near(p, -1, 3);
  // The planes -2 and 2 are 4 apart, giving 2*0.3/4 = 0.15, and their sum of 0 leaves no vertical
  // shift. The depth terms are (n+f)/(n-f) and 2nf/(n-f) with n = 0.3 and f = 100.
  EXPECT_NEAR(p.m[1][1], 0.15f, 1e-6);
  EXPECT_EQ(p.m[2][1], 0);
  EXPECT_NEAR(p.m[2][2], 100.3f / -99.7f, 1e-6);
  EXPECT_NEAR(p.m[3][2], 60.0f / -99.7f, 1e-6);
  EXPECT_EQ(p.m[2][3], -1);
  EXPECT_EQ(p.m[3][3], 0);

  GameObject* go = GameObject::Create("cam");
  auto* cam = go->AddComponent<engine::Camera>();
  cam->set_orthographic(false);
  cam->set_nearClipPlane(0.3f);
  cam->set_farClipPlane(100);
  // Height and width of the view at the near plane, from the tangent of half the field of view.
  const float h = 2 * std::tan(cam->fieldOfView() * 0.017453292f * 0.5f) * 0.3f, w = h * cam->aspect();
  near(MathHelper::SetOffsetX(*cam, 0), -w / 2, w / 2);
  // An offset of 1 moves the frustum sideways by half its width, from -w/2..w/2 to -w..0, and -1
  // moves it the other way.
  near(MathHelper::SetOffsetX(*cam, 1), -w, 0);
  near(MathHelper::SetOffsetX(*cam, -1), 0, w);
  // Offsets beyond 1 are clamped, so 3 must give exactly the matrix of 1.
  const engine::Matrix4x4 clamped = MathHelper::SetOffsetX(*cam, 3), one = MathHelper::SetOffsetX(*cam, 1);
  EXPECT_EQ(clamped.m, one.m);

  // The camera still has its starting pose and looks along +z: a point 10 ahead is seen, one at
  // the camera itself or 50 to the side is not.
  EXPECT_TRUE(MathHelper::IsInCameraView(*cam, Vector3(0, 0, 10)));
  EXPECT_FALSE(MathHelper::IsInCameraView(*cam, Vector3(0, 0, 0)));
  EXPECT_FALSE(MathHelper::IsInCameraView(*cam, Vector3(50, 0, 10)));
  // Turned round, the camera sees the point behind it along world z in its viewport, but the
  // world-z test still says no.
  go->transform()->set_rotation(engine::Quaternion::Euler(0, 180, 0));
  EXPECT_FALSE(MathHelper::IsInCameraView(*cam, Vector3(0, 0, -10)));
}

TEST_F(MathHelperScene, LayersDownTheHierarchy) {
  GameObject* root = GameObject::Create("root");
  GameObject* child = GameObject::Create("child");
  GameObject* grandchild = GameObject::Create("grandchild");
  child->transform()->SetParent(root->transform());
  grandchild->transform()->SetParent(child->transform());
  child->AddComponent<engine::ParticleSystem>();

  MathHelper::SetLayer(root, "UI", true);
  // With true as the last argument the layers stay at 0; the same call with false moves all three
  // objects.
  EXPECT_EQ(root->layer(), 0);
  EXPECT_EQ(grandchild->layer(), 0);
  MathHelper::SetLayer(root, "UI", false);
  for (GameObject* g : {root, child, grandchild}) EXPECT_EQ(g->layer(), 5);

  // Only the object itself may take the particle layer; a particle system below it still gets layer.
  MathHelper::SetLayer(root, 9, 11, false);
  EXPECT_EQ(root->layer(), 9);
  EXPECT_EQ(child->layer(), 9);
  // Now the object with the particle system is the one passed in, so it takes the particle layer
  // 11 while its child gets the Water layer 4.
  MathHelper::SetLayer(child, "Water", "Particles", false);
  EXPECT_EQ(child->layer(), 11);
  EXPECT_EQ(grandchild->layer(), 4);

  fixedtest::LogCapture log;
  // An unknown layer name changes nothing and logs one line.
  MathHelper::SetLayer(root, "NoSuchLayer", false);
  EXPECT_EQ(root->layer(), 9);
  EXPECT_EQ(log.lines.size(), 1u);
}

TEST_F(MathHelperScene, FindSubObject) {
  GameObject* root = GameObject::Create("root");
  GameObject* a = GameObject::Create("a");
  GameObject* b = GameObject::Create("b");
  GameObject* deep = GameObject::Create("target");
  // The tree is root with children a and b, and target below b only.
  a->transform()->SetParent(root->transform());
  b->transform()->SetParent(root->transform());
  deep->transform()->SetParent(b->transform());

  EXPECT_EQ(MathHelper::FindSubObject(root, "a"), a);
  EXPECT_EQ(MathHelper::FindSubObject(root, "target"), deep);   // a grandchild by plain name
  EXPECT_EQ(MathHelper::FindSubObject(root, "b/target"), deep);
  EXPECT_EQ(MathHelper::FindSubObject(root, "a/target"), nullptr);  // a path looks only there
  EXPECT_EQ(MathHelper::FindSubObject(root, "missing"), nullptr);
  EXPECT_EQ(MathHelper::FindSubObject(nullptr, "a"), nullptr);
}

// Each search takes the object's own renderer of its kind first, then goes depth first through
// the children in order (hidden ones too), so a renderer of another kind never stops it.
TEST_F(MathHelperScene, RendererSearchesByKind) {
  auto make = [](const char* name, GameObject* parent) {
    GameObject* g = GameObject::Create(name);
    if (parent) g->transform()->SetParent(parent->transform());
    return g;
  };
  GameObject* root = make("root", nullptr);
  GameObject* first = make("first", root);
  GameObject* firstDeep = make("firstDeep", first);
  GameObject* second = make("second", root);
  auto* particles = first->AddComponent<engine::ParticleSystemRenderer>();
  auto* deepMesh = firstDeep->AddComponent<engine::MeshRenderer>();
  auto* secondMesh = second->AddComponent<engine::MeshRenderer>();
  auto* skinned = second->AddComponent<engine::SkinnedMeshRenderer>();
  // Hiding second shows that inactive objects are still searched.
  second->SetActive(false);

  EXPECT_EQ(MathHelper::GetRendererInChildren(root), particles);
  EXPECT_EQ(MathHelper::GetMeshRendererInChildren(root), deepMesh);  // depth first, before the next child
  EXPECT_EQ(MathHelper::GetSkinnedMeshRendererInChildren(root), skinned);
  EXPECT_EQ(MathHelper::GetMeshRendererInChildren(second), secondMesh);
  // The object has both a mesh and a skinned renderer; the general search gives the mesh renderer,
  // which was added first.
  EXPECT_EQ(MathHelper::GetRendererInChildren(second), secondMesh);
  EXPECT_EQ(MathHelper::GetSkinnedMeshRendererInChildren(first), nullptr);
  EXPECT_EQ(MathHelper::GetRendererInChildren(make("bare", nullptr)), nullptr);
  // The unary plus turns each lambda into a plain function pointer, so the three share one type
  // and the braced list can be deduced.
  for (auto* search : {+[](GameObject* g) -> engine::Renderer* { return MathHelper::GetRendererInChildren(g); },
                       +[](GameObject* g) -> engine::Renderer* { return MathHelper::GetMeshRendererInChildren(g); },
                       +[](GameObject* g) -> engine::Renderer* {
                         return MathHelper::GetSkinnedMeshRendererInChildren(g);
                       }})
    EXPECT_EQ(search(nullptr), nullptr);
}

}  // namespace
