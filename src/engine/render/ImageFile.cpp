/*
 * Reads the first 24 bytes of a file, takes the picture's size from them, and decodes only when
 * that size is acceptable. ReadPngSize does the byte checks and words the fault as a sentence
 * ending; LoadCheckedPng puts the path before it for the log and applies the side limit.
 */
#include "engine/render/ImageFile.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <fstream>

#include "engine/core/Log.h"

namespace eng {

namespace {

constexpr std::array<unsigned char, 8> kSignature{0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};

std::uint32_t BigEndian(const unsigned char* p) {
  // The casts widen the bytes before shifting, since a plain byte would become a signed int and
  // 0x89 << 24 would overflow it. Bytes 00 00 04 00 give 1024.
  return (std::uint32_t{p[0]} << 24) | (std::uint32_t{p[1]} << 16) | (std::uint32_t{p[2]} << 8) | p[3];
}

}  // namespace

bool ReadPngSize(const std::string& path, int& width, int& height, std::string& fault) {
  std::ifstream in(path, std::ios::binary);
  if (!in) {
    fault = "cannot be opened";
    return false;
  }
  // Signature, then the first chunk: length 13, "IHDR", width, height.
  std::array<unsigned char, 24> head{};
  in.read(reinterpret_cast<char*>(head.data()), head.size());
  if (in.gcount() != static_cast<std::streamsize>(head.size()) ||
      !std::equal(kSignature.begin(), kSignature.end(), head.begin())) {
    fault = "is not a PNG file";
    return false;
  }
  if (BigEndian(&head[8]) != 13 || head[12] != 'I' || head[13] != 'H' || head[14] != 'D' || head[15] != 'R') {
    fault = "is a damaged PNG (no image header)";
    return false;
  }
  const std::uint32_t w = BigEndian(&head[16]), h = BigEndian(&head[20]);
  // The upper bound keeps the casts to int below from turning a large side negative, which would
  // slip under the maxSide test.
  if (w == 0 || h == 0 || w > 0x7FFFFFFF || h > 0x7FFFFFFF) {
    fault = "is a damaged PNG (size " + std::to_string(w) + "x" + std::to_string(h) + ")";
    return false;
  }
  width = static_cast<int>(w);
  height = static_cast<int>(h);
  return true;
}

TexturePtr LoadCheckedPng(const std::string& path, int maxSide) {
  int w = 0, h = 0;
  std::string fault;
  if (!ReadPngSize(path, w, h, fault)) {
    Log::Error("image '" + path + "' " + fault + "; not used");
    return nullptr;
  }
  if (w > maxSide || h > maxSide) {
    Log::Error("image '" + path + "' is " + std::to_string(w) + "x" + std::to_string(h) + ", more than " +
               std::to_string(maxSide) + " pixels a side; not used");
    return nullptr;
  }
  return Texture2D::LoadPNG(path);  // logs a body that does not decode
}

}  // namespace eng
