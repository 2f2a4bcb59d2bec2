// Clips, voices, the listener volume and AudioSource, with and without a
// sound device (SDL's dummy driver stands in for one).

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <algorithm>
#include <fstream>
#include <set>
#include <vector>

#include "CountingAllocator.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/MixerAudio.h"
#include "engine/audio/NullAudio.h"
#include "engine/core/Log.h"

using namespace eng;

namespace {

// The process id keeps two runs of the test binary at the same time off each other's files. Within
// one run the same name gives the same path, so a test removes its file when done.
std::string TempPath(const char* name) { return std::string("/tmp/audio_test_") + std::to_string(getpid()) + name; }

// The unnamed stream is destroyed at the end of the statement, which flushes and closes the file
// before the caller loads it. Binary mode keeps the bytes as given.
void WriteBytes(const std::string& path, const std::string& bytes) { std::ofstream(path, std::ios::binary) << bytes; }

TEST(AudioClipTest, ShippedClipsLoadWithTheirLengths) {
  struct Case {
    const char* name;
    double seconds;
  };
  const Case cases[] = {{"whistle", 0.7}, {"kick", 0.16}, {"crowd", 3.0}};
  for (const Case& c : cases) {
    AudioClipPtr clip = AudioClip::Load(Audio::SoundsFolder() + "/" + c.name + ".wav");
    ASSERT_TRUE(clip) << c.name;
    EXPECT_EQ(clip->name(), c.name);
    EXPECT_NEAR(clip->lengthSeconds(), c.seconds, 0.001) << c.name;
  }
}

TEST(AudioClipTest, MissingAndDamagedFilesGiveNullAndALogLine) {
  std::ifstream in(Audio::SoundsFolder() + "/kick.wav", std::ios::binary);
  std::string good((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  // Stops here if kick.wav could not be read: the string would then be empty and writing
  // badFormat[20] out of range.
  ASSERT_GT(good.size(), 100u);
  struct Case {
    const char* what;
    std::string bytes;
  };
  std::string badFormat = good;
  // With the fmt chunk first, as in a plain WAV file, bytes 20 and 21 hold the encoding, so this
  // one change leaves the rest of the header intact.
  badFormat[20] = 0x55;  // an unknown sample encoding
  const Case cases[] = {{"empty", ""},
                        {"text", "this is not a sound"},
                        {"header cut short", good.substr(0, 30)},
                        {"unknown encoding", badFormat}};
  for (const Case& c : cases) {
    std::string path = TempPath(".wav");
    WriteBytes(path, c.bytes);
    // A new capture for each case: the path is the same every time, so an earlier case's log line
    // could otherwise satisfy the check.
    Log::Capture log;
    EXPECT_FALSE(AudioClip::Load(path)) << c.what;
    EXPECT_TRUE(log.Contains(path)) << c.what;
    std::remove(path.c_str());
  }
  Log::Capture log;
  EXPECT_FALSE(AudioClip::Load("/no/such/sound.wav"));
  EXPECT_TRUE(log.Contains("/no/such/sound.wav"));
}

class NullAudioTest : public ::testing::Test {
 protected:
  // Steps whole frames of 1/60 s, so 0.1 s is six frames. The small slack keeps rounding in the
  // running sum from adding a seventh.
  void Advance(double seconds) {
    for (double t = 0; t < seconds - 1e-9; t += 1.0 / 60.0) engine.Frame(1.0 / 60.0);
  }
  // Must stay declared before audio, which is built from this engine's clock and is destroyed
  // first.
  Engine engine;
  NullAudio audio{engine.time()};
};

TEST_F(NullAudioTest, ClipCacheSharesLoadsAndRemembersMisses) {
  Log::Capture log;
  AudioClipPtr a = audio.Clip("whistle"), b = audio.Clip("whistle");
  ASSERT_TRUE(a);
  EXPECT_EQ(a, b);
  EXPECT_FALSE(audio.Clip("no-such-sound"));
  EXPECT_FALSE(audio.Clip("no-such-sound"));
  // Two failed lookups but one line: the second is answered from the remembered miss without
  // trying the file again.
  EXPECT_EQ(log.Count("no-such-sound"), 1);
  EXPECT_FALSE(audio.Clip("../../etc/passwd"));
  EXPECT_TRUE(log.Contains("refused"));
}

TEST_F(NullAudioTest, VoicesLastTheirClipsLengthAndStaleHandlesMissTheirSlot) {
  AudioClipPtr kick = audio.Clip("kick");  // 0.16 s
  int v = audio.Play(kick, 1, false);
  EXPECT_TRUE(audio.IsPlaying(v));
  Advance(0.1);
  EXPECT_TRUE(audio.IsPlaying(v));
  // Now 0.2 s in all, past the clip's 0.16 s; the check before it stood at 0.1 s.
  Advance(0.1);
  EXPECT_FALSE(audio.IsPlaying(v));
  // The finished slot is reused; the old handle must not reach the new sound.
  int w = audio.Play(kick, 1, false);
  EXPECT_TRUE(audio.IsPlaying(w));
  EXPECT_FALSE(audio.IsPlaying(v));
  audio.Stop(v);
  EXPECT_TRUE(audio.IsPlaying(w));
  int loop = audio.Play(kick, 1, true);
  // More than six lengths of the clip, so only looping can keep this voice alive.
  Advance(1.0);
  EXPECT_TRUE(audio.IsPlaying(loop));
  audio.Stop(loop);
  EXPECT_FALSE(audio.IsPlaying(loop));
  // A null clip yields -1, and asking about that or about a handle never given out must simply
  // answer false.
  EXPECT_EQ(audio.Play(nullptr, 1, false), -1);
  EXPECT_FALSE(audio.IsPlaying(-1));
  EXPECT_FALSE(audio.IsPlaying(123456));
}

long allocations = 0;  // while counting (the test binary is single-threaded)

// A foul's whistle over the crowd, the kicks and the calls: as many voices at
// once as the mixer could sound, started in play, must not grow the list.
TEST_F(NullAudioTest, AsManyVoicesAtOnceAsTheMixerHasStartWithoutAllocating) {
  // Loaded before counting begins, because loading a clip allocates.
  AudioClipPtr kick = audio.Clip("kick");
  ASSERT_TRUE(kick);
  std::vector<int> voices;
  // Reserved up front so that push_back adds no allocation of the test's own to the count.
  voices.reserve(MixerAudio::kVoices);
  allocations = 0;
  countalloc::onAllocate = [](countalloc::From) { ++allocations; };
  for (int i = 0; i < MixerAudio::kVoices; ++i) voices.push_back(audio.Play(kick, 1, /*loop=*/true));
  // Unhooked before the checks, since the set built below allocates too.
  countalloc::onAllocate = nullptr;
  EXPECT_EQ(allocations, 0);
  // Every one of them sounds, each with a handle of its own.
  EXPECT_EQ(std::set<int>(voices.begin(), voices.end()).size(), voices.size());
  for (int v : voices) EXPECT_TRUE(audio.IsPlaying(v)) << v;
  // One more than the mixer has still plays silently, as before.
  int extra = audio.Play(kick, 1, false);
  EXPECT_TRUE(audio.IsPlaying(extra));
  // Stopping one voice must leave the one started right after it sounding.
  audio.Stop(voices[3]);
  EXPECT_FALSE(audio.IsPlaying(voices[3]));
  EXPECT_TRUE(audio.IsPlaying(voices[4]));
}

TEST(ListenerVolumeTest, ClampedToZeroToOne) {
  Engine engine;
  NullAudio audio(engine.time());
  const std::pair<float, float> cases[] = {{0.4f, 0.4f}, {-1, 0}, {7, 1}, {1, 1}, {0, 0}};
  for (auto [set, got] : cases) {
    audio.SetListenerVolume(set);
    EXPECT_FLOAT_EQ(audio.listenerVolume(), got) << set;
  }
}

TEST(MixerAudioTest, DummyDeviceOpensAndPlays) {
  // SDL reads this variable when its audio starts, so it has to be set before Open.
  setenv("SDL_AUDIODRIVER", "dummy", 1);
  Engine engine;
  std::unique_ptr<Audio> audio = MixerAudio::Open(engine.time());
  ASSERT_TRUE(audio->hasDevice()) << "SDL's dummy driver should always open";
  AudioClipPtr crowd = audio->Clip("crowd");
  int v = audio->Play(crowd, 0.5f, true);
  ASSERT_GE(v, 0);
  EXPECT_TRUE(audio->IsPlaying(v));
  audio->SetListenerVolume(0.2f);
  audio->SetVoiceVolume(v, 1.0f);
  audio->Stop(v);
  EXPECT_FALSE(audio->IsPlaying(v));
  audio->Shutdown();
  EXPECT_FALSE(audio->IsPlaying(v)) << "handles miss once the device is closed";
}

TEST(MixerAudioTest, NoDeviceMeansSilenceAndOneLogLine) {
  setenv("SDL_AUDIODRIVER", "no-such-driver", 1);
  Engine engine;
  Log::Capture log;
  std::unique_ptr<Audio> audio = MixerAudio::Open(engine.time());
  // The environment belongs to the whole process, so the working driver is put back for whatever
  // opens audio later.
  setenv("SDL_AUDIODRIVER", "dummy", 1);
  EXPECT_FALSE(audio->hasDevice());
  EXPECT_EQ(log.Count("no sound device"), 1);
  EXPECT_EQ(log.lines().size(), 1u);
  EXPECT_TRUE(audio->IsPlaying(audio->Play(audio->Clip("whistle"), 1, false))) << "silent, but in step";
}

class AudioSourceTest : public ::testing::Test {
 protected:
  AudioSource* MakeSource(const char* clipName) {
    auto* s = engine.activeScene().CreateGameObject("Speaker")->AddComponent<AudioSource>();
    if (audio) s->clip = audio->Clip(clipName);
    return s;
  }
  Engine engine;
  // The engine owns the service and this pointer only borrows it. The initialiser uses engine, so
  // the order of these two members matters.
  Audio* audio = &engine.AddService<Audio>(std::make_unique<NullAudio>(engine.time()));
};

TEST_F(AudioSourceTest, PlayStopAndRestart) {
  AudioSource* s = MakeSource("whistle");
  EXPECT_FALSE(s->isPlaying());
  s->Play();
  EXPECT_TRUE(s->isPlaying());
  s->Stop();
  EXPECT_FALSE(s->isPlaying());
  s->Play();
  s->Play();  // a restart, not a second voice
  EXPECT_TRUE(s->isPlaying());
  // 50 frames are about 0.83 s, enough to outlast the 0.7 s clip counted from the restart.
  for (int i = 0; i < 50; ++i) engine.Frame(1.0 / 60.0);
  EXPECT_FALSE(s->isPlaying()) << "the 0.7 s whistle has ended";
}

// Counts the voices left sounding, to see what a component does on its way out.
class CountingAudio final : public Audio {
 public:
  // Handles count up from 0 and are not reused. No clock ends a voice here, so one leaves the live
  // list only through Stop.
  int Play(const AudioClipPtr& clip, float, bool) override {
    if (!clip) return -1;
    live.push_back(next);
    return next++;
  }
  void Stop(int voice) override { std::erase(live, voice); }
  bool IsPlaying(int voice) const override { return std::find(live.begin(), live.end(), voice) != live.end(); }
  void SetVoiceVolume(int, float) override {}
  bool hasDevice() const override { return false; }
  std::vector<int> live;
  int next = 0;
};

TEST(AudioSourceLifetimeTest, DisablingDeactivatingOrDestroyingStopsTheSound) {
  Engine engine;
  auto& audio = engine.AddService<Audio>(std::make_unique<CountingAudio>());
  auto* counting = static_cast<CountingAudio*>(&audio);
  auto make = [&] {
    auto* s = engine.activeScene().CreateGameObject("Speaker")->AddComponent<AudioSource>();
    s->clip = audio.Clip("crowd");
    s->loop = true;
    s->Play();
    return s;
  };
  // Four voices start in turn, 0 to 3. The first three each lose their source in a different way,
  // so only voice 3 should remain.
  make()->SetEnabled(false);
  make()->gameObject()->SetActive(false);
  AudioSource* destroyed = make();
  engine.activeScene().Destroy(destroyed->gameObject());
  AudioSource* kept = make();
  // The count is read after a full frame, so a stop may come at once or during that frame.
  engine.Frame(1.0 / 60.0);
  EXPECT_EQ(counting->live.size(), 1u);
  EXPECT_TRUE(kept->isPlaying());
}

TEST(AudioSourceWithoutServiceTest, DoesNothingQuietly) {
  // No Audio service is added to this engine, so the component finds none when asked to play.
  Engine engine;
  auto* s = engine.activeScene().CreateGameObject("Speaker")->AddComponent<AudioSource>();
  s->Play();
  s->SetVolume(0.3f);
  EXPECT_FALSE(s->isPlaying());
  // The volume is kept on the component itself, even with nothing to apply it to.
  EXPECT_FLOAT_EQ(s->volume, 0.3f);
}

}  // namespace
