#pragma once
// Materials of the grey and the blur shader, made at the first request and kept for the run.
#include <memory>

#include "engine/ui/Material.h"

class ShaderUtil {
 public:
  // "Unlit/UIGrayScale": images with it are drawn in grey.
  static std::shared_ptr<engine::Material> GrayMaterial();
  // "Custom/UISimpleBlurEffect".
  static std::shared_ptr<engine::Material> BlurEffevtMaterial();

  static inline std::shared_ptr<engine::Material> mGrayMat;
  static inline std::shared_ptr<engine::Material> mBlurMat;
};
