/*
 * Callers share one material per shader, so a property set on it by one affects the images of the
 * others.
 */
#include "uiframework/ShaderUtil.h"

std::shared_ptr<engine::Material> ShaderUtil::GrayMaterial() {
  if (!mGrayMat) mGrayMat = std::make_shared<engine::Material>(engine::Shader::Find("Unlit/UIGrayScale"));
  return mGrayMat;
}

std::shared_ptr<engine::Material> ShaderUtil::BlurEffevtMaterial() {
  if (!mBlurMat) mBlurMat = std::make_shared<engine::Material>(engine::Shader::Find("Custom/UISimpleBlurEffect"));
  return mBlurMat;
}
