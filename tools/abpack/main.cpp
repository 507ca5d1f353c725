// abpack <plan> <output folder>: packs the archives of the plan and writes the manifest beside
// them; prints the manifest's SHA-256, which goes into the shipped settings
// ("assetManifestSha256").
#include <fstream>
#include <iostream>
#include <iterator>

#include "assetsystem/AbPacker.h"

int main(int argc, char** argv) {
  if (argc != 3) {
    std::cerr << "usage: abpack <plan> <output folder>\n";
    return 2;
  }
  const std::filesystem::path planPath = argv[1];
  std::ifstream in(planPath);
  if (!in) {
    std::cerr << "abpack: cannot read " << planPath << "\n";
    return 1;
  }
  const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  std::string error;
  auto plan = AbPacker::ReadPlan(text, planPath.parent_path(), error);
  auto result = plan ? AbPacker::Pack(*plan, argv[2], error) : std::nullopt;
  if (!result) {
    std::cerr << "abpack: " << error << "\n";
    return 1;
  }
  for (const auto& [name, stored] : result->stored) std::cout << stored << "  " << name << "\n";
  std::cout << "manifest " << AbPacker::kManifestName << " sha256 " << result->manifestSha256 << "\n";
  return 0;
}
