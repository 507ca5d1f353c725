// Images of a form noted to get their picture later: one entry per image, hidden meanwhile, and
// let go when the form is torn down.
#include <gtest/gtest.h>

#include "FormFixture.h"

namespace formtest {
namespace {

TEST_F(FormTest, AsyncImagesAreNotedOncePerImageHiddenAndDroppedAtTeardown) {
  CUIForm* f = Mgr().OpenForm(kPlain, false, true, false);
  ASSERT_NE(f, nullptr);
  auto picture = [&](const char* name) {
    engine::GameObject* g = engine::GameObject::Create(name, true);
    g->transform()->SetParent(f->transform(), false);
    auto* img = g->AddComponent<engine::Image>();
    img->set_color({1, 0.5f, 0.25f, 1});
    return img;
  };
  engine::Image* a = picture("A");
  engine::Image* b = picture("B");
  EXPECT_FALSE(f->m_asyncLoadedImages);

  f->AddASyncLoadedImage(nullptr, "UI/none", true, true, true);
  ASSERT_TRUE(f->m_asyncLoadedImages);
  ASSERT_TRUE(f->m_loadedSpriteDictionary);
  EXPECT_TRUE(f->m_asyncLoadedImages->empty());

  f->AddASyncLoadedImage(a, "UI/first", true, false, true);
  const engine::Color hidden = a->color();
  EXPECT_EQ(hidden.a, 0);
  EXPECT_EQ(hidden.r, 1);
  EXPECT_EQ(hidden.g, 0.5f);
  EXPECT_EQ(hidden.b, 0.25f);

  // The same image again: path, caching and material choice replaced, archive unloading kept.
  f->AddASyncLoadedImage(a, "UI/second", false, true, false);
  f->AddASyncLoadedImage(b, "UI/other", true, true, true);
  ASSERT_EQ(f->m_asyncLoadedImages->size(), 2u);
  const CUIForm::CASyncLoadedImage& first = f->m_asyncLoadedImages->at(0);
  EXPECT_EQ(first.m_image.get(), a);
  EXPECT_EQ(first.m_prefabPath, "UI/second");
  EXPECT_FALSE(first.m_needCached);
  EXPECT_FALSE(first.m_unloadBelongedAssetBundleAfterLoaded);
  EXPECT_FALSE(first.m_isShowSpecMatrial);
  const CUIForm::CASyncLoadedImage& second = f->m_asyncLoadedImages->at(1);
  EXPECT_EQ(second.m_image.get(), b);
  EXPECT_TRUE(second.m_unloadBelongedAssetBundleAfterLoaded);
  EXPECT_TRUE(f->m_loadedSpriteDictionary->empty());

  f->UnInitialize();
  EXPECT_FALSE(f->m_asyncLoadedImages);
  EXPECT_FALSE(f->m_loadedSpriteDictionary);
  f->Close();
  Frames(2);
  EXPECT_TRUE(Mgr().GetForms().empty());
}

}  // namespace
}  // namespace formtest
