/*
 * Finds the form's controls by path when it opens and, on OK, stores the chosen server and
 * resource source in GameDataMgr as numbers. OnOpen attaches the click handler and OnClose removes
 * it, with hooked_ keeping the two in step. In each group the first toggle that is on decides, and
 * a group with none on leaves its setting unchanged.
 */
#include "legacy/ServiceSelectForm.h"

#include <utility>

#include "engine/templates/TypeRegistry.h"
#include "framework/GameDataMgr.h"
#include "framework/GameUtility.h"
#include "uiframework/ScreenFind.h"

namespace {
const engine::TypeRegistration registration([](engine::TypeRegistry& r) { r.Register<ServiceSelectForm>("ServiceSelectForm"); });
constexpr const char* kName = "ServiceSelectForm";

// The value of the first toggle that is on, or nothing.
template <size_t N>
std::optional<int> FirstOn(const std::pair<const engine::Handle<engine::Toggle>*, int> (&choices)[N]) {
  // Array order settles the matter if several toggles are on; a toggle that was not found is
  // passed over.
  for (const auto& [toggle, value] : choices)
    if (toggle->alive() && (*toggle)->isOn()) return value;
  return std::nullopt;
}
}  // namespace

void ServiceSelectForm::OnOpen() {
  BaseUIForm::OnOpen();
  engine::Transform* root = transform();
  FrameTrans = screens::FindAs<engine::RectTransform>(root, "Canvas/Frame", kName);
  BtnOK = screens::FindAs<engine::Button>(root, "Canvas/Frame/BtnOK", kName);
  SerDebug = screens::FindAs<engine::Toggle>(root, "Canvas/Frame/ServiceContainer/Developing", kName);
  SerMorlavDebug = screens::FindAs<engine::Toggle>(root, "Canvas/Frame/ServiceContainer/MorlavDeveloping", kName);
  SerTest = screens::FindAs<engine::Toggle>(root, "Canvas/Frame/ServiceContainer/Debug", kName);
  SerRelease = screens::FindAs<engine::Toggle>(root, "Canvas/Frame/ServiceContainer/Release", kName);
  ResLocal = screens::FindAs<engine::Toggle>(root, "Canvas/Frame/ResouceContainer/LocalRes", kName);
  ResDebug = screens::FindAs<engine::Toggle>(root, "Canvas/Frame/ResouceContainer/DevelopRes", kName);
  ResMorlavDebug = screens::FindAs<engine::Toggle>(root, "Canvas/Frame/ResouceContainer/MorlavDevelopRes", kName);
  ResTest = screens::FindAs<engine::Toggle>(root, "Canvas/Frame/ResouceContainer/DebugRes", kName);
  ResRelease = screens::FindAs<engine::Toggle>(root, "Canvas/Frame/ResouceContainer/ReleaseRes", kName);
  IdInput = screens::FindAs<engine::InputField>(root, "Canvas/Frame/IdInputField", kName);
  TokenInput = screens::FindAs<engine::InputField>(root, "Canvas/Frame/TokenInputField", kName);
  // Without the flag, a second OnOpen with no OnClose between would attach another handler, and
  // one click would run OnOkClick twice.
  if (BtnOK.alive() && !hooked_) {
    engine::Handle<ServiceSelectForm> self(this);
    BtnOK->onClick += engine::Delegate<void()>([self] {
      if (self.alive()) self->OnOkClick();
    });
    hooked_ = true;
  }
  if (GameUtility::IpadAspectRatio() && FrameTrans.alive()) FrameTrans->set_localScale({0.7f, 0.7f, 0.7f});
}

void ServiceSelectForm::OnClose() {
  BaseUIForm::OnClose();
  // Assigning an empty delegate drops every handler on the button, including those attached
  // elsewhere. The flag must fall with it, or the next OnOpen would leave the button dead.
  if (BtnOK.alive()) BtnOK->onClick = {};
  hooked_ = false;
}

void ServiceSelectForm::OnOkClick() {
  // Servers count from 1, resource sources from 0: SerTest with ResLocal stores 3 and 0. The
  // optional result keeps that 0 apart from no choice.
  const std::pair<const engine::Handle<engine::Toggle>*, int> services[] = {
      {&SerDebug, 1}, {&SerMorlavDebug, 2}, {&SerTest, 3}, {&SerRelease, 4}};
  const std::pair<const engine::Handle<engine::Toggle>*, int> resources[] = {
      {&ResLocal, 0}, {&ResDebug, 1}, {&ResMorlavDebug, 2}, {&ResTest, 3}, {&ResRelease, 4}};
  GameDataMgr* data = GameDataMgr::Instance();
  if (!data) return;
  if (auto v = FirstOn(services)) data->ServiceType = *v;
  if (auto v = FirstOn(resources)) data->ResourceType = *v;
  // The two fields are read and their texts left unused: the choice of server is all that counts.
  if (IdInput.alive()) (void)IdInput->text();
  if (TokenInput.alive()) (void)TokenInput->text();
}

// Removes carriage returns, line feeds and spaces anywhere in the text, not just at its ends; tabs
// stay. "a b\r\n" becomes "ab".
std::string ServiceSelectForm::ReplaceSpaceTxt(const std::string& value) {
  std::string out;
  for (char c : value)
    if (c != '\r' && c != '\n' && c != ' ') out += c;
  return out;
}
