// The reward-report reply codec: DES-ECB/PKCS7 against the published answer, the URL-safe text the
// encrypting side writes, the reply envelope, and a reply decoded with the key of the shipped
// settings file without the decrypted text reaching the log.
#include "rewards/ReceiveAnalysis.h"

#include <gtest/gtest.h>

#include <string>

#include "engine/Debug.h"
#include "engine/crypto/Crypto.h"
#include "game/GameFixture.h"
#include "framework/LOG.h"
#include "rewards/EDS.h"
#include "rewards/JsonHelper.h"
#include "rewards/JsonOrClass.h"
#include "rewards/Mobile.h"
#include "rewards/Redeem.h"
#include "rewards/UserRewardRecordForm.h"
#include "rewards/UserRewardRecordSuccessDTO.h"

namespace {

namespace crypto = engine::crypto;

// FIPS 81's ECB example: key 0123456789ABCDEF, "Now is the time for all ", three blocks; PKCS7 adds
// a fourth, whole block of padding.
const std::string kFipsKey = "\x01\x23\x45\x67\x89\xab\xcd\xef";
const std::string kFipsPlain = "Now is the time for all ";
const char* kFipsCipherHex = "3fa40e8a984d48156a271787ab8883f9893d51ec4b563b53";
// ECB encrypts each block by itself, so the padding block, eight bytes of value 8, can be kept
// apart and simply appended to the three text blocks.
const char* kPaddingBlockHex = "086f9a1d74c94d4e";

// Takes two digits at a time, so "3fa4" gives the bytes 0x3f and 0xa4. The bound i + 1 < size
// drops a last digit that has no partner.
crypto::Bytes FromHex(const std::string& hex) {
  crypto::Bytes out;
  for (size_t i = 0; i + 1 < hex.size(); i += 2) out.push_back(static_cast<uint8_t>(std::stoi(hex.substr(i, 2), nullptr, 16)));
  return out;
}

// The two alphabets: what the encrypting side writes, and what the decrypting side reads.
std::string UrlSafe(std::string s) {
  for (char& c : s) c = c == '+' ? '-' : c == '/' ? '_' : c;
  return s;
}
// The reply test passes encrypted text through this before decoding it. Without that step it would
// fail whenever the cipher text happened to contain a "-" or "_".
std::string Standard(std::string s) {
  for (char& c : s) c = c == '-' ? '+' : c == '_' ? '/' : c;
  return s;
}

class ReceiveAnalysisTest : public gametest::GameTest {
 protected:
  void SetUp() override {
    GameTest::SetUp();
    // The hook is a static shared by the whole program, so the old one is kept here and put back
    // in TearDown. It is a plain function pointer, which is why the replacement lambda captures
    // nothing.
    debug_ = Log::debugEnabled;
    Log::debugEnabled = [] { return true; };  // the debug-only chatter is on, so it can be checked
  }
  void TearDown() override {
    Log::debugEnabled = debug_;
    GameTest::TearDown();
  }
  bool (*debug_)() = nullptr;
  EDS eds;
};

TEST_F(ReceiveAnalysisTest, DesEcbPkcs7MatchesThePublishedAnswer) {
  const std::string standard = crypto::Base64Encode(FromHex(std::string(kFipsCipherHex) + kPaddingBlockHex));
  EXPECT_EQ(eds.EDS_Decrypt(standard, kFipsKey), kFipsPlain);
  EXPECT_EQ(eds.EDS_Encryption(kFipsPlain, kFipsKey), UrlSafe(standard));
}

// The encrypting side writes "-" and "_" for "+" and "/"; the decrypting side reads standard
// Base64 only, so such text is refused and its standard form accepted.
TEST_F(ReceiveAnalysisTest, UrlSafeTextIsRefusedAndItsStandardFormAccepted) {
  const std::string key = "abcdefgh";
  std::string plain, urlSafe;
  // Whether a "+" or "/" turns up depends on the cipher text, so the number in the reply is varied
  // until one does. The empty starting text lets the first round run, a failed encryption counts
  // as no match, and plain keeps the reply that belongs to the last cipher text.
  for (int i = 0; i < 200 && urlSafe.find_first_of("-_") == std::string::npos; ++i) {
    plain = "{\"points\":" + std::to_string(i) + "}";
    urlSafe = eds.EDS_Encryption(plain, key).value_or("");
  }
  ASSERT_NE(urlSafe.find_first_of("-_"), std::string::npos) << "some short reply encrypts to a '+' or '/'";
  EXPECT_EQ(eds.EDS_Decrypt(urlSafe, key), std::nullopt);
  EXPECT_EQ(eds.EDS_Decrypt(Standard(urlSafe), key), plain);
}

TEST_F(ReceiveAnalysisTest, BadCipherTextOrKeyGivesNothing) {
  const std::string good = eds.EDS_Encryption("{}", "abcdefgh").value();
  struct Case {
    const char* name;
    std::string text, key;
  };
  const Case cases[] = {
      {"wrong key", good, "hgfedcba"},
      {"short key", good, "abc"},
      {"not Base64", "%%%", "abcdefgh"},
      {"not whole blocks", crypto::Base64Encode({1, 2, 3}), "abcdefgh"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // A wrong key may by chance leave valid padding; it never gives the plain text back.
    EXPECT_NE(eds.EDS_Decrypt(c.text, c.key), std::optional<std::string>("{}"));
  }
  // DES takes a key of eight bytes. This one has fourteen and is refused outright rather than cut
  // down, just as the three-byte key above is not filled up.
  EXPECT_EQ(eds.EDS_Encryption("{}", "too long a key"), std::nullopt);
}

TEST_F(ReceiveAnalysisTest, TheEnvelopeReadsItsCodeFromItsText) {
  // A case without a code stands for an envelope that must be refused as a whole; its content is
  // then not compared.
  struct Case {
    const char* json;
    std::optional<int> code;
    std::string content;
  };
  // The code may be a number or its decimal text with spaces around it, but "2e4" is refused
  // although it is a numeric notation. Content that is an object comes back as its JSON text. A
  // missing field, an array at the top or text that is no JSON gives no envelope.
  const Case cases[] = {
      {R"({"code":20000,"content":"abc"})", 20000, "abc"},
      {R"({"code":"20000","content":"abc"})", 20000, "abc"},
      {R"({"code":" -3 ","content":""})", -3, ""},
      {R"({"code":40001,"content":{"a":1}})", 40001, R"({"a":1})"},
      {R"({"code":"2e4","content":"x"})", std::nullopt, ""},
      {R"({"code":20000})", std::nullopt, ""},
      {R"({"content":"x"})", std::nullopt, ""},
      {R"([20000])", std::nullopt, ""},
      {"error", std::nullopt, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.json);
    std::optional<JsonObject> e = JsonHelper::JsonToJObject(c.json);
    ASSERT_EQ(e.has_value(), c.code.has_value());
    // A refused envelope has nothing to compare, and reading through the empty optional would be
    // undefined.
    if (!e) continue;
    EXPECT_EQ(e->code, *c.code);
    EXPECT_EQ(e->content, c.content);
  }
}

TEST_F(ReceiveAnalysisTest, AReplyDecodesWithTheShippedKeyAndStaysOutOfTheLog) {
  const std::optional<std::string> key = ReceiveAnalysis::RewardReportKey();
  ASSERT_TRUE(key) << "the settings file carries the key";
  ASSERT_EQ(key->size(), 8u);
  const std::string reply = R"({"succRequestIdList":[7,9],"phoneFragment":31,"giftFragment":12,"bonus":0.5})";
  const std::string content = Standard(eds.EDS_Encryption(reply, *key).value());

  // Capturing starts only after the key is read and the reply encrypted, so what is checked below
  // comes from the decoding alone.
  engine::LogCapture log;
  ReceiveAnalysis analysis;
  std::optional<UserRewardRecordSuccessDTO> r = analysis.GetConten<UserRewardRecordSuccessDTO>("userRewardRecordFormCallback", content);
  ASSERT_TRUE(r);
  EXPECT_EQ(r->succRequestIdList, (std::vector<int>{7, 9}));
  EXPECT_EQ(r->phoneFragment, 31);
  EXPECT_EQ(r->giftFragment, 12);
  EXPECT_FLOAT_EQ(r->bonus, 0.5f);
  // The line names the callback and the length of the decrypted text, 76 bytes for this reply, in
  // place of the text itself. The field name serves as the probe for a leak.
  EXPECT_TRUE(log.Contains("userRewardRecordFormCallback====解密后的信息：(" + std::to_string(reply.size()) + " bytes)"));
  EXPECT_FALSE(log.Contains("phoneFragment"));

  // A reply without the id list is told apart from an empty one.
  const std::string bare = Standard(eds.EDS_Encryption(R"({"phoneFragment":5})", *key).value());
  r = analysis.GetConten<UserRewardRecordSuccessDTO>("userRewardRecordFormCallback", bare);
  ASSERT_TRUE(r);
  EXPECT_FALSE(r->succRequestIdList.has_value());

  // Decrypted text that is no record fails without quoting it.
  log.Clear();
  // The text is valid JSON but holds words where the record wants a number, so decryption succeeds
  // and the conversion to the record fails. An error message that repeated the offending value
  // would show up in the log.
  const std::string broken = Standard(eds.EDS_Encryption(R"({"phoneFragment":"secret-words"})", *key).value());
  EXPECT_FALSE(analysis.GetConten<UserRewardRecordSuccessDTO>("UserRewardConfigCallback", broken));
  EXPECT_FALSE(log.Contains("secret-words"));
  // This means something only because the log was cleared above: the first reply, decoded under
  // the other callback name, did write this text.
  EXPECT_FALSE(log.Contains("解密后的信息")) << "this reply is not announced";
}

TEST_F(ReceiveAnalysisTest, RecordsGoToJsonWithoutNullsAndBadOnesGiveEmptyText) {
  UserRewardRecordSuccessDTO noList;
  noList.points = 4;
  const std::string text = JsonHelper::ObjectToJson(noList);
  EXPECT_EQ(text.find("succRequestIdList"), std::string::npos) << "null values are left out";
  EXPECT_EQ(JsonHelper::JsonToObject<UserRewardRecordSuccessDTO>(text)->points, 4);

  UserRewardRecordForm form;
  EXPECT_EQ(JsonHelper::JsonToObject<UserRewardRecordForm>(JsonHelper::ObjectToJson(form))->multipleTimes, 1);

  Redeem unwritable;
  // The bytes FF and FE never occur in UTF-8. ObjectToJson reports the writer's refusal as empty
  // text, so a caller has to check for that instead of catching an exception.
  unwritable.type = "\xff\xfe";  // not UTF-8: the writer refuses it
  EXPECT_EQ(JsonHelper::ObjectToJson(unwritable), "");
  EXPECT_EQ(JsonHelper::JsonToObject<Redeem>("{\"id\": \"x\"}"), std::nullopt);

  JsonOrClass lists;
  // The input is a run of objects joined by commas without the enclosing brackets, which is not
  // valid JSON by itself; the reader has to treat it as the inside of an array. A lone "{" still
  // fails after that and gives no list.
  auto two = lists.JsonToClass<Redeem>(R"({"id":1,"type":"a"},{"id":2,"type":"b"})");
  ASSERT_TRUE(two);
  ASSERT_EQ(two->size(), 2u);
  EXPECT_EQ((*two)[1].id, 2);
  EXPECT_EQ(lists.JsonToClass<Redeem>("{"), std::nullopt);
  // ClassToJson writes indented text, two spaces and one field to a line, unlike the compact text
  // expected from ObjectToJson further down.
  EXPECT_NE(lists.ClassToJson(form).find("\n  \"multipleTimes\": 1"), std::string::npos);
}

// A record made for this test, with one date and two enumerations, so that each conversion can be
// checked in both directions without a real reply type.
struct Stamped {
  DateTime at;
  APIstatEvent event = APIstatEvent::click_lottery_start;
  eEntranceType entrance = eEntranceType::reward_lotteryStart;
};
// The macro writes the conversion functions into the namespace of the struct, where the JSON
// library finds them by argument lookup. Its reader requires each listed field, which is why the
// cases below spell out all three.
NLOHMANN_DEFINE_TYPE_NON_INTRUSIVE(Stamped, at, event, entrance)
struct Tinted {
  engine::Color tint;
};
NLOHMANN_DEFINE_TYPE_NON_INTRUSIVE(Tinted, tint)

TEST_F(ReceiveAnalysisTest, DatesEnumerationsAndColoursTravelAsTheSettingsSay) {
  const JsonHelper::SerializerSettings& settings = JsonHelper::DefaultSettings();
  // Comparing addresses shows that both calls hand out the same object, not two equal copies.
  EXPECT_EQ(&settings, &JsonHelper::DefaultSettings()) << "installed once";
  EXPECT_EQ(settings.dateFormatHandling, JsonHelper::DateFormatHandling::MicrosoftDateFormat);
  EXPECT_EQ(settings.DateFormatString, "yyyy-MM-dd HH:mm:ss");
  EXPECT_EQ(settings.Converters, (std::vector<JsonHelper::Converter>{JsonHelper::Converter::StringEnumConverter,
                                                                     JsonHelper::Converter::ColorConverter,
                                                                     JsonHelper::Converter::StringConverter}));

  Stamped s{DateTime(2026, 12, 28, 5, 7, 9), APIstatEvent::show_lottery, eEntranceType::OpenBoxMoney_AD};
  const std::string text = JsonHelper::ObjectToJson(s);
  // The library keeps object keys sorted, so "entrance" comes before "event" although the struct
  // declares them the other way round. Month, day and time are padded to two digits: 5, 7, 9
  // becomes 05:07:09.
  EXPECT_EQ(text, R"({"at":"2026-12-28 05:07:09","entrance":"OpenBoxMoney_AD","event":"show_lottery"})");
  std::optional<Stamped> back = JsonHelper::JsonToObject<Stamped>(text);
  ASSERT_TRUE(back);
  EXPECT_EQ(back->at, s.at);
  EXPECT_EQ(back->event, s.event);
  EXPECT_EQ(back->entrance, s.entrance);

  // Dates are read in two forms, the plain one with a space and the /Date(milliseconds)/ one with
  // an optional zone, while the "T" form is refused. Enumerations are read by name or by number,
  // but 25 and -1 lie outside their ranges. 2026 is no leap year, so 29 February fails instead of
  // rolling over to March.
  const struct {
    const char* json;
    bool reads;
  } cases[] = {
      {R"({"at":"/Date(0)/","event":2,"entrance":"reward_reborn"})", true},  // the other date form; a number in range
      {R"({"at":"/Date(1766898429000+0800)/","event":"play_time","entrance":0})", true},
      {R"({"at":"2026-02-29 00:00:00","event":"show_lottery","entrance":0})", false},  // no such day
      {R"({"at":"2026-12-28T05:07:09","event":"show_lottery","entrance":0})", false},
      {R"({"at":"/Date(x)/","event":"show_lottery","entrance":0})", false},
      {R"({"at":"/Date(0)/","event":"no_such_event","entrance":0})", false},
      {R"({"at":"/Date(0)/","event":25,"entrance":0})", false},
      {R"({"at":"/Date(0)/","event":0,"entrance":-1})", false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.json);
    EXPECT_EQ(JsonHelper::JsonToObject<Stamped>(c.json).has_value(), c.reads);
  }
  // The table only says whether a text is read, so the first case is read again for its values: 0
  // milliseconds is the start of 1970, and the number 2 is show_lottery.
  back = JsonHelper::JsonToObject<Stamped>(cases[0].json);
  EXPECT_EQ(back->at, DateTime(1970, 1, 1));
  EXPECT_EQ(back->event, APIstatEvent::show_lottery);

  const std::string tinted = JsonHelper::ObjectToJson(Tinted{engine::Color(1, 0.5f, 0, 0.25f)});
  // The channels 1, 0.5, 0 and 0.25 are exact in binary, so both the text and the colour read back
  // can be compared without a tolerance.
  EXPECT_EQ(tinted, R"({"tint":{"a":0.25,"b":0.0,"g":0.5,"r":1.0}})");
  EXPECT_EQ(JsonHelper::JsonToObject<Tinted>(tinted)->tint, engine::Color(1, 0.5f, 0, 0.25f));
  // Alpha may be left out and the result still equals Color::blue(). The textual RGBA form, on the
  // other hand, is not accepted for a colour field.
  EXPECT_EQ(JsonHelper::JsonToObject<Tinted>(R"({"tint":{"r":0,"g":0,"b":1}})")->tint, engine::Color::blue());
  EXPECT_FALSE(JsonHelper::JsonToObject<Tinted>(R"j({"tint":"RGBA(1, 0, 0, 1)"})j"));

  Stamped outside;
  outside.event = static_cast<APIstatEvent>(99);
  EXPECT_EQ(JsonHelper::ObjectToJson(outside), "") << "a value without a name cannot be written";
}

TEST(JsonStringConverterTest, HandlesOnlyColoursAndPassesTheirTextThrough) {
  JsonHelper::StringConverter converter;
  EXPECT_EQ(converter.dstType, std::type_index(typeid(engine::Color)));
  EXPECT_TRUE(converter.CanConvert(typeid(engine::Color)));
  EXPECT_FALSE(converter.CanConvert(typeid(std::string)));
  EXPECT_FALSE(converter.CanConvert(typeid(engine::Vector2)));

  // One declaration makes three JSON values: a text, a number and, without an initializer, a JSON
  // null.
  const nlohmann::json text = "RGBA(1.000, 0.500, 0.000, 1.000)", number = 3, null;
  EXPECT_EQ(converter.ReadJson(&text), "RGBA(1.000, 0.500, 0.000, 1.000)");
  // A value that is no string comes back as its JSON text. A JSON null and a null pointer both
  // give nothing when read, whereas writing a null pointer gives the word "null".
  EXPECT_EQ(converter.ReadJson(&number), "3");
  EXPECT_EQ(converter.ReadJson(&null), std::nullopt);
  EXPECT_EQ(converter.ReadJson(nullptr), std::nullopt);

  const engine::Color orange(1, 0.5f, 0, 1);
  EXPECT_EQ(converter.WriteJson(&orange), "RGBA(1.000, 0.500, 0.000, 1.000)");
  EXPECT_EQ(converter.WriteJson(nullptr), "null");
}

TEST(MobileTest, UnfilledTextsReadGgAndTheRecordSurvivesTheListReader) {
  Mobile m;
  for (const std::string* text : {&m.userToken, &m.macMd5, &m.packageName, &m.appVersionName, &m.mobileId, &m.mediaSource,
                                  &m.adCampaign, &m.adGroup, &m.adSet, &m.osVersion, &m.phoneModel, &m.country, &m.lang,
                                  &m.netType})
    EXPECT_EQ(*text, "gg");
  // The screen size is the one text that starts empty and not as "gg", so it is checked apart from
  // the loop.
  EXPECT_EQ(m.screenWH, "");
  EXPECT_EQ(m.userId, 0);
  EXPECT_EQ(m.appVersion + m.appRawVersion + m.os + m.dpi + m.installDays, 0);
  EXPECT_EQ(m.screenInch, 0.f);
  EXPECT_FALSE(m.isUpgradeUser);

  // 1LL << 40 is 1099511627776, too large for 32 bits, so a reader or writer that narrowed the id
  // would be caught.
  m.userId = 1LL << 40;
  m.country = "br";
  JsonOrClass lists;
  const std::string one = lists.ClassToJson(m);
  // Two records are joined by a bare comma, the form JsonToClass expects. The second is the one
  // checked, which shows that the reader goes on past the first.
  auto read = lists.JsonToClass<Mobile>(one + "," + one);
  ASSERT_TRUE(read);
  ASSERT_EQ(read->size(), 2u);
  EXPECT_EQ((*read)[1].userId, 1LL << 40);
  EXPECT_EQ((*read)[1].country, "br");
  EXPECT_EQ((*read)[1].netType, "gg");
  // Fields a sender leaves out keep their defaults.
  EXPECT_EQ(lists.JsonToClass<Mobile>(R"({"os":1})")->at(0).lang, "gg");
}

}  // namespace
