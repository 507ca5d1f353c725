#pragma once
// The host's answers to a permission check.
class PackageManager {
 public:
  static constexpr int PERMISSION_GRANTED = 0;
  static constexpr int PERMISSION_DENIED = -1;
};
