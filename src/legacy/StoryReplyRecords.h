/*
 * Declares plain records for JSON replies and, beside each, a StoryFields overload that pairs
 * reply keys with members. StoryJson::Parse starts from a fresh record and calls from_json, which
 * finds the table by the record's type and walks it entry by entry. Nested records and lists go
 * back through the same reader with their own tables, so one wrong value at any depth fails the
 * whole reply. The wrapper templates take their payload type as T and supply only the key it sits
 * under. A member with no table entry still compiles but keeps its default.
 */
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

// The numbers are written out and run from 1 to 16, so a zero-initialised value names none of the
// forms. As an enum class it does not turn into an int by itself: comparing it with a plain number
// needs a cast, and static_cast<int>(CatFormEnum::CAT_SHOP) gives 3.
enum class CatFormEnum {
  CAT_MAIN = 1, CAT_ANIMAL = 2, CAT_SHOP = 3, CAT_DECORATION = 4, CAT_STORY = 5, CAT_STORY_DETAIL = 6,
  CAT_MY_CHART = 7, CAT_DETAIL = 8, CAT_FOODSET = 9, CAT_GIFT_FROM_ANIM = 10, CAT_PUBLIC = 11, CAT_SET = 12,
  CAT_COLLECT = 13, CAT_WELCOMEBACK = 14, CAT_DIAMONDEXCHANGE = 15, CAT_ANIMALATTRIBUTE = 16,
};

// Unwraps a reply of the form {"userinfo":{...}}. The reader makes a new T, fills it and only then
// stores the pointer, so a non-null userinfo is completely read. A missing or null key leaves it
// null, and callers must test it before use. Copying the wrapper shares the one T between the
// copies, so a change made through one shows in the other.
template <class T>
struct UserInfoCont {
  std::shared_ptr<T> userinfo;
};
// One template gives the wrapper a table for whatever T it is used with. T must be readable
// itself, either as a record with its own StoryFields or as a type that has a ReadValue overload.
// The table does not check this: an unsuitable T shows up as a compile error where the wrapper is
// parsed, not here.
template <class T>
constexpr auto StoryFields(const UserInfoCont<T>*) {
  using R = UserInfoCont<T>;
  // The pointer-to-member carries both the record type and the member type into Field<R, M>. The
  // member type then picks the ReadValue overload, here the one for shared_ptr. Changing a
  // member's type therefore changes how strictly its key is read, without any edit to this table.
  return std::tuple{StoryJson::F("userinfo", &R::userinfo)};
}

// Has the key and shape of UserInfoCont but is a separate type, so code written for one does not
// accept the other. With a record as T, the text {"userinfo":{}} gives a pointer to a T at its
// defaults, while {} leaves the pointer null. A non-null pointer thus shows that the key was
// present, not that anything was in it.
template <class T>
struct Getimpinfo {
  std::shared_ptr<T> userinfo;
};
template <class T>
constexpr auto StoryFields(const Getimpinfo<T>*) {
  using R = Getimpinfo<T>;
  return std::tuple{StoryJson::F("userinfo", &R::userinfo)};
}

// Despite the "arr" in its key, apparr holds one T and not a list. With a record as T,
// {"apparr":{...}} is read, while {"apparr":[{...}]} is refused because the record reader insists
// on a JSON object.
template <class T>
struct VersionCont {
  std::shared_ptr<T> apparr;
};
template <class T>
constexpr auto StoryFields(const VersionCont<T>*) {
  using R = VersionCont<T>;
  return std::tuple{StoryJson::F("apparr", &R::apparr)};
}

// Numbers and a list side by side in one JSON object. The numbers are kept as sent and have no
// effect on whether or how userbookarr is read.
template <class T>
struct SelfBookInfo {
  // An int field takes a whole number that fits: 3 is stored, while 2.5, "3" and true each fail
  // the reply. If the key is missing the 0 written here stays, so a caller cannot tell a sent 0
  // from a number that was not sent.
  int firstbkey = 0;
  int loginday = 0;
  int dayprice_status = 0;
  int is_luckroller = 0;
  int is_receive = 0;
  // Three outcomes have to be kept apart: no value when the key is missing or null, a value
  // holding an empty vector for [], and a filled vector. Test the optional before looping, since
  // reading through one without a value is undefined behaviour.
  std::optional<std::vector<T>> userbookarr;
};
template <class T>
constexpr auto StoryFields(const SelfBookInfo<T>*) {
  using R = SelfBookInfo<T>;
  // The reader goes down this list and stops at the first value that does not fit, so the order
  // decides only which error is reported. On a direct from_json call the members above the failing
  // entry have already been overwritten by then; Parse throws such a record away.
  return std::tuple{StoryJson::F("firstbkey", &R::firstbkey),
                    StoryJson::F("loginday", &R::loginday),
                    StoryJson::F("dayprice_status", &R::dayprice_status),
                    StoryJson::F("is_luckroller", &R::is_luckroller),
                    StoryJson::F("is_receive", &R::is_receive),
                    StoryJson::F("userbookarr", &R::userbookarr)};
}

// Elements are read directly and not through Read, so the rule that null counts as missing stops
// at the list itself. {"bookarr":null} leaves the list without a value, but {"bookarr":[null]}
// fails the reply when T is a record, a number or a text.
template <class T>
struct BookList {
  std::optional<std::vector<T>> bookarr;
};
template <class T>
constexpr auto StoryFields(const BookList<T>*) {
  using R = BookList<T>;
  return std::tuple{StoryJson::F("bookarr", &R::bookarr)};
}

// Holds a single chapter under a key that sounds like a list. As with the other pointer wrappers,
// a second read that finds the key puts a new T in place and does not merge into the old one;
// anyone who still holds the old pointer keeps the old data.
template <class T>
struct BookChapterCont {
  std::shared_ptr<T> chapterarr;
};
template <class T>
constexpr auto StoryFields(const BookChapterCont<T>*) {
  using R = BookChapterCont<T>;
  return std::tuple{StoryJson::F("chapterarr", &R::chapterarr)};
}

// Uses the same key as BookList but expects one object where BookList expects an array. Picking
// the wrong wrapper of the two for record payloads does not give an empty result: the parse fails
// as a whole.
template <class T>
struct BookDetailCont {
  std::shared_ptr<T> bookarr;
};
template <class T>
constexpr auto StoryFields(const BookDetailCont<T>*) {
  using R = BookDetailCont<T>;
  return std::tuple{StoryJson::F("bookarr", &R::bookarr)};
}

// The list reader first makes a vector of the array's size and then fills its elements in place,
// so T must be default-constructible. The vector is moved into costarr after the last element has
// been read, so an earlier list stays untouched if an element fails.
template <class T>
struct BookCostChapterListCont {
  std::optional<std::vector<T>> costarr;
};
template <class T>
constexpr auto StoryFields(const BookCostChapterListCont<T>*) {
  using R = BookCostChapterListCont<T>;
  return std::tuple{StoryJson::F("costarr", &R::costarr)};
}

// Shares the key costarr with BookCostChapterListCont, and nothing in the JSON tells the two
// apart. Keys without a table entry are ignored, so a wrong T can pass without an error:
// {"bookid":1,"chapterid":2,"dialogid":3,"option":1} read as BookCostChapterItemInfo keeps 1 and 2
// and drops the rest.
template <class T>
struct BookOptionCostCont {
  std::optional<std::vector<T>> costarr;
};
template <class T>
constexpr auto StoryFields(const BookOptionCostCont<T>*) {
  using R = BookOptionCostCont<T>;
  return std::tuple{StoryJson::F("costarr", &R::costarr)};
}

// A list with its figures beside it, not inside it. A reply may carry the figures and leave msgarr
// out, so a non-zero count is no proof that the list has a value.
template <class T>
struct ChapterCommentCont {
  std::optional<std::vector<T>> msgarr;
  // Stored as sent and not compared with the length of msgarr. Loops and indexes must go by the
  // vector's own size.
  int msgarr_count = 0;
  int pages_total = 0;
};
template <class T>
constexpr auto StoryFields(const ChapterCommentCont<T>*) {
  using R = ChapterCommentCont<T>;
  return std::tuple{StoryJson::F("msgarr", &R::msgarr),
                    StoryJson::F("msgarr_count", &R::msgarr_count),
                    StoryJson::F("pages_total", &R::pages_total)};
}

// An error inside an element is reported with the list's key in front but without the element's
// position. With TicketItemInfo as T, {"ticketarr":[{"pid":"x"}]} fails at field 'pid' under the
// prefix "ticketarr.", whichever element it was.
template <class T>
struct TicketCont {
  std::optional<std::vector<T>> ticketarr;
};
template <class T>
constexpr auto StoryFields(const TicketCont<T>*) {
  using R = TicketCont<T>;
  return std::tuple{StoryJson::F("ticketarr", &R::ticketarr)};
}

// Takes one object under sysarr, the key under which EmailListCont takes an array. A single
// message and a page of messages therefore need different records, even though their contents
// largely agree.
template <class T>
struct ReadEmaillListCont {
  std::shared_ptr<T> sysarr;
};
template <class T>
constexpr auto StoryFields(const ReadEmaillListCont<T>*) {
  using R = ReadEmaillListCont<T>;
  return std::tuple{StoryJson::F("sysarr", &R::sysarr)};
}

// Key names are looked up one level at a time, so equal names at different depths do not clash.
// With the record vipinfo as T, {"day":3,"vipinfo":{"day":30}} gives day 3 here and 30 in
// vipinfo->day. A reply without the nested object leaves vipinfo null while the three numbers can
// still be set.
template <class T>
struct Getvipcard {
  int is_buy = 0;
  int day = 0;
  int is_receive = 0;
  std::shared_ptr<T> vipinfo;
};
template <class T>
constexpr auto StoryFields(const Getvipcard<T>*) {
  using R = Getvipcard<T>;
  return std::tuple{StoryJson::F("is_buy", &R::is_buy),
                    StoryJson::F("day", &R::day),
                    StoryJson::F("is_receive", &R::is_receive),
                    StoryJson::F("vipinfo", &R::vipinfo)};
}

// Account and due are 64-bit, so 5000000000 is kept whole. The same number in a 32-bit int field
// such as snode is not cut down to fit: it is out of range and makes the entire reply unreadable.
// Narrowing one of these members would thus turn large values into failed parses.
struct AccountValue {
  int64_t account = 0;
  std::string channel;
  int64_t due = 0;
  std::string token;
  int snode = 0;
};
// The parameter only selects the overload by type: from_json passes a null pointer, so the body
// must not read through it. The function has to stand in the same namespace as its record, because
// argument-dependent lookup searches there and a table elsewhere would not be found.
constexpr auto StoryFields(const AccountValue*) {
  using R = AccountValue;
  // Reading does not reset the record first. If from_json fills an AccountValue that was used
  // before, {"due":7} changes due and keeps the earlier token. Parse avoids such leftovers by
  // starting from a new value-initialised record.
  return std::tuple{StoryJson::F("account", &R::account),
                    StoryJson::F("channel", &R::channel),
                    StoryJson::F("due", &R::due),
                    StoryJson::F("token", &R::token),
                    StoryJson::F("snode", &R::snode)};
}

// Keys are compared letter for letter, capitals included. A reply with "token" fills
// AccountValue::token but leaves Token here empty, and no error is raised because a missing key is
// allowed. An unexpectedly empty record is therefore often a sign of wrong letter case.
struct AccountLoginInfo {
  int64_t UserId = 0;
  std::string Token;
  int64_t Due = 0;
  std::string IP;
  int Port = 0;
  int Snode = 0;
};
constexpr auto StoryFields(const AccountLoginInfo*) {
  using R = AccountLoginInfo;
  return std::tuple{StoryJson::F("UserId", &R::UserId),
                    StoryJson::F("Token", &R::Token),
                    StoryJson::F("Due", &R::Due),
                    StoryJson::F("IP", &R::IP),
                    StoryJson::F("Port", &R::Port),
                    StoryJson::F("Snode", &R::Snode)};
}

// The capitalised keys set this record apart from UserInfo, which reads "diamond" in lower case. A
// text holding only {"diamond":5} parses here as well, but Diamond stays 0.
struct SignInMsg {
  int Id = 0;
  std::string Name;
  int Diamond = 0;
  int Key = 0;
  int AddKeyTime = 0;
  std::string Link;
};
constexpr auto StoryFields(const SignInMsg*) {
  using R = SignInMsg;
  return std::tuple{StoryJson::F("Id", &R::Id),
                    StoryJson::F("Name", &R::Name),
                    StoryJson::F("Diamond", &R::Diamond),
                    StoryJson::F("Key", &R::Key),
                    StoryJson::F("AddKeyTime", &R::AddKeyTime),
                    StoryJson::F("Link", &R::Link)};
}

