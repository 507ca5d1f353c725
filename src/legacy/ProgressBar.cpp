/*
 * Clamps a value to 0..1 and shows it through the image, in the way FillFlag selects. Assigning
 * m_fValue directly redraws nothing; Value(float) does.
 */
#include "legacy/ProgressBar.h"

#include <algorithm>

#include "engine/GameObject.h"
#include "engine/templates/TypeRegistry.h"

namespace {
const engine::TypeRegistration registration([](engine::TypeRegistry& r) {
  r.Register<ProgressBar>("ProgressBar")
      .Field("ProgressBarImage", &ProgressBar::ProgressBarImage)
      .Field("m_fValue", &ProgressBar::m_fValue)
      .Field("HorizontalPadding", &ProgressBar::HorizontalPadding)
      .Field("VerticalPadding", &ProgressBar::VerticalPadding)
      .Field("FillFlag", &ProgressBar::FillFlag);
});
}  // namespace

void ProgressBar::OnCreate() {
  // Stays empty if the transform is not a RectTransform, and the width mode then draws nothing.
  m_rectTransform = engine::Handle<engine::RectTransform>(dynamic_cast<engine::RectTransform*>(transform()));
}

void ProgressBar::Value(float v) {
  m_fValue = std::clamp(v, 0.0f, 1.0f);
  Redraw();
}

void ProgressBar::Redraw() {
  if (!ProgressBarImage.alive()) return;
  if (FillFlag) {
    ProgressBarImage->set_fillAmount(m_fValue);
    return;
  }
  auto* bar = dynamic_cast<engine::RectTransform*>(ProgressBarImage->transform());
  if (!bar || !m_rectTransform.alive()) return;
  const engine::Vector2 size = m_rectTransform->rect().size();
  // With a 200 by 20 rectangle, both paddings 1 and a value of 0.5, the corner goes to (99.5, 9).
  bar->set_offsetMax({m_fValue * (size.x - HorizontalPadding), (size.y - 2 * VerticalPadding) / 2});
}
