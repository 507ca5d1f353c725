#pragma once
// The story-reading app's server records. Each field is named by its JSON key, odd spellings
// included, because the replies are matched by key. Nothing in this game sends the queries that
// fill them; only the server test client reads replies into them. An empty text stands for a text
// the reply did not carry; lists and nested records are empty (nothing) until a reply sets them.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "legacy/ASObject.h"
#include "legacy/HttpInfoReturn.h"
#include "legacy/HttpInfoWithoutData.h"
#include "legacy/HttpInfoWithoutMsg.h"
#include "legacy/ResInfoReturn.h"
#include "legacy/StoryJson.h"

enum class CatFormEnum {
  CAT_MAIN = 1, CAT_ANIMAL = 2, CAT_SHOP = 3, CAT_DECORATION = 4, CAT_STORY = 5, CAT_STORY_DETAIL = 6,
  CAT_MY_CHART = 7, CAT_DETAIL = 8, CAT_FOODSET = 9, CAT_GIFT_FROM_ANIM = 10, CAT_PUBLIC = 11, CAT_SET = 12,
  CAT_COLLECT = 13, CAT_WELCOMEBACK = 14, CAT_DIAMONDEXCHANGE = 15, CAT_ANIMALATTRIBUTE = 16,
};

template <class T>
struct UserInfoCont {
  std::shared_ptr<T> userinfo;
};
template <class T>
inline void from_json(const nlohmann::json& j, UserInfoCont<T>& r) {
  StoryJson::Read(j, "userinfo", r.userinfo);
}

template <class T>
struct Getimpinfo {
  std::shared_ptr<T> userinfo;
};
template <class T>
inline void from_json(const nlohmann::json& j, Getimpinfo<T>& r) {
  StoryJson::Read(j, "userinfo", r.userinfo);
}

template <class T>
struct VersionCont {
  std::shared_ptr<T> apparr;
};
template <class T>
inline void from_json(const nlohmann::json& j, VersionCont<T>& r) {
  StoryJson::Read(j, "apparr", r.apparr);
}

template <class T>
struct SelfBookInfo {
  int firstbkey = 0;
  int loginday = 0;
  int dayprice_status = 0;
  int is_luckroller = 0;
  int is_receive = 0;
  std::optional<std::vector<T>> userbookarr;
};
template <class T>
inline void from_json(const nlohmann::json& j, SelfBookInfo<T>& r) {
  StoryJson::Read(j, "firstbkey", r.firstbkey);
  StoryJson::Read(j, "loginday", r.loginday);
  StoryJson::Read(j, "dayprice_status", r.dayprice_status);
  StoryJson::Read(j, "is_luckroller", r.is_luckroller);
  StoryJson::Read(j, "is_receive", r.is_receive);
  StoryJson::Read(j, "userbookarr", r.userbookarr);
}

template <class T>
struct BookList {
  std::optional<std::vector<T>> bookarr;
};
template <class T>
inline void from_json(const nlohmann::json& j, BookList<T>& r) {
  StoryJson::Read(j, "bookarr", r.bookarr);
}

template <class T>
struct BookChapterCont {
  std::shared_ptr<T> chapterarr;
};
template <class T>
inline void from_json(const nlohmann::json& j, BookChapterCont<T>& r) {
  StoryJson::Read(j, "chapterarr", r.chapterarr);
}

template <class T>
struct BookDetailCont {
  std::shared_ptr<T> bookarr;
};
template <class T>
inline void from_json(const nlohmann::json& j, BookDetailCont<T>& r) {
  StoryJson::Read(j, "bookarr", r.bookarr);
}

template <class T>
struct BookCostChapterListCont {
  std::optional<std::vector<T>> costarr;
};
template <class T>
inline void from_json(const nlohmann::json& j, BookCostChapterListCont<T>& r) {
  StoryJson::Read(j, "costarr", r.costarr);
}

template <class T>
struct BookOptionCostCont {
  std::optional<std::vector<T>> costarr;
};
template <class T>
inline void from_json(const nlohmann::json& j, BookOptionCostCont<T>& r) {
  StoryJson::Read(j, "costarr", r.costarr);
}

template <class T>
struct ChapterCommentCont {
  std::optional<std::vector<T>> msgarr;
  int msgarr_count = 0;
  int pages_total = 0;
};
template <class T>
inline void from_json(const nlohmann::json& j, ChapterCommentCont<T>& r) {
  StoryJson::Read(j, "msgarr", r.msgarr);
  StoryJson::Read(j, "msgarr_count", r.msgarr_count);
  StoryJson::Read(j, "pages_total", r.pages_total);
}

template <class T>
struct TicketCont {
  std::optional<std::vector<T>> ticketarr;
};
template <class T>
inline void from_json(const nlohmann::json& j, TicketCont<T>& r) {
  StoryJson::Read(j, "ticketarr", r.ticketarr);
}

template <class T>
struct ReadEmaillListCont {
  std::shared_ptr<T> sysarr;
};
template <class T>
inline void from_json(const nlohmann::json& j, ReadEmaillListCont<T>& r) {
  StoryJson::Read(j, "sysarr", r.sysarr);
}

template <class T>
struct Getvipcard {
  int is_buy = 0;
  int day = 0;
  int is_receive = 0;
  std::shared_ptr<T> vipinfo;
};
template <class T>
inline void from_json(const nlohmann::json& j, Getvipcard<T>& r) {
  StoryJson::Read(j, "is_buy", r.is_buy);
  StoryJson::Read(j, "day", r.day);
  StoryJson::Read(j, "is_receive", r.is_receive);
  StoryJson::Read(j, "vipinfo", r.vipinfo);
}

struct AccountValue {
  int64_t account = 0;
  std::string channel;
  int64_t due = 0;
  std::string token;
  int snode = 0;
};
inline void from_json(const nlohmann::json& j, AccountValue& r) {
  StoryJson::Read(j, "account", r.account);
  StoryJson::Read(j, "channel", r.channel);
  StoryJson::Read(j, "due", r.due);
  StoryJson::Read(j, "token", r.token);
  StoryJson::Read(j, "snode", r.snode);
}

struct AccountLoginInfo {
  int64_t UserId = 0;
  std::string Token;
  int64_t Due = 0;
  std::string IP;
  int Port = 0;
  int Snode = 0;
};
inline void from_json(const nlohmann::json& j, AccountLoginInfo& r) {
  StoryJson::Read(j, "UserId", r.UserId);
  StoryJson::Read(j, "Token", r.Token);
  StoryJson::Read(j, "Due", r.Due);
  StoryJson::Read(j, "IP", r.IP);
  StoryJson::Read(j, "Port", r.Port);
  StoryJson::Read(j, "Snode", r.Snode);
}

struct SignInMsg {
  int Id = 0;
  std::string Name;
  int Diamond = 0;
  int Key = 0;
  int AddKeyTime = 0;
  std::string Link;
};
inline void from_json(const nlohmann::json& j, SignInMsg& r) {
  StoryJson::Read(j, "Id", r.Id);
  StoryJson::Read(j, "Name", r.Name);
  StoryJson::Read(j, "Diamond", r.Diamond);
  StoryJson::Read(j, "Key", r.Key);
  StoryJson::Read(j, "AddKeyTime", r.AddKeyTime);
  StoryJson::Read(j, "Link", r.Link);
}

struct ThirdPartyLoginInfo {
  int code = 0;
  std::string msg;
  std::string token;
};
inline void from_json(const nlohmann::json& j, ThirdPartyLoginInfo& r) {
  StoryJson::Read(j, "code", r.code);
  StoryJson::Read(j, "msg", r.msg);
  StoryJson::Read(j, "token", r.token);
}

struct ThirdPartyReturnInfo {
  std::string token;
  int isfirst = 0;
};
inline void from_json(const nlohmann::json& j, ThirdPartyReturnInfo& r) {
  StoryJson::Read(j, "token", r.token);
  StoryJson::Read(j, "isfirst", r.isfirst);
}

struct HwUserInfo {
  std::string displayName;
  std::string gameAuthSign;
  int isAuth = 0;
  std::string playerId;
  int playerLevel = 0;
  std::string ts;
  int type = 0;
};
inline void from_json(const nlohmann::json& j, HwUserInfo& r) {
  StoryJson::Read(j, "displayName", r.displayName);
  StoryJson::Read(j, "gameAuthSign", r.gameAuthSign);
  StoryJson::Read(j, "isAuth", r.isAuth);
  StoryJson::Read(j, "playerId", r.playerId);
  StoryJson::Read(j, "playerLevel", r.playerLevel);
  StoryJson::Read(j, "ts", r.ts);
  StoryJson::Read(j, "type", r.type);
}

struct UserInfo {
  std::string uid;
  int diamond = 0;
  int bkey = 0;
  int firstbkey = 0;
  int type = 0;
  int status = 0;
  std::string lastLoginTime;
  std::string email;
  std::string nickname;
  int faceicon = 0;
  int firstplay = 0;
  int unreadmsgcount = 0;
  int newpackage_status = 0;
  std::string current_time;
  int is_receive = 0;
  std::string end_time;
  int is_vip = 0;
  int ispay = 0;
  int facecircle = 0;
  int background = 0;
  std::string paybkeytotal;
  std::string paydiamondtotal;
  std::optional<std::vector<int>> booklist;
  int yardid = 0;
  int isscreenad = 0;
  float ad_nexttime = 0.0f;
};
inline void from_json(const nlohmann::json& j, UserInfo& r) {
  StoryJson::Read(j, "uid", r.uid);
  StoryJson::Read(j, "diamond", r.diamond);
  StoryJson::Read(j, "bkey", r.bkey);
  StoryJson::Read(j, "firstbkey", r.firstbkey);
  StoryJson::Read(j, "type", r.type);
  StoryJson::Read(j, "status", r.status);
  StoryJson::Read(j, "lastLoginTime", r.lastLoginTime);
  StoryJson::Read(j, "email", r.email);
  StoryJson::Read(j, "nickname", r.nickname);
  StoryJson::Read(j, "faceicon", r.faceicon);
  StoryJson::Read(j, "firstplay", r.firstplay);
  StoryJson::Read(j, "unreadmsgcount", r.unreadmsgcount);
  StoryJson::Read(j, "newpackage_status", r.newpackage_status);
  StoryJson::Read(j, "current_time", r.current_time);
  StoryJson::Read(j, "is_receive", r.is_receive);
  StoryJson::Read(j, "end_time", r.end_time);
  StoryJson::Read(j, "is_vip", r.is_vip);
  StoryJson::Read(j, "ispay", r.ispay);
  StoryJson::Read(j, "facecircle", r.facecircle);
  StoryJson::Read(j, "background", r.background);
  StoryJson::Read(j, "paybkeytotal", r.paybkeytotal);
  StoryJson::Read(j, "paydiamondtotal", r.paydiamondtotal);
  StoryJson::Read(j, "booklist", r.booklist);
  StoryJson::Read(j, "yardid", r.yardid);
  StoryJson::Read(j, "isscreenad", r.isscreenad);
  StoryJson::Read(j, "ad_nexttime", r.ad_nexttime);
}