// The token is expected on the same level as code and msg. The reader does not search inside other
// objects, so {"code":1,"data":{"token":"a"}} gives code 1 and an empty token. The value of code
// does not affect reading, and a caller has to look at it separately.
struct ThirdPartyLoginInfo {
  int code = 0;
  std::string msg;
  std::string token;
};
constexpr auto StoryFields(const ThirdPartyLoginInfo*) {
  using R = ThirdPartyLoginInfo;
  return std::tuple{StoryJson::F("code", &R::code),
                    StoryJson::F("msg", &R::msg),
                    StoryJson::F("token", &R::token)};
}

// Since each member has a default, even {} is a readable reply and gives an empty token with
// isfirst 0. A caller that needs the token must check for the empty text itself; a successful
// parse does not promise one.
struct ThirdPartyReturnInfo {
  std::string token;
  int isfirst = 0;
};
constexpr auto StoryFields(const ThirdPartyReturnInfo*) {
  using R = ThirdPartyReturnInfo;
  return std::tuple{StoryJson::F("token", &R::token),
                    StoryJson::F("isfirst", &R::isfirst)};
}

// Texts and numbers are mixed here and are not converted into one another. isAuth is an int, so
// the JSON value true is refused where 1 is accepted, and playerId must come in quotes even if it
// consists of digits.
struct HwUserInfo {
  std::string displayName;
  std::string gameAuthSign;
  int isAuth = 0;
  std::string playerId;
  int playerLevel = 0;
  std::string ts;
  int type = 0;
};
constexpr auto StoryFields(const HwUserInfo*) {
  using R = HwUserInfo;
  return std::tuple{StoryJson::F("displayName", &R::displayName),
                    StoryJson::F("gameAuthSign", &R::gameAuthSign),
                    StoryJson::F("isAuth", &R::isAuth),
                    StoryJson::F("playerId", &R::playerId),
                    StoryJson::F("playerLevel", &R::playerLevel),
                    StoryJson::F("ts", &R::ts),
                    StoryJson::F("type", &R::type)};
}

// Differs from Userinfo further down in one capital letter only, yet the two are unrelated types
// with their own tables. Writing the wrong name can still compile where just the type is named,
// and then reads a different set of keys.
struct UserInfo {
  // Text here, while the comment and chat records such as commentlist and WSChatRecordItemInfo
  // hold uid as an int. Comparing them needs a conversion, and a reply that sends this one as a
  // bare number fails.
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
  // This and paydiamondtotal arrive as text although their names suggest amounts. A reply without
  // them leaves the empty text, not "0", so code that turns them into numbers has to handle the
  // empty case first.
  std::string paybkeytotal;
  std::string paydiamondtotal;
  // Plain numbers, as in {"booklist":[3,7]}. The record giftlist uses the same key for a list of
  // objects, so the two forms cannot be exchanged: an object among these elements fails the reply.
  std::optional<std::vector<int>> booklist;
  int yardid = 0;
  int isscreenad = 0;
  // As a float it takes whole and fractional numbers alike, 30 as well as 30.5. A float is exact
  // for whole numbers only up to 16777216, so 16777217 would be stored as 16777216; larger counts
  // need a wider member type.
  float ad_nexttime = 0.0f;
};
constexpr auto StoryFields(const UserInfo*) {
  using R = UserInfo;
  // The entries have different types, Field<UserInfo, int> beside Field<UserInfo, std::string>, so
  // the table is a tuple and not an array. The reader unpacks it with std::apply at compile time,
  // which lets each entry use the ReadValue overload that suits its member.
  return std::tuple{StoryJson::F("uid", &R::uid),
                    StoryJson::F("diamond", &R::diamond),
                    StoryJson::F("bkey", &R::bkey),
                    StoryJson::F("firstbkey", &R::firstbkey),
                    StoryJson::F("type", &R::type),
                    StoryJson::F("status", &R::status),
                    StoryJson::F("lastLoginTime", &R::lastLoginTime),
                    StoryJson::F("email", &R::email),
                    StoryJson::F("nickname", &R::nickname),
                    StoryJson::F("faceicon", &R::faceicon),
                    StoryJson::F("firstplay", &R::firstplay),
                    StoryJson::F("unreadmsgcount", &R::unreadmsgcount),
                    StoryJson::F("newpackage_status", &R::newpackage_status),
                    StoryJson::F("current_time", &R::current_time),
                    StoryJson::F("is_receive", &R::is_receive),
                    StoryJson::F("end_time", &R::end_time),
                    StoryJson::F("is_vip", &R::is_vip),
                    StoryJson::F("ispay", &R::ispay),
                    StoryJson::F("facecircle", &R::facecircle),
                    StoryJson::F("background", &R::background),
                    StoryJson::F("paybkeytotal", &R::paybkeytotal),
                    StoryJson::F("paydiamondtotal", &R::paydiamondtotal),
                    StoryJson::F("booklist", &R::booklist),
                    StoryJson::F("yardid", &R::yardid),
                    StoryJson::F("isscreenad", &R::isscreenad),
                    StoryJson::F("ad_nexttime", &R::ad_nexttime)};
}

// Of its keys only unreadmsgcount also appears in UserInfo. Text meant for one of the two records
// but read as the other therefore usually parses without an error and leaves the remaining fields
// at their defaults.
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
constexpr auto StoryFields(const Userinfo*) {
  using R = Userinfo;
  return std::tuple{StoryJson::F("isfreeticket", &R::isfreeticket),
                    StoryJson::F("unreadmsgcount", &R::unreadmsgcount),
                    StoryJson::F("unreceivemsgcount", &R::unreceivemsgcount),
                    StoryJson::F("unreadnewscount", &R::unreadnewscount),
                    StoryJson::F("shopadcount", &R::shopadcount),
                    StoryJson::F("bookadcount", &R::bookadcount),
                    StoryJson::F("activeadcount", &R::activeadcount),
                    StoryJson::F("istaskprice", &R::istaskprice)};
}

// The fields ending in _id are text like the others: "86" is stored as it stands, leading zeros
// included, while a bare 86 fails the reply. Code that needs numbers has to convert them and allow
// for the empty text.
struct IpAdressInfo {
  std::string ip;
  std::string country;
  std::string region;
  std::string country_id;
  std::string region_id;
  std::string city_id;
  std::string county_id;
};
constexpr auto StoryFields(const IpAdressInfo*) {
  using R = IpAdressInfo;
  return std::tuple{StoryJson::F("ip", &R::ip),
                    StoryJson::F("country", &R::country),
                    StoryJson::F("region", &R::region),
                    StoryJson::F("country_id", &R::country_id),
                    StoryJson::F("region_id", &R::region_id),
                    StoryJson::F("city_id", &R::city_id),
                    StoryJson::F("county_id", &R::county_id)};
}

// Status is text in this record but an int in others such as UserInfo and EmailItemInfo. The key
// alone does not settle the type, so code copied from those records will not fit here.
struct AuditStatusInfo {
  std::string status;
};
constexpr auto StoryFields(const AuditStatusInfo*) {
  using R = AuditStatusInfo;
  return std::tuple{StoryJson::F("status", &R::status)};
}

// In these tables the key string and the member name are separate. The member app_rul could be
// renamed together with its &R:: reference without any effect on reading, but changing the string
// "app_rul" would stop the key from matching and leave the field empty.
struct GameVersionInfo {
  std::string versionid;
  int qdtype = 0;
  std::string remark;
  std::string updtime;
  std::string app_rul;
  int isold = 0;
};
constexpr auto StoryFields(const GameVersionInfo*) {
  using R = GameVersionInfo;
  return std::tuple{StoryJson::F("versionid", &R::versionid),
                    StoryJson::F("qdtype", &R::qdtype),
                    StoryJson::F("remark", &R::remark),
                    StoryJson::F("updtime", &R::updtime),
                    StoryJson::F("app_rul", &R::app_rul),
                    StoryJson::F("isold", &R::isold)};
}

struct ProfileBaseInfo {
  int Select1 = 0;
  int Select2 = 0;
  std::string RefreshInterpretation;
};
constexpr auto StoryFields(const ProfileBaseInfo*) {
  using R = ProfileBaseInfo;
  return std::tuple{StoryJson::F("Select1", &R::Select1),
                    StoryJson::F("Select2", &R::Select2),
                    StoryJson::F("RefreshInterpretation", &R::RefreshInterpretation)};
}

// The measured traits are fixed int members, while trait_type and trait_value are free text. A
// trait that a reply adds under a new key is ignored until it has both a member and a table entry.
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
constexpr auto StoryFields(const ProfileDetailInfo*) {
  using R = ProfileDetailInfo;
  return std::tuple{StoryJson::F("option_num", &R::option_num),
                    StoryJson::F("mature", &R::mature),
                    StoryJson::F("rigorous", &R::rigorous),
                    StoryJson::F("reasonable", &R::reasonable),
                    StoryJson::F("curious", &R::curious),
                    StoryJson::F("tsundere", &R::tsundere),
                    StoryJson::F("trait_type", &R::trait_type),
                    StoryJson::F("trait_value", &R::trait_value),
                    StoryJson::F("refresh_count", &R::refresh_count)};
}

// Type does not steer the reading: select and info are each filled if their key is present,
// whatever type says. Both, one or neither may be set, so a caller should test the pointer it
// wants and not infer it from type.
struct ProfileData {
  int type = 0;
  std::shared_ptr<::ProfileBaseInfo> select;
  std::shared_ptr<::ProfileDetailInfo> info;
};
constexpr auto StoryFields(const ProfileData*) {
  using R = ProfileData;
  return std::tuple{StoryJson::F("type", &R::type),
                    StoryJson::F("select", &R::select),
                    StoryJson::F("info", &R::info)};
}

// Repeats the nine members of ProfileDetailInfo and adds diamond and bkey on the same level. The
// two records share no base, so a trait added to one has to be added to the other by hand, in the
// struct and in its table.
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
constexpr auto StoryFields(const ProfileRefreshData*) {
  using R = ProfileRefreshData;
  return std::tuple{StoryJson::F("option_num", &R::option_num),
                    StoryJson::F("mature", &R::mature),
                    StoryJson::F("rigorous", &R::rigorous),
                    StoryJson::F("reasonable", &R::reasonable),
                    StoryJson::F("curious", &R::curious),
                    StoryJson::F("tsundere", &R::tsundere),
                    StoryJson::F("trait_type", &R::trait_type),
                    StoryJson::F("trait_value", &R::trait_value),
                    StoryJson::F("refresh_count", &R::refresh_count),
                    StoryJson::F("diamond", &R::diamond),
                    StoryJson::F("bkey", &R::bkey)};
}

// Here res is a number, whereas shoparr further down has a text under the same key. Code that
// handles both kinds of item must treat the two separately.
struct ProfileItemInfo {
  int id = 0;
  int type = 0;
  int res = 0;
  int param = 0;
  int sort = 0;
  std::string remark;
};
constexpr auto StoryFields(const ProfileItemInfo*) {
  using R = ProfileItemInfo;
  return std::tuple{StoryJson::F("id", &R::id),
                    StoryJson::F("type", &R::type),
                    StoryJson::F("res", &R::res),
                    StoryJson::F("param", &R::param),
                    StoryJson::F("sort", &R::sort),
                    StoryJson::F("remark", &R::remark)};
}

// The vector keeps the order in which the reply lists the items. The sort value of each
// ProfileItemInfo is only stored, so a display that depends on it has to sort the list itself.
struct ProfileConfigInfo {
  std::optional<std::vector<::ProfileItemInfo>> ornamentarr;
};
constexpr auto StoryFields(const ProfileConfigInfo*) {
  using R = ProfileConfigInfo;
  return std::tuple{StoryJson::F("ornamentarr", &R::ornamentarr)};
}

// Carries no data, so a successful parse says only that the reply was a JSON object.
struct LoginData {
};
// The empty table is needed all the same, because from_json accepts only records that have a
// StoryFields overload. The object check still runs before the fields are visited: {} and {"x":1}
// are accepted, [] is refused.
constexpr auto StoryFields(const LoginData*) { return std::tuple{}; }

// The elements are held to the same rule as a single int field. [4,9] is stored, but ["4",9] fails
// altogether and does not yield a list with just the 9.
struct BookInfo {
  std::optional<std::vector<int>> Ids;
};
constexpr auto StoryFields(const BookInfo*) {
  using R = BookInfo;
  return std::tuple{StoryJson::F("Ids", &R::Ids)};
}

