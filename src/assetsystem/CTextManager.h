#pragma once
// The text table: localised texts by key and id. Start-up only needs it to exist; the text service fills it in.
#include <string>
#include <vector>

#include "engine/Format.h"
#include "framework/CSingleton.h"

class CTextManager : public CSingleton<CTextManager> {
 public:
  // No table is ever loaded into it, so a key stands for itself.
  std::string GetText(const std::string& key) const { return key; }
  std::string GetText(const std::string& key, const std::vector<std::string>& args) const {
    std::vector<engine::FormatArg> a(args.begin(), args.end());
    return engine::FormatArgs(GetText(key), a);
  }
};
