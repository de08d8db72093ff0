/*
 * Multiplies a matrix of GF(256) coefficients by a set of byte buffers, with one scalar kernel and
 * six vector ones. All of them read a single set of lookup tables, built on first use from powers
 * of 2 modulo 0x11D. Each vector namespace defines a small struct V of register operations and
 * then includes the same kernel text, which is compiled against that V and under that namespace's
 * instruction set. The public functions pick a kernel from the CPU's features and the
 * VTRL_GF_KERNEL environment variable. That choice is made once and then kept for the life of the
 * process.
 */
#include "video/rs/GaloisField.h"

#include <QLoggingCategory>

#include <cstdlib>
#include <cstring>
#include <strings.h>

#include <immintrin.h>

namespace Core::Video::RS {

namespace {

Q_LOGGING_CATEGORY(rsKernel, "RS Kernel")

struct BuiltTables : GaloisField::Tables
{
    // The steps depend on each other: the powers and logarithms come first, the inverses and the
    // full product table are derived from them, and the nibble and affine tables are read out of
    // the product table.
    BuiltTables()
    {
        unsigned x = 1;
        // Doubling runs through all 255 nonzero values before it returns to 1, so every nonzero
        // byte gets exactly one logarithm. When bit 8 appears the value is reduced: exp[7] is
        // 0x80, doubled it is 0x100, and 0x100 ^ 0x11D makes exp[8] 0x1D.
        for (int i = 0; i < 255; ++i) {
            exp[i] = static_cast<std::uint8_t>(x);
            log[x] = i;
            x <<= 1;
            if (x & 0x100)
                x ^= 0x11D;
        }
        // Zero is no power of 2, so this is only a marker outside the real logarithms 0 .. 254;
        // products with zero have to be handled before any logarithm is added.
        log[0] = 255;
        // A second run of the cycle lets the sum of two real logarithms, at most 508, index exp
        // without a modulo.
        for (int i = 255; i < 510; ++i)
            exp[i] = exp[i - 255];
        // Zero has no inverse; the entry is a filler, and a caller that divides must rule zero out
        // itself.
        inverse[0] = 0;
        inverse[1] = 1;
        // Powers that add up to 255 multiply to 1. For v = 2 the logarithm is 1, so the inverse is
        // exp[254] = 0x8E; check: 2 · 0x8E = 0x11C, which reduces to 1.
        for (int v = 2; v < 256; ++v)
            inverse[v] = exp[255 - log[v]];
        for (int a = 0; a < 256; ++a)
            for (int b = 0; b < 256; ++b)
                mul[a][b] = (a == 0 || b == 0) ? 0 : exp[(log[a] + log[b]) % 255];
        for (int c = 0; c < 256; ++c) {
            // Multiplication distributes over exclusive or, so two 16-entry tables replace one of
            // 256: c·0x53 is nibbles[c][3] ^ nibbles[c][16 + 5]. The low-nibble table must come
            // first, because the kernels load it from offset 0 and the high one from offset 16.
            for (int i = 0; i < 16; ++i) {
                nibbles[c][i] = mul[c][i];
                nibbles[c][16 + i] = mul[c][i << 4];
            }
            // Bit i of c·x is the parity of x masked with row i; the affine instruction
            // takes row i from byte 7 − i of the matrix.
            std::uint64_t matrix = 0;
            for (int i = 0; i < 8; ++i) {
                unsigned row = 0;
                // Column j is the product of c with the single bit j, and row i collects bit i of
                // every column. For c = 1 row i is just 1 << i, which gives the identity matrix
                // 0x0102040810204080.
                for (int j = 0; j < 8; ++j)
                    row |= ((mul[c][1u << j] >> i) & 1u) << j;
                matrix |= static_cast<std::uint64_t>(row) << (8 * (7 - i));
            }
            affine[c] = matrix;
            // The affine instruction uses a separate matrix for each 8-byte lane, so a 16-byte
            // load needs the same one twice.
            affinePairs[c][0] = matrix;
            affinePairs[c][1] = matrix;
        }
    }
};

namespace scalar {

// The matrix is stored row by row, inputCount coefficients per output. Output r is the exclusive
// or of each input times its coefficient: with the row (1, 2) and input bytes 0x03 and 0x80 the
// result is 0x03 ^ 0x1D = 0x1E. In any mode but Overwrite the products are added to what the
// output already holds.
void dotProduct(const std::uint8_t* matrix, const std::uint8_t* const* inputs, std::uint8_t* const* outputs,
                int inputCount, int outputCount, int byteCount, GaloisField::Mode mode)
{
    // With no inputs the outputs stay as they were, even in Overwrite mode; they are not zeroed.
    if (inputCount <= 0 || outputCount <= 0 || byteCount <= 0)
        return;
    const GaloisField::Tables& t = GaloisField::tables();
    for (int r = 0; r < outputCount; ++r) {
        std::uint8_t* out = outputs[r];
        // The output is cleared before any input is read, so in this mode an output must not share
        // memory with an input.
        if (mode == GaloisField::Mode::Overwrite)
            std::memset(out, 0, static_cast<std::size_t>(byteCount));
        for (int c = 0; c < inputCount; ++c) {
            // A zero coefficient adds nothing, and here the input behind it is not touched at all.
            const std::uint8_t coefficient = matrix[r * inputCount + c];
            if (coefficient == 0)
                continue;
            const std::uint8_t* row = t.mul[coefficient];
            const std::uint8_t* in = inputs[c];
            for (int i = 0; i < byteCount; ++i)
                out[i] ^= row[in[i]];
        }
    }
}

} // namespace scalar

// GCC takes the instruction set of a stretch of code from a target pragma; clang ignores that
// pragma and needs the target attribute on every function, which it can push onto a stretch.
#define VTRL_GF_PRAGMA(text) _Pragma(#text)
#if defined(__clang__)
#define VTRL_GF_TARGET_BEGIN(features)                                                                                 \
    VTRL_GF_PRAGMA(clang attribute push(__attribute__((target(features))), apply_to = function))
#define VTRL_GF_TARGET_END _Pragma("clang attribute pop")
#else
// The options are pushed first so that the matching end restores the baseline. Code after it, the
// kernel selection above all, must run on a CPU that has none of these extensions.
#define VTRL_GF_TARGET_BEGIN(features) _Pragma("GCC push_options") VTRL_GF_PRAGMA(GCC target(features))
#define VTRL_GF_TARGET_END _Pragma("GCC pop_options")
#endif

// Byte shuffles: c·x = low[c][x & 15] ^ high[c][x >> 4]. A coefficient's two 16-byte tables
// come straight from memory, widened by the load itself, so they cost no shuffle of their own.
VTRL_GF_TARGET_BEGIN("ssse3")
namespace ssse3 {

// The operations the included kernel is compiled against, so V must stand before the include, and
// both inside the target region. A product takes three parts: input() splits the source bytes,
// factor() finds the coefficient's tables, and mulAdd() combines them into an accumulator.
struct V
{
    using T = __m128i;
    struct Input
    {
        T low, high;
    };
    // The tables stay in memory: without VEX the shuffle overwrites its table, so each
    // product needs a copy of it anyway, and a load is that copy.
    using Factor = const T*;
    using Lookup = const std::uint8_t (*)[32];
    static constexpr int kWidth = 16;
    static constexpr int kOutputsPerPass = 10;
    static constexpr GaloisField::DotProduct narrower = scalar::dotProduct;
    // Each product loads its own tables, so more vectors per step save only the per-input
    // work; two where accumulators, nibbles and tables still fit the 16 registers.
    static constexpr int unroll(int g) { return g == 1 ? 4 : g <= 4 ? 2 : 1; }
    // A pass copies the tables of its coefficients into runs in the order its sweep reads
    // them: no coefficient is looked up per vector, and ten outputs per pass read the inputs
    // fewer times.
    static constexpr int kPreparedInputs = 128;
    // Keeps the low table before the high one, as a nibbles row does, so mulAdd reads a prepared
    // copy and the original through the same pointer type.
    struct Prepared
    {
        T tables[2];
    };

