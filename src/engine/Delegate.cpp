/*
 * Hands out distinct delegate ids from 1, also across threads.
 */
#include "engine/Delegate.h"

#include <atomic>

namespace engine::detail {

unsigned long long NextDelegateId() {
  static std::atomic<unsigned long long> next{1};
  return next++;
}

}  // namespace engine::detail
