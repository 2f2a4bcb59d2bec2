/*
 * Composes the name and number into one texture and sets it on material slot 1, with
 * hasTextTextureBeenSet_ keeping the Space key and ApplyText from repeating the work until
 * thoiApply clears the flag.
 */
#include "lettering/AddTextToTexture.h"

#include "engine/core/GameObject.h"
#include "engine/core/Input.h"
#include "engine/core/Log.h"
#include "engine/render/MeshRenderer.h"
#include "lettering/CharacterWidths.h"
#include "lettering/TextToTexture.h"
#include "lettering/Utf16.h"

void AddTextToTexture::Start() { Lap(); }

void AddTextToTexture::Update() {
  if (input().GetKeyDown(eng::Key::Space) && !hasTextTextureBeenSet_) CreateAndAddTextToTexture();
}

void AddTextToTexture::ApplyText() {
  if (!hasTextTextureBeenSet_) CreateAndAddTextToTexture();
}

void AddTextToTexture::thoiApply() {
  if (!hasTextTextureBeenSet_) return;
  // Acts on the material remembered from lettering, without looking at the renderer again.
  if (mat_) mat_->SetTexture(TEXT_TEXTURE_ID, nullptr);
  hasTextTextureBeenSet_ = false;
}

std::vector<float> AddTextToTexture::DefaultCharacterKerning() const { return StandardCharacterWidthsWithQuotes(); }

// Replaces any pairs the field held before Start.
void AddTextToTexture::Lap() { perCharacterKern = StandardCharacterWidthPairs(); }

void AddTextToTexture::CreateAndAddTextToTexture() {
  auto* renderer = GetComponent<eng::MeshRenderer>();
  std::vector<eng::MaterialPtr>* materials = renderer ? &renderer->materials() : nullptr;
  // The size is tested before slot 1 is read. Returning here leaves the flag false, so a later
  // call tries again.
  if (!materials || materials->size() < 2 || !(*materials)[1]) {
    eng::Log::Error("lettering test: '" + gameObject()->name + "' has no renderer with a material slot 1");
    return;
  }
  mat_ = (*materials)[1];
  TextToTexture composer(customFont, fontCountX, fontCountY, perCharacterKern, false);
  mat_->SetTexture(TEXT_TEXTURE_ID,
                   composer.CreateTextToTexture(ToUtf16(text), ToUtf16(textS), textPlacementX, textPlacementY, textSx,
                                                textSy, decalTextureSize, characterSize, soSize, lineSpacing));
  hasTextTextureBeenSet_ = true;
}
