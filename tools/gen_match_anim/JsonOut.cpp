/*
 * Lays a JSON value out as text and writes it to a file. Pretty starts Write at indent zero; Write
 * asks Flat whether a value may stay on one line, hands it to Inline if so, and otherwise opens a
 * block and calls itself for each child two spaces deeper. The text grows in one string passed by
 * reference, and WriteJson sends it out in one go.
 */
#include "JsonOut.h"

#include <cmath>
#include <cstdio>
#include <fstream>

namespace genanim {

namespace {

using Json = nlohmann::ordered_json;

// An array is flat only when its elements are all scalars, so a list of lists breaks over lines.
// An object may hold flat arrays but no object: {"t": 0, "v": [1, 2]} stays on one line.
bool Flat(const Json& j) {
  if (j.is_array()) {
    for (const Json& v : j)
      if (v.is_structured()) return false;
    return true;
  }
  if (j.is_object()) {
    for (const auto& [k, v] : j.items())
      if (v.is_object() || (v.is_array() && !Flat(v))) return false;
    return true;
  }
  return true;
}

void Inline(const Json& j, std::string& out) {
  if (j.is_array()) {
    out += '[';
    for (std::size_t i = 0; i < j.size(); ++i) {
      if (i) out += ", ";
      Inline(j[i], out);
    }
    out += ']';
  } else if (j.is_object()) {
    out += '{';
    bool first = true;
    for (const auto& [k, v] : j.items()) {
      if (!first) out += ", ";
      first = false;
      out += Json(k).dump() + ": ";
      Inline(v, out);
    }
    out += '}';
  } else {
    out += j.dump();
  }
}

void Write(const Json& j, int indent, std::string& out) {
  if (Flat(j) || j.empty()) {
    Inline(j, out);
    return;
  }
  const std::string pad(static_cast<std::size_t>(indent + 2), ' ');
  const bool object = j.is_object();
  out += object ? "{\n" : "[\n";
  std::size_t i = 0;
  for (const auto& [k, v] : j.items()) {
    out += pad;
    if (object) out += Json(k).dump() + ": ";
    Write(v, indent + 2, out);
    // The count goes up before the test, so the last child gets no comma.
    out += ++i < j.size() ? ",\n" : "\n";
  }
  out += std::string(static_cast<std::size_t>(indent), ' ') + (object ? "}" : "]");
}

}  // namespace

double Rounded(double v, int decimals) {
  const double scale = std::pow(10.0, decimals);
  const double r = std::round(v * scale) / scale;
  // Negative zero equals zero, so this turns it positive: -0.0004 at 3 places rounds to -0 and
  // comes back as 0.
  return r == 0 ? 0.0 : r;
}

std::string Pretty(const Json& j) {
  std::string out;
  Write(j, 0, out);
  return out + "\n";
}

bool WriteJson(const std::filesystem::path& path, const Json& j) {
  std::ofstream out(path, std::ios::binary);
  out << Pretty(j);
  if (!out) std::fprintf(stderr, "gen_match_anim: cannot write %s\n", path.string().c_str());
  return static_cast<bool>(out);
}

}  // namespace genanim
