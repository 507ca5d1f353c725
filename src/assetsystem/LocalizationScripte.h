#pragma once
// Components that templates put on a text or an image: when first started they fill it from the
// text service in the player's language. A later change of language does not refresh them.
#include <string>

#include "engine/Component.h"

class LocalizationScripte : public engine::MonoBehaviour {
 public:
  std::string KeyStr;
  void OnStart() override;
  // The key's text for the keys the phone-prize pages use; any other key gives "".
  std::string GetString() const;
};

class LocalizationTextById : public engine::MonoBehaviour {
 public:
  int ID = 0;
  void OnStart() override;
};

class LocalizationImageByKey : public engine::MonoBehaviour {
 public:
  std::string KeyName;
  void OnStart() override;
};
