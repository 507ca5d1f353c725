/*
 * Builds, clears and judges the board of the open play screen. A build finds the screen, reads the
 * level file, clears the old board, lets the rules choose the tile kinds and then creates layers,
 * holders and tiles in that order. Tiles hang under holders, which is how a cleared board is
 * recognised later: no holder has a child left. Task counters follow on a short timer whose id is
 * kept, so that tearing the board down can cancel it. Results for the current level are shared
 * through PlayerDataManger.
 */
#include "game/PlayManage.h"

#include <string>

#include "engine/RectTransform.h"
#include "engine/prefs/PreferenceStore.h"
#include "engine/tween/Tween.h"
#include "framework/CTimerManager.h"
#include "framework/EventDispatcher.h"
#include "framework/LOG.h"
#include "game/ButterflyCtrl.h"
#include "game/ItemCtrl.h"
#include "game/KeyName.h"
#include "game/LayerMoveCtrl.h"
#include "game/LoadJson.h"
#include "game/OneShotTimer.h"
#include "game/PlatformCtrl.h"
#include "game/PlayCtrl.h"
#include "game/PlayerDataManger.h"
#include "game/SceneAndTheme.h"
#include "game/UIFormName.h"
#include "game/rules/RandomSource.h"
#include "uiframework/CUIManager.h"

namespace {

// The root must not be null here; only a missing path gives null.
engine::GameObject* Child(engine::Transform* root, const char* path) {
  engine::Transform* t = root->Find(path);
  return t ? t->gameObject() : nullptr;
}

engine::RectTransform* RectOf(engine::GameObject* go) {
  return go ? dynamic_cast<engine::RectTransform*>(go->transform()) : nullptr;
}

// A short or empty position list counts as zeros instead of being read past its end.
float At(const std::vector<float>& v, size_t i) { return i < v.size() ? v[i] : 0.f; }

// The separator goes before each entry but the first: 3, 1, 2 becomes 3_1_2.
std::string Joined(const std::vector<int>& kinds) {
  std::string s;
  for (size_t i = 0; i < kinds.size(); ++i) s += (i ? "_" : "") + std::to_string(kinds[i]);
  return s;
}

// Built objects are placed as the template's root says only after they are under their parent.
void Place(engine::GameObject* go, const std::string& name) {
  go->transform()->set_localPosition({0, 0, 0});
  go->transform()->set_localScale({1, 1, 1});
  if (!go->activeSelf()) go->SetActive(true);
  go->set_name(name);
}

}  // namespace

PlayManage& PlayManage::Instance() {
  static PlayManage instance;
  return instance;
}

// Needs playCtrl to be set already. All four nodes must be there, since a build with only some of
// them would have nowhere to put tiles or slots.
bool PlayManage::FindRoots() {
  PlayCtrl* play = playCtrl.get();
  if (!play) return false;
  engine::Transform* root = play->transform();
  LayerRoot = Child(root, "Bg/LayerRoots/LayerRoot");
  LayerRootS = Child(root, "Bg/LayerRoots");
  PlatformRoot = Child(root, "Bg/Platform/Root");
  PlatformGo = Child(root, "Bg/Platform");
  if (LayerRoot && LayerRootS && PlatformRoot && PlatformGo) return true;
  LOG::Error("游戏界面缺少棋盘或托盘节点");
  return false;
}

void PlayManage::LevelFileMissing() {
  auto* ui = CUIManager::Instance();
  if (!ui) return;
  ui->CloseForm(UIFormName::Canvas_Play);
  // Play from the home screen closes it in this same frame, and opening it now would only hand
  // back the closing screen: the home screen comes back once that close has gone through.
  bool closing = false;
  for (auto& h : ui->GetForms())
    if (CUIForm* f = h.get(); f && f->m_formPath == UIFormName::Canvas_MainUI && f->IsNeedClose()) closing = true;
  auto openHome = [] {
    // The manager is looked up again because this may run later, when the UI could be gone.
    if (auto* later = CUIManager::Instance()) later->OpenForm(UIFormName::Canvas_MainUI, false, true, false);
  };
  // Opens at once when nothing is closing. Otherwise the timer does it, and a returned id of 0
  // means no timer was started, so it opens directly after all.
  if (!closing || OneShotTimer(0, openHome) == 0) openHome();
}

