#include "game/taskItemCtrl.h"

#include "engine/resources/ResourceStore.h"
#include "engine/templates/TypeRegistry.h"
#include "framework/EventDispatcher.h"
#include "game/ItemCtrl.h"
#include "game/KeyName.h"
#include "game/PlayerDataManger.h"

namespace {
const engine::TypeRegistration registration([](engine::TypeRegistry& r) {
  r.Register<taskItemCtrl>("taskItemCtrl").Field("needNumber", &taskItemCtrl::needNumber).Field("ID", &taskItemCtrl::ID);
});
}  // namespace

void taskItemCtrl::Find() {
  engine::Transform* t = transform();
  if (auto* w = t->Find("weiwan")) weiwan = w->gameObject();
  if (auto* w = t->Find("wancheng")) wancheng = w->gameObject();
  if (auto* s = t->Find("weiwan/sprite")) sprite = s->gameObject()->GetComponent<engine::Image>();
  if (auto* n = t->Find("weiwan/NumberText")) NumberText = n->gameObject()->GetComponent<engine::Text>();
}

void taskItemCtrl::Init(int id, int tagNumber) {
  Find();
  if (!listening_) {
    listening_ = true;
    EventDispatcher::AddMessageListener(KeyName::CheckTaskItem,
                                        EventDispatcher::Listener::Bind(this, &taskItemCtrl::CheckTaskItem));
  }
  complete = false;
  if (weiwan) weiwan->SetActive(true);
  if (wancheng) wancheng->SetActive(false);
  ID = id;
  if (sprite)
    sprite->set_sprite(engine::ResourceStore::Get().LoadSprite(ItemCtrl::SpritePath(id, PlayerDataManger::Instance().ItemGroup)));
  needNumber = tagNumber;
  ShowCount();
}

void taskItemCtrl::ShowCount() {
  if (NumberText) NumberText->set_text("x" + std::to_string(needNumber));
}

void taskItemCtrl::CheckTaskItem(Notification& notification) {
  const int* kind = std::any_cast<int>(&notification.Data);
  if (!kind || *kind != ID || complete) return;
  --needNumber;
  ShowCount();
  if (needNumber > 0) return;
  complete = true;
  if (weiwan) weiwan->SetActive(false);
  if (wancheng) wancheng->SetActive(true);
  EventDispatcher::Dispatch(KeyName::CheckAllTaskComplete, Notification());
}

void taskItemCtrl::OnDestroy() {
  if (listening_)
    EventDispatcher::RemoveMessageListener(KeyName::CheckTaskItem,
                                           EventDispatcher::Listener::Bind(this, &taskItemCtrl::CheckTaskItem));
  listening_ = false;
}