struct Userinfo {
  int isfreeticket = 0;
  int unreadmsgcount = 0;
  int unreceivemsgcount = 0;
  int unreadnewscount = 0;
  int shopadcount = 0;
  int bookadcount = 0;
  int activeadcount = 0;
  int istaskprice = 0;
};
inline void from_json(const nlohmann::json& j, Userinfo& r) {
  StoryJson::Read(j, "isfreeticket", r.isfreeticket);
  StoryJson::Read(j, "unreadmsgcount", r.unreadmsgcount);
  StoryJson::Read(j, "unreceivemsgcount", r.unreceivemsgcount);
  StoryJson::Read(j, "unreadnewscount", r.unreadnewscount);
  StoryJson::Read(j, "shopadcount", r.shopadcount);
  StoryJson::Read(j, "bookadcount", r.bookadcount);
  StoryJson::Read(j, "activeadcount", r.activeadcount);
  StoryJson::Read(j, "istaskprice", r.istaskprice);
}

struct IpAdressInfo {
  std::string ip;
  std::string country;
  std::string region;
  std::string country_id;
  std::string region_id;
  std::string city_id;
  std::string county_id;
};
inline void from_json(const nlohmann::json& j, IpAdressInfo& r) {
  StoryJson::Read(j, "ip", r.ip);
  StoryJson::Read(j, "country", r.country);
  StoryJson::Read(j, "region", r.region);
  StoryJson::Read(j, "country_id", r.country_id);
  StoryJson::Read(j, "region_id", r.region_id);
  StoryJson::Read(j, "city_id", r.city_id);
  StoryJson::Read(j, "county_id", r.county_id);
}

struct AuditStatusInfo {
  std::string status;
};
inline void from_json(const nlohmann::json& j, AuditStatusInfo& r) {
  StoryJson::Read(j, "status", r.status);
}

struct GameVersionInfo {
  std::string versionid;
  int qdtype = 0;
  std::string remark;
  std::string updtime;
  std::string app_rul;
  int isold = 0;
};
inline void from_json(const nlohmann::json& j, GameVersionInfo& r) {
  StoryJson::Read(j, "versionid", r.versionid);
  StoryJson::Read(j, "qdtype", r.qdtype);
  StoryJson::Read(j, "remark", r.remark);
  StoryJson::Read(j, "updtime", r.updtime);
  StoryJson::Read(j, "app_rul", r.app_rul);
  StoryJson::Read(j, "isold", r.isold);
}

struct ProfileBaseInfo {
  int Select1 = 0;
  int Select2 = 0;
  std::string RefreshInterpretation;
};
inline void from_json(const nlohmann::json& j, ProfileBaseInfo& r) {
  StoryJson::Read(j, "Select1", r.Select1);
  StoryJson::Read(j, "Select2", r.Select2);
  StoryJson::Read(j, "RefreshInterpretation", r.RefreshInterpretation);
}

struct ProfileDetailInfo {
  int option_num = 0;
  int mature = 0;
  int rigorous = 0;
  int reasonable = 0;
  int curious = 0;
  int tsundere = 0;
  std::string trait_type;
  std::string trait_value;
  int refresh_count = 0;
};
inline void from_json(const nlohmann::json& j, ProfileDetailInfo& r) {
  StoryJson::Read(j, "option_num", r.option_num);
  StoryJson::Read(j, "mature", r.mature);
  StoryJson::Read(j, "rigorous", r.rigorous);
  StoryJson::Read(j, "reasonable", r.reasonable);
  StoryJson::Read(j, "curious", r.curious);
  StoryJson::Read(j, "tsundere", r.tsundere);
  StoryJson::Read(j, "trait_type", r.trait_type);
  StoryJson::Read(j, "trait_value", r.trait_value);
  StoryJson::Read(j, "refresh_count", r.refresh_count);
}

struct ProfileData {
  int type = 0;
  std::shared_ptr<::ProfileBaseInfo> select;
  std::shared_ptr<::ProfileDetailInfo> info;
};
inline void from_json(const nlohmann::json& j, ProfileData& r) {
  StoryJson::Read(j, "type", r.type);
  StoryJson::Read(j, "select", r.select);
  StoryJson::Read(j, "info", r.info);
}

struct ProfileRefreshData {
  int option_num = 0;
  int mature = 0;
  int rigorous = 0;
  int reasonable = 0;
  int curious = 0;
  int tsundere = 0;
  std::string trait_type;
  std::string trait_value;
  int refresh_count = 0;
  int diamond = 0;
  int bkey = 0;
};
inline void from_json(const nlohmann::json& j, ProfileRefreshData& r) {
  StoryJson::Read(j, "option_num", r.option_num);
  StoryJson::Read(j, "mature", r.mature);
  StoryJson::Read(j, "rigorous", r.rigorous);
  StoryJson::Read(j, "reasonable", r.reasonable);
  StoryJson::Read(j, "curious", r.curious);
  StoryJson::Read(j, "tsundere", r.tsundere);
  StoryJson::Read(j, "trait_type", r.trait_type);
  StoryJson::Read(j, "trait_value", r.trait_value);
  StoryJson::Read(j, "refresh_count", r.refresh_count);
  StoryJson::Read(j, "diamond", r.diamond);
  StoryJson::Read(j, "bkey", r.bkey);
}

struct ProfileItemInfo {
  int id = 0;
  int type = 0;
  int res = 0;
  int param = 0;
  int sort = 0;
  std::string remark;
};
inline void from_json(const nlohmann::json& j, ProfileItemInfo& r) {
  StoryJson::Read(j, "id", r.id);
  StoryJson::Read(j, "type", r.type);
  StoryJson::Read(j, "res", r.res);
  StoryJson::Read(j, "param", r.param);
  StoryJson::Read(j, "sort", r.sort);
  StoryJson::Read(j, "remark", r.remark);
}

struct ProfileConfigInfo {
  std::optional<std::vector<::ProfileItemInfo>> ornamentarr;
};
inline void from_json(const nlohmann::json& j, ProfileConfigInfo& r) {
  StoryJson::Read(j, "ornamentarr", r.ornamentarr);
}

struct LoginData {
};
inline void from_json(const nlohmann::json& j, LoginData&) { StoryJson::RequireObject(j); }

struct BookInfo {
  std::optional<std::vector<int>> Ids;
};
inline void from_json(const nlohmann::json& j, BookInfo& r) {
  StoryJson::Read(j, "Ids", r.Ids);
}

struct ChapterInfo {
  std::optional<std::vector<int>> Ids;
  int ChapterId = 0;
};
inline void from_json(const nlohmann::json& j, ChapterInfo& r) {
  StoryJson::Read(j, "Ids", r.Ids);
  StoryJson::Read(j, "ChapterId", r.ChapterId);
}

struct DialogInfo {
  std::optional<std::vector<int>> Dialogs;
};
inline void from_json(const nlohmann::json& j, DialogInfo& r) {
  StoryJson::Read(j, "Dialogs", r.Dialogs);
}

struct BuyChapterInfo {
  std::string Key;
  int AddKeyTime = 0;
};
inline void from_json(const nlohmann::json& j, BuyChapterInfo& r) {
  StoryJson::Read(j, "Key", r.Key);
  StoryJson::Read(j, "AddKeyTime", r.AddKeyTime);
}

struct BuyDialogInfo {
  int Diamond = 0;
};
inline void from_json(const nlohmann::json& j, BuyDialogInfo& r) {
  StoryJson::Read(j, "Diamond", r.Diamond);
}

struct AddKeyInfo {
  int Key = 0;
  int AddKeyTime = 0;
};
inline void from_json(const nlohmann::json& j, AddKeyInfo& r) {
  StoryJson::Read(j, "Key", r.Key);
  StoryJson::Read(j, "AddKeyTime", r.AddKeyTime);
}

struct BookShelfItemInfo {
  int bookid = 0;
  std::string bookname;
  int bookshelfid = 0;
  int bookicon = 0;
  int booktype = 0;
  int chapteropen = 0;
  int isgaybook = 0;
  int subscribe_num = 0;
  int is_subscribe = 0;
};
inline void from_json(const nlohmann::json& j, BookShelfItemInfo& r) {
  StoryJson::Read(j, "bookid", r.bookid);
  StoryJson::Read(j, "bookname", r.bookname);
  StoryJson::Read(j, "bookshelfid", r.bookshelfid);
  StoryJson::Read(j, "bookicon", r.bookicon);
  StoryJson::Read(j, "booktype", r.booktype);
  StoryJson::Read(j, "chapteropen", r.chapteropen);
  StoryJson::Read(j, "isgaybook", r.isgaybook);
  StoryJson::Read(j, "subscribe_num", r.subscribe_num);
  StoryJson::Read(j, "is_subscribe", r.is_subscribe);
}

struct SelfBookShelfItemInfo {
  int bookid = 0;
  int chapterid = 0;
  std::string BookName;
  int bookicon = 0;
  int ChapterCount = 0;
  int dialogid = 0;
  int type = 0;
  int isfav = 0;
};
inline void from_json(const nlohmann::json& j, SelfBookShelfItemInfo& r) {
  StoryJson::Read(j, "bookid", r.bookid);
  StoryJson::Read(j, "chapterid", r.chapterid);
  StoryJson::Read(j, "BookName", r.BookName);
  StoryJson::Read(j, "bookicon", r.bookicon);
  StoryJson::Read(j, "ChapterCount", r.ChapterCount);
  StoryJson::Read(j, "dialogid", r.dialogid);
  StoryJson::Read(j, "type", r.type);
  StoryJson::Read(j, "isfav", r.isfav);
}

struct BookBuyClothItemInfo {
  int bookid = 0;
  int link_id = 0;
};
inline void from_json(const nlohmann::json& j, BookBuyClothItemInfo& r) {
  StoryJson::Read(j, "bookid", r.bookid);
  StoryJson::Read(j, "link_id", r.link_id);
}