// Ids and ChapterId are read independently. ChapterId may be set while Ids has no value, and
// nothing checks that it occurs in the list.
struct ChapterInfo {
  std::optional<std::vector<int>> Ids;
  int ChapterId = 0;
};
constexpr auto StoryFields(const ChapterInfo*) {
  using R = ChapterInfo;
  return std::tuple{StoryJson::F("Ids", &R::Ids),
                    StoryJson::F("ChapterId", &R::ChapterId)};
}

struct DialogInfo {
  std::optional<std::vector<int>> Dialogs;
};
constexpr auto StoryFields(const DialogInfo*) {
  using R = DialogInfo;
  return std::tuple{StoryJson::F("Dialogs", &R::Dialogs)};
}

// Key is text in this record, unlike the int of the same name in SignInMsg and AddKeyInfo. Without
// the key it is empty, which a caller must not take for a count of zero without deciding so.
struct BuyChapterInfo {
  std::string Key;
  int AddKeyTime = 0;
};
constexpr auto StoryFields(const BuyChapterInfo*) {
  using R = BuyChapterInfo;
  return std::tuple{StoryJson::F("Key", &R::Key),
                    StoryJson::F("AddKeyTime", &R::AddKeyTime)};
}

struct BuyDialogInfo {
  int Diamond = 0;
};
constexpr auto StoryFields(const BuyDialogInfo*) {
  using R = BuyDialogInfo;
  return std::tuple{StoryJson::F("Diamond", &R::Diamond)};
}

// Has the same two keys as BuyChapterInfo but reads Key as a number. {"Key":5} is readable here
// and refused there, and {"Key":"5"} is the other way round, so the records cannot stand in for
// each other.
struct AddKeyInfo {
  int Key = 0;
  int AddKeyTime = 0;
};
constexpr auto StoryFields(const AddKeyInfo*) {
  using R = AddKeyInfo;
  return std::tuple{StoryJson::F("Key", &R::Key),
                    StoryJson::F("AddKeyTime", &R::AddKeyTime)};
}

// The int members that look like yes-or-no answers, such as isgaybook and is_subscribe, keep
// whatever whole number was sent. JSON true or false is refused for them, so changing a member to
// bool would also change which replies are readable.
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
constexpr auto StoryFields(const BookShelfItemInfo*) {
  using R = BookShelfItemInfo;
  return std::tuple{StoryJson::F("bookid", &R::bookid),
                    StoryJson::F("bookname", &R::bookname),
                    StoryJson::F("bookshelfid", &R::bookshelfid),
                    StoryJson::F("bookicon", &R::bookicon),
                    StoryJson::F("booktype", &R::booktype),
                    StoryJson::F("chapteropen", &R::chapteropen),
                    StoryJson::F("isgaybook", &R::isgaybook),
                    StoryJson::F("subscribe_num", &R::subscribe_num),
                    StoryJson::F("is_subscribe", &R::is_subscribe)};
}

// Lower-case and capitalised keys stand side by side in this table.
// {"bookname":"A","BookName":"B"} stores B, and a reply with only the lower-case form leaves
// BookName empty. BookShelfItemInfo expects exactly that lower-case form.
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
constexpr auto StoryFields(const SelfBookShelfItemInfo*) {
  using R = SelfBookShelfItemInfo;
  return std::tuple{StoryJson::F("bookid", &R::bookid),
                    StoryJson::F("chapterid", &R::chapterid),
                    StoryJson::F("BookName", &R::BookName),
                    StoryJson::F("bookicon", &R::bookicon),
                    StoryJson::F("ChapterCount", &R::ChapterCount),
                    StoryJson::F("dialogid", &R::dialogid),
                    StoryJson::F("type", &R::type),
                    StoryJson::F("isfav", &R::isfav)};
}

// Matches BookBuyRoleItemInfo key for key but remains a type of its own, so the compiler rejects a
// list of one where the other is wanted. The JSON offers no such protection: entries of either
// kind parse as both.
struct BookBuyClothItemInfo {
  int bookid = 0;
  int link_id = 0;
};
constexpr auto StoryFields(const BookBuyClothItemInfo*) {
  using R = BookBuyClothItemInfo;
  return std::tuple{StoryJson::F("bookid", &R::bookid),
                    StoryJson::F("link_id", &R::link_id)};
}

struct BookBuyRoleItemInfo {
  int bookid = 0;
  int link_id = 0;
};
constexpr auto StoryFields(const BookBuyRoleItemInfo*) {
  using R = BookBuyRoleItemInfo;
  return std::tuple{StoryJson::F("bookid", &R::bookid),
                    StoryJson::F("link_id", &R::link_id)};
}

// One flat record for a book. The prices, times and colours are text and are stored unread, so a
// malformed colour or date does not fail the parse; it surfaces in the code that interprets it.
struct BookDetailItemInfo {
  int bookid = 0;
  std::string bookname;
  int bookicon = 0;
  int booktype = 0;
  std::string chapterdiscription;
  int chaptercount = 0;
  // A number next to opentime and endtime, which are text. No rule ties them together on reading,
  // so isopen is not derived from the times and may disagree with them.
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
constexpr auto StoryFields(const BookDetailItemInfo*) {
  using R = BookDetailItemInfo;
  return std::tuple{StoryJson::F("bookid", &R::bookid),
                    StoryJson::F("bookname", &R::bookname),
                    StoryJson::F("bookicon", &R::bookicon),
                    StoryJson::F("booktype", &R::booktype),
                    StoryJson::F("chapterdiscription", &R::chapterdiscription),
                    StoryJson::F("chaptercount", &R::chaptercount),
                    StoryJson::F("isopen", &R::isopen),
                    StoryJson::F("opentime", &R::opentime),
                    StoryJson::F("endtime", &R::endtime),
                    StoryJson::F("chapterprice", &R::chapterprice),
                    StoryJson::F("descriptioncolor", &R::descriptioncolor),
                    StoryJson::F("dialogcolor", &R::dialogcolor),
                    StoryJson::F("enternamecolor", &R::enternamecolor),
                    StoryJson::F("selectioncolor", &R::selectioncolor),
                    StoryJson::F("DialogFrameHeight", &R::DialogFrameHeight)};
}

// Must come before BookUserLogInfo, whose list holds these entries by value and therefore needs
// the full type when it is filled.
struct BookNpcInfo {
  int npc_id = 0;
  std::string npc_name;
  int npc_sex = 0;
};
constexpr auto StoryFields(const BookNpcInfo*) {
  using R = BookNpcInfo;
  return std::tuple{StoryJson::F("npc_id", &R::npc_id),
                    StoryJson::F("npc_name", &R::npc_name),
                    StoryJson::F("npc_sex", &R::npc_sex)};
}

// Holds single values and a nested list. The list can be missing while the single values are set,
// so npc_detail needs its own test even after the record was read.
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
constexpr auto StoryFields(const BookUserLogInfo*) {
  using R = BookUserLogInfo;
  return std::tuple{StoryJson::F("bookid", &R::bookid),
                    StoryJson::F("roleid", &R::roleid),
                    StoryJson::F("clothid", &R::clothid),
                    StoryJson::F("role_name", &R::role_name),
                    StoryJson::F("phonesceneid", &R::phonesceneid),
                    StoryJson::F("phoneroleid", &R::phoneroleid),
                    StoryJson::F("chapterid", &R::chapterid),
                    StoryJson::F("dialogid", &R::dialogid),
                    StoryJson::F("option", &R::option),
                    StoryJson::F("isfav", &R::isfav),
                    StoryJson::F("npc_detail", &R::npc_detail)};
}

// Collects two lists and two single records in one reply, each of which may be missing on its own.
// Errors name the path through the levels: a text in npc_id of an entry of npc_detail is reported
// under "userlog.npc_detail." before the field's own message.
struct BookDetailInfo {
  std::optional<std::vector<::BookBuyClothItemInfo>> clothearr;
  std::optional<std::vector<::BookBuyRoleItemInfo>> rolearr;
  std::shared_ptr<::BookUserLogInfo> userlog;
  // One object here, in line with BookDetailCont and unlike the records where bookarr is a list.
  // It is null, not an empty record, when the reply leaves it out.
  std::shared_ptr<::BookDetailItemInfo> bookarr;
  std::string readcount;
};
constexpr auto StoryFields(const BookDetailInfo*) {
  using R = BookDetailInfo;
  return std::tuple{StoryJson::F("clothearr", &R::clothearr),
                    StoryJson::F("rolearr", &R::rolearr),
                    StoryJson::F("userlog", &R::userlog),
                    StoryJson::F("bookarr", &R::bookarr),
                    StoryJson::F("readcount", &R::readcount)};
}

// Numbers the chapter under "chapter", whereas the cost and progress records use "chapterid". A
// reply in that other spelling still parses but leaves chapter at 0, which should not be taken for
// a real chapter without a check.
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
constexpr auto StoryFields(const BookChapterInfo*) {
  using R = BookChapterInfo;
  return std::tuple{StoryJson::F("bookid", &R::bookid),
                    StoryJson::F("chapter", &R::chapter),
                    StoryJson::F("chapterName", &R::chapterName),
                    StoryJson::F("dsc", &R::dsc),
                    StoryJson::F("open", &R::open),
                    StoryJson::F("chapterPay", &R::chapterPay),
                    StoryJson::F("payType", &R::payType),
                    StoryJson::F("payAmount", &R::payAmount),
                    StoryJson::F("rewardType", &R::rewardType),
                    StoryJson::F("rewardAmount", &R::rewardAmount)};
}

struct BookCostChapterItemInfo {
  int bookid = 0;
  int chapterid = 0;
};
constexpr auto StoryFields(const BookCostChapterItemInfo*) {
  using R = BookCostChapterItemInfo;
  return std::tuple{StoryJson::F("bookid", &R::bookid),
                    StoryJson::F("chapterid", &R::chapterid)};
}

// Starts with the two keys of BookCostChapterItemInfo and adds two more. A list entry that carries
// just bookid and chapterid is also accepted here, with dialogid and option left at 0.
struct BookOptionCostItemInfo {
  int bookid = 0;
  int chapterid = 0;
  int dialogid = 0;
  int option = 0;
};
constexpr auto StoryFields(const BookOptionCostItemInfo*) {
  using R = BookOptionCostItemInfo;
  return std::tuple{StoryJson::F("bookid", &R::bookid),
                    StoryJson::F("chapterid", &R::chapterid),
                    StoryJson::F("dialogid", &R::dialogid),
                    StoryJson::F("option", &R::option)};
}

// The options are a list of texts: ["1","2"] is stored and [1,2] fails. Their position in the
// vector is their position in the reply, and empty texts are kept, so indexes do not shift.
struct BookOptionSelectInfo {
  std::optional<std::vector<std::string>> options_arr;
};
constexpr auto StoryFields(const BookOptionSelectInfo*) {
  using R = BookOptionSelectInfo;
  return std::tuple{StoryJson::F("options_arr", &R::options_arr)};
}

struct BookServerData {
};
// With nothing between the braces the type is deduced as std::tuple<>, and the reader's fold over
// the entries does nothing. Giving the record a field later means adding the member and turning
// this line into a normal table.
constexpr auto StoryFields(const BookServerData*) { return std::tuple{}; }

// Booktype is an int and the two times are text, matching BookDetailItemInfo. Nothing compares
// opentime with endtime, so an end before the start is stored as sent.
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
constexpr auto StoryFields(const RecommandbookInfo*) {
  using R = RecommandbookInfo;
  return std::tuple{StoryJson::F("bookid", &R::bookid),
                    StoryJson::F("bookname", &R::bookname),
                    StoryJson::F("bookshelfid", &R::bookshelfid),
                    StoryJson::F("bookicon", &R::bookicon),
                    StoryJson::F("booktype", &R::booktype),
                    StoryJson::F("isopen", &R::isopen),
                    StoryJson::F("opentime", &R::opentime),
                    StoryJson::F("endtime", &R::endtime)};
}

struct GetNewRecommandbook {
  std::optional<std::vector<::RecommandbookInfo>> bookarr;
};
constexpr auto StoryFields(const GetNewRecommandbook*) {
  using R = GetNewRecommandbook;
  return std::tuple{StoryJson::F("bookarr", &R::bookarr)};
}

// Booktype is text here, but an int in RecommandbookInfo, and both records are delivered in a list
// called bookarr. {"bookarr":[{"booktype":2}]} therefore suits GetNewRecommandbook and fails as
// RecommendABookListCont.
struct RecommendABookList {
  int bookid = 0;
  std::string bookname;
  std::string booktype;
};
constexpr auto StoryFields(const RecommendABookList*) {
  using R = RecommendABookList;
  return std::tuple{StoryJson::F("bookid", &R::bookid),
                    StoryJson::F("bookname", &R::bookname),
                    StoryJson::F("booktype", &R::booktype)};
}

struct RecommendABookListCont {
  std::optional<std::vector<::RecommendABookList>> bookarr;
};
constexpr auto StoryFields(const RecommendABookListCont*) {
  using R = RecommendABookListCont;
  return std::tuple{StoryJson::F("bookarr", &R::bookarr)};
}

// The type has the same name as the members that use it, so inside such a record it has to be
// written ::booklist. UserInfo::booklist is a list of plain numbers and does not use this type at
// all.
struct booklist {
  int id = 0;
  std::string bookname;
};
constexpr auto StoryFields(const booklist*) {
  using R = booklist;
  return std::tuple{StoryJson::F("id", &R::id),
                    StoryJson::F("bookname", &R::bookname)};
}

// Begintime and endtime are ints here, unlike the text endtime of RecommandbookInfo. A quoted time
// would fail the gift and, with it, the whole page that contains it.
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
  // The leading :: makes the name refer to the global type, because the member being declared has
  // the same name and would otherwise change the meaning of booklist inside the class, which C++
  // does not allow. The other members named after their types follow the same pattern.
  std::optional<std::vector<::booklist>> booklist;
};
constexpr auto StoryFields(const giftlist*) {
  using R = giftlist;
  return std::tuple{StoryJson::F("giftid", &R::giftid),
                    StoryJson::F("title", &R::title),
                    StoryJson::F("thumb", &R::thumb),
                    StoryJson::F("content", &R::content),
                    StoryJson::F("original_bkey", &R::original_bkey),
                    StoryJson::F("original_diamond", &R::original_diamond),
                    StoryJson::F("bkey_qty", &R::bkey_qty),
                    StoryJson::F("diamond_qty", &R::diamond_qty),
                    StoryJson::F("creamsort", &R::creamsort),
                    StoryJson::F("begintime", &R::begintime),
                    StoryJson::F("endtime", &R::endtime),
                    StoryJson::F("booklist", &R::booklist)};
}

