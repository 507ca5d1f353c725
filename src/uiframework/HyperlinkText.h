#pragma once
// A text showing a label as a blue link. Links are written "<a href=ADDRESS>LABEL</a>"; a tap on a
// link's label reports its address, and the address opens only through the game's document
// opener, which takes nothing but plain web addresses.
#include <string>
#include <vector>

#include "engine/Delegate.h"
#include "engine/Math.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Text.h"

class HyperlinkText : public engine::Text, public engine::IPointerClickHandler {
 public:
  struct HyperlinkInfo {
    int startIndex = 0;  // vertex indexes in the drawn mesh
    int endIndex = 0;
    std::string name;  // the address
    std::vector<engine::Rect> boxes;  // in the text's local space
  };
  // One match of the link pattern "<a href=([^>\n\s]+)>(.*?)(</a>)", dot matching line breaks too.
  struct HrefMatch {
    size_t begin = 0, end = 0;  // byte range of the whole match
    std::string address, label;
  };
  using HrefClickEvent = engine::MulticastDelegate<void(const std::string&)>;

  std::string m_OutputText;
  std::vector<HyperlinkInfo> m_HrefInfos;
  HrefClickEvent m_OnHrefClick;
  engine::Handle<HyperlinkText> mHyperlinkText;
  std::string mLink = "https://example.com/";
  std::string mName = "example";

  HrefClickEvent& onHrefClick() { return m_OnHrefClick; }
  std::string GetHyperlinkInfo() const { return "<a href=" + mLink + ">[" + mName + "]</a>"; }
  std::string GetOutputText(const std::string& outputText);
  static std::vector<HrefMatch> FindLinks(const std::string& text);
  // Opens a link's document; the game hands in its document opener when it is linked.
  static inline bool (*openDocument)(const std::string& address) = nullptr;

  void OnCreate() override;
  void OnEnable() override;
  void OnDisable() override;
  void OnPointerClick(engine::PointerEventData& e) override;
  void OnHyperlinkTextInfo(const std::string& info);

 protected:
  void OnPopulateMesh(engine::VertexHelper& vh) override;
  bool NeedsRebuild() const override;

 private:
  engine::TextGenerator generator_;
  uint64_t builtFonts_ = 0;
};
