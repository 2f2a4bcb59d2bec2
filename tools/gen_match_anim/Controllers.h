#pragma once
// The four animation controllers as the engine's controller format.

#include <nlohmann/json.hpp>

namespace genanim {

nlohmann::ordered_json PlayerController();
nlohmann::ordered_json KeeperController();
nlohmann::ordered_json RefereeController();
nlohmann::ordered_json LinesmanController();

}  // namespace genanim