    // Data buffers may start at any address, hence the unaligned load and store. The tables are
    // read with aligned loads instead, which fault on an address that is not a multiple of 16.
    static T load(const void* p) { return _mm_loadu_si128(static_cast<const T*>(p)); }
    static T zero() { return _mm_setzero_si128(); }
    static void store(void* p, T v) { _mm_storeu_si128(static_cast<T*>(p), v); }
    static Input input(const std::uint8_t* p)
    {
        const T x = load(p);
        const T mask = _mm_set1_epi8(0x0F);
        // There is no shift for single bytes, so 16-bit lanes are shifted and the mask removes the
        // bits that cross over: 0xAB53 becomes 0x0AB5, and masking leaves 0x0A and 0x05. The mask
        // also keeps bit 7 clear, which would make the shuffle return zero.
        return {_mm_and_si128(x, mask), _mm_and_si128(_mm_srli_epi16(x, 4), mask)};
    }
    static Lookup lookup(const GaloisField::Tables& t) { return t.nibbles; }
    static Factor factor(Lookup nibbles, std::uint8_t c) { return reinterpret_cast<const T*>(nibbles[c]); }
    static Factor factor(const Prepared& prepared) { return prepared.tables; }
    static void prepare(Lookup nibbles, std::uint8_t c, Prepared* slot)
    {
        const Factor f = factor(nibbles, c);
        slot->tables[0] = _mm_load_si128(f);
        slot->tables[1] = _mm_load_si128(f + 1);
    }
    // For coefficient 2 and the byte 0x80 the low table gives 0 at index 0 and the high table 0x1D
    // at index 8; their exclusive or is the product, which is then added to acc.
    static T mulAdd(T acc, Factor f, const Input& x)
    {
        return _mm_xor_si128(acc, _mm_xor_si128(_mm_shuffle_epi8(_mm_load_si128(f), x.low),
                                                _mm_shuffle_epi8(_mm_load_si128(f + 1), x.high)));
    }
};

#include "video/rs/GaloisFieldKernel.inc"

} // namespace ssse3
VTRL_GF_TARGET_END

VTRL_GF_TARGET_BEGIN("avx2")
namespace avx2 {

// The 256-bit shuffle looks up within each 128-bit half separately, so a factor carries every
// 16-byte table in both halves. It borrows the Input type as a plain pair of registers, low table
// and high table.
struct V
{
    using T = __m256i;
    struct Input
    {
        T low, high;
    };
    using Factor = Input;
    using Lookup = const std::uint8_t (*)[32];
    static constexpr int kWidth = 32;
    static constexpr int kOutputsPerPass = 4;
    static constexpr int kPreparedInputs = 0; // factors looked up as the sweep goes
    // Taking this address requires the ssse3 namespace to come first; the same order holds for the
    // wider kernels below.
    static constexpr GaloisField::DotProduct narrower = ssse3::dotProduct;
    static constexpr int unroll(int g) { return g == 1 ? 4 : 2; }

