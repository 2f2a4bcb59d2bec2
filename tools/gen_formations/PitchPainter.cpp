/*
 * Paints the lineup screen's two kinds of picture one pixel at a time, with no drawing library.
 * The markings are kept as a list of distance functions; for each pixel the smallest distance
 * becomes a soft-edged coverage, which blends white over the banded grass. Both public painters
 * share that grass pass with their own margin, colours and line width. The formation painter then
 * blends its dots into the finished texture, so the grass must come first.
 */
#include "PitchPainter.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <vector>

namespace genformations {

namespace {

struct P {
  double x, y;
};

double Length(P a) { return std::sqrt(a.x * a.x + a.y * a.y); }

// Projects `p` onto the line through `a` and `b` and clamps the result to the segment, so beyond
// an end the distance is to that end point. A zero-length segment uses `a` and avoids dividing by
// zero.
double SegmentDistance(P p, P a, P b) {
  const P ab{b.x - a.x, b.y - a.y}, ap{p.x - a.x, p.y - a.y};
  const double len2 = ab.x * ab.x + ab.y * ab.y;
  const double t = len2 > 0 ? std::clamp((ap.x * ab.x + ap.y * ab.y) / len2, 0.0, 1.0) : 0.0;
  return Length({p.x - (a.x + ab.x * t), p.y - (a.y + ab.y * t)});
}

// The pitch markings as distance fields: each answers how far a point is from
// its line, in pixels.
class Markings {
 public:
  using Field = std::function<double(P)>;

  void Segment(P a, P b) {
    fields_.push_back([a, b](P p) { return SegmentDistance(p, a, b); });
  }
  // The corners may come in either order, as the boxes at the far goal rely on.
  void Box(double x0, double y0, double x1, double y1) {
    Segment({x0, y0}, {x1, y0});
    Segment({x1, y0}, {x1, y1});
    Segment({x1, y1}, {x0, y1});
    Segment({x0, y1}, {x0, y0});
  }
  // A circle, or the part of it where `keep` holds.
  void Circle(P c, double r, std::function<bool(P)> keep = nullptr) {
    // Captured by value, since the field outlives the caller's locals. `keep` tests the sampled
    // point, and a rejected one reports a distance too large to colour anything.
    fields_.push_back([c, r, keep](P p) {
      if (keep && !keep(p)) return 1e9;
      return std::fabs(Length({p.x - c.x, p.y - c.y}) - r);
    });
  }
  void Dot(P c, double r) {
    // Zero everywhere inside the radius, so the dot is filled rather than outlined.
    fields_.push_back([c, r](P p) { return std::max(0.0, Length({p.x - c.x, p.y - c.y}) - r); });
  }
  double Distance(P p) const {
    double d = 1e9;
    for (const Field& f : fields_) d = std::min(d, f(p));
    return d;
  }

