/*
 * Lists loaded resources on a form with their names, estimated sizes and a total, narrowed by a
 * regular expression. A search turns the dropdown's choice into a kind number, collects the
 * matching objects into data and sets the table's row count; OnInitItem then fills the cells from
 * data. Shaders can also be listed as buttons, which are parked and reused between listings.
 * UIDumpAB shares the wiring and the row code, but leaves the screen orientation alone and runs an
 * installed search function instead of one picked by kind.
 */
#include "legacy/UIDumpRes.h"

#include <filesystem>
#include <typeindex>

#include "assetsystem/enResType.h"
#include "engine/Engine.h"
#include "engine/Format.h"
#include "engine/GameObject.h"
#include "engine/RectTransform.h"
#include "engine/audio/AudioClip.h"
#include "engine/resources/ResourceStore.h"
#include "engine/templates/TypeRegistry.h"
#include "engine/ui/Material.h"
#include "engine/ui/Text.h"
#include "framework/GameUtility.h"
#include "framework/LOG.h"
#include "uiframework/CUIForm.h"
#include "uiframework/UIEventListener.h"

namespace {
using T = UIDumpRes;
const engine::TypeRegistration registration([](engine::TypeRegistry& r) {
  r.Register<UIDumpRes>("UIDumpRes")
      .Field("searchType", &T::searchType)
      .Field("btnClose", &T::btnClose)
      .Field("btnSearch", &T::btnSearch)
      .Field("inFilterRegex", &T::inFilterRegex)
      .Field("imgSeer", &T::imgSeer)
      .Field("uiSearchResultTableView", &T::uiSearchResultTableView)
      .Field("prefabButton", &T::prefabButton);
  r.Register<UIDumpAB>("UIDumpAB").Base<UIDumpRes>();
});

// One search hit before filtering. The shared pointer keeps an asset loaded while it is held;
// scene objects leave it null and count zero bytes.
struct Found {
  std::string name;
  uint64_t bytes;
  std::shared_ptr<void> object;
};

// What a loaded object costs in memory, by its engine type.
uint64_t SizeOf(const engine::ResourceStore::LoadedAsset& a) {
  if (a.type == typeid(engine::Texture2D)) {
    auto t = std::static_pointer_cast<engine::Texture2D>(a.object);
    // Four bytes a pixel are assumed whatever the real format, so 256 by 128 counts as 131072
    // bytes.
    return static_cast<uint64_t>(t->width()) * static_cast<uint64_t>(t->height()) * 4u;
  }
  if (a.type == typeid(engine::Sprite)) {
    auto s = std::static_pointer_cast<engine::Sprite>(a.object);
    // Only the sprite's own rectangle counts, not the texture it lies on: 64 by 64 gives 16384
    // bytes.
    return static_cast<uint64_t>(s->rect.width * s->rect.height) * 4u;
  }
  if (a.type == typeid(engine::TextAsset)) return std::static_pointer_cast<engine::TextAsset>(a.object)->text.size();
  if (a.type == typeid(std::vector<uint8_t>)) return std::static_pointer_cast<std::vector<uint8_t>>(a.object)->size();
  if (a.type == typeid(engine::AudioClip)) return std::static_pointer_cast<engine::AudioClip>(a.object)->bytes().size();
  if (a.type == typeid(engine::Font)) {
    // The size of the font's file stands in for its memory. The error code overload reports a
    // missing file without throwing, and the font then counts as zero.
    std::error_code ec;
    const auto n = std::filesystem::file_size(std::static_pointer_cast<engine::Font>(a.object)->path, ec);
    return ec ? 0 : static_cast<uint64_t>(n);
  }
  // An asset of another type is still listed, with a size of zero.
  return 0;
}

// The engine types a kind lists; nothing means every loaded object of any type.
std::optional<std::type_index> TypeOf(int kind) {
  switch (kind) {
    case eAudio: return std::type_index(typeid(engine::AudioClip));
    case eText: return std::type_index(typeid(engine::TextAsset));
    case eTexture2D: return std::type_index(typeid(engine::Texture2D));
    case eSprite: return std::type_index(typeid(engine::Sprite));
    case eFont: return std::type_index(typeid(engine::Font));
    case eScriptableObject: return std::type_index(typeid(std::vector<uint8_t>));
    default: return std::nullopt;
  }
}

// Loaded objects of a kind: scene objects for templates, the store's cached loads for the rest.
std::vector<Found> LoadedOfKind(int kind) {
  std::vector<Found> out;
  if (kind == ePrefab) {
    for (engine::GameObject* go : engine::Engine::Get().FindObjectsOfType<engine::GameObject>(true))
      out.push_back({go->name(), 0, nullptr});
    return out;
  }
  if (kind == eShader) {
    for (const auto& s : engine::Shader::All()) out.push_back({s->name, sizeof(engine::Shader) + s->name.size(), s});
    return out;
  }
  // Templates and shaders have returned by now, so TypeOf decides only for what the store has
  // cached.
  const auto type = TypeOf(kind);
  for (const auto& a : engine::ResourceStore::Get().LoadedAssets())
    if (!type || a.type == *type) out.push_back({a.path, SizeOf(a), a.object});
  return out;
}

std::string Bytes(uint64_t n) { return GameUtility::FormatBytes(static_cast<float>(n)); }
}  // namespace

