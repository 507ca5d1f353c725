/*
 * Gives the process one manager that owns the user record and carries loose counters, flags and
 * reply slots beside it. Init has to run before the record is used, since the pointer to it is
 * null until then. The reply types are only declared, which keeps this header independent of their
 * definitions. Apart from the record and the path, the data is public and is read and written
 * directly, without a lock.
 */
#pragma once
// Process-wide data that is not the player's saved state: the user record the audio code reads,
// the resource version of archive names, and the reply slots of the story app, never filled.
#include <memory>
#include <string>

#include "framework/Singleton.h"
#include "framework/UserData.h"

// The story replies' records live with the story app's code; only their names are needed here.
template <class T>
struct BookCostChapterListCont;
// Takes the item type as its argument, so the list and the entries in it can be declared
// separately. A definition must keep this single type parameter.
template <class T>
struct BookList;
template <class T>
struct BookOptionCostCont;
template <class T>
struct ChapterCommentCont;
template <class T>
struct Getvipcard;
// The outer wrapper of the slots below, with the one exception of userIpAddressInfo. Its argument
// is either a plain record or another template around a record.
template <class T>
struct HttpInfoReturn;
template <class T>
struct HttpInfoWithoutMsg;
// A template, unlike the similarly named EmailListCont, so it needs an item type wherever it is
// used.
template <class T>
struct ReadEmaillListCont;
template <class T>
struct SelfBookInfo;
template <class T>
struct TicketCont;
template <class T>
struct UserInfoCont;
template <class T>
struct VersionCont;
// A declaration is enough for a shared_ptr member, because the deleter is stored when the pointer
// is given an object. Code that creates or reads such an object must include the full definition.
struct Achieveallmsgprice;
struct Achievetaskprice;
struct AuditStatusInfo;
struct BagInfo;
struct BookCostChapterItemInfo;
struct BookDetailInfo;
struct BookOptionCostItemInfo;
struct BookOptionSelectInfo;
struct BookShelfItemInfo;
struct BuyChapterResultInfo;
struct BuyItemResult;
struct ChapterCommentItemInfo;
struct ChoicesClothResultInfo;
struct ClearRecordResultInfo;
struct CommentBackInfo;
struct DayLoginInfo;
struct DiscussCommentResultInfo;
struct EmailGetAwardInfo;
struct EmailListCont;
struct EmojiMsgListInfo;
struct FreeKeyApply;
struct FreeKeyInfo;
struct GameVersionInfo;
struct GetAdsRewardResultInfo;
struct GetBookGiftBag;
struct GetBulletinBoard;
struct GetNewRecommandbook;
struct GetUserTickInfo;
struct Getadoptpet;
struct Getbookgrade;
struct Getboxlist;
struct Getcomment;
struct Getcommentreplay;
struct Getpetfoodinfo;
struct Getpetgiftinfo;
struct Getpetinfo;
struct Getpetmsg;
struct Getpetstory;
struct Getuserhomepet;
struct Getuserpackage;
struct Getuserpaymallid;
struct Getusertask;
struct Getvipcardreceive;
struct GoodsInfo;
struct HiddenEggInfo;
struct HwBuyResultInfo;
struct InviteListInfo;
struct IpAdressInfo;
struct LuckyDrawInfo;
struct NewInfoCont;
struct NewUserEggInfo;
struct NewUserEggState;
struct OrderFormInfo;
struct OrderFormSubmitResultInfo;
struct Petadopt;
struct ProfileConfigInfo;
struct ProfileData;
struct ProfileRefreshData;
// The item type for ReadEmaillListCont; the manager also has a member of this name, so the type is
// written with a leading :: there.
struct ReadEmaillList;
struct ReceiveInviteResult;
struct RecommendABookListCont;
struct ResetBookOrChapterResultInfo;
struct SceneInfo;
struct SelfBookShelfItemInfo;
struct SendCommentResultCont;
struct SetProgressResultInfo;
struct ShareAwardInfo;
struct ShopListCont;
struct SocketInfo;
struct ThirdPartyReturnInfo;
struct TicketItemInfo;
// Distinct from Userinfo below: the names differ only in the case of one letter, and each has its
// own slot in the manager.
struct UserInfo;
struct UserOptionCostResultInfo;
struct Userinfo;
struct YardInfo;
// Lower case throughout, and also the name of a member below, so only the leading :: picks out the
// type inside the class.
struct usermoney;
struct vipinfo;

class UserDataManager : public Singleton<UserDataManager> {
 public:
  // Copies the application's persistent data path, so that path must be set before the manager is
  // first constructed.
  UserDataManager();
  // Runs the base step, then replaces the record with a default one. Calling it again destroys the
  // old record, so pointers obtained earlier from UserData() become invalid.
  void Init() override;
  // Adds nothing to the base step; the record is not reset here.
  void UnInit() override { Singleton::UnInit(); }

  ::UserData* UserData() const { return m_userData.get(); }
  // Increments before returning, so with a start value of 1 the first id is 2. The counter is a
  // plain int, so calls from several threads need a lock of their own.
  int GetBroadcastId() { return ++mBroadcastIdIndex; }

