// Image files are looked at before they are decoded: only a PNG of a
// bounded size reaches the decoder.

#include "engine/render/ImageFile.h"

#include <gtest/gtest.h>

#include "ScratchDir.h"
#include "engine/core/Log.h"

namespace {

using testfiles::ScratchDir;

std::string PngBytes(const ScratchDir& dir, int w, int h) {
  eng::Texture2D t(w, h);
  t.Fill(eng::Color32(200, 30, 30, 255));
  const std::string p = dir.File("made.png");
  EXPECT_TRUE(t.SavePNG(p));
  return ScratchDir::Read(p);
}

TEST(ImageFile, OnlyABoundedPngIsDecoded) {
  ScratchDir dir;
  // A valid 16-bit greyscale PGM: the decoder reads other formats too, and
  // this one made it read past its buffer.
  std::string pgm = "P5\n2 2\n65535\n";
  pgm += std::string(8, '\x7f');
  const std::string crest = PngBytes(dir, 64, 64);
  struct Case {
    const char* what;
    std::string bytes;
    int maxSide;
    const char* fault;  // empty: loads
  };
  const Case cases[] = {
      {"a crest", crest, eng::kMaxPictureSide, ""},
      {"a 16-bit PGM named .png", pgm, eng::kMaxPictureSide, "not a PNG"},
      {"an empty file", "", eng::kMaxPictureSide, "not a PNG"},
      {"wider than the cap", PngBytes(dir, eng::kMaxPictureSide + 1, 2), eng::kMaxPictureSide, "more than 1024"},
      {"taller than a smaller cap", PngBytes(dir, 4, 65), 64, "more than 64"},
      {"the signature and nothing else", crest.substr(0, 8), eng::kMaxPictureSide, "not a PNG"},
      {"a header claiming 0 pixels", crest.substr(0, 16) + std::string(8, '\0'), eng::kMaxPictureSide, "damaged"},
      {"a header and half the pixels", crest.substr(0, crest.size() / 2), eng::kMaxPictureSide, "cannot load"},
  };
  for (const Case& c : cases) {
    const std::string path = dir.Write("crest.png", c.bytes);
    eng::Log::Capture log;
    eng::TexturePtr t = eng::LoadCheckedPng(path, c.maxSide);
    if (!*c.fault) {
      ASSERT_TRUE(t) << c.what;
      EXPECT_EQ(t->width(), 64);
      EXPECT_TRUE(log.lines().empty()) << c.what;
      continue;
    }
    EXPECT_FALSE(t) << c.what;
    ASSERT_EQ(log.lines().size(), 1u) << c.what;
    EXPECT_TRUE(log.Contains(path)) << c.what << ": " << log.lines()[0];
    EXPECT_TRUE(log.Contains(c.fault)) << c.what << ": " << log.lines()[0];
  }
}

}  // namespace
