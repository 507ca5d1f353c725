// The GPU and device tier rule: chip families by name, the memory floor, the model corrections,
// and the host naming the phone the rule reads.
#include <gtest/gtest.h>

#include "engine/Application.h"
#include "framework/DetectRenderQuality.h"
#include "host/SimulatedHost.h"
#include "support/EngineFixture.h"

namespace {

using engine::SystemInfo;

// Keeps the three system values the tier rule reads and puts them back afterwards, since they are
// static and would otherwise carry over into other tests.
class DetectRenderQualityTest : public testsupport::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    saved = {SystemInfo::systemMemorySize, SystemInfo::deviceModel, SystemInfo::graphicsDeviceName};
    // 3072 lies above the memory floor of 1500, and the model set next has no correction, so a
    // test sees the effect of only what it changes itself.
    SystemInfo::systemMemorySize = 3072;
    SystemInfo::deviceModel = "Some Phone";
  }
  void TearDown() override {
    SystemInfo::systemMemorySize = std::get<0>(saved);
    SystemInfo::deviceModel = std::get<1>(saved);
    SystemInfo::graphicsDeviceName = std::get<2>(saved);
    EngineTest::TearDown();
  }
  // Holds memory, model and GPU name in that order. TearDown picks them by position, so both
  // places must change together.
  std::tuple<int, std::string, std::string> saved;
};

TEST_F(DetectRenderQualityTest, ChipFamiliesByName) {
  // Tier 0 is the best and 2 the lowest, which is also the answer for an empty or unknown name.
  // The numbers do not form one rising scale: Adreno 330 gives 0 while the higher 405 gives 1, and
  // 420 gives 0 again. For PowerVR the mark can decide: SGX 544 is 2, but with MP, attached or
  // after a space, it is 1, whereas SGX 554 reaches 1 without it.
  const std::pair<const char*, int> cases[] = {
      // Adreno: the first number decides.
      {"Adreno (TM) 330", 0}, {"Adreno (TM) 305", 2}, {"Adreno (TM) 320", 1}, {"Adreno (TM) 405", 1},
      {"Adreno (TM) 420", 0}, {"Adreno (TM) 640", 0}, {"Adreno", 2}, {"Adreno (TM) abc", 2},
      // Mali: T-series by its number, others only the 450.
      {"Mali-T628", 0}, {"Mali-T624", 1}, {"Mali-450 MP", 1}, {"Mali-400 MP", 2}, {"ARM Mali-T760MP4", 0},
      {"Mali-T604", 2}, {"Mali-G76", 2}, {"Mali-600", 2}, {"Mali-T830 MP2", 0}, {"Mali-720", 2},
      {"Mali", 2},
      // PowerVR: series 5 by the SGX number and its multi-core mark, series 6 and on by the G number.
      {"PowerVR SGX 544MP", 1}, {"PowerVR SGX 544", 2}, {"PowerVR SGX 544 MP2", 1}, {"PowerVR SGX 540", 2},
      {"PowerVR SGX 554", 1}, {"PowerVR Rogue GE8320", 0}, {"PowerVR G6200", 1}, {"PowerVR GX6450", 0},
      {"PowerVR G6050", 2}, {"PowerVR GT7600", 0}, {"PowerVR", 2},
      {"Imagination Technologies PowerVR Rogue", 0},
      // Tegra.
      {"NVIDIA Tegra 3", 1}, {"NVIDIA Tegra 4", 0}, {"NVIDIA Tegra K1", 0}, {"NVIDIA Tegra 2", 2}, {"NVIDIA Tegra", 1},
      // Nothing known.
      {"Vivante GC1000", 2}, {"", 2}, {" - : ", 2}, {"Software", 2}, {"llvmpipe (LLVM 15.0.6, 256 bits)", 2},
  };
  for (auto [name, tier] : cases) EXPECT_EQ(DetectRenderQuality::checkGPU_Android(name), tier) << '"' << name << '"';
}

