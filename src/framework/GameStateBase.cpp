/*
 * Derives a state's name from its run-time class at the first call and caches it, so that call
 * must come after construction, when typeid sees the final class.
 */
#include "framework/GameStateBase.h"

#include <typeinfo>

#include "framework/TypeNames.h"

std::string GameStateBase::name() {
  if (!_name) _name = ShortTypeName(typeid(*this));
  return *_name;
}
