#pragma once
// Arabic letters in the forms they take inside a word (presentation forms), in reading order. Marks
// (harakat) are kept and digits stay Western; the text renderer then lays the shaped text out right
// to left, leaving letters that are already in presentation form as they are.
#include <string>

class ArabicShaper {
 public:
  // The shaped text; the text unchanged when the shaper refuses it.
  static std::string Shape(const std::string& utf8);
};