// Count and pages_total are the reply's own figures and are not worked out from giftlist. If the
// reply covers only part of the gifts, count can differ from the number of elements held here.
struct GetBookGiftBag {
  int count = 0;
  int pages_total = 0;
  std::optional<std::vector<::giftlist>> giftlist;
};
constexpr auto StoryFields(const GetBookGiftBag*) {
  using R = GetBookGiftBag;
  return std::tuple{StoryJson::F("count", &R::count),
                    StoryJson::F("pages_total", &R::pages_total),
                    StoryJson::F("giftlist", &R::giftlist)};
}

struct Getbookgrade {
  int isgrade = 0;
  int gradecount = 0;
};
constexpr auto StoryFields(const Getbookgrade*) {
  using R = Getbookgrade;
  return std::tuple{StoryJson::F("isgrade", &R::isgrade),
                    StoryJson::F("gradecount", &R::gradecount)};
}

// The four numbers have a key each and do not form a list. A fifth key "phiz5" would be ignored
// without notice until a member and a table entry are added.
struct EmojiMsgListInfo {
  int bookid = 0;
  int dialogid = 0;
  int phiz1 = 0;
  int phiz2 = 0;
  int phiz3 = 0;
  int phiz4 = 0;
};
constexpr auto StoryFields(const EmojiMsgListInfo*) {
  using R = EmojiMsgListInfo;
  return std::tuple{StoryJson::F("bookid", &R::bookid),
                    StoryJson::F("dialogid", &R::dialogid),
                    StoryJson::F("phiz1", &R::phiz1),
                    StoryJson::F("phiz2", &R::phiz2),
                    StoryJson::F("phiz3", &R::phiz3),
                    StoryJson::F("phiz4", &R::phiz4)};
}

struct TicketItemInfo {
  int pid = 0;
  std::string pname;
  int price_type = 0;
  int price_count = 0;
};
constexpr auto StoryFields(const TicketItemInfo*) {
  using R = TicketItemInfo;
  return std::tuple{StoryJson::F("pid", &R::pid),
                    StoryJson::F("pname", &R::pname),
                    StoryJson::F("price_type", &R::price_type),
                    StoryJson::F("price_count", &R::price_count)};
}

struct GetUserTickInfo {
  int isfreeticket = 0;
  int user_ticket = 0;
};
constexpr auto StoryFields(const GetUserTickInfo*) {
  using R = GetUserTickInfo;
  return std::tuple{StoryJson::F("isfreeticket", &R::isfreeticket),
                    StoryJson::F("user_ticket", &R::user_ticket)};
}

// If bkey, diamond or ticket is missing it reads as 0, just as if 0 had been sent. Code that
// copies these figures into another place cannot tell the two cases apart and could overwrite a
// good value with a zero.
struct LuckyDrawInfo {
  int option = 0;
  int price_type = 0;
  int price_count = 0;
  int bkey = 0;
  int diamond = 0;
  int ticket = 0;
};
constexpr auto StoryFields(const LuckyDrawInfo*) {
  using R = LuckyDrawInfo;
  return std::tuple{StoryJson::F("option", &R::option),
                    StoryJson::F("price_type", &R::price_type),
                    StoryJson::F("price_count", &R::price_count),
                    StoryJson::F("bkey", &R::bkey),
                    StoryJson::F("diamond", &R::diamond),
                    StoryJson::F("ticket", &R::ticket)};
}

// Takes end_time as text, while GetBulletinBoard takes a number under the same key. Each of the
// two refuses the other's form, so they do not share one way of handling the time.
struct FreeKeyApply {
  std::string end_time;
};
constexpr auto StoryFields(const FreeKeyApply*) {
  using R = FreeKeyApply;
  return std::tuple{StoryJson::F("end_time", &R::end_time)};
}

// This record and FreeKeyInfo spell the key "bKey" with a capital K, where most reward records
// below use "bkey". {"bkey":4,"diamond":2} parses here with diamond 2 and bKey 0, so a wrong
// spelling shows only as a missing amount.
struct DayLoginInfo {
  int bKey = 0;
  int diamond = 0;
  int rewardType = 0;
  int rewardAmount = 0;
};
constexpr auto StoryFields(const DayLoginInfo*) {
  using R = DayLoginInfo;
  return std::tuple{StoryJson::F("bKey", &R::bKey),
                    StoryJson::F("diamond", &R::diamond),
                    StoryJson::F("rewardType", &R::rewardType),
                    StoryJson::F("rewardAmount", &R::rewardAmount)};
}

struct FreeKeyInfo {
  int bKey = 0;
  int diamond = 0;
};
constexpr auto StoryFields(const FreeKeyInfo*) {
  using R = FreeKeyInfo;
  return std::tuple{StoryJson::F("bKey", &R::bKey),
                    StoryJson::F("diamond", &R::diamond)};
}

// Several result records from here on hold just bkey and diamond. They are separate types, so a
// field added to one does not reach the others. Their texts look the same, however, and parse as
// each other without an error; only the type the caller asks for says which action the result
// belongs to.
struct UserOptionCostResultInfo {
  int bkey = 0;
  int diamond = 0;
};
constexpr auto StoryFields(const UserOptionCostResultInfo*) {
  using R = UserOptionCostResultInfo;
  return std::tuple{StoryJson::F("bkey", &R::bkey),
                    StoryJson::F("diamond", &R::diamond)};
}

struct HiddenEggInfo {
  int bkey = 0;
  int diamond = 0;
};
constexpr auto StoryFields(const HiddenEggInfo*) {
  using R = HiddenEggInfo;
  return std::tuple{StoryJson::F("bkey", &R::bkey),
                    StoryJson::F("diamond", &R::diamond)};
}

struct NewUserEggState {
  int is_end = 0;
};
constexpr auto StoryFields(const NewUserEggState*) {
  using R = NewUserEggState;
  return std::tuple{StoryJson::F("is_end", &R::is_end)};
}

// Contains the is_end of NewUserEggState, so this fuller reply can also be read as that smaller
// record. The reverse works too, but then diamond, bkey and add are zeros that were not sent.
struct NewUserEggInfo {
  int diamond = 0;
  int bkey = 0;
  int add = 0;
  int is_end = 0;
};
constexpr auto StoryFields(const NewUserEggInfo*) {
  using R = NewUserEggInfo;
  return std::tuple{StoryJson::F("diamond", &R::diamond),
                    StoryJson::F("bkey", &R::bkey),
                    StoryJson::F("add", &R::add),
                    StoryJson::F("is_end", &R::is_end)};
}

struct ChoicesClothResultInfo {
  int bkey = 0;
  int diamond = 0;
};
constexpr auto StoryFields(const ChoicesClothResultInfo*) {
  using R = ChoicesClothResultInfo;
  return std::tuple{StoryJson::F("bkey", &R::bkey),
                    StoryJson::F("diamond", &R::diamond)};
}

struct ResetBookOrChapterResultInfo {
  int bkey = 0;
  int diamond = 0;
};
constexpr auto StoryFields(const ResetBookOrChapterResultInfo*) {
  using R = ResetBookOrChapterResultInfo;
  return std::tuple{StoryJson::F("bkey", &R::bkey),
                    StoryJson::F("diamond", &R::diamond)};
}

// The reward keys are all lower case here, "rewardtype" and "rewardamount", but "rewardType" and
// "rewardAmount" in DayLoginInfo. Neither record picks up the other's spelling, and the mismatch
// raises no error.
struct SetProgressResultInfo {
  int bkey = 0;
  int diamond = 0;
  int rewardtype = 0;
  int rewardamount = 0;
};
constexpr auto StoryFields(const SetProgressResultInfo*) {
  using R = SetProgressResultInfo;
  return std::tuple{StoryJson::F("bkey", &R::bkey),
                    StoryJson::F("diamond", &R::diamond),
                    StoryJson::F("rewardtype", &R::rewardtype),
                    StoryJson::F("rewardamount", &R::rewardamount)};
}

struct BuyChapterResultInfo {
  int bkey = 0;
  int diamond = 0;
};
constexpr auto StoryFields(const BuyChapterResultInfo*) {
  using R = BuyChapterResultInfo;
  return std::tuple{StoryJson::F("bkey", &R::bkey),
                    StoryJson::F("diamond", &R::diamond)};
}

struct ClearRecordResultInfo {
  int bkey = 0;
  int diamond = 0;
};
constexpr auto StoryFields(const ClearRecordResultInfo*) {
  using R = ClearRecordResultInfo;
  return std::tuple{StoryJson::F("bkey", &R::bkey),
                    StoryJson::F("diamond", &R::diamond)};
}

struct GetAdsRewardResultInfo {
  int bkey = 0;
  int diamond = 0;
};
constexpr auto StoryFields(const GetAdsRewardResultInfo*) {
  using R = GetAdsRewardResultInfo;
  return std::tuple{StoryJson::F("bkey", &R::bkey),
                    StoryJson::F("diamond", &R::diamond)};
}

struct OldUserRewardInfo {
  int bkey = 0;
  int diamond = 0;
};
constexpr auto StoryFields(const OldUserRewardInfo*) {
  using R = OldUserRewardInfo;
  return std::tuple{StoryJson::F("bkey", &R::bkey),
                    StoryJson::F("diamond", &R::diamond)};
}

// The member order matters for code that fills the record by position: ShareAwardInfo{5, 2, 1}
// means bkey 5, diamond 2, ticket 1. Reading from JSON goes by key and does not depend on this
// order.
struct ShareAwardInfo {
  int bkey = 0;
  int diamond = 0;
  int ticket = 0;
};
constexpr auto StoryFields(const ShareAwardInfo*) {
  using R = ShareAwardInfo;
  return std::tuple{StoryJson::F("bkey", &R::bkey),
                    StoryJson::F("diamond", &R::diamond),
                    StoryJson::F("ticket", &R::ticket)};
}

// Declares diamond before bkey, the reverse of ShareAwardInfo. EmailGetAwardInfo{5, 2, 1} thus
// means diamond 5 and bkey 2. Both are ints, so the compiler does not notice values given in the
// wrong order; named assignment avoids the mix-up.
struct EmailGetAwardInfo {
  int diamond = 0;
  int bkey = 0;
  int ticket = 0;
};
constexpr auto StoryFields(const EmailGetAwardInfo*) {
  using R = EmailGetAwardInfo;
  return std::tuple{StoryJson::F("diamond", &R::diamond),
                    StoryJson::F("bkey", &R::bkey),
                    StoryJson::F("ticket", &R::ticket)};
}

// The third number is a bookid and not a ticket, unlike in the neighbouring records. Code that
// treats these results alike by position would take it for an amount.
struct ReceiveInviteResult {
  int bkey = 0;
  int diamond = 0;
  int bookid = 0;
};
constexpr auto StoryFields(const ReceiveInviteResult*) {
  using R = ReceiveInviteResult;
  return std::tuple{StoryJson::F("bkey", &R::bkey),
                    StoryJson::F("diamond", &R::diamond),
                    StoryJson::F("bookid", &R::bookid)};
}

