/*
 * Wraps a pointer to a vector and offers reading only, by index, by count or through an
 * enumerator. Nothing is copied, so later changes to the list show through. Without a list,
 * indexing and Count throw, while enumeration simply yields no elements.
 */
#pragma once
// Read-only access to a list owned elsewhere. The owner must outlive the context.
#include <stdexcept>
#include <vector>

#include "engine/Object.h"

template <class T>
class ReadonlyContext {
 public:
  class Enumerator {
   public:
    explicit Enumerator(const std::vector<T>* reference) : Reference(reference) {}
    bool MoveNext() {
      if (!Reference) return false;
      // The position stops at size() + 1, so calls after the end keep returning false. With two
      // elements it goes 1, 2, 3 and the results are true, true, false.
      if (IterReference <= Reference->size()) ++IterReference;
      return IterReference <= Reference->size();
    }
    // Valid after a MoveNext that returned true; before the first one the index wraps and at()
    // throws.
    const T& Current() const { return Reference->at(IterReference - 1); }
    void Reset() { IterReference = 0; }
    void Dispose() {
      Reference = nullptr;
      IterReference = 0;
    }

   private:
    const std::vector<T>* Reference;
    size_t IterReference = 0;  // one past the current element; 0 before the first
  };

  ReadonlyContext() = default;
  explicit ReadonlyContext(const std::vector<T>* list) : Reference(list) {}
  explicit ReadonlyContext(const std::vector<T>& list) : Reference(&list) {}

  bool isValidReference() const { return Reference != nullptr; }
  // Out of range throws std::out_of_range.
  const T& operator[](int index) const {
    if (index < 0) throw std::out_of_range("ReadonlyContext index");
    return list().at(static_cast<size_t>(index));
  }
  int Count() const { return static_cast<int>(list().size()); }
  Enumerator GetEnumerator() const { return Enumerator(Reference); }

 private:
  const std::vector<T>& list() const {
    if (!Reference) throw engine::NullReferenceError("ReadonlyContext without a list");
    return *Reference;
  }
  const std::vector<T>* Reference = nullptr;
};
