#include "game/ButterflyCtrl.h"

#include "engine/GameObject.h"
#include "engine/Time.h"
#include "engine/templates/TypeRegistry.h"
#include "framework/EventDispatcher.h"
#include "game/KeyName.h"
#include "game/PlayerDataManger.h"

namespace {
const engine::TypeRegistration registration([](engine::TypeRegistry& r) {
  r.Register<ButterflyCtrl>("ButterflyCtrl").Field("moveSpeed", &ButterflyCtrl::moveSpeed).Field("ID", &ButterflyCtrl::ID);
});
}  // namespace

ButterflyCtrl::ButterflyCtrl() {
  RegisterMethod("Finish", [this] { Finish(); });
}

void ButterflyCtrl::Init(engine::Transform* target, int id) {
  targTrans = target;
  ID = id;
  ++PlayerDataManger::Instance().ButterSpwanNum;
  Invoke("Finish", kFlySeconds);
}

void ButterflyCtrl::OnUpdate() {
  if (finished_ || !targTrans) return;
  engine::Vector3 pos = transform()->position();
  engine::Vector3 to = targTrans->position() - pos;
  float step = moveSpeed * engine::Time::deltaTime();
  if (to.magnitude() <= std::max(step, 0.1f)) {
    transform()->set_position(targTrans->position());
    Finish();
    return;
  }
  transform()->set_position(pos + to.normalized() * step);
}

void ButterflyCtrl::Finish() {
  CancelInvoke("Finish");
  if (finished_ || !gameObject() || gameObject()->destroyPending()) return;
  finished_ = true;
  EventDispatcher::Dispatch(KeyName::CheckTaskItem, ID, "");
  engine::Object::Destroy(gameObject());
}

void ButterflyCtrl::OnDestroy() {
  PlayerDataManger::Instance().ButterSpwanNum = 0;
  CancelInvoke("Finish");
}