// Has the same members in the same order as Achieveallmsgprice and ShareAwardInfo. There is no
// common base, so shared handling needs a template or a copy for each type.
struct Achievetaskprice {
  int bkey = 0;
  int diamond = 0;
  int ticket = 0;
};
constexpr auto StoryFields(const Achievetaskprice*) {
  using R = Achievetaskprice;
  return std::tuple{StoryJson::F("bkey", &R::bkey),
                    StoryJson::F("diamond", &R::diamond),
                    StoryJson::F("ticket", &R::ticket)};
}

struct Achieveallmsgprice {
  int bkey = 0;
  int diamond = 0;
  int ticket = 0;
};
constexpr auto StoryFields(const Achieveallmsgprice*) {
  using R = Achieveallmsgprice;
  return std::tuple{StoryJson::F("bkey", &R::bkey),
                    StoryJson::F("diamond", &R::diamond),
                    StoryJson::F("ticket", &R::ticket)};
}

struct Getvipcardreceive {
  int bkey = 0;
  int diamond = 0;
};
constexpr auto StoryFields(const Getvipcardreceive*) {
  using R = Getvipcardreceive;
  return std::tuple{StoryJson::F("bkey", &R::bkey),
                    StoryJson::F("diamond", &R::diamond)};
}

// Mixes positions, a bool and amounts, and its keys are capitalised like its members. The position
// objects are the exception: their components are looked up in lower case as x, y and z.
struct RewardShowData {
  // A position is read component by component from an object: {"StartPos":{"x":2}} sets x and
  // leaves y and z as they were. An array such as [2,0,0] is refused, and a component that is not
  // a number is reported under StartPos, not under its own letter.
  engine::Vector3 StartPos;
  engine::Vector3 TargetPos;
  // Starts as true, so a reply that leaves the key out means true here and not false. As a bool it
  // accepts only JSON true or false; the number 1, which the int flags of other records take,
  // fails the reply.
  bool IsInputPos = true;
  int KeyNum = 0;
  int DiamondNum = 0;
  int TicketNum = 0;
  int Type = 0;
};
constexpr auto StoryFields(const RewardShowData*) {
  using R = RewardShowData;
  return std::tuple{StoryJson::F("StartPos", &R::StartPos),
                    StoryJson::F("TargetPos", &R::TargetPos),
                    StoryJson::F("IsInputPos", &R::IsInputPos),
                    StoryJson::F("KeyNum", &R::KeyNum),
                    StoryJson::F("DiamondNum", &R::DiamondNum),
                    StoryJson::F("TicketNum", &R::TicketNum),
                    StoryJson::F("Type", &R::Type)};
}

struct replyarrInfo {
  int replyid = 0;
  int discussid = 0;
  std::string content;
  std::string createtime;
};
constexpr auto StoryFields(const replyarrInfo*) {
  using R = replyarrInfo;
  return std::tuple{StoryJson::F("replyid", &R::replyid),
                    StoryJson::F("discussid", &R::discussid),
                    StoryJson::F("content", &R::content),
                    StoryJson::F("createtime", &R::createtime)};
}

// Used for the single comment in SendCommentResultCont and suitable as T in ChapterCommentCont. A
// change to its fields therefore affects how a newly sent comment is read back as well as whole
// pages.
struct ChapterCommentItemInfo {
  int discussid = 0;
  std::string nickname;
  std::string createtime;
  std::string content;
  int bestests = 0;
  int noagree = 0;
  int discusstype = 0;
  // No value means that the reply did not mention answers, while a present but empty vector means
  // that it sent an empty list. Code that shows the number of answers should treat both as none.
  std::optional<std::vector<::replyarrInfo>> replyarr;
};
constexpr auto StoryFields(const ChapterCommentItemInfo*) {
  using R = ChapterCommentItemInfo;
  return std::tuple{StoryJson::F("discussid", &R::discussid),
                    StoryJson::F("nickname", &R::nickname),
                    StoryJson::F("createtime", &R::createtime),
                    StoryJson::F("content", &R::content),
                    StoryJson::F("bestests", &R::bestests),
                    StoryJson::F("noagree", &R::noagree),
                    StoryJson::F("discusstype", &R::discusstype),
                    StoryJson::F("replyarr", &R::replyarr)};
}

// Close to ChapterCommentItemInfo, but it is identified by replyid and has no nested list. If a
// comment is read as this record by mistake, the shared texts and counts come through while
// replyid stays 0, so the mistake is easy to miss.
struct CommentBackInfo {
  int replyid = 0;
  std::string nickname;
  std::string createtime;
  std::string content;
  int bestests = 0;
  int noagree = 0;
  int discusstype = 0;
};
constexpr auto StoryFields(const CommentBackInfo*) {
  using R = CommentBackInfo;
  return std::tuple{StoryJson::F("replyid", &R::replyid),
                    StoryJson::F("nickname", &R::nickname),
                    StoryJson::F("createtime", &R::createtime),
                    StoryJson::F("content", &R::content),
                    StoryJson::F("bestests", &R::bestests),
                    StoryJson::F("noagree", &R::noagree),
                    StoryJson::F("discusstype", &R::discusstype)};
}

struct DiscussCommentResultInfo {
  int discussid = 0;
};
constexpr auto StoryFields(const DiscussCommentResultInfo*) {
  using R = DiscussCommentResultInfo;
  return std::tuple{StoryJson::F("discussid", &R::discussid)};
}

// Expects one comment under msgarr, where ChapterCommentCont expects a list. Once its pointer has
// been tested, the comment can be copied into such a list, and the copy is then independent of the
// one held here.
struct SendCommentResultCont {
  std::shared_ptr<::ChapterCommentItemInfo> msgarr;
};
constexpr auto StoryFields(const SendCommentResultCont*) {
  using R = SendCommentResultCont;
  return std::tuple{StoryJson::F("msgarr", &R::msgarr)};
}

// Carries two sets of user data: the plain names, and the same names with the prefix to_. They are
// read independently, and to_uid stays 0 when the reply names no second user.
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
constexpr auto StoryFields(const replay*) {
  using R = replay;
  return std::tuple{StoryJson::F("replyid", &R::replyid),
                    StoryJson::F("commentid", &R::commentid),
                    StoryJson::F("uid", &R::uid),
                    StoryJson::F("username", &R::username),
                    StoryJson::F("face", &R::face),
                    StoryJson::F("to_uid", &R::to_uid),
                    StoryJson::F("to_username", &R::to_username),
                    StoryJson::F("to_face", &R::to_face),
                    StoryJson::F("content", &R::content)};
}

// Must follow replay, which it names as its nested type. Replies is a number only, while replay
// holds at most one entry, so the number may be larger than what can be shown from this record.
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
  // Null when the reply has no such entry. Since it is a shared_ptr, a copied commentlist points
  // to the same replay, whereas its texts and numbers are separate copies.
  std::shared_ptr<::replay> replay;
};
constexpr auto StoryFields(const commentlist*) {
  using R = commentlist;
  return std::tuple{StoryJson::F("commentid", &R::commentid),
                    StoryJson::F("uid", &R::uid),
                    StoryJson::F("username", &R::username),
                    StoryJson::F("face", &R::face),
                    StoryJson::F("content", &R::content),
                    StoryJson::F("bestests", &R::bestests),
                    StoryJson::F("replies", &R::replies),
                    StoryJson::F("ctime", &R::ctime),
                    StoryJson::F("is_praise", &R::is_praise),
                    StoryJson::F("is_vip", &R::is_vip),
                    StoryJson::F("replay", &R::replay)};
}

// One page of comments: the elements belong to this reply, while count and pages_total are
// separate figures. One unreadable comment costs the whole page, because the list reader does not
// skip bad elements.
struct Getcomment {
  int count = 0;
  int pages_total = 0;
  std::optional<std::vector<::commentlist>> commentlist;
};
constexpr auto StoryFields(const Getcomment*) {
  using R = Getcomment;
  return std::tuple{StoryJson::F("count", &R::count),
                    StoryJson::F("pages_total", &R::pages_total),
                    StoryJson::F("commentlist", &R::commentlist)};
}

// Consists of the members of replay plus bestests, ctime and is_praise. The name differs from
// commentlist by a single letter, but this record has replyid and the to_ fields and no nested
// entry.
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
constexpr auto StoryFields(const commentlists*) {
  using R = commentlists;
  return std::tuple{StoryJson::F("replyid", &R::replyid),
                    StoryJson::F("commentid", &R::commentid),
                    StoryJson::F("uid", &R::uid),
                    StoryJson::F("username", &R::username),
                    StoryJson::F("face", &R::face),
                    StoryJson::F("to_uid", &R::to_uid),
                    StoryJson::F("to_username", &R::to_username),
                    StoryJson::F("to_face", &R::to_face),
                    StoryJson::F("content", &R::content),
                    StoryJson::F("bestests", &R::bestests),
                    StoryJson::F("ctime", &R::ctime),
                    StoryJson::F("is_praise", &R::is_praise)};
}

// Answers the same three keys as Getcomment, but its elements are of another type. Reading a page
// with the wrong one of the two usually succeeds, because the elements share many keys: taken as
// Getcomment, each entry loses its replyid and to_ fields without an error.
struct Getcommentreplay {
  int count = 0;
  int pages_total = 0;
  // The element type is ::commentlists although the key is "commentlist". The name commentlist
  // inside this record is the member, not the global type.
  std::optional<std::vector<::commentlists>> commentlist;
};
constexpr auto StoryFields(const Getcommentreplay*) {
  using R = Getcommentreplay;
  return std::tuple{StoryJson::F("count", &R::count),
                    StoryJson::F("pages_total", &R::pages_total),
                    StoryJson::F("commentlist", &R::commentlist)};
}

// The amounts have a key each and default to 0, and isprice and price_status are not derived from
// them. A message with isprice set but no amounts is accepted as it stands.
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
constexpr auto StoryFields(const EmailItemInfo*) {
  using R = EmailItemInfo;
  return std::tuple{StoryJson::F("msgid", &R::msgid),
                    StoryJson::F("title", &R::title),
                    StoryJson::F("content", &R::content),
                    StoryJson::F("createtime", &R::createtime),
                    StoryJson::F("status", &R::status),
                    StoryJson::F("msg_type", &R::msg_type),
                    StoryJson::F("isprice", &R::isprice),
                    StoryJson::F("price_bkey", &R::price_bkey),
                    StoryJson::F("price_diamond", &R::price_diamond),
                    StoryJson::F("price_ticket", &R::price_ticket),
                    StoryJson::F("price_status", &R::price_status),
                    StoryJson::F("email_pic", &R::email_pic),
                    StoryJson::F("email_url", &R::email_url)};
}

// The three figures and the list are stored side by side without a cross-check. In particular,
// unreadcount is not recounted from the status of the messages, so marking one as read in memory
// does not change it.
struct EmailListCont {
  int sysarr_count = 0;
  int pages_total = 0;
  int unreadcount = 0;
  std::optional<std::vector<::EmailItemInfo>> sysarr;
};
constexpr auto StoryFields(const EmailListCont*) {
  using R = EmailListCont;
  return std::tuple{StoryJson::F("sysarr_count", &R::sysarr_count),
                    StoryJson::F("pages_total", &R::pages_total),
                    StoryJson::F("unreadcount", &R::unreadcount),
                    StoryJson::F("sysarr", &R::sysarr)};
}

// Repeats the thirteen members of EmailItemInfo and adds sign_name, sign_url and button_name. A
// message from a list can be read as this record with those three left empty. A field that both
// need has to be added in two structs and two tables.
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
constexpr auto StoryFields(const ReadEmaillList*) {
  using R = ReadEmaillList;
  return std::tuple{StoryJson::F("msgid", &R::msgid),
                    StoryJson::F("title", &R::title),
                    StoryJson::F("content", &R::content),
                    StoryJson::F("createtime", &R::createtime),
                    StoryJson::F("status", &R::status),
                    StoryJson::F("msg_type", &R::msg_type),
                    StoryJson::F("isprice", &R::isprice),
                    StoryJson::F("price_bkey", &R::price_bkey),
                    StoryJson::F("price_diamond", &R::price_diamond),
                    StoryJson::F("price_ticket", &R::price_ticket),
                    StoryJson::F("price_status", &R::price_status),
                    StoryJson::F("email_pic", &R::email_pic),
                    StoryJson::F("email_url", &R::email_url),
                    StoryJson::F("sign_name", &R::sign_name),
                    StoryJson::F("sign_url", &R::sign_url),
                    StoryJson::F("button_name", &R::button_name)};
}

