/*
 * Turns link markup into rich text with blue labels and remembers where each label landed, so a
 * click can be traced back to its address. A mesh build rewrites the text from mLink and mName,
 * lets GetOutputText fill m_HrefInfos with vertex ranges, then measures those ranges in the
 * finished mesh. OnPointerClick reads the resulting boxes, so it answers for the latest build. The
 * address travels through m_OnHrefClick to OnHyperlinkTextInfo, which is subscribed between
 * OnEnable and OnDisable.
 */
#include "uiframework/HyperlinkText.h"

#include "engine/Debug.h"
#include "engine/Utf16.h"
#include "engine/render/FontLibrary.h"
#include "engine/ui/Canvas.h"
#include "uiframework/UITextFields.h"

namespace {
const engine::TypeRegistration registration([](engine::TypeRegistry& r) {
  auto b = r.Register<HyperlinkText>("HyperlinkText");
  uitext::TextFields(b).Field("mLink", &HyperlinkText::mLink).Field("mName", &HyperlinkText::mName);
});

constexpr std::string_view kOpen = "<a href=";
constexpr std::string_view kClose = "</a>";

// Quotes do not shield whitespace: a quoted address with a space in it ends at that space, and as
// the stopping character is not '>', FindLinks rejects the link.
bool InAddress(char c) {
  return c != '>' && c != '\n' && c != ' ' && c != '\t' && c != '\r' && c != '\f' && c != '\v';
}

// An address written in quotes is opened without them.
std::string Unquoted(const std::string& a) {
  // The size check keeps a lone quote character from counting as both its own opening and closing
  // quote.
  if (a.size() >= 2 && (a.front() == '"' || a.front() == '\'') && a.back() == a.front()) return a.substr(1, a.size() - 2);
  return a;
}
}  // namespace

std::vector<HyperlinkText::HrefMatch> HyperlinkText::FindLinks(const std::string& text) {
  std::vector<HrefMatch> out;
  size_t from = 0;
  while (true) {
    const size_t at = text.find(kOpen, from);
    if (at == std::string::npos) break;
    size_t p = at + kOpen.size();
    const size_t addressStart = p;
    while (p < text.size() && InAddress(text[p])) ++p;
    const size_t close = p < text.size() && p > addressStart && text[p] == '>' ? text.find(kClose, p + 1) : std::string::npos;
    if (close == std::string::npos) {
      // Resuming one character after the failed opening, not after its address, lets a valid link
      // that starts further on still be found.
      from = at + 1;
      continue;
    }
    HrefMatch m;
    m.begin = at;
    m.end = close + kClose.size();
    m.address = text.substr(addressStart, p - addressStart);
    m.label = text.substr(p + 1, close - p - 1);
    out.push_back(std::move(m));
    from = m.end;
  }
  return out;
}

std::string HyperlinkText::GetOutputText(const std::string& outputText) {
  std::string builder;
  m_HrefInfos.clear();
  size_t last = 0;
  for (const HrefMatch& m : FindLinks(outputText)) {
    builder += outputText.substr(last, m.begin - last);
    builder += "<color=blue>";
    HyperlinkInfo info;
    const int length = static_cast<int>(engine::Utf16Length(builder));
    // The colour tag counts too, as builder already holds it. With no text before the link, its 12
    // units give startIndex 48, and the 9-unit label [example] gives endIndex (12 + 9) * 4 - 1 =
    // 83.
    info.startIndex = length * 4;  // every character of the drawn text is one quad
    info.endIndex = (length + static_cast<int>(engine::Utf16Length(m.label))) * 4 - 1;
    info.name = m.address;
    m_HrefInfos.push_back(std::move(info));
    builder += m.label;
    builder += "</color>";
    last = m.end;
  }
  builder += outputText.substr(last);
  return builder;
}

void HyperlinkText::OnCreate() { mHyperlinkText = engine::Handle<HyperlinkText>(this); }

void HyperlinkText::OnEnable() {
  engine::Text::OnEnable();
  m_OnHrefClick += HrefClickEvent::D::Bind(this, &HyperlinkText::OnHyperlinkTextInfo);
}

void HyperlinkText::OnDisable() {
  m_OnHrefClick -= HrefClickEvent::D::Bind(this, &HyperlinkText::OnHyperlinkTextInfo);
  engine::Text::OnDisable();
}

bool HyperlinkText::NeedsRebuild() const { return builtFonts_ != engine::FontLibrary::Get().generation(); }

void HyperlinkText::OnPopulateMesh(engine::VertexHelper& vh) {
  // Whatever text was given, the configured link is what this text shows.
  set_text(GetHyperlinkInfo());
  m_OutputText = GetOutputText(text());
  // Noted before the generator runs, so a generation change during layout still shows up as a
  // difference in NeedsRebuild.
  builtFonts_ = engine::FontLibrary::Get().generation();
  generator_.Populate(m_OutputText, GetGenerationSettings(GetPixelAdjustedRect().size()));
  KeepGlyphPages(generator_);
  const auto& v = generator_.verts();
  // The condition asks for four more vertices beyond the quad being copied, which leaves out the
  // generator's last quad: 12 vertices yield two quads.
  for (size_t i = 0; i + 8 <= v.size(); i += 4) {
    engine::UIVertex q[4] = {v[i], v[i + 1], v[i + 2], v[i + 3]};
    vh.AddUIVertexQuad(q);
  }
  const int count = vh.currentVertCount();
  for (HyperlinkInfo& info : m_HrefInfos) {
    info.boxes.clear();
    if (info.startIndex >= count) continue;
    engine::UIVertex vert;
    vh.PopulateUIVertex(vert, info.startIndex);
    // Seeded from the label's first vertex rather than from zero, so the local origin does not
    // stretch the box.
    engine::Rect box{vert.position.x, vert.position.y, 0, 0};
    for (int i = info.startIndex, end = std::min(info.endIndex, count); i < end; ++i) {
      vh.PopulateUIVertex(vert, i);
      const engine::Vector3 p = vert.position;
      if (p.x < box.x) {  // the label goes on in the next line
        info.boxes.push_back(box);
        box = {p.x, p.y, 0, 0};
        continue;
      }
      const float xMax = std::max(box.xMax(), p.x), yMax = std::max(box.yMax(), p.y);
      box.x = std::min(box.x, p.x);
      box.y = std::min(box.y, p.y);
      box.width = xMax - box.x;
      box.height = yMax - box.y;
    }
    info.boxes.push_back(box);
  }
}

void HyperlinkText::OnPointerClick(engine::PointerEventData& e) {
  engine::Vector2 local;
  if (!engine::RectTransformUtility::ScreenPointToLocalPointInRectangle(rectTransform(), e.position, e.pressEventCamera(), local))
    return;
  for (const HyperlinkInfo& info : m_HrefInfos)
    for (const engine::Rect& box : info.boxes)
      if (box.Contains(local)) {
        m_OnHrefClick(info.name);
        return;
      }
}

void HyperlinkText::OnHyperlinkTextInfo(const std::string& info) {
  engine::Debug::Log("超链接信息：" + info);
  // Subscribers receive the address as written; quotes are stripped only for the opener, which
  // stays null until the game sets it.
  if (openDocument) openDocument(Unquoted(info));
}
