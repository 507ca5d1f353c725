#pragma once
// The advertisement as the desktop program shows it: a panel over every screen, on an overlay
// canvas of its own, with a short countdown and a close button. A rewarded advertisement earns its
// reward only when the countdown runs out; closing it earlier gives none.
#include <memory>

#include "engine/Object.h"
#include "engine/ui/Text.h"
#include "host/AdService.h"

namespace host {

class AdPanel : public engine::MonoBehaviour {
 public:
  void Begin(const AdCompletion& done, double seconds, engine::Handle<engine::Text> countdown);
  // The close button: before the end there is no reward.
  void Close();
  bool finished() const { return finished_; }

  void OnUpdate() override;
  // Torn down without an answer (a quit, a reset): it counts as closed early.
  void OnDestroy() override;

  static std::string CountdownText(double remaining);

 private:
  void Finish(bool watched);
  AdCompletion done_;
  double remaining_ = 0;
  bool finished_ = false;
  engine::Handle<engine::Text> countdown_;
};

class AdPanelPresenter : public IAdPresenter {
 public:
  // Builds the panel; while one is showing, another request is answered "no fill".
  void Present(const AdCompletion& done, double seconds) override;

  static constexpr int kSortingOrder = 30000;  // above every form and pop-up of the game
  static constexpr const char* kObjectName = "HostAdvertisement";

 private:
  engine::Handle<AdPanel> current_;
};

}  // namespace host