// Returns false without clearing the old board when the screen, level file, nodes or templates are
// missing; all of these are checked before DestroyAllItem runs.
bool PlayManage::SpwanLeve() {
  auto* ui = CUIManager::Instance();
  playCtrl = ui ? ui->GetForm<PlayCtrl>(UIFormName::Canvas_Play) : nullptr;
  if (!playCtrl) return false;
  if (!LoadJson::Instance().GetLevetJson()) {
    LevelFileMissing();
    return false;
  }
  if (!FindRoots()) return false;
  // Templates are kept after the first load, so later levels reuse them.
  if (!PosIndex) PosIndex = engine::Template::Load(kPosIndexTemplate);
  if (!ItemPrefab) ItemPrefab = engine::Template::Load(kItemTemplate);
  if (!Layer) Layer = engine::Template::Load(kLayerTemplate);
  if (!PosIndex || !ItemPrefab || !Layer) {
    LOG::Error("棋盘模板缺失");
    return false;
  }

  auto& data = PlayerDataManger::Instance();
  // The two values of RootP go to different nodes: with 30 and -50, LayerRootS moves to (30, -28)
  // and LayerRoot to (0, -50).
  if (auto* rect = RectOf(LayerRootS.get())) rect->set_anchoredPosition({At(data.RootP, 0), -28});
  if (auto* rect = RectOf(LayerRoot.get())) rect->set_anchoredPosition({0, At(data.RootP, 1)});

  // Runs before the new layers exist, as it destroys every layer it finds under LayerRoot.
  DestroyAllItem();

  data.SpwanAllItem.clear();
  data.TaskTypeItems.clear();
  Log::Info("任务数量：" + std::to_string(data.TaskTypeItems.size()));
  layerMoveCtrls.clear();
  // Flags and earnings of the last level are reset before new tiles appear, HadFile among them,
  // which Fail sets.
  data.ItemNotCanOnclicke = false;
  data.HadFile = false;
  data.LevelGetGolde = 0;

  std::vector<int> kinds = GetItemType();
  SpwanAllLayerItem(*ItemPrefab, kinds);
  return true;
}

// Gathers the level's data for the rules, stores the layers, kinds and task kind they return, and
// passes back the shuffled list with one kind per position.
std::vector<int> PlayManage::GetItemType() {
  auto& data = PlayerDataManger::Instance();
  rules::LevelConfig config;
  config.RootP = data.RootP;
  config.levelPos = data.LevelPosList;

  data.ItemGroup = SceneAndTheme::Instance().GetItemGroup();
  rules::ItemTypeInput input;
  input.config = &config;
  input.level = data.GameLevel();
  input.luckySpinHadUse = engine::Preferences::GetInt(KeyName::luckySpinHadUse);
  input.taskDifficulty = data.TaskDifficulty;
  rules::EngineRandom random;
  // The shuffle has its own source, seeded apart from the one used for the other draws.
  rules::SeededRandom shuffle(shuffleSeed());
  rules::ItemTypeResult r = rules::GetItemType(input, random, shuffle);

  LayersPos.clear();
  LayersRootPos.clear();
  // Layers are keyed from 0 without gaps, which the build loop relies on when it counts up to the
  // map's size.
  for (size_t k = 0; k < r.LayersPos.size(); ++k) {
    LayersPos[static_cast<int>(k)] = r.LayersPos[k];
    LayersRootPos[static_cast<int>(k)] = r.LayersRootPos[k];
  }
  Log::Info("所有层级中位置总共有几个：" + std::to_string(r.positionCount) + "--随机出使用的图片组是：" +
            std::to_string(data.ItemGroup));
  Log::Info("目标生成的种类是：" + std::to_string(r.kindCount));
  Log::Info("最终生成的种类是：" + std::to_string(r.drawnKinds.size()));
  ItemType = r.ItemType;
  std::string triples;
  for (int k : ItemType) triples += std::to_string(k) + "_";
  Log::Info("随机选出来的物体种类有：" + triples);
  data.TaskTypeId = r.TaskTypeId;
  Log::Info("打乱前所有的子物体：" + Joined(r.unshuffled));
  Log::Info("打乱后所有的子物体：" + Joined(r.kinds));
  return r.kinds;
}