// An entry's position plus one is the kind that OnSearchClick looks up, so the order must follow
// the kind values: position 4, "eTexture2D", searches kind 5.
const std::array<const char*, 12>& UIDumpRes::KindNames() {
  static const std::array<const char*, 12> names = {"eObject", "ePrefab", "eAudio", "eText", "eTexture2D", "eSprite",
                                                    "eFont", "eScriptableObject", "eAtlas", "eScene", "eShader", "eMaterial"};
  return names;
}

// Set-up shared by both forms. The flag decides whether the screen is turned to landscape; the old
// orientation is saved first so that Unwire can put it back.
void UIDumpRes::Wire(bool changeOrientation) {
  if (changeOrientation) {
    m_currentOrientation = engine::Screen::orientation;
    engine::Screen::orientation = engine::ScreenOrientation::LandscapeLeft;
    orientationChanged_ = true;
  }
  // The callbacks hold a handle, not a bare pointer, so one that fires after the form is gone does
  // nothing.
  engine::Handle<UIDumpRes> self(this);
  auto click = [self](const engine::Handle<engine::GameObject>& go, std::function<void(UIDumpRes&)> fn) {
    if (!go.alive()) return;
    EventTriggerListener::Get(go.get())->onClick += EventTriggerListener::VoidDelegate::D([self, fn](engine::GameObject*) {
      if (self.alive()) fn(*self);
    });
  };
  click(btnClose, [](UIDumpRes& d) {
    if (d.myForm.alive()) d.myForm->Close();
  });
  click(btnSearch, [](UIDumpRes& d) { d.OnSearchClick(); });
  if (imgSeer.alive()) click(engine::Handle<engine::GameObject>(imgSeer->gameObject()), [](UIDumpRes& d) { d.HidTexture2DSeer(); });
  // The template itself stays hidden; rows and buttons made from it are switched on one by one.
  if (prefabButton.alive()) prefabButton->SetActive(false);
  if (searchType.alive()) {
    searchType->ClearOptions();
    searchType->AddOptions(std::vector<std::string>(KindNames().begin(), KindNames().end()));
  }
  if (uiSearchResultTableView.alive()) {
    uiSearchResultTableView->onInitItem += CUITableView::OnInitItem::D([self](std::shared_ptr<CTableCell>& cell, int index, int n) {
      if (self.alive()) self->OnInitItem(cell, index, n);
    });
  }
}

void UIDumpRes::OnCreate() {
  CUIComponent::OnCreate();
  Wire(true);
  // Slot 0 stays empty because kinds start at 1; the loop below gives the other slots the same
  // search, which receives its kind as an argument.
  onSearchResFuncList.assign(eMax, nullptr);
  engine::Handle<UIDumpRes> self(this);
  for (int kind = 1; kind < eMax; ++kind)
    onSearchResFuncList[static_cast<size_t>(kind)] = [self](int k) {
      if (self.alive()) self->OnSearchResCommon(k);
    };
}

// Undoes Wire. The viewer's sprite references go first, so that this map no longer holds those
// sprites when unused assets are unloaded.
void UIDumpRes::Unwire(bool restoreOrientation) {
  m_sptDict.clear();
  engine::ResourceStore::Get().UnloadUnusedAssets();
  // The saved orientation means something only if Wire changed it, hence the second test.
  if (restoreOrientation && orientationChanged_) engine::Screen::orientation = m_currentOrientation;
}

void UIDumpRes::OnDestroy() {
  Unwire(true);
  CUIComponent::OnDestroy();
}