struct BookBuyRoleItemInfo {
  int bookid = 0;
  int link_id = 0;
};
inline void from_json(const nlohmann::json& j, BookBuyRoleItemInfo& r) {
  StoryJson::Read(j, "bookid", r.bookid);
  StoryJson::Read(j, "link_id", r.link_id);
}

struct BookDetailItemInfo {
  int bookid = 0;
  std::string bookname;
  int bookicon = 0;
  int booktype = 0;
  std::string chapterdiscription;
  int chaptercount = 0;
  int isopen = 0;
  std::string opentime;
  std::string endtime;
  std::string chapterprice;
  std::string descriptioncolor;
  std::string dialogcolor;
  std::string enternamecolor;
  std::string selectioncolor;
  int DialogFrameHeight = 0;
};
inline void from_json(const nlohmann::json& j, BookDetailItemInfo& r) {
  StoryJson::Read(j, "bookid", r.bookid);
  StoryJson::Read(j, "bookname", r.bookname);
  StoryJson::Read(j, "bookicon", r.bookicon);
  StoryJson::Read(j, "booktype", r.booktype);
  StoryJson::Read(j, "chapterdiscription", r.chapterdiscription);
  StoryJson::Read(j, "chaptercount", r.chaptercount);
  StoryJson::Read(j, "isopen", r.isopen);
  StoryJson::Read(j, "opentime", r.opentime);
  StoryJson::Read(j, "endtime", r.endtime);
  StoryJson::Read(j, "chapterprice", r.chapterprice);
  StoryJson::Read(j, "descriptioncolor", r.descriptioncolor);
  StoryJson::Read(j, "dialogcolor", r.dialogcolor);
  StoryJson::Read(j, "enternamecolor", r.enternamecolor);
  StoryJson::Read(j, "selectioncolor", r.selectioncolor);
  StoryJson::Read(j, "DialogFrameHeight", r.DialogFrameHeight);
}

struct BookNpcInfo {
  int npc_id = 0;
  std::string npc_name;
  int npc_sex = 0;
};
inline void from_json(const nlohmann::json& j, BookNpcInfo& r) {
  StoryJson::Read(j, "npc_id", r.npc_id);
  StoryJson::Read(j, "npc_name", r.npc_name);
  StoryJson::Read(j, "npc_sex", r.npc_sex);
}

struct BookUserLogInfo {
  int bookid = 0;
  int roleid = 0;
  int clothid = 0;
  std::string role_name;
  int phonesceneid = 0;
  int phoneroleid = 0;
  int chapterid = 0;
  int dialogid = 0;
  int option = 0;
  int isfav = 0;
  std::optional<std::vector<::BookNpcInfo>> npc_detail;
};
inline void from_json(const nlohmann::json& j, BookUserLogInfo& r) {
  StoryJson::Read(j, "bookid", r.bookid);
  StoryJson::Read(j, "roleid", r.roleid);
  StoryJson::Read(j, "clothid", r.clothid);
  StoryJson::Read(j, "role_name", r.role_name);
  StoryJson::Read(j, "phonesceneid", r.phonesceneid);
  StoryJson::Read(j, "phoneroleid", r.phoneroleid);
  StoryJson::Read(j, "chapterid", r.chapterid);
  StoryJson::Read(j, "dialogid", r.dialogid);
  StoryJson::Read(j, "option", r.option);
  StoryJson::Read(j, "isfav", r.isfav);
  StoryJson::Read(j, "npc_detail", r.npc_detail);
}

struct BookDetailInfo {
  std::optional<std::vector<::BookBuyClothItemInfo>> clothearr;
  std::optional<std::vector<::BookBuyRoleItemInfo>> rolearr;
  std::shared_ptr<::BookUserLogInfo> userlog;
  std::shared_ptr<::BookDetailItemInfo> bookarr;
  std::string readcount;
};
inline void from_json(const nlohmann::json& j, BookDetailInfo& r) {
  StoryJson::Read(j, "clothearr", r.clothearr);
  StoryJson::Read(j, "rolearr", r.rolearr);
  StoryJson::Read(j, "userlog", r.userlog);
  StoryJson::Read(j, "bookarr", r.bookarr);
  StoryJson::Read(j, "readcount", r.readcount);
}

struct BookChapterInfo {
  int bookid = 0;
  int chapter = 0;
  std::string chapterName;
  std::string dsc;
  int open = 0;
  int chapterPay = 0;
  int payType = 0;
  int payAmount = 0;
  int rewardType = 0;
  int rewardAmount = 0;
};
inline void from_json(const nlohmann::json& j, BookChapterInfo& r) {
  StoryJson::Read(j, "bookid", r.bookid);
  StoryJson::Read(j, "chapter", r.chapter);
  StoryJson::Read(j, "chapterName", r.chapterName);
  StoryJson::Read(j, "dsc", r.dsc);
  StoryJson::Read(j, "open", r.open);
  StoryJson::Read(j, "chapterPay", r.chapterPay);
  StoryJson::Read(j, "payType", r.payType);
  StoryJson::Read(j, "payAmount", r.payAmount);
  StoryJson::Read(j, "rewardType", r.rewardType);
  StoryJson::Read(j, "rewardAmount", r.rewardAmount);
}

struct BookCostChapterItemInfo {
  int bookid = 0;
  int chapterid = 0;
};
inline void from_json(const nlohmann::json& j, BookCostChapterItemInfo& r) {
  StoryJson::Read(j, "bookid", r.bookid);
  StoryJson::Read(j, "chapterid", r.chapterid);
}

struct BookOptionCostItemInfo {
  int bookid = 0;
  int chapterid = 0;
  int dialogid = 0;
  int option = 0;
};
inline void from_json(const nlohmann::json& j, BookOptionCostItemInfo& r) {
  StoryJson::Read(j, "bookid", r.bookid);
  StoryJson::Read(j, "chapterid", r.chapterid);
  StoryJson::Read(j, "dialogid", r.dialogid);
  StoryJson::Read(j, "option", r.option);
}

struct BookOptionSelectInfo {
  std::optional<std::vector<std::string>> options_arr;
};
inline void from_json(const nlohmann::json& j, BookOptionSelectInfo& r) {
  StoryJson::Read(j, "options_arr", r.options_arr);
}

struct BookServerData {
};
inline void from_json(const nlohmann::json& j, BookServerData&) { StoryJson::RequireObject(j); }

struct RecommandbookInfo {
  int bookid = 0;
  std::string bookname;
  int bookshelfid = 0;
  int bookicon = 0;
  int booktype = 0;
  int isopen = 0;
  std::string opentime;
  std::string endtime;
};
inline void from_json(const nlohmann::json& j, RecommandbookInfo& r) {
  StoryJson::Read(j, "bookid", r.bookid);
  StoryJson::Read(j, "bookname", r.bookname);
  StoryJson::Read(j, "bookshelfid", r.bookshelfid);
  StoryJson::Read(j, "bookicon", r.bookicon);
  StoryJson::Read(j, "booktype", r.booktype);
  StoryJson::Read(j, "isopen", r.isopen);
  StoryJson::Read(j, "opentime", r.opentime);
  StoryJson::Read(j, "endtime", r.endtime);
}

struct GetNewRecommandbook {
  std::optional<std::vector<::RecommandbookInfo>> bookarr;
};
inline void from_json(const nlohmann::json& j, GetNewRecommandbook& r) {
  StoryJson::Read(j, "bookarr", r.bookarr);
}

struct RecommendABookList {
  int bookid = 0;
  std::string bookname;
  std::string booktype;
};
inline void from_json(const nlohmann::json& j, RecommendABookList& r) {
  StoryJson::Read(j, "bookid", r.bookid);
  StoryJson::Read(j, "bookname", r.bookname);
  StoryJson::Read(j, "booktype", r.booktype);
}

struct RecommendABookListCont {
  std::optional<std::vector<::RecommendABookList>> bookarr;
};
inline void from_json(const nlohmann::json& j, RecommendABookListCont& r) {
  StoryJson::Read(j, "bookarr", r.bookarr);
}

struct booklist {
  int id = 0;
  std::string bookname;
};
inline void from_json(const nlohmann::json& j, booklist& r) {
  StoryJson::Read(j, "id", r.id);
  StoryJson::Read(j, "bookname", r.bookname);
}

struct giftlist {
  int giftid = 0;
  std::string title;
  std::string thumb;
  std::string content;
  int original_bkey = 0;
  int original_diamond = 0;
  int bkey_qty = 0;
  int diamond_qty = 0;
  int creamsort = 0;
  int begintime = 0;
  int endtime = 0;
  std::optional<std::vector<::booklist>> booklist;
};
inline void from_json(const nlohmann::json& j, giftlist& r) {
  StoryJson::Read(j, "giftid", r.giftid);
  StoryJson::Read(j, "title", r.title);
  StoryJson::Read(j, "thumb", r.thumb);
  StoryJson::Read(j, "content", r.content);
  StoryJson::Read(j, "original_bkey", r.original_bkey);
  StoryJson::Read(j, "original_diamond", r.original_diamond);
  StoryJson::Read(j, "bkey_qty", r.bkey_qty);
  StoryJson::Read(j, "diamond_qty", r.diamond_qty);
  StoryJson::Read(j, "creamsort", r.creamsort);
  StoryJson::Read(j, "begintime", r.begintime);
  StoryJson::Read(j, "endtime", r.endtime);
  StoryJson::Read(j, "booklist", r.booklist);
}

struct GetBookGiftBag {
  int count = 0;
  int pages_total = 0;
  std::optional<std::vector<::giftlist>> giftlist;
};
inline void from_json(const nlohmann::json& j, GetBookGiftBag& r) {
  StoryJson::Read(j, "count", r.count);
  StoryJson::Read(j, "pages_total", r.pages_total);
  StoryJson::Read(j, "giftlist", r.giftlist);
}

struct Getbookgrade {
  int isgrade = 0;
  int gradecount = 0;
};
inline void from_json(const nlohmann::json& j, Getbookgrade& r) {
  StoryJson::Read(j, "isgrade", r.isgrade);
  StoryJson::Read(j, "gradecount", r.gradecount);
}

