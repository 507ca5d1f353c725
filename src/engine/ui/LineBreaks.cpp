#include "engine/ui/LineBreaks.h"

#include <unicode/brkiter.h>
#include <unicode/locid.h>
#include <unicode/uchar.h>
#include <unicode/unistr.h>
#include <unicode/uscript.h>

#include <memory>

#include "engine/Debug.h"

namespace engine {

namespace {

// ICU iterators are costly to make and not safe to share between threads: one pair per thread.
struct Iterators {
  std::unique_ptr<icu::BreakIterator> line;
  std::unique_ptr<icu::BreakIterator> word;
  Iterators() {
    UErrorCode e = U_ZERO_ERROR;
    line.reset(icu::BreakIterator::createLineInstance(icu::Locale::getRoot(), e));
    if (U_FAILURE(e)) line.reset();
    e = U_ZERO_ERROR;
    word.reset(icu::BreakIterator::createWordInstance(icu::Locale::getRoot(), e));
    if (U_FAILURE(e)) word.reset();
    if (!line || !word) Debug::LogError("ICU break iterators could not be made; lines break at spaces only");
  }
};
Iterators& Get() {
  thread_local Iterators it;
  return it;
}

// Han = 1, hiragana = 2, katakana = 3 (with the long-vowel mark), anything else 0: the scripts
// written without spaces between words.
int CjClass(UChar32 c) {
  if (c == 0x30FC || c == 0xFF70) return 3;
  if (c == 0x3005) return 1;  // the repeat mark belongs to the Han before it
  UErrorCode e = U_ZERO_ERROR;
  const UScriptCode s = uscript_getScript(c, &e);
  if (U_FAILURE(e)) return 0;
  return s == USCRIPT_HAN ? 1 : s == USCRIPT_HIRAGANA ? 2 : s == USCRIPT_KATAKANA ? 3 : 0;
}

// Between two Chinese or Japanese characters: a change of script ends a word (a katakana loan word
// before its particle, a particle before the next Han word), except Han followed by hiragana,
// which is one word with its inflection (混ざって); inside a run of Han, ICU's word dictionary
// decides; inside a run of kana no break is taken unless nothing else fits.
bool KeepsBreak(int before, int after, bool wordEnd) {
  if (before != after) return !(before == 1 && after == 2);
  return before == 1 && wordEnd;
}

std::vector<bool> Marks(icu::BreakIterator* it, const icu::UnicodeString& s, size_t n) {
  std::vector<bool> out(n, false);
  if (!it) return out;
  it->setText(s);
  for (int32_t p = it->next(); p != icu::BreakIterator::DONE; p = it->next())
    if (p > 0 && static_cast<size_t>(p) < n) out[static_cast<size_t>(p)] = true;
  return out;
}

std::vector<bool> SpacesOnly(const std::u16string& t) {
  std::vector<bool> out(t.size(), false);
  for (size_t i = 1; i < t.size(); ++i) out[i] = (t[i - 1] == u' ' || t[i - 1] == u'\t') && t[i] != u' ';
  return out;
}

}  // namespace

std::vector<bool> LineBreaks::RuleOpportunities(const std::u16string& text) {
  Iterators& it = Get();
  if (!it.line) return SpacesOnly(text);
  const icu::UnicodeString s(false, reinterpret_cast<const UChar*>(text.data()), static_cast<int32_t>(text.size()));
  return Marks(it.line.get(), s, text.size());
}

void LineBreaks::Compute(const std::u16string& text, std::vector<bool>& preferred, std::vector<bool>& rule) {
  rule = RuleOpportunities(text);
  preferred = rule;
  Iterators& it = Get();
  if (!it.word) return;
  const icu::UnicodeString s(false, reinterpret_cast<const UChar*>(text.data()), static_cast<int32_t>(text.size()));
  bool anyCj = false;
  for (int32_t i = 0; i < s.length() && !anyCj; i = s.moveIndex32(i, 1)) anyCj = CjClass(s.char32At(i)) != 0;
  if (!anyCj) return;
  const std::vector<bool> words = Marks(it.word.get(), s, text.size());
  for (size_t p = 1; p < text.size(); ++p) {
    if (!preferred[p]) continue;
    const UChar32 prev = s.char32At(s.moveIndex32(static_cast<int32_t>(p), -1));
    const int before = CjClass(prev);
    const int after = CjClass(s.char32At(static_cast<int32_t>(p)));
    if (before && after && !KeepsBreak(before, after, words[p])) preferred[p] = false;
    // A number keeps its counter: "20回", "100個".
    if (after && u_isdigit(prev)) preferred[p] = false;
  }
}

}  // namespace engine
