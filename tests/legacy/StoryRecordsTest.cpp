/*
 * Parses JSON replies into nested typed records and checks what happens with missing keys, wrong
 * types and numbers that do not fit. Parse gives an empty result on failure and can write the
 * reason to a string. Nested records and lists may be absent, so the tests check that they exist
 * before reading them. Two tests build records directly to check their starting values.
 */
#include <gtest/gtest.h>

#include "legacy/StoryReplyRecords.h"

namespace {

TEST(StoryRecords, AReplyFillsOnlyTheKeysItCarries) {
  auto r = StoryJson::Parse<HttpInfoReturn<UserInfoCont<UserInfo>>>(
      R"({"code":0,"msg":"","data":{"userinfo":{"uid":"7","booklist":[1,2]}}})");
  ASSERT_TRUE(r);
  EXPECT_EQ(r->code, 0);
  ASSERT_TRUE(r->data && r->data->userinfo);
  const UserInfo& u = *r->data->userinfo;
  EXPECT_EQ(u.uid, "7");
  ASSERT_TRUE(u.booklist);
  EXPECT_EQ(*u.booklist, (std::vector<int>{1, 2}));
  // These keys are not in the text, so the fields keep their zero or empty defaults and parsing
  // still succeeds.
  EXPECT_EQ(u.diamond, 0);
  EXPECT_EQ(u.ad_nexttime, 0.0f);
  EXPECT_TRUE(u.nickname.empty());
}

TEST(StoryRecords, NewRecordsStartEmpty) {
  RewardShowData show;
  // The one default here that is not zero or empty.
  EXPECT_TRUE(show.IsInputPos);
  EXPECT_EQ(show.KeyNum + show.DiamondNum + show.TicketNum + show.Type, 0);
  BookDetailInfo book;
  EXPECT_FALSE(book.clothearr);
  EXPECT_FALSE(book.userlog);
  ResInfoReturn<ChapterInfo> reply;
  EXPECT_FALSE(reply.Msg);
}

TEST(StoryRecords, ASObjectIsTypedOnlyWithAName) {
  EXPECT_FALSE(ASObject().IsTypedObject());
  EXPECT_FALSE(ASObject(std::string()).IsTypedObject());
  ASObject typed(std::string("Book"));
  EXPECT_TRUE(typed.IsTypedObject());
  ASObject copy(std::map<std::string, nlohmann::json>{{"a", 1}});
  EXPECT_FALSE(copy.IsTypedObject());
  EXPECT_EQ(copy.at("a"), 1);
  // With an argument TypeName sets the name, without one it reads it.
  copy.TypeName("Chapter");
  EXPECT_EQ(copy.TypeName(), "Chapter");
}

TEST(StoryRecords, NestedListsOfRecordsAndGenericContainers) {
  auto r = StoryJson::Parse<HttpInfoReturn<ChapterCommentCont<ChapterCommentItemInfo>>>(
      R"({"code":3,"data":{"msgarr":[{"discussid":5,"replyarr":[{"replyid":9,"content":"hi"}]}],"pages_total":2}})");
  // Each level is checked before the next one is touched, since reading through an absent record
  // would crash the test instead of failing it.
  ASSERT_TRUE(r && r->data && r->data->msgarr);
  ASSERT_EQ(r->data->msgarr->size(), 1u);
  const auto& item = r->data->msgarr->at(0);
  EXPECT_EQ(item.discussid, 5);
  ASSERT_TRUE(item.replyarr);
  EXPECT_EQ(item.replyarr->at(0).replyid, 9);
  EXPECT_EQ(item.replyarr->at(0).content, "hi");
  EXPECT_EQ(r->data->pages_total, 2);
}

TEST(StoryRecords, UnreadableRepliesGiveNothingAndSayWhy) {
  struct Case {
    const char* text;
    const char* why;  // part of the reason
  };
  // A single bad value rejects the whole reply, even inside the nested Msg. 4294967296 is 2^32 and
  // too large for a 32-bit number, and 1.5 has a fraction that would be lost.
  const Case cases[] = {
      {"not json", ""},
      {R"([1,2])", "object"},
      {R"({"ErrorCode":"zero"})", "ErrorCode"},
      {R"({"ErrorCode":1e400})", ""},
      {R"({"ErrorCode":4294967296})", "range"},
      {R"({"ErrorCode":1.5})", "range"},
      {R"({"Msg":{"UserId":"x"}})", "UserId"},
      {R"({"Msg":[1]})", "object"},
  };
  for (const auto& c : cases) {
    std::string why;
    EXPECT_FALSE(StoryJson::Parse<ResInfoReturn<AccountLoginInfo>>(c.text, &why)) << c.text;
    EXPECT_NE(why.find(c.why), std::string::npos) << c.text << " -> " << why;
  }
}

TEST(StoryRecords, WholeNumbersWrittenWithAFractionStillFit) {
  // 9007199254740993 is 2^53 + 1, which a double cannot hold. Read through one it would end in
  // 992, so the integer has to be kept as such. 2.0 is accepted because nothing is lost by making
  // it 2.
  auto r = StoryJson::Parse<ResInfoReturn<AccountLoginInfo>>(R"({"ErrorCode":2.0,"Msg":{"UserId":9007199254740993,"Port":10002}})");
  ASSERT_TRUE(r && r->Msg);
  EXPECT_EQ(r->ErrorCode, 2);
  EXPECT_EQ(r->Msg->UserId, 9007199254740993LL);
  EXPECT_EQ(r->Msg->Port, 10002);
}

}  // namespace
