#pragma once
// Where a line of text may end, by ICU's line-break rules (Chinese and Japanese punctuation that may
// not start or end a line, Thai words from ICU's dictionary, spaces, hyphens, slashes). Between two
// Chinese or Japanese characters the preferred breaks are narrower: where the script changes or
// ICU's word dictionary ends a Han word, so "イヤホンのかけら" wraps after "イヤホン" and never
// inside "かけら". The plain rule positions remain for a run that fits on no line.
#include <string>
#include <vector>

namespace engine {

class LineBreaks {
 public:
  // The positions straight from ICU's line-break rules, without the word check: for a run wider
  // than its line, which still has to break somewhere.
  static std::vector<bool> RuleOpportunities(const std::u16string& text);
  // Both at once, asking ICU's line rules only once.
  static void Compute(const std::u16string& text, std::vector<bool>& preferred, std::vector<bool>& rule);
};

}  // namespace engine