struct EmojiMsgListInfo {
  int bookid = 0;
  int dialogid = 0;
  int phiz1 = 0;
  int phiz2 = 0;
  int phiz3 = 0;
  int phiz4 = 0;
};
inline void from_json(const nlohmann::json& j, EmojiMsgListInfo& r) {
  StoryJson::Read(j, "bookid", r.bookid);
  StoryJson::Read(j, "dialogid", r.dialogid);
  StoryJson::Read(j, "phiz1", r.phiz1);
  StoryJson::Read(j, "phiz2", r.phiz2);
  StoryJson::Read(j, "phiz3", r.phiz3);
  StoryJson::Read(j, "phiz4", r.phiz4);
}

struct TicketItemInfo {
  int pid = 0;
  std::string pname;
  int price_type = 0;
  int price_count = 0;
};
inline void from_json(const nlohmann::json& j, TicketItemInfo& r) {
  StoryJson::Read(j, "pid", r.pid);
  StoryJson::Read(j, "pname", r.pname);
  StoryJson::Read(j, "price_type", r.price_type);
  StoryJson::Read(j, "price_count", r.price_count);
}

struct GetUserTickInfo {
  int isfreeticket = 0;
  int user_ticket = 0;
};
inline void from_json(const nlohmann::json& j, GetUserTickInfo& r) {
  StoryJson::Read(j, "isfreeticket", r.isfreeticket);
  StoryJson::Read(j, "user_ticket", r.user_ticket);
}

struct LuckyDrawInfo {
  int option = 0;
  int price_type = 0;
  int price_count = 0;
  int bkey = 0;
  int diamond = 0;
  int ticket = 0;
};
inline void from_json(const nlohmann::json& j, LuckyDrawInfo& r) {
  StoryJson::Read(j, "option", r.option);
  StoryJson::Read(j, "price_type", r.price_type);
  StoryJson::Read(j, "price_count", r.price_count);
  StoryJson::Read(j, "bkey", r.bkey);
  StoryJson::Read(j, "diamond", r.diamond);
  StoryJson::Read(j, "ticket", r.ticket);
}

struct FreeKeyApply {
  std::string end_time;
};
inline void from_json(const nlohmann::json& j, FreeKeyApply& r) {
  StoryJson::Read(j, "end_time", r.end_time);
}

struct DayLoginInfo {
  int bKey = 0;
  int diamond = 0;
  int rewardType = 0;
  int rewardAmount = 0;
};
inline void from_json(const nlohmann::json& j, DayLoginInfo& r) {
  StoryJson::Read(j, "bKey", r.bKey);
  StoryJson::Read(j, "diamond", r.diamond);
  StoryJson::Read(j, "rewardType", r.rewardType);
  StoryJson::Read(j, "rewardAmount", r.rewardAmount);
}

struct FreeKeyInfo {
  int bKey = 0;
  int diamond = 0;
};
inline void from_json(const nlohmann::json& j, FreeKeyInfo& r) {
  StoryJson::Read(j, "bKey", r.bKey);
  StoryJson::Read(j, "diamond", r.diamond);
}

struct UserOptionCostResultInfo {
  int bkey = 0;
  int diamond = 0;
};
inline void from_json(const nlohmann::json& j, UserOptionCostResultInfo& r) {
  StoryJson::Read(j, "bkey", r.bkey);
  StoryJson::Read(j, "diamond", r.diamond);
}

struct HiddenEggInfo {
  int bkey = 0;
  int diamond = 0;
};
inline void from_json(const nlohmann::json& j, HiddenEggInfo& r) {
  StoryJson::Read(j, "bkey", r.bkey);
  StoryJson::Read(j, "diamond", r.diamond);
}

struct NewUserEggState {
  int is_end = 0;
};
inline void from_json(const nlohmann::json& j, NewUserEggState& r) {
  StoryJson::Read(j, "is_end", r.is_end);
}

struct NewUserEggInfo {
  int diamond = 0;
  int bkey = 0;
  int add = 0;
  int is_end = 0;
};
inline void from_json(const nlohmann::json& j, NewUserEggInfo& r) {
  StoryJson::Read(j, "diamond", r.diamond);
  StoryJson::Read(j, "bkey", r.bkey);
  StoryJson::Read(j, "add", r.add);
  StoryJson::Read(j, "is_end", r.is_end);
}

struct ChoicesClothResultInfo {
  int bkey = 0;
  int diamond = 0;
};
inline void from_json(const nlohmann::json& j, ChoicesClothResultInfo& r) {
  StoryJson::Read(j, "bkey", r.bkey);
  StoryJson::Read(j, "diamond", r.diamond);
}

struct ResetBookOrChapterResultInfo {
  int bkey = 0;
  int diamond = 0;
};
inline void from_json(const nlohmann::json& j, ResetBookOrChapterResultInfo& r) {
  StoryJson::Read(j, "bkey", r.bkey);
  StoryJson::Read(j, "diamond", r.diamond);
}

struct SetProgressResultInfo {
  int bkey = 0;
  int diamond = 0;
  int rewardtype = 0;
  int rewardamount = 0;
};
inline void from_json(const nlohmann::json& j, SetProgressResultInfo& r) {
  StoryJson::Read(j, "bkey", r.bkey);
  StoryJson::Read(j, "diamond", r.diamond);
  StoryJson::Read(j, "rewardtype", r.rewardtype);
  StoryJson::Read(j, "rewardamount", r.rewardamount);
}

struct BuyChapterResultInfo {
  int bkey = 0;
  int diamond = 0;
};
inline void from_json(const nlohmann::json& j, BuyChapterResultInfo& r) {
  StoryJson::Read(j, "bkey", r.bkey);
  StoryJson::Read(j, "diamond", r.diamond);
}

struct ClearRecordResultInfo {
  int bkey = 0;
  int diamond = 0;
};
inline void from_json(const nlohmann::json& j, ClearRecordResultInfo& r) {
  StoryJson::Read(j, "bkey", r.bkey);
  StoryJson::Read(j, "diamond", r.diamond);
}

struct GetAdsRewardResultInfo {
  int bkey = 0;
  int diamond = 0;
};
inline void from_json(const nlohmann::json& j, GetAdsRewardResultInfo& r) {
  StoryJson::Read(j, "bkey", r.bkey);
  StoryJson::Read(j, "diamond", r.diamond);
}

struct OldUserRewardInfo {
  int bkey = 0;
  int diamond = 0;
};
inline void from_json(const nlohmann::json& j, OldUserRewardInfo& r) {
  StoryJson::Read(j, "bkey", r.bkey);
  StoryJson::Read(j, "diamond", r.diamond);
}

struct ShareAwardInfo {
  int bkey = 0;
  int diamond = 0;
  int ticket = 0;
};
inline void from_json(const nlohmann::json& j, ShareAwardInfo& r) {
  StoryJson::Read(j, "bkey", r.bkey);
  StoryJson::Read(j, "diamond", r.diamond);
  StoryJson::Read(j, "ticket", r.ticket);
}

struct EmailGetAwardInfo {
  int diamond = 0;
  int bkey = 0;
  int ticket = 0;
};
inline void from_json(const nlohmann::json& j, EmailGetAwardInfo& r) {
  StoryJson::Read(j, "diamond", r.diamond);
  StoryJson::Read(j, "bkey", r.bkey);
  StoryJson::Read(j, "ticket", r.ticket);
}

struct ReceiveInviteResult {
  int bkey = 0;
  int diamond = 0;
  int bookid = 0;
};
inline void from_json(const nlohmann::json& j, ReceiveInviteResult& r) {
  StoryJson::Read(j, "bkey", r.bkey);
  StoryJson::Read(j, "diamond", r.diamond);
  StoryJson::Read(j, "bookid", r.bookid);
}

struct Achievetaskprice {
  int bkey = 0;
  int diamond = 0;
  int ticket = 0;
};
inline void from_json(const nlohmann::json& j, Achievetaskprice& r) {
  StoryJson::Read(j, "bkey", r.bkey);
  StoryJson::Read(j, "diamond", r.diamond);
  StoryJson::Read(j, "ticket", r.ticket);
}

struct Achieveallmsgprice {
  int bkey = 0;
  int diamond = 0;
  int ticket = 0;
};
inline void from_json(const nlohmann::json& j, Achieveallmsgprice& r) {
  StoryJson::Read(j, "bkey", r.bkey);
  StoryJson::Read(j, "diamond", r.diamond);
  StoryJson::Read(j, "ticket", r.ticket);
}

struct Getvipcardreceive {
  int bkey = 0;
  int diamond = 0;
};
inline void from_json(const nlohmann::json& j, Getvipcardreceive& r) {
  StoryJson::Read(j, "bkey", r.bkey);
  StoryJson::Read(j, "diamond", r.diamond);
}

struct RewardShowData {
  engine::Vector3 StartPos;
  engine::Vector3 TargetPos;
  bool IsInputPos = true;
  int KeyNum = 0;
  int DiamondNum = 0;
  int TicketNum = 0;
  int Type = 0;
};
inline void from_json(const nlohmann::json& j, RewardShowData& r) {
  StoryJson::Read(j, "StartPos", r.StartPos);
  StoryJson::Read(j, "TargetPos", r.TargetPos);
  StoryJson::Read(j, "IsInputPos", r.IsInputPos);
  StoryJson::Read(j, "KeyNum", r.KeyNum);
  StoryJson::Read(j, "DiamondNum", r.DiamondNum);
  StoryJson::Read(j, "TicketNum", r.TicketNum);
  StoryJson::Read(j, "Type", r.Type);
}

struct replyarrInfo {
  int replyid = 0;
  int discussid = 0;
  std::string content;
  std::string createtime;
};
inline void from_json(const nlohmann::json& j, replyarrInfo& r) {
  StoryJson::Read(j, "replyid", r.replyid);
  StoryJson::Read(j, "discussid", r.discussid);
  StoryJson::Read(j, "content", r.content);
  StoryJson::Read(j, "createtime", r.createtime);
}

struct ChapterCommentItemInfo {
  int discussid = 0;
  std::string nickname;
  std::string createtime;
  std::string content;
  int bestests = 0;
  int noagree = 0;
  int discusstype = 0;
  std::optional<std::vector<::replyarrInfo>> replyarr;
};
inline void from_json(const nlohmann::json& j, ChapterCommentItemInfo& r) {
  StoryJson::Read(j, "discussid", r.discussid);
  StoryJson::Read(j, "nickname", r.nickname);
  StoryJson::Read(j, "createtime", r.createtime);
  StoryJson::Read(j, "content", r.content);
  StoryJson::Read(j, "bestests", r.bestests);
  StoryJson::Read(j, "noagree", r.noagree);
  StoryJson::Read(j, "discusstype", r.discusstype);
  StoryJson::Read(j, "replyarr", r.replyarr);
}

