// The native build has no windows to play movies in: the layer cannot start.

#include "media/movie_bridge.h"

MovieWindows* PlatformMovieWindows() { return nullptr; }
