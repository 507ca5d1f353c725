/*
 * Runs the HTTP helpers and the HttpTest client against a server on the loopback address, so that
 * requests travel over a real socket. A test gives LoopbackHttpServer a handler that picks the
 * reply, sends through HttpHelper, Http::Fetch or the client, and then pumps engine frames until
 * the outcome can be checked. Callbacks gather their texts in the fixture's replies, while
 * LoomUtil::numThreads tells when background work is over. The second fixture adds a client whose
 * login has to come first, because its reply supplies the host, token and numbers that later
 * addresses are built from.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include "engine/Debug.h"
#include "engine/GameObject.h"
#include "engine/net/Http.h"
#include "framework/LoomUtil.h"
#include "framework/UpdateManager.h"
#include "legacy/HttpHelper.h"
#include "legacy/HttpTest.h"
#include "support/EngineFixture.h"
#include "support/LoopbackHttpServer.h"

namespace {

using testsupport::LoopbackHttpServer;
using Reply = LoopbackHttpServer::Reply;

class WebClientTest : public testsupport::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    // The logger is shared by the whole process, so lines left by an earlier test are dropped
    // before a test searches the recent ones.
    engine::Logger::Get().ClearRecent();
    engine::GameObject::Create("LoomUtil")->AddComponent<LoomUtil>();
  }
  // Compares whole lines, so a summary with extra text before or after it does not count as
  // logged.
  bool Logged(const std::string& line) {
    for (const auto& e : engine::Logger::Get().Recent())
      if (e.text == line) return true;
    return false;
  }
  std::vector<std::string> replies;
  // The handler keeps a pointer to the fixture and expects a std::string inside the any; another
  // payload type would make any_cast throw.
  EventHandler Collect() {
    return [this](const std::any& r) { replies.push_back(std::any_cast<std::string>(r)); };
  }
};

TEST_F(WebClientTest, AGetHandsTheJsonReplyToTheCallbackOnTheMainThread) {
  LoopbackHttpServer server([](const auto&) { return Reply{200, R"({"ok":1})"}; });
  const auto main = std::this_thread::get_id();
  // A default-constructed id belongs to no thread, so it cannot equal the main thread's id unless
  // the callback really ran there.
  std::thread::id calledOn;
  HttpHelper::CreateGetHttpResponseJson(server.Base() + "/x?a=1", [&](const std::any& r) {
    calledOn = std::this_thread::get_id();
    replies.push_back(std::any_cast<std::string>(r));
  }, 1000);
  ASSERT_TRUE(FramesUntil([&] { return !replies.empty(); }));
  EXPECT_EQ(replies, std::vector<std::string>{R"({"ok":1})"});
  EXPECT_EQ(calledOn, main);
  EXPECT_EQ(server.Requests().at(0).target, "/x?a=1");
  EXPECT_EQ(server.Requests().at(0).method, "GET");
}

TEST_F(WebClientTest, AGetWhoseReplyIsNotJsonOrFailsNeverCallsBack) {
  // Both replies start as status 200 with HTML. "/page" is delivered like that, so a good status
  // alone is not enough for a callback, while "/drop" loses its connection.
  LoopbackHttpServer server([](const LoopbackHttpServer::Request& r) {
    Reply reply{200, "<html>busy</html>", "text/html"};
    if (r.target == "/drop") reply.dropConnection = true;
    return reply;
  });
  HttpHelper::CreateGetHttpResponseJson(server.Base() + "/page", Collect(), 1000);
  HttpHelper::CreateGetHttpResponseJson(server.Base() + "/drop", Collect(), 1000);
  // No callback will come to wait for, so the end is recognised by two signs together: the server
  // has seen both requests, and no worker is left. Waiting for the thread count alone could
  // succeed before the requests had reached the server.
  ASSERT_TRUE(FramesUntil([&] { return server.Requests().size() == 2 && LoomUtil::numThreads == 0; }));
  // A few more frames give a callback that was wrongly queued the chance to run before the list is
  // checked.
  Frames(3);
  EXPECT_TRUE(replies.empty());
}

TEST_F(WebClientTest, APostSendsItsJsonBodyAndRemovesItsTimeOutWhenAnswered) {
  // Echoing the body back lets the reply itself prove that the JSON arrived unchanged.
  LoopbackHttpServer server([](const LoopbackHttpServer::Request& r) { return Reply{200, "echo:" + r.body}; });
  HttpHelper::CreatePostHttpResponse(server.Base() + "/post?secret=1", std::string(R"({"n":5})"), Collect(), 2000);
  ASSERT_TRUE(FramesUntil([&] { return !replies.empty(); }));
  EXPECT_EQ(replies.at(0), R"(echo:{"n":5})");
  const auto req = server.Requests().at(0);
  EXPECT_EQ(req.method, "POST");
  EXPECT_EQ(req.headers.at("content-type"), "application/json");
  auto updates = UpdateManager::GetInstance();
  // One more update is run before counting, so a delayed call that was cancelled when the answer
  // came can be cleared out. A count above 0 would mean that the 2000 ms time-out is still pending
  // after its request was answered.
  updates->Update(0);
  EXPECT_EQ(updates->DelayCallCount(), 0u);
  // The query string of the address may hold secrets, so "secret=1" must not turn up in any recent
  // log line.
  for (const auto& e : engine::Logger::Get().Recent()) EXPECT_EQ(e.text.find("secret=1"), std::string::npos) << e.text;
}

TEST_F(WebClientTest, APostWithoutABodyStillWaitsForItsReply) {
  // Replying with the length shows what the server received for a missing body: "len:0" means that
  // an empty one was sent.
  LoopbackHttpServer server([](const LoopbackHttpServer::Request& r) { return Reply{200, "len:" + std::to_string(r.body.size())}; });
  HttpHelper::CreatePostHttpResponse(server.Base() + "/p", std::nullopt, Collect(), 2000);
  ASSERT_TRUE(FramesUntil([&] { return !replies.empty(); }));
  EXPECT_EQ(replies.at(0), "len:0");
}

TEST_F(WebClientTest, APostThatOutlastsItsWaitTimeOrLosesItsConnectionGivesError) {
  // "/slow" answers after 3000 ms while its caller waits only 300 ms, and "/drop" breaks off at
  // once. The two failures take different roads to the same result.
  LoopbackHttpServer server([](const LoopbackHttpServer::Request& r) {
    Reply reply{200, "late"};
    if (r.target == "/slow") reply.delayMs = 3000;
    if (r.target == "/drop") reply.dropConnection = true;
    return reply;
  });
  HttpHelper::CreatePostHttpResponse(server.Base() + "/slow", std::string("{}"), Collect(), 300);
  HttpHelper::CreatePostHttpResponse(server.Base() + "/drop", std::string("{}"), Collect(), 2000);
  // Unlike a GET, a failed POST does call back, with the text "error". Both texts are equal, so it
  // does not matter which request fails first.
  ASSERT_TRUE(FramesUntil([&] { return replies.size() == 2; }));
  EXPECT_EQ(replies, (std::vector<std::string>{"error", "error"}));
}

TEST_F(WebClientTest, RepliesPastTheBodyCapAreCutOffAndRefused) {
  LoopbackHttpServer server([](const LoopbackHttpServer::Request& r) {
    // The cap below is 16 * 1024 = 16384 bytes. The default body of 4096 fits, the announced one
    // of 64 * 1024 = 65536 does not, and the endless one passes the cap at some point while it is
    // being read.
    Reply reply{200, std::string(4096, 'y')};
    if (r.target == "/endless") reply.endless = true;
    if (r.target == "/announced") reply.body.assign(64 * 1024, 'z');
    return reply;
  });
  struct Case {
    const char* target;
    bool ok;
  };
  for (const Case c : {Case{"/endless", false}, Case{"/announced", false}, Case{"/small", true}}) {
    SCOPED_TRACE(c.target);
    engine::HttpRequest req;
    req.url = server.Base() + c.target;
    req.timeoutMs = 20000;  // the cap, not the time-out, must end an endless reply
    req.maxBodyBytes = 16 * 1024;
    const engine::HttpResponse r = engine::Http::Fetch(req);
    EXPECT_EQ(r.ok, c.ok) << r.error;
    if (c.ok) {
      EXPECT_EQ(r.body.size(), 4096u);
    } else {
      EXPECT_EQ(r.error, "the reply is larger than 16384 bytes (refused)");
      // The part read before the cap was hit is thrown away, so a caller cannot mistake a
      // truncated body for a whole one.
      EXPECT_TRUE(r.body.empty());
    }
  }
  // The server road's default cap stops an endless reply too; the caller learns of an error.
  HttpHelper::CreatePostHttpResponse(server.Base() + "/endless", std::string("{}"), Collect(), 20000);
  ASSERT_TRUE(FramesUntil([&] { return !replies.empty(); }));
  EXPECT_EQ(replies, std::vector<std::string>{"error"});
}

TEST_F(WebClientTest, OnlyHttpsHostsOrTheLoopbackAreContacted) {
  HttpHelper::CreateGetHttpResponseJson("http://example.org/logic?func=x", Collect(), 1000);
  // The scheme is checked as well as the host: ftp is refused even for the loopback address.
  HttpHelper::CreatePostHttpResponse("ftp://127.0.0.1/x", std::string("{}"), Collect(), 1000);
  HttpHelper::CreateGetHttpResponseJson("", Collect(), 1000);
  Frames(5);
  // A refused POST stays silent, unlike one that fails on the way, which reports "error".
  EXPECT_TRUE(replies.empty());
  EXPECT_EQ(LoomUtil::numThreads, 0);
  // Refusal gives something that tests true when an address is turned down, so false here means
  // that it may be contacted. Plain http passes for localhost, with a port too, but not for
  // another host.
  EXPECT_FALSE(engine::Http::Refusal("https://example.org/a"));
  EXPECT_TRUE(engine::Http::Refusal("http://example.org/a"));
  EXPECT_FALSE(engine::Http::Refusal("http://localhost:8080/a"));
}

// A story server on the loopback address with recorded replies: the account server names the same
// server as game server.
class ServerTestClientTest : public WebClientTest {
 protected:
  void SetUp() override {
    WebClientTest::SetUp();
    // The server comes before the client because the client needs its port. The handler captures
    // the fixture, so the fixture must outlive the server.
    server = std::make_unique<LoopbackHttpServer>([this](const LoopbackHttpServer::Request& r) { return Answer(r); });
    auto* go = engine::GameObject::Create("HttpTest", true);
    client = go->AddComponent<HttpTest>();
    client->accountHost = "127.0.0.1";
    client->accountPort = server->port();
    // The space and the ampersand are there to be escaped: unescaped, "dev&test" would split into
    // two query parameters.
    client->accountName = "ann lee";
    client->channel = "dev&test";
  }
  void TearDown() override {
    // Workers may still be talking to the server, so they are given time to finish before it is
    // destroyed and before the engine is taken down.
    FramesUntil([] { return LoomUtil::numThreads == 0; });
    server.reset();
    WebClientTest::TearDown();
  }
  // The login is recognised by the start of its path and the game calls by the function name
  // anywhere in the target. A call with no recorded reply, such as the ping, gets an empty JSON
  // object.
  Reply Answer(const LoopbackHttpServer::Request& r) {
    const std::string& t = r.target;
    auto has = [&](const char* s) { return t.find(s) != std::string::npos; };
    if (t.rfind("/account", 0) == 0)
      return {200, R"({"ErrorCode":0,"Msg":{"UserId":42,"Token":"tok-secret","Due":99,"IP":"127.0.0.1","Port":)" +
                       std::to_string(server->port()) + R"(,"Snode":3}})"};
    if (has("SigninPlayer")) return {200, R"({"ErrorCode":0,"Msg":{"Id":1,"Name":"ann","Link":"L 1"}})"};
    if (has("GetBooks")) return {200, R"({"ErrorCode":0,"Msg":{"Ids":[4,5,6]}})"};
    if (has("GetChapters")) return {200, R"({"ErrorCode":0,"Msg":{"ChapterId":7}})"};
    if (has("GetDialogs")) return {200, R"({"ErrorCode":0,"Msg":{"Dialogs":[1]}})"};
    if (has("BuyChapter")) return {200, R"({"ErrorCode":0,"Msg":{"Key":"k9","AddKeyTime":12}})"};
    // An error reply that still carries a Msg, to show that the client keeps both parts.
    if (has("BuyDialog")) return {200, R"({"ErrorCode":1,"Error":"no diamonds","Msg":{"Diamond":0}})"};
    if (has("AddKey")) return {200, "<html>maintenance</html>", "text/html"};
    return {200, "{}"};
  }
  size_t Served() { return server->Requests().size(); }
  std::unique_ptr<LoopbackHttpServer> server;
  HttpTest* client = nullptr;
};

TEST_F(ServerTestClientTest, EveryCallBuildsItsAddressAndLogsItsSummary) {
  client->AccountLogin(client->accountName, client->channel, client->channel);
  // The calls below need GameUrlHead, which stays empty until the login reply has been handled on
  // a later frame.
  ASSERT_TRUE(FramesUntil([&] { return client->GameUrlHead != ""; }));
  EXPECT_EQ(client->UserId, 42);
  EXPECT_EQ(client->Token, "tok-secret");
  EXPECT_EQ(client->GameUrlHead, "127.0.0.1:" + std::to_string(server->port()));
  // The token is computed from the plain values, while the address carries the escaped ones: "ann
  // lee" becomes ann%20lee and "dev&test" becomes dev%26test.
  const std::string token = HttpTest::AccountToken("ann lee", "dev&test", "dev&test");
  EXPECT_EQ(server->Requests().at(0).target,
            "/account?account=ann%20lee&token=" + token + "&channel=dev%26test&platform=dev%26test");

  struct Call {
    std::function<void()> send;
    std::string target;   // what the server saw, after the host
    std::string summary;  // the line logged for the reply, empty when none
  };
  // The order matters. SignIn uses account 42, due 99 and snode 3 from the login, and its own
  // reply gives the link "L 1", which the calls after it send as L%201. Summaries come from the
  // replies: three Ids give "bookIds:3", and a reply without Ids gives "bookIds:False" next to its
  // chapterId.
  const std::vector<Call> calls = {
      {[&] { client->SignIn(client->channel); },
       "/logic?func=SigninPlayer&account=42&channel=dev%26test&due=99&token=tok-secret&snode=3", "info---->0"},
      {[&] { client->GetBook(); }, "/logic?func=GetBooks&link=L%201", "bookIds:3"},
      {[&] { client->GetChapters(1); }, "/logic?func=GetChapters&bookcid=1&link=L%201", "bookIds:False chapterId:7"},
      {[&] { client->GetDialog(1, 1); }, "/logic?func=GetDialogs&bookcid=1&chaptercid=1&link=L%201", "bookIds:True"},
      {[&] { client->BuyChapter(1, 1); }, "/logic?func=BuyChapter&bookcid=1&chaptercid=1&link=L%201", "key:k9 AddKeyTime:12"},
      {[&] { client->BuyDialog(1, 1, 1, 1); }, "/logic?func=BuyDialog&bookcid=1&chaptercid=1&dialogcid=1&index=1&link=L%201",
       "diamond:0"},
      {[&] { client->AddKey(); }, "/logic?func=AddKey&link=L%201", ""},  // not JSON: no callback, no crash
      {[&] { client->DoPing(); }, "/logic?func=PlayerPing&link=L%201", ""},
  };
  for (const auto& c : calls) {
    const size_t before = Served();
    c.send();
    // The server counts a request before the client has dealt with its reply, so the worker must
    // be finished too. The two frames after this let the callback run and log.
    ASSERT_TRUE(FramesUntil([&] { return Served() > before && LoomUtil::numThreads == 0; })) << c.target;
    Frames(2);
    EXPECT_EQ(server->Requests().back().target, c.target);
    if (!c.summary.empty()) {
      EXPECT_TRUE(Logged(c.summary)) << c.summary;
    }
  }
  // The HTML reply to AddKey never reached its callback, so its info stays unset, whereas the
  // BuyDialog reply with ErrorCode 1 was stored together with its error text.
  EXPECT_FALSE(client->addKeyInfo);
  ASSERT_TRUE(client->buyDialogInfo);
  EXPECT_EQ(client->buyDialogInfo->Error, "no diamonds");
  for (const auto& e : engine::Logger::Get().Recent())
    EXPECT_EQ(e.text.find("tok-secret\""), std::string::npos) << "the account reply's token is logged: " << e.text;
}

TEST_F(ServerTestClientTest, ASignInBeforeTheLoginUsesEmptyValuesAndReachesNoServer) {
  client->SignIn("dev");
  // With no login the host part is empty, which leaves three slashes, and the numbers are 0. The
  // address is still recorded although nothing is sent.
  EXPECT_EQ(client->lastRequestUrl, "http:///logic?func=SigninPlayer&account=0&channel=dev&due=0&token=&snode=0");
  Frames(5);
  EXPECT_EQ(Served(), 0u);
}

TEST_F(ServerTestClientTest, TheAccountTokenIsAFixedMd5InLowerCaseHex) {
  const std::string t = HttpTest::AccountToken("tester", "dev", "dev");
  EXPECT_EQ(t, HttpTest::AccountToken("tester", "dev", "dev"));
  // An MD5 digest has 128 bits, which makes 32 hex digits.
  EXPECT_EQ(t.size(), 32u);
  EXPECT_EQ(t.find_first_not_of("0123456789abcdef"), std::string::npos);
  // This is the MD5 of empty input, so three empty parts add no separator or other text of their
  // own to what is hashed.
  EXPECT_EQ(HttpTest::AccountToken("", "", ""), "d41d8cd98f00b204e9800998ecf8427e");
}

TEST_F(ServerTestClientTest, WithNoAccountHostNothingIsSent) {
  client->accountHost.clear();
  client->AccountLogin("a", "b", "c");
  Frames(3);
  EXPECT_EQ(Served(), 0u);
  // The missing host is noticed before an address is built, so not even lastRequestUrl is set.
  EXPECT_TRUE(client->lastRequestUrl.empty());
}

}  // namespace
