// The languages the game speaks. Japanese is the game's own: it is what a
// platform that names no language gets.
#pragma once

namespace pilora {

enum class Language { Japanese, English };

}  // namespace pilora
