#include "game/screens/DocumentLinks.h"

#include <gtest/gtest.h>

#include "engine/Debug.h"
#include "support/EngineFixture.h"

namespace {

class DocumentLinksTest : public testsupport::EngineTest {};

TEST_F(DocumentLinksTest, OnlyPlainWebAddressesAreHandedToTheOpener) {
  struct Case {
    std::string address;
    bool openable;
  };
  const std::vector<Case> cases = {
      {"https://tilematch.example.org/privacy-policy", true},
      {"http://example.org/a?b=c&d=e", true},
      {"--help", false},                        // would be read as an option
      {"-https://example.org", false},
      {"file:///etc/passwd", false},
      {"javascript:alert(1)", false},
      {"https://example.org/a b", false},        // white space splits nothing but is not an address
      {"https://example.org/\nrm", false},
      {"", false},
      {"https://" + std::string(3000, 'a'), false},
  };
  for (const Case& c : cases) EXPECT_EQ(DocumentLinks::IsOpenable(c.address), c.openable) << c.address;
}

TEST_F(DocumentLinksTest, AddressesComeFromTheSettingsFileAndAHeadlessRunOnlyLogsThem) {
  auto privacy = DocumentLinks::PrivacyPolicy();
  auto agreement = DocumentLinks::UserAgreement();
  ASSERT_TRUE(privacy && agreement);
  EXPECT_TRUE(DocumentLinks::IsOpenable(*privacy));
  EXPECT_TRUE(DocumentLinks::IsOpenable(*agreement));
  EXPECT_NE(*privacy, *agreement);

  engine::LogCapture log;
  EXPECT_FALSE(DocumentLinks::DesktopAvailable());
  EXPECT_TRUE(DocumentLinks::Open(privacy));
  bool logged = false;
  for (auto& e : log.entries()) logged |= e.text.find(*privacy) != std::string::npos;
  EXPECT_TRUE(logged);

  EXPECT_FALSE(DocumentLinks::Address("noSuchKey"));
  EXPECT_FALSE(DocumentLinks::Open(std::nullopt));
  EXPECT_FALSE(DocumentLinks::Open(std::string("--version")));
}

}  // namespace
