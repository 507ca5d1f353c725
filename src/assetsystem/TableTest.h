#pragma once
// A bench component for trying the table reader inside a scene: it makes its own reader when it
// starts; its two texts are for whatever a tryout wants to show.
#include <memory>

#include "assetsystem/XlsxData.h"
#include "engine/Component.h"
#include "engine/Object.h"
#include "engine/ui/Text.h"

class TableTest : public engine::MonoBehaviour {
 public:
  engine::Handle<engine::Text> Text1;
  engine::Handle<engine::Text> Text2;
  std::unique_ptr<XlsxData> xlsdata;

  TableTest();
  void OnStart() override;
  // For a button in a tryout scene; it loads nothing yet.
  void IndextTextLoad() {}
};
