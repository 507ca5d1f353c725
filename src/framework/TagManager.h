/*
 * Keeps layer and tag names as shared string constants and finds a layer's number by comparing a
 * name with them in number order. The constants are inline statics, so every source file that
 * includes them uses the same strings.
 */
#pragma once
// The project's layer names by layer number (0..11) and its tag names. Pooled objects are parked
// on the "Hide" layer.
#include <array>
#include <string>

class TagManager {
 public:
  struct Layer {
    static inline const std::string Default = "Default";
    static inline const std::string TransparentFX = "TransparentFX";
    // The text has a space that the identifier cannot have; lookups compare the text, exactly and
    // with case.
    static inline const std::string IgnoreRaycast = "Ignore Raycast";
    static inline const std::string Default_3 = "";
    static inline const std::string Water = "Water";
    static inline const std::string UI = "UI";
    static inline const std::string Default_6 = "";
    static inline const std::string Default_7 = "";
    static inline const std::string _3DUI = "3DUI";
    static inline const std::string Hide = "Hide";
    static inline const std::string UIRaw = "UIRaw";
    static inline const std::string Particles = "Particles";

    // The number of a named layer, or -1; the unnamed slots have no name to find.
    static int NameToLayer(const std::string& name) {
      // Without this test an empty name would match the first unnamed slot and return 3.
      if (name.empty()) return -1;
      // The position in this array is the result, so the order must follow the layer numbers and
      // unnamed slots must keep their places: "UI" gives 5 and "Hide" gives 9.
      const std::array<const std::string*, 12> all = {&Default, &TransparentFX, &IgnoreRaycast, &Default_3,
                                                       &Water,   &UI,            &Default_6,     &Default_7,
                                                       &_3DUI,   &Hide,          &UIRaw,         &Particles};
      for (size_t i = 0; i < all.size(); ++i)
        if (*all[i] == name) return static_cast<int>(i);
      return -1;
    }
  };
  struct Tag {
    static inline const std::string Untagged = "Untagged";
    static inline const std::string Respawn = "Respawn";
    static inline const std::string Finish = "Finish";
    static inline const std::string EditorOnly = "EditorOnly";
    static inline const std::string MainCamera = "MainCamera";
    static inline const std::string Player = "Player";
    static inline const std::string GameController = "GameController";
  };
};
