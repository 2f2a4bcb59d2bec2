/*
 * Routes each message to the innermost capture or, without one, to stderr. Captures form a stack
 * through their outer pointers.
 */
#include "engine/core/Log.h"

#include <cstdio>

namespace eng::Log {

namespace {
Capture* g_capture = nullptr;  // innermost live capture
bool g_quiet = false;
}  // namespace

void Write(Level level, std::string_view message) {
  if (g_capture) {
    g_capture->lines_.emplace_back(message);
    return;
  }
  // Tested after the capture branch, so quiet mode never hides lines from a capture.
  if (level == Level::Info && g_quiet) return;
  const char* tag = level == Level::Error ? "error: " : (level == Level::Warning ? "warning: " : "");
  // The explicit length is needed because a string_view need not end in NUL.
  std::fprintf(stderr, "%s%.*s\n", tag, static_cast<int>(message.size()), message.data());
}

void SetQuiet(bool quiet) { g_quiet = quiet; }

Capture::Capture() : outer_(g_capture) { g_capture = this; }
// Captures must end in reverse order of creation, or this restores the wrong one.
Capture::~Capture() { g_capture = outer_; }

bool Capture::Contains(std::string_view fragment) const { return Count(fragment) > 0; }

int Capture::Count(std::string_view fragment) const {
  int n = 0;
  for (const auto& l : lines_)
    if (l.find(fragment) != std::string::npos) ++n;
  return n;
}

}  // namespace eng::Log
