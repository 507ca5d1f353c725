/*
 * Pins the fixed layer numbers and tag names.
 */
#include <gtest/gtest.h>

#include "framework/TagManager.h"

namespace {

TEST(TagManagerTables, LayerNumbersAndTags) {
  EXPECT_EQ(TagManager::Layer::NameToLayer(TagManager::Layer::Hide), 9);
  EXPECT_EQ(TagManager::Layer::NameToLayer("UI"), 5);
  EXPECT_EQ(TagManager::Layer::NameToLayer("Ignore Raycast"), 2);
  EXPECT_EQ(TagManager::Layer::NameToLayer("3DUI"), 8);
  EXPECT_EQ(TagManager::Layer::NameToLayer("Particles"), 11);
  // An empty name and an unknown one both give -1, which is no layer number, so callers must check
  // for it before using the result.
  EXPECT_EQ(TagManager::Layer::NameToLayer(""), -1);
  EXPECT_EQ(TagManager::Layer::NameToLayer("Nope"), -1);
  EXPECT_EQ(TagManager::Tag::MainCamera, "MainCamera");
  EXPECT_EQ(TagManager::Tag::Untagged, "Untagged");
}

}  // namespace
