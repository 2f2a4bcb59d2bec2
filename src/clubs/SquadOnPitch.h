#pragma once
// What the squad's in-match rules (the swap rule, the changes made at every
// restart, the lineup panel) need of a side on the pitch, which only the
// match can reach: who is live in each of the eleven places and the spot he
// runs to, the side's formation layout, who plays the side, how a bench
// player is copied onto the pitch and joins the side, and the match's
// bookkeeping around a change of players (the replay, the banner).
//
// The match hands one out for each of its side objects through
// `ClubSceneHooks::OnPitch`. Without a match (the lineup screen, a simulated
// result) there is none, and the rules act on the lineup lists alone.
// Places are 0 to 10 (10 the keeper's); a call for another place, or for a
// side with nobody there, does nothing.

#include <string>

#include "engine/core/GameObject.h"

class SquadOnPitch {
 public:
  virtual ~SquadOnPitch() = default;

  // The live side (`ATeam.CauThu`): the player in place `slot`, or null.
  virtual eng::GameObject* Live(int slot) const = 0;
  virtual void SetLive(int slot, eng::GameObject* player) = 0;
  // The outfield player live in `slot` runs to formation spot `slot` from
  // now on; a keeper keeps his own spot.
  virtual void ToSpot(int slot) = 0;
  // The side's formation layout takes formation `formm` at once.
  virtual void TakeFormation(int formm) = 0;
  virtual bool ComputerPlays() const = 0;  // the computer's side
  virtual bool PlaysItself() const = 0;    // nobody steers it: the computer's, or the user's while he watches

  // A bench player about to be copied on in place `slot`: his spot and side
  // are written on him first, so the copy carries them from its creation.
  virtual void Prepare(eng::GameObject& incoming, int slot) = 0;
  // The copy joins the side: who drives him, and a keeper's end.
  virtual void Join(eng::GameObject& copy) = 0;
  // The copy takes over the outgoing player's pass targets, and every
  // team-mate who counted the outgoing player among his counts the copy.
  virtual void PassTeamMates(eng::GameObject& outgoing, eng::GameObject& copy) = 0;

  // The replay never shows a player who has left: recording stops while
  // players change, a leaving player's recorder is dropped, and every
  // recording is cleared before recording starts again.
  virtual void StopRecording() = 0;
  virtual void ForgetRecording(eng::GameObject& player) = 0;
  virtual void RestartRecording() = 0;
  // The substitution banner: the names coming on and going off, each
  // followed by " : ".
  virtual void ReportSubstitutions(const std::string& on, const std::string& off) = 0;
};
