// One clone test per match component (see CloneKit.h): every authored field
// reaches the clone, references inside the copy are remapped, working state
// starts afresh.

#include <gtest/gtest.h>

#include "CloneKit.h"
#include "engine/audio/AudioSource.h"
#include "engine/physics/SphereCollider.h"
#include "match/ATeam.h"
#include "match/Bongg.h"
#include "match/Controll.h"
#include "match/FootShot.h"
#include "match/GKA.h"
#include "match/GkShoot.h"
#include "match/Heading.h"
#include "match/LuoiBall.h"
#include "match/MatchMa.h"
#include "match/PlaA.h"
#include "match/TrongTai.h"
#include "match/getBall.h"

namespace {

using clonetest::CloneCheck;
using clonetest::Places;
using eng::GameObject;

// The component of type C on the place, added on first use.
template <class C>
C* On(GameObject* g) {
  // Returning the component already on the place keeps one C per place, so the checks' plain
  // GetComponent<C>() finds the very one the template was given. Filling happens before the copy
  // is made, so a component added to the inside child is copied along with that child.
  C* c = g->GetComponent<C>();
  return c ? c : g->AddComponent<C>();
}

// Inside and outside alternate from one reference to the next, so a field that received its
// neighbour's value fails just as a field that was not copied does.
TEST(Clone, MatchMa) {
  CloneCheck<MatchMa>().Run(
      [](MatchMa& m, Places p) {
        m.cen = p.inside, m.zt = p.outside, m.zd = p.inside, m.checkKik = p.outside;
        // callA and callB are written false where the other flags are written true: a test value
        // has to differ from the field's default, or a field the copy dropped would read the same
        // and pass unnoticed.
        m.callA = false, m.callB = false, m.team1 = p.outside, m.team2 = p.inside;
        m.goal1 = 1, m.goal2 = 2, m.goalPen1 = 3, m.goalPen2 = 4, m.CameraM = p.inside, m.KD = p.outside;
        m.bong = p.inside, m.trongT = p.outside, m.trongTR = p.inside, m.trongTL = p.outside;
        m.tt = p.inside, m.ttR = p.outside, m.ttL = p.inside, m.gp = p.outside, m.GK2 = p.inside;
        m.isStart = m.isPlay = m.ThrowN = m.CornerIn = m.GoalKick = m.FreeKick = m.PenK = true;
        m.SutLuanLuu = m.isEnd = m.isTest = m.isKnockOUT = m.isFinal = true;
      },
      [](const MatchMa& m, Places p) {
        EXPECT_EQ(m.cen.get(), p.inside);
        EXPECT_EQ(m.zt.get(), p.outside);
        EXPECT_EQ(m.zd.get(), p.inside);
        EXPECT_EQ(m.checkKik.get(), p.outside);
        EXPECT_FALSE(m.callA);
        EXPECT_FALSE(m.callB);
        EXPECT_EQ(m.team1.get(), p.outside);
        EXPECT_EQ(m.team2.get(), p.inside);
        // The four scores share one check, each in its own decimal place: 1 * 1000 + 2 * 100 + 3 *
        // 10 + 4 = 1234. Had goal1 and goal2 changed places the sum would be 2134, so a swap is
        // caught as well as a loss.
        EXPECT_EQ(m.goal1 * 1000 + m.goal2 * 100 + m.goalPen1 * 10 + m.goalPen2, 1234);
        EXPECT_EQ(m.CameraM.get(), p.inside);
        EXPECT_EQ(m.KD.get(), p.outside);
        EXPECT_EQ(m.bong.get(), p.inside);
        EXPECT_EQ(m.trongT.get(), p.outside);
        EXPECT_EQ(m.trongTR.get(), p.inside);
        EXPECT_EQ(m.trongTL.get(), p.outside);
        EXPECT_EQ(m.tt.get(), p.inside);
        EXPECT_EQ(m.ttR.get(), p.outside);
        EXPECT_EQ(m.ttL.get(), p.inside);
        EXPECT_EQ(m.gp.get(), p.outside);
        EXPECT_EQ(m.GK2.get(), p.inside);
        // A flag that the copy loses falls back to its default and fails here. The failure does
        // not say which one, so look through the twelve in the order listed.
        for (bool f : {m.isStart, m.isPlay, m.ThrowN, m.CornerIn, m.GoalKick, m.FreeKick, m.PenK, m.SutLuanLuu,
                       m.isEnd, m.isTest, m.isKnockOUT, m.isFinal})
          EXPECT_TRUE(f);
      });
}

// Besides plain references this component carries a list of references and a reference to another
// component, and each kind has to be copied and remapped in its own way.
TEST(Clone, ATeam) {
  CloneCheck<ATeam>().Run(
      [](ATeam& t, Places p) {
        t.AI = t.Autom = t.TA = t.TGK = t.GetFoul = t.ConB = t.BenTrai = t.KickOf = t.DcTim = t.DcTimGN = true;
        t.Bong = p.inside, t.Formatt = p.outside, t.Control = p.inside, t.CauDK = p.outside;
        // Ten slots point outside and slot 4 inside, so remapping has to be decided element by
        // element. A list copied as one block would leave slot 4 on the template's child.
        t.CauThu.assign(11, eng::Ref<GameObject>(p.outside));
        t.CauThu[4] = p.inside;
        // The reference is to a component, not to its object. It sits on the outside root, which
        // is not copied, so the clone must name the same MatchMa as the template.
        t.match = On<MatchMa>(p.outside);
        t.LineFree = p.inside, t.CameraM = p.outside, t.YouGoal = p.inside, t.MyGoal = p.outside;
        t.throwIn = p.inside, t.cornerIn = p.outside, t.PenIN = p.inside, t.FreeIn = p.outside, t.OffS = p.inside;
        // 1.5 and -4.25 are exact in binary floating point, so the checks can ask for equality
        // without a tolerance.
        t.Celeb = p.outside, t.goalF = 3, t.goalA = 2, t.tKoBong = 1.5f, t.xOff = -4.25f;
      },
      [](const ATeam& t, Places p) {
        for (bool f : {t.AI, t.Autom, t.TA, t.TGK, t.GetFoul, t.ConB, t.BenTrai, t.KickOf, t.DcTim, t.DcTimGN})
          EXPECT_TRUE(f);
        EXPECT_EQ(t.Bong.get(), p.inside);
        EXPECT_EQ(t.Formatt.get(), p.outside);
        EXPECT_EQ(t.Control.get(), p.inside);
        EXPECT_EQ(t.CauDK.get(), p.outside);
        // The size is a fatal check because the next lines index slots 4 and 5; on a shorter list
        // they would read past its end.
        ASSERT_EQ(t.CauThu.size(), 11u);
        // Slots 4 and 5 are read as a pair: the first must have moved to the clone's child, the
        // second must have stayed on the outside root.
        EXPECT_EQ(t.CauThu[4].get(), p.inside);
        EXPECT_EQ(t.CauThu[5].get(), p.outside);
        EXPECT_EQ(t.match.get(), p.outside->GetComponent<MatchMa>());
        EXPECT_EQ(t.LineFree.get(), p.inside);
        EXPECT_EQ(t.CameraM.get(), p.outside);
        EXPECT_EQ(t.YouGoal.get(), p.inside);
        EXPECT_EQ(t.MyGoal.get(), p.outside);
        EXPECT_EQ(t.throwIn.get(), p.inside);
        EXPECT_EQ(t.cornerIn.get(), p.outside);
        EXPECT_EQ(t.PenIN.get(), p.inside);
        EXPECT_EQ(t.FreeIn.get(), p.outside);
        EXPECT_EQ(t.OffS.get(), p.inside);
        EXPECT_EQ(t.Celeb.get(), p.outside);
        EXPECT_EQ(t.goalF, 3);
        EXPECT_EQ(t.goalA, 2);
        EXPECT_EQ(t.tKoBong, 1.5f);
        EXPECT_EQ(t.xOff, -4.25f);
      });
}

// team1 and team2 have the same type but lie on different sides of the copied hierarchy, so one
// component shows a component reference being remapped and another being left alone.
TEST(Clone, Bongg) {
  CloneCheck<Bongg>().Run(
      [](Bongg& b, Places p) {
        b.parentt = p.inside, b.Bo = p.outside, b.BoTrc = p.inside, b.LastPlayer = p.outside, b.Aro = p.inside;
        b.team1 = On<ATeam>(p.inside), b.team2 = On<ATeam>(p.outside), b.match = On<MatchMa>(p.outside);
        b.InNet = b.KoKick = true;
        b.myAudi = On<eng::AudioSource>(p.inside);
      },
      [](const Bongg& b, Places p) {
        EXPECT_EQ(b.parentt.get(), p.inside);
        EXPECT_EQ(b.Bo.get(), p.outside);
        EXPECT_EQ(b.BoTrc.get(), p.inside);
        EXPECT_EQ(b.LastPlayer.get(), p.outside);
        EXPECT_EQ(b.Aro.get(), p.inside);
        // Here p.inside is the clone's own child, whose ATeam is a copy made with it. A reference
        // still naming the ATeam on the template's child would be a different pointer and fail.
        EXPECT_EQ(b.team1.get(), p.inside->GetComponent<ATeam>());
        EXPECT_EQ(b.team2.get(), p.outside->GetComponent<ATeam>());
        EXPECT_EQ(b.match.get(), p.outside->GetComponent<MatchMa>());
        EXPECT_TRUE(b.InNet && b.KoKick);
        EXPECT_EQ(b.myAudi.get(), p.inside->GetComponent<eng::AudioSource>());
      });
}

// A single inside reference is enough for this component: dropped from the copy it would not name
// a child at all, and copied without remapping it would name the template's child instead of the
// clone's.
TEST(Clone, getBall) {
  CloneCheck<getBall>().Run([](getBall& g, Places p) { g.BoBall = p.inside; },
                            [](const getBall& g, Places p) { EXPECT_EQ(g.BoBall.get(), p.inside); });
}

// The largest field list of the tests here. A new authored field on PlaA needs a line in both
// lambdas: a value other than its default in the first and a check in the second, or its loss in a
// clone goes unseen.
TEST(Clone, PlaA) {
  CloneCheck<PlaA>().Run(
      [](PlaA& a, Places p) {
        a.speed = 1, a.jump = 2, a.tlSpeed = 3, a.spt = 4, a.PlaCon = p.inside, a.Att = p.outside, a.tenDo = p.inside;
        a.AI = a.Autom = a.DDK = a.HaveBall = a.OffSide = true;
        // The body and the animator are placed on the child, so the clone must end up with the
        // child's copied components. Left on the originals, a cloned player would drive the
        // template's body.
        a.mybody = On<eng::Rigidbody>(p.inside), a.myanim = On<eng::Animator>(p.inside);
        a.myconst = On<eng::ConstantForce>(p.outside), a.Go = p.outside, a.Aro = p.inside, a.Shot = p.outside;
        a.Hold = p.inside, a.Heade = p.outside, a.Poin = p.inside, a.isPreShot = a.KoXoay = true;
        a.Forcee = 5, a.ForceMax = 6, a.WaitPass = a.WaitPassL = a.WaitShoot = true, a.spot = p.outside;
        a.spo = p.inside, a.folow = a.DcGetBall = true, a.TatX = 7, a.TatZ = 8, a.Bong = p.outside;
        a.teamTA = On<ATeam>(p.outside), a.NhinBong = a.DangDK = a.hurt = a.stun = a.isTackling = a.BongGan = true;
        // The team-mate list mixes one inside and one outside entry, and the two strings stand for
        // the value types that are neither numbers nor references.
        a.tTackle = 9, a.dp = 10, a.TeamMate = {p.inside, p.outside}, a.team = "TeamB", a.gkk = "GKB";
        a.GapEne = a.KoPass = a.DichToiGan = true, a.doiThu = 0x100, a.Baln = 0x1, a.TeA = 0x100, a.TeB = 0x200;
        a.pointCele = p.inside, a.celeb = a.ghiB = a.chayAM = true, a.CTtoi = {1, 2, 3};
        a.XoayLook = a.XoayChn = a.XoaySut = true, a.rando = 11, a.gocS = 2, a.shotN = true, a.bear = 12;
      },
      [](const PlaA& a, Places p) {
        // Each number has its own decimal place: speed 1 + jump 2 * 10 + tlSpeed 3 * 100 + spt 4 *
        // 1000 = 4321. A wrong digit tells which of the four was lost or exchanged.
        EXPECT_EQ(a.speed + a.jump * 10 + a.tlSpeed * 100 + a.spt * 1000, 4321);
        EXPECT_EQ(a.PlaCon.get(), p.inside);
        EXPECT_EQ(a.Att.get(), p.outside);
        EXPECT_EQ(a.tenDo.get(), p.inside);
        for (bool f : {a.AI, a.Autom, a.DDK, a.HaveBall, a.OffSide, a.isPreShot, a.KoXoay, a.WaitPass, a.WaitPassL,
                       a.WaitShoot, a.folow, a.DcGetBall, a.NhinBong, a.DangDK, a.hurt, a.stun, a.isTackling,
                       a.BongGan, a.GapEne, a.KoPass, a.DichToiGan, a.celeb, a.ghiB, a.chayAM, a.XoayLook,
                       a.XoayChn, a.XoaySut, a.shotN})
          EXPECT_TRUE(f);
        EXPECT_EQ(a.mybody.get(), p.inside->GetComponent<eng::Rigidbody>());
        EXPECT_EQ(a.myanim.get(), p.inside->GetComponent<eng::Animator>());
        EXPECT_EQ(a.myconst.get(), p.outside->GetComponent<eng::ConstantForce>());
        EXPECT_EQ(a.Go.get(), p.outside);
        EXPECT_EQ(a.Aro.get(), p.inside);
        EXPECT_EQ(a.Shot.get(), p.outside);
        EXPECT_EQ(a.Hold.get(), p.inside);
        EXPECT_EQ(a.Heade.get(), p.outside);
        EXPECT_EQ(a.Poin.get(), p.inside);
        // Packed in the same way: 5 * 10 + 6 = 56, whereas the two exchanged would give 65.
        EXPECT_EQ(a.Forcee * 10 + a.ForceMax, 56);
        EXPECT_EQ(a.spot.get(), p.outside);
        EXPECT_EQ(a.spo.get(), p.inside);
        EXPECT_EQ(a.TatX * 10 + a.TatZ, 78);
        EXPECT_EQ(a.Bong.get(), p.outside);
        EXPECT_EQ(a.teamTA.get(), p.outside->GetComponent<ATeam>());
        EXPECT_EQ(a.tTackle, 9);
        EXPECT_EQ(a.dp, 10);
        // The length is settled first because entry 0 is read next. That entry is the inside one,
        // so it shows that references held in a list are remapped too.
        ASSERT_EQ(a.TeamMate.size(), 2u);
        EXPECT_EQ(a.TeamMate[0].get(), p.inside);
        EXPECT_EQ(a.team, "TeamB");
        EXPECT_EQ(a.gkk, "GKB");
        EXPECT_EQ(a.doiThu, 0x100u);
        EXPECT_EQ(a.Baln, 0x1u);
        // 0x100 + 0x200 = 0x300, and a mask that arrived as zero would leave the sum short.
        EXPECT_EQ(a.TeA + a.TeB, 0x300u);
        EXPECT_EQ(a.pointCele.get(), p.inside);
        // The three parts differ, so a vector copied with its axes mixed up would not compare
        // equal.
        EXPECT_EQ(a.CTtoi, eng::Vector3(1, 2, 3));
        EXPECT_EQ(a.rando, 11);
        EXPECT_EQ(a.gocS, 2);
        EXPECT_EQ(a.bear, 12);
      });
}

// The keeper has its own field list, separate from the outfield player's, so fields that share a
// name, such as speed or PlaCon, need checking here again.
TEST(Clone, GKA) {
  CloneCheck<GKA>().Run(
      [](GKA& k, Places p) {
        k.speed = 1, k.jump = 2, k.tlSpeed = 3, k.AI = k.BenT = true, k.PlaCon = p.inside, k.tenDo = p.outside;
        k.bong = p.inside, k.ArowBB = p.outside, k.TT = p.inside, k.checkB = p.outside, k.spot = p.inside;
        k.Follow = k.HaveBall = k.HetNem = k.PreF = true, k.NhanBall = p.outside, k.force = 4, k.forceMax = 5;
        k.Shot = p.inside, k.team1 = On<ATeam>(p.inside), k.poin = p.outside, k.team = "TeamB", k.gocPen = 90;
      },
      [](const GKA& k, Places p) {
        // 1 + 2 * 10 + 3 * 100 = 321, one decimal place for each of the three values.
        EXPECT_EQ(k.speed + k.jump * 10 + k.tlSpeed * 100, 321);
        EXPECT_TRUE(k.AI && k.BenT && k.Follow && k.HaveBall && k.HetNem && k.PreF);
        EXPECT_EQ(k.PlaCon.get(), p.inside);
        EXPECT_EQ(k.tenDo.get(), p.outside);
        EXPECT_EQ(k.bong.get(), p.inside);
        EXPECT_EQ(k.ArowBB.get(), p.outside);
        EXPECT_EQ(k.TT.get(), p.inside);
        EXPECT_EQ(k.checkB.get(), p.outside);
        EXPECT_EQ(k.spot.get(), p.inside);
        EXPECT_EQ(k.NhanBall.get(), p.outside);
        // force 4 in the tens and forceMax 5 in the units give 45; exchanged they would give 54.
        EXPECT_EQ(k.force * 10 + k.forceMax, 45);
        EXPECT_EQ(k.Shot.get(), p.inside);
        EXPECT_EQ(k.team1.get(), p.inside->GetComponent<ATeam>());
        EXPECT_EQ(k.poin.get(), p.outside);
        EXPECT_EQ(k.team, "TeamB");
        EXPECT_EQ(k.gocPen, 90);
      });
}

TEST(Clone, TrongTai) {
  // The material is made outside both lambdas, which capture it by reference, so the check can
  // compare the clone's entry with the very object the template was given.
  const eng::MaterialPtr kit = clonetest::NamedMaterial("kit");
  CloneCheck<TrongTai>().Run(
      [&](TrongTai& t, Places p) {
        t.stats = 80, t.height = 70, t.weight = 75, t.speed = 8, t.match = On<MatchMa>(p.outside);
        t.PlaCon = p.inside, t.Bong = p.outside, t.vit = p.inside, t.Aoo = p.outside, t.mat = {kit, kit};
        t.kit = 3, t.trongtaiBien = true, t.team = On<ATeam>(p.inside), t.co = p.outside;
      },
      [&](const TrongTai& t, Places p) {
        // This is a plain sum, 80 + 70 + 75 + 8 = 233, so it shows a value that went missing but
        // not two that changed places.
        EXPECT_EQ(t.stats + t.height + t.weight + t.speed, 233);
        EXPECT_EQ(t.match.get(), p.outside->GetComponent<MatchMa>());
        EXPECT_EQ(t.PlaCon.get(), p.inside);
        EXPECT_EQ(t.Bong.get(), p.outside);
        EXPECT_EQ(t.vit.get(), p.inside);
        EXPECT_EQ(t.Aoo.get(), p.outside);
        ASSERT_EQ(t.mat.size(), 2u);
        // Pointer equality is meant: a clone shares its template's materials and does not get
        // copies of them.
        EXPECT_EQ(t.mat[1], kit);
        EXPECT_EQ(t.kit, 3);
        EXPECT_TRUE(t.trongtaiBien);
        EXPECT_EQ(t.team.get(), p.inside->GetComponent<ATeam>());
        EXPECT_EQ(t.co.get(), p.outside);
      });
}

// The three kick components are checked one after another, each by its own CloneCheck. That
// temporary, with its engine and scene, is gone at the end of its statement, so nothing carries
// over to the next. A fatal failure inside Run leaves Run alone, and the following components are
// still checked.
TEST(Clone, KickVolumes) {
  CloneCheck<FootShot>().Run(
      [](FootShot& f, Places p) {
        f.Luc = 5, f.pass = f.passL = f.shoot = true, f.Bo = p.outside, f.Fro = p.inside, f.Go = p.outside;
        f.match = On<MatchMa>(p.inside);
      },
      [](const FootShot& f, Places p) {
        EXPECT_EQ(f.Luc, 5);
        EXPECT_TRUE(f.pass && f.passL && f.shoot);
        EXPECT_EQ(f.Bo.get(), p.outside);
        EXPECT_EQ(f.Fro.get(), p.inside);
        EXPECT_EQ(f.Go.get(), p.outside);
        EXPECT_EQ(f.match.get(), p.inside->GetComponent<MatchMa>());
      });
  // Luc takes 5, 6 and 7 in the three blocks, so a failure message shows by its number which
  // component it came from.
  CloneCheck<GkShoot>().Run(
      [](GkShoot& g, Places p) {
        g.Luc = 6, g.throww = g.pass = g.passLong = g.shoot = true, g.Bo = p.inside, g.Fro = p.outside, g.Go = p.inside;
      },
      [](const GkShoot& g, Places p) {
        EXPECT_EQ(g.Luc, 6);
        EXPECT_TRUE(g.throww && g.pass && g.passLong && g.shoot);
        EXPECT_EQ(g.Bo.get(), p.inside);
        EXPECT_EQ(g.Fro.get(), p.outside);
        EXPECT_EQ(g.Go.get(), p.inside);
      });
  CloneCheck<Heading>().Run(
      [](Heading& h, Places p) { h.Luc = 7, h.Bo = p.inside, h.Fro = p.outside, h.Go = p.inside; },
      [](const Heading& h, Places p) {
        EXPECT_EQ(h.Luc, 7);
        EXPECT_EQ(h.Bo.get(), p.inside);
        EXPECT_EQ(h.Fro.get(), p.outside);
        EXPECT_EQ(h.Go.get(), p.inside);
      });
}

// The two images have the same type but lie one inside and one outside, so exchanging them, or
// remapping both alike, would fail.
TEST(Clone, Controll) {
  CloneCheck<Controll>().Run(
      [](Controll& c, Places p) {
        c.bgImg = On<eng::Image>(p.inside), c.jsImg = On<eng::Image>(p.outside), c.InputDirection = {0.5f, 0, 0.5f};
        c.playe = p.outside, c.Bong = p.inside, c.follow = true, c.ConTr = p.outside, c.Luc = p.inside;
        c.Gocc = 90, c.teamAa = On<ATeam>(p.outside);
      },
      [](const Controll& c, Places p) {
        EXPECT_EQ(c.bgImg.get(), p.inside->GetComponent<eng::Image>());
        EXPECT_EQ(c.jsImg.get(), p.outside->GetComponent<eng::Image>());
        // 0.5 and 0 are exact in binary, so the vectors can be compared without a tolerance.
        EXPECT_EQ(c.InputDirection, eng::Vector3(0.5f, 0, 0.5f));
        EXPECT_EQ(c.playe.get(), p.outside);
        EXPECT_EQ(c.Bong.get(), p.inside);
        EXPECT_TRUE(c.follow);
        EXPECT_EQ(c.ConTr.get(), p.outside);
        EXPECT_EQ(c.Luc.get(), p.inside);
        EXPECT_EQ(c.Gocc, 90);
        EXPECT_EQ(c.teamAa.get(), p.outside->GetComponent<ATeam>());
      });
}

// The one reference points outside, so the clone must keep the same collider: the copy must
// neither clear it nor look for a counterpart in its own hierarchy.
TEST(Clone, LuoiBall) {
  CloneCheck<LuoiBall>().Run([](LuoiBall& l, Places p) { l.bongB = On<eng::SphereCollider>(p.outside); },
                             [](const LuoiBall& l, Places p) {
                               EXPECT_EQ(l.bongB.get(), p.outside->GetComponent<eng::SphereCollider>());
                             });
}

}  // namespace
