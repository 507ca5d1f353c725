/*
 * Binds one wheel place to its highlight and label, and picks the label text by index; the index
 * must be set before TextShow runs.
 */
#include "rewards/phone/PhoneLotteryItem.h"

#include <array>

#include "assetsystem/ResManager.h"
#include "engine/templates/TypeRegistry.h"
#include "framework/LOG.h"

namespace {
const engine::TypeRegistration registration([](engine::TypeRegistry& r) {
  r.Register<PhoneLotteryItem>("PhoneLotteryItem").Field("index", &PhoneLotteryItem::index);
});

// The order is grade minus one as PhoneLottery::ReturnDangwei gives it, so moving an entry makes
// the light stop on the wrong prize.
constexpr std::array<const char*, 8> kLabels = {
    "phone_spin_phone_2", "phone_spin_air_4",  "phone_spin_phone_1",      "phone_spin_air_2",
    "phone_spin_phone_10", "phone_spin_air_1", "phone_spin_wholephone_1", "phone_spin_nobody"};
}  // namespace

std::string PhoneLotteryItem::LabelKey(int i) {
  return i >= 0 && i < static_cast<int>(kLabels.size()) ? kLabels[static_cast<size_t>(i)] : "";
}

void PhoneLotteryItem::Find() {
  engine::Transform* self = transform();
  engine::Transform* z = self ? self->Find("zhong") : nullptr;
  engine::Transform* t = self ? self->Find("Text") : nullptr;
  if (!z || !t) Log::Error("转盘格子缺少子物体 zhong 或 Text:" + std::to_string(index));
  // A missing child leaves a null handle; TextShow and zhongTypeShow then skip it, so the wheel
  // still runs.
  zhong = z ? z->gameObject() : nullptr;
  mytext = t ? t->GetComponent<engine::Text>() : nullptr;
  if (zhong) zhong->SetActive(false);
}

void PhoneLotteryItem::TextShow() {
  // An index outside 0 to 7 gives an empty key, which blanks the label without a text lookup.
  const std::string key = LabelKey(index);
  if (mytext) mytext->set_text(key.empty() ? "" : ResManager::GetTextById(key));
}

void PhoneLotteryItem::Init(int i) {
  index = i;
  Find();
  TextShow();
}

void PhoneLotteryItem::zhongTypeShow(bool show) {
  if (zhong) zhong->SetActive(show);
}
