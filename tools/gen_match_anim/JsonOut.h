#pragma once
// JSON text for the animation files: two-space indents, with every small
// value (a number list, or an object of numbers, strings and number lists)
// kept on one line, so a keyframe reads as one line and a diff shows which.

#include <filesystem>
#include <nlohmann/json.hpp>
#include <string>

namespace genanim {

// `v` rounded to `decimals` places (written as a double, so floats print
// short), never "-0".
double Rounded(double v, int decimals);

std::string Pretty(const nlohmann::ordered_json& j);
// False, with a line on stderr, when the file cannot be written.
bool WriteJson(const std::filesystem::path& path, const nlohmann::ordered_json& j);

}  // namespace genanim
