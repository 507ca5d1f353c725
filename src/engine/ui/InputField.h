#pragma once
// A one-line text entry: focus by tap, keys from the desktop program, submit with Enter.
#include <string>

#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"

namespace engine {

class InputField : public Selectable, public IPointerClickHandler, public ISubmitHandler {
 public:
  // The field that takes typed text now; null when none.
  static InputField* focused();

  const std::string& text() const { return text_; }
  void set_text(const std::string& t) { SetText(t, true); }
  void SetTextWithoutNotify(const std::string& t) { SetText(t, false); }
  Text* textComponent() const { return textComponent_.get(); }
  void set_textComponent(Text* t) { textComponent_ = Handle<Text>(t); Refresh(); }
  Graphic* placeholder() const { return placeholder_.get(); }
  void set_placeholder(Graphic* g) { placeholder_ = Handle<Graphic>(g); Refresh(); }
  // In UTF-16 code units; 0 for no limit.
  int characterLimit() const { return characterLimit_; }
  void set_characterLimit(int n) { characterLimit_ = n < 0 ? 0 : n; SetText(text_, false); }
  bool isFocused() const;

  MulticastDelegate<void(const std::string&)> onValueChanged;
  MulticastDelegate<void(const std::string&)> onEndEdit;
  MulticastDelegate<void(const std::string&)> onSubmit;

  void ActivateInputField();
  void DeactivateInputField();
  // Typed text at the end (the caret stays at the end of the line).
  void AppendText(const std::string& typed);
  void Backspace();
  void OnPointerClick(PointerEventData& e) override;
  void OnSubmit() override;
  void OnEnable() override;
  void OnDisable() override;

 private:
  void SetText(const std::string& t, bool notify);
  void Refresh();
  std::string text_;
  Handle<Text> textComponent_;
  Handle<Graphic> placeholder_;
  int characterLimit_ = 0;
};

class Dropdown : public Selectable, public IPointerClickHandler, public ISubmitHandler {
 public:
  struct OptionData {
    std::string text;
    std::shared_ptr<Sprite> image;
  };
  std::vector<OptionData> options;
  int value() const { return value_; }
  void set_value(int v) { Set(v, true); }
  void SetValueWithoutNotify(int v) { Set(v, false); }
  Text* captionText() const { return caption_.get(); }
  void set_captionText(Text* t) { caption_ = Handle<Text>(t); RefreshShownValue(); }
  MulticastDelegate<void(int)> onValueChanged;

  void AddOptions(const std::vector<std::string>& texts);
  void ClearOptions();
  void RefreshShownValue();
  // Opens the list of options over the screen; a tap outside closes it.
  void Show();
  void Hide();
  bool isShown() const { return list_.alive(); }

  void OnPointerClick(PointerEventData& e) override;
  void OnSubmit() override;
  void OnDisable() override;

 private:
  void Set(int v, bool notify);
  int value_ = 0;
  Handle<Text> caption_;
  Handle<GameObject> list_;
  Handle<GameObject> blocker_;
};

}  // namespace engine
