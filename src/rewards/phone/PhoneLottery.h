#pragma once
// The prize wheel of the phone-prize page: it picks the reward row of a draw (scripted rows for
// the first 110 draws of a player's life, then a one-in-ten gift draw), turns the row into the
// place the light stops on, runs the light over the eight places a step at a time, and records
// the reward.
//
// A spin takes its chance and records its reward in the step that starts it, so quitting the app
// while the light runs or the result shows neither loses the reward nor gives the spin back. The
// page must not take the chance again when the result pop-up closes.
#include <any>
#include <functional>
#include <memory>
#include <vector>

#include "engine/GameObject.h"
#include "engine/Object.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "rewards/phone/PhoneLotteryItem.h"

struct RewardConfigDTO;

class PhoneLottery {
 public:
  // What the page lends the wheel.
  struct Page {
    engine::Handle<engine::GameObject> gameObject;   // the page object; the tick sound plays on it
    engine::Handle<engine::GameObject> RewardItems;  // parent of the eight places
    // One light step now, then the page's delayed InvokeFunc every ChangeTime seconds while the
    // steps return false.
    std::function<void()> ShowInvoke;
    // Cancels the pending InvokeFunc.
    std::function<void()> CloseInvoke;
    // Opens the result pop-up with the reward kind and count.
    std::function<void(int rewardType, int count)> OpenResult;
  };

  static constexpr int kScriptedDraws = 110;
  static constexpr int kPlaces = 8;
  static constexpr int kNothing = 8;  // the grade of a draw that wins nothing
  static constexpr const char* kTickClip = "Musice/dian";

  explicit PhoneLottery(Page page);

  void SoundInit();
  void FindAllLotteryItem();
  // Starts a spin: picks the row, takes the chance, records the reward and starts the light. False
  // (and nothing changes) without a chance left.
  bool GetReward();
  // The current row as grade, reward kind and count.
  int ReturnDangwei();
  // One light step; true once the spin has ended and its result has been opened.
  bool ShowChangeGoinvoke();
  void AllPhoneLotteryItemFalse();
  // The end of a spin: the result pop-up.
  void GetRewardSuccess();
  // Records the current draw: fragments, the row's limits and the saved configuration.
  void UserRewardRecordLocal();
  void Success();

  // The road through the reward-report server, taken instead of UserRewardRecordLocal only when
  // rewards are not kept on the device (never in the shipped game): it reports the current draw
  // and finishes with the result pop-up when the reply, an error or the time-out comes.
  void UserRewardRecordServer();
  void userRewardRecordFormCallback(const std::any& arg);
  void TimeOut();

  // The row of draw n, counted from 1 over the player's life.
  static std::shared_ptr<RewardConfigDTO> RowForDraw(int n);
  // The place a grade lands on.
  static int PlaceOf(int grade) { return grade >= 1 && grade <= 7 ? grade - 1 : 7; }

  Page phoneModuieCtrl;
  std::vector<engine::Handle<PhoneLotteryItem>> PhoneLotteryItemList;
  int LastDangwei = 0;
  float ChangeTime = 0.1f;
  int Quanshu = 2;
  int zongvalue = 0;
  int numberadd = 0;
  bool getRewardSuccess = false;
  engine::Handle<engine::AudioSource> myAudioSource;
  std::shared_ptr<engine::AudioClip> myAudioClip;
  bool UserRewardRecordTimeOut = false;
  int RewardType = 0;
  int GitNumber = 0;
  int NowDangwei = 0;

 private:
  // Replies and time-outs may come after the wheel is gone; they hold this weakly. Its value
  // counts the reports, so the time-out of an answered report cannot end a later one.
  std::shared_ptr<int> reportToken_ = std::make_shared<int>(0);
};
