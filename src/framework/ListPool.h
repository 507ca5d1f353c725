/*
 * Joins StaticListPool to an ObjectPool of vectors, whose errors go to the engine console.
 */
#pragma once
#include <vector>

#include "framework/ObjectPool.h"

namespace UIFramework {

template <class T>
class ListPool : public StaticListPool<T, ObjectPool<std::vector<T>>> {};

}  // namespace UIFramework
