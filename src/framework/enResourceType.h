#pragma once
// The kind of resource a pool request is for; passed along, never read.
enum class enResourceType { BattleScene = 0, Numeric = 1, Sound = 2, UIForm = 3, UIPrefab = 4, UI3DImage = 5, UISprite = 6 };
