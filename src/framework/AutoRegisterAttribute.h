#pragma once
// Marker classes put on classes that register themselves. There is no run-time reflection here,
// so a marked class is recorded by a registration line next to its definition
// (TM_AUTO_REGISTER), and ClassEnumerator reads those records instead of scanning the program.
#include <functional>
#include <memory>
#include <string>
#include <type_traits>
#include <vector>

class IState;

struct AutoRegisterAttribute {};

struct ClassRecord {
  std::string name;  // short class name
  std::function<std::shared_ptr<IState>()> make;
};

// The classes that carry attribute A, in the order their records were made.
template <class A>
std::vector<ClassRecord>& ClassRecordsOf() {
  static std::vector<ClassRecord> records;
  return records;
}

template <class A>
struct AutoRegistration {
  AutoRegistration(std::string name, std::function<std::shared_ptr<IState>()> make) {
    ClassRecordsOf<A>().push_back({std::move(name), std::move(make)});
  }
};

// Only concrete game states made without arguments can be marked: the compiler refuses the rest.
#define TM_AUTO_REGISTER(Attribute, Class)                                                   \
  static_assert(std::is_base_of_v<IState, Class> && !std::is_abstract_v<Class> &&            \
                std::is_default_constructible_v<Class>);                                     \
  namespace {                                                                                \
  const AutoRegistration<Attribute> tm_auto_registration_##Class(#Class, [] {                \
    return std::static_pointer_cast<IState>(std::make_shared<Class>());                      \
  });                                                                                        \
  }
