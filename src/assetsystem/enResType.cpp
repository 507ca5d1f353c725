/*
 * Maps an asset kind to its enumerator's spelling; the result goes into task keys, so changing a
 * string here changes those keys.
 */
#include "assetsystem/enResType.h"

std::string ResTypeName(enResType t) {
  switch (t) {
    case eInvalid: return "eInvalid";
    case eObject: return "eObject";
    case ePrefab: return "ePrefab";
    case eAudio: return "eAudio";
    case eText: return "eText";
    case eTexture2D: return "eTexture2D";
    case eSprite: return "eSprite";
    case eFont: return "eFont";
    case eScriptableObject: return "eScriptableObject";
    case eAtlas: return "eAtlas";
    case eScene: return "eScene";
    case eShader: return "eShader";
    case eMaterial: return "eMaterial";
    case eMax: return "eMax";
  }
  // A value without a case, such as 14, ends here as "14".
  return std::to_string(static_cast<int32_t>(t));
}
