#pragma once
// Record types of the story-reading app's server replies. The game keeps their slots but never
// fills one, so only the names exist.

struct Achieveallmsgprice;
struct Achievetaskprice;
struct AuditStatusInfo;
struct BagInfo;
struct BookCostChapterItemInfo;
template <class T>
struct BookCostChapterListCont;
struct BookDetailInfo;
template <class T>
struct BookList;
template <class T>
struct BookOptionCostCont;
struct BookOptionCostItemInfo;
struct BookOptionSelectInfo;
struct BookShelfItemInfo;
struct BuyChapterResultInfo;
struct BuyItemResult;
template <class T>
struct ChapterCommentCont;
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
template <class T>
struct Getvipcard;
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
struct ReadEmaillList;
template <class T>
struct ReadEmaillListCont;
struct ReceiveInviteResult;
struct RecommendABookListCont;
struct ResetBookOrChapterResultInfo;
struct SceneInfo;
template <class T>
struct SelfBookInfo;
struct SelfBookShelfItemInfo;
struct SendCommentResultCont;
struct SetProgressResultInfo;
struct ShareAwardInfo;
struct ShopListCont;
struct SocketInfo;
struct ThirdPartyReturnInfo;
template <class T>
struct TicketCont;
struct TicketItemInfo;
struct UserInfo;
template <class T>
struct UserInfoCont;
struct UserOptionCostResultInfo;
struct Userinfo;
template <class T>
struct VersionCont;
struct YardInfo;
struct usermoney;
struct vipinfo;
