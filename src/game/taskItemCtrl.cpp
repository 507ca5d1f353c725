/*
 * Counts one kind of item down to zero and shows the rest in a label. Init finds the child
 * objects, subscribes and sets the start state; after that two dispatcher messages drive the
 * counter, both filtered by the kind they carry. CheckTaskComplet only reads the count and may set
 * a flag in the shared player data, while CheckTaskItem lowers it.
 */
#include "game/taskItemCtrl.h"

#include <string>

#include "engine/resources/ResourceStore.h"
#include "engine/templates/TypeRegistry.h"
#include "framework/EventDispatcher.h"
#include "framework/LOG.h"
#include "game/ItemCtrl.h"
#include "game/KeyName.h"
#include "game/PlayerDataManger.h"

namespace {
const engine::TypeRegistration registration([](engine::TypeRegistry& r) {
  r.Register<taskItemCtrl>("taskItemCtrl").Field("needNumber", &taskItemCtrl::needNumber).Field("ID", &taskItemCtrl::ID);
});

// Gives null when the message carries something other than an int, so both handlers ignore it. The
// pointer leads into the notification and must not outlive its data.
const int* Kind(const Notification& n) { return std::any_cast<int>(&n.Data); }
}  // namespace

void taskItemCtrl::Find() {
  engine::Transform* t = transform();
  if (auto* w = t->Find("weiwan")) weiwan = w->gameObject();
  if (auto* w = t->Find("wancheng")) wancheng = w->gameObject();
  if (auto* s = t->Find("weiwan/sprite")) sprite = s->gameObject()->GetComponent<engine::Image>();
  if (auto* n = t->Find("weiwan/NumberText")) NumberText = n->gameObject()->GetComponent<engine::Text>();
}

void taskItemCtrl::AddListener() {
  // Init can run again on the same object; without this guard each run would ask for both
  // subscriptions once more, and one message could count twice.
  if (listening_) return;
  listening_ = true;
  EventDispatcher::AddMessageListener(KeyName::CheckTaskItem,
                                      EventDispatcher::Listener::Bind(this, &taskItemCtrl::CheckTaskItem));
  EventDispatcher::AddMessageListener(KeyName::CheckTaskComplet,
                                      EventDispatcher::Listener::Bind(this, &taskItemCtrl::CheckTaskComplet));
}

void taskItemCtrl::Init(int id, int tagNumber) {
  Find();
  AddListener();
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

void taskItemCtrl::CheckTaskComplet(Notification& notification) {
  const int* kind = Kind(notification);
  if (!kind || *kind != ID) return;
  Log::Info("检测并且标识：" + std::to_string(needNumber));
  // The last triple this counter needs: its butterflies are still in the air, and a prop or a
  // pause now could strand the level between its last clear and the pay-out.
  if (needNumber <= 3) PlayerDataManger::Instance().ItemNotCanOnclicke = true;
}

void taskItemCtrl::CheckTaskItem(Notification& notification) {
  const int* kind = Kind(notification);
  if (!kind || *kind != ID) return;
  Log::Info("是任务消除物体");
  --needNumber;
  ShowCount();
  // From 3 left, the first two messages stop here after showing x2 and x1; the third shows x0 and
  // goes on.
  if (needNumber > 0) return;
  if (weiwan) weiwan->SetActive(false);
  if (wancheng) wancheng->SetActive(true);
  // Set before the dispatch, so a listener that runs inside it and reads this counter finds it
  // finished.
  complete = true;
  EventDispatcher::Dispatch(KeyName::CheckAllTaskComplete, Notification());
}

void taskItemCtrl::OnDestroy() {
  if (!listening_) return;
  listening_ = false;
  EventDispatcher::RemoveMessageListener(KeyName::CheckTaskItem,
                                         EventDispatcher::Listener::Bind(this, &taskItemCtrl::CheckTaskItem));
  EventDispatcher::RemoveMessageListener(KeyName::CheckTaskComplet,
                                         EventDispatcher::Listener::Bind(this, &taskItemCtrl::CheckTaskComplet));
}
