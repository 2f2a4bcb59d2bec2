#include "clubs/TeamLineUp.h"

#include <filesystem>

#include "clubs/KitArt.h"
#include "engine/core/Log.h"

void TeamLineUp::EnsureKitTextures() {
  for (size_t kit = 0; kit < 3; ++kit) {
    const size_t first = kit * 2;
    if (first + 1 >= Kits.size() || !Kits[first] || !Kits[first + 1]) continue;
    if (Kits[first]->mainTexture() && Kits[first + 1]->mainTexture()) continue;
    const std::string path = kit < kitTextures.size() ? kitTextures[kit] : std::string();
    eng::TexturePtr tex;
    std::error_code ec;
    if (!path.empty() && std::filesystem::exists(path, ec))
      tex = eng::Texture2D::LoadPNG(path);  // logs when the file is damaged
    else
      eng::Log::Warning("kit image '" + path + "' is missing; '" + name() + "' wears a plain shirt of its kit colour");
    if (!tex) tex = KitArt::PlainShirt(kit < colorA.size() ? colorA[kit] : eng::Color::white());
    Kits[first]->SetMainTexture(tex);
    Kits[first + 1]->SetMainTexture(tex);
  }
}