    static T load(const void* p) { return _mm256_loadu_si256(static_cast<const T*>(p)); }
    static T zero() { return _mm256_setzero_si256(); }
    static void store(void* p, T v) { _mm256_storeu_si256(static_cast<T*>(p), v); }
    static Input input(const std::uint8_t* p)
    {
        const T x = load(p);
        const T mask = _mm256_set1_epi8(0x0F);
        return {_mm256_and_si256(x, mask), _mm256_and_si256(_mm256_srli_epi16(x, 4), mask)};
    }
    static Lookup lookup(const GaloisField::Tables& t) { return t.nibbles; }
    static Factor factor(Lookup nibbles, std::uint8_t c)
    {
        const __m128i* table = reinterpret_cast<const __m128i*>(nibbles[c]);
        return {_mm256_broadcastsi128_si256(_mm_load_si128(table)),
                _mm256_broadcastsi128_si256(_mm_load_si128(table + 1))};
    }
    static T mulAdd(T acc, const Factor& f, const Input& x)
    {
        return _mm256_xor_si256(
            acc, _mm256_xor_si256(_mm256_shuffle_epi8(f.low, x.low), _mm256_shuffle_epi8(f.high, x.high)));
    }
};

#include "video/rs/GaloisFieldKernel.inc"

} // namespace avx2
VTRL_GF_TARGET_END

VTRL_GF_TARGET_BEGIN("avx512f,avx512bw")
namespace avx512 {

// The byte shuffle and the 16-bit shift at this width belong to AVX-512BW, which is why the
// foundation set alone is not enough.
struct V
{
    using T = __m512i;
    struct Input
    {
        T low, high;
    };
    using Factor = Input;
    using Lookup = const std::uint8_t (*)[32];
    static constexpr int kWidth = 64;
    static constexpr int kOutputsPerPass = 8;
    static constexpr int kPreparedInputs = 0; // factors looked up as the sweep goes
    static constexpr GaloisField::DotProduct narrower = avx2::dotProduct;
    static constexpr int unroll(int g) { return g <= 4 ? 4 : 2; }

