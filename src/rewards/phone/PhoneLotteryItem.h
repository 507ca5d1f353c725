#pragma once
// One place of the prize wheel: its highlight child "zhong" and its label child "Text", which
// shows the place's prize in the player's language.
#include <string>

#include "engine/Component.h"
#include "engine/GameObject.h"
#include "engine/Object.h"
#include "engine/ui/Text.h"

class PhoneLotteryItem : public engine::MonoBehaviour {
 public:
  engine::Handle<engine::GameObject> zhong;
  engine::Handle<engine::Text> mytext;
  int index = 0;

  // Takes the two children; the highlight starts hidden.
  void Find();
  void TextShow();
  void Init(int index);
  void zhongTypeShow(bool show);

  // The label's text key of a place; "" past the eight places.
  static std::string LabelKey(int index);
};
