/*
 * Turns button presses into GET requests against an account server and a game server, then logs
 * and keeps what comes back. A button's action builds a URL, Get sends it with a liveness guard,
 * and the matching callback logs the text and passes it to Keep for parsing. The calls build on
 * one another: AccountLogin's reply supplies the game server's address and the user's values,
 * SignIn sends those values, and the Link in its reply goes into the later game requests. So the
 * AccountLogin button, though last in the column, comes first in use, followed by SignIn.
 */
#include "legacy/HttpTest.h"

#include <regex>

#include "engine/GameObject.h"
#include "engine/RectTransform.h"
#include "engine/crypto/Crypto.h"
#include "engine/templates/TypeRegistry.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "framework/LOG.h"
#include "framework/ShippedSettings.h"
#include "legacy/HttpHelper.h"
#include "rewards/JsonHelper.h"

using engine::Http;

namespace {
const engine::TypeRegistration registration([](engine::TypeRegistry& r) { r.Register<HttpTest>("HttpTest"); });

// The pointer form of any_cast yields null on a type mismatch instead of throwing, so a reply that
// holds no string reads as empty text.
std::string TextOf(const std::any& reply) {
  const std::string* t = std::any_cast<std::string>(&reply);
  return t ? *t : std::string();
}

// The account reply's token is a credential: the logged copy carries a mark in its place.
std::string WithoutToken(const std::string& reply) {
  // The value part accepts either a plain character or a backslash with the character after it, so
  // an escaped quote inside the token does not end the match early and leave its tail in the log.
  // The key is matched with its capital T. Being static, the pattern is compiled once.
  static const std::regex token(R"re(("Token"\s*:\s*")(?:[^"\\]|\\.)*")re");
  return std::regex_replace(reply, token, "$1<token>\"");
}
}  // namespace

void HttpTest::OnCreate() {
  // An empty host is accepted as it is, because AccountLogin takes it to mean that no server is
  // set. An empty name or channel is ignored instead, which keeps the default from the header.
  if (auto v = ShippedSettings::Text("storyTestAccountHost")) accountHost = *v;
  if (auto v = ShippedSettings::Text("storyTestAccountName"); v && !v->empty()) accountName = *v;
  if (auto v = ShippedSettings::Text("storyTestChannel"); v && !v->empty()) channel = *v;
  BuildButtons();
}

// The nine buttons, 100 × 100 each, in one column from the top-left corner of the screen.
void HttpTest::BuildButtons() {
  engine::GameObject* canvasObject = engine::GameObject::Create("HttpTestButtons", true);
  canvasObject->transform()->SetParent(transform(), false);
  canvasObject->AddComponent<engine::Canvas>()->set_renderMode(engine::RenderMode::ScreenSpaceOverlay);
  // The click handlers hold a handle rather than a bare pointer, so a click that arrives after the
  // component is gone does nothing.
  engine::Handle<HttpTest> self(this);
  // Each action receives the component as an argument and reads its fields at the click, so a
  // later change of channel or accountName takes effect. AccountLogin is given the channel twice,
  // as channel and as platform.
  const std::pair<const char*, std::function<void(HttpTest&)>> buttons[] = {
      {"SignIn", [](HttpTest& t) { t.SignIn(t.channel); }},
      {"GetBook", [](HttpTest& t) { t.GetBook(); }},
      {"GetChapters", [](HttpTest& t) { t.GetChapters(1); }},
      {"GetDialog", [](HttpTest& t) { t.GetDialog(1, 1); }},
      {"BuyChapter", [](HttpTest& t) { t.BuyChapter(1, 1); }},
      {"BuyDialog", [](HttpTest& t) { t.BuyDialog(1, 1, 1, 1); }},
      {"AddKey", [](HttpTest& t) { t.AddKey(); }},
      {"DoPing", [](HttpTest& t) { t.DoPing(); }},
      {"AccountLogin", [](HttpTest& t) { t.AccountLogin(t.accountName, t.channel, t.channel); }},
  };
  int row = 0;
  for (const auto& [caption, action] : buttons) {
    engine::GameObject* b = engine::GameObject::Create(caption, true);
    b->transform()->SetParent(canvasObject->transform(), false);
    auto* rect = dynamic_cast<engine::RectTransform*>(b->transform());
    // Anchors and pivot all sit at the top-left corner, so offsets count from there and y goes
    // negative downwards: row 0 lies at 0, row 2 at -200 and the last, row 8, at -800.
    rect->set_anchorMin({0, 1});
    rect->set_anchorMax({0, 1});
    rect->set_pivot({0, 1});
    rect->set_sizeDelta({100, 100});
    rect->set_anchoredPosition({0, -100.0f * static_cast<float>(row++)});
    b->AddComponent<engine::Image>()->set_color({0.2f, 0.2f, 0.2f, 0.85f});
    // The action is copied into the delegate because the table is local to this method and no
    // longer exists when a click comes.
    b->AddComponent<engine::Button>()->onClick += engine::Delegate<void()>([self, action = action] {
      if (self.alive()) action(*self);
    });
    engine::GameObject* label = engine::GameObject::Create("Text", true);
    label->transform()->SetParent(b->transform(), false);
    dynamic_cast<engine::RectTransform*>(label->transform())->set_sizeDelta({100, 100});
    auto* text = label->AddComponent<engine::Text>();
    text->set_text(caption);
    text->set_fontSize(16);
    text->set_alignment(engine::TextAnchor::MiddleCenter);
  }
}

std::string HttpTest::AccountToken(const std::string& name, const std::string& channel, const std::string& platform) {
  return engine::crypto::Md5Hex(name + channel + platform);
}

// Empty until a sign-in reply with a Msg has been kept. A later sign-in reply that parses but has
// no Msg makes it empty again.
std::string HttpTest::Link() const { return signInfo && signInfo->Msg ? signInfo->Msg->Link : std::string(); }

// The rest must bring its own leading slash, since GameUrlHead ends with the port number.
std::string HttpTest::GameUrl(const std::string& rest) const { return "http://" + GameUrlHead + rest; }

// Wraps the member handler in a callback that first checks that the component still exists, as a
// reply can come long after the click. A null handler leaves the callback empty.
void HttpTest::Get(const std::string& url, void (HttpTest::*handler)(const std::any&)) {
  engine::Handle<HttpTest> self(this);
  EventHandler callback;
  if (handler)
    callback = [self, handler](const std::any& reply) {
      if (self.alive()) (self.get()->*handler)(reply);
    };
  lastRequestUrl = url;
  HttpHelper::CreateGetHttpResponseJson(url, callback, kWaitMs);
}

void HttpTest::AccountLogin(const std::string& vAccountName, const std::string& vChannel, const std::string& vPlatform) {
  if (accountHost.empty()) {
    LOG::Warn("HttpTest: no account server is set (storyTestAccountHost in the settings file)");
    return;
  }
  // The token is hashed from the raw values, while the query carries them escaped. The digest
  // itself is plain hex and needs no escaping.
  const std::string url = "http://" + accountHost + ":" + std::to_string(accountPort) + "/account?account=" +
                          Http::Escape(vAccountName) + "&token=" + AccountToken(vAccountName, vChannel, vPlatform) +
                          "&channel=" + Http::Escape(vChannel) + "&platform=" + Http::Escape(vPlatform);
  Get(url, &HttpTest::AccLoginCallBack);
}

// Sends the values of the last account reply and mirrors them in accountValue. The token here is
// the one the account server returned, not the digest from AccountToken. Before a login the
// numbers are 0 and the token is empty.
void HttpTest::SignIn(const std::string& vChannel) {
  accountValue.account = UserId;
  accountValue.channel = vChannel;
  accountValue.due = Due;
  accountValue.token = Token;
  accountValue.snode = Snode;
  Get(GameUrl("/logic?func=SigninPlayer&account=" + std::to_string(UserId) + "&channel=" + Http::Escape(vChannel) +
              "&due=" + std::to_string(Due) + "&token=" + Http::Escape(Token) + "&snode=" + std::to_string(Snode)),
      &HttpTest::SignInCallback);
}

void HttpTest::GetBook() { Get(GameUrl("/logic?func=GetBooks&link=" + Http::Escape(Link())), &HttpTest::GetBookCallBack); }

void HttpTest::GetChapters(int vBookId) {
  Get(GameUrl("/logic?func=GetChapters&bookcid=" + std::to_string(vBookId) + "&link=" + Http::Escape(Link())),
      &HttpTest::GetChapterCallBack);
}

void HttpTest::GetDialog(int vBookId, int vChapterId) {
  Get(GameUrl("/logic?func=GetDialogs&bookcid=" + std::to_string(vBookId) + "&chaptercid=" + std::to_string(vChapterId) +
              "&link=" + Http::Escape(Link())),
      &HttpTest::GetDialogCallBack);
}

void HttpTest::BuyChapter(int vBookId, int vChapterId) {
  Get(GameUrl("/logic?func=BuyChapter&bookcid=" + std::to_string(vBookId) + "&chaptercid=" + std::to_string(vChapterId) +
              "&link=" + Http::Escape(Link())),
      &HttpTest::BuyChapterCallBack);
}

void HttpTest::BuyDialog(int vBookId, int vChapterId, int vDialog, int vIndex) {
  Get(GameUrl("/logic?func=BuyDialog&bookcid=" + std::to_string(vBookId) + "&chaptercid=" + std::to_string(vChapterId) +
              "&dialogcid=" + std::to_string(vDialog) + "&index=" + std::to_string(vIndex) + "&link=" + Http::Escape(Link())),
      &HttpTest::BuyDialogCallBack);
}

void HttpTest::AddKey() { Get(GameUrl("/logic?func=AddKey&link=" + Http::Escape(Link())), &HttpTest::AddKeyCallBack); }

// Passes no handler, so this class neither logs nor keeps the reply.
void HttpTest::DoPing() { Get(GameUrl("/logic?func=PlayerPing&link=" + Http::Escape(Link())), nullptr); }

// T follows from the field passed in, so the field chooses the record type to parse. Success puts
// a new object in the field rather than overwriting the old one, so a pointer taken earlier still
// shows the earlier reply. Null tells the caller to stop.
template <class T>
std::shared_ptr<ResInfoReturn<T>> HttpTest::Keep(const std::any& reply, std::shared_ptr<ResInfoReturn<T>>& field, bool secret) {
  auto parsed = secret ? JsonHelper::SecretJsonToObject<ResInfoReturn<T>>(TextOf(reply))
                       : JsonHelper::JsonToObject<ResInfoReturn<T>>(TextOf(reply));
  if (!parsed) return nullptr;
  field = std::make_shared<ResInfoReturn<T>>(std::move(*parsed));
  return field;
}

// Takes two measures to keep the token out of the log: the text is masked before logging, and the
// secret flag covers a failed parse.
void HttpTest::AccLoginCallBack(const std::any& reply) {
  LOG::Info(WithoutToken(TextOf(reply)));
  auto r = Keep(reply, accountLoginInfo, true);
  // A reply without a Msg still replaces accountLoginInfo, but the address and user values of the
  // previous login stay in force.
  if (!r || !r->Msg) return;
  GameIP = r->Msg->IP;
  GamePort = r->Msg->Port;
  Due = r->Msg->Due;
  Snode = r->Msg->Snode;
  UserId = r->Msg->UserId;
  Token = r->Msg->Token;
  // Joined once here, so a later change to GameIP or GamePort alone does not redirect requests.
  GameUrlHead = GameIP + ":" + std::to_string(GamePort);
  LOG::Info("userId:" + std::to_string(UserId) + " ip:" + GameIP + " port:" + std::to_string(GamePort));
}

// The record is kept whatever its ErrorCode says; the code is only logged.
void HttpTest::SignInCallback(const std::any& reply) {
  LOG::Info(TextOf(reply));
  if (auto r = Keep(reply, signInfo)) LOG::Info("info---->" + std::to_string(r->ErrorCode));
}

void HttpTest::GetBookCallBack(const std::any& reply) {
  LOG::Info(TextOf(reply));
  auto r = Keep(reply, bookInfo);
  if (!r) return;
  // A missing Msg, a missing list and an empty list all count as 0.
  const size_t n = r->Msg && r->Msg->Ids ? r->Msg->Ids->size() : 0;
  LOG::Info("bookIds:" + std::to_string(n));
}

void HttpTest::GetChapterCallBack(const std::any& reply) {
  LOG::Info(TextOf(reply));
  auto r = Keep(reply, chapterInfo);
  if (!r) return;
  // Tests only that the list is present, so an empty list also logs True.
  const bool ids = r->Msg && r->Msg->Ids;
  LOG::Info(std::string("bookIds:") + (ids ? "True" : "False") + " chapterId:" + std::to_string(r->Msg ? r->Msg->ChapterId : 0));
}

void HttpTest::GetDialogCallBack(const std::any& reply) {
  LOG::Info(TextOf(reply));
  auto r = Keep(reply, dialogInfo);
  if (!r) return;
  LOG::Info(std::string("bookIds:") + (r->Msg && r->Msg->Dialogs ? "True" : "False"));
}

void HttpTest::BuyChapterCallBack(const std::any& reply) {
  LOG::Info(TextOf(reply));
  auto r = Keep(reply, buyChapterInfo);
  if (!r) return;
  // Key is text in this record, unlike the number in AddKeyCallBack, so it is joined without
  // conversion.
  LOG::Info("key:" + (r->Msg ? r->Msg->Key : std::string()) + " AddKeyTime:" + std::to_string(r->Msg ? r->Msg->AddKeyTime : 0));
}

void HttpTest::BuyDialogCallBack(const std::any& reply) {
  LOG::Info(TextOf(reply));
  auto r = Keep(reply, buyDialogInfo);
  if (!r) return;
  LOG::Info("diamond:" + std::to_string(r->Msg ? r->Msg->Diamond : 0));
}

void HttpTest::AddKeyCallBack(const std::any& reply) {
  LOG::Info(TextOf(reply));
  auto r = Keep(reply, addKeyInfo);
  if (!r) return;
  LOG::Info("key:" + std::to_string(r->Msg ? r->Msg->Key : 0) + " AddKeyTime:" + std::to_string(r->Msg ? r->Msg->AddKeyTime : 0));
}
