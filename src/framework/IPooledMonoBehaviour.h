#pragma once
// Components that want to hear when the scene-object pool makes, hands out or takes back their
// object. The creation hook is named apart from the engine's own creation hook, which every
// component already has.
class IPooledMonoBehaviour {
 public:
  virtual ~IPooledMonoBehaviour() = default;
  virtual void OnPooledCreate() = 0;
  virtual void OnGet() = 0;
  virtual void OnRecycle() = 0;
};
