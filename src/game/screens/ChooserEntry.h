#pragma once
// What a scene entry and a theme entry of the chooser share: the button, the small picture, the
// chosen mark and the locked look, the number taken from the entry's place in its list, and the
// hooks taken off when it goes.
#include <string>

#include "engine/Component.h"
#include "engine/GameObject.h"
#include "engine/Object.h"
#include "engine/ui/Image.h"

class ChooserEntry : public engine::MonoBehaviour {
 public:
  engine::Handle<engine::GameObject> BgBtn;
  engine::Handle<engine::Image> jieSuo;
  engine::Handle<engine::GameObject> xuanzhong;
  engine::Handle<engine::GameObject> weijiesuo;
  bool unlock = false;
  int Index = 0;

  void Init() {
    Find();
    AddListener();
    Show();
  }
  virtual void Find();
  virtual void AddListener() = 0;
  virtual void Show() = 0;
  // Takes the hooks off and destroys the entry (at the end of the frame).
  void Clean();
  void OnDestroy() override;

 protected:
  virtual const char* EntryName() const = 0;
  virtual void RemoveListeners() = 0;
  // Index is the place among the siblings + 1; the entry is named after it ("sceneItem_3"), so a
  // scripted tap can find one entry among its look-alikes, and shows picture prefix + Index.
  void TakePlace(const std::string& namePrefix, const std::string& picturePrefix);
};
