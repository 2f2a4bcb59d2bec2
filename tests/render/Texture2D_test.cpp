// Texture pixel access never leaves the texture's memory.

#include "engine/render/Texture2D.h"

#include <gtest/gtest.h>

#include <climits>
#include <limits>

using namespace eng;

namespace {

// Probes the edges of texture access: single pixels, blocks, sizes and bilinear coordinates that
// lie outside the valid range. A refused read gives transparent black or an empty list, and a
// refused write returns false and leaves the pixels alone. The tests place valid accesses at the
// last pixel beside the refused ones, so a check that is too strict fails as well.
TEST(TextureBoundsTest, PixelsOutsideAreRefused) {
  Texture2D t(4, 3);
  t.Fill(Color32(10, 20, 30, 255));
  const std::uint64_t version = t.version();
  // In a 4 by 3 texture the last pixel is (3, 2), so x = 4 and y = 3 are one step too far. The
  // extreme values would overflow an index computed as y * width + x in int.
  const int cases[][2] = {{-1, 0}, {0, -1}, {4, 0}, {0, 3}, {4, 3}, {INT_MAX, 0}, {0, INT_MIN}, {INT_MIN, INT_MAX}};
  for (const auto& c : cases) {
    EXPECT_EQ(t.GetPixel32(c[0], c[1]), Color32(0, 0, 0, 0)) << c[0] << "," << c[1];
    EXPECT_FALSE(t.SetPixel32(c[0], c[1], Color32(1, 2, 3))) << c[0] << "," << c[1];
  }
  EXPECT_EQ(t.version(), version) << "refused writes change nothing";
  EXPECT_EQ(t.GetPixel32(3, 2), Color32(10, 20, 30, 255));
  EXPECT_TRUE(t.SetPixel32(3, 2, Color32(1, 2, 3)));
  EXPECT_GT(t.version(), version);
}

TEST(TextureBoundsTest, BlocksThatDoNotFitAreRefusedWhole) {
  Texture2D t(8, 8);
  t.Fill(Color32(50, 50, 50, 255));
  struct Block {
    int x, y, w, h;
  };
  // 6 + 3 = 9 passes the edge at 8. With INT_MAX, a sum such as 1 + INT_MAX or an area such as 8 *
  // INT_MAX overflows int, so a plain comparison of x + w could wrongly accept the block.
  const Block bad[] = {{6, 0, 3, 1},  {0, 7, 1, 2},       {-1, 0, 2, 2},      {0, 0, 0, 4},
                       {0, 0, 4, -1}, {1, 1, INT_MAX, 1}, {0, 0, 8, INT_MAX}, {INT_MAX, INT_MAX, 1, 1}};
  for (const Block& b : bad) {
    EXPECT_TRUE(t.GetPixels(b.x, b.y, b.w, b.h).empty()) << b.x << "," << b.y << " " << b.w << "x" << b.h;
    // Four colours fit the 2 by 2 block at x = -1 exactly, so that one can only be refused for its
    // position.
    std::vector<Color> fill(4, Color::red());
    EXPECT_FALSE(t.SetPixels(b.x, b.y, b.w, b.h, fill)) << b.x << "," << b.y << " " << b.w << "x" << b.h;
  }
  EXPECT_EQ(t.GetPixel32(7, 7), Color32(50, 50, 50, 255)) << "nothing was written";
  EXPECT_FALSE(t.SetPixels(0, 0, 2, 2, std::vector<Color>(3, Color::red()))) << "colour count must match";
  // 6 + 2 = 8 ends exactly on the edge and still fits.
  EXPECT_TRUE(t.SetPixels(6, 6, 2, 2, std::vector<Color>(4, Color::red())));
  EXPECT_EQ(t.GetPixel32(7, 7), Color32(255, 0, 0, 255));
  EXPECT_EQ(t.GetPixels(6, 6, 2, 2).size(), 4u);
}

TEST(TextureBoundsTest, SizesBelowOneBecomeOne) {
  Texture2D t(0, -5);
  EXPECT_EQ(t.width(), 1);
  EXPECT_EQ(t.height(), 1);
  // The write shows that the single pixel really has storage.
  EXPECT_TRUE(t.SetPixel32(0, 0, Color32(1, 1, 1)));
}

TEST(TextureBoundsTest, BilinearReadsNonFiniteCoordinatesAsZero) {
  Texture2D t(2, 2);
  // Four different colours, so a read from the wrong corner shows up.
  t.SetPixel32(0, 0, Color32(255, 0, 0, 255));
  t.SetPixel32(1, 0, Color32(0, 255, 0, 255));
  t.SetPixel32(0, 1, Color32(0, 0, 255, 255));
  t.SetPixel32(1, 1, Color32(255, 255, 255, 255));
  const float bad[] = {std::numeric_limits<float>::quiet_NaN(), std::numeric_limits<float>::infinity(),
                       -std::numeric_limits<float>::infinity()};
  for (float x : bad) {
    // NaN fails ordinary range comparisons, and converting it to an integer is undefined in C++.
    // Positive infinity also reads as 0, not as the far edge.
    EXPECT_TRUE(t.GetPixelBilinear(x, 0.75f) == t.GetPixelBilinear(0.0f, 0.75f)) << x;
    EXPECT_TRUE(t.GetPixelBilinear(0.75f, x) == t.GetPixelBilinear(0.75f, 0.0f)) << x;
    EXPECT_TRUE(t.GetPixelBilinear(x, x) == t.GetPixel(0, 0)) << x;
  }
}

}  // namespace
