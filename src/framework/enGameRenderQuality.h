/*
 * Names three render quality levels, numbered from highest to lowest.
 */
#pragma once
namespace Framework {
enum class enGameRenderQuality { eHigh = 0, eMedium = 1, eLow = 2 };
}  // namespace Framework
