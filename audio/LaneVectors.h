#pragma once

// The vectors the voices side by side compute with (GCC vector types) and
// the one test the lanes need from the processor: whether any lane of a mask
// is set. The lane code is built twice, for the AVX2 units most machines
// have and for any x86-64: Avx2 picks the instructions of the first.

#define LANE_INLINE [[gnu::always_inline]] inline

namespace lanes {

typedef float Float4 __attribute__((vector_size(16)));
typedef float Float8 __attribute__((vector_size(32)));
typedef int Int4 __attribute__((vector_size(16)));
typedef int Int8 __attribute__((vector_size(32)));
typedef double Double4 __attribute__((vector_size(32)));
typedef long long Mask4 __attribute__((vector_size(32)));

template <int W> struct LaneTypes;
template <> struct LaneTypes<4> {
    typedef Float4 F;
    typedef Int4 I;
};
template <> struct LaneTypes<8> {
    typedef Float8 F;
    typedef Int8 I;
};

template <class Mask> LANE_INLINE bool anyPlain(const Mask& m)
{
    constexpr int count = static_cast<int>(sizeof(Mask) / sizeof(m[0]));
    auto bits = m[0];
    for (int j = 1; j < count; ++j)
        bits |= m[j];
    return bits != 0;
}

// The AVX2 forms are not forced inline: they inline into the AVX2 entries
// (which flatten), never into code built for any x86-64.
#if defined(__x86_64__) || defined(__i386__)
__attribute__((target("avx2"))) inline bool anyAvx2(const Int8& m)
{
    return __builtin_ia32_movmskps256((Float8)m) != 0;
}
__attribute__((target("avx2"))) inline bool anyAvx2(const Int4& m)
{
    return __builtin_ia32_movmskps((Float4)m) != 0;
}
__attribute__((target("avx2"))) inline bool anyAvx2(const Mask4& m)
{
    return __builtin_ia32_movmskpd256((Double4)m) != 0;
}
#endif

template <bool Avx2, class Mask> LANE_INLINE bool anyOf(const Mask& m)
{
#if defined(__x86_64__) || defined(__i386__)
    if constexpr (Avx2) return anyAvx2(m);
#endif
    return anyPlain(m);
}

// Lanes 0-3 (h = 0) or 4-7 (h = 1) of a vector of four or eight.
template <class V> LANE_INLINE auto quarter(V v, int h)
{
    if constexpr (sizeof(V) / sizeof(v[0]) == 4) {
        (void)h;
        return v;
    } else {
        return h == 0 ? __builtin_shufflevector(v, v, 0, 1, 2, 3)
                      : __builtin_shufflevector(v, v, 4, 5, 6, 7);
    }
}

// Transposes: rows of lanes into columns.

// out[j][f] = rows[f][j] for four rows of four.
LANE_INLINE void transpose4x4(const Float4* rows, Float4* out)
{
    const Float4 t0 = __builtin_shufflevector(rows[0], rows[1], 0, 4, 1, 5);
    const Float4 t1 = __builtin_shufflevector(rows[0], rows[1], 2, 6, 3, 7);
    const Float4 t2 = __builtin_shufflevector(rows[2], rows[3], 0, 4, 1, 5);
    const Float4 t3 = __builtin_shufflevector(rows[2], rows[3], 2, 6, 3, 7);
    out[0] = __builtin_shufflevector(t0, t2, 0, 1, 4, 5);
    out[1] = __builtin_shufflevector(t0, t2, 2, 3, 6, 7);
    out[2] = __builtin_shufflevector(t1, t3, 0, 1, 4, 5);
    out[3] = __builtin_shufflevector(t1, t3, 2, 3, 6, 7);
}

// out[j][f] = rows[f][j] for eight rows of four.
LANE_INLINE void transpose8x4(const Float4* rows, Float8* out)
{
    const Float8 r0 = __builtin_shufflevector(rows[0], rows[4], 0, 1, 2, 3, 4, 5, 6, 7);
    const Float8 r1 = __builtin_shufflevector(rows[1], rows[5], 0, 1, 2, 3, 4, 5, 6, 7);
    const Float8 r2 = __builtin_shufflevector(rows[2], rows[6], 0, 1, 2, 3, 4, 5, 6, 7);
    const Float8 r3 = __builtin_shufflevector(rows[3], rows[7], 0, 1, 2, 3, 4, 5, 6, 7);
    const Float8 t0 = __builtin_shufflevector(r0, r1, 0, 8, 1, 9, 4, 12, 5, 13);
    const Float8 t1 = __builtin_shufflevector(r0, r1, 2, 10, 3, 11, 6, 14, 7, 15);
    const Float8 t2 = __builtin_shufflevector(r2, r3, 0, 8, 1, 9, 4, 12, 5, 13);
    const Float8 t3 = __builtin_shufflevector(r2, r3, 2, 10, 3, 11, 6, 14, 7, 15);
    out[0] = __builtin_shufflevector(t0, t2, 0, 1, 8, 9, 4, 5, 12, 13);
    out[1] = __builtin_shufflevector(t0, t2, 2, 3, 10, 11, 6, 7, 14, 15);
    out[2] = __builtin_shufflevector(t1, t3, 0, 1, 8, 9, 4, 5, 12, 13);
    out[3] = __builtin_shufflevector(t1, t3, 2, 3, 10, 11, 6, 7, 14, 15);
}

// out[j][f] = rows[f][j] for eight rows of eight.
LANE_INLINE void transpose8x8(const Float8* rows, Float8* out)
{
    Float8 t[8], u[8];
    for (int q = 0; q < 8; q += 2) {
        t[q] = __builtin_shufflevector(rows[q], rows[q + 1], 0, 8, 1, 9, 4, 12, 5, 13);
        t[q + 1] = __builtin_shufflevector(rows[q], rows[q + 1], 2, 10, 3, 11, 6, 14, 7, 15);
    }
    for (int q = 0; q < 8; q += 4) {
        u[q] = __builtin_shufflevector(t[q], t[q + 2], 0, 1, 8, 9, 4, 5, 12, 13);
        u[q + 1] = __builtin_shufflevector(t[q], t[q + 2], 2, 3, 10, 11, 6, 7, 14, 15);
        u[q + 2] = __builtin_shufflevector(t[q + 1], t[q + 3], 0, 1, 8, 9, 4, 5, 12, 13);
        u[q + 3] = __builtin_shufflevector(t[q + 1], t[q + 3], 2, 3, 10, 11, 6, 7, 14, 15);
    }
    for (int j = 0; j < 4; ++j) {
        out[j] = __builtin_shufflevector(u[j], u[j + 4], 0, 1, 2, 3, 8, 9, 10, 11);
        out[j + 4] = __builtin_shufflevector(u[j], u[j + 4], 4, 5, 6, 7, 12, 13, 14, 15);
    }
}

} // namespace lanes