void UIDumpRes::OnSearchClick() {
  // The dropdown counts from 0 and kinds from 1. With no dropdown the search falls back to kind 1.
  const int kind = (searchType.alive() ? searchType->value() : 0) + 1;
  if (kind > 0 && kind < static_cast<int>(onSearchResFuncList.size()) && onSearchResFuncList[static_cast<size_t>(kind)])
    onSearchResFuncList[static_cast<size_t>(kind)](kind);
}

// Returns false only for a pattern that does not compile. An empty pattern returns true and leaves
// out unset, which callers read as no filtering.
bool UIDumpRes::Filter(std::optional<std::regex>& out) {
  out.reset();
  const std::string pattern = inFilterRegex.alive() ? inFilterRegex->text() : std::string();
  if (pattern.empty()) return true;
  try {
    out.emplace(pattern);
    return true;
  } catch (const std::regex_error& e) {
    // A typing slip in the filter is a message on the form, not the end of the search tool.
    LOG::Error("UIDumpRes: not a regular expression: " + pattern + " (" + e.what() + ")", false);
    if (inFilterRegex.alive())
      if (auto* t = dynamic_cast<engine::Text*>(inFilterRegex->placeholder())) t->set_text("正则表达式无效:" + pattern);
    return false;
  }
}

void UIDumpRes::ShowTotals(size_t count, uint64_t bytes) {
  if (!inFilterRegex.alive()) return;
  // The totals go into the same placeholder as Filter's error text, so the next search that
  // succeeds replaces the message.
  if (auto* t = dynamic_cast<engine::Text*>(inFilterRegex->placeholder()))
    t->set_text(engine::Format("总数:{0}${1}", count, Bytes(bytes)));
}

void UIDumpRes::OnSearchResCommon(int kind) {
  Clear();
  std::optional<std::regex> filter;
  if (!Filter(filter)) return;
  uint64_t total = 0;
  for (const Found& f : LoadedOfKind(kind)) {
    // The pattern may match anywhere in the name, so "btn" finds "ui/btn_close"; anchors are
    // needed for a whole match.
    if (filter && !std::regex_search(f.name, *filter)) continue;
    total += f.bytes;
    // The row takes over the shared reference, so a listed asset stays in memory until the row is
    // dropped.
    data.push_back({f.name, Bytes(f.bytes) + ",None", f.object});
  }
  if (uiSearchResultTableView.alive()) uiSearchResultTableView->SetItemCount(static_cast<int>(data.size()));
  ShowTotals(data.size(), total);
}

// Adds to whatever buttons are shown, so callers clear first; the count in the totals is the
// length of mObjList and would otherwise include older ones.
void UIDumpRes::ListShaders() {
  std::optional<std::regex> filter;
  if (!Filter(filter)) return;
  struct Row {
    std::shared_ptr<engine::Shader> shader;
    int size;
  };
  std::vector<Row> rows;
  int64_t total = 0;
  for (const auto& s : engine::Shader::All()) {
    if (filter && !std::regex_search(s->name, *filter)) continue;
    const int size = static_cast<int>(sizeof(engine::Shader) + s->name.size());
    total += size;
    // Sorted insertion, largest first; a row meets the rows of its own size and goes in front of them.
    auto at = rows.begin();
    while (at != rows.end() && at->size > size) ++at;
    // With sizes 90, 70, 50 in place, a new 70 passes only the 90 and lands second, before the
    // older 70.
    rows.insert(at, {s, size});
  }
  for (const auto& r : rows)
    CreateButton(engine::Format("[<color=green>{0}</color>]{1}\nisSupported:{2} renderQueue:{3}", r.shader->name,
                                Bytes(static_cast<uint64_t>(r.size)), engine::Shader::isSupported ? "True" : "False",
                                engine::Shader::renderQueue),
                 nullptr);
  ShowTotals(mObjList.size(), static_cast<uint64_t>(total));
}

void UIDumpRes::DumpShader() {
  Clear();
  ListShaders();
}

