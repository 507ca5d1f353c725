#pragma once
// Screenshots as PNG files, written for speed: each row filtered against its left neighbour and
// deflated at zlib's fastest level. The pixels are the same as with any other PNG writer; the file is
// somewhat larger, and writing one full frame costs a fraction of what the general writer takes.
#include <string>

struct SDL_Surface;

namespace engine {

// Writes `surface` (any format SDL can convert) as 8-bit RGBA; false with `error` set when it
// cannot be converted or the file cannot be written.
bool WritePng(SDL_Surface* surface, const std::string& path, std::string& error);

}  // namespace engine
