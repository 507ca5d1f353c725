// What the lower libraries reach of the game (the document opener behind the texts' links), handed
// in here once when this library is part of the program.
#include "game/screens/DocumentLinks.h"
#include "uiframework/HyperlinkText.h"

namespace {
const bool wired = [] {
  HyperlinkText::openDocument = [](const std::string& address) { return DocumentLinks::Open(address); };
  return true;
}();
}  // namespace
