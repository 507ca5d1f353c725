#pragma once
// One state of a stacked screen: entered on its first push, paused under a newer state, resumed
// when that one goes, exited on its pop.
class UIState {
 public:
  virtual ~UIState() = default;
  virtual void OnRegister() {}
  virtual void OnRemove() {}
  virtual void OnEnter() = 0;
  virtual void OnExit() = 0;
  virtual void OnPause() {}
  virtual void OnResume() {}

  bool IsEnter() const { return isEnter_; }
  void IsEnter(bool v) { isEnter_ = v; }

 private:
  bool isEnter_ = false;
};
