// statEvent lines: one valid JSON object per event, with absent texts kept as null.
#include <gtest/gtest.h>

#include <fstream>
#include <nlohmann/json.hpp>
#include <set>
#include <thread>

#include "host/HostBridge.h"
#include "HostFixture.h"

using namespace host;

namespace {

class AnalyticsTest : public hosttest::HostTest {};

std::vector<nlohmann::json> ReadLines(const std::filesystem::path& p) {
  std::ifstream in(p);
  std::vector<nlohmann::json> out;
  for (std::string line; std::getline(in, line);) {
    // The last argument turns exceptions off, so a broken line comes back as a discarded value. It
    // is reported with its text and reading goes on to the following lines.
    auto j = nlohmann::json::parse(line, nullptr, false);
    EXPECT_FALSE(j.is_discarded()) << line;
    out.push_back(j);
  }
  return out;
}

TEST_F(AnalyticsTest, EventsAreAppendedAsJsonLinesInTheHostsOrder) {
  auto dir = Scratch();
  Host().Install(dir.string(), AdPolicy::Now(AdPolicy::Answer::Reward));
  // A fixed clock makes the time field exact, so the first line can be compared as a whole object.
  Host().SetDeviceClock([] { return int64_t{1'714'000'000'123}; });
  auto& b = HostBridge::Get();
  // The host receives (event, location, remark1, remark2).
  ASSERT_TRUE(b.CallStatic(names::kVantaBaseTool, "statEvent", {"show_gamewin", nullptr, "12", nullptr}).ok());
  ASSERT_TRUE(b.CallStatic(names::kVantaBaseTool, "statEvent", {"play_time", "", "3", "x"}).ok());
  // Bytes that are not UTF-8 must not cost the line.
  ASSERT_TRUE(b.CallStatic(names::kVantaBaseTool, "statEvent", {"odd", nullptr, std::string("a\xff"), nullptr}).ok());

  auto lines = ReadLines(dir / AnalyticsLog::kFileName);
  ASSERT_EQ(lines.size(), 3u);
  EXPECT_EQ(lines[0], nlohmann::json::parse(
                          R"({"time":1714000000123,"event":"show_gamewin","location":null,"remark1":"12","remark2":null})"));
  // An empty text stays an empty text and is kept apart from the null in the first line.
  EXPECT_EQ(lines[1]["location"], "");
  EXPECT_EQ(lines[1]["remark2"], "x");
  // The stray byte is replaced by U+FFFD, which takes the three bytes EF BF BD in UTF-8; the
  // letter before it is kept.
  EXPECT_EQ(lines[2]["remark1"], "a\xEF\xBF\xBD");
  ASSERT_EQ(Host().analytics().recorded().size(), 3u);
  EXPECT_EQ(Host().analytics().recorded()[0].remark1, std::optional<std::string>("12"));
  EXPECT_FALSE(Host().analytics().recorded()[0].location.has_value());

  // A later start appends to the same file.
  Host().Uninstall();
  Host().Install(dir.string(), AdPolicy::Now(AdPolicy::Answer::Reward));
  b.CallStatic(names::kVantaBaseTool, "statEvent", {"show_home_page", nullptr, nullptr, nullptr});
  // Three lines from the first start plus one from the second; a file truncated on installing
  // would hold just 1.
  EXPECT_EQ(ReadLines(dir / AnalyticsLog::kFileName).size(), 4u);
}

TEST_F(AnalyticsTest, AnUnwritableFileIsLoggedOnceAndEventsAreStillKept) {
  auto dir = Scratch() / "missing-folder";
  // The folder is never created, so the file cannot be opened. Three events must give one log
  // message, not three, and all of them remain in memory.
  Host().analytics().SetFile((dir / "a.jsonl").string());
  engine::LogCapture logs;
  for (int i = 0; i < 3; ++i)
    HostBridge::Get().CallStatic(names::kVantaBaseTool, "statEvent", {"click_start", nullptr, nullptr, nullptr});
  EXPECT_EQ(logs.Count("cannot append"), 1u);
  EXPECT_EQ(Host().analytics().recorded().size(), 3u);
}

TEST_F(AnalyticsTest, EventsFromSeveralThreadsNeverShareALine) {
  auto dir = Scratch();
  Host().Install(dir.string(), AdPolicy::Now(AdPolicy::Answer::Reward));
  std::vector<std::thread> threads;
  for (int t = 0; t < 4; ++t)
    threads.emplace_back([t] {
      for (int i = 0; i < 50; ++i)
        HostBridge::Get().CallStatic(names::kVantaBaseTool, "statEvent",
                                     {"play_time", nullptr, std::to_string(t * 100 + i), nullptr});
    });
  for (auto& th : threads) th.join();
  auto lines = ReadLines(dir / AnalyticsLog::kFileName);
  // 4 threads times 50 events. Mixed lines would fail to parse or change this count, and a lost or
  // doubled event would shrink the set of remarks below 200.
  ASSERT_EQ(lines.size(), 200u);
  std::set<std::string> remarks;
  for (auto& l : lines) remarks.insert(l["remark1"].get<std::string>());
  EXPECT_EQ(remarks.size(), 200u);
}

}  // namespace
