/*
 * Checks how schemas turn JSON text into plain structs and back. Two shared schemas list the
 * members of a nested pair of types, and the tests feed them partial, malformed and extreme input,
 * then compare values or error text. A failed read must name the path to the bad value, so the
 * expected fragments are pieces of that path. The last two tests pin down the number rules at the
 * limits of int, uint32_t, int64_t, float and double.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <optional>

#include "engine/json/JsonRecord.h"

using namespace engine;

namespace {

struct Chapter {
  int id = 0;
  std::string title;
};
// The defaults differ from what zero-initialisation would give (-1, "untitled", 1.5), so a field
// the reader wrongly resets shows up in the assertions.
struct Book {
  int id = -1;
  std::string name = "untitled";
  float price = 1.5f;
  bool owned = false;
  std::vector<int> tags;
  Chapter first;
  std::vector<Chapter> chapters;
};

const JsonSchema<Chapter>& ChapterSchema() {
  static const auto s = JsonSchema<Chapter>().Field("id", &Chapter::id).Field("title", &Chapter::title);
  return s;
}
// Built once, on first use. It takes in ChapterSchema() for both the single object and the list,
// so a chapter follows the same rules in either place.
const JsonSchema<Book>& BookSchema() {
  static const auto s = JsonSchema<Book>()
                            .Field("id", &Book::id)
                            .Field("name", &Book::name)
                            .Field("price", &Book::price)
                            .Field("owned", &Book::owned)
                            .Field("tags", &Book::tags)
                            .Object("first", &Book::first, ChapterSchema())
                            .List("chapters", &Book::chapters, ChapterSchema());
  return s;
}

TEST(JsonRecordTest, MissingFieldsKeepDefaultsAndExtraFieldsAreIgnored) {
  // Covers three kinds of gap at once: unknown keys at both levels, keys left out, and a null
  // where an object is expected. The null counts as missing, whereas a number in the same place is
  // an error in the malformed cases below.
  Book b = BookSchema().FromJson(R"({"id": 7, "unknown": {"deep": [1,2]}, "tags": [3, 4],
                                     "chapters": [{"id": 1, "title": "One", "x": 0}, {"title": "Two"}],
                                     "first": null})");
  EXPECT_EQ(b.id, 7);
  EXPECT_EQ(b.name, "untitled");
  EXPECT_FLOAT_EQ(b.price, 1.5f);
  EXPECT_EQ(b.tags, (std::vector<int>{3, 4}));
  ASSERT_EQ(b.chapters.size(), 2u);
  EXPECT_EQ(b.chapters[0].title, "One");
  // The second chapter gives only a title, so its id stays at the Chapter default of 0 and does
  // not pick up the 1 of its neighbour.
  EXPECT_EQ(b.chapters[1].id, 0);
  EXPECT_EQ(b.first.id, 0);

  Book empty = BookSchema().FromJson("{}");
  EXPECT_EQ(empty.id, -1);
  EXPECT_TRUE(empty.chapters.empty());
}

TEST(JsonRecordTest, RoundTrip) {
  Book b;
  b.id = 3;
  // Non-ASCII letters and embedded quotes need correct encoding and escaping on the way out to
  // come back unchanged.
  b.name = "Ünïcode \"quoted\"";
  b.owned = true;
  b.chapters = {{1, "a"}, {2, "b"}};
  Book back = BookSchema().FromJson(BookSchema().ToJson(b));
  EXPECT_EQ(back.name, b.name);
  EXPECT_TRUE(back.owned);
  ASSERT_EQ(back.chapters.size(), 2u);
  EXPECT_EQ(back.chapters[1].title, "b");
  auto list = ChapterSchema().ListFromJson(R"([{"id": 5}, {"id": 6, "title": "z"}])");
  ASSERT_EQ(list.size(), 2u);
  EXPECT_EQ(list[1].title, "z");
}

TEST(JsonRecordTest, MalformedTextAndWrongKindsAreClearErrors) {
  // Each fragment must appear somewhere in the error. 1e400 is too big even for a double, so its
  // own text is expected, while 1e39 fits a double but not the field, so the field is named. In
  // the tags case 1 is fine and 1e20 is not, hence index [1].
  struct Case {
    const char* text;
    const char* fragment;
  } cases[] = {
      {R"({"id": 3,)", "malformed JSON"},
      {"", "malformed JSON"},
      {R"([1, 2])", "must be a JSON object"},
      {R"({"id": "three"})", "field 'id'"},
      {R"({"chapters": [{"id": "x"}]})", "chapters[0].field 'id'"},
      {R"({"first": 5})", "field 'first'"},
      {R"({"id": 1e400})", "1e400"},
      {R"({"id": 1e39})", "field 'id'"},
      {R"({"id": 3000000000})", "field 'id'"},
      {R"({"id": -3000000000})", "field 'id'"},
      {R"({"price": 1e39})", "field 'price'"},
      {R"({"tags": [1, 1e20]})", "field 'tags': [1]"},
      {R"({"chapters": [{"id": 1e10}]})", "chapters[0].field 'id'"},
  };
  for (auto& c : cases) {
    SCOPED_TRACE(c.text);
    std::string error;
    EXPECT_FALSE(BookSchema().TryFromJson(c.text, &error));
    EXPECT_NE(error.find(c.fragment), std::string::npos) << error;
  }
  EXPECT_THROW(BookSchema().FromJson("{"), JsonError);
  // Nesting deep enough to run a recursive reader off its stack is refused by the parser.
  std::string deep = std::string(100000, '[') + std::string(100000, ']');
  std::string error;
  EXPECT_FALSE(TryParseJson(deep, &error));
  EXPECT_NE(error.find("deeper"), std::string::npos) << error;
  // Exactly kMaxJsonDepth levels must still parse, which fixes the limit as inclusive.
  EXPECT_TRUE(TryParseJson(std::string(kMaxJsonDepth, '[') + std::string(kMaxJsonDepth, ']')));
  EXPECT_FALSE(TryParseJson("[1e400]", &error));
  EXPECT_NE(error.find("1e400"), std::string::npos) << error;
}

// Whatever a reader accepts, its writer writes back as text that reads back to the same values.
TEST(JsonRecordTest, NumbersAtTheEdgesOfTheirFieldsRoundTrip) {
  struct Grid {
    std::vector<std::vector<float>> grid;
    int whole = 0;
  };
  static const auto schema = JsonSchema<Grid>().Field("grid", &Grid::grid).Field("whole", &Grid::whole);
  // Values at the rims of their types: 3.4e38 is just under the largest float, 1e-45 rounds to the
  // smallest subnormal one, and -2147483648 is the lowest int.
  Grid edge = schema.FromJson(R"({"grid": [[3.4e38, -3.4e38, 1e-45]], "whole": -2147483648})");
  Grid back = schema.FromJson(schema.ToJson(edge));
  EXPECT_EQ(back.grid, edge.grid);
  EXPECT_EQ(back.whole, std::numeric_limits<int>::min());
  std::string error;
  EXPECT_FALSE(schema.TryFromJson(R"({"grid": [[1e39]]})", &error)) << "a float cannot hold it";
  EXPECT_NE(error.find("field 'grid': [0]: [0]: 1e+39 is out of range"), std::string::npos) << error;
}

// One rule for every reader: whole numbers in range for integer fields, nothing cut or wrapped.
TEST(JsonRecordTest, NumberAsTakesOnlyWhatTheFieldCanSayExactly) {
  // The expected results are held as int64_t, wide enough for each of the three target types; an
  // empty optional means the number must be refused. For example 2147483648 is one past the int
  // maximum, so only the uint32_t and int64_t columns hold it, and "3.0" counts as whole while
  // "3.7" does not.
  struct Case {
    const char* text;
    std::optional<int64_t> asInt, asUint32, asInt64;
  };
  const std::vector<Case> cases = {
      {"3", 3, 3u, 3},
      {"3.0", 3, 3u, 3},
      {"-0.0", 0, 0u, 0},
      {"3.7", {}, {}, {}},
      {"2147483647", 2147483647, 2147483647u, 2147483647},
      {"2147483648", {}, 2147483648u, 2147483648},
      {"2147483648.0", {}, 2147483648u, 2147483648},
      {"-2147483648", INT32_MIN, {}, INT32_MIN},
      {"-2147483649", {}, {}, -2147483649},
      {"4294967295", {}, 4294967295u, 4294967295},
      {"4294967296", {}, {}, 4294967296},
      {"4294967296.0", {}, {}, 4294967296},
      {"-1", -1, {}, -1},
      {"1e20", {}, {}, {}},
      {"9223372036854775807", {}, {}, INT64_MAX},
      {"9223372036854775808", {}, {}, {}},
      {"9.3e18", {}, {}, {}},
      {"\"3\"", {}, {}, {}},
      {"null", {}, {}, {}},
  };
  for (const Case& c : cases) {
    const nlohmann::json j = nlohmann::json::parse(c.text);
    auto i = NumberAs<int>(j);
    auto u = NumberAs<uint32_t>(j);
    auto l = NumberAs<int64_t>(j);
    // The int and uint32_t results are widened to the column type so that an empty result compares
    // equal to an empty expectation.
    EXPECT_EQ(i ? std::optional<int64_t>(*i) : std::nullopt, c.asInt) << c.text;
    EXPECT_EQ(u ? std::optional<int64_t>(*u) : std::nullopt, c.asUint32) << c.text;
    EXPECT_EQ(l, c.asInt64) << c.text;
  }
  EXPECT_EQ(NumberAs<float>(nlohmann::json::parse("3.7")), 3.7f);
  EXPECT_FALSE(NumberAs<float>(nlohmann::json::parse("1e39")));
  EXPECT_EQ(NumberAs<double>(nlohmann::json::parse("1e300")), 1e300);
}

}  // namespace
