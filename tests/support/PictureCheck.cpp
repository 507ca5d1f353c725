// For the shell tests: whether a picture file looks as its reference, as the screen tests compare.
//   tm_picture_check <picture.png> <reference name in tests/reference>
// Exit 0 when it does; otherwise what differs, and 1. With TM_WRITE_REFERENCE_FRAMES set, the
// shrunk picture is written there under the reference's name instead.
#include <cstdio>

#include "support/TestPictures.h"

int main(int argc, char** argv) {
  if (argc != 3) {
    std::fprintf(stderr, "usage: %s <picture.png> <reference name>\n", argv[0]);
    return 2;
  }
  const auto differs = testsupport::CompareFileWithReference(argv[1], argv[2]);
  if (!differs) return 0;
  std::fprintf(stderr, "%s: %s\n", argv[1], differs->c_str());
  return 1;
}
