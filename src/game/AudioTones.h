/*
 * Maps each sound effect value to the name of its clip. The enumerators count up from 0 and For
 * uses that number as an index, so a caller can walk from 0 to kCount - 1 and receive a name each
 * time.
 */
#pragma once
// The game's sound effects and their clip names; every clip is "music/" followed by its name.
#include <array>
#include <optional>
#include <string_view>

// The order must match the names list in For; inserting an effect in only one of them shifts the
// clips of those after it.
enum class AudioTones {
  btn_click = 0,
  coin_get,
  gamelose,
  gamewin,
  lottery_appear,
  star1,
  star2,
  star3,
  tile_destroy,
  tile_fly,
  tileSwitch,
  goldtile,
  buy,
  butterFly_match,
};

struct AudioTonesPath {
  static constexpr const char* btn_click = "btn_click";
  static constexpr const char* coin_get = "coin_get";
  static constexpr const char* gamelose = "gamelose";
  static constexpr const char* gamewin = "gamewin";
  static constexpr const char* lottery_appear = "lottery_appear";
  static constexpr const char* star1 = "star1";
  static constexpr const char* star2 = "star2";
  static constexpr const char* star3 = "star3";
  static constexpr const char* tile_destroy = "tile_destroy";
  static constexpr const char* tile_fly = "tile_fly";
  static constexpr const char* tileSwitch = "tileSwitch";
  static constexpr const char* goldtile = "goldtile";
  static constexpr const char* buy = "buy";
  static constexpr const char* butterFly_match = "butterFly_match";

  static constexpr int kCount = 14;
  // The clip name of an effect, by its enumerator; nothing for a value without one.
  static std::optional<std::string_view> For(AudioTones tone) {
    // If kCount grew without a new entry here, the last slot would be a null pointer, which must
    // not become a string_view.
    constexpr std::array<const char*, kCount> names{btn_click, coin_get,     gamelose,   gamewin,  lottery_appear,
                                                    star1,     star2,        star3,      tile_destroy, tile_fly,
                                                    tileSwitch, goldtile,    buy,        butterFly_match};
    const int i = static_cast<int>(tone);
    if (i < 0 || i >= kCount) return std::nullopt;
    return names[static_cast<size_t>(i)];
  }
};