  // A copy that cannot change after construction; a later change of the application's path is not
  // seen here. Being const, it also rules out assigning one manager to another.
  const std::string path;

  // Each slot starts as a null pointer, so a reader has to test it before use. The leading :: on
  // the record types is needed because several members below have the same name as their type, and
  // inside the class the plain name would mean the member.
  std::shared_ptr<HttpInfoReturn<::ThirdPartyReturnInfo>> thirdPartyLoginInfo;
  // Three levels deep: the reply wrapper, the container, then the record. Not the same slot as
  // Userinfo further down, which wraps the other record type directly.
  std::shared_ptr<HttpInfoReturn<::UserInfoCont<::UserInfo>>> userInfo;
  std::shared_ptr<HttpInfoReturn<::SelfBookInfo<::SelfBookShelfItemInfo>>> selfBookInfo;
  std::shared_ptr<HttpInfoReturn<::BookList<::BookShelfItemInfo>>> bookShelfInfo;
  std::shared_ptr<HttpInfoReturn<::DayLoginInfo>> dayLoginInfo;
  std::shared_ptr<HttpInfoReturn<::FreeKeyInfo>> freeKeyInfo;
  std::shared_ptr<HttpInfoReturn<::UserOptionCostResultInfo>> userOptionCostResultInfo;
  std::shared_ptr<HttpInfoReturn<::BookOptionCostCont<::BookOptionCostItemInfo>>> bookChapterOptionCostList;
  std::shared_ptr<HttpInfoReturn<::HiddenEggInfo>> hiddenEggInfo;
  std::shared_ptr<HttpInfoReturn<::NewUserEggState>> newUserEggState;
  std::shared_ptr<HttpInfoReturn<::NewUserEggInfo>> newUserEggInfo;
  std::shared_ptr<HttpInfoReturn<::ChoicesClothResultInfo>> choicesClothResultInfo;
  std::shared_ptr<HttpInfoReturn<::BookDetailInfo>> bookDetailInfo;
  std::shared_ptr<HttpInfoReturn<::ResetBookOrChapterResultInfo>> resetChapterOrBookInfo;
  std::shared_ptr<HttpInfoReturn<::SetProgressResultInfo>> setProgressResultInfo;
  std::shared_ptr<HttpInfoReturn<::BookCostChapterListCont<::BookCostChapterItemInfo>>> bookCostChapterList;
  std::shared_ptr<HttpInfoReturn<::ShopListCont>> shopList;
  std::shared_ptr<HttpInfoReturn<::OrderFormInfo>> orderFormInfo;
  std::shared_ptr<HttpInfoReturn<::OrderFormSubmitResultInfo>> orderFormSubmitResultInfo;
  std::shared_ptr<HttpInfoReturn<::HwBuyResultInfo>> hwBuyResultInfo;
  std::shared_ptr<HttpInfoReturn<::GetAdsRewardResultInfo>> adsRewardResultInfo;
  std::shared_ptr<HttpInfoReturn<::ClearRecordResultInfo>> clearRecordResultInfo;
  std::shared_ptr<HttpInfoReturn<::BuyChapterResultInfo>> buyChapterResultInfo;
  std::shared_ptr<HttpInfoReturn<::RecommendABookListCont>> recommendABookListCont;
  std::shared_ptr<HttpInfoReturn<::VersionCont<::GameVersionInfo>>> gameVersionInfo;
  std::shared_ptr<HttpInfoReturn<::AuditStatusInfo>> auditStatusInfo;
  std::shared_ptr<HttpInfoReturn<::DiscussCommentResultInfo>> discussCommentResultInfo;
  // Shares its container template with the next slot, but the item types differ, so the two
  // pointers cannot be assigned to each other.
  std::shared_ptr<HttpInfoReturn<::ChapterCommentCont<::ChapterCommentItemInfo>>> chapterCommentList;
  std::shared_ptr<HttpInfoReturn<::ChapterCommentCont<::CommentBackInfo>>> chapterCommenBackInfo;
  std::shared_ptr<HttpInfoReturn<::SendCommentResultCont>> sendCommentResultInfo;
  std::shared_ptr<HttpInfoReturn<::GetUserTickInfo>> userTickInfo;
  std::shared_ptr<HttpInfoReturn<::LuckyDrawInfo>> luckyDrawInfo;
  std::shared_ptr<HttpInfoReturn<::EmojiMsgListInfo>> emojiMsgListInfo;
  std::shared_ptr<HttpInfoReturn<::TicketCont<::TicketItemInfo>>> tickListInfo;
  std::shared_ptr<HttpInfoReturn<::EmailListCont>> EmailList;
  // Member and item type have the same name; the leading :: keeps the type reachable.
  std::shared_ptr<HttpInfoReturn<::ReadEmaillListCont<::ReadEmaillList>>> ReadEmaillList;
  std::shared_ptr<HttpInfoReturn<::EmailGetAwardInfo>> emailGetAwardInfo;
  std::shared_ptr<HttpInfoReturn<::FreeKeyApply>> FreeKeyApplyInfo;
  std::shared_ptr<HttpInfoReturn<::GetNewRecommandbook>> RecommandbookList;
  std::shared_ptr<HttpInfoReturn<::SocketInfo>> socketInfo;
  std::shared_ptr<HttpInfoReturn<::NewInfoCont>> NewInfoCont;
  std::shared_ptr<HttpInfoReturn<::ShareAwardInfo>> shareAward;
  std::shared_ptr<HttpInfoReturn<::GetBookGiftBag>> GetBookGiftBag;
  std::shared_ptr<HttpInfoReturn<::Userinfo>> Userinfo;
  std::shared_ptr<HttpInfoReturn<::Getuserpackage>> Getuserpackage;
  std::shared_ptr<HttpInfoReturn<::Getuserpaymallid>> Getuserpaymallid;
  std::shared_ptr<HttpInfoReturn<::GetBulletinBoard>> GetBulletinBoard;
  // Here the member hides a template, so both the template and its argument are written from the
  // global scope.
  std::shared_ptr<HttpInfoReturn<::Getvipcard<::vipinfo>>> Getvipcard;
  std::shared_ptr<HttpInfoReturn<::Getvipcardreceive>> Getvipcardreceive;
  std::shared_ptr<HttpInfoReturn<::Getusertask>> Getusertask;
  std::shared_ptr<HttpInfoReturn<::Achievetaskprice>> Achievetaskprice;
  std::shared_ptr<HttpInfoReturn<::Getboxlist>> Getboxlist;
  std::shared_ptr<HttpInfoReturn<::InviteListInfo>> inviteListInfo;
  std::shared_ptr<HttpInfoReturn<::ReceiveInviteResult>> receiveInviteResult;
  std::shared_ptr<HttpInfoReturn<::Achieveallmsgprice>> achieveallmsgprice;
  std::shared_ptr<HttpInfoReturn<::Getcomment>> Getcomment;
  std::shared_ptr<HttpInfoReturn<::Getcommentreplay>> Getcommentreplay;
  std::shared_ptr<HttpInfoReturn<::ProfileData>> profileData;
  std::shared_ptr<HttpInfoReturn<::ProfileConfigInfo>> profileConfigInfo;
  std::shared_ptr<HttpInfoReturn<::ProfileRefreshData>> profileRefreshData;
  std::shared_ptr<HttpInfoReturn<::Getbookgrade>> Getbookgrade;
  std::shared_ptr<HttpInfoReturn<::Getpetinfo>> Getpetinfo;
  std::shared_ptr<HttpInfoReturn<::Getpetgiftinfo>> Getpetgiftinfo;
  std::shared_ptr<HttpInfoReturn<::Getpetfoodinfo>> Getpetfoodinfo;
  std::shared_ptr<HttpInfoReturn<::BuyItemResult>> BuyItemResult;
  std::shared_ptr<HttpInfoReturn<::BagInfo>> BagInfoContent;
  std::shared_ptr<HttpInfoReturn<::SceneInfo>> SceneInfo;
  std::shared_ptr<HttpInfoReturn<::usermoney>> usermoney;
  std::shared_ptr<HttpInfoReturn<::YardInfo>> YardInfo;
  std::shared_ptr<HttpInfoReturn<::Getadoptpet>> Getadoptpet;
  std::shared_ptr<HttpInfoReturn<::GoodsInfo>> goodinfo;
  std::shared_ptr<HttpInfoReturn<::Getuserhomepet>> Getuserhomepet;
  std::shared_ptr<HttpInfoReturn<::Getpetstory>> Getpetstory;
  std::shared_ptr<HttpInfoReturn<::Petadopt>> Petadopt;
  std::shared_ptr<HttpInfoReturn<::Getpetmsg>> Getpetmsg;
  std::shared_ptr<HttpInfoReturn<::BookOptionSelectInfo>> BookOptSelInfo;
  // Uses the other wrapper, so code written for an HttpInfoReturn pointer does not accept this
  // slot.
  std::shared_ptr<HttpInfoWithoutMsg<::IpAdressInfo>> userIpAddressInfo;

  // Holds the last id handed out. Writing it from outside shifts the ids that follow and can
  // repeat earlier ones.
  int mBroadcastIdIndex = 1;
  // Nothing in this class advances this index or the next one, unlike the broadcast id.
  int mBillingReqIndex = 0;
  int mAdmobReqIndex = 0;
  // A number kept apart from the ResVersion text: setting one leaves the other as it was.
  int Version = 0;
  std::string ResVersion;
  std::string UserCountry;
  // This flag and the values after it belong to the manager and not to the user record, so the
  // fresh record made by Init does not reset them.
  bool ToPrintResPath = false;
  bool FBHadInit = false;
  int CatAction = 0;
  bool CatTimeDwonOpen = false;
  int InPlaceCatThings = 0;
  bool TemListFirst = false;
  bool IsCatUiOpent = false;

 private:
  // Sole owner of the record. UserData() lends out the raw pointer, which callers must not delete
  // or keep across another Init.
  std::unique_ptr<::UserData> m_userData;
};
