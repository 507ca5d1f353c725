#pragma once
// The seven-place tray: where a tapped tile goes, when the level is lost, which three tiles clear.
// The tray controller describes its slots left to right as TraySlot values; the level bot keeps
// its tray as such a list.
#include <span>
#include <vector>

namespace rules {

struct TraySlot {
  int itemID = 0;         // the kind of the slot's tile, known from the tap on
  bool landed = false;    // the tile has arrived (the slot has its child)
  bool clearing = false;  // needDstroy: part of a triple being cleared
};

constexpr int kTrayPlaces = 7;

// The child index for a new slot of this kind: right after the last slot of the kind (flying and
// clearing slots count), else the end of the tray.
int GetItemRootPos(std::span<const TraySlot> slots, int kind);

// Slot indexes of the first run of three adjacent equal kinds over all slots, or else the last
// run seen (one or two slots; none for an empty tray).
std::vector<int> FailChackEliminate(std::span<const TraySlot> slots);

// The allowance the loss test passes on: 7 while a run of three stands in the tray, else 0.
int FailAllowance(std::span<const TraySlot> slots);

// True when a tray of slotCount slots is lost with this allowance.
bool Fail(int slotCount, int allowance);

// The loss test run at a tap, after the new slot was placed (the AutoFill delay is the caller's).
bool IsLostAfterTap(std::span<const TraySlot> slots);

// Slot indexes of the leftmost run of three landed, non-clearing slots of one kind; fewer than
// three means nothing clears. Flying and clearing slots are skipped without breaking a run.
std::vector<int> EliminateList(std::span<const TraySlot> slots);

}  // namespace rules
