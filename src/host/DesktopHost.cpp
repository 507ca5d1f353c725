#include "host/DesktopHost.h"

#include <memory>

#include "host/AdPanel.h"
#include "host/SimulatedHost.h"

namespace host {

void InstallDesktopHost(const std::string& dataDir, bool headless) {
  SimulatedHost& h = SimulatedHost::Get();
  h.Install(dataDir, AdPolicy::Now(headless ? AdPolicy::Answer::Reward : AdPolicy::Answer::Panel));
  // Also headless: a run whose settings ask for the panel can show it in its screenshots.
  h.ads().SetPresenter(std::make_shared<AdPanelPresenter>());
}

}  // namespace host
