/*
 * Checks which addresses may leave the game and how the privacy and agreement settings lead to
 * shipped pages. Addresses pass a filter before they reach the launcher, whether they come from a
 * setting or from a text link. The launcher and the text links' opener are static hooks, so a test
 * that replaces one must put it back.
 */
#include "game/screens/DocumentLinks.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>

#include "engine/Debug.h"
#include "uiframework/HyperlinkText.h"
#include "support/EngineFixture.h"

namespace {

class DocumentLinksTest : public testsupport::EngineTest {};

TEST_F(DocumentLinksTest, OnlyPlainWebAddressesAreHandedToTheOpener) {
  struct Case {
    std::string address;
    bool openable;
  };
  // The accepted addresses begin with http or https and hold no white space, and a line break
  // counts as white space too. The last one is 3008 characters long.
  const std::vector<Case> cases = {
      {"https://tilematch.example.com/privacy-policy", true},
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

TEST_F(DocumentLinksTest, TheSettingsNameShippedDocumentsAndAHeadlessRunStartsNoOpener) {
  auto privacy = DocumentLinks::PrivacyPolicy();
  auto agreement = DocumentLinks::UserAgreement();
  ASSERT_TRUE(privacy && agreement);
  EXPECT_NE(*privacy, *agreement);
  for (const auto& a : {*privacy, *agreement}) {
    // Gives the file's full path, or nothing if the address names no shipped document.
    auto file = DocumentLinks::ShippedFile(a);
    ASSERT_TRUE(file) << a << " is not shipped";
    EXPECT_TRUE(std::filesystem::path(*file).is_absolute());
    std::ifstream in(*file);
    std::string body((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    EXPECT_NE(body.find("<html"), std::string::npos);
    EXPECT_EQ(body.find("example.org"), std::string::npos) << "a placeholder address in " << *file;
  }

  engine::LogCapture log;
  EXPECT_FALSE(DocumentLinks::DesktopAvailable());
  const DocumentLinks::Outcome out = DocumentLinks::OpenDocument(DocumentLinks::kPrivacyKey);
  EXPECT_FALSE(out.opened) << "nothing can be started without a desktop";
  // Even when nothing is started, the outcome names the file, and the log mentions it as well, so
  // the page can still be found by hand.
  EXPECT_EQ(out.where, *DocumentLinks::ShippedFile(*privacy));
  bool logged = false;
  for (auto& e : log.entries()) logged |= e.text.find("privacy-policy.html") != std::string::npos;
  EXPECT_TRUE(logged);

  // An unknown key has no address, so opening it yields an empty place.
  EXPECT_FALSE(DocumentLinks::Address("noSuchKey"));
  EXPECT_TRUE(DocumentLinks::OpenDocument("noSuchKey").where.empty());
  EXPECT_FALSE(DocumentLinks::Open(std::nullopt));
  EXPECT_FALSE(DocumentLinks::Open(std::string("--version")));
}

// The text links of the UI hand their addresses to this opener, so a link's address is filtered
// like a setting's.
TEST_F(DocumentLinksTest, TextLinksOpenThroughTheDocumentOpener) {
  std::vector<std::string> launched;
  // Stands in for the real launcher and records what gets through. It refers to the local list, so
  // it must not outlive this test.
  DocumentLinks::launcher = [&launched](const std::string& a) {
    launched.push_back(a);
    return true;
  };
  ASSERT_NE(HyperlinkText::openDocument, nullptr);
  EXPECT_TRUE(HyperlinkText::openDocument("https://example.com/help"));
  EXPECT_FALSE(HyperlinkText::openDocument("file:///etc/passwd"));
  EXPECT_FALSE(HyperlinkText::openDocument("x"));
  // Only one entry: the two refused addresses were stopped before the launcher was called.
  EXPECT_EQ(launched, std::vector<std::string>{"https://example.com/help"});
  DocumentLinks::launcher = nullptr;
}

// A setting can only name a document among the shipped files: no templates, no paths outside the
// resources, no other kinds of file.
TEST_F(DocumentLinksTest, OnlyShippedTextDocumentsCount) {
  // These miss in different ways: no such page, a template with and without its ending, a path
  // that climbs out, an absolute path, a web address and an empty name.
  for (const char* a : {"Docs/no-such-page.html", "UIForm/Canvas_Setting.json", "UIForm/Canvas_Setting",
                        "../resources/Docs/privacy-policy.html", "/etc/passwd", "https://example.org/a.html", ""})
    EXPECT_FALSE(DocumentLinks::ShippedFile(a)) << a;
  EXPECT_TRUE(DocumentLinks::ShippedFile("docs/PRIVACY-POLICY.html")) << "found whatever the letter case";
}

TEST_F(DocumentLinksTest, FileAddressesEscapeEverythingButPlainPathCharacters) {
  EXPECT_EQ(DocumentLinks::FileUrl("/a/b-c_d.html"), "file:///a/b-c_d.html");
  // A bare question mark would start a query and cut the path short, so it becomes %3F; slashes
  // stay because they separate the folders.
  EXPECT_EQ(DocumentLinks::FileUrl("/my docs/a&b?.html"), "file:///my%20docs/a%26b%3F.html");
  // Escaping works on UTF-8 bytes, so this one letter becomes two escapes, C3 and BC.
  EXPECT_EQ(DocumentLinks::FileUrl("/ü"), "file:///%C3%BC");
}

}  // namespace
