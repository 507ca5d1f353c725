#pragma once
// DictionaryView's sibling that also holds its keys untyped. Keys are compared by their own
// equality, so a typed key map gives the same behaviour; it offers no key collection.
#include "framework/DictionaryView.h"

template <class TKey, class TValue>
class DictionaryObjectView {
 public:
  using Enumerator = typename DictionaryView<TKey, TValue>::Enumerator;

  DictionaryObjectView() = default;
  explicit DictionaryObjectView(size_t capacity) : view_(capacity) {}

  int Count() const { return view_.Count(); }
  TValue operator[](const TKey& key) const { return view_[key]; }
  void Set(const TKey& key, TValue value) { view_.Set(key, std::move(value)); }
  void Add(const TKey& key, TValue value) { view_.Add(key, std::move(value)); }
  void Clear() { view_.Clear(); }
  bool ContainsKey(const TKey& key) const { return view_.ContainsKey(key); }
  bool Remove(const TKey& key) { return view_.Remove(key); }
  bool TryGetValue(const TKey& key, TValue& value) const { return view_.TryGetValue(key, value); }
  Enumerator GetEnumerator() const { return view_.GetEnumerator(); }

 private:
  DictionaryView<TKey, TValue> view_;
};