    static T load(const void* p) { return _mm512_loadu_si512(p); }
    static T zero() { return _mm512_setzero_si512(); }
    static void store(void* p, T v) { _mm512_storeu_si512(p, v); }
    static Input input(const std::uint8_t* p)
    {
        const T x = load(p);
        const T mask = _mm512_set1_epi8(0x0F);
        return {_mm512_and_si512(x, mask), _mm512_and_si512(_mm512_srli_epi16(x, 4), mask)};
    }
    static Lookup lookup(const GaloisField::Tables& t) { return t.nibbles; }
    static Factor factor(Lookup nibbles, std::uint8_t c)
    {
        const __m128i* table = reinterpret_cast<const __m128i*>(nibbles[c]);
        return {broadcast(table), broadcast(table + 1)};
    }
    // Both products and the accumulator in one three-way exclusive or.
    static T mulAdd(T acc, const Factor& f, const Input& x)
    {
        // 0x96 is the truth table of a three-way exclusive or: bits 1, 2, 4 and 7 are set, the
        // indexes with an odd number of ones.
        return _mm512_ternarylogic_epi32(acc, _mm512_shuffle_epi8(f.low, x.low), _mm512_shuffle_epi8(f.high, x.high),
                                         0x96);
    }
    // The plain broadcast intrinsic trips a false uninitialised-value warning in GCC 12.
    static T broadcast(const __m128i* p)
    {
        // All 16 mask bits are set, so every lane comes from the table and nothing of the zero
        // source remains.
        return _mm512_mask_broadcast_i32x4(_mm512_setzero_si512(), 0xFFFF, _mm_load_si128(p));
    }
};

#include "video/rs/GaloisFieldKernel.inc"

} // namespace avx512
VTRL_GF_TARGET_END

// Affine transforms: one instruction multiplies every byte by the coefficient's bit matrix.
VTRL_GF_TARGET_BEGIN("gfni")
namespace gfni128 {

// GFNI's own multiply instruction is fixed to the polynomial 0x11B, while these tables use 0x11D.
// The general affine transform with a matrix per coefficient gives the right products, so it must
// not be swapped for that multiply.
struct V
{
    using T = __m128i;
    using Input = T;
    // The matrix stays in memory: without VEX the instruction overwrites its input, so each
    // product needs a copy of it anyway, and the load folds into the instruction.
    using Factor = const T*;
    using Lookup = const std::uint64_t (*)[2];
    static constexpr int kWidth = 16;
    static constexpr int kOutputsPerPass = 8;
    static constexpr int kPreparedInputs = 0; // factors looked up as the sweep goes
    // Goes straight to scalar code, since supported() asks only for GFNI here and not for SSSE3.
    static constexpr GaloisField::DotProduct narrower = scalar::dotProduct;
    static constexpr int unroll(int g) { return g <= 2 ? 4 : g <= 4 ? 2 : 1; }

    static T load(const void* p) { return _mm_loadu_si128(static_cast<const T*>(p)); }
    static T zero() { return _mm_setzero_si128(); }
    static void store(void* p, T v) { _mm_storeu_si128(static_cast<T*>(p), v); }
    static Input input(const std::uint8_t* p) { return load(p); }
    static Lookup lookup(const GaloisField::Tables& t) { return t.affinePairs; }
    static Factor factor(Lookup pairs, std::uint8_t c) { return reinterpret_cast<const T*>(pairs[c]); }
    static T mulAdd(T acc, Factor f, Input x)
    {
        // The last argument is a constant added to each result byte; it must be 0 for a pure
        // multiplication.
        return _mm_xor_si128(acc, _mm_gf2p8affine_epi64_epi8(x, _mm_load_si128(f), 0));
    }
};

#include "video/rs/GaloisFieldKernel.inc"

} // namespace gfni128
VTRL_GF_TARGET_END

VTRL_GF_TARGET_BEGIN("gfni,avx2")
namespace gfni256 {

// The three-operand encoding leaves the matrix register intact, so a factor is a register here and
// not a pointer into the tables.
struct V
{
    using T = __m256i;
    using Input = T;
    using Factor = T;
    using Lookup = const std::uint64_t*;
    static constexpr int kWidth = 32;
    static constexpr int kOutputsPerPass = 12;
    static constexpr int kPreparedInputs = 0; // factors looked up as the sweep goes
    static constexpr GaloisField::DotProduct narrower = gfni128::dotProduct;
    static constexpr int unroll(int g) { return g <= 2 ? 4 : g <= 6 ? 2 : 1; }