// The second argument has no effect on the order.
std::vector<engine::Vector2> PlayManage::LayerItemPosSort(const std::vector<std::vector<float>>& positions, int) {
  return rules::LayerItemPosSort(positions);
}

// The kinds come as one flat list for all layers in order, so the position lists must be walked in
// the same order in which the rules laid them out.
void PlayManage::SpwanAllLayerItem(const engine::Template& item, const std::vector<int>& disruptedArray) {
  auto& data = PlayerDataManger::Instance();
  engine::GameObject* board = LayerRoot.get();
  if (!board || !PosIndex || !Layer) return;
  rules::EngineRandom random;
  int d = random.Range(1, 5);
  size_t offset = 0;
  const int layerCount = static_cast<int>(LayersPos.size());
  for (int k = 0; k < layerCount; ++k) {
    engine::GameObject* layer = engine::TryInstantiate(Layer.get(), board->transform(), false);
    if (!layer) return;
    // Later layers become later siblings and so are drawn above earlier ones.
    layer->transform()->SetAsLastSibling();
    Place(layer, "layer_" + std::to_string(k + 1));
    const std::vector<float>& rootPos = LayersRootPos[k];
    if (auto* rect = RectOf(layer)) rect->set_anchoredPosition({At(rootPos, 0), At(rootPos, 1)});

    // Directions run 1 to 4 in a circle from a random start: starting at 3, the layers get 3, 4,
    // 1, 2.
    int direction = d % 4 == 0 ? 4 : d % 4;
    LayerMoveCtrl* move = layer->GetComponent<LayerMoveCtrl>();
    if (!move) move = layer->AddComponent<LayerMoveCtrl>();
    move->Init(direction, k, layerCount);
    layerMoveCtrls.emplace_back(move);
    d = direction + 1;

    const std::vector<engine::Vector2>& positions = LayersPos[k];
    for (size_t p = 0; p < positions.size(); ++p) {
      // Each tile gets a holder of its own that stays behind when the tile leaves; SuccessChack
      // depends on that.
      engine::GameObject* holder = engine::TryInstantiate(PosIndex.get(), layer->transform(), false);
      if (!holder) return;
      Place(holder, "PosIndex_" + std::to_string(p));
      engine::GameObject* tile = engine::TryInstantiate(&item, holder->transform(), false);
      if (!tile) return;
      tile->transform()->set_localScale({1, 1, 1});
      tile->transform()->set_localPosition({0, 0, 0});
      if (!tile->activeSelf()) tile->SetActive(true);
      const engine::Vector2 pos = positions[p];
      if (auto* rect = RectOf(tile)) rect->set_anchoredPosition(pos);
      // A position beyond the end of the list gets kind 1.
      const int kind = offset + p < disruptedArray.size() ? disruptedArray[offset + p] : 1;
      ItemCtrl* ctrl = tile->GetComponent<ItemCtrl>();
      if (!ctrl) ctrl = tile->AddComponent<ItemCtrl>();
      // Tiles count layers from 1, while LayerMoveCtrl above counts them from 0.
      ctrl->Init(kind, k + 1, {pos.x, pos.y, 0}, holder, layer);
      tile->set_name("Item_" + std::to_string(kind));
      data.SpwanAllItem.emplace_back(tile);
    }
    // With layers of 6 and 4 positions, the first takes entries 0 to 5 and the second starts at 6.
    offset += positions.size();
  }
  // Called once after the last tile, when the whole board is in place.
  ItemCtrl::BoardChanged();

  auto* timers = CTimerManager::Instance();
  if (!timers) return;
  // Capturing this is sound because the one instance is a static that outlives the screens.
  buildTimer_ = timers->AddTimer(kTaskTilesDelayMs, 1, CTimerManager::SingleHandler([this](int seq) {
    if (auto* t = CTimerManager::Instance()) t->RemoveTimer(seq);
    // Only clears the id if it is still this timer's, so a newer build keeps its own.
    if (seq == buildTimer_) buildTimer_ = 0;
    // Goes out before the counters are made, because SpwanTopTask reads TaskTypeItems, which
    // SpwanLeve emptied.
    EventDispatcher::Dispatch(KeyName::TaskTypeItems, Notification());
    if (PlayCtrl* play = playCtrl.get()) play->SpwanTopTask();
  }));
}

