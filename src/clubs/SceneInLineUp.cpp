#include "clubs/SceneInLineUp.h"

#include "clubs/SaveKeys.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"

void SceneInLineUp::Start() {
  const auto trophy = static_cast<int>(SaveKeys::ReadInt(store(), SaveKeys::Key(SaveKeys::FixedKey::trophy)));
  // A friendly goes back to its set-up, a league or cup match to its pre-match screen.
  tro = trophy <= 0 ? trophy : 1;
}

void SceneInLineUp::TroLai() {
  time().SetTimeScale(1.0f);
  if (tro < 0 || tro >= static_cast<int>(open.size())) {
    eng::Log::Error("lineup back button: position " + std::to_string(tro) + " is outside its list of " +
                    std::to_string(open.size()) + " scenes; staying");
    return;
  }
  engine().LoadScene(open[static_cast<size_t>(tro)]);
}
