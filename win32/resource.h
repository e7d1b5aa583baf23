// The program's resources: its icon and the board's pictures, the committed
// JPEG files as they are; Windows' own codecs decode them when first drawn.
#pragma once

#define PILORA_ICON 1

#define PILORA_BACKGROUND 100
#define PILORA_BACKGROUND_2X 101
#define PILORA_FALLEN 110
#define PILORA_FALLEN_2X 111
// face N is PILORA_FACE + N, its @2x picture PILORA_FACE_2X + N
#define PILORA_FACE 120
#define PILORA_FACE_2X 130
