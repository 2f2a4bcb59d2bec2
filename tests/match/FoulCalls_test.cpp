// Fouls and offsides on the match as built (sides, set-ups, banners and the
// sound object): what is heard and shown, in order, and what follows.
//
// A journal stands in for the sound service: each sound played is written
// down with what the two banners show at that moment, so the order of the
// reports and the sounds inside one call can be read back.

#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "RestartFixture.h"
#include "common/PitchFrame.h"
#include "engine/audio/Audio.h"
#include "engine/audio/AudioSource.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/render/TextMesh.h"
#include "engine/ui/Text.h"
#include "match/MatchSounds.h"
#include "matchflow/HudWidgets.h"

namespace {

using restarttest::Ground;
using restarttest::Pitch;

struct Heard {
  std::string sound;
  std::string report;  // the text banner, "" while hidden
  std::string card;    // the card banner's name, "" while hidden
};

// Plays nothing; writes every sound down with the banners of the moment.
class Journal final : public eng::Audio {
 public:
  int Play(const eng::AudioClipPtr& clip, float, bool) override {
    const auto it = names.find(clip.get());
    heard.push_back({it == names.end() ? "?" : it->second, {}, {}});
    if (look) look(heard.back());
    return -1;
  }
  void Stop(int) override {}
  bool IsPlaying(int) const override { return false; }
  void SetVoiceVolume(int, float) override {}
  bool hasDevice() const override { return false; }

  std::map<const eng::AudioClip*, std::string> names;
  std::function<void(Heard&)> look;
  std::vector<Heard> heard;
};

class Calls : public ::testing::Test {
 protected:
  void SetUp() override {
    auto owned = std::make_unique<Journal>();
    journal = owned.get();
    p.engine.AddService<eng::Audio>(std::move(owned));
    p.Ready(/*watch=*/false);  // the user plays side A, which attacks +x
    // Each sound its own clip, so the journal can tell them apart.
    eng::GameObject* sounds = p.scene().FindWithTag(MatchTags::kAudio);
    ASSERT_NE(sounds, nullptr);
    const std::string whistle = eng::Audio::SoundsFolder() + "/whistle.wav";
    const struct {
      MatchSounds::Sound s;
      const char* name;
    } named[] = {{MatchSounds::kFoulWhistle, "whistle"}, {MatchSounds::kPenalty, "penalty call"},
                 {MatchSounds::kFreeKick, "free-kick call"}, {MatchSounds::kOffside, "offside call"}};
    for (const auto& n : named) {
      eng::GameObject* holder = sounds->child(n.s.child);
      if (n.s.sub >= 0) holder = holder->child(n.s.sub);
      auto* source = holder->GetComponent<eng::AudioSource>();
      source->clip = eng::AudioClip::Load(whistle);
      ASSERT_TRUE(source->clip);
      journal->names[source->clip.get()] = n.name;
    }
    PausM& flow = p.pause();
    journal->look = [&flow](Heard& h) {
      if (flow.baoCao->activeSelf()) h.report = flow.baoCao->child(0)->GetComponent<eng::Text>()->text;
      if (flow.baoCaoThe->activeSelf()) h.card = flow.baoCaoThe->child(1)->GetComponent<eng::Text>()->text;
    };
    p.match().isStart = true;
  }

  // Side A's number `i` at `at` with the ball, the ball in play.
  PlaA* Carrier(int i, eng::Vector3 at) {
    eng::GameObject* carrier = p.a().CauThu[static_cast<size_t>(i)].get();
    carrier->transform()->SetPosition(at);
    p.ball().parentt = carrier->GetComponent<PlaA>()->Hold->child(0);
    p.match().isPlay = true;
    // Nobody is judged offside against the lines of the kick-off layout.
    p.a().xOff = p.b().xOff = 0;
    p.RunFrames(3);
    EXPECT_EQ(p.ball().Bo.get(), carrier);
    return carrier->GetComponent<PlaA>();
  }
  // Side B's number `i` slides into `target` from 0.5 behind him (his −z
  // side, away from the ball at his +z); every draw is `draw`.
  PlaA* SlideInto(PlaA* target, int i, double draw) {
    PlaA* tackler = p.player(p.b(), i);
    for (int k = 0; k < 200; ++k) p.engine.random().Script({draw});
    // Put there in the frame he slides: both would move off by the next.
    for (PlaA* who : {tackler, target}) who->mybody->SetVelocity({0, 0, 0});
    tackler->transform()->SetPosition(target->transform()->position() - eng::Vector3{0, 0, 0.5f});
    tackler->PlaCon->transform()->SetLocalEulerAngles({0, 0, 0});
    tackler->TacBong();
    for (int f = 0; f < 30 && !target->hurt; ++f) p.RunFrames(1);
    p.engine.random().ClearScript();
    EXPECT_TRUE(target->hurt);
    return tackler;
  }
  std::string Text() { return p.pause().baoCao->child(0)->GetComponent<eng::Text>()->text; }

