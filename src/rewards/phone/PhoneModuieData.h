#pragma once
// The phone-prize event's process-wide data: the player's language and country, the data-table
// reader every text lookup goes through, the reward rows chosen for the current wheel draw, the
// sign-in and the task claim, the percentage draw of the wheel's later draws, the event's sound
// volume, and the fragment and chance counters, which live in the plain preferences.
#include <memory>
#include <optional>
#include <string>
#include <vector>

class ProbabilityValue;
class XlsxData;
struct RewardConfigDTO;

// The text of `key` in the player's language with `arg` in its {0}; a text whose format is broken
// is shown as it stands rather than failing the screen.
std::string PhoneTextWith(const std::string& key, const std::string& arg);

class PhoneModuieData {
 public:
  static PhoneModuieData& Instance();
  PhoneModuieData();
  ~PhoneModuieData();

  // Made on first use; nothing is read until a table is asked for.
  XlsxData& GetXlsxData();

  // The counters, read and written straight through, no cache; a negative chance count reads 0.
  int AllLotteryNumber() const;
  void set_AllLotteryNumber(int value);
  int AllphoneFragment() const;
  void set_AllphoneFragment(int value);
  int AllgiftFragment() const;
  void set_AllgiftFragment(int value);

  // One outcome (counted from 1) of the percentage draw kept in PhoneRandom, made from the
  // percentages on first need; -1 when nothing can be drawn.
  int DrawPercent(const std::vector<int>& percentages);
  // The percentage draw is the match game's: the game hands in how to make one into the slot
  // when it is empty and draw from it. Without it nothing is drawn.
  static inline int (*percentDraw)(std::shared_ptr<ProbabilityValue>& bag, const std::vector<int>& percentages) = nullptr;

  std::string language;
  std::optional<std::string> CountryStr;
  // The draw of the wheel's draws after the scripted ones; made on first need, kept for the run.
  std::shared_ptr<ProbabilityValue> PhoneRandom;
  float phoneMusicVolume = 1.0f;
  bool phoneUiFirst = true;
  std::shared_ptr<RewardConfigDTO> PhoneSignRewardConfigDTO;
  std::shared_ptr<RewardConfigDTO> PhoneRewardConfigDTO;
  std::shared_ptr<RewardConfigDTO> PhoneTaskConfigDTO;
  std::shared_ptr<RewardConfigDTO> RedPackeConfigDTO;

 private:
  std::unique_ptr<XlsxData> xlsxData_;
};
