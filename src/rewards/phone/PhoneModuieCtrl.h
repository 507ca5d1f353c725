#pragma once
// The phone-prize page: the eight-place wheel with its spin button and blinking lamp, the two
// prize panels with progress bars and redeem buttons, the daily sign-in strip, the level-task
// rows and the rules. It is opened from the play screen on layer 0 through UIBase, and the play
// screen's level clock stands still while it is open.
#include <memory>

#include "engine/Component.h"
#include "engine/GameObject.h"
#include "engine/Object.h"
#include "engine/RectTransform.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/Text.h"

class PhoneLottery;
class PhoneModuleLogic;
class PhoneModuleVew;

class PhoneModuieCtrl : public engine::MonoBehaviour {
 public:
  static constexpr const char* RootStr = "Bg/ScrollView/Viewport/Content/Bg/";
  static constexpr float kLampStep = 0.2f;
  static constexpr float kBgDelay = 0.5f;
  static constexpr float kBgWidth = 756;
  static constexpr float kBgFixedHeight = 3078;

  // Opens the page on layer 0; nothing when its template cannot be opened.
  static PhoneModuieCtrl* Open();
  // Refreshes the play screen's notice mark when the play screen is open; the play screen is the
  // match game's, which hands this in.
  static inline void (*refreshPlayNotice)() = nullptr;

  PhoneModuieCtrl();
  ~PhoneModuieCtrl() override;
  void OnCreate() override;
  void OnDestroy() override;

  void FindGame();
  void AddListenEvent();
  void Init();
  void getdengSprite();
  void AnimatorInvoke();
  void ShowBgHight();
  void SetBgHight();
  // Throws the page's scroll view upward, to its top. Nothing in the game calls it; a template
  // may bind it to a widget's event.
  void ScrollRectChange();
  void ShowInvoke();
  void InvokeFunc();
  void CloseInvoke();

  void StartButtonOnclicke(engine::PointerEventData& e);
  void StarButtonCallBacke();
  void Arewd1BtnDuiHuanButtonOnclicke(engine::PointerEventData& e);
  void Arewd2BtnDuiHuanButtonOnclicke(engine::PointerEventData& e);
  void PhoneSignCallBacke();
  void CloseOnclicke(engine::PointerEventData& e);

  engine::Handle<engine::GameObject> RewardItems;
  engine::Handle<engine::GameObject> qiandao;
  engine::Handle<engine::GameObject> More;
  engine::Handle<engine::GameObject> Suipian;
  engine::Handle<engine::Text> ruleText;
  engine::Handle<engine::Text> RuleTextKuang;
  engine::Handle<engine::Image> Arewd1Jindu;
  engine::Handle<engine::Image> Arewd2jindu;
  engine::Handle<engine::Text> Arewd1JinduText;
  engine::Handle<engine::Text> Arewd2jinduText;
  engine::Handle<engine::Image> deng;
  engine::Handle<engine::GameObject> StartButton;
  engine::Handle<engine::Text> StartButtonText;
  engine::Handle<engine::Text> SpinText;
  engine::Handle<engine::Image> StartButtonWath;
  engine::Handle<engine::Text> timeGo;
  engine::Handle<engine::Text> MyArewdText;
  engine::Handle<engine::Text> Arewd1Text;
  engine::Handle<engine::Text> Arewd2Text;
  engine::Handle<engine::Text> Arewd1BtnText;
  engine::Handle<engine::Text> Arewd1Btn2Text;
  engine::Handle<engine::Text> MoreTitleText;
  engine::Handle<engine::Text> SuipianTitleText;
  engine::Handle<engine::Text> qiandaoTitleText;
  engine::Handle<engine::Text> guizeBgTitleText;
  engine::Handle<engine::GameObject> Arewd1Btn;
  engine::Handle<engine::GameObject> Arewd1Btn2;
  engine::Handle<engine::Image> RTitle;
  engine::Handle<engine::GameObject> Close;
  std::unique_ptr<PhoneLottery> phoneLottery;
  std::unique_ptr<PhoneModuleLogic> phoneModuleLogic;
  std::unique_ptr<PhoneModuleVew> phoneModuleVew;
  std::shared_ptr<engine::Sprite> deng1, deng2;
  engine::Handle<engine::RectTransform> BgRect;
  bool StartBtnNotOnclicke = false;
  engine::Handle<engine::ScrollView> scrollRect;
  bool change = false;

 private:
  void Hook(bool add);
  void Redeem(int type);
  // One more wheel chance for a watched advertisement; the page's button follows when it is open.
  static void GrantAdChance(PhoneModuieCtrl* page);
};
