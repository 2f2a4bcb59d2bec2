/*
 * Answers questions about the screen, the display and the settings by asking the window when there
 * is one, and otherwise the renderer or values kept here. The renderer is looked up in the engine
 * on each call, so one added after this service is still found. OpenURL checks an address, spawns
 * the opener and records its process id; later OpenURL, PollInput and Shutdown calls collect the
 * processes that have ended, without waiting for the others.
 */
#include "engine/platform/Application.h"

#include <spawn.h>
#include <sys/wait.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cstring>

#include "engine/core/Log.h"
#include "engine/platform/Window.h"
#include "engine/render/Renderer.h"

extern char** environ;

namespace eng {

namespace {

constexpr std::size_t kMaxUrlLength = 2048;
constexpr std::size_t kLoggedUrlLength = 120;

bool StartsWithNoCase(std::string_view s, std::string_view prefix) {
  if (s.size() < prefix.size()) return false;
  for (size_t i = 0; i < prefix.size(); ++i)
    if (std::tolower(static_cast<unsigned char>(s[i])) != prefix[i]) return false;
  return true;
}

// A URL as it may appear in a log line: control characters replaced, cut short.
std::string Printable(std::string_view url) {
  std::string out;
  for (char c : url.substr(0, kLoggedUrlLength)) {
    auto u = static_cast<unsigned char>(c);
    out.push_back(u < 0x20 || u == 0x7f ? '?' : c);
  }
  if (url.size() > kLoggedUrlLength) out += "...";
  return out;
}

}  // namespace

Application::Application(Engine& engine, Window* window, std::string urlOpener)
    : engine_(engine), window_(window), urlOpener_(std::move(urlOpener)) {
  headlessWidth_ = screenWidth();
  headlessHeight_ = screenHeight();
}

Renderer* Application::renderer() const { return engine_.service<Renderer>(); }

bool Application::IsOpenableUrl(std::string_view url) {
  if (url.empty() || url.size() > kMaxUrlLength) return false;
  std::size_t rest;
  if (StartsWithNoCase(url, "https://"))
    rest = 8;
  else if (StartsWithNoCase(url, "http://"))
    rest = 7;
  else
    return false;
  if (url.size() == rest || url[rest] == '/') return false;  // no host
  return std::none_of(url.begin(), url.end(), [](char c) {
    // Without the cast, bytes from 0x80 up would be negative where char is signed and would count
    // as control characters.
    auto u = static_cast<unsigned char>(c);
    return u <= 0x20 || u == 0x7f;
  });
}

bool Application::OpenURL(std::string_view url) {
  ReapChildren();
  if (!IsOpenableUrl(url)) {
    Log::Warning("application: refused to open '" + Printable(url) +
                 "': only http:// and https:// addresses without spaces are opened");
    return false;
  }
  // A string_view need not end in a null, and the argument array needs writable, terminated
  // strings.
  std::string u(url);
  if (urlOpener_.empty()) {
    Log::Info("application: would open " + Printable(u) + " (no desktop opener in this run)");
    return true;
  }
  std::string program = urlOpener_;
  char* argv[] = {program.data(), u.data(), nullptr};
  pid_t pid = 0;
  // posix_spawnp returns the error number itself, so rc and not errno goes to strerror. Success
  // means only that the process started, not that a page opened.
  int rc = posix_spawnp(&pid, program.c_str(), nullptr, nullptr, argv, environ);
  if (rc != 0) {
    Log::Error("application: cannot start '" + program + "' to open a URL: " + std::strerror(rc));
    return false;
  }
  children_.push_back(pid);
  Log::Info("application: opening " + Printable(u));
  return true;
}

void Application::ReapChildren() {
  children_.erase(std::remove_if(children_.begin(), children_.end(),
                                 [](int pid) {
                                   int status = 0;
                                   // With WNOHANG, 0 means still running, so the pid is kept.
                                   // ECHILD means there is no such child left to collect, so it is
                                   // dropped; after another error the pid stays for the next
                                   // round.
                                   pid_t r = waitpid(pid, &status, WNOHANG);
                                   return r == pid || (r < 0 && errno == ECHILD);
                                 }),
                  children_.end());
}

void Application::PollInput(Input& /*input*/) {
  if (!children_.empty()) ReapChildren();
}

void Application::Shutdown() { ReapChildren(); }

int Application::screenWidth() const {
  const Renderer* r = renderer();
  return r ? r->screenWidth() : Renderer::kDefaultWidth;
}

int Application::screenHeight() const {
  const Renderer* r = renderer();
  return r ? r->screenHeight() : Renderer::kDefaultHeight;
}

int Application::nativeWidth() const { return window_ ? window_->displayWidth() : headlessWidth_; }
int Application::nativeHeight() const { return window_ ? window_->displayHeight() : headlessHeight_; }
int Application::refreshRate() const { return window_ ? window_->refreshRate() : kDefaultRefreshRate; }

void Application::SetResolution(int width, int height, bool fullScreen) {
  // A fixed size ignores the full screen choice too.
  if (screenSizeFixed_) {
    if (!toldFixed_) Log::Info("application: this run keeps its window's size; a resolution setting is not applied");
    toldFixed_ = true;
    return;
  }
  // Clamped here for the path without a window as well: 10 by 9000 becomes 16 by 8192.
  width = std::clamp(width, Window::kMinSide, Window::kMaxSide);
  height = std::clamp(height, Window::kMinSide, Window::kMaxSide);
  if (window_) {
    window_->SetResolution(width, height, fullScreen);
  } else {
    fullScreen_ = fullScreen;
    if (Renderer* r = renderer()) r->SetScreenSize(width, height);
  }
}

bool Application::fullScreen() const { return window_ ? window_->fullScreen() : fullScreen_; }

// Worked out at each call, so a target of 0 on a 144 Hz display gives 144 and follows the display
// if it changes.
int Application::targetFrameRate() const { return targetFrameRate_ > 0 ? targetFrameRate_ : refreshRate(); }

int Application::textureQualityLimit() const {
  const Renderer* r = renderer();
  return r ? r->textureQualityLimit() : textureQualityLimit_;
}

void Application::SetTextureQualityLimit(int halvings) {
  // This clamped copy is what textureQualityLimit() returns while there is no renderer; with one,
  // the renderer's own value is returned.
  textureQualityLimit_ = std::clamp(halvings, 0, Renderer::kMaxTextureQualityLimit);
  if (Renderer* r = renderer()) r->SetTextureQualityLimit(halvings);
}

}  // namespace eng
