#pragma once
// The scene switcher: every change of screen goes through a scene's own
// instance, whose authored list `open` names the scenes by position (the same
// position means a different scene in each scene). In the main menu it also
// serves quitting, wiping the save and the two store links.
//
// - OpennS(i) sets the time scale to 1 first, so the next scene always
//   starts at normal speed (a paused match left it at 0), then asks for
//   `open[i]`. A position outside the list, or a name that is not
//   registered, is logged and the current scene stays.
// - DeleteKeyy deletes every key of the save store, then asks for `open[2]`;
//   it leaves the time scale alone.
// - The links are composed when the component starts (see StoreLinks.h),
//   overwriting whatever was authored; SetMore and SetRating hand them to the
//   application's URL opener, or log when there is none (headless runs).
// The load itself happens at the end of the frame (see SceneManager.h).

#include <string>
#include <vector>

#include "engine/core/Component.h"

class OpenScene : public eng::Component {
 public:
  ENG_COMPONENT(OpenScene)

  std::vector<std::string> open;  // scene names by list position
  std::string StoreUrl;           // the developer's page in the platform's store
  std::string linkURL;            // the game's own page in the platform's store

  void Fields(eng::FieldVisitor& v) override {
    eng::Component::Fields(v);
    v(open, StoreUrl, linkURL);
  }

  void Start() override;

  void OpennS(int i);
  void Exiti();
  void DeleteKeyy();
  void SetMore();
  void SetRating();

 private:
  void Load(int i, const char* operation);
  void OpenLink(const std::string& url);
};