struct CommentBackInfo {
  int replyid = 0;
  std::string nickname;
  std::string createtime;
  std::string content;
  int bestests = 0;
  int noagree = 0;
  int discusstype = 0;
};
inline void from_json(const nlohmann::json& j, CommentBackInfo& r) {
  StoryJson::Read(j, "replyid", r.replyid);
  StoryJson::Read(j, "nickname", r.nickname);
  StoryJson::Read(j, "createtime", r.createtime);
  StoryJson::Read(j, "content", r.content);
  StoryJson::Read(j, "bestests", r.bestests);
  StoryJson::Read(j, "noagree", r.noagree);
  StoryJson::Read(j, "discusstype", r.discusstype);
}

struct DiscussCommentResultInfo {
  int discussid = 0;
};
inline void from_json(const nlohmann::json& j, DiscussCommentResultInfo& r) {
  StoryJson::Read(j, "discussid", r.discussid);
}

struct SendCommentResultCont {
  std::shared_ptr<::ChapterCommentItemInfo> msgarr;
};
inline void from_json(const nlohmann::json& j, SendCommentResultCont& r) {
  StoryJson::Read(j, "msgarr", r.msgarr);
}

struct replay {
  int replyid = 0;
  int commentid = 0;
  int uid = 0;
  std::string username;
  std::string face;
  int to_uid = 0;
  std::string to_username;
  std::string to_face;
  std::string content;
};
inline void from_json(const nlohmann::json& j, replay& r) {
  StoryJson::Read(j, "replyid", r.replyid);
  StoryJson::Read(j, "commentid", r.commentid);
  StoryJson::Read(j, "uid", r.uid);
  StoryJson::Read(j, "username", r.username);
  StoryJson::Read(j, "face", r.face);
  StoryJson::Read(j, "to_uid", r.to_uid);
  StoryJson::Read(j, "to_username", r.to_username);
  StoryJson::Read(j, "to_face", r.to_face);
  StoryJson::Read(j, "content", r.content);
}

struct commentlist {
  int commentid = 0;
  int uid = 0;
  std::string username;
  std::string face;
  std::string content;
  int bestests = 0;
  int replies = 0;
  std::string ctime;
  int is_praise = 0;
  int is_vip = 0;
  std::shared_ptr<::replay> replay;
};
inline void from_json(const nlohmann::json& j, commentlist& r) {
  StoryJson::Read(j, "commentid", r.commentid);
  StoryJson::Read(j, "uid", r.uid);
  StoryJson::Read(j, "username", r.username);
  StoryJson::Read(j, "face", r.face);
  StoryJson::Read(j, "content", r.content);
  StoryJson::Read(j, "bestests", r.bestests);
  StoryJson::Read(j, "replies", r.replies);
  StoryJson::Read(j, "ctime", r.ctime);
  StoryJson::Read(j, "is_praise", r.is_praise);
  StoryJson::Read(j, "is_vip", r.is_vip);
  StoryJson::Read(j, "replay", r.replay);
}

struct Getcomment {
  int count = 0;
  int pages_total = 0;
  std::optional<std::vector<::commentlist>> commentlist;
};
inline void from_json(const nlohmann::json& j, Getcomment& r) {
  StoryJson::Read(j, "count", r.count);
  StoryJson::Read(j, "pages_total", r.pages_total);
  StoryJson::Read(j, "commentlist", r.commentlist);
}

struct commentlists {
  int replyid = 0;
  int commentid = 0;
  int uid = 0;
  std::string username;
  std::string face;
  int to_uid = 0;
  std::string to_username;
  std::string to_face;
  std::string content;
  int bestests = 0;
  std::string ctime;
  int is_praise = 0;
};
inline void from_json(const nlohmann::json& j, commentlists& r) {
  StoryJson::Read(j, "replyid", r.replyid);
  StoryJson::Read(j, "commentid", r.commentid);
  StoryJson::Read(j, "uid", r.uid);
  StoryJson::Read(j, "username", r.username);
  StoryJson::Read(j, "face", r.face);
  StoryJson::Read(j, "to_uid", r.to_uid);
  StoryJson::Read(j, "to_username", r.to_username);
  StoryJson::Read(j, "to_face", r.to_face);
  StoryJson::Read(j, "content", r.content);
  StoryJson::Read(j, "bestests", r.bestests);
  StoryJson::Read(j, "ctime", r.ctime);
  StoryJson::Read(j, "is_praise", r.is_praise);
}

struct Getcommentreplay {
  int count = 0;
  int pages_total = 0;
  std::optional<std::vector<::commentlists>> commentlist;
};
inline void from_json(const nlohmann::json& j, Getcommentreplay& r) {
  StoryJson::Read(j, "count", r.count);
  StoryJson::Read(j, "pages_total", r.pages_total);
  StoryJson::Read(j, "commentlist", r.commentlist);
}

struct EmailItemInfo {
  int msgid = 0;
  std::string title;
  std::string content;
  std::string createtime;
  int status = 0;
  int msg_type = 0;
  int isprice = 0;
  int price_bkey = 0;
  int price_diamond = 0;
  int price_ticket = 0;
  int price_status = 0;
  std::string email_pic;
  std::string email_url;
};
inline void from_json(const nlohmann::json& j, EmailItemInfo& r) {
  StoryJson::Read(j, "msgid", r.msgid);
  StoryJson::Read(j, "title", r.title);
  StoryJson::Read(j, "content", r.content);
  StoryJson::Read(j, "createtime", r.createtime);
  StoryJson::Read(j, "status", r.status);
  StoryJson::Read(j, "msg_type", r.msg_type);
  StoryJson::Read(j, "isprice", r.isprice);
  StoryJson::Read(j, "price_bkey", r.price_bkey);
  StoryJson::Read(j, "price_diamond", r.price_diamond);
  StoryJson::Read(j, "price_ticket", r.price_ticket);
  StoryJson::Read(j, "price_status", r.price_status);
  StoryJson::Read(j, "email_pic", r.email_pic);
  StoryJson::Read(j, "email_url", r.email_url);
}

struct EmailListCont {
  int sysarr_count = 0;
  int pages_total = 0;
  int unreadcount = 0;
  std::optional<std::vector<::EmailItemInfo>> sysarr;
};
inline void from_json(const nlohmann::json& j, EmailListCont& r) {
  StoryJson::Read(j, "sysarr_count", r.sysarr_count);
  StoryJson::Read(j, "pages_total", r.pages_total);
  StoryJson::Read(j, "unreadcount", r.unreadcount);
  StoryJson::Read(j, "sysarr", r.sysarr);
}

struct ReadEmaillList {
  int msgid = 0;
  std::string title;
  std::string content;
  std::string createtime;
  int status = 0;
  int msg_type = 0;
  int isprice = 0;
  int price_bkey = 0;
  int price_diamond = 0;
  int price_ticket = 0;
  int price_status = 0;
  std::string email_pic;
  std::string email_url;
  std::string sign_name;
  std::string sign_url;
  std::string button_name;
};
inline void from_json(const nlohmann::json& j, ReadEmaillList& r) {
  StoryJson::Read(j, "msgid", r.msgid);
  StoryJson::Read(j, "title", r.title);
  StoryJson::Read(j, "content", r.content);
  StoryJson::Read(j, "createtime", r.createtime);
  StoryJson::Read(j, "status", r.status);
  StoryJson::Read(j, "msg_type", r.msg_type);
  StoryJson::Read(j, "isprice", r.isprice);
  StoryJson::Read(j, "price_bkey", r.price_bkey);
  StoryJson::Read(j, "price_diamond", r.price_diamond);
  StoryJson::Read(j, "price_ticket", r.price_ticket);
  StoryJson::Read(j, "price_status", r.price_status);
  StoryJson::Read(j, "email_pic", r.email_pic);
  StoryJson::Read(j, "email_url", r.email_url);
  StoryJson::Read(j, "sign_name", r.sign_name);
  StoryJson::Read(j, "sign_url", r.sign_url);
  StoryJson::Read(j, "button_name", r.button_name);
}

struct NewInfoList {
  int newid = 0;
  std::string title;
  std::string thumb;
  std::string thumb_details;
  std::string content;
  std::string author;
  std::string createtime;
  int story_type = 0;
  std::string story_value;
  int articletype = 0;
  int is_read = 0;
  int is_bestests = 0;
  std::string sign_name;
  std::string sign_url;
  std::string button_name;
  int com_total = 0;
};
inline void from_json(const nlohmann::json& j, NewInfoList& r) {
  StoryJson::Read(j, "newid", r.newid);
  StoryJson::Read(j, "title", r.title);
  StoryJson::Read(j, "thumb", r.thumb);
  StoryJson::Read(j, "thumb_details", r.thumb_details);
  StoryJson::Read(j, "content", r.content);
  StoryJson::Read(j, "author", r.author);
  StoryJson::Read(j, "createtime", r.createtime);
  StoryJson::Read(j, "story_type", r.story_type);
  StoryJson::Read(j, "story_value", r.story_value);
  StoryJson::Read(j, "articletype", r.articletype);
  StoryJson::Read(j, "is_read", r.is_read);
  StoryJson::Read(j, "is_bestests", r.is_bestests);
  StoryJson::Read(j, "sign_name", r.sign_name);
  StoryJson::Read(j, "sign_url", r.sign_url);
  StoryJson::Read(j, "button_name", r.button_name);
  StoryJson::Read(j, "com_total", r.com_total);
}

struct NewInfoCont {
  int count = 0;
  int unread = 0;
  int pages_total = 0;
  std::optional<std::vector<::NewInfoList>> newlist;
};
inline void from_json(const nlohmann::json& j, NewInfoCont& r) {
  StoryJson::Read(j, "count", r.count);
  StoryJson::Read(j, "unread", r.unread);
  StoryJson::Read(j, "pages_total", r.pages_total);
  StoryJson::Read(j, "newlist", r.newlist);
}

