/*
 * Binds a key to the text component on the same object. Initialize finds the component, and
 * SetDisplay writes the key's text on start and after each SetKey.
 */
#include "assetsystem/CUILocalization.h"

#include "assetsystem/CTextManager.h"
#include "engine/GameObject.h"
#include "engine/templates/TypeRegistry.h"

namespace {
const engine::TypeRegistration registration([](engine::TypeRegistry& r) {
  r.Register<CUILocalization>("CUILocalization").Field("m_key", &CUILocalization::m_key);
});
}  // namespace

void CUILocalization::Initialize(CUIForm* formScript) {
  if (m_isInitialized) return;
  CUIComponent::Initialize(formScript);
  m_text = engine::Handle<engine::Text>(gameObject()->GetComponent<engine::Text>());
  SetDisplay();
}

void CUILocalization::SetDisplay() {
  CTextManager* texts = CTextManager::HasInstance() ? CTextManager::Instance() : nullptr;
  // Leaving here keeps the text as it is; without a loaded table, GetText would return the raw key
  // and overwrite it.
  if (!m_text || m_key.empty() || !texts || !texts->IsTextLoaded()) return;
  m_text->set_text(texts->GetText(m_key));
}

void CUILocalization::SetKey(const std::string& key) {
  m_key = key;
  SetDisplay();
}

void CUILocalization::UnInitialize() {
  if (!m_isInitialized) return;
  m_key.clear();
  m_text.reset();
  CUIComponent::UnInitialize();
}
