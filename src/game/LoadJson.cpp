/*
 * Finds the file for the player's current level, parses it and copies the board into the shared
 * player data. The search for the last existing file runs once and its result is kept, so later
 * calls only do the level-to-file arithmetic until Rescan clears it.
 */
#include "game/LoadJson.h"

#include "engine/resources/ResourceStore.h"
#include "framework/LOG.h"
#include "game/PlayerDataManger.h"

LoadJson& LoadJson::Instance() {
  static LoadJson instance;
  return instance;
}

int LoadJson::FileNumberFor(int level) {
  // An empty optional means "not searched yet", so no file number has to be reserved for that.
  if (!lastFile_) {
    auto& store = engine::ResourceStore::Get();
    lastFile_ = rules::FindLastLevelFile([&store](int n) { return store.Exists(rules::LevelFilePath(n)); });
  }
  return rules::LevelFileNumber(level, *lastFile_);
}

bool LoadJson::GetLevetJson() {
  auto& data = PlayerDataManger::Instance();
  const int level = data.GameLevel();
  Log::Info("当前关卡：" + std::to_string(level));
  const std::string path = rules::LevelFilePath(FileNumberFor(level));
  auto text = engine::ResourceStore::Get().LoadText(path);
  if (!text) {
    LOG::Error("关卡文件缺失: " + path + " (level " + std::to_string(level) + ")");
    return false;
  }
  rules::LevelParseResult parsed = rules::ParseLevelConfig(text->text, level);
  if (!parsed) {
    LOG::Error("关卡文件无效: " + path + ": " + parsed.error);
    return false;
  }
  // Written only after a successful parse, so both fields come from the same file.
  data.RootP = parsed.config->RootP;
  data.LevelPosList = parsed.config->levelPos;
  Log::Info("当前关卡有几层：" + std::to_string(data.LevelPosList.size()));
  return true;
}
