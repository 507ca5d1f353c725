#pragma once
// Shows a 3D set-up inside a screen: a clone of a template stands far from the scene under its own
// orthographic camera, which draws into a texture that the raw image beside this component shows.
#include <memory>
#include <string>
#include <vector>

#include "engine/Component.h"
#include "engine/assets/Texture2D.h"
#include "engine/ui/Camera.h"
#include "engine/ui/Image.h"
#include "engine/ui/Material.h"

class Obj3D2UI : public engine::MonoBehaviour {
 public:
  enum enUI3DType { eNone = 0, eParticle = 1 };

  std::string layer;
  engine::Handle<engine::Camera> mCam;
  engine::Handle<engine::GameObject> mRootObj;
  engine::Handle<engine::GameObject> mRenderObj;
  engine::Handle<engine::RawImage> mRawImage;
  std::shared_ptr<engine::RenderTexture> m_Texture;
  std::shared_ptr<engine::Material> m_mat;
  engine::Vector2 pixel{512, 512};
  static inline int seqID = 0;

  engine::RawImage* uiImage() const { return mRawImage.get(); }
  engine::GameObject* renderObj() const { return mRenderObj.get(); }
  // The picture the camera draws into, as the raw image shows it.
  const std::shared_ptr<engine::Texture2D>& picture() const { return picture_; }

  void Init();
  void SetData(engine::GameObject* tpl, float ui3dCamSize, float ui3dCamFar, engine::Vector3 pos, enUI3DType type);
  engine::GameObject* CreateRenderObj(engine::GameObject* tpl, float ui3dCamSize, float ui3dCamFar, engine::Vector3 pos);
  static engine::GameObject* Get3DUIRoot();
  static engine::Vector3 Get3d2UIObjPos();
  // Draws what the camera sees into the picture (run after every frame's updates).
  void RenderPicture();

  void OnEnable() override;
  void OnDisable() override;
  void OnLateUpdate() override { RenderPicture(); }
  void OnDestroy() override;

 private:
  std::shared_ptr<engine::Texture2D> picture_;
};
