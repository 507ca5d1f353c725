#pragma once
// A finer quality tier than the memory rule of GameSettings: by the graphics processor's name and
// a few device models known to be slower or faster than their chip suggests. Each check gives a
// tier, 0 = high, 1 = medium, 2 = low. It reads the device and GPU facts the engine reports, which
// the host fills in.
#include <string>
#include <vector>

class DetectRenderQuality {
 public:
  // The GPU tier for the engine's graphics-device name, corrected by the device model.
  static int check_Android();
  // 2 on a device below 1500 MiB whatever the name; else by the chip family's rule.
  static int checkGPU_Android(const std::string& gpuName);
  // Replaces q for the models listed; any other model leaves it.
  static void checkDevice_Android(int& q);
  // A decimal 32-bit integer, blanks around it and a sign allowed; false with val 0 otherwise.
  static bool TryGetInt(int& val, const std::string& str);

 private:
  static int Adreno(const std::vector<std::string>& pieces);
  static int PowerVR(const std::vector<std::string>& pieces);
  static int Mali(const std::vector<std::string>& pieces);
  static int Tegra(const std::vector<std::string>& pieces);
};