// Story_type is a number but story_value is text, so a value that happens to be a number still has
// to come in quotes. The texts are copied in full, which makes copying a long list of these
// records costly; pass it by reference.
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
constexpr auto StoryFields(const NewInfoList*) {
  using R = NewInfoList;
  return std::tuple{StoryJson::F("newid", &R::newid),
                    StoryJson::F("title", &R::title),
                    StoryJson::F("thumb", &R::thumb),
                    StoryJson::F("thumb_details", &R::thumb_details),
                    StoryJson::F("content", &R::content),
                    StoryJson::F("author", &R::author),
                    StoryJson::F("createtime", &R::createtime),
                    StoryJson::F("story_type", &R::story_type),
                    StoryJson::F("story_value", &R::story_value),
                    StoryJson::F("articletype", &R::articletype),
                    StoryJson::F("is_read", &R::is_read),
                    StoryJson::F("is_bestests", &R::is_bestests),
                    StoryJson::F("sign_name", &R::sign_name),
                    StoryJson::F("sign_url", &R::sign_url),
                    StoryJson::F("button_name", &R::button_name),
                    StoryJson::F("com_total", &R::com_total)};
}

// Unread is sent by the server next to the list and does not follow changes to is_read in the
// elements. Code that marks an article as read has to adjust both.
struct NewInfoCont {
  int count = 0;
  int unread = 0;
  int pages_total = 0;
  std::optional<std::vector<::NewInfoList>> newlist;
};
constexpr auto StoryFields(const NewInfoCont*) {
  using R = NewInfoCont;
  return std::tuple{StoryJson::F("count", &R::count),
                    StoryJson::F("unread", &R::unread),
                    StoryJson::F("pages_total", &R::pages_total),
                    StoryJson::F("newlist", &R::newlist)};
}

// The key "taskddescribe" is matched with its double d. The reward members are separate amounts
// that all default to 0, and the value of type does not affect which of them are read.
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
constexpr auto StoryFields(const InviteItemInfo*) {
  using R = InviteItemInfo;
  return std::tuple{StoryJson::F("invite_id", &R::invite_id),
                    StoryJson::F("type", &R::type),
                    StoryJson::F("rewarddiamonds", &R::rewarddiamonds),
                    StoryJson::F("rewardkey", &R::rewardkey),
                    StoryJson::F("rewardweek", &R::rewardweek),
                    StoryJson::F("param", &R::param),
                    StoryJson::F("icon", &R::icon),
                    StoryJson::F("is_receive", &R::is_receive),
                    StoryJson::F("taskddescribe", &R::taskddescribe),
                    StoryJson::F("sort", &R::sort)};
}

struct InviteUserInfo {
  std::string codes;
  int exchange_invite = 0;
  int newuser_invite = 0;
};
constexpr auto StoryFields(const InviteUserInfo*) {
  using R = InviteUserInfo;
  return std::tuple{StoryJson::F("codes", &R::codes),
                    StoryJson::F("exchange_invite", &R::exchange_invite),
                    StoryJson::F("newuser_invite", &R::newuser_invite)};
}

// The nested user data and the list can be missing independently, so a filled inviteList does not
// mean that user_info is set. The keys follow two styles, "user_info" and "inviteList", and each
// must be kept exactly as it is.
struct InviteListInfo {
  std::shared_ptr<::InviteUserInfo> user_info;
  std::optional<std::vector<::InviteItemInfo>> inviteList;
};
constexpr auto StoryFields(const InviteListInfo*) {
  using R = InviteListInfo;
  return std::tuple{StoryJson::F("user_info", &R::user_info),
                    StoryJson::F("inviteList", &R::inviteList)};
}

// A single task, although the type's name suggests a list; the list is the member of the same name
// in Getusertask. Finished_times and task_status are both taken from the reply, and neither is
// worked out from the other.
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
constexpr auto StoryFields(const taskarr*) {
  using R = taskarr;
  return std::tuple{StoryJson::F("id", &R::id),
                    StoryJson::F("task_name", &R::task_name),
                    StoryJson::F("bkey_qty", &R::bkey_qty),
                    StoryJson::F("diamond_qty", &R::diamond_qty),
                    StoryJson::F("star_qty", &R::star_qty),
                    StoryJson::F("remark", &R::remark),
                    StoryJson::F("gold", &R::gold),
                    StoryJson::F("finished_times", &R::finished_times),
                    StoryJson::F("task_status", &R::task_status)};
}

// Combines tasks, a text and two number lists. Userstar must be sent as text, so {"userstar":12}
// fails while "12" is kept and has to be converted before it can be compared with the int
// star_count of a box.
struct Getusertask {
  int box_status = 0;
  std::optional<std::vector<::taskarr>> taskarr;
  std::string userstar;
  // A list of plain numbers in this record, while Getboxlist reads objects under the same key
  // "boxarr". The record type boxarr is declared further down and plays no part here.
  std::optional<std::vector<int>> boxarr;
  std::optional<std::vector<int>> open_boxarr;
};
constexpr auto StoryFields(const Getusertask*) {
  using R = Getusertask;
  return std::tuple{StoryJson::F("box_status", &R::box_status),
                    StoryJson::F("taskarr", &R::taskarr),
                    StoryJson::F("userstar", &R::userstar),
                    StoryJson::F("boxarr", &R::boxarr),
                    StoryJson::F("open_boxarr", &R::open_boxarr)};
}

// One box with its star_count and amounts. It stands before Getboxlist because that record's list
// holds it by value.
struct boxarr {
  int box_id = 0;
  int star_count = 0;
  int bkey_qty = 0;
  int diamond_qty = 0;
};
constexpr auto StoryFields(const boxarr*) {
  using R = boxarr;
  return std::tuple{StoryJson::F("box_id", &R::box_id),
                    StoryJson::F("star_count", &R::star_count),
                    StoryJson::F("bkey_qty", &R::bkey_qty),
                    StoryJson::F("diamond_qty", &R::diamond_qty)};
}

// Reads {"boxarr":[{"box_id":1,"star_count":10}]} into one element whose other amounts are 0. The
// form [1,2], which Getusertask takes under this key, is refused because each element must be an
// object.
struct Getboxlist {
  std::optional<std::vector<::boxarr>> boxarr;
};
constexpr auto StoryFields(const Getboxlist*) {
  using R = Getboxlist;
  return std::tuple{StoryJson::F("boxarr", &R::boxarr)};
}

// Fits as T in Getvipcard, where the member has this name too. Its account is text, unlike the
// 64-bit number in AccountValue, so the same key is no sign of the same kind of value.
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
constexpr auto StoryFields(const vipinfo*) {
  using R = vipinfo;
  return std::tuple{StoryJson::F("get_bkey_qty", &R::get_bkey_qty),
                    StoryJson::F("get_diamond_qty", &R::get_diamond_qty),
                    StoryJson::F("day_bkey_qty", &R::day_bkey_qty),
                    StoryJson::F("day_diamond_qty", &R::day_diamond_qty),
                    StoryJson::F("mallid", &R::mallid),
                    StoryJson::F("account", &R::account),
                    StoryJson::F("original_account", &R::original_account),
                    StoryJson::F("add_rate", &R::add_rate),
                    StoryJson::F("day", &R::day)};
}

// A number, and limited to the range of int: with 32 bits, 2147483647 is the largest value that
// can be read. Anything above it makes the reply unreadable, so a larger time would need an
// int64_t member.
struct GetBulletinBoard {
  int end_time = 0;
};
constexpr auto StoryFields(const GetBulletinBoard*) {
  using R = GetBulletinBoard;
  return std::tuple{StoryJson::F("end_time", &R::end_time)};
}

// Lists keys, diamonds and tickets as separate quantities, where ShopItemInfo has a single count.
// An entry read as the wrong one of the two keeps its names and price but loses its amounts.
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
constexpr auto StoryFields(const PackageItemInfo*) {
  using R = PackageItemInfo;
  return std::tuple{StoryJson::F("id", &R::id),
                    StoryJson::F("price", &R::price),
                    StoryJson::F("bkey_qty", &R::bkey_qty),
                    StoryJson::F("diamond_qty", &R::diamond_qty),
                    StoryJson::F("ticket_qty", &R::ticket_qty),
                    StoryJson::F("pricetype", &R::pricetype),
                    StoryJson::F("productName", &R::productName),
                    StoryJson::F("GamePriceName", &R::GamePriceName),
                    StoryJson::F("DiscountName", &R::DiscountName),
                    StoryJson::F("IconID", &R::IconID)};
}

// One item with one amount. Nothing in it says what is being counted; that follows from which list
// of ShopListCont the item was found in, so the information is lost once items from several lists
// are put together.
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
constexpr auto StoryFields(const ShopItemInfo*) {
  using R = ShopItemInfo;
  return std::tuple{StoryJson::F("id", &R::id),
                    StoryJson::F("price", &R::price),
                    StoryJson::F("count", &R::count),
                    StoryJson::F("pricetype", &R::pricetype),
                    StoryJson::F("productName", &R::productName),
                    StoryJson::F("GamePriceName", &R::GamePriceName),
                    StoryJson::F("DiscountName", &R::DiscountName),
                    StoryJson::F("IconID", &R::IconID)};
}

// Three lists share ShopItemInfo and the fourth needs PackageItemInfo. A reply may fill only some
// of them, and one bad item in any list makes the others unavailable too, because the parse yields
// the whole record or nothing.
struct ShopListCont {
  std::optional<std::vector<::ShopItemInfo>> bkeyarr;
  std::optional<std::vector<::ShopItemInfo>> diamondarr;
  std::optional<std::vector<::ShopItemInfo>> ticketarr;
  std::optional<std::vector<::PackageItemInfo>> packagearr;
};
constexpr auto StoryFields(const ShopListCont*) {
  using R = ShopListCont;
  return std::tuple{StoryJson::F("bkeyarr", &R::bkeyarr),
                    StoryJson::F("diamondarr", &R::diamondarr),
                    StoryJson::F("ticketarr", &R::ticketarr),
                    StoryJson::F("packagearr", &R::packagearr)};
}

// Account is text while paycount is an int, so a reply that quotes both or neither is refused. The
// remaining texts are stored exactly as received, without trimming or decoding by the field
// reader.
struct OrderFormInfo {
  int paytype = 0;
  std::string account;
  int paycount = 0;
  std::string payment_name;
  std::string recharge_no;
  std::string notify_url;
  std::string sign;
};
constexpr auto StoryFields(const OrderFormInfo*) {
  using R = OrderFormInfo;
  return std::tuple{StoryJson::F("paytype", &R::paytype),
                    StoryJson::F("account", &R::account),
                    StoryJson::F("paycount", &R::paycount),
                    StoryJson::F("payment_name", &R::payment_name),
                    StoryJson::F("recharge_no", &R::recharge_no),
                    StoryJson::F("notify_url", &R::notify_url),
                    StoryJson::F("sign", &R::sign)};
}

struct OrderFormSubmitResultInfo {
  int bkey = 0;
  int diamond = 0;
  int ticket = 0;
  std::string google_orderid;
};
constexpr auto StoryFields(const OrderFormSubmitResultInfo*) {
  using R = OrderFormSubmitResultInfo;
  return std::tuple{StoryJson::F("bkey", &R::bkey),
                    StoryJson::F("diamond", &R::diamond),
                    StoryJson::F("ticket", &R::ticket),
                    StoryJson::F("google_orderid", &R::google_orderid)};
}

struct HwBuyResultInfo {
  int bkey = 0;
  int diamond = 0;
};
constexpr auto StoryFields(const HwBuyResultInfo*) {
  using R = HwBuyResultInfo;
  return std::tuple{StoryJson::F("bkey", &R::bkey),
                    StoryJson::F("diamond", &R::diamond)};
}

// Close to PackageItemInfo but with old_price and the two activity texts in addition. The start
// and end are not compared with the clock or with each other when they are read.
struct package {
  int id = 0;
  std::string price;
  std::string old_price;
  int bkey_qty = 0;
  int diamond_qty = 0;
  // The key is "tickey_qty", where PackageItemInfo has "ticket_qty". An entry with the other
  // spelling parses and leaves this amount at 0, so the two tables must not be brought into line
  // without a change in the replies.
  int tickey_qty = 0;
  int pricetype = 0;
  std::string productName;
  std::string GamePriceName;
  std::string DiscountName;
  int IconID = 0;
  std::string activity_start;
  std::string activity_end;
};
constexpr auto StoryFields(const package*) {
  using R = package;
  return std::tuple{StoryJson::F("id", &R::id),
                    StoryJson::F("price", &R::price),
                    StoryJson::F("old_price", &R::old_price),
                    StoryJson::F("bkey_qty", &R::bkey_qty),
                    StoryJson::F("diamond_qty", &R::diamond_qty),
                    StoryJson::F("tickey_qty", &R::tickey_qty),
                    StoryJson::F("pricetype", &R::pricetype),
                    StoryJson::F("productName", &R::productName),
                    StoryJson::F("GamePriceName", &R::GamePriceName),
                    StoryJson::F("DiscountName", &R::DiscountName),
                    StoryJson::F("IconID", &R::IconID),
                    StoryJson::F("activity_start", &R::activity_start),
                    StoryJson::F("activity_end", &R::activity_end)};
}