void PlayManage::DestroyAllItem() {
  // Whatever the last build left in flight goes with it: its task-tile wait, its fly-ins, the
  // tiles still flying to the tray and the butterflies still on their way.
  if (auto* timers = CTimerManager::Instance(); timers && buildTimer_ != 0) timers->RemoveTimer(buildTimer_);
  buildTimer_ = 0;
  if (engine::GameObject* board = LayerRoot.get()) {
    for (engine::Transform* layer : board->transform()->children()) {
      // The fly-in is stopped first so that it does not go on moving a layer that is being
      // destroyed.
      engine::Tweens::KillTarget(layer);
      engine::Object::Destroy(layer->gameObject());
    }
  }
  if (engine::GameObject* root = PlatformRoot.get())
    for (engine::Transform* slot : root->transform()->children()) engine::Object::Destroy(slot->gameObject());
  if (engine::GameObject* platform = PlatformGo.get()) {
    for (engine::Transform* child : platform->transform()->children()) {
      // The slot root stays for the next level; only its slots were removed above.
      if (child->gameObject() == PlatformRoot.get()) continue;
      // Tiles in flight hang directly under the platform; its other children belong to the screen
      // and stay.
      if (child->gameObject()->GetComponent<ItemCtrl>()) {
        engine::Tweens::KillTarget(child);
        engine::Object::Destroy(child->gameObject());
      }
    }
  }
  auto& data = PlayerDataManger::Instance();
  if (data.ButterFlyTargPos)
    for (ButterflyCtrl* b : data.ButterFlyTargPos->GetComponentsInChildren<ButterflyCtrl>(true)) {
      // Pending calls are cancelled before the butterfly goes, so none of them acts on the new
      // level.
      b->CancelInvoke();
      engine::Object::Destroy(b->gameObject());
    }
  data.ItemNotCanOnclicke = false;
}

// Sends the existing layers in again from a new random start direction. An index whose layer is
// gone still uses up its direction, so the others keep the cycle.
void PlayManage::LayerMoveRange() {
  rules::EngineRandom random;
  int d = random.Range(1, 5);
  const int count = static_cast<int>(layerMoveCtrls.size());
  for (int i = 0; i < count; ++i) {
    int direction = d % 4 == 0 ? 4 : d % 4;
    if (LayerMoveCtrl* move = layerMoveCtrls[static_cast<size_t>(i)].get()) move->Init(direction, i, count);
    d = direction + 1;
  }
}

bool PlayManage::SuccessChack() const {
  engine::GameObject* board = LayerRoot.get();
  if (!board) return false;
  for (engine::Transform* layer : board->transform()->children()) {
    // Layers of an earlier build that await destruction may still hold tiles and would block the
    // win.
    if (layer->gameObject()->destroyPending()) continue;
    for (engine::Transform* pos : layer->children())
      if (pos->childCount() > 0) return false;
  }
  // A board without layers also counts as cleared.
  return true;
}

// Can be called after any move, since it does nothing while a tile remains. The task screen is
// closed first so it does not stay open with the success screen.
void PlayManage::Success() {
  if (!SuccessChack()) return;
  Log::Info("游戏成功");
  if (auto* ui = CUIManager::Instance()) {
    ui->CloseForm(UIFormName::Canvas_TaskComplete);
    ui->OpenForm(UIFormName::Canvas_SuccessUI, false, true, false);
  }
}

// The rules decide from the number of occupied slots and the given allowance. HadFile is set
// before the fail screen opens and stays until the next build.
void PlayManage::Fail(int allowance) {
  const int slots = static_cast<int>(PlatformCtrl::Instance().SlotCtrls().size());
  if (!rules::Fail(slots, allowance)) return;
  Log::Info("游戏失败");
  PlayerDataManger::Instance().HadFile = true;
  if (auto* ui = CUIManager::Instance()) ui->OpenForm(UIFormName::Canvas_FailUI, false, true, false);
}