TEST_F(DetectRenderQualityTest, SmallMemoryIsLowWhateverTheChip) {
  // The floor lies between the two values: 1500 is already enough. This chip has tier 0 by name,
  // so the 2 at 1499 comes from memory alone.
  for (auto [memory, tier] : {std::pair{1499, 2}, {1500, 0}}) {
    SystemInfo::systemMemorySize = memory;
    EXPECT_EQ(DetectRenderQuality::checkGPU_Android("Adreno (TM) 640"), tier) << memory;
  }
}

TEST_F(DetectRenderQualityTest, ModelsCorrectTheChipTier) {
  // Each row is a model, the tier going in and the tier coming out. A correction can lower the
  // tier, as from 0 to 2 for the GT-S7568I, or raise it, as from 2 to 0 for the MI 3. One trailing
  // space is enough to miss the entry, and a model without an entry keeps its tier.
  const std::tuple<const char*, int, int> cases[] = {
      {"SAMSUNG GT-S7568I", 0, 2}, {"Xiaomi 1S", 0, 1},      {"xiaomi 2013022", 2, 1}, {"Samsung SCH-I959", 0, 1},
      {"Xiaomi MI 2A", 2, 1},      {"Xiaomi MI 3", 2, 0},    {"Xiaomi HM 1SC", 0, 2},  {"Xiaomi MI 3 ", 2, 2},
      {"Some Phone", 1, 1},
  };
  for (auto [model, before, after] : cases) {
    SystemInfo::deviceModel = model;
    // The tier goes in and comes back through the same variable.
    int q = before;
    DetectRenderQuality::checkDevice_Android(q);
    EXPECT_EQ(q, after) << model;
  }
}

TEST_F(DetectRenderQualityTest, WholeNumbersOnly) {
  // Blanks around the number and a single sign are accepted, blanks inside it are not. 2147483647
  // is the largest value that fits, so one more fails instead of wrapping. The smallest int is
  // written as a subtraction because 2147483648 is not an int literal.
  const std::tuple<const char*, bool, int> cases[] = {
      {"42", true, 42},        {"  -7\t", true, -7},     {"+13", true, 13},   {"2147483647", true, 2147483647},
      {"-2147483648", true, -2147483647 - 1},  {"2147483648", false, 0}, {"", false, 0},
      {"  ", false, 0},        {"4 2", false, 0},        {"12ab", false, 0},  {"+-3", false, 0},
      {"++3", false, 0},       {"-", false, 0},          {"0x10", false, 0},  {"3.5", false, 0},
  };
  for (auto [text, ok, value] : cases) {
    // 99 is not the result of any row, so a failed parse has to store 0 and cannot just leave the
    // variable alone.
    int v = 99;
    EXPECT_EQ(DetectRenderQuality::TryGetInt(v, text), ok) << '"' << text << '"';
    EXPECT_EQ(v, value) << '"' << text << '"';
  }
}

// The tier of the phone the host pretends to be.
TEST_F(DetectRenderQualityTest, TheHostNamesThePhone) {
  host::SimulatedHost& h = host::SimulatedHost::Get();
  h.Uninstall();
  h.Install("", host::AdPolicy::Now(host::AdPolicy::Answer::Reward));
  struct Case {
    const char* model;
    const char* gpu;
    int tier;
  };
  // The chip gives a tier first and the model then corrects it. Adreno 305 alone is 2, but the MI
  // 3 raises it to 0. Adreno 330 alone is 0, but the GT-S7568I drops it to 2. The Pixel has no
  // correction and keeps the 0 of its Mali-T628.
  for (const Case& c : {Case{"Xiaomi MI 3", "Adreno (TM) 305", 0}, Case{"Samsung SCH-I959", "PowerVR SGX 544MP", 1},
                        Case{"Pixel", "Mali-T628", 0}, Case{"SAMSUNG GT-S7568I", "Adreno (TM) 330", 2}}) {
    host::HostSettings s = host::HostSettings::Defaults();
    s.deviceModel = c.model;
    s.gpuName = c.gpu;
    // check_Android takes no arguments, so the model and GPU must reach it through the host before
    // the call.
    h.Configure(s);
    EXPECT_EQ(DetectRenderQuality::check_Android(), c.tier) << c.model << " / " << c.gpu;
  }
  // The host goes away before the fixture restores the saved system values.
  h.Uninstall();
}

}  // namespace
