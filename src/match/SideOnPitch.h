#pragma once
// A side object's side on the pitch, as the squad's in-match rules see it
// (SquadOnPitch): its `ATeam` (the eleven live, who plays it, its end), its
// formation layout's spots, the players' own components (`PlaA`, `GKA`),
// and the scene's replay director and pause menu. Made on demand for the
// squad through ClubSceneHooks::onPitch, which the match manager sets.

#include <string>

#include "clubs/SquadOnPitch.h"

class ATeam;

class SideOnPitch : public SquadOnPitch {
 public:
  explicit SideOnPitch(ATeam& side) : side_(side) {}

  eng::GameObject* Live(int slot) const override;
  void SetLive(int slot, eng::GameObject* player) override;
  void ToSpot(int slot) override;
  void TakeFormation(int formm) override;
  bool ComputerPlays() const override;
  bool PlaysItself() const override;
  void Prepare(eng::GameObject& incoming, int slot) override;
  void Join(eng::GameObject& copy) override;
  void PassTeamMates(eng::GameObject& outgoing, eng::GameObject& copy) override;
  void StopRecording() override;
  void ForgetRecording(eng::GameObject& player) override;
  void RestartRecording() override;
  void ReportSubstitutions(const std::string& on, const std::string& off) override;

 private:
  eng::GameObject* SpotOf(int slot) const;

  ATeam& side_;
};