 private:
  std::vector<Field> fields_;
};

// Proportions of a real pitch, bent a little so the whole field fits a picture
// that is nearly square.
Markings PitchLines(double w, double h, double margin) {
  Markings m;
  const double x0 = margin, y0 = margin, x1 = w - margin, y1 = h - margin;
  const double aw = x1 - x0, ah = y1 - y0, cx = w / 2, cy = h / 2;
  m.Box(x0, y0, x1, y1);
  m.Segment({x0, cy}, {x1, cy});
  const double circle = 0.12 * aw;
  m.Circle({cx, cy}, circle);
  // The lower limit matters in small pictures: a field 112 pixels wide would give a radius of
  // 0.78, which becomes 1.
  m.Dot({cx, cy}, std::max(1.0, 0.007 * aw));
  const double boxW = 0.59 * aw, boxD = 0.155 * ah, areaW = 0.27 * aw, areaD = 0.055 * ah, spot = 0.105 * ah;
  // The goals stand outside the field, so their depth must stay below the margin: 7.2 of 12 pixels
  // on the large pitch.
  const double goalW = 0.11 * aw, goalD = margin * 0.6;
  for (int end = 0; end < 2; ++end) {
    // Own goal line at the bottom (end 0), the far one at the top.
    const double line = end == 0 ? y0 : y1, dir = end == 0 ? 1.0 : -1.0;
    m.Box(cx - boxW / 2, line, cx + boxW / 2, line + dir * boxD);
    m.Box(cx - areaW / 2, line, cx + areaW / 2, line + dir * areaD);
    m.Box(cx - goalW / 2, line, cx + goalW / 2, line - dir * goalD);
    const P penalty{cx, line + dir * spot};
    m.Dot(penalty, std::max(1.0, 0.006 * aw));
    const double boxEdge = line + dir * boxD;
    // Only the arc outside the penalty box is kept. Multiplying by `dir` lets one test serve both
    // ends.
    m.Circle(penalty, circle, [boxEdge, dir](P p) { return (p.y - boxEdge) * dir > 0; });
  }
  const double corner = 0.022 * aw;
  m.Circle({x0, y0}, corner, [x0, y0](P p) { return p.x >= x0 && p.y >= y0; });
  m.Circle({x1, y0}, corner, [x1, y0](P p) { return p.x <= x1 && p.y >= y0; });
  m.Circle({x0, y1}, corner, [x0, y1](P p) { return p.x >= x0 && p.y <= y1; });
  m.Circle({x1, y1}, corner, [x1, y1](P p) { return p.x <= x1 && p.y <= y1; });
  return m;
}

eng::Color Mix(eng::Color a, eng::Color b, double t) { return eng::Color::Lerp(a, b, static_cast<float>(t)); }

// Coverage of a line `halfWidth` pixels either side of its centre, with one
// pixel of soft edge.
double Cover(double distance, double halfWidth) { return std::clamp(halfWidth + 0.5 - distance, 0.0, 1.0); }

struct Grass {
  eng::Color light, dark;
  int bands;
};

eng::TexturePtr PaintGrass(int width, int height, double margin, const Grass& g, double lineHalfWidth,
                           double lineAlpha) {
  auto tex = std::make_shared<eng::Texture2D>(width, height);
  const Markings lines = PitchLines(width, height, margin);
  const double band = (height - 2 * margin) / g.bands;
  const eng::Color white{1, 1, 1, 1};
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < width; ++x) {
      const P p{x + 0.5, y + 0.5};
      const int b = static_cast<int>(std::floor((p.y - margin) / band));
      // Rows before the near goal line are always dark. Past the far line the count runs on, so
      // with ten bands that strip is band 10 and light.
      eng::Color c = (b % 2 == 0 && p.y >= margin) ? g.light : g.dark;
      // Only the nearest marking counts, so crossing lines don't grow brighter where they meet.
      c = Mix(c, white, Cover(lines.Distance(p), lineHalfWidth) * lineAlpha);
      tex->SetPixel(x, y, c);
    }
  return tex;
}

}  // namespace

eng::TexturePtr PaintPitch(int width, int height) {
  // Ten mown bands; lines three pixels wide.
  return PaintGrass(width, height, 12.0, {{0.20f, 0.55f, 0.25f, 1}, {0.17f, 0.49f, 0.22f, 1}, 10}, 1.5, 0.85);
}

eng::TexturePtr PaintFormation(const Formation& f, int width, int height) {
  eng::TexturePtr tex =
      PaintGrass(width, height, 4.0, {{0.16f, 0.42f, 0.2f, 1}, {0.14f, 0.38f, 0.18f, 1}, 6}, 0.5, 0.55);
  const double radius = width * 0.055;
  for (size_t i = 0; i < f.spots.size(); ++i) {
    // Relies on the slot order of `spots`; reordering them would colour the wrong players.
    const eng::Color fill = i <= 1    ? eng::Color{0.96f, 0.36f, 0.30f, 1}   // attack
                            : i <= 5  ? eng::Color{1.00f, 0.80f, 0.22f, 1}   // midfield
                            : i <= 9  ? eng::Color{0.36f, 0.62f, 1.00f, 1}   // defence
                                      : eng::Color{0.40f, 0.92f, 0.48f, 1};  // keeper
    const P c{f.spots[i].x * width, f.spots[i].y * height};
    // Two extra pixels are enough, because the rim fades out 1.5 pixels beyond the radius.
    for (int y = static_cast<int>(c.y - radius - 2); y <= static_cast<int>(c.y + radius + 2); ++y)
      for (int x = static_cast<int>(c.x - radius - 2); x <= static_cast<int>(c.x + radius + 2); ++x) {
        if (!tex->InBounds(x, y)) continue;
        const double d = Length({x + 0.5 - c.x, y + 0.5 - c.y});
        // A dark rim one pixel wide around the dot.
        const double rim = Cover(d, radius + 1.0), body = Cover(d, radius - 0.5);
        eng::Color px = tex->GetPixel(x, y);
        // The rim is a full disc, so the fill has to go over it. At width 120 the radius is 6.6:
        // the fill fades out between 5.6 and 6.6, the rim between 7.1 and 8.1.
        px = Mix(px, {0.05f, 0.08f, 0.05f, 1}, rim);
        px = Mix(px, fill, body);
        tex->SetPixel(x, y, px);
      }
  }
  return tex;
}

}  // namespace genformations
