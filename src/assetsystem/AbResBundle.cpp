#include "assetsystem/AbResBundle.h"

#include "framework/LOG.h"

void AbResBundle::LoadBundleConfig(const std::string& name, const std::function<void(bool)>& callback) {
  LOG::Warn("manifest " + rootPath() + name + " not loaded: this build has no archive source");
  if (callback) callback(false);
}