  Pitch p;
  Journal* journal = nullptr;
};

TEST_F(Calls, AFoulInTheAreaIsReportedThenWhistledThenCalledAPenaltyAndTheRedCardsManLeavesAtTheRestart) {
  PlaA* fouled = Carrier(7, {13.0f, 0, 2.0f});
  PlaA* tackler = p.player(p.b(), 3);
  ChiSo& card = *tackler->GetComponent<ChiSo>();
  card.theVang = 1;  // booked earlier
  TeamLineUp& lineupB = *p.b().GetComponent<TeamLineUp>();
  SlideInto(fouled, 3, 2);

  ASSERT_EQ(journal->heard.size(), 2u);
  EXPECT_EQ(journal->heard[0].sound, "whistle");
  EXPECT_EQ(journal->heard[0].report, "FOUL") << "the foul is reported before the whistle";
  EXPECT_EQ(journal->heard[0].card, card.ten) << "the card before the foul";
  EXPECT_EQ(journal->heard[1].sound, "penalty call");
  EXPECT_EQ(journal->heard[1].report, "PENALTY") << "replacing FOUL in the same frame";
  EXPECT_EQ(p.pause().baoCaoThe->child(0)->GetComponent<eng::Image>()->color, HudWidgets::kRedCard);
  EXPECT_EQ(card.theVang, 2);
  EXPECT_EQ(lineupB.ctbd, 1);
  ASSERT_EQ(lineupB.cauthuRed.size(), 1u);
  EXPECT_TRUE(p.match().PenK);
  EXPECT_FALSE(p.match().FreeKick);
  EXPECT_TRUE(p.a().GetFoul);

  // 2 s: the restart's first step takes him off; the side plays one short.
  p.RunSeconds(1.9f);
  EXPECT_TRUE(tackler->gameObject()->activeSelf()) << "he plays on until the restart";
  p.RunSeconds(0.15f);
  EXPECT_FALSE(tackler->gameObject()->activeSelf());
  EXPECT_TRUE(lineupB.cauthuRed.empty());
  EXPECT_EQ(p.b().CauThu[3].get(), tackler->gameObject()) << "he keeps his place in the list";
  // 0.2 s later: the ball on side A's penalty spot, the kicker beside it.
  p.RunSeconds(0.25f);
  EXPECT_LT(Ground(p.ballAt(), p.a().PenIN->transform()->position()), 1e-3f);
  EXPECT_FALSE(fouled->hurt) << "the set-up ended his hurt state";
}

TEST_F(Calls, AFoulElsewhereIsAFreeKickAndABookingColoursTheName) {
  PlaA* fouled = Carrier(5, {2.0f, 0, -3.0f});
  PlaA* tackler = SlideInto(fouled, 6, 2);
  ChiSo& card = *tackler->GetComponent<ChiSo>();
  ASSERT_EQ(journal->heard.size(), 2u);
  EXPECT_EQ(journal->heard[0].sound, "whistle");
  EXPECT_EQ(journal->heard[0].report, "FOUL");
  EXPECT_EQ(journal->heard[0].card, card.ten);
  EXPECT_EQ(journal->heard[1].sound, "free-kick call");
  EXPECT_EQ(journal->heard[1].report, "FOUL");
  EXPECT_EQ(p.pause().baoCaoThe->child(0)->GetComponent<eng::Image>()->color, HudWidgets::kYellowCard);
  // Both banners show at once, and both read: neither covers the other.
  ASSERT_TRUE(p.pause().baoCao->activeSelf() && p.pause().baoCaoThe->activeSelf());
  const eng::Rect text = p.pause().baoCao->GetComponent<eng::RectTransform>()->screenRect();
  const eng::Rect banner = p.pause().baoCaoThe->GetComponent<eng::RectTransform>()->screenRect();
  EXPECT_TRUE(text.yMax() <= banner.yMin() || banner.yMax() <= text.yMin()) << "the card banner covers the foul's";
  EXPECT_EQ(card.theVang, 1);
  EXPECT_EQ(card.Tenn->GetComponent<eng::TextMesh>()->color, eng::Color::yellow());
  EXPECT_TRUE(p.match().FreeKick);
  EXPECT_FALSE(p.match().PenK);
  EXPECT_LT(Ground(p.a().FreeIn->transform()->position(), fouled->transform()->position()), 0.1f);
  p.RunSeconds(2.3f);
  EXPECT_TRUE(tackler->gameObject()->activeSelf()) << "a booked player stays on";
  EXPECT_LT(Ground(p.ballAt(), p.a().FreeIn->transform()->position()), 1e-3f) << "the free kick is set up";
}

TEST_F(Calls, AnOffsideIsWhistledFirstThenReportedAndNeverAPenalty) {
  PlaA* forward = Carrier(9, {14.0f, 0, 1.0f});
  const eng::Vector3 at = forward->transform()->position();  // in side B's area
  forward->BiOffside(at);
  ASSERT_EQ(journal->heard.size(), 2u);
  EXPECT_EQ(journal->heard[0].sound, "whistle");
  EXPECT_NE(journal->heard[0].report, "OFFSIDE") << "the whistle before the report";
  EXPECT_EQ(journal->heard[1].sound, "offside call");
  EXPECT_EQ(journal->heard[1].report, "OFFSIDE");
  EXPECT_EQ(Text(), "OFFSIDE");
  EXPECT_TRUE(p.b().GetFoul);
  EXPECT_TRUE(p.match().FreeKick);
  EXPECT_FALSE(p.match().PenK);
  p.RunSeconds(2.3f);
  EXPECT_LT(Ground(p.ballAt(), at), 1e-3f) << "side B's free kick where he took the ball, in its own area";
}

}  // namespace
