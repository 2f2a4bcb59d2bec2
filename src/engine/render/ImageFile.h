#pragma once
// Image files from the data folder, checked before they are decoded.
//
// The decoder behind Texture2D::LoadPNG reads many formats and trusts their
// headers; a crest that is really another kind of image (a 16-bit PGM) made it
// read past its buffer. So a file is read only when its first bytes are a PNG
// signature and an IHDR chunk whose sides are 1 to `maxSide` pixels; anything
// else is refused with one log line naming the file and the fault, and
// nothing is decoded. A refused or missing file gives null.

#include <string>

#include "engine/render/Texture2D.h"

namespace eng {

// Crests, formation pictures and kits are far smaller than this; the cap
// keeps a hostile header from asking for gigabytes.
inline constexpr int kMaxPictureSide = 1024;

// What the header says, or false with `fault` set.
bool ReadPngSize(const std::string& path, int& width, int& height, std::string& fault);

TexturePtr LoadCheckedPng(const std::string& path, int maxSide = kMaxPictureSide);

}  // namespace eng
