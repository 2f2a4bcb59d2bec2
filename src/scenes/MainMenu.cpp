#include "scenes/MainMenu.h"

#include <string>

#include "career/OpenScene.h"
#include "clubs/ALLTem.h"
#include "clubs/CareerStore.h"
#include "clubs/SaveKeys.h"
#include "clubs/TeamInfo.h"
#include "engine/core/Engine.h"
#include "engine/render/Font.h"
#include "scenes/FormationCatalog.h"
#include "scenes/Palette.h"
#include "scenes/SceneNames.h"
#include "scenes/SettingsScreen.h"
#include "scenes/UiKit.h"

namespace scenes {

namespace {

using eng::Color;
using eng::GameObject;
using SaveKeys::FixedKey;

using Palette::kBackground;
using Palette::kCaption;
using Palette::kDangerButton;
using Palette::kDisabledButton;
using Palette::kDisabledText;
using Palette::kSecondaryButton;
constexpr Color kStripe = Palette::kBar;
constexpr Color kShade{0, 0, 0, 0.55f};  // dims the menu behind a question

// The user's club (registry position), or -1 without a career.
int CareerClub(const eng::Store& store) { return CareerStore::CareerClub(store).value_or(-1); }

eng::Button* MenuButton(GameObject* parent, const UiRect& r, const std::string& text, std::function<void()> f,
                        Color colour, int fontSize, bool available = true) {
  eng::Button* b = MakeButton(parent, r, text, std::move(f), fontSize, available ? colour : kDisabledButton, text);
  eng::Text* label = ButtonLabel(b);
  label->fontPath = eng::Font::DefaultPath(true);
  if (!available) {
    b->interactable = false;
    // The button's own grey says "not yet" more plainly than the half-transparent disabled tint.
    b->disabledColor = Color::white();
    label->color = kDisabledText;
  }
  return b;
}

}  // namespace

void PrepareLineUpFromMenu(eng::Store& store, ALLTem* registry) {
  const int club = CareerClub(store);
  if (club >= 0 && registry) {
    // As for a league match: the club's block is the competition, "select1" its place there.
    registry->ChonTeamChoLeague(ALLTem::BlockOf(club));
    SaveKeys::WriteInt(store, SaveKeys::Key(FixedKey::trophy), 1);
    SaveKeys::WriteInt(store, SaveKeys::Key(FixedKey::select1), ALLTem::PlaceInBlock(club));
  } else {
    // As for a friendly: a position among all clubs, the first one.
    SaveKeys::WriteInt(store, SaveKeys::Key(FixedKey::trophy), 0);
    SaveKeys::WriteInt(store, SaveKeys::Key(FixedKey::select1), 0);
  }
  SaveKeys::WriteInt(store, SaveKeys::Key(FixedKey::isTest), 0);
}

void BuildMainMenu(eng::Scene& scene) {
  namespace N = SceneNames;
  eng::Engine& engine = scene.engine();
  ALLTem* registry = engine.sharedWorld().FindObjectOfType<ALLTem>();

  // The graphics settings are applied when the game opens and on every return here.
  AddGraphicsSettings(scene);

  GameObject* switcher = scene.CreateGameObject("SceneSwitch");
  auto* open = switcher->AddComponent<OpenScene>();
  open->open = N::OpenList(N::kMainMenu);
  const eng::Ref<OpenScene> os(open);
  const bool career = CareerClub(engine.store()) >= 0;
  auto available = [&](int slot) {
    // Players are bought for the user's club: no club, no market.
    if (slot == N::kMenuTransfers && !career) return false;
    return engine.scenes().Has(open->open[static_cast<size_t>(slot)]);
  };

  GameObject* frame = MakeScreenFrame(scene, kBackground);

  // A faded pitch on the right, under a band that carries the title; it
  // ends above the row of small buttons at the bottom.
  if (eng::SpritePtr pitch = FormationCatalog::Load(FormationCatalog::DefaultPath(), FormationCatalog::Pictures::PitchOnly).pitch)
    MakeImage(frame, UiRect::At({1, 0.5f}, {-60, 40}, {540, 560}), pitch, {1, 1, 1, 0.35f}, "Pitch");
  MakePanel(frame, UiRect::At({0, 1}, {0, -70}, {1280, 150}), {kStripe.r, kStripe.g, kStripe.b, 0.92f}, "TitleBand");
  MakeLabel(frame, UiRect::At({0, 1}, {80, -84}, {700, 90}), "FOOTBALL", 76, Color::white(),
            eng::TextAnchor::MiddleLeft, "Title")
      ->fontPath = eng::Font::DefaultPath(true);
  const int club = CareerClub(engine.store());
  const TeamInfo* info = club >= 0 && registry && club < static_cast<int>(registry->AllClub.size()) &&
                                 registry->AllClub[static_cast<size_t>(club)]
                             ? registry->AllClub[static_cast<size_t>(club)]->GetComponent<TeamInfo>()
                             : nullptr;
  MakeLabel(frame, UiRect::At({0, 1}, {84, -170}, {700, 30}),
            info ? "Your club: " + info->ten : "No career yet", 20, kCaption,
            eng::TextAnchor::MiddleLeft, "Career");

  struct Entry {
    const char* text;
    int slot;
  };
  const Entry entries[] = {{"PLAY CAREER", N::kMenuSeason},
                           {"FRIENDLY MATCH", N::kMenuFriendly},
                           {"TEAM LINEUP", N::kMenuLineUp},
                           {"TRANSFERS", N::kMenuTransfers},
                           {"SETTINGS", N::kMenuSettings}};
  float y = -250;
  for (const Entry& e : entries) {
    std::function<void()> go = [os, slot = e.slot] {
      if (os) os->OpennS(slot);
    };
    if (e.slot == N::kMenuLineUp)
      go = [os, &store = engine.store(), reg = eng::Ref<ALLTem>(registry)] {
        PrepareLineUpFromMenu(store, reg.get());
        if (os) os->OpennS(N::kMenuLineUp);
      };
    MenuButton(frame, UiRect::At({0, 1}, {80, y}, {380, 58}), e.text, go, UiColours::kButton, 24, available(e.slot));
    y -= 72;
  }

  const float bottom = 28;
  MenuButton(frame, UiRect::At({0, 0}, {80, bottom}, {200, 46}), "MORE GAMES", [os] {
    if (os) os->SetMore();
  }, kSecondaryButton, 18);
  MenuButton(frame, UiRect::At({0, 0}, {296, bottom}, {200, 46}), "RATE THE GAME", [os] {
    if (os) os->SetRating();
  }, kSecondaryButton, 18);
  eng::Button* reset = MenuButton(frame, UiRect::At({0, 0}, {512, bottom}, {200, 46}), "RESET SAVE", nullptr,
                                  kDangerButton, 18);
  MenuButton(frame, UiRect::At({1, 0}, {-80, bottom}, {160, 46}), "QUIT", [os] {
    if (os) os->Exiti();
  }, kSecondaryButton, 18);

  // Wiping the save cannot be undone, so it asks first. Built last, it draws
  // over everything else, and its shade covers the whole window and takes
  // every click, so nothing behind the question can be pressed meanwhile.
  GameObject* confirm = MakePanel(frame->parent(), UiRect::Fill(), kShade, "ConfirmWipe")->gameObject();
  GameObject* dialog =
      MakePanel(confirm, UiRect::At({0.5f, 0.5f}, {0, 0}, {560, 200}), Palette::kDialog, "Dialog")->gameObject();
  MakeLabel(dialog, UiRect::At({0.5f, 1}, {0, -22}, {520, 70}),
            "Delete the career, saved tactics and settings?\nThis cannot be undone.", 22, Color::white(),
            eng::TextAnchor::MiddleCenter, "Question");
  const eng::Ref<GameObject> confirmRef(confirm);
  MenuButton(dialog, UiRect::At({0.5f, 0}, {-100, 24}, {170, 48}), "DELETE", [os] {
    if (os) os->DeleteKeyy();
  }, kDangerButton, 20);
  MenuButton(dialog, UiRect::At({0.5f, 0}, {100, 24}, {170, 48}), "KEEP", [confirmRef] {
    if (confirmRef) confirmRef->SetActive(false);
  }, kSecondaryButton, 20);
  confirm->SetActive(false);
  reset->AddListener([confirmRef] {
    if (confirmRef) confirmRef->SetActive(true);
  });
}

}  // namespace scenes
