/*
 * Flies one butterfly from its release point to a target and reports the end of the flight. Init
 * binds the child objects, colours them and grows a ring; when the ring is done, a start angle is
 * set and the flight begins. The fixed update then moves it along its own up axis, while the frame
 * update turns that axis toward the target and beats the wings. Arrival and a timed call both lead
 * to Finish, which dispatches the task event and destroys the object.
 */
#include "game/ButterflyCtrl.h"

#include <string>

#include "engine/Debug.h"
#include "engine/GameObject.h"
#include "engine/Random.h"
#include "engine/Time.h"
#include "engine/templates/TypeRegistry.h"
#include "engine/tween/Tween.h"
#include "framework/EventDispatcher.h"
#include "framework/LOG.h"
#include "game/KeyName.h"
#include "game/PlayerDataManger.h"

namespace {
const engine::TypeRegistration registration([](engine::TypeRegistry& r) {
  r.Register<ButterflyCtrl>("ButterflyCtrl")
      .Field("textureList", &ButterflyCtrl::textureList)
      .Field("ImageText", &ButterflyCtrl::ImageText)
      .Field("rotSpeed", &ButterflyCtrl::rotSpeed)
      .Field("moveSpeed", &ButterflyCtrl::moveSpeed)
      .Field("ID", &ButterflyCtrl::ID);
});
}  // namespace

ButterflyCtrl::ButterflyCtrl() {
  // Invoke and CancelInvoke refer to the method by this string, so all three have to match.
  RegisterMethod("Finish", [this] { Finish(); });
}

void ButterflyCtrl::Init(engine::Transform* target, int id) {
  targTrans = target;
  ID = id;
  Find();
  Show();
  Appear();
  // The clock starts together with the ring, so the ring's 0.25 seconds count against the five.
  Invoke("Finish", kFlySeconds);
}

void ButterflyCtrl::Find() {
  engine::Transform* t = transform();
  if (auto* g = t->Find("faGuang")) faGuang = g->gameObject()->GetComponent<engine::Image>();
  if (auto* w = t->Find("waiquan")) waiquan = w;
  if (!ImageText) ImageText = gameObject()->GetComponent<engine::Image>();
  if (textureList.size() < 4) LOG::Error("蝴蝶模板的翅膀帧不足4张", false);
}

void ButterflyCtrl::Show() {
  auto& data = PlayerDataManger::Instance();
  if (ImageText) ImageText->set_color(data.ButterLeveCloro);
  if (faGuang) faGuang->set_color(data.ButterLeveWCloro);
}

void ButterflyCtrl::Appear() {
  // OnFixedUpdate runs during the ring as well; zero speed holds the butterfly in place until
  // release.
  moveSpeed = 0;
  // The butterfly may be destroyed before the tween ends, so the callback holds a handle it can
  // test.
  engine::Handle<ButterflyCtrl> self(this);
  auto released = [self] {
    if (!self) return;
    if (self->waiquan) self->waiquan->gameObject()->SetActive(false);
    // Counted before StartRotionRange reads it: number 1 draws from -30 to 30 degrees, 2 from 30
    // to 90, and 3 from -90 to -32.
    ++PlayerDataManger::Instance().ButterSpwanNum;
    self->StartRotionRange();
  };
  if (!waiquan) {
    released();
    return;
  }
  waiquan->set_localScale({0, 0, 0});
  engine::Tweens::Scale(waiquan.get(), 1.f, 0.25f)->SetEase(engine::Ease::Linear).OnComplete(released);
}

std::pair<int, int> ButterflyCtrl::AngleBand(int s) {
  if (s == 2) return {30, 91};
  if (s == 1) return {-30, 31};
  return {-90, -31};
}

void ButterflyCtrl::StartRotionRange() {
  const auto [lo, hi] = AngleBand(PlayerDataManger::Instance().ButterSpwanNum % 3);
  const int angle = engine::Random::Range(lo, hi);
  engine::Debug::Log("角度===：" + std::to_string(angle));
  transform()->set_localEulerAngles({0, 0, static_cast<float>(angle)});
  rotSpeed = 4;
  moveSpeed = 6;
  lookAt = true;
}

void ButterflyCtrl::OnFixedUpdate() {
  transform()->Translate(engine::Vector3::up() * (moveSpeed * engine::Time::fixedDeltaTime()));
}

void ButterflyCtrl::OnUpdate() {
  times += engine::Time::deltaTime();
  if (times >= kFrameSeconds) {
    times = 0;
    if (ImageText && textureList.size() >= 4) {
      // Loops over the first four sprites, moving on by one each time kFrameSeconds has passed.
      ImageText->set_sprite(textureList[static_cast<size_t>(indext % 4)]);
      ImageText->SetNativeSize();
    }
    ++indext;
  }
  if (!lookAt || !targTrans) return;
  const engine::Vector3 d = targTrans->position() - transform()->position();
  const float distance = d.magnitude();
  // On the target itself there is no direction to turn to.
  if (distance > 1e-6f) {
    // Measured from straight up because that is the direction of travel; a target directly to the
    // left gives 90.
    const float angle = engine::SignedAngle(engine::Vector3::up(), d, engine::Vector3::forward());
    // With rotSpeed 4 and a frame of 0.02 seconds, this turns 0.08 of the remaining angle. The
    // clamp keeps a long frame from turning past the target.
    const float t = engine::Mathf::Clamp01(rotSpeed * engine::Time::deltaTime());
    transform()->set_rotation(engine::Quaternion::Slerp(transform()->rotation(), engine::Quaternion::Euler(0, 0, angle), t));
  }
  if (distance <= kArriveDistance) {
    moveSpeed = 0;
    lookAt = false;
    engine::Debug::Log("移动结束");
    Finish();
  }
}

void ButterflyCtrl::Finish() {
  CancelInvoke("Finish");
  // A butterfly counts once: the arrival and the five-second call may both come in one frame.
  if (!gameObject() || gameObject()->destroyPending()) return;
  EventDispatcher::Dispatch(KeyName::CheckTaskItem, ID, "");
  engine::Object::Destroy(gameObject());
}

void ButterflyCtrl::OnDestroy() {
  PlayerDataManger::Instance().ButterSpwanNum = 0;
  CancelInvoke("Finish");
}