// Member and type have the same name, so the element type is written ::package. With an empty list
// the optional has a value, and only a missing or null key leaves it without one.
struct Getuserpackage {
  std::optional<std::vector<::package>> package;
};
constexpr auto StoryFields(const Getuserpackage*) {
  using R = Getuserpackage;
  return std::tuple{StoryJson::F("package", &R::package)};
}

// Plain numbers in reply order. Duplicates are kept, so code that uses the list for look-ups
// should not count on each number occurring once.
struct Getuserpaymallid {
  std::optional<std::vector<int>> mallarr;
};
constexpr auto StoryFields(const Getuserpaymallid*) {
  using R = Getuserpaymallid;
  return std::tuple{StoryJson::F("mallarr", &R::mallarr)};
}

// Love and diamond both fall back to 0 when they are missing. A reply of {"shop_id":5} alone is
// accepted, so the two zeros should not be taken for amounts that were sent.
struct BuyItemResult {
  int love = 0;
  int diamond = 0;
  int shop_id = 0;
};
constexpr auto StoryFields(const BuyItemResult*) {
  using R = BuyItemResult;
  return std::tuple{StoryJson::F("love", &R::love),
                    StoryJson::F("diamond", &R::diamond),
                    StoryJson::F("shop_id", &R::shop_id)};
}

// Diamond comes before love here, while BuyItemResult and Petadopt put love first. Only positional
// initialisation is affected: GoodsInfo{3, 8} has diamond 3, Petadopt{3, 8} has love 3.
struct GoodsInfo {
  int diamond = 0;
  int love = 0;
};
constexpr auto StoryFields(const GoodsInfo*) {
  using R = GoodsInfo;
  return std::tuple{StoryJson::F("diamond", &R::diamond),
                    StoryJson::F("love", &R::love)};
}

// Serves the robot list in both SceneInfo and BagInfo. A field or type changed here alters both
// replies, so a form that suits only one of them would make the other unreadable.
struct CatRobotInfo {
  int shop_id = 0;
  int begintime = 0;
  int endtime = 0;
  int utime = 0;
  int time = 0;
};
constexpr auto StoryFields(const CatRobotInfo*) {
  using R = CatRobotInfo;
  return std::tuple{StoryJson::F("shop_id", &R::shop_id),
                    StoryJson::F("begintime", &R::begintime),
                    StoryJson::F("endtime", &R::endtime),
                    StoryJson::F("utime", &R::utime),
                    StoryJson::F("time", &R::time)};
}

// The type's name has no underscore, but SceneInfo reads its list under "adopt_change". Intimacy
// and intimacy_new are two stored values; no difference is taken between them on reading.
struct adoptchange {
  int pid = 0;
  int change_status = 0;
  int intimacy = 0;
  int intimacy_new = 0;
  int story_new = 0;
  int love = 0;
  int diamond = 0;
};
constexpr auto StoryFields(const adoptchange*) {
  using R = adoptchange;
  return std::tuple{StoryJson::F("pid", &R::pid),
                    StoryJson::F("change_status", &R::change_status),
                    StoryJson::F("intimacy", &R::intimacy),
                    StoryJson::F("intimacy_new", &R::intimacy_new),
                    StoryJson::F("story_new", &R::story_new),
                    StoryJson::F("love", &R::love),
                    StoryJson::F("diamond", &R::diamond)};
}

