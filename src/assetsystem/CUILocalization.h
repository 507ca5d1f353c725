#pragma once
// A form text filled from the key-only text table. That table never receives texts, so the text
// keeps what its template set.
#include <string>

#include "engine/Object.h"
#include "engine/ui/Text.h"
#include "uiframework/CUIComponent.h"

class CUILocalization : public CUIComponent {
 public:
  std::string m_key;

  void Initialize(CUIForm* formScript) override;
  void UnInitialize() override;
  void SetDisplay();
  void SetKey(const std::string& key);

 private:
  engine::Handle<engine::Text> m_text;
};
