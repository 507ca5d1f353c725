/*
 * Appends the elements of a read-only context to a vector in order; a context without a list adds
 * nothing.
 */
#pragma once
#include <vector>

#include "framework/ReadonlyContext.h"

struct ReadonlyContextExtension {
  template <class T>
  static void AddRange(std::vector<T>& list, const ReadonlyContext<T>& context) {
    auto e = context.GetEnumerator();
    while (e.MoveNext()) list.push_back(e.Current());
    e.Dispose();
  }
};