// Used once, as a single object in SceneInfo and not as a list. Place is text here as it is in
// packarr and firstpetarr, so places can be compared between them without conversion.
struct firstgift {
  int id = 0;
  int shop_id = 0;
  int link_id = 0;
  int count = 0;
  int weight = 0;
  std::string place;
  std::string remark;
};
constexpr auto StoryFields(const firstgift*) {
  using R = firstgift;
  return std::tuple{StoryJson::F("id", &R::id),
                    StoryJson::F("shop_id", &R::shop_id),
                    StoryJson::F("link_id", &R::link_id),
                    StoryJson::F("count", &R::count),
                    StoryJson::F("weight", &R::weight),
                    StoryJson::F("place", &R::place),
                    StoryJson::F("remark", &R::remark)};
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
constexpr auto StoryFields(const firstpetarr*) {
  using R = firstpetarr;
  return std::tuple{StoryJson::F("pid", &R::pid),
                    StoryJson::F("shop_id", &R::shop_id),
                    StoryJson::F("place", &R::place),
                    StoryJson::F("decorations_id", &R::decorations_id),
                    StoryJson::F("food_id", &R::food_id),
                    StoryJson::F("create_time", &R::create_time),
                    StoryJson::F("plan_time", &R::plan_time)};
}

// Describes one entry and not the list, in spite of its name. It shares shop_id, link_id, count
// and weight with firstgift, but a pay_type in the reply is kept only here.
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
constexpr auto StoryFields(const packarr*) {
  using R = packarr;
  return std::tuple{StoryJson::F("id", &R::id),
                    StoryJson::F("pay_type", &R::pay_type),
                    StoryJson::F("link_id", &R::link_id),
                    StoryJson::F("shop_id", &R::shop_id),
                    StoryJson::F("count", &R::count),
                    StoryJson::F("place", &R::place),
                    StoryJson::F("weight", &R::weight),
                    StoryJson::F("remark", &R::remark)};
}

struct usermoney {
  int love = 0;
  int diamond = 0;
  int otherfood = 0;
  int usergift_status = 0;
};
constexpr auto StoryFields(const usermoney*) {
  using R = usermoney;
  return std::tuple{StoryJson::F("love", &R::love),
                    StoryJson::F("diamond", &R::diamond),
                    StoryJson::F("otherfood", &R::otherfood),
                    StoryJson::F("usergift_status", &R::usergift_status)};
}

// Brings together lists and single records, each missing or present on its own: firstgift and
// usermoney are pointers to test for null, the others are optionals to test for a value. The
// nested types are all declared above, since the lists hold their elements by value.
struct SceneInfo {
  std::optional<std::vector<::packarr>> packarr;
  std::optional<std::vector<::firstpetarr>> firstpetarr;
  std::shared_ptr<::firstgift> firstgift;
  std::shared_ptr<::usermoney> usermoney;
  std::optional<std::vector<::adoptchange>> adopt_change;
  std::optional<std::vector<::CatRobotInfo>> robot;
};
constexpr auto StoryFields(const SceneInfo*) {
  using R = SceneInfo;
  return std::tuple{StoryJson::F("packarr", &R::packarr),
                    StoryJson::F("firstpetarr", &R::firstpetarr),
                    StoryJson::F("firstgift", &R::firstgift),
                    StoryJson::F("usermoney", &R::usermoney),
                    StoryJson::F("adopt_change", &R::adopt_change),
                    StoryJson::F("robot", &R::robot)};
}

// Has a place but no count, while FoodBagItem has count and weight but no place. Apart from these
// the two agree, so an item read as the wrong type loses exactly the fields that set it apart.
struct DecorationBagItem {
  int id = 0;
  int link_id = 0;
  std::string option_name;
  int isUsed = 0;
  std::string remark;
  std::string place;
  int shop_id = 0;
};
constexpr auto StoryFields(const DecorationBagItem*) {
  using R = DecorationBagItem;
  return std::tuple{StoryJson::F("id", &R::id),
                    StoryJson::F("link_id", &R::link_id),
                    StoryJson::F("option_name", &R::option_name),
                    StoryJson::F("isUsed", &R::isUsed),
                    StoryJson::F("remark", &R::remark),
                    StoryJson::F("place", &R::place),
                    StoryJson::F("shop_id", &R::shop_id)};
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
constexpr auto StoryFields(const FoodBagItem*) {
  using R = FoodBagItem;
  return std::tuple{StoryJson::F("id", &R::id),
                    StoryJson::F("link_id", &R::link_id),
                    StoryJson::F("option_name", &R::option_name),
                    StoryJson::F("count", &R::count),
                    StoryJson::F("weight", &R::weight),
                    StoryJson::F("isUsed", &R::isUsed),
                    StoryJson::F("remark", &R::remark),
                    StoryJson::F("shop_id", &R::shop_id)};
}

// Splits the bag by kind of item, so the elements need no field that names their kind. A missing
// list and an empty one both mean nothing to show, but only the missing one leaves its optional
// without a value.
struct BagInfo {
  std::optional<std::vector<::FoodBagItem>> foodpack;
  std::optional<std::vector<::DecorationBagItem>> decorationspack;
  std::optional<std::vector<::CatRobotInfo>> robot;
};
constexpr auto StoryFields(const BagInfo*) {
  using R = BagInfo;
  return std::tuple{StoryJson::F("foodpack", &R::foodpack),
                    StoryJson::F("decorationspack", &R::decorationspack),
                    StoryJson::F("robot", &R::robot)};
}

struct CatServerData {
};
// CatServerData has no members, so the keys of a reply are ignored. The empty table still lets it
// be parsed or used as the T of a wrapper, where it tells only whether the object was present.
constexpr auto StoryFields(const CatServerData*) { return std::tuple{}; }

// States its capacity as max_pet. The following record for the next yard uses pet_qty and
// space_qty instead, so the two cannot be compared by equal member names.
struct yard_data {
  int id = 0;
  std::string yard_name;
  int diamond_qty = 0;
  int max_pet = 0;
  std::string remark;
};
constexpr auto StoryFields(const yard_data*) {
  using R = yard_data;
  return std::tuple{StoryJson::F("id", &R::id),
                    StoryJson::F("yard_name", &R::yard_name),
                    StoryJson::F("diamond_qty", &R::diamond_qty),
                    StoryJson::F("max_pet", &R::max_pet),
                    StoryJson::F("remark", &R::remark)};
}

// A separate type from yard_data and not a second use of it, because its quantities have other
// keys. Read as yard_data, its entry would show max_pet 0 without an error.
struct yard_next_data {
  int id = 0;
  std::string yard_name;
  int diamond_qty = 0;
  int space_qty = 0;
  int pet_qty = 0;
  std::string remark;
};
constexpr auto StoryFields(const yard_next_data*) {
  using R = yard_next_data;
  return std::tuple{StoryJson::F("id", &R::id),
                    StoryJson::F("yard_name", &R::yard_name),
                    StoryJson::F("diamond_qty", &R::diamond_qty),
                    StoryJson::F("space_qty", &R::space_qty),
                    StoryJson::F("pet_qty", &R::pet_qty),
                    StoryJson::F("remark", &R::remark)};
}

// Either pointer can be null by itself. A reply without yard_next_data, or with null in its place,
// leaves that pointer null, which a caller must allow for before showing any figures from it.
struct YardInfo {
  std::shared_ptr<::yard_data> yard_data;
  std::shared_ptr<::yard_next_data> yard_next_data;
};
constexpr auto StoryFields(const YardInfo*) {
  using R = YardInfo;
  return std::tuple{StoryJson::F("yard_data", &R::yard_data),
                    StoryJson::F("yard_next_data", &R::yard_next_data)};
}

// Element type for the petarr of Getadoptpet, not for the one in Getpetinfo. End_time and
// stay_time are ints, unlike the text lasttime of petarr, and are stored without relating them to
// each other.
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
constexpr auto StoryFields(const Getadoptpetpetarr*) {
  using R = Getadoptpetpetarr;
  return std::tuple{StoryJson::F("id", &R::id),
                    StoryJson::F("pet_name", &R::pet_name),
                    StoryJson::F("personality", &R::personality),
                    StoryJson::F("appearance", &R::appearance),
                    StoryJson::F("level", &R::level),
                    StoryJson::F("intimacy", &R::intimacy),
                    StoryJson::F("headres", &R::headres),
                    StoryJson::F("remark", &R::remark),
                    StoryJson::F("adopt_status", &R::adopt_status),
                    StoryJson::F("end_time", &R::end_time),
                    StoryJson::F("stay_time", &R::stay_time),
                    StoryJson::F("fid", &R::fid),
                    StoryJson::F("love", &R::love),
                    StoryJson::F("diamond", &R::diamond)};
}

// Max_pet and gold_pet are figures of the reply and put no limit on the list: petarr may hold more
// elements than max_pet, and reading does not cut it off.
struct Getadoptpet {
  int max_pet = 0;
  int gold_pet = 0;
  std::string level_next_str;
  std::optional<std::vector<::Getadoptpetpetarr>> petarr;
};
constexpr auto StoryFields(const Getadoptpet*) {
  using R = Getadoptpet;
  return std::tuple{StoryJson::F("max_pet", &R::max_pet),
                    StoryJson::F("gold_pet", &R::gold_pet),
                    StoryJson::F("level_next_str", &R::level_next_str),
                    StoryJson::F("petarr", &R::petarr)};
}

// Headres is an int here and in Getadoptpetpetarr but text in homepetpetarr. Passing a picture
// reference between those records needs a conversion, and a quoted number fails in this one.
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
constexpr auto StoryFields(const petarr*) {
  using R = petarr;
  return std::tuple{StoryJson::F("id", &R::id),
                    StoryJson::F("pet_name", &R::pet_name),
                    StoryJson::F("personality", &R::personality),
                    StoryJson::F("level", &R::level),
                    StoryJson::F("diamond_qty", &R::diamond_qty),
                    StoryJson::F("headres", &R::headres),
                    StoryJson::F("remark", &R::remark),
                    StoryJson::F("lockstatus", &R::lockstatus),
                    StoryJson::F("lasttime", &R::lasttime),
                    StoryJson::F("isfit", &R::isfit),
                    StoryJson::F("nofitseason", &R::nofitseason)};
}

// The key petarr stands for three different things in this header: a list of ::petarr here, a list
// of Getadoptpetpetarr in Getadoptpet, and one object in Getuserhomepet. Which one applies depends
// on the record that the caller asks for.
struct Getpetinfo {
  int petarr_count = 0;
  int pages_total = 0;
  std::optional<std::vector<::petarr>> petarr;
};
constexpr auto StoryFields(const Getpetinfo*) {
  using R = Getpetinfo;
  return std::tuple{StoryJson::F("petarr_count", &R::petarr_count),
                    StoryJson::F("pages_total", &R::pages_total),
                    StoryJson::F("petarr", &R::petarr)};
}

// Refers to the pet by pid and repeats its name in pet_name. The two are read independently, and
// id is a third value that should not be mixed up with pid.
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
constexpr auto StoryFields(const feedback*) {
  using R = feedback;
  return std::tuple{StoryJson::F("id", &R::id),
                    StoryJson::F("pet_name", &R::pet_name),
                    StoryJson::F("love_qty", &R::love_qty),
                    StoryJson::F("diamond_qty", &R::diamond_qty),
                    StoryJson::F("plan_time", &R::plan_time),
                    StoryJson::F("remark", &R::remark),
                    StoryJson::F("pid", &R::pid),
                    StoryJson::F("shop_id", &R::shop_id),
                    StoryJson::F("isprice", &R::isprice),
                    StoryJson::F("decorations_id", &R::decorations_id)};
}

// Feedback_count counts by the reply's own reckoning and can differ from the vector's size. The
// member hides the type of the same name inside this record, hence ::feedback.
struct Getpetgiftinfo {
  int feedback_count = 0;
  int pages_total = 0;
  std::optional<std::vector<::feedback>> feedback;
};
constexpr auto StoryFields(const Getpetgiftinfo*) {
  using R = Getpetgiftinfo;
  return std::tuple{StoryJson::F("feedback_count", &R::feedback_count),
                    StoryJson::F("pages_total", &R::pages_total),
                    StoryJson::F("feedback", &R::feedback)};
}

// Love_qty and diamond_qty can both be filled, and pay_type is stored beside them without choosing
// one. The reader does not clear the amount that does not apply.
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
constexpr auto StoryFields(const shoparr*) {
  using R = shoparr;
  return std::tuple{StoryJson::F("id", &R::id),
                    StoryJson::F("product_name", &R::product_name),
                    StoryJson::F("pay_type", &R::pay_type),
                    StoryJson::F("love_qty", &R::love_qty),
                    StoryJson::F("diamond_qty", &R::diamond_qty),
                    StoryJson::F("product_type", &R::product_type),
                    StoryJson::F("res", &R::res),
                    StoryJson::F("remark", &R::remark)};
}

// Follows the pattern of the other pages: a figure for the entries, a figure for the pages and the
// list itself. A page past the end may well bring an empty list, which is a readable reply and not
// an error.
struct Getpetfoodinfo {
  int shoparr_count = 0;
  int pages_total = 0;
  std::optional<std::vector<::shoparr>> shoparr;
};
constexpr auto StoryFields(const Getpetfoodinfo*) {
  using R = Getpetfoodinfo;
  return std::tuple{StoryJson::F("shoparr_count", &R::shoparr_count),
                    StoryJson::F("pages_total", &R::pages_total),
                    StoryJson::F("shoparr", &R::shoparr)};
}

// The fullest of the pet records. It is delivered on its own in Getuserhomepet, so a wrong type in
// any of its many fields means that nothing of the pet is shown.
struct homepetpetarr {
  int id = 0;
  int adoptid = 0;
  std::string pet_name;
  std::string personality;
  std::string appearance;
  std::string petlimit;
  int level = 0;
  int diamond_qty = 0;
  // Text in this record, although petarr and Getadoptpetpetarr have an int under the same key. A
  // reply that is right for those two is refused here as soon as headres is in it.
  std::string headres;
  std::string remark;
  int dif_level = 0;
  int isadopt = 0;
  int isfullpet = 0;
  int intimacy = 0;
  // Storys_isused, storys and max_story also appear in storypetarr with the same types. Nothing
  // keeps storys at or below max_story, so code that divides by max_story must allow for the
  // default 0.
  int storys_isused = 0;
  int storys = 0;
  int max_story = 0;
  int visits = 0;
  int visit_min = 0;
  int isfit = 0;
  int nofitseason = 0;
};
constexpr auto StoryFields(const homepetpetarr*) {
  using R = homepetpetarr;
  return std::tuple{StoryJson::F("id", &R::id),
                    StoryJson::F("adoptid", &R::adoptid),
                    StoryJson::F("pet_name", &R::pet_name),
                    StoryJson::F("personality", &R::personality),
                    StoryJson::F("appearance", &R::appearance),
                    StoryJson::F("petlimit", &R::petlimit),
                    StoryJson::F("level", &R::level),
                    StoryJson::F("diamond_qty", &R::diamond_qty),
                    StoryJson::F("headres", &R::headres),
                    StoryJson::F("remark", &R::remark),
                    StoryJson::F("dif_level", &R::dif_level),
                    StoryJson::F("isadopt", &R::isadopt),
                    StoryJson::F("isfullpet", &R::isfullpet),
                    StoryJson::F("intimacy", &R::intimacy),
                    StoryJson::F("storys_isused", &R::storys_isused),
                    StoryJson::F("storys", &R::storys),
                    StoryJson::F("max_story", &R::max_story),
                    StoryJson::F("visits", &R::visits),
                    StoryJson::F("visit_min", &R::visit_min),
                    StoryJson::F("isfit", &R::isfit),
                    StoryJson::F("nofitseason", &R::nofitseason)};
}

// Holds one pet although the key is petarr. After a successful parse the pointer can still be
// null, since a reply without the key is accepted.
struct Getuserhomepet {
  std::shared_ptr<::homepetpetarr> petarr;
};
constexpr auto StoryFields(const Getuserhomepet*) {
  using R = Getuserhomepet;
  return std::tuple{StoryJson::F("petarr", &R::petarr)};
}

// Has both id and pid, which are separate numbers and each default to 0. Its story fields match
// those of homepetpetarr, but the records share no type, so copying between them goes member by
// member.
struct storypetarr {
  int id = 0;
  int pid = 0;
  std::string pet_name;
  int storys_isused = 0;
  int storys = 0;
  int max_story = 0;
};
constexpr auto StoryFields(const storypetarr*) {
  using R = storypetarr;
  return std::tuple{StoryJson::F("id", &R::id),
                    StoryJson::F("pid", &R::pid),
                    StoryJson::F("pet_name", &R::pet_name),
                    StoryJson::F("storys_isused", &R::storys_isused),
                    StoryJson::F("storys", &R::storys),
                    StoryJson::F("max_story", &R::max_story)};
}

// The optional without a value and the empty vector both stand for no stories to list. The
// elements keep the order of the reply, and several may carry the same pid.
struct Getpetstory {
  std::optional<std::vector<::storypetarr>> storypetarr;
};
constexpr auto StoryFields(const Getpetstory*) {
  using R = Getpetstory;
  return std::tuple{StoryJson::F("storypetarr", &R::storypetarr)};
}

struct Getpetmsg {
  int ispetstory = 0;
};
constexpr auto StoryFields(const Getpetmsg*) {
  using R = Getpetmsg;
  return std::tuple{StoryJson::F("ispetstory", &R::ispetstory)};
}

struct Petadopt {
  int love = 0;
  int diamond = 0;
};
constexpr auto StoryFields(const Petadopt*) {
  using R = Petadopt;
  return std::tuple{StoryJson::F("love", &R::love),
                    StoryJson::F("diamond", &R::diamond)};
}

// Uid is an int here, whereas UserInfo has it as text. Matching the two needs a conversion, and a
// missing key leaves 0 and not an empty text.
struct SocketInfo {
  int uid = 0;
};
constexpr auto StoryFields(const SocketInfo*) {
  using R = SocketInfo;
  return std::tuple{StoryJson::F("uid", &R::uid)};
}

// The port is an ordinary int, so a number outside the usual range for ports, or the default 0 of
// a missing key, passes the reader. Code that opens a connection has to check it first.
struct HostItemInfo {
  std::string host_ip;
  std::string host_name;
  int host_port = 0;
  int is_online = 0;
  int online_num = 0;
};
constexpr auto StoryFields(const HostItemInfo*) {
  using R = HostItemInfo;
  return std::tuple{StoryJson::F("host_ip", &R::host_ip),
                    StoryJson::F("host_name", &R::host_name),
                    StoryJson::F("host_port", &R::host_port),
                    StoryJson::F("is_online", &R::is_online),
                    StoryJson::F("online_num", &R::online_num)};
}

struct WebSocketData {
};
// Lets an object without fields of interest be parsed like the others. A text that is not an
// object, such as [] or 5, still fails, so success is more than a check that the text is JSON.
constexpr auto StoryFields(const WebSocketData*) { return std::tuple{}; }

// Status and type also lead WSChatRecorList and WSReceiveMsgInfo. Since unknown keys are ignored,
// those longer messages can be read as this record too, which gives their type without reading the
// rest.
struct WSBindInfo {
  int status = 0;
  int type = 0;
};
constexpr auto StoryFields(const WSBindInfo*) {
  using R = WSBindInfo;
  return std::tuple{StoryJson::F("status", &R::status),
                    StoryJson::F("type", &R::type)};
}

// Gives the two sides of a message as uid and touid, both ints. Is_read stays at the number that
// was sent, and 0 also covers a reply that left it out.
struct WSChatRecordItemInfo {
  int uid = 0;
  int touid = 0;
  std::string text;
  std::string ctime;
  int is_read = 0;
};
constexpr auto StoryFields(const WSChatRecordItemInfo*) {
  using R = WSChatRecordItemInfo;
  return std::tuple{StoryJson::F("uid", &R::uid),
                    StoryJson::F("touid", &R::touid),
                    StoryJson::F("text", &R::text),
                    StoryJson::F("ctime", &R::ctime),
                    StoryJson::F("is_read", &R::is_read)};
}

// Type is stored and does not decide which record is read: the caller chooses that beforehand. A
// message of another type with no recordList parses here too and leaves the list without a value.
struct WSChatRecorList {
  int status = 0;
  int type = 0;
  std::optional<std::vector<::WSChatRecordItemInfo>> recordList;
};
constexpr auto StoryFields(const WSChatRecorList*) {
  using R = WSChatRecorList;
  return std::tuple{StoryJson::F("status", &R::status),
                    StoryJson::F("type", &R::type),
                    StoryJson::F("recordList", &R::recordList)};
}

// Msg is a number while senderinfo is text. If senderinfo is sent as a nested object the message
// fails, because the text reader takes only a JSON string and does not turn an object into text.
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
constexpr auto StoryFields(const WSReceiveMsgInfo*) {
  using R = WSReceiveMsgInfo;
  // The sender's details are also read from this level through uid, sex, nickname and face. They
  // are not taken out of senderinfo, so filling that text does not set them.
  return std::tuple{StoryJson::F("status", &R::status),
                    StoryJson::F("type", &R::type),
                    StoryJson::F("msg", &R::msg),
                    StoryJson::F("senderinfo", &R::senderinfo),
                    StoryJson::F("uid", &R::uid),
                    StoryJson::F("sex", &R::sex),
                    StoryJson::F("nickname", &R::nickname),
                    StoryJson::F("face", &R::face)};
}

