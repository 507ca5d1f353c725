/*
 * Pure functions over a left-to-right list of tray slots: one picks the place of a new tile, the
 * others look for triples and decide the loss. IsLostAfterTap chains the run search, the allowance
 * and the limit test.
 */
#include "game/rules/TrayRules.h"

namespace rules {

int GetItemRootPos(std::span<const TraySlot> slots, int kind) {
  int last = -1;
  // For kinds 4, 4, 9 a new 4 gets index 2 and a new 5 gets index 3.
  for (size_t i = 0; i < slots.size(); ++i)
    if (slots[i].itemID == kind) last = static_cast<int>(i);
  return last >= 0 ? last + 1 : static_cast<int>(slots.size());
}

std::vector<int> FailChackEliminate(std::span<const TraySlot> slots) {
  std::vector<int> run;
  for (size_t i = 0; i < slots.size(); ++i) {
    if (!run.empty() && slots[static_cast<size_t>(run.back())].itemID == slots[i].itemID) {
      run.push_back(static_cast<int>(i));
    } else {
      run.assign(1, static_cast<int>(i));
    }
    if (run.size() == 3) break;
  }
  return run;
}

int FailAllowance(std::span<const TraySlot> slots) { return FailChackEliminate(slots).size() >= 3 ? 7 : 0; }

bool Fail(int slotCount, int allowance) { return slotCount - allowance >= kTrayPlaces; }

bool IsLostAfterTap(std::span<const TraySlot> slots) {
  return Fail(static_cast<int>(slots.size()), FailAllowance(slots));
}

std::vector<int> EliminateList(std::span<const TraySlot> slots) {
  std::vector<int> run;
  for (size_t i = 0; i < slots.size(); ++i) {
    const TraySlot& s = slots[i];
    if (!s.landed || s.clearing) continue;
    // Compares with the last slot kept, not with slot i - 1, which is what lets a run span skipped
    // slots.
    if (!run.empty() && slots[static_cast<size_t>(run.back())].itemID == s.itemID) {
      run.push_back(static_cast<int>(i));
    } else {
      run.assign(1, static_cast<int>(i));
    }
    if (run.size() == 3) break;
  }
  return run;
}

}  // namespace rules
