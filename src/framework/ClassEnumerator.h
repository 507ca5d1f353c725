#pragma once
// The marked classes of one attribute. Records come from static registrations whose order between
// source files is not fixed, so results are sorted by name to make every run register alike.
#include <algorithm>
#include <typeindex>
#include <vector>

#include "framework/AutoRegisterAttribute.h"
#include "framework/IState.h"

class ClassEnumerator {
 public:
  template <class A>
  static ClassEnumerator Of() {
    ClassEnumerator e;
    e.AttributeType = std::type_index(typeid(A));
    e.Results = ClassRecordsOf<A>();
    std::stable_sort(e.Results.begin(), e.Results.end(),
                     [](const ClassRecord& a, const ClassRecord& b) { return a.name < b.name; });
    return e;
  }
  const std::vector<ClassRecord>& results() const { return Results; }

  std::vector<ClassRecord> Results;
  std::type_index AttributeType = std::type_index(typeid(void));
  std::type_index InterfaceType = std::type_index(typeid(IState));
};