    static T load(const void* p) { return _mm256_loadu_si256(static_cast<const T*>(p)); }
    static T zero() { return _mm256_setzero_si256(); }
    static void store(void* p, T v) { _mm256_storeu_si256(static_cast<T*>(p), v); }
    static Input input(const std::uint8_t* p) { return load(p); }
    static Lookup lookup(const GaloisField::Tables& t) { return t.affine; }
    static Factor factor(Lookup affine, std::uint8_t c)
    {
        // Repeats the matrix in all four 8-byte lanes, since each lane is transformed by its own.
        return _mm256_set1_epi64x(static_cast<long long>(affine[c]));
    }
    static T mulAdd(T acc, Factor f, Input x) { return _mm256_xor_si256(acc, _mm256_gf2p8affine_epi64_epi8(x, f, 0)); }
};

#include "video/rs/GaloisFieldKernel.inc"

} // namespace gfni256
VTRL_GF_TARGET_END

VTRL_GF_TARGET_BEGIN("gfni,avx512f,avx512bw")
namespace gfni512 {

// Works like the 256-bit version, with the matrix repeated in eight lanes.
struct V
{
    using T = __m512i;
    using Input = T;
    using Factor = T;
    using Lookup = const std::uint64_t*;
    static constexpr int kWidth = 64;
    static constexpr int kOutputsPerPass = 16;
    static constexpr int kPreparedInputs = 0; // factors looked up as the sweep goes
    static constexpr GaloisField::DotProduct narrower = gfni256::dotProduct;
    static constexpr int unroll(int g) { return g <= 4 ? 4 : g <= 12 ? 2 : 1; }

