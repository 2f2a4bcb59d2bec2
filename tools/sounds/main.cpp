// Writes the game's sound clips into data/sounds/ as 16-bit mono WAV files:
// a referee's whistle, a kick and a crowd murmur that loops. Every sound is
// synthesised here from fixed seeds, so the output is the same on every run.
//
//   tool_sounds [output folder]     (default: the data folder's sounds/)

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <fstream>
#include <string>
#include <vector>

#include "engine/core/DataFolder.h"

namespace {

constexpr int kRate = 22050;
constexpr double kPi = 3.14159265358979323846;

// A small fixed generator: the clips must not change between runs.
struct Noise {
  std::uint32_t state;
  double Next() {
    state = state * 1664525u + 1013904223u;
    return static_cast<double>(state >> 8) / static_cast<double>(1u << 24) * 2.0 - 1.0;
  }
};

void Put16(std::ofstream& o, std::uint16_t v) {
  o.put(static_cast<char>(v & 0xFF));
  o.put(static_cast<char>(v >> 8));
}
void Put32(std::ofstream& o, std::uint32_t v) {
  Put16(o, static_cast<std::uint16_t>(v & 0xFFFF));
  Put16(o, static_cast<std::uint16_t>(v >> 16));
}

bool WriteWav(const std::string& path, const std::vector<double>& samples) {
  std::ofstream o(path, std::ios::binary);
  if (!o) return false;
  const auto bytes = static_cast<std::uint32_t>(samples.size() * 2);
  o.write("RIFF", 4);
  Put32(o, 36 + bytes);
  o.write("WAVEfmt ", 8);
  Put32(o, 16);
  Put16(o, 1);  // PCM
  Put16(o, 1);  // mono
  Put32(o, kRate);
  Put32(o, kRate * 2);
  Put16(o, 2);
  Put16(o, 16);
  o.write("data", 4);
  Put32(o, bytes);
  for (double s : samples) {
    double c = std::fmax(-1.0, std::fmin(1.0, s));
    Put16(o, static_cast<std::uint16_t>(static_cast<std::int16_t>(std::lround(c * 32000.0))));
  }
  return static_cast<bool>(o);
}

// A pea whistle: one 0.7 s blast of a bright tone warbling fast (the pea
// rattling), with a soft attack and release.
std::vector<double> Whistle() {
  const int n = static_cast<int>(0.7 * kRate);
  std::vector<double> s(static_cast<size_t>(n));
  double phase = 0;
  Noise noise{7};
  for (int i = 0; i < n; ++i) {
    double t = static_cast<double>(i) / kRate;
    double warble = std::sin(2 * kPi * 28.0 * t);
    double freq = 2900.0 + 180.0 * warble;
    phase += 2 * kPi * freq / kRate;
    double env = std::fmin(1.0, t / 0.03) * std::fmin(1.0, (0.7 - t) / 0.08);
    double tone = std::sin(phase) * 0.7 + std::sin(2 * phase) * 0.15;
    s[static_cast<size_t>(i)] = env * (tone * (0.85 + 0.15 * warble) + 0.05 * noise.Next());
  }
  return s;
}

// A boot on the ball: a short low thump with a click of noise on top.
std::vector<double> Kick() {
  const int n = static_cast<int>(0.16 * kRate);
  std::vector<double> s(static_cast<size_t>(n));
  Noise noise{11};
  double phase = 0, low = 0;
  for (int i = 0; i < n; ++i) {
    double t = static_cast<double>(i) / kRate;
    double freq = 160.0 * std::exp(-t * 12.0) + 60.0;
    phase += 2 * kPi * freq / kRate;
    low += (noise.Next() - low) * 0.25;  // a rough low-pass for the scuff
    double thump = std::sin(phase) * std::exp(-t * 30.0);
    double click = low * std::exp(-t * 90.0);
    s[static_cast<size_t>(i)] = 0.9 * thump + 0.6 * click;
  }
  return s;
}

// Crowd murmur: filtered noise swelling slowly; the last half second is
// blended into the first so the clip loops without a seam.
std::vector<double> Crowd() {
  const double seconds = 3.0, blend = 0.5;
  const int n = static_cast<int>(seconds * kRate);
  const int tail = static_cast<int>(blend * kRate);
  std::vector<double> raw(static_cast<size_t>(n + tail));
  Noise noise{23};
  double a = 0, b = 0;
  for (size_t i = 0; i < raw.size(); ++i) {
    double t = static_cast<double>(i) / kRate;
    a += (noise.Next() - a) * 0.08;
    b += (a - b) * 0.3;
    double swell = 0.75 + 0.25 * std::sin(2 * kPi * t / seconds);
    raw[i] = b * 2.2 * swell;
  }
  std::vector<double> s(raw.begin(), raw.begin() + n);
  for (int i = 0; i < tail; ++i) {
    double w = static_cast<double>(i) / tail;
    s[static_cast<size_t>(i)] = raw[static_cast<size_t>(n + i)] * (1 - w) + raw[static_cast<size_t>(i)] * w;
  }
  return s;
}

}  // namespace

int main(int argc, char** argv) {
  std::string folder = argc > 1 ? argv[1] : eng::DataFolder() + "/sounds";
  struct Clip {
    const char* name;
    std::vector<double> (*make)();
  };
  const Clip clips[] = {{"whistle", Whistle}, {"kick", Kick}, {"crowd", Crowd}};
  for (const Clip& c : clips) {
    std::string path = folder + "/" + c.name + ".wav";
    if (!WriteWav(path, c.make())) {
      std::fprintf(stderr, "tool_sounds: cannot write %s\n", path.c_str());
      return 1;
    }
    std::printf("wrote %s\n", path.c_str());
  }
  return 0;
}