// An empty cell gets a new row object, handed back through the reference; a cell that comes in
// filled is reused and only its text and click handler are renewed.
void UIDumpRes::OnInitItem(std::shared_ptr<CTableCell>& cell, int index, int) {
  if (!cell) {
    engine::GameObject* row = DuplicateGO(prefabButton.get());
    row->SetActive(true);
    if (uiSearchResultTableView.alive()) row->transform()->SetParent(uiSearchResultTableView->transform(), false);
    cell = std::make_shared<CTableCell>(index, dynamic_cast<engine::RectTransform*>(row->transform()));
  }
  // The index is checked against data as it stands now, since data can shrink before the table's
  // row count is set again.
  if (!cell->trans.alive() || index < 0 || index >= static_cast<int>(data.size())) return;
  engine::GameObject* row = cell->trans->gameObject();
  if (engine::Transform* t = row->transform()->Find("Text"))
    if (auto* text = t->gameObject()->GetComponent<engine::Text>())
      text->set_text(std::to_string(index) + "." + data[static_cast<size_t>(index)].strTitle + " " +
                     data[static_cast<size_t>(index)].strResPath);
  // Assigning replaces the handler, where adding would pile up one more each time a cell is
  // reused.
  EventTriggerListener::Get(row)->onClick = EventTriggerListener::VoidDelegate::D([](engine::GameObject*) {});
}

// Takes a parked button if there is one and copies the template otherwise. Pool entries whose
// object is gone are discarded on the way.
engine::GameObject* UIDumpRes::CreateButton(const std::string& text, std::function<void()> action) {
  engine::GameObject* button = nullptr;
  while (!button && !mObjPool.empty()) {
    button = mObjPool.front().get();
    mObjPool.pop_front();
  }
  if (!button) button = DuplicateGO(prefabButton.get());
  // A reused button still has its old place among its siblings; moving it last keeps the display
  // in the order of creation.
  button->transform()->SetAsLastSibling();
  button->SetActive(true);
  if (auto* t = button->GetComponentInChildren<engine::Text>(true)) t->set_text(text);
  if (action) EventTriggerListener::Get(button)->onClick = EventTriggerListener::VoidDelegate::D([action](engine::GameObject*) { action(); });
  mObjList.emplace_back(button);
  return button;
}

// Hides the shown buttons and moves them to the pool for CreateButton. Those already destroyed are
// simply forgotten.
void UIDumpRes::ParkButtons() {
  for (auto& b : mObjList) {
    if (!b.alive()) continue;
    b->SetActive(false);
    mObjPool.push_back(b);
  }
  mObjList.clear();
}

// Dropping the rows also releases their references to the listed assets.
void UIDumpRes::Clear() {
  data.clear();
  ParkButtons();
}

void UIDumpRes::ShowTexture2DSeer(std::shared_ptr<engine::Sprite> sprite) {
  if (!imgSeer.alive()) return;
  imgSeer->gameObject()->SetActive(true);
  // Keyed by address, so showing a sprite twice keeps one entry. The entry holds the sprite until
  // Unwire, even after the viewer is hidden.
  if (sprite) m_sptDict[sprite.get()] = sprite;
  imgSeer->set_sprite(sprite);
  imgSeer->SetNativeSize();
}

void UIDumpRes::HidTexture2DSeer() {
  if (!imgSeer.alive()) return;
  imgSeer->gameObject()->SetActive(false);
  imgSeer->set_sprite(nullptr);
}

// Calls CUIComponent directly and skips the UIDumpRes version, so the screen is not turned and no
// table of searches by kind is filled.
void UIDumpAB::OnCreate() {
  CUIComponent::OnCreate();
  Wire(false);
}

// Mirrors OnCreate: the orientation was not touched, so none is restored.
void UIDumpAB::OnDestroy() {
  Unwire(false);
  CUIComponent::OnDestroy();
}

void UIDumpAB::OnSearchClick() {
  // Nothing happens on a click until a function such as the one from DumpShader has been
  // installed.
  if (onSearchFunc) onSearchFunc();
}

// Only installs the shader listing; it runs at each later search click, and the filter is read
// afresh then.
void UIDumpAB::DumpShader() {
  engine::Handle<UIDumpAB> self(this);
  onSearchFunc = [self] {
    if (!self.alive()) return;
    self->Clear();
    self->ListShaders();
  };
}

// The archive variant keeps its rows' data across a clear.
void UIDumpAB::Clear() { ParkButtons(); }

// The shared code builds or reuses the cell and writes index, title and path; the text is then
// overwritten with the title alone. The checks are repeated because the shared code returns
// without a sign when they fail.
void UIDumpAB::OnInitItem(std::shared_ptr<CTableCell>& cell, int index, int cellNum) {
  UIDumpRes::OnInitItem(cell, index, cellNum);
  if (!cell || !cell->trans.alive() || index < 0 || index >= static_cast<int>(data.size())) return;
  if (engine::Transform* t = cell->trans->Find("Text"))
    if (auto* text = t->gameObject()->GetComponent<engine::Text>()) text->set_text(data[static_cast<size_t>(index)].strTitle);
}
