// The side's start and the spawning of its eleven.

#include "clubs/ChiSo.h"
#include "clubs/TeamInfo.h"
#include "clubs/TeamLineUp.h"
#include "common/Hsv.h"
#include "common/PitchFrame.h"
#include "engine/core/Engine.h"
#include "engine/core/Random.h"
#include "engine/core/Scene.h"
#include "engine/core/Transform.h"
#include "engine/render/Color.h"
#include "engine/render/MeshRenderer.h"
#include "lettering/themText.h"
#include "match/ATeam.h"
#include "match/Controll.h"
#include "match/Format.h"
#include "match/GKA.h"
#include "match/MatchMa.h"
#include "match/PlaA.h"

namespace {

// A side's scorers and sent-off players in one match, at most (the squad).
constexpr std::size_t kListedAtMost = 24;

Format* FormatOf(const ATeam& side) { return side.Formatt ? side.Formatt->GetComponent<Format>() : nullptr; }

// Each player's own tint of his kit's trim: one of 100 hues at half
// saturation and full value, drawn from the match's generator.
eng::Color RandomHue(eng::Random& random) {
  const float hue = static_cast<float>(random.Range(0, 100)) / 100.0f;
  return Hsv::ToRgb(hue, 0.5f, 1.0f);
}

void Dress(const ChiSo& record, const std::vector<eng::MaterialPtr>& kits, size_t first, size_t second,
           eng::Random& random) {
  if (!record.Aoo) return;
  if (auto* shirt = record.Aoo->GetComponent<eng::MeshRenderer>();
      shirt && first < kits.size() && second < kits.size())
    shirt->sharedMaterials = {kits[first], kits[second]};
  const eng::Color tint = RandomHue(random);
  if (eng::GameObject* trim = record.Aoo->child(1))
    if (auto* r = trim->GetComponent<eng::MeshRenderer>(); r && !r->sharedMaterials.empty())
      r->materials()[0]->SetColor("_Color", tint);
}

}  // namespace

void ATeam::Start() {
  // Outside a match (no manager) the component only carries fields.
  if (!match) return;
  Bong = scene().FindWithTag(MatchTags::kBall);
  CameraM = scene().FindWithTag(MatchTags::kMainCamera);
  GetFoul = false;
  TeamLineUp* lineup = GetComponent<TeamLineUp>();
  BenTrai = match->isTest || (lineup && lineup->Home);
  // A goal or a red card in play adds to these lists: their room is made now.
  if (lineup) {
    lineup->cauthuGhiBan.reserve(kListedAtMost);
    lineup->cauthuRed.reserve(kListedAtMost);
  }
  for (int c = 0; c < 2; ++c)
    if (eng::GameObject* end = gameObject()->child(c)) end->transform()->SetLocalRotation(PitchFrame::EndRotation(BenTrai));
  if (AI) {
    Autom = true;
  } else if (!Autom && Control) {
    eng::GameObject* controls = Instantiate(*Control);
    controls->SetActive(true);
    Control = controls;
    if (auto* c = controls->GetComponent<Controll>()) c->teamAa = this;
  }
  if (Format* f = FormatOf(*this)) {
    if (lineup) f->Forrm = AI ? lineup->FormmMacDinh : lineup->Formm;
    if (KickOf)
      f->KickOFFCoBall();
    else
      f->KickOFFKoBall();
  }
  StartRoutine(GoiCauthu());
  DcTim = true;
}

eng::Routine ATeam::GoiCauthu() {
  co_await eng::Wait(1.0f);
  TeamLineUp* lineup = GetComponent<TeamLineUp>();
  if (!lineup) co_return;
  for (size_t j = 0; j < CauThu.size() && j < lineup->CaT.size(); ++j) {
    CauThu[j] = lineup->CaT[j];
    if (AI && CauThu[j])
      if (auto* record = CauThu[j]->GetComponent<ChiSo>()) record->pos = static_cast<int>(j);
  }

  co_await eng::Wait(1.0f);
  // While nothing is drawn (a headless match) nobody sees a shirt: its
  // lettering would be work and memory for no one.
  themText* lettering = engine().nothingDrawn() ? nullptr : scene().FindObjectOfType<themText>();
  Format* f = FormatOf(*this);
  for (size_t i = 0; i < CauThu.size(); ++i) {
    eng::GameObject* spot = f && f->Forma ? f->Forma->child(static_cast<int>(i)) : nullptr;
    if (spot && CauThu[i]) Spawn(static_cast<int>(i), *spot, lettering);
  }

  co_await eng::Wait(1.0f);
  if (!CauThu[0]) co_return;
  if (auto* first = CauThu[0]->GetComponent<PlaA>()) first->DDK = true;
  if (Autom)
    TimMateAll();
  else if (Control)
    if (auto* c = Control->GetComponent<Controll>()) c->playe = CauThu[0];
  CauDK = CauThu[0];
}

void ATeam::Spawn(int i, eng::GameObject& spot, themText* lettering) {
  eng::GameObject* tmpl = CauThu[static_cast<size_t>(i)].get();
  // What the clone must have from its first frame goes on the template.
  if (auto* p = tmpl->GetComponent<PlaA>()) {
    p->spot = &spot;
    p->teamTA = this;
  } else if (auto* k = tmpl->GetComponent<GKA>()) {
    k->spot = &spot;
    k->team1 = this;
  }
  const eng::Vector3 s = spot.transform()->position();
  eng::GameObject* clone = Instantiate(*tmpl, {s.x, 0.0f, s.z}, tmpl->transform()->rotation());
  CauThu[static_cast<size_t>(i)] = clone;
  TeamLineUp* lineup = GetComponent<TeamLineUp>();
  if (lineup && static_cast<size_t>(i) < lineup->CaT.size()) lineup->CaT[static_cast<size_t>(i)] = clone;

  ChiSo* record = clone->GetComponent<ChiSo>();
  const std::vector<eng::MaterialPtr> noKits;
  const std::vector<eng::MaterialPtr>& kits = lineup ? lineup->Kits : noKits;
  if (auto* p = clone->GetComponent<PlaA>()) {
    p->AI = AI;
    p->Autom = Autom;
    if (p->PlaCon && Bong) {
      const eng::Vector3 b = Bong->transform()->position();
      p->PlaCon->transform()->LookAt({b.x, p->PlaCon->transform()->position().y, b.z});
    }
    const size_t kit = lineup ? lineup->KitOf(false) : 0;
    if (record) Dress(*record, kits, kit * 2 + 1, kit * 2, random());
  } else if (auto* k = clone->GetComponent<GKA>()) {
    k->AI = AI;
    k->BenT = BenTrai;
    k->CheckBenTrai();
    if (record) Dress(*record, kits, 5, 4, random());
  }
  // The clone starts now, with its side in place; its record dresses the
  // model (scale, texts, armband) as it wakes.
  clone->SetActive(true);
  if (record && lineup && lettering) lineup->LetterShirt(*record);  // a scene without lettering leaves shirts plain
}

void ATeam::TimMateAll() {
  for (size_t i = 0; i < CauThu.size() && i < 10; ++i)
    if (CauThu[i])
      if (auto* p = CauThu[i]->GetComponent<PlaA>()) p->TimTeamMate();
}
