// The advertising boards round the pitch: four solid runs the ball bounces
// off, and one drawn object for all of them whose sponsors' faces scroll
// (`bannerEff`). The drawn boards are one mesh of three parts, by material:
// 0 the frame, 1 the white top edge, 2 the faces, which carry the sponsors'
// texture (the part `bannerEff` scrolls).
//
// The sponsors are painted into one strip of four panels, each panel as long
// as a board panel (`kPanelLength`); the faces repeat the strip along each
// run, reading left to right from either side of the board.

#include <algorithm>
#include <string>

#include "engine/core/Transform.h"
#include "engine/physics/BoxCollider.h"
#include "engine/render/Font.h"
#include "engine/render/MeshFactory.h"
#include "engine/render/MeshRenderer.h"
#include "matchflow/bannerEff.h"
#include "scenes/MatchSceneParts.h"

namespace scenes {

namespace {

using MV = MatchValue;
using eng::Color;
using eng::Vector3;

// The sponsors, in strip order: background, lettering, name (all invented).
struct Sponsor {
  Color back, ink;
  const char* name;
};
constexpr Sponsor kSponsors[] = {
    {{0.08f, 0.20f, 0.52f, 1}, {1.00f, 1.00f, 1.00f, 1}, "KESTREL TYRES"},
    {{0.96f, 0.96f, 0.94f, 1}, {0.74f, 0.10f, 0.12f, 1}, "VOLTA COLA"},
    {{0.72f, 0.11f, 0.12f, 1}, {1.00f, 0.93f, 0.55f, 1}, "NORTHLINE BANK"},
    {{0.10f, 0.10f, 0.12f, 1}, {0.98f, 0.80f, 0.16f, 1}, "BRAMBLE MOBILE"},
};
constexpr int kPanelPixels = 512, kStripHeight = 40;
constexpr float kPanelLength = 4.0f;  // pitch units a sponsor's panel covers
constexpr float kStripLength = kPanelLength * (sizeof(kSponsors) / sizeof(kSponsors[0]));
constexpr float kScroll = 0.025f;      // strip widths a second: 0.4 units a second
constexpr float kFaceOut = 0.004f;     // the face stands off the frame, so the two never fight
constexpr float kTrimHeight = 0.025f;  // the white edge along the top

// The strip: four coloured panels, each with its name in bold capitals.
eng::TexturePtr SponsorStrip() {
  const int count = static_cast<int>(sizeof(kSponsors) / sizeof(kSponsors[0]));
  auto tex = std::make_shared<eng::Texture2D>(kPanelPixels * count, kStripHeight, true);
  tex->name = "sponsors";
  tex->wrap = eng::Texture2D::Wrap::Repeat;
  std::vector<eng::Color32>& px = tex->mutablePixels();
  eng::FontPtr font = eng::Font::Load(eng::Font::DefaultPath(true), 26);
  for (int s = 0; s < count; ++s) {
    const Sponsor& sp = kSponsors[s];
    const int x0 = s * kPanelPixels;
    for (int y = 0; y < kStripHeight; ++y)
      for (int x = 0; x < kPanelPixels; ++x) px[static_cast<size_t>(y * tex->width() + x0 + x)] = sp.back.ToColor32();
    if (!font) continue;  // logged by the loader: plain panels then
    const std::string name = sp.name;
    for (char c : name) font->GetGlyph(static_cast<unsigned char>(c));  // every glyph in the atlas first
    const eng::TexturePtr& atlas = font->atlas();
    float pen = x0 + (kPanelPixels - font->MeasureWidth(name)) * 0.5f;
    const float baseline = (kStripHeight - (font->ascender() + font->descender())) * 0.5f;
    for (char c : name) {
      const eng::Font::Glyph* g = font->GetGlyph(static_cast<unsigned char>(c));
      if (!g) continue;
      const int ax = static_cast<int>(g->u0 * atlas->width() + 0.5f);
      const int ay = static_cast<int>(g->v0 * atlas->height() + 0.5f);
      const int left = static_cast<int>(pen) + g->bearingX;
      const int bottom = static_cast<int>(baseline) + g->bearingY - g->height;
      for (int y = 0; y < g->height; ++y)
        for (int x = 0; x < g->width; ++x) {
          const int tx = left + x, ty = bottom + y;
          if (tx < x0 || tx >= x0 + kPanelPixels || ty < 0 || ty >= kStripHeight) continue;
          const float a = atlas->GetPixel(ax + x, ay + y).a;
          eng::Color32& dst = px[static_cast<size_t>(ty * tex->width() + tx)];
          dst = Color::Lerp(Color::FromColor32(dst), sp.ink, a).ToColor32();
        }
      pen += g->advance;
    }
  }
  tex->MarkChanged();
  return tex;
}

void Append(eng::Mesh& into, int submesh, const eng::Mesh& part, Vector3 offset) {
  const auto first = static_cast<std::uint32_t>(into.vertices.size());
  for (size_t i = 0; i < part.vertices.size(); ++i) {
    into.vertices.push_back(part.vertices[i] + offset);
    into.normals.push_back(part.normals[i]);
    into.uv.push_back(i < part.uv.size() ? part.uv[i] : eng::Vector2{});
  }
  for (const auto& sub : part.submeshes)
    for (std::uint32_t idx : sub) into.submeshes[static_cast<size_t>(submesh)].push_back(first + idx);
}

// One face of a run looking along `n`, `length` long and `height` tall,
// centred at `c`: the strip's u runs along it to the viewer's right.
void Face(eng::Mesh& into, Vector3 c, Vector3 n, float length, float height) {
  const Vector3 up{0, 1, 0};
  const Vector3 right = Vector3::Cross(n, up);
  const Vector3 r = right * (length / 2), u = up * (height / 2);
  const float uEnd = length / kStripLength;
  const auto first = static_cast<std::uint32_t>(into.vertices.size());
  const Vector3 corners[] = {c - r - u, c + r - u, c + r + u, c - r + u};
  const eng::Vector2 uvs[] = {{0, 0}, {uEnd, 0}, {uEnd, 1}, {0, 1}};
  for (int i = 0; i < 4; ++i) {
    into.vertices.push_back(corners[i]);
    into.normals.push_back(n);
    into.uv.push_back(uvs[i]);
  }
  for (std::uint32_t idx : {0u, 1u, 2u, 0u, 2u, 3u}) into.submeshes[2].push_back(first + idx);
}

// One run along x (`alongX`) or z, centred at `c` on the ground: its solid
// box, and its frame, edge and two faces in `drawn`.
void Run(MatchBuild& b, eng::GameObject* parent, eng::Mesh& drawn, Vector3 c, float length, bool alongX) {
  const float h = b[MV::BoardHeight], t = b[MV::BoardThickness];
  eng::GameObject* run = b.scene.CreateGameObject("Boards", parent);
  run->transform()->SetPosition({c.x, h / 2, c.z});
  auto* box = run->AddComponent<eng::BoxCollider>();
  box->size = alongX ? Vector3{length, h, t} : Vector3{t, h, length};
  box->material = {b[MV::BoardBounce], 0.5f};

  const Vector3 centre{c.x, h / 2, c.z};
  Append(drawn, 0, *eng::MeshFactory::Box(box->size), centre);
  const Vector3 trim = alongX ? Vector3{length, kTrimHeight, t + 2 * kFaceOut} : Vector3{t + 2 * kFaceOut, kTrimHeight, length};
  Append(drawn, 1, *eng::MeshFactory::Box(trim), {c.x, h - kTrimHeight / 2, c.z});
  const Vector3 across = alongX ? Vector3{0, 0, 1} : Vector3{1, 0, 0};
  const float faceHeight = h - kTrimHeight;
  for (float side : {-1.0f, 1.0f}) {
    const Vector3 n = across * side;
    Face(drawn, Vector3{c.x, faceHeight / 2, c.z} + n * (t / 2 + kFaceOut), n, length, faceHeight);
  }
}

}  // namespace

void BuildBoards(MatchBuild& b) {
  eng::Scene& s = b.scene;
  eng::GameObject* boards = s.CreateGameObject("Boards");
  auto mesh = std::make_shared<eng::Mesh>();
  mesh->name = "AdBoards";
  mesh->submeshes.resize(3);
  const float sideZ = b[MV::BoardSideZ], endX = b[MV::BoardEndX];
  for (float side : {-1.0f, 1.0f}) {
    Run(b, boards, *mesh, {0, 0, side * sideZ}, 2 * b[MV::BoardSideHalfLength], true);
    Run(b, boards, *mesh, {side * endX, 0, 0}, 2 * b[MV::BoardEndHalfLength], false);
  }
  eng::MeshFactory::OrientToNormals(*mesh);

  auto faces = std::make_shared<eng::Material>("Unlit");
  faces->name = "BoardFaces";
  faces->SetMainTexture(SponsorStrip());
  eng::GameObject* drawn = s.CreateGameObject("AdBoards", boards);
  auto* r = drawn->AddComponent<eng::MeshRenderer>();
  r->mesh = mesh;
  r->sharedMaterials = {Plain("BoardFrame", {0.16f, 0.17f, 0.19f, 1}), Plain("BoardEdge", {0.92f, 0.92f, 0.92f, 1}),
                        faces};
  drawn->AddComponent<bannerEff>()->scrollX = kScroll;
}

}  // namespace scenes