struct InviteItemInfo {
  int invite_id = 0;
  int type = 0;
  int rewarddiamonds = 0;
  int rewardkey = 0;
  int rewardweek = 0;
  int param = 0;
  int icon = 0;
  int is_receive = 0;
  std::string taskddescribe;
  int sort = 0;
};
inline void from_json(const nlohmann::json& j, InviteItemInfo& r) {
  StoryJson::Read(j, "invite_id", r.invite_id);
  StoryJson::Read(j, "type", r.type);
  StoryJson::Read(j, "rewarddiamonds", r.rewarddiamonds);
  StoryJson::Read(j, "rewardkey", r.rewardkey);
  StoryJson::Read(j, "rewardweek", r.rewardweek);
  StoryJson::Read(j, "param", r.param);
  StoryJson::Read(j, "icon", r.icon);
  StoryJson::Read(j, "is_receive", r.is_receive);
  StoryJson::Read(j, "taskddescribe", r.taskddescribe);
  StoryJson::Read(j, "sort", r.sort);
}

struct InviteUserInfo {
  std::string codes;
  int exchange_invite = 0;
  int newuser_invite = 0;
};
inline void from_json(const nlohmann::json& j, InviteUserInfo& r) {
  StoryJson::Read(j, "codes", r.codes);
  StoryJson::Read(j, "exchange_invite", r.exchange_invite);
  StoryJson::Read(j, "newuser_invite", r.newuser_invite);
}

struct InviteListInfo {
  std::shared_ptr<::InviteUserInfo> user_info;
  std::optional<std::vector<::InviteItemInfo>> inviteList;
};
inline void from_json(const nlohmann::json& j, InviteListInfo& r) {
  StoryJson::Read(j, "user_info", r.user_info);
  StoryJson::Read(j, "inviteList", r.inviteList);
}

struct taskarr {
  int id = 0;
  std::string task_name;
  int bkey_qty = 0;
  int diamond_qty = 0;
  int star_qty = 0;
  std::string remark;
  int gold = 0;
  int finished_times = 0;
  int task_status = 0;
};
inline void from_json(const nlohmann::json& j, taskarr& r) {
  StoryJson::Read(j, "id", r.id);
  StoryJson::Read(j, "task_name", r.task_name);
  StoryJson::Read(j, "bkey_qty", r.bkey_qty);
  StoryJson::Read(j, "diamond_qty", r.diamond_qty);
  StoryJson::Read(j, "star_qty", r.star_qty);
  StoryJson::Read(j, "remark", r.remark);
  StoryJson::Read(j, "gold", r.gold);
  StoryJson::Read(j, "finished_times", r.finished_times);
  StoryJson::Read(j, "task_status", r.task_status);
}

struct Getusertask {
  int box_status = 0;
  std::optional<std::vector<::taskarr>> taskarr;
  std::string userstar;
  std::optional<std::vector<int>> boxarr;
  std::optional<std::vector<int>> open_boxarr;
};
inline void from_json(const nlohmann::json& j, Getusertask& r) {
  StoryJson::Read(j, "box_status", r.box_status);
  StoryJson::Read(j, "taskarr", r.taskarr);
  StoryJson::Read(j, "userstar", r.userstar);
  StoryJson::Read(j, "boxarr", r.boxarr);
  StoryJson::Read(j, "open_boxarr", r.open_boxarr);
}

struct boxarr {
  int box_id = 0;
  int star_count = 0;
  int bkey_qty = 0;
  int diamond_qty = 0;
};
inline void from_json(const nlohmann::json& j, boxarr& r) {
  StoryJson::Read(j, "box_id", r.box_id);
  StoryJson::Read(j, "star_count", r.star_count);
  StoryJson::Read(j, "bkey_qty", r.bkey_qty);
  StoryJson::Read(j, "diamond_qty", r.diamond_qty);
}

struct Getboxlist {
  std::optional<std::vector<::boxarr>> boxarr;
};
inline void from_json(const nlohmann::json& j, Getboxlist& r) {
  StoryJson::Read(j, "boxarr", r.boxarr);
}

struct vipinfo {
  int get_bkey_qty = 0;
  int get_diamond_qty = 0;
  int day_bkey_qty = 0;
  int day_diamond_qty = 0;
  int mallid = 0;
  std::string account;
  std::string original_account;
  int add_rate = 0;
  int day = 0;
};
inline void from_json(const nlohmann::json& j, vipinfo& r) {
  StoryJson::Read(j, "get_bkey_qty", r.get_bkey_qty);
  StoryJson::Read(j, "get_diamond_qty", r.get_diamond_qty);
  StoryJson::Read(j, "day_bkey_qty", r.day_bkey_qty);
  StoryJson::Read(j, "day_diamond_qty", r.day_diamond_qty);
  StoryJson::Read(j, "mallid", r.mallid);
  StoryJson::Read(j, "account", r.account);
  StoryJson::Read(j, "original_account", r.original_account);
  StoryJson::Read(j, "add_rate", r.add_rate);
  StoryJson::Read(j, "day", r.day);
}

struct GetBulletinBoard {
  int end_time = 0;
};
inline void from_json(const nlohmann::json& j, GetBulletinBoard& r) {
  StoryJson::Read(j, "end_time", r.end_time);
}

struct PackageItemInfo {
  int id = 0;
  std::string price;
  int bkey_qty = 0;
  int diamond_qty = 0;
  int ticket_qty = 0;
  int pricetype = 0;
  std::string productName;
  std::string GamePriceName;
  std::string DiscountName;
  int IconID = 0;
};
inline void from_json(const nlohmann::json& j, PackageItemInfo& r) {
  StoryJson::Read(j, "id", r.id);
  StoryJson::Read(j, "price", r.price);
  StoryJson::Read(j, "bkey_qty", r.bkey_qty);
  StoryJson::Read(j, "diamond_qty", r.diamond_qty);
  StoryJson::Read(j, "ticket_qty", r.ticket_qty);
  StoryJson::Read(j, "pricetype", r.pricetype);
  StoryJson::Read(j, "productName", r.productName);
  StoryJson::Read(j, "GamePriceName", r.GamePriceName);
  StoryJson::Read(j, "DiscountName", r.DiscountName);
  StoryJson::Read(j, "IconID", r.IconID);
}

struct ShopItemInfo {
  int id = 0;
  std::string price;
  int count = 0;
  int pricetype = 0;
  std::string productName;
  std::string GamePriceName;
  std::string DiscountName;
  int IconID = 0;
};
inline void from_json(const nlohmann::json& j, ShopItemInfo& r) {
  StoryJson::Read(j, "id", r.id);
  StoryJson::Read(j, "price", r.price);
  StoryJson::Read(j, "count", r.count);
  StoryJson::Read(j, "pricetype", r.pricetype);
  StoryJson::Read(j, "productName", r.productName);
  StoryJson::Read(j, "GamePriceName", r.GamePriceName);
  StoryJson::Read(j, "DiscountName", r.DiscountName);
  StoryJson::Read(j, "IconID", r.IconID);
}

struct ShopListCont {
  std::optional<std::vector<::ShopItemInfo>> bkeyarr;
  std::optional<std::vector<::ShopItemInfo>> diamondarr;
  std::optional<std::vector<::ShopItemInfo>> ticketarr;
  std::optional<std::vector<::PackageItemInfo>> packagearr;
};
inline void from_json(const nlohmann::json& j, ShopListCont& r) {
  StoryJson::Read(j, "bkeyarr", r.bkeyarr);
  StoryJson::Read(j, "diamondarr", r.diamondarr);
  StoryJson::Read(j, "ticketarr", r.ticketarr);
  StoryJson::Read(j, "packagearr", r.packagearr);
}

struct OrderFormInfo {
  int paytype = 0;
  std::string account;
  int paycount = 0;
  std::string payment_name;
  std::string recharge_no;
  std::string notify_url;
  std::string sign;
};
inline void from_json(const nlohmann::json& j, OrderFormInfo& r) {
  StoryJson::Read(j, "paytype", r.paytype);
  StoryJson::Read(j, "account", r.account);
  StoryJson::Read(j, "paycount", r.paycount);
  StoryJson::Read(j, "payment_name", r.payment_name);
  StoryJson::Read(j, "recharge_no", r.recharge_no);
  StoryJson::Read(j, "notify_url", r.notify_url);
  StoryJson::Read(j, "sign", r.sign);
}

struct OrderFormSubmitResultInfo {
  int bkey = 0;
  int diamond = 0;
  int ticket = 0;
  std::string google_orderid;
};
inline void from_json(const nlohmann::json& j, OrderFormSubmitResultInfo& r) {
  StoryJson::Read(j, "bkey", r.bkey);
  StoryJson::Read(j, "diamond", r.diamond);
  StoryJson::Read(j, "ticket", r.ticket);
  StoryJson::Read(j, "google_orderid", r.google_orderid);
}

struct HwBuyResultInfo {
  int bkey = 0;
  int diamond = 0;
};
inline void from_json(const nlohmann::json& j, HwBuyResultInfo& r) {
  StoryJson::Read(j, "bkey", r.bkey);
  StoryJson::Read(j, "diamond", r.diamond);
}

struct package {
  int id = 0;
  std::string price;
  std::string old_price;
  int bkey_qty = 0;
  int diamond_qty = 0;
  int tickey_qty = 0;
  int pricetype = 0;
  std::string productName;
  std::string GamePriceName;
  std::string DiscountName;
  int IconID = 0;
  std::string activity_start;
  std::string activity_end;
};
inline void from_json(const nlohmann::json& j, package& r) {
  StoryJson::Read(j, "id", r.id);
  StoryJson::Read(j, "price", r.price);
  StoryJson::Read(j, "old_price", r.old_price);
  StoryJson::Read(j, "bkey_qty", r.bkey_qty);
  StoryJson::Read(j, "diamond_qty", r.diamond_qty);
  StoryJson::Read(j, "tickey_qty", r.tickey_qty);
  StoryJson::Read(j, "pricetype", r.pricetype);
  StoryJson::Read(j, "productName", r.productName);
  StoryJson::Read(j, "GamePriceName", r.GamePriceName);
  StoryJson::Read(j, "DiscountName", r.DiscountName);
  StoryJson::Read(j, "IconID", r.IconID);
  StoryJson::Read(j, "activity_start", r.activity_start);
  StoryJson::Read(j, "activity_end", r.activity_end);
}

struct Getuserpackage {
  std::optional<std::vector<::package>> package;
};
inline void from_json(const nlohmann::json& j, Getuserpackage& r) {
  StoryJson::Read(j, "package", r.package);
}

struct Getuserpaymallid {
  std::optional<std::vector<int>> mallarr;
};
inline void from_json(const nlohmann::json& j, Getuserpaymallid& r) {
  StoryJson::Read(j, "mallarr", r.mallarr);
}

