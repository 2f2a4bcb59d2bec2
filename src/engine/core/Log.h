#pragma once
// The engine's log: one process-wide sink (the game is single threaded).
//
// Lines go to stderr unless a `Log::Capture` is alive, in which case the
// innermost capture collects them (tests read them back). Messages are plain
// text; callers name the key, file or value at fault.

#include <string>
#include <string_view>
#include <vector>

namespace eng::Log {

enum class Level { Info, Warning, Error };

void Write(Level level, std::string_view message);
inline void Info(std::string_view m) { Write(Level::Info, m); }
inline void Warning(std::string_view m) { Write(Level::Warning, m); }
inline void Error(std::string_view m) { Write(Level::Error, m); }
// Silences Info lines on stderr (headless runs); captures still get them.
void SetQuiet(bool quiet);

class Capture {
 public:
  Capture();
  ~Capture();
  Capture(const Capture&) = delete;
  Capture& operator=(const Capture&) = delete;
  const std::vector<std::string>& lines() const { return lines_; }
  bool Contains(std::string_view fragment) const;
  int Count(std::string_view fragment) const;
  void Clear() { lines_.clear(); }

 private:
  friend void Write(Level, std::string_view);
  std::vector<std::string> lines_;
  Capture* outer_;
};

}  // namespace eng::Log
