#pragma once
// The formations the lineup screens offer, read from data/formations.json
// (written by tools/gen_formations): each formation's name (also the state of
// the layout's animation controller), its picture and the places of slots 0
// to 10 in canvas units from the pitch picture's centre.
//
// A missing or malformed file, or a picture that does not load, is logged
// once per load (one line naming the file); the catalogue then holds what
// could be read (possibly nothing), and the screens show no formation rather
// than fail. Picture paths must stay inside the data folder.

#include <array>
#include <string>
#include <vector>

#include "engine/core/Math.h"
#include "engine/render/Texture2D.h"

namespace scenes {

struct FormationEntry {
  std::string name;
  eng::SpritePtr picture;  // null when the picture did not load
  std::array<eng::Vector2, 11> places{};
};

struct FormationCatalog {
  std::vector<FormationEntry> formations;
  eng::Vector2 placesSize{600, 620};  // the pitch picture the places belong to
  eng::SpritePtr pitch;               // null when the picture did not load
  std::string controller;             // the layout's controller, relative to the data folder

  // Screens that only show the pitch (the menu) decode no formation picture.
  enum class Pictures { All, PitchOnly };

  static std::string DefaultPath();  // the data folder's formations.json
  static FormationCatalog Load(const std::string& path = DefaultPath(), Pictures pictures = Pictures::All);
};

}  // namespace scenes
