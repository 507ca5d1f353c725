#pragma once
// A dictionary that holds its values untyped and reads them back as TValue: one storage type
// serves maps of many value types. A value read as the wrong type throws std::bad_any_cast.
#include <any>
#include <optional>
#include <stdexcept>
#include <unordered_map>
#include <utility>
#include <vector>

template <class TKey, class TValue>
class DictionaryView {
 public:
  using Map = std::unordered_map<TKey, std::any>;

  class Enumerator {
   public:
    explicit Enumerator(const Map* reference) : Reference(reference) {}
    bool MoveNext() {
      if (!Reference) return false;
      if (!started_) {
        Iter = Reference->begin();
        started_ = true;
      } else if (Iter != Reference->end()) {
        ++Iter;
      }
      return Iter != Reference->end();
    }
    std::pair<TKey, TValue> Current() const { return {Iter->first, Read(Iter->second)}; }
    void Reset() { started_ = false; }
    void Dispose() {
      Reference = nullptr;
      started_ = false;
    }

   private:
    const Map* Reference;
    typename Map::const_iterator Iter{};
    bool started_ = false;
  };

  DictionaryView() = default;
  explicit DictionaryView(size_t capacity) { Context.reserve(capacity); }

  int Count() const { return static_cast<int>(Context.size()); }
  // A missing key throws std::out_of_range.
  TValue operator[](const TKey& key) const { return Read(Context.at(key)); }
  void Set(const TKey& key, TValue value) { Context[key] = std::move(value); }
  std::vector<TKey> Keys() const {
    std::vector<TKey> out;
    out.reserve(Context.size());
    for (auto& kv : Context) out.push_back(kv.first);
    return out;
  }
  void Add(const TKey& key, TValue value) {
    if (!Context.emplace(key, std::move(value)).second) throw std::invalid_argument("An item with the same key has already been added.");
  }
  void Clear() { Context.clear(); }
  bool ContainsKey(const TKey& key) const { return Context.count(key) != 0; }
  bool Remove(const TKey& key) { return Context.erase(key) != 0; }
  bool TryGetValue(const TKey& key, TValue& value) const {
    auto it = Context.find(key);
    if (it == Context.end()) {
      value = TValue{};
      return false;
    }
    value = Read(it->second);
    return true;
  }
  Enumerator GetEnumerator() const { return Enumerator(&Context); }

  Map Context;

 private:
  // An empty slot is "none", which reads as the value type's empty value.
  static TValue Read(const std::any& v) { return v.has_value() ? std::any_cast<TValue>(v) : TValue{}; }
};
