#pragma once
// Scratch lists for layout passes: a released list comes back empty.
#include <vector>

#include "framework/CObjectPool.h"

template <class T>
class CListPool : public StaticListPool<T, CObjectPool<std::vector<T>>> {};
