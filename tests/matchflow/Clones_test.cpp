// One clone test per match-flow component (see match/CloneKit.h).

#include <gtest/gtest.h>

#include "clubs/LineUpInGame.h"
#include "engine/anim/Animator.h"
#include "engine/render/Light.h"
#include "engine/ui/Text.h"
#include "match/CloneKit.h"
#include "matchflow/CamZoom.h"
#include "matchflow/CameraMove.h"
#include "matchflow/PausM.h"
#include "matchflow/Recorder.h"
#include "matchflow/Replayer.h"
#include "matchflow/Minimap.h"
#include "matchflow/QCfull.h"
#include "matchflow/RewardAd.h"
#include "matchflow/SelectTeam.h"
#include "matchflow/ShowFist.h"
#include "matchflow/Timee.h"
#include "matchflow/bannerEff.h"
#include "scenes/MatchHud.h"

namespace {

using clonetest::CloneCheck;
using clonetest::Places;

// Returns the component already on the object and adds one only when there is none. Fields filled
// from the same place therefore share one component, and it is the one the checks find again with
// GetComponent; adding blindly could leave two of a type on one object.
template <class C>
C* On(eng::GameObject* g) {
  C* c = g->GetComponent<C>();
  return c ? c : g->AddComponent<C>();
}

// The first function fills a PausM, the second states what its copy must hold. A new field needs a
// line in both. The value filled in must differ from the field's default, or a copy that missed it
// would still pass. References are compared with the Places handed to the check, so it never
// relies on what the fill function was given.
TEST(Clone, PausM) {
  CloneCheck<PausM>().Run(
      [](PausM& m, Places p) {
        // The numbers are chosen to be told apart when several are folded into one expected sum
        // further down.
        m.match = On<MatchMa>(p.outside), m.TimeOfGame = 80, m.RealTime = 4, m.tile = 20, m.timer = 12, m.giay = 30;
        m.BuGio = 3, m.timeOver = 93, m.stopTimee = true, m.po = 5, m.po1 = 2;
        m.HienThiGio = On<eng::Text>(p.inside), m.AddTime = On<eng::Text>(p.inside);
        m.HienThiPen = p.inside, m.buttonPau = p.inside, m.PauseM = p.outside;
        m.GiaiDau = "Cup", m.GocPP = p.inside, m.Headd = p.outside, m.Midd = p.inside, m.Possesion = p.outside;
        // The two lists differ in length and content, so a copy that mixed up the sides would
        // fail.
        m.pen1 = {1, 0, 1}, m.pen2 = {0, 1}, m.LuotPen1 = 3, m.LuotPen2 = 2;
        m.baoCao = p.inside, m.baoCaoThe = p.outside, m.baoCaoG = p.outside, m.baoCaoThay = p.inside;
        m.GhiBan = true, m.xemGoal = p.outside, m.camm = On<CameraMove>(p.outside);
        m.buttonReP = p.inside, m.Trankhac = p.outside, m.xemQC = p.inside, m.EndM = p.outside;
        m.xemL = p.inside, m.settingMenu = p.outside, m.camDis = p.inside, m.lightB = p.outside, m.audiSlide = p.inside;
        // The light shares its object with the MatchMa and the CameraMove; that works because On
        // looks up by type.
        m.fieldView = 33, m.intens = 8, m.volume = 6, m.AnhSang = On<eng::Light>(p.outside);
      },
      [](const PausM& m, Places p) {
        EXPECT_EQ(m.match.get(), p.outside->GetComponent<MatchMa>());
        // Folds three fields into one number: 80 + 4 × 1000 + 20 × 10000 = 204080. If RealTime
        // were lost, the sum would be 200080 and the failure would point to the thousands.
        EXPECT_EQ(m.TimeOfGame + m.RealTime * 1000 + m.tile * 10000, 80 + 4000 + 200000);
        // 12 × 100 + 30 = 1230, so the minute and the second part stay readable in a failure.
        EXPECT_EQ(m.timer * 100 + m.giay, 1230);
        EXPECT_EQ(m.BuGio, 3);
        EXPECT_EQ(m.timeOver, 93);
        EXPECT_TRUE(m.stopTimee);
        EXPECT_EQ(m.po * 10 + m.po1, 52);
        EXPECT_EQ(m.HienThiGio.get(), p.inside->GetComponent<eng::Text>());
        EXPECT_EQ(m.AddTime.get(), p.inside->GetComponent<eng::Text>());
        EXPECT_EQ(m.HienThiPen.get(), p.inside);
        EXPECT_EQ(m.buttonPau.get(), p.inside);
        EXPECT_EQ(m.PauseM.get(), p.outside);
        EXPECT_EQ(m.GiaiDau, "Cup");
        EXPECT_EQ(m.GocPP.get(), p.inside);
        EXPECT_EQ(m.Headd.get(), p.outside);
        EXPECT_EQ(m.Midd.get(), p.inside);
        EXPECT_EQ(m.Possesion.get(), p.outside);
        EXPECT_EQ(m.pen1, (std::vector<int>{1, 0, 1}));
        EXPECT_EQ(m.pen2, (std::vector<int>{0, 1}));
        // 3 × 10 + 2 = 32; swapped counters would give 23.
        EXPECT_EQ(m.LuotPen1 * 10 + m.LuotPen2, 32);
        EXPECT_EQ(m.baoCao.get(), p.inside);
        EXPECT_EQ(m.baoCaoThe.get(), p.outside);
        EXPECT_EQ(m.baoCaoG.get(), p.outside);
        EXPECT_EQ(m.baoCaoThay.get(), p.inside);
        EXPECT_TRUE(m.GhiBan);
        EXPECT_EQ(m.xemGoal.get(), p.outside);
        EXPECT_EQ(m.camm.get(), p.outside->GetComponent<CameraMove>());
        EXPECT_EQ(m.buttonReP.get(), p.inside);
        EXPECT_EQ(m.Trankhac.get(), p.outside);
        EXPECT_EQ(m.xemQC.get(), p.inside);
        EXPECT_EQ(m.EndM.get(), p.outside);
        EXPECT_EQ(m.xemL.get(), p.inside);
        EXPECT_EQ(m.settingMenu.get(), p.outside);
        EXPECT_EQ(m.camDis.get(), p.inside);
        EXPECT_EQ(m.lightB.get(), p.outside);
        EXPECT_EQ(m.audiSlide.get(), p.inside);
        // 33 × 100 + 8 × 10 + 6 = 3386, with one decimal place each for intens and volume.
        EXPECT_EQ(m.fieldView * 100 + m.intens * 10 + m.volume, 3386);
        EXPECT_EQ(m.AnhSang.get(), p.outside->GetComponent<eng::Light>());
      });
}

// Two small HUD components are checked together: one holds a list of watched objects, the other a
// single reference to the flow.
TEST(Clone, TheMatchScreensHelpers) {
  CloneCheck<scenes::ShownWhileAny>().Run(
      [](scenes::ShownWhileAny& c, Places p) { c.watched = {p.inside, p.outside}; },
      [](const scenes::ShownWhileAny& c, Places p) {
        // The size is asserted, not merely expected, because the lines after it index the list and
        // must not run on a shorter one.
        ASSERT_EQ(c.watched.size(), 2u);
        EXPECT_EQ(c.watched[0].get(), p.inside);
        EXPECT_EQ(c.watched[1].get(), p.outside);
      });
  CloneCheck<scenes::PeriodTitle>().Run([](scenes::PeriodTitle& c, Places p) { c.flow = On<PausM>(p.outside); },
                                        [](const scenes::PeriodTitle& c, Places p) {
                                          // The reference is to a component, so the check goes
                                          // through the object to its PausM instead of comparing
                                          // objects.
                                          EXPECT_EQ(c.flow.get(), p.outside->GetComponent<PausM>());
                                        });
}

TEST(Clone, ReplayerAndRecorder) {
  CloneCheck<Replayer>().Run(
      [](Replayer& r, Places p) {
        r.record = r.play = true;
        // One recorder sits inside and one outside, so the list covers both kinds of reference,
        // and the order in which they come out is checked too.
        r.Playerr = {On<Recorder>(p.inside), On<Recorder>(p.outside)};
      },
      [](const Replayer& r, Places p) {
        // Both flags were set to true, so one combined check is enough: losing either makes it
        // false.
        EXPECT_TRUE(r.record && r.play);
        ASSERT_EQ(r.Playerr.size(), 2u);
        EXPECT_EQ(r.Playerr[0].get(), p.inside->GetComponent<Recorder>());
        EXPECT_EQ(r.Playerr[1].get(), p.outside->GetComponent<Recorder>());
      });
}

// Numbers, flags, vectors, a list and references are all set, since the camera carries both
// authored settings and the state of a running view, such as run1, offSe and os.
TEST(Clone, CameraMove) {
  CloneCheck<CameraMove>().Run(
      [](CameraMove& c, Places p) {
        c.Player = p.inside->transform(), c.distance = 13, c.height = 5, c.heightDamping = 2, c.xlook = 3;
        c.zlook = 1, c.ghiB = true, c.distanceToBall = 30, c.matchh = On<MatchMa>(p.outside);
        c.team1 = On<ATeam>(p.outside), c.run1 = true, c.xOff = 4, c.zOff = 6, c.offset = {1, 2, 3};
        c.smoothSpeed = 0.5f, c.runX = true, c.offSe = {4, 5, 6}, c.offSmoth = {{7, 8, 9}}, c.os = 2;
      },
      [](const CameraMove& c, Places p) {
        EXPECT_EQ(c.Player.get(), p.inside->transform());
        // 13 + 5 × 10 + 2 × 100 + 3 × 1000 + 1 × 10000 = 13263. The weights differ, so a field
        // that fell back to 0 changes the sum by its own share: without height it would be 13213.
        EXPECT_EQ(c.distance + c.height * 10 + c.heightDamping * 100 + c.xlook * 1000 + c.zlook * 10000, 13263);
        EXPECT_TRUE(c.ghiB && c.run1 && c.runX);
        EXPECT_EQ(c.distanceToBall, 30);
        EXPECT_EQ(c.matchh.get(), p.outside->GetComponent<MatchMa>());
        EXPECT_EQ(c.team1.get(), p.outside->GetComponent<ATeam>());
        // 4 × 10 + 6 = 46; exchanged offsets would give 64.
        EXPECT_EQ(c.xOff * 10 + c.zOff, 46);
        EXPECT_EQ(c.offset, eng::Vector3(1, 2, 3));
        EXPECT_EQ(c.smoothSpeed, 0.5f);
        EXPECT_EQ(c.offSe, eng::Vector3(4, 5, 6));
        ASSERT_EQ(c.offSmoth.size(), 1u);
        EXPECT_EQ(c.offSmoth[0], eng::Vector3(7, 8, 9));
        EXPECT_EQ(c.os, 2);
      });
}

TEST(Clone, CamZoom) {
  CloneCheck<CamZoom>().Run(
      [](CamZoom& z, Places p) {
        z.Cam = On<eng::Camera>(p.outside), z.targett = p.inside, z.smoothSpeed = 0.3f, z.XYY = 0.4f;
        z.isChup = true, z.Controll = p.inside;
      },
      [](const CamZoom& z, Places p) {
        EXPECT_EQ(z.Cam.get(), p.outside->GetComponent<eng::Camera>());
        EXPECT_EQ(z.targett.get(), p.inside);
        // Exact comparison is right because the value is copied and not calculated. The f suffix
        // matters: 0.3 as a double is not equal to the float 0.3f, and the check would fail.
        EXPECT_EQ(z.smoothSpeed, 0.3f);
        EXPECT_EQ(z.XYY, 0.4f);
        EXPECT_TRUE(z.isChup);
        EXPECT_EQ(z.Controll.get(), p.inside);
      });
}

TEST(Clone, SelectTeam) {
  CloneCheck<SelectTeam>().Run(
      [](SelectTeam& s, Places p) {
        // The five numbers are the digits 1 to 5 for the sum below. cup repeats the value 2 and is
        // therefore checked on its own.
        s.doi1 = 1, s.doi2 = 2, s.knockout = 3, s.final = 4, s.test = 5, s.cup = 2, s.gd = "Cup", s.AllT = p.outside;
        s.BucGiai = p.inside, s.Trophies = {p.inside, p.outside}, s.Home = {1, 2}, s.Away = {3}, s.listTiso = "1-0";
      },
      [](const SelectTeam& s, Places p) {
        // Each field takes one decimal place, so 12345 names the field that went wrong by its
        // digit: a lost knockout reads 12045.
        EXPECT_EQ(s.doi1 * 10000 + s.doi2 * 1000 + s.knockout * 100 + s.final * 10 + s.test, 12345);
        EXPECT_EQ(s.cup, 2);
        EXPECT_EQ(s.gd, "Cup");
        EXPECT_EQ(s.AllT.get(), p.outside);
        EXPECT_EQ(s.BucGiai.get(), p.inside);
        ASSERT_EQ(s.Trophies.size(), 2u);
        EXPECT_EQ(s.Trophies[0].get(), p.inside);
        EXPECT_EQ(s.Home, (std::vector<int>{1, 2}));
        EXPECT_EQ(s.Away, (std::vector<int>{3}));
        EXPECT_EQ(s.listTiso, "1-0");
      });
}

TEST(Clone, LineUpInGame) {
  CloneCheck<LineUpInGame>().Run(
      [](LineUpInGame& l, Places p) {
        l.Team = p.outside, l.buttonExtra = p.inside, l.Linee = p.inside, l.DoiHStr = {"4-4-2", "4-2-4"};
        // DoiH is filled with two empty references. There is no object to compare, so what the
        // check can show for this list is that its length of two survives.
        l.Clubb = p.inside, l.LineU = p.outside, l.Forma = p.inside, l.DoiH = {nullptr, nullptr};
        l.CaT = {p.inside, p.outside}, l.Role = {p.outside};
      },
      [](const LineUpInGame& l, Places p) {
        EXPECT_EQ(l.Team.get(), p.outside);
        EXPECT_EQ(l.buttonExtra.get(), p.inside);
        EXPECT_EQ(l.Linee.get(), p.inside);
        EXPECT_EQ(l.DoiHStr, (std::vector<std::string>{"4-4-2", "4-2-4"}));
        EXPECT_EQ(l.Clubb.get(), p.inside);
        EXPECT_EQ(l.LineU.get(), p.outside);
        EXPECT_EQ(l.Forma.get(), p.inside);
        EXPECT_EQ(l.DoiH.size(), 2u);
        ASSERT_EQ(l.CaT.size(), 2u);
        // The second entry is the one looked at, as it is the outside object of the pair.
        EXPECT_EQ(l.CaT[1].get(), p.outside);
        ASSERT_EQ(l.Role.size(), 1u);
        EXPECT_EQ(l.Role[0].get(), p.outside);
      });
}

// A substitute is a copy of a player object: his recorder keeps its
// authored parts (the model's animator, the turning part) as his own.
TEST(Clone, Recorder) {
  CloneCheck<Recorder>().Run(
      [](Recorder& r, Places p) {
        // The animator and the turning part are placed inside and the replayer outside, matching
        // the split between a player's own parts and the one replayer he reports to.
        r.re = On<Replayer>(p.outside), r.animsyon = On<eng::Animator>(p.inside), r.Rotati = p.inside;
        r.max_frame = 100, r.index = 7, r.dungGame = true, r.tenAnim = "run", r.Velc = {1, 2, 3};
      },
      [](const Recorder& r, Places p) {
        EXPECT_EQ(r.re.get(), p.outside->GetComponent<Replayer>());
        EXPECT_EQ(r.animsyon.get(), p.inside->GetComponent<eng::Animator>());
        EXPECT_EQ(r.Rotati.get(), p.inside);
        // 100 × 100 + 7 = 10007, which keeps the limit and the current index apart.
        EXPECT_EQ(r.max_frame * 100 + r.index, 10007);
        EXPECT_TRUE(r.dungGame);
        EXPECT_EQ(r.tenAnim, "run");
        EXPECT_EQ(r.Velc, eng::Vector3(1, 2, 3));
        EXPECT_EQ(r.sampleCount(), 0) << "samples are the object's own";
      });
}

TEST(Clone, ShowFistAndMinimap) {
  // Inside and outside are crossed between the two pairs: Hom and dd2 share one place, Awa and dd1
  // the other. Swapping Hom with Awa, or Hom with dd1, would therefore show.
  CloneCheck<ShowFist>().Run(
      [](ShowFist& s, Places p) { s.Hom = p.inside, s.Awa = p.outside, s.dd1 = p.outside, s.dd2 = p.inside; },
      [](const ShowFist& s, Places p) {
        EXPECT_EQ(s.Hom.get(), p.inside);
        EXPECT_EQ(s.Awa.get(), p.outside);
        EXPECT_EQ(s.dd1.get(), p.outside);
        EXPECT_EQ(s.dd2.get(), p.inside);
      });
  CloneCheck<Minimap>().Run(
      [](Minimap& m, Places p) {
        // The two ATeam components must sit on different objects. On would hand back the same one
        // for a single place, and a mix-up of team1 and team2 could not be seen.
        m.match = On<MatchMa>(p.outside), m.team1 = On<ATeam>(p.inside), m.team2 = On<ATeam>(p.outside);
        m.Plmini = p.inside, m.Bmini = p.outside, m.Breal = p.outside, m.t1 = p.inside, m.t2 = p.outside, m.scalee = 4;
      },
      [](const Minimap& m, Places p) {
        EXPECT_EQ(m.match.get(), p.outside->GetComponent<MatchMa>());
        EXPECT_EQ(m.team1.get(), p.inside->GetComponent<ATeam>());
        EXPECT_EQ(m.team2.get(), p.outside->GetComponent<ATeam>());
        EXPECT_EQ(m.Plmini.get(), p.inside);
        EXPECT_EQ(m.Bmini.get(), p.outside);
        EXPECT_EQ(m.Breal.get(), p.outside);
        EXPECT_EQ(m.t1.get(), p.inside);
        EXPECT_EQ(m.t2.get(), p.outside);
        EXPECT_EQ(m.scalee, 4);
      });
}

TEST(Clone, BoardsAdsAndSpeed) {
  // This component is filled without references, so the Places argument stays unnamed. The sum is
  // 0.5 × 10 + 2 = 7.
  CloneCheck<bannerEff>().Run([](bannerEff& b, Places) { b.scrollX = 0.5f, b.OffesetX = 2, b.chay = true; },
                              [](const bannerEff& b, Places) {
                                EXPECT_EQ(b.scrollX * 10 + b.OffesetX, 7);
                                EXPECT_TRUE(b.chay);
                              });
  CloneCheck<QCfull>().Run(
      [](QCfull& q, Places) { q.interstitial = "unit", q.AndroId_Id = "a", q.IOS_id = "i", q.testMode = true; },
      [](const QCfull& q, Places) {
        // The three strings are joined in a fixed order, so a lost or exchanged one changes
        // "unitai".
        EXPECT_EQ(q.interstitial + q.AndroId_Id + q.IOS_id, "unitai");
        EXPECT_TRUE(q.testMode);
      });
  CloneCheck<RewardAd>().Run(
      [](RewardAd& r, Places p) { r.AndroId_Id = "a", r.IOS_id = "i", r.testMode = true, r.gol = On<Gold>(p.outside); },
      [](const RewardAd& r, Places p) {
        EXPECT_EQ(r.AndroId_Id + r.IOS_id, "ai");
        EXPECT_TRUE(r.testMode);
        // The reference to the Gold component is the one part here that depends on a place.
        EXPECT_EQ(r.gol.get(), p.outside->GetComponent<Gold>());
      });
  // 0.25 is a power of two and exact as a float, so equality holds without a tolerance.
  CloneCheck<Timee>().Run([](Timee& t, Places) { t.t = 0.25f; }, [](const Timee& t, Places) { EXPECT_EQ(t.t, 0.25f); });
}

}  // namespace
