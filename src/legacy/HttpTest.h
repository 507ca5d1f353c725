#pragma once
// An on-screen test client of the story app's account and game servers: nine buttons down the
// left edge, each sending one GET and logging the reply. The account server's host, the test
// account and the channel are settings of the shipped settings file; with no host set nothing is
// sent anywhere.
#include <cstdint>
#include <memory>
#include <string>

#include "engine/Component.h"
#include "legacy/StoryReplyRecords.h"

class HttpTest : public engine::MonoBehaviour {
 public:
  static constexpr int kWaitMs = 30000;

  // Settings, read from the shipped settings file when the component starts.
  std::string accountHost;
  int accountPort = 10001;
  std::string accountName = "tester";
  std::string channel = "dev";

  void OnCreate() override;

  void SignIn(const std::string& vChannel);
  void GetBook();
  void GetChapters(int vBookId);
  void GetDialog(int vBookId, int vChapterId);
  void BuyChapter(int vBookId, int vChapterId);
  void BuyDialog(int vBookId, int vChapterId, int vDialog, int vIndex);
  void AddKey();
  void DoPing();
  void AccountLogin(const std::string& vAccountName, const std::string& vChannel, const std::string& vPlatform);

  // The account token: MD5 of name + channel + platform, 32 lower-case hex digits.
  static std::string AccountToken(const std::string& name, const std::string& channel, const std::string& platform);

  std::shared_ptr<ResInfoReturn<SignInMsg>> signInfo;
  std::shared_ptr<ResInfoReturn<BookInfo>> bookInfo;
  std::shared_ptr<ResInfoReturn<ChapterInfo>> chapterInfo;
  std::shared_ptr<ResInfoReturn<DialogInfo>> dialogInfo;
  std::shared_ptr<ResInfoReturn<BuyChapterInfo>> buyChapterInfo;
  std::shared_ptr<ResInfoReturn<BuyDialogInfo>> buyDialogInfo;
  std::shared_ptr<ResInfoReturn<AddKeyInfo>> addKeyInfo;
  std::shared_ptr<ResInfoReturn<AccountLoginInfo>> accountLoginInfo;
  std::string GameIP;
  int GamePort = 0;
  int64_t Due = 0;
  int Snode = 0;
  int64_t UserId = 0;
  std::string Token;
  std::string GameUrlHead;
  AccountValue accountValue;
  // The address of the last request sent, for the developer watching the client.
  std::string lastRequestUrl;

 private:
  void BuildButtons();
  std::string Link() const;
  std::string GameUrl(const std::string& rest) const;
  // Parses a reply into its record and keeps it; a reply that does not fit leaves the field as it was.
  // A secret reply is not quoted in the log when it fails to parse.
  template <class T>
  std::shared_ptr<ResInfoReturn<T>> Keep(const std::any& reply, std::shared_ptr<ResInfoReturn<T>>& field, bool secret = false);
  void Get(const std::string& url, void (HttpTest::*handler)(const std::any&));

  void AccLoginCallBack(const std::any& reply);
  void SignInCallback(const std::any& reply);
  void GetBookCallBack(const std::any& reply);
  void GetChapterCallBack(const std::any& reply);
  void GetDialogCallBack(const std::any& reply);
  void BuyChapterCallBack(const std::any& reply);
  void BuyDialogCallBack(const std::any& reply);
  void AddKeyCallBack(const std::any& reply);
};
