#include "engine/core/KeptLook.h"

#include <cmath>
#include <cstdint>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include "engine/core/SameBits.h"
#include "engine/core/Transform.h"

namespace eng {

namespace {
bool Finite(Quaternion q) { return std::isfinite(q.x) && std::isfinite(q.y) && std::isfinite(q.z) && std::isfinite(q.w); }
}  // namespace

// Each part of (-0, -0, -0, 1) * q is the same part of q plus or minus three
// products by -0, which are zeros of the sign opposite to their factor's. A
// nonzero part so comes out as it is, and a zero one as a sum of zeros, which
// is -0 only when every term is: x is -0 when x is -0, y negative and z and w
// not; y and z likewise with the parts taken round (y, z, x), and w when all
// four are negative.
Quaternion KeptLook::UnturnedInverseTimes(Quaternion q) {
#if defined(__SSE2__)
  const __m128i v = _mm_castps_si128(_mm_loadu_ps(&q.x));
  const __m128i s = _mm_srai_epi32(v, 31);                            // each part's sign, as a mask
  const __m128i next = _mm_shuffle_epi32(s, _MM_SHUFFLE(0, 0, 2, 1));  // y z x | x
  const __m128i prev = _mm_shuffle_epi32(s, _MM_SHUFFLE(1, 1, 0, 2));  // z x y | y
  const __m128i last = _mm_shuffle_epi32(s, _MM_SHUFFLE(2, 3, 3, 3));  // w w w | z
  const __m128i flip = _mm_set_epi32(0, -1, -1, -1);                   // "not" for x, y, z only
  const __m128i negative = _mm_and_si128(_mm_and_si128(s, next),
                                         _mm_and_si128(_mm_xor_si128(prev, flip), _mm_xor_si128(last, flip)));
  const __m128i zero = _mm_cmpeq_epi32(_mm_and_si128(v, _mm_set1_epi32(0x7fffffff)), _mm_setzero_si128());
  const __m128i r = _mm_or_si128(_mm_andnot_si128(zero, v),
                                 _mm_and_si128(_mm_and_si128(zero, negative), _mm_set1_epi32(INT32_MIN)));
  Quaternion out;
  _mm_storeu_ps(&out.x, _mm_castsi128_ps(r));
  return out;
#else
  const bool sx = std::signbit(q.x), sy = std::signbit(q.y), sz = std::signbit(q.z), sw = std::signbit(q.w);
  const auto part = [](float a, bool negativeZero) { return a != 0.0f ? a : (negativeZero ? -0.0f : 0.0f); };
  return {part(q.x, sx && !sw && !sz && sy), part(q.y, sy && !sw && !sx && sz), part(q.z, sz && !sw && !sy && sx),
          part(q.w, sw && sx && sy && sz)};
#endif
}

void KeptLook::LookAt(Transform& t, Vector3 target, Vector3 up) {
  // Transform::LookAt and SetRotation, with the same results; the product is kept.
  const Vector3 d = target - t.position();
  if (d.sqrMagnitude() < 1e-12f) return;
  const Transform* parent = t.parent();
  const Quaternion parentTurn = parent ? parent->rotation() : Quaternion::identity();
  if (!known_ || !SameBits(d, offset_) || !SameBits(parentTurn, parentTurn_) || !SameBits(up, up_) ||
      parented_ != (parent != nullptr)) {
    const Quaternion world = Quaternion::LookRotation(d, up);
    if (!parent)
      local_ = world;
    else if (SameBits(parentTurn, Quaternion::identity()) && Finite(world))
      local_ = UnturnedInverseTimes(world);
    else
      local_ = parentTurn.Inverse() * world;
    offset_ = d;
    up_ = up;
    parentTurn_ = parentTurn;
    parented_ = parent != nullptr;
    known_ = true;
  }
  t.SetLocalRotation(local_);
}

}  // namespace eng
