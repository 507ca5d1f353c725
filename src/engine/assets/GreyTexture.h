#pragma once
// Grey pictures without a grey shader: a greyed graphic draws a grey copy of its texture, made once
// per texture and kept, so that the software and the accelerated back-ends draw the very same
// pixels and neither needs to know about greying.
#include <memory>
#include <string>

#include "engine/Math.h"
#include "engine/assets/Texture2D.h"

namespace engine {

class Material;

// The shaders whose pictures are drawn in grey ("UI/Default_Grey", "Unlit/UIGrayScale").
bool IsGreyShader(const std::string& shaderName);
bool DrawsGrey(const Material* material);

// The luminance of a colour in all three channels, alpha kept.
Color GreyOf(Color c);

// The grey copy of `source`, made at the first request and kept while `source` lives; remade when
// the source's pixels change. None for none.
std::shared_ptr<Texture2D> GreyCopy(const std::shared_ptr<Texture2D>& source);
// How many grey copies are kept now (copies of textures that are gone are dropped on the way).
size_t GreyCopyCount();

}  // namespace engine
