#pragma once
// The two arrays a book row carries as JSON text: the chapter descriptions and the chapter
// divisions. The row itself is a generated record, so the parsed arrays are kept here, beside it.
// Each is parsed at its first read and kept; a text that does not parse gives nothing (the JSON
// helper logs why) and is parsed again at the next read.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "tables.pb.h"

class t_BookDetailsArrays {
 public:
  // The row must outlive this object.
  explicit t_BookDetailsArrays(t_BookDetails& row) : row_(row) {}

  // Backslashes are taken out of ChapterDiscription (and the cleaned text stored back in the row)
  // before it is read as a JSON list of texts.
  const std::optional<std::vector<std::string>>& ChapterDiscriptionArray();
  // ChapterDivision as a JSON list of 32-bit whole numbers; a fraction or a number beyond 32 bits
  // is refused like any other malformed text.
  const std::optional<std::vector<int32_t>>& ChapterDivisionArray();

 private:
  t_BookDetails& row_;
  std::optional<std::vector<std::string>> chapterDiscriptionArray_;
  std::optional<std::vector<int32_t>> chapterDivisionArray_;
};
