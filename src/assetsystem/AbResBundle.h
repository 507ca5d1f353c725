#pragma once
// The two kinds of load context: the UI context every load of the game goes through ("ui/"), and
// the script context ("lua/"). The manifest download belongs to the archive road, which this game
// does not run: asked for one, the UI context reports failure and keeps the manifest it has.
#include <functional>
#include <string>

#include "assetsystem/AbWork.h"

class AbResBundle : public AbWork {
 public:
  AbResBundle() : AbWork("ui/") {}
  explicit AbResBundle(const std::string& root) : AbWork(root) {}
  void LoadBundleConfig(const std::string& name, const std::function<void(bool)>& callback);
};

class LuaWork : public AbWork {
 public:
  LuaWork() : AbWork("lua/") {}
};
