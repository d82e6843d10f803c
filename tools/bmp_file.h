#pragma once
// Windows BMP in the window's own pixel layout: 32 bits per pixel with the masks of XRGB 8888,
// so that SDL loads the picture as a surface that blits to the screen as a straight copy.
#include <string>

#include "tools/canvas.h"

namespace BMP_FILE {
void write(const CANVAS& picture, const std::string& path);
}
