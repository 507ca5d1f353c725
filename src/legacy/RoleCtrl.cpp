/*
 * Listens for one event from OnStart until OnDestroy and answers it by loading the role and
 * hanging it under this object. The number sent with the event must be there but is only logged;
 * it does not choose what is loaded.
 */
#include "legacy/RoleCtrl.h"

#include "assetsystem/ResourceManager.h"
#include "engine/Debug.h"
#include "engine/GameObject.h"
#include "engine/templates/TypeRegistry.h"
#include "framework/EventDispatcher.h"

namespace {
const engine::TypeRegistration registration([](engine::TypeRegistry& r) { r.Register<RoleCtrl>("RoleCtrl"); });
constexpr const char* kEvent = "GameObjectLoad";
constexpr const char* kRoleFolder = "assets/bundle/Role/";
constexpr const char* kRoleName = "Orc";
}  // namespace

void RoleCtrl::OnStart() {
  EventDispatcher::AddMessageListener(kEvent, EventDispatcher::Listener::Bind(this, &RoleCtrl::GameObjectLoad));
  listening_ = true;
}

// The bus holds a plain binding to this component, so it must go before the component does.
void RoleCtrl::OnDestroy() {
  // The flag skips the removal for a component whose OnStart never ran.
  if (listening_) EventDispatcher::RemoveMessageListener(kEvent, EventDispatcher::Listener::Bind(this, &RoleCtrl::GameObjectLoad));
  listening_ = false;
}

void RoleCtrl::GameObjectLoad(Notification& notification) {
  // The pointer form of any_cast gives null instead of throwing, and it needs exactly an int: a
  // long is turned away too.
  const int* number = std::any_cast<int>(&notification.Data);
  if (!number) {
    engine::Debug::LogWarning(std::string("GameObjectLoad: the payload is not a number"));
    return;
  }
  engine::Debug::Log("接到派发，参数是：" + std::to_string(*number));
  engine::GameObject* role =
      ResourceManager::Instance().LoadAssetBundleUI(std::string(kRoleFolder) + kRoleName, ResourceLoadType::AssetBundle);
  if (!role) return;
  role->transform()->SetParent(transform(), false);
  // Position, scale and rotation are reset after parenting, so the role sits at the parent's
  // origin whatever values the template carried.
  role->transform()->set_localPosition(engine::Vector3{0, 0, 0});
  role->transform()->set_localScale(engine::Vector3{1, 1, 1});
  role->transform()->set_localEulerAngles(engine::Vector3{0, 0, 0});
}