struct BuyItemResult {
  int love = 0;
  int diamond = 0;
  int shop_id = 0;
};
inline void from_json(const nlohmann::json& j, BuyItemResult& r) {
  StoryJson::Read(j, "love", r.love);
  StoryJson::Read(j, "diamond", r.diamond);
  StoryJson::Read(j, "shop_id", r.shop_id);
}

struct GoodsInfo {
  int diamond = 0;
  int love = 0;
};
inline void from_json(const nlohmann::json& j, GoodsInfo& r) {
  StoryJson::Read(j, "diamond", r.diamond);
  StoryJson::Read(j, "love", r.love);
}

struct CatRobotInfo {
  int shop_id = 0;
  int begintime = 0;
  int endtime = 0;
  int utime = 0;
  int time = 0;
};
inline void from_json(const nlohmann::json& j, CatRobotInfo& r) {
  StoryJson::Read(j, "shop_id", r.shop_id);
  StoryJson::Read(j, "begintime", r.begintime);
  StoryJson::Read(j, "endtime", r.endtime);
  StoryJson::Read(j, "utime", r.utime);
  StoryJson::Read(j, "time", r.time);
}

struct adoptchange {
  int pid = 0;
  int change_status = 0;
  int intimacy = 0;
  int intimacy_new = 0;
  int story_new = 0;
  int love = 0;
  int diamond = 0;
};
inline void from_json(const nlohmann::json& j, adoptchange& r) {
  StoryJson::Read(j, "pid", r.pid);
  StoryJson::Read(j, "change_status", r.change_status);
  StoryJson::Read(j, "intimacy", r.intimacy);
  StoryJson::Read(j, "intimacy_new", r.intimacy_new);
  StoryJson::Read(j, "story_new", r.story_new);
  StoryJson::Read(j, "love", r.love);
  StoryJson::Read(j, "diamond", r.diamond);
}

struct firstgift {
  int id = 0;
  int shop_id = 0;
  int link_id = 0;
  int count = 0;
  int weight = 0;
  std::string place;
  std::string remark;
};
inline void from_json(const nlohmann::json& j, firstgift& r) {
  StoryJson::Read(j, "id", r.id);
  StoryJson::Read(j, "shop_id", r.shop_id);
  StoryJson::Read(j, "link_id", r.link_id);
  StoryJson::Read(j, "count", r.count);
  StoryJson::Read(j, "weight", r.weight);
  StoryJson::Read(j, "place", r.place);
  StoryJson::Read(j, "remark", r.remark);
}

struct firstpetarr {
  int pid = 0;
  int shop_id = 0;
  std::string place;
  int decorations_id = 0;
  int food_id = 0;
  std::string create_time;
  std::string plan_time;
};
inline void from_json(const nlohmann::json& j, firstpetarr& r) {
  StoryJson::Read(j, "pid", r.pid);
  StoryJson::Read(j, "shop_id", r.shop_id);
  StoryJson::Read(j, "place", r.place);
  StoryJson::Read(j, "decorations_id", r.decorations_id);
  StoryJson::Read(j, "food_id", r.food_id);
  StoryJson::Read(j, "create_time", r.create_time);
  StoryJson::Read(j, "plan_time", r.plan_time);
}

struct packarr {
  int id = 0;
  int pay_type = 0;
  int link_id = 0;
  int shop_id = 0;
  int count = 0;
  std::string place;
  int weight = 0;
  std::string remark;
};
inline void from_json(const nlohmann::json& j, packarr& r) {
  StoryJson::Read(j, "id", r.id);
  StoryJson::Read(j, "pay_type", r.pay_type);
  StoryJson::Read(j, "link_id", r.link_id);
  StoryJson::Read(j, "shop_id", r.shop_id);
  StoryJson::Read(j, "count", r.count);
  StoryJson::Read(j, "place", r.place);
  StoryJson::Read(j, "weight", r.weight);
  StoryJson::Read(j, "remark", r.remark);
}

struct usermoney {
  int love = 0;
  int diamond = 0;
  int otherfood = 0;
  int usergift_status = 0;
};
inline void from_json(const nlohmann::json& j, usermoney& r) {
  StoryJson::Read(j, "love", r.love);
  StoryJson::Read(j, "diamond", r.diamond);
  StoryJson::Read(j, "otherfood", r.otherfood);
  StoryJson::Read(j, "usergift_status", r.usergift_status);
}

struct SceneInfo {
  std::optional<std::vector<::packarr>> packarr;
  std::optional<std::vector<::firstpetarr>> firstpetarr;
  std::shared_ptr<::firstgift> firstgift;
  std::shared_ptr<::usermoney> usermoney;
  std::optional<std::vector<::adoptchange>> adopt_change;
  std::optional<std::vector<::CatRobotInfo>> robot;
};
inline void from_json(const nlohmann::json& j, SceneInfo& r) {
  StoryJson::Read(j, "packarr", r.packarr);
  StoryJson::Read(j, "firstpetarr", r.firstpetarr);
  StoryJson::Read(j, "firstgift", r.firstgift);
  StoryJson::Read(j, "usermoney", r.usermoney);
  StoryJson::Read(j, "adopt_change", r.adopt_change);
  StoryJson::Read(j, "robot", r.robot);
}

struct DecorationBagItem {
  int id = 0;
  int link_id = 0;
  std::string option_name;
  int isUsed = 0;
  std::string remark;
  std::string place;
  int shop_id = 0;
};
inline void from_json(const nlohmann::json& j, DecorationBagItem& r) {
  StoryJson::Read(j, "id", r.id);
  StoryJson::Read(j, "link_id", r.link_id);
  StoryJson::Read(j, "option_name", r.option_name);
  StoryJson::Read(j, "isUsed", r.isUsed);
  StoryJson::Read(j, "remark", r.remark);
  StoryJson::Read(j, "place", r.place);
  StoryJson::Read(j, "shop_id", r.shop_id);
}

struct FoodBagItem {
  int id = 0;
  int link_id = 0;
  std::string option_name;
  int count = 0;
  int weight = 0;
  int isUsed = 0;
  std::string remark;
  int shop_id = 0;
};
inline void from_json(const nlohmann::json& j, FoodBagItem& r) {
  StoryJson::Read(j, "id", r.id);
  StoryJson::Read(j, "link_id", r.link_id);
  StoryJson::Read(j, "option_name", r.option_name);
  StoryJson::Read(j, "count", r.count);
  StoryJson::Read(j, "weight", r.weight);
  StoryJson::Read(j, "isUsed", r.isUsed);
  StoryJson::Read(j, "remark", r.remark);
  StoryJson::Read(j, "shop_id", r.shop_id);
}

struct BagInfo {
  std::optional<std::vector<::FoodBagItem>> foodpack;
  std::optional<std::vector<::DecorationBagItem>> decorationspack;
  std::optional<std::vector<::CatRobotInfo>> robot;
};
inline void from_json(const nlohmann::json& j, BagInfo& r) {
  StoryJson::Read(j, "foodpack", r.foodpack);
  StoryJson::Read(j, "decorationspack", r.decorationspack);
  StoryJson::Read(j, "robot", r.robot);
}

struct CatServerData {
};
inline void from_json(const nlohmann::json& j, CatServerData&) { StoryJson::RequireObject(j); }

struct yard_data {
  int id = 0;
  std::string yard_name;
  int diamond_qty = 0;
  int max_pet = 0;
  std::string remark;
};
inline void from_json(const nlohmann::json& j, yard_data& r) {
  StoryJson::Read(j, "id", r.id);
  StoryJson::Read(j, "yard_name", r.yard_name);
  StoryJson::Read(j, "diamond_qty", r.diamond_qty);
  StoryJson::Read(j, "max_pet", r.max_pet);
  StoryJson::Read(j, "remark", r.remark);
}

struct yard_next_data {
  int id = 0;
  std::string yard_name;
  int diamond_qty = 0;
  int space_qty = 0;
  int pet_qty = 0;
  std::string remark;
};
inline void from_json(const nlohmann::json& j, yard_next_data& r) {
  StoryJson::Read(j, "id", r.id);
  StoryJson::Read(j, "yard_name", r.yard_name);
  StoryJson::Read(j, "diamond_qty", r.diamond_qty);
  StoryJson::Read(j, "space_qty", r.space_qty);
  StoryJson::Read(j, "pet_qty", r.pet_qty);
  StoryJson::Read(j, "remark", r.remark);
}

struct YardInfo {
  std::shared_ptr<::yard_data> yard_data;
  std::shared_ptr<::yard_next_data> yard_next_data;
};
inline void from_json(const nlohmann::json& j, YardInfo& r) {
  StoryJson::Read(j, "yard_data", r.yard_data);
  StoryJson::Read(j, "yard_next_data", r.yard_next_data);
}

struct Getadoptpetpetarr {
  int id = 0;
  std::string pet_name;
  std::string personality;
  std::string appearance;
  int level = 0;
  int intimacy = 0;
  int headres = 0;
  std::string remark;
  int adopt_status = 0;
  int end_time = 0;
  int stay_time = 0;
  int fid = 0;
  int love = 0;
  int diamond = 0;
};
inline void from_json(const nlohmann::json& j, Getadoptpetpetarr& r) {
  StoryJson::Read(j, "id", r.id);
  StoryJson::Read(j, "pet_name", r.pet_name);
  StoryJson::Read(j, "personality", r.personality);
  StoryJson::Read(j, "appearance", r.appearance);
  StoryJson::Read(j, "level", r.level);
  StoryJson::Read(j, "intimacy", r.intimacy);
  StoryJson::Read(j, "headres", r.headres);
  StoryJson::Read(j, "remark", r.remark);
  StoryJson::Read(j, "adopt_status", r.adopt_status);
  StoryJson::Read(j, "end_time", r.end_time);
  StoryJson::Read(j, "stay_time", r.stay_time);
  StoryJson::Read(j, "fid", r.fid);
  StoryJson::Read(j, "love", r.love);
  StoryJson::Read(j, "diamond", r.diamond);
}

struct Getadoptpet {
  int max_pet = 0;
  int gold_pet = 0;
  std::string level_next_str;
  std::optional<std::vector<::Getadoptpetpetarr>> petarr;
};
inline void from_json(const nlohmann::json& j, Getadoptpet& r) {
  StoryJson::Read(j, "max_pet", r.max_pet);
  StoryJson::Read(j, "gold_pet", r.gold_pet);
  StoryJson::Read(j, "level_next_str", r.level_next_str);
  StoryJson::Read(j, "petarr", r.petarr);
}