    static T load(const void* p) { return _mm512_loadu_si512(p); }
    static T zero() { return _mm512_setzero_si512(); }
    static void store(void* p, T v) { _mm512_storeu_si512(p, v); }
    static Input input(const std::uint8_t* p) { return load(p); }
    static Lookup lookup(const GaloisField::Tables& t) { return t.affine; }
    static Factor factor(Lookup affine, std::uint8_t c) { return _mm512_set1_epi64(static_cast<long long>(affine[c])); }
    static T mulAdd(T acc, Factor f, Input x) { return _mm512_xor_si512(acc, _mm512_gf2p8affine_epi64_epi8(x, f, 0)); }
};

#include "video/rs/GaloisFieldKernel.inc"

} // namespace gfni512
VTRL_GF_TARGET_END

} // namespace

const GaloisField::Tables& GaloisField::tables()
{
    // Built by the first caller; others that arrive meanwhile wait until the tables are complete.
    // The reference stays valid until the process ends, so factors may point into it.
    static const BuiltTables t;
    return t;
}

// Must ask for every feature named in the kernel's target region, otherwise a kernel could be
// picked that stops on an illegal instruction. A new kernel needs an entry here, in dotProduct(),
// in name() and in the list in best().
bool GaloisField::supported(Kernel kernel)
{
    // Needed before the feature queries when this runs early, during static initialisation;
    // repeating it does no harm.
    __builtin_cpu_init();
    const bool gfni = __builtin_cpu_supports("gfni");
    const bool avx512 = __builtin_cpu_supports("avx512f") && __builtin_cpu_supports("avx512bw");
    switch (kernel) {
    case Kernel::Scalar:
        return true;
    case Kernel::Ssse3:
        return __builtin_cpu_supports("ssse3");
    case Kernel::Avx2:
        return __builtin_cpu_supports("avx2");
    case Kernel::Avx512:
        return avx512;
    case Kernel::Gfni128:
        return gfni;
    case Kernel::Gfni256:
        return gfni && __builtin_cpu_supports("avx2");
    case Kernel::Gfni512:
        return gfni && avx512;
    }
    return false;
}

// Does not check the CPU: ask supported() before calling the function returned for a particular
// kernel.
GaloisField::DotProduct GaloisField::dotProduct(Kernel kernel)
{
    switch (kernel) {
    case Kernel::Scalar:
        return scalar::dotProduct;
    case Kernel::Ssse3:
        return ssse3::dotProduct;
    case Kernel::Avx2:
        return avx2::dotProduct;
    case Kernel::Avx512:
        return avx512::dotProduct;
    case Kernel::Gfni128:
        return gfni128::dotProduct;
    case Kernel::Gfni256:
        return gfni256::dotProduct;
    case Kernel::Gfni512:
        return gfni512::dotProduct;
    }
    return scalar::dotProduct;
}

GaloisField::Kernel GaloisField::best()
{
    // Fastest first: the affine transform does in one instruction what the shuffles do in four.
    const Kernel fastestFirst[] = {Kernel::Gfni512, Kernel::Gfni256, Kernel::Avx512,
                                   Kernel::Avx2,    Kernel::Gfni128, Kernel::Ssse3};
    // The first match wins, so the order of the list decides. AVX2 stands before 128-bit GFNI
    // because of its double width; a CPU with GFNI and AVX2 but without AVX-512 gets Gfni256.
    for (Kernel kernel : fastestFirst)
        if (supported(kernel))
            return kernel;
    return Kernel::Scalar;
}

// Always returns a kernel this CPU can run. An empty refusal means the setting was followed or
// none was given; otherwise it says why best() was used instead. The refusal pointer must not be
// null.
GaloisField::Kernel GaloisField::choose(const char* setting, std::string* refusal)
{
    refusal->clear();
    if (!setting || !*setting)
        return best();
    const std::string asked = std::string("VTRL_GF_KERNEL=") + setting;
    // A family rather than a kernel name, so the loop below would not find it; the widest
    // supported member is taken.
    if (strcasecmp(setting, "gfni") == 0) {
        for (Kernel kernel : {Kernel::Gfni512, Kernel::Gfni256, Kernel::Gfni128})
            if (supported(kernel))
                return kernel;
        *refusal = asked + ": this CPU has no GFNI";
        return best();
    }
    // Relies on the enumerators running from 0 to cKernelCount - 1 without gaps. Case is ignored,
    // so "AVX2" selects avx2.
    for (int i = 0; i < cKernelCount; ++i) {
        const auto kernel = static_cast<Kernel>(i);
        if (strcasecmp(setting, name(kernel)) != 0)
            continue;
        if (supported(kernel))
            return kernel;
        *refusal = asked + ": this CPU cannot run that kernel";
        return best();
    }
    // Each name is followed by a separator, and the family name gfni then closes the list in the
    // message.
    std::string known;
    for (int i = 0; i < cKernelCount; ++i)
        known += std::string(name(static_cast<Kernel>(i))) + ", ";
    *refusal = asked + " names no kernel (" + known + "gfni)";
    return best();
}

// The environment is read once, on the first call; later changes have no effect, and a refused
// setting is logged only that one time.
GaloisField::Kernel GaloisField::chosen()
{
    static const Kernel kernel = [] {
        std::string refusal;
        const Kernel picked = choose(std::getenv("VTRL_GF_KERNEL"), &refusal);
        if (!refusal.empty())
            qCWarning(rsKernel).noquote() << QString::fromStdString(refusal) << "- using" << name(picked);
        return picked;
    }();
    return kernel;
}

GaloisField::DotProduct GaloisField::chosenDotProduct()
{
    // Keeps the resolved pointer, so repeated calls skip the selection and get the same kernel.
    static const DotProduct chosenOne = dotProduct(chosen());
    return chosenOne;
}

// These strings are also the values that VTRL_GF_KERNEL accepts, so renaming one changes the
// setting.
const char* GaloisField::name(Kernel kernel)
{
    switch (kernel) {
    case Kernel::Scalar:
        return "scalar";
    case Kernel::Ssse3:
        return "ssse3";
    case Kernel::Avx2:
        return "avx2";
    case Kernel::Avx512:
        return "avx512";
    case Kernel::Gfni128:
        return "gfni128";
    case Kernel::Gfni256:
        return "gfni256";
    case Kernel::Gfni512:
        return "gfni512";
    }
    return "?";
}

} // namespace Core::Video::RS
