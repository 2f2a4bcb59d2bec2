#include "matchflow/PausM.h"

#include "clubs/LineUpInGame.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "match/MatchMa.h"

MatchMa* PausM::match() { return scene().FindObjectOfType<MatchMa>(); }

void PausM::ShowTiso(eng::GameObject* teamGhi, const std::string& tenGhi, const std::string& phanLuoi) {
  MatchMa* m = match();
  if (!m) return;
  if (teamGhi && teamGhi == m->team1.get())
    ++m->goal1;
  else
    ++m->goal2;
  eng::Log::Info("goal: " + tenGhi + (phanLuoi.empty() ? "" : " (" + phanLuoi + ")"));
}

void PausM::ShowTisoPen(eng::GameObject* teamGhi, int soD) {
  MatchMa* m = match();
  if (!m) return;
  if (teamGhi && teamGhi == m->team1.get()) {
    m->goalPen1 += soD;
    pen1.push_back(soD);
  } else {
    m->goalPen2 += soD;
    pen2.push_back(soD);
  }
}

void PausM::Report(const std::string& repot) { eng::Log::Info("report: " + repot); }

void PausM::ReportThe(const std::string& repot, int the) {
  eng::Log::Info(std::string(the ? "red card: " : "yellow card: ") + repot);
}

void PausM::ReportThayN(eng::GameObject*, const std::string& N1, const std::string& N2) {
  eng::Log::Info("substitution: " + N1 + " for " + N2);
}

void PausM::SkipGoal() {
  GhiBan = false;
  time().SetTimeScale(1.0f);
  if (xemGoal) xemGoal->SetActive(false);
}

void PausM::TiepTucNow() {}

void PausM::QuitNgay() {
  MatchMa* m = match();
  if (!m) return;
  m->goal1 = 0;
  m->goal2 = 3;
  m->isStart = false;
  m->isPlay = false;
  m->isEnd = true;
}

void PausM::Managee() {
  MatchMa* m = match();
  if (!m || m->SutLuanLuu || m->isEnd) return;
  LineUpInGame* panel = scene().FindObjectOfType<LineUpInGame>();
  if (!panel) return;
  if (panel->Linee) panel->Linee->SetActive(true);
  panel->SapDoiHinh();
}
