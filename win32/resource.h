// The program's resources: its icon, and the board's pictures, each a
// resource named by its file (win32/CMakeLists.txt), the committed JPEG files
// as they are; Windows' own codecs decode them when first drawn.
#pragma once

#define PILORA_ICON 1
