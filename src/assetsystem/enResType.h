#pragma once
// Asset kinds. The kind picks the engine type a loader asks the store for, and its name is part of
// every task key ("ePrefab_uiform/canvas_mainui").
#include <cstdint>
#include <string>

enum enResType : int32_t {
  eInvalid = 0,
  eObject = 1,
  ePrefab = 2,
  eAudio = 3,
  eText = 4,
  eTexture2D = 5,
  eSprite = 6,
  eFont = 7,
  eScriptableObject = 8,
  eAtlas = 9,
  eScene = 10,
  eShader = 11,
  eMaterial = 12,
  eMax = 13,
};

// The kind's name as written above; a number outside the table gives its decimal text.
std::string ResTypeName(enResType t);