struct petarr {
  int id = 0;
  std::string pet_name;
  std::string personality;
  int level = 0;
  int diamond_qty = 0;
  int headres = 0;
  std::string remark;
  int lockstatus = 0;
  std::string lasttime;
  int isfit = 0;
  int nofitseason = 0;
};
inline void from_json(const nlohmann::json& j, petarr& r) {
  StoryJson::Read(j, "id", r.id);
  StoryJson::Read(j, "pet_name", r.pet_name);
  StoryJson::Read(j, "personality", r.personality);
  StoryJson::Read(j, "level", r.level);
  StoryJson::Read(j, "diamond_qty", r.diamond_qty);
  StoryJson::Read(j, "headres", r.headres);
  StoryJson::Read(j, "remark", r.remark);
  StoryJson::Read(j, "lockstatus", r.lockstatus);
  StoryJson::Read(j, "lasttime", r.lasttime);
  StoryJson::Read(j, "isfit", r.isfit);
  StoryJson::Read(j, "nofitseason", r.nofitseason);
}

struct Getpetinfo {
  int petarr_count = 0;
  int pages_total = 0;
  std::optional<std::vector<::petarr>> petarr;
};
inline void from_json(const nlohmann::json& j, Getpetinfo& r) {
  StoryJson::Read(j, "petarr_count", r.petarr_count);
  StoryJson::Read(j, "pages_total", r.pages_total);
  StoryJson::Read(j, "petarr", r.petarr);
}

struct feedback {
  int id = 0;
  std::string pet_name;
  int love_qty = 0;
  int diamond_qty = 0;
  std::string plan_time;
  std::string remark;
  int pid = 0;
  int shop_id = 0;
  int isprice = 0;
  int decorations_id = 0;
};
inline void from_json(const nlohmann::json& j, feedback& r) {
  StoryJson::Read(j, "id", r.id);
  StoryJson::Read(j, "pet_name", r.pet_name);
  StoryJson::Read(j, "love_qty", r.love_qty);
  StoryJson::Read(j, "diamond_qty", r.diamond_qty);
  StoryJson::Read(j, "plan_time", r.plan_time);
  StoryJson::Read(j, "remark", r.remark);
  StoryJson::Read(j, "pid", r.pid);
  StoryJson::Read(j, "shop_id", r.shop_id);
  StoryJson::Read(j, "isprice", r.isprice);
  StoryJson::Read(j, "decorations_id", r.decorations_id);
}

struct Getpetgiftinfo {
  int feedback_count = 0;
  int pages_total = 0;
  std::optional<std::vector<::feedback>> feedback;
};
inline void from_json(const nlohmann::json& j, Getpetgiftinfo& r) {
  StoryJson::Read(j, "feedback_count", r.feedback_count);
  StoryJson::Read(j, "pages_total", r.pages_total);
  StoryJson::Read(j, "feedback", r.feedback);
}

struct shoparr {
  int id = 0;
  std::string product_name;
  int pay_type = 0;
  int love_qty = 0;
  int diamond_qty = 0;
  int product_type = 0;
  std::string res;
  std::string remark;
};
inline void from_json(const nlohmann::json& j, shoparr& r) {
  StoryJson::Read(j, "id", r.id);
  StoryJson::Read(j, "product_name", r.product_name);
  StoryJson::Read(j, "pay_type", r.pay_type);
  StoryJson::Read(j, "love_qty", r.love_qty);
  StoryJson::Read(j, "diamond_qty", r.diamond_qty);
  StoryJson::Read(j, "product_type", r.product_type);
  StoryJson::Read(j, "res", r.res);
  StoryJson::Read(j, "remark", r.remark);
}

struct Getpetfoodinfo {
  int shoparr_count = 0;
  int pages_total = 0;
  std::optional<std::vector<::shoparr>> shoparr;
};
inline void from_json(const nlohmann::json& j, Getpetfoodinfo& r) {
  StoryJson::Read(j, "shoparr_count", r.shoparr_count);
  StoryJson::Read(j, "pages_total", r.pages_total);
  StoryJson::Read(j, "shoparr", r.shoparr);
}

struct homepetpetarr {
  int id = 0;
  int adoptid = 0;
  std::string pet_name;
  std::string personality;
  std::string appearance;
  std::string petlimit;
  int level = 0;
  int diamond_qty = 0;
  std::string headres;
  std::string remark;
  int dif_level = 0;
  int isadopt = 0;
  int isfullpet = 0;
  int intimacy = 0;
  int storys_isused = 0;
  int storys = 0;
  int max_story = 0;
  int visits = 0;
  int visit_min = 0;
  int isfit = 0;
  int nofitseason = 0;
};
inline void from_json(const nlohmann::json& j, homepetpetarr& r) {
  StoryJson::Read(j, "id", r.id);
  StoryJson::Read(j, "adoptid", r.adoptid);
  StoryJson::Read(j, "pet_name", r.pet_name);
  StoryJson::Read(j, "personality", r.personality);
  StoryJson::Read(j, "appearance", r.appearance);
  StoryJson::Read(j, "petlimit", r.petlimit);
  StoryJson::Read(j, "level", r.level);
  StoryJson::Read(j, "diamond_qty", r.diamond_qty);
  StoryJson::Read(j, "headres", r.headres);
  StoryJson::Read(j, "remark", r.remark);
  StoryJson::Read(j, "dif_level", r.dif_level);
  StoryJson::Read(j, "isadopt", r.isadopt);
  StoryJson::Read(j, "isfullpet", r.isfullpet);
  StoryJson::Read(j, "intimacy", r.intimacy);
  StoryJson::Read(j, "storys_isused", r.storys_isused);
  StoryJson::Read(j, "storys", r.storys);
  StoryJson::Read(j, "max_story", r.max_story);
  StoryJson::Read(j, "visits", r.visits);
  StoryJson::Read(j, "visit_min", r.visit_min);
  StoryJson::Read(j, "isfit", r.isfit);
  StoryJson::Read(j, "nofitseason", r.nofitseason);
}

struct Getuserhomepet {
  std::shared_ptr<::homepetpetarr> petarr;
};
inline void from_json(const nlohmann::json& j, Getuserhomepet& r) {
  StoryJson::Read(j, "petarr", r.petarr);
}

struct storypetarr {
  int id = 0;
  int pid = 0;
  std::string pet_name;
  int storys_isused = 0;
  int storys = 0;
  int max_story = 0;
};
inline void from_json(const nlohmann::json& j, storypetarr& r) {
  StoryJson::Read(j, "id", r.id);
  StoryJson::Read(j, "pid", r.pid);
  StoryJson::Read(j, "pet_name", r.pet_name);
  StoryJson::Read(j, "storys_isused", r.storys_isused);
  StoryJson::Read(j, "storys", r.storys);
  StoryJson::Read(j, "max_story", r.max_story);
}

struct Getpetstory {
  std::optional<std::vector<::storypetarr>> storypetarr;
};
inline void from_json(const nlohmann::json& j, Getpetstory& r) {
  StoryJson::Read(j, "storypetarr", r.storypetarr);
}

struct Getpetmsg {
  int ispetstory = 0;
};
inline void from_json(const nlohmann::json& j, Getpetmsg& r) {
  StoryJson::Read(j, "ispetstory", r.ispetstory);
}

struct Petadopt {
  int love = 0;
  int diamond = 0;
};
inline void from_json(const nlohmann::json& j, Petadopt& r) {
  StoryJson::Read(j, "love", r.love);
  StoryJson::Read(j, "diamond", r.diamond);
}

struct SocketInfo {
  int uid = 0;
};
inline void from_json(const nlohmann::json& j, SocketInfo& r) {
  StoryJson::Read(j, "uid", r.uid);
}

struct HostItemInfo {
  std::string host_ip;
  std::string host_name;
  int host_port = 0;
  int is_online = 0;
  int online_num = 0;
};
inline void from_json(const nlohmann::json& j, HostItemInfo& r) {
  StoryJson::Read(j, "host_ip", r.host_ip);
  StoryJson::Read(j, "host_name", r.host_name);
  StoryJson::Read(j, "host_port", r.host_port);
  StoryJson::Read(j, "is_online", r.is_online);
  StoryJson::Read(j, "online_num", r.online_num);
}

struct WebSocketData {
};
inline void from_json(const nlohmann::json& j, WebSocketData&) { StoryJson::RequireObject(j); }

struct WSBindInfo {
  int status = 0;
  int type = 0;
};
inline void from_json(const nlohmann::json& j, WSBindInfo& r) {
  StoryJson::Read(j, "status", r.status);
  StoryJson::Read(j, "type", r.type);
}

struct WSChatRecordItemInfo {
  int uid = 0;
  int touid = 0;
  std::string text;
  std::string ctime;
  int is_read = 0;
};
inline void from_json(const nlohmann::json& j, WSChatRecordItemInfo& r) {
  StoryJson::Read(j, "uid", r.uid);
  StoryJson::Read(j, "touid", r.touid);
  StoryJson::Read(j, "text", r.text);
  StoryJson::Read(j, "ctime", r.ctime);
  StoryJson::Read(j, "is_read", r.is_read);
}

struct WSChatRecorList {
  int status = 0;
  int type = 0;
  std::optional<std::vector<::WSChatRecordItemInfo>> recordList;
};
inline void from_json(const nlohmann::json& j, WSChatRecorList& r) {
  StoryJson::Read(j, "status", r.status);
  StoryJson::Read(j, "type", r.type);
  StoryJson::Read(j, "recordList", r.recordList);
}

struct WSReceiveMsgInfo {
  int status = 0;
  int type = 0;
  int msg = 0;
  std::string senderinfo;
  int uid = 0;
  int sex = 0;
  std::string nickname;
  std::string face;
};
inline void from_json(const nlohmann::json& j, WSReceiveMsgInfo& r) {
  StoryJson::Read(j, "status", r.status);
  StoryJson::Read(j, "type", r.type);
  StoryJson::Read(j, "msg", r.msg);
  StoryJson::Read(j, "senderinfo", r.senderinfo);
  StoryJson::Read(j, "uid", r.uid);
  StoryJson::Read(j, "sex", r.sex);
  StoryJson::Read(j, "nickname", r.nickname);
  StoryJson::Read(j, "face", r.face);
}

