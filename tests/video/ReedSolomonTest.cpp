/*
 * Checks the GF(256) dot-product kernels and the Reed-Solomon code that runs on them, against slow
 * arithmetic, the scalar kernel and ISA-L as an independent peer. The usual path is that makeCode
 * builds a code object, Group encodes random shards, lose overwrites the marked ones,
 * reed_solomon_reconstruct repairs them through the group's pointers, and dataIntact compares them
 * with the saved original. restore then puts the encoded bytes back, so one group serves many
 * patterns. A nonzero mark means a missing shard, and data shards come before parity shards in
 * marks, pointers and matrix rows alike. Fixed seeds make a failing pattern come back on the next
 * run.
 */
#include "video/rs/ReedSolomon.h"
#include "AllocationCount.h"
#include "IsalCode.h"
#include "video/rs/GaloisField.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QProcess>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <random>
#include <string>
#include <thread>
#include <vector>

namespace {

using Core::Video::RS::GaloisField;
using VideoTests::IsalCode;

struct CodeDeleter
{
    void operator()(reed_solomon_code* code) const { reed_solomon_release(code); }
};
using Code = std::unique_ptr<reed_solomon_code, CodeDeleter>;

// Gives an empty Code when reed_solomon_new refuses the counts, so callers assert on it before
// they read a field.
Code makeCode(int k, int m)
{
    // Called before each new code, so a test does not depend on another having run first, as when
    // a filter picks a single one.
    reed_solomon_init();
    return Code(reed_solomon_new(k, m));
}

// One group: k data shards of random bytes and their m parity shards, made by our encoder.
struct Group
{
    // The initialisers copy the counts out of the code object, so the group keeps no reference to
    // it. Members are initialised in the order they are declared, which puts the shard blocks in
    // place before the body takes their addresses.
    Group(reed_solomon_code* code, int blockSize, unsigned seed)
        : k(code->data_shards),
          m(code->parity_shards),
          size(blockSize),
          shards(code->total_shards, std::vector<std::uint8_t>(blockSize))
    {
        std::mt19937 random(seed);
        // The parity blocks too: the encoder replaces what they held.
        for (auto& shard : shards)
            for (auto& byte : shard)
                byte = static_cast<std::uint8_t>(random());
        // The addresses are taken once, when all blocks have their final size. From here on a
        // block may be written but not resized, and a copy of the group would still point into the
        // blocks of the group it was copied from.
        for (auto& shard : shards)
            pointers.push_back(shard.data());
        // EXPECT and not ASSERT, since a fatal assertion returns from the function and gtest does
        // not allow that in a constructor.
        EXPECT_EQ(reed_solomon_encode(code, pointers.data(), code->total_shards, size), 0);
        original = shards;
    }

    // Fills the blocks of the marked shards with bytes of no shard: a placeholder of the
    // receiver holds whatever its ring slot held before.
    void lose(const std::vector<std::uint8_t>& marks)
    {
        // The filler depends on both the shard and the byte position, so two lost shards differ
        // and a repair that skips or swaps one shows up. Byte 3 of shard 2 becomes 0xA5 ^ (3 * 7 +
        // 2) = 0xA5 ^ 0x17 = 0xB2. marks may be shorter than the group but not longer.
        for (std::size_t i = 0; i < marks.size(); ++i)
            if (marks[i])
                for (std::size_t b = 0; b < shards[i].size(); ++b)
                    shards[i][b] = static_cast<std::uint8_t>(0xA5 ^ (b * 7 + i));
    }

    // Back to the encoded group, in the same blocks.
    void restore()
    {
        // Copies into the existing blocks, which keeps the addresses in pointers valid.
        for (std::size_t i = 0; i < shards.size(); ++i)
            std::copy(original[i].begin(), original[i].end(), shards[i].begin());
    }

    // Looks at the first k shards only. Lost parity is not rebuilt by reconstruction, so comparing
    // it would fail on a correct repair.
    bool dataIntact() const { return std::equal(shards.begin(), shards.begin() + k, original.begin()); }

    int k;
    int m;
    int size;
    std::vector<std::vector<std::uint8_t>> shards;
    // The group as encoded, parity included; written once by the constructor and read by
    // dataIntact and restore.
    std::vector<std::vector<std::uint8_t>> original;
    // One address per shard, data first and then parity, in the order the encoder and the
    // reconstruction take them.
    std::vector<std::uint8_t*> pointers;
};

// What reconstruction must do with a pattern: -1 when more data shards are missing than parity
// shards are present, else every data shard back.
void expectRebuilds(reed_solomon_code* code, Group& group, const std::vector<std::uint8_t>& marks)
{
    // Each missing data shard needs one parity shard that arrived. In a 4+2 code, marks on 0 and 2
    // give 2 missing against 2 present and must be repaired; a further mark on 5 leaves 1 present,
    // and the group must be refused. Missing parity alone asks for no repair.
    const int n = code->total_shards;
    const int missingData = static_cast<int>(
        std::count_if(marks.begin(), marks.begin() + group.k, [](std::uint8_t mark) { return mark != 0; }));
    const int presentParity =
        static_cast<int>(std::count(marks.begin() + group.k, marks.end(), static_cast<std::uint8_t>(0)));
    group.lose(marks);
    // Taken after the filler went in and before the call, so the refusal branch can prove that not
    // even a partly repaired shard was written.
    const auto lost = group.shards;
    const int result = reed_solomon_reconstruct(code, group.pointers.data(), marks.data(), n, group.size);
    if (missingData > presentParity) {
        EXPECT_EQ(result, -1);
        EXPECT_EQ(group.shards, lost) << "a refused group is left as it was";
    } else {
        EXPECT_EQ(result, 0);
        EXPECT_TRUE(group.dataIntact());
    }
    // Leaves the group as encoded whichever branch ran, so callers can pass the next pattern at
    // once.
    group.restore();
}

std::vector<std::uint8_t> marksOf(int n, std::initializer_list<int> missing)
{
    // Indices count over the whole group: in a 4+2 code 0 to 3 are data and 4 and 5 are parity.
    // Each must lie below n, as nothing checks it here; a repeated index does no harm.
    std::vector<std::uint8_t> marks(n, 0);
    for (int i : missing)
        marks[i] = 1;
    return marks;
}

// One dot product of a kernel against the scalar kernel's, with guard bytes after each output.
void expectMatchesScalar(GaloisField::DotProduct dotProduct, int inputs, int outputs, int bytes, GaloisField::Mode mode,
                         std::mt19937& random)
{
    // The guard is part of each output vector but lies beyond the length given to the kernel, so
    // comparing whole vectors also catches a store past the end.
    constexpr int cGuard = 64;
    const auto scalar = GaloisField::dotProduct(GaloisField::Kernel::Scalar);
    // About a quarter of the coefficients are forced to zero. Plain random bytes would give one
    // only about once in 256, too seldom to try a zero beside nonzero ones in small matrices.
    std::vector<std::uint8_t> matrix(static_cast<std::size_t>(inputs) * outputs);
    for (auto& c : matrix)
        c = static_cast<std::uint8_t>(random() % 4 == 0 ? 0 : random());
    std::vector<std::vector<std::uint8_t>> in(inputs, std::vector<std::uint8_t>(bytes));
    std::vector<std::vector<std::uint8_t>> expected(outputs, std::vector<std::uint8_t>(bytes + cGuard));
    for (auto& block : in)
        for (auto& byte : block)
            byte = static_cast<std::uint8_t>(random());
    for (auto& block : expected)
        for (auto& byte : block)
            byte = static_cast<std::uint8_t>(random());
    // Both sides start from the same random contents, guard included. Accumulation depends on what
    // the outputs held, so a different start would make correct kernels disagree.
    auto got = expected;
    const auto inCopy = in;
    std::vector<const std::uint8_t*> inPointers;
    std::vector<std::uint8_t*> expectedPointers;
    std::vector<std::uint8_t*> gotPointers;
    for (auto& block : in)
        inPointers.push_back(block.data());
    for (int r = 0; r < outputs; ++r) {
        expectedPointers.push_back(expected[r].data());
        gotPointers.push_back(got[r].data());
    }
    // Accumulating onto zeros gives the same bytes as overwriting, so the expected result needs
    // only the scalar accumulation. Just the first bytes of each block are cleared; the guard
    // keeps its random contents on both sides.
    if (mode == GaloisField::Mode::Overwrite)
        for (auto& block : expected)
            std::fill_n(block.begin(), bytes, 0);
    // The scalar kernel's own replacement is checked against its accumulation.
    scalar(matrix.data(), inPointers.data(), expectedPointers.data(), inputs, outputs, bytes,
           GaloisField::Mode::Accumulate);
    dotProduct(matrix.data(), inPointers.data(), gotPointers.data(), inputs, outputs, bytes, mode);
    // A fatal failure here leaves only this helper, so the calling loop has to test
    // HasFatalFailure itself.
    ASSERT_EQ(got, expected);
    ASSERT_EQ(in, inCopy);
    // The scalar kernel's overwrite mode has to ignore what the outputs held. The junk value makes
    // an accumulation by mistake visible, and the guard, already equal to the expected one, must
    // stay as it is.
    if (mode == GaloisField::Mode::Overwrite) {
        auto scalarGot = got;
        std::vector<std::uint8_t*> scalarPointers;
        for (auto& block : scalarGot) {
            std::fill_n(block.begin(), bytes, 0xA5);
            scalarPointers.push_back(block.data());
        }
        scalar(matrix.data(), inPointers.data(), scalarPointers.data(), inputs, outputs, bytes, mode);
        ASSERT_EQ(scalarGot, expected);
    }
}

// Shift-and-add multiplication, independent of the tables.
std::uint8_t slowMul(unsigned a, unsigned b)
{
    // Adds, by XOR, a shifted copy of a for each set bit of b. When the shift carries into bit 8,
    // XOR with 0x11D brings a back into one byte. For 0x80 * 2 the first pass adds nothing and
    // turns a into 0x100 ^ 0x11D = 0x1D; the second pass adds it, so the product is 0x1D.
    unsigned product = 0;
    for (; b; b >>= 1) {
        if (b & 1)
            product ^= a;
        a <<= 1;
        if (a & 0x100)
            a ^= 0x11D;
    }
    return static_cast<std::uint8_t>(product);
}

TEST(GaloisField, TablesAreTheFieldOf0x11D)
{
    const GaloisField::Tables& t = GaloisField::tables();
    for (unsigned a = 0; a < 256; ++a) {
        // All 65536 products are compared, so no table entry is left to sampling.
        for (unsigned b = 0; b < 256; ++b)
            ASSERT_EQ(t.mul[a][b], slowMul(a, b)) << a << " * " << b;
        // Zero has no inverse, so it is left out here and its table entry is pinned separately
        // below.
        if (a) {
            EXPECT_EQ(slowMul(a, t.inverse[a]), 1) << a;
        }
    }
    // The entries for zero are conventions, not field values. 255 cannot be mistaken for a
    // logarithm, since real ones run from 0 to 254.
    EXPECT_EQ(t.inverse[0], 0);
    EXPECT_EQ(t.log[0], 255);
    // The powers repeat after 255 steps, and the table holds two full periods. Two logarithms add
    // up to at most 254 + 254 = 508, which still falls inside the 510 entries checked here, so a
    // sum can index the table without a modulo.
    for (int i = 0; i < 255; ++i) {
        EXPECT_EQ(t.log[t.exp[i]], i);
        EXPECT_EQ(t.exp[i + 255], t.exp[i]);
    }
    EXPECT_EQ(gf_mul(0x53, 0xCA), slowMul(0x53, 0xCA));
    EXPECT_EQ(gf_inverse(2), t.inverse[2]);
}

// Every kernel the CPU can run against the scalar one: ragged lengths, lengths below one
// vector, lengths that end each width of step, any number of outputs per sweep, more inputs
// than a pass prepares the tables of at once, accumulation into what the outputs held or their
// replacement, and not a byte written past the end.
TEST(GaloisField, EveryKernelMatchesScalar)
{
    struct Case
    {
        int inputs, outputs, bytes;
    };
    // Two and three runs of prepared tables first.
    std::vector<Case> cases = {{129, 10, 17}, {200, 20, 1410}, {257, 13, 100}, {255, 1, 1410}, {200, 2, 33}};
    // The product of these lists is 5 * 12 * 21 = 1260 cases on top of the five above, and each
    // runs in both modes for each supported kernel.
    for (int inputs : {1, 2, 5, 16, 33})
        for (int outputs : {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 13, 17})
            for (int bytes :
                 {1, 2, 15, 16, 17, 31, 32, 33, 63, 64, 65, 100, 127, 128, 192, 256, 257, 448, 511, 1410, 4096})
                cases.push_back({inputs, outputs, bytes});
    std::mt19937 random(7);
    int tried = 0;
    for (int kernelIndex = 1; kernelIndex < GaloisField::cKernelCount; ++kernelIndex) {
        const auto kernel = static_cast<GaloisField::Kernel>(kernelIndex);
        // A kernel must not be called on a CPU without its instructions, as it would end the whole
        // test program with an illegal instruction.
        if (!GaloisField::supported(kernel)) {
            std::printf("kernel %s: not on this CPU\n", GaloisField::name(kernel));
            continue;
        }
        ++tried;
        const auto dotProduct = GaloisField::dotProduct(kernel);
        for (const auto mode : {GaloisField::Mode::Accumulate, GaloisField::Mode::Overwrite}) {
            for (const Case& c : cases) {
                SCOPED_TRACE(testing::Message()
                             << GaloisField::name(kernel) << " inputs " << c.inputs << " outputs " << c.outputs
                             << " bytes " << c.bytes
                             << (mode == GaloisField::Mode::Overwrite ? " overwriting" : " accumulating"));
                expectMatchesScalar(dotProduct, c.inputs, c.outputs, c.bytes, mode, random);
                // Stops at the first mismatch. Without this the remaining cases would go on
                // running after the helper had returned early.
                if (HasFatalFailure())
                    return;
            }
        }
    }
    // The test also passes when no vector kernel could run, so the count in the log tells how much
    // was really compared.
    std::printf("%d vector kernels checked; reconstruction uses %s\n", tried, GaloisField::name(GaloisField::best()));
}

// VTRL_GF_KERNEL: each kernel by its name where the CPU has it, the widest affine one for
// "gfni", and the automatic choice, with a reason that names the value, for anything else.
TEST(GaloisField, SettingNamesTheKernel)
{
    const GaloisField::Kernel best = GaloisField::best();
    // Starts with text in it, to prove that choose clears the reason when it has nothing to
    // refuse.
    std::string refusal = "left from before";
    // Null is what getenv gives for a variable that is not set. An empty value has to mean the
    // same, with no reason reported.
    for (const char* unset : {static_cast<const char*>(nullptr), ""}) {
        EXPECT_EQ(GaloisField::choose(unset, &refusal), best);
        EXPECT_EQ(refusal, "");
    }
    for (int kernelIndex = 0; kernelIndex < GaloisField::cKernelCount; ++kernelIndex) {
        const auto kernel = static_cast<GaloisField::Kernel>(kernelIndex);
        const bool runs = GaloisField::supported(kernel);
        // A known name on a CPU that cannot run it falls back to the best kernel, and the next
        // check requires a reason then and no reason otherwise.
        EXPECT_EQ(GaloisField::choose(GaloisField::name(kernel), &refusal), runs ? kernel : best)
            << GaloisField::name(kernel);
        EXPECT_EQ(refusal.empty(), runs) << GaloisField::name(kernel) << ": " << refusal;
    }
    // Names are matched without regard to case.
    EXPECT_EQ(GaloisField::choose("Scalar", &refusal), GaloisField::Kernel::Scalar);
    EXPECT_EQ(refusal, "");
    // The loop goes from the narrowest to the widest, so the last supported kernel wins. With none
    // supported the value stays at the automatic choice, which is what choose must return then.
    GaloisField::Kernel widestAffine = best;
    for (auto kernel : {GaloisField::Kernel::Gfni128, GaloisField::Kernel::Gfni256, GaloisField::Kernel::Gfni512})
        if (GaloisField::supported(kernel))
            widestAffine = kernel;
    EXPECT_EQ(GaloisField::choose("gfni", &refusal), widestAffine);
    // Gfni128 stands for the whole family here: the check expects it to be supported whenever a
    // wider affine kernel is.
    EXPECT_EQ(refusal.empty(), GaloisField::supported(GaloisField::Kernel::Gfni128)) << refusal;
    // The value with a leading space is refused too, so a setting is not trimmed before it is
    // matched.
    for (const char* unknown : {"avx1024", "gfni64", " avx2", "sse", "best"}) {
        EXPECT_EQ(GaloisField::choose(unknown, &refusal), best) << unknown;
        EXPECT_NE(refusal.find(std::string("VTRL_GF_KERNEL=") + unknown), std::string::npos) << refusal;
    }
}

// Whatever this process was started with: its kernel, and that of every new code object, is the
// one its VTRL_GF_KERNEL asks for.
TEST(GaloisField, ProcessTakesTheKernelFromTheEnvironment)
{
    std::string refusal;
    // Works out the expected kernel from the variable directly, then compares it with what the
    // process and a new code object use. EnvironmentForcesTheKernel runs this test by name in a
    // child process, so renaming it means changing the filter there.
    const GaloisField::Kernel asked = GaloisField::choose(std::getenv("VTRL_GF_KERNEL"), &refusal);
    EXPECT_EQ(GaloisField::chosen(), asked) << GaloisField::name(GaloisField::chosen());
    EXPECT_EQ(GaloisField::chosenDotProduct(), GaloisField::dotProduct(asked));
    const Code code = makeCode(10, 4);
    ASSERT_TRUE(code);
    EXPECT_EQ(code->dot_product, GaloisField::dotProduct(asked));
}

// The program again with the variable set: a kernel it forces, and a value it refuses with one
// warning however often the kernel is asked for.
TEST(GaloisField, EnvironmentForcesTheKernel)
{
    for (const char* setting : {"scalar", "SSSE3", "avx1024"}) {
        // The parent asks choose what the child on this same CPU must do. avx1024 is refused and
        // needs one warning, scalar needs none, and SSSE3 needs one only where the CPU lacks it.
        std::string refusal;
        GaloisField::choose(setting, &refusal);
        const int warnings = refusal.empty() ? 0 : 1;
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(QStringLiteral("VTRL_GF_KERNEL"), QString::fromLatin1(setting));
        // The child writes no report of its own over its parent's, and runs its one test whole.
        for (const char* name : {"GTEST_OUTPUT", "GTEST_SHARD_INDEX", "GTEST_TOTAL_SHARDS"})
            environment.remove(QString::fromLatin1(name));
        QProcess child;
        child.setProcessEnvironment(environment);
        // With both streams merged, the warning is found in the output whichever of them it was
        // written to.
        child.setProcessChannelMode(QProcess::MergedChannels);
        child.start(QCoreApplication::applicationFilePath(),
                    {QStringLiteral("--gtest_filter=GaloisField.ProcessTakesTheKernelFromTheEnvironment")});
        // Also false when the child could not be started, not only when 60 seconds have passed.
        ASSERT_TRUE(child.waitForFinished(60000)) << setting;
        const QString output = QString::fromLocal8Bit(child.readAll());
        EXPECT_EQ(child.exitStatus(), QProcess::NormalExit) << setting;
        EXPECT_EQ(child.exitCode(), 0) << setting << "\n" << output.toStdString();
        // A filter that matches no test can still end with exit code 0, so the summary line has to
        // show that one test really ran.
        EXPECT_TRUE(output.contains(QStringLiteral("[  PASSED  ] 1 test"))) << output.toStdString();
        // An exact count, so a missing warning and a repeated one both fail.
        EXPECT_EQ(output.count(QStringLiteral("VTRL_GF_KERNEL=") + QString::fromLatin1(setting)), warnings)
            << output.toStdString();
    }
}

TEST(GaloisField, NothingToDoWritesNothing)
{
    std::uint8_t matrix[4] = {1, 2, 3, 4};
    std::vector<std::uint8_t> in(100, 0x5A);
    std::vector<std::uint8_t> out(100, 0xA5);
    // Both inputs share one block, and the two outputs are the halves of another, so a single
    // comparison of out covers both rows.
    const std::uint8_t* inputs[2] = {in.data(), in.data()};
    std::uint8_t* outputs[2] = {out.data(), out.data() + 50};
    for (int kernelIndex = 0; kernelIndex < GaloisField::cKernelCount; ++kernelIndex) {
        const auto kernel = static_cast<GaloisField::Kernel>(kernelIndex);
        if (!GaloisField::supported(kernel))
            continue;
        const auto dotProduct = GaloisField::dotProduct(kernel);
        // No inputs, no outputs, no bytes and a negative length, in that order. With no inputs
        // even Overwrite must leave the outputs alone and not clear them.
        for (const auto mode : {GaloisField::Mode::Accumulate, GaloisField::Mode::Overwrite}) {
            dotProduct(matrix, inputs, outputs, 0, 2, 50, mode);
            dotProduct(matrix, inputs, outputs, 2, 0, 50, mode);
            dotProduct(matrix, inputs, outputs, 2, 2, 0, mode);
            dotProduct(matrix, inputs, outputs, 2, 2, -1, mode);
        }
        EXPECT_EQ(out, std::vector<std::uint8_t>(100, 0xA5)) << GaloisField::name(kernel);
    }
}

TEST(ReedSolomon, MatrixIsIdentityOverCauchyRows)
{
    for (auto [k, m] : {std::pair{1, 1}, {4, 2}, {10, 5}, {200, 56}, {1, 255}, {255, 1}}) {
        const Code code = makeCode(k, m);
        ASSERT_TRUE(code);
        EXPECT_EQ(code->total_shards, k + m);
        for (int r = 0; r < k + m; ++r)
            for (int j = 0; j < k; ++j) {
                // The top k rows are the identity, so data shards pass through the code unchanged.
                // Below it, row 5 and column 1 of a 4+2 code hold the inverse of (2 + 1) ^ (5 - 4)
                // = 2. The two operands come from separate ranges, m and up against 0 to m - 1, so
                // the XOR is never zero and the inverse exists.
                const std::uint8_t expected =
                    r < k ? (r == j) : gf_inverse(static_cast<std::uint8_t>((m + j) ^ (r - k)));
                ASSERT_EQ(code->encoding_matrix[r * k + j], expected) << k << "+" << m << " row " << r;
            }
        // The separate parity matrix must hold the same m rows as those after the k * k identity
        // bytes.
        EXPECT_EQ(std::memcmp(code->parity_matrix, code->encoding_matrix + k * k, static_cast<std::size_t>(m) * k), 0);
    }
}

TEST(ReedSolomon, RefusesBadShardCounts)
{
    // Covers zero and negative counts as well as totals of 257, one past the limit. The total of
    // 256 is still accepted, as 128+128 shows at the end.
    for (auto [k, m] : {std::pair{4, 0}, {0, 4}, {0, 0}, {-1, 2}, {2, -1}, {200, 57}, {1, 256}, {256, 1}}) {
        testing::internal::CaptureStderr();
        reed_solomon_code* code = reed_solomon_new(k, m);
        // The message is compared in full, so changing its text or adding other output to stderr
        // breaks this test.
        EXPECT_EQ(testing::internal::GetCapturedStderr(), "err=1\n") << k << "+" << m;
        EXPECT_EQ(code, nullptr);
        // The pointer is null here, and the release has to accept that.
        reed_solomon_release(code);
    }
    EXPECT_TRUE(makeCode(128, 128));
}

TEST(ReedSolomon, OneDataOneParityIsACopy)
{
    const Code code = makeCode(1, 1);
    ASSERT_TRUE(code);
    // The single coefficient is the inverse of (1 + 0) ^ 0 = 1, which is 1 again, so encoding
    // copies the block.
    EXPECT_EQ(code->parity_matrix[0], 1);
    Group group(code.get(), 1410, 1);
    EXPECT_EQ(group.shards[1], group.shards[0]);
    expectRebuilds(code.get(), group, marksOf(2, {0}));
}

TEST(ReedSolomon, NothingMissingWritesNothing)
{
    const Code code = makeCode(4, 2);
    ASSERT_TRUE(code);
    Group group(code.get(), 100, 2);
    // Only parity is marked. All data is there, so the call must succeed and leave the damaged
    // parity blocks as they are; the 0xEE filler would reveal a rebuild.
    const auto marks = marksOf(6, {4, 5});
    std::fill(group.shards[4].begin(), group.shards[4].end(), 0xEE);
    std::fill(group.shards[5].begin(), group.shards[5].end(), 0xEE);
    const auto before = group.shards;
    EXPECT_EQ(reed_solomon_reconstruct(code.get(), group.pointers.data(), marks.data(), 6, 100), 0);
    EXPECT_EQ(group.shards, before);
}

TEST(ReedSolomon, RebuildsTwoDataShardsFromTwoParityShards)
{
    const Code code = makeCode(4, 2);
    ASSERT_TRUE(code);
    Group group(code.get(), 1410, 3);
    expectRebuilds(code.get(), group, marksOf(6, {0, 2}));
    // Shard 5 is the second parity shard, so two missing data shards face one present parity
    // shard. The refusal must come back as the return value alone, with nothing printed.
    testing::internal::CaptureStderr();
    expectRebuilds(code.get(), group, marksOf(6, {0, 2, 5}));
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
}

// Every subset of lost shards, so every choice of parity rows is inverted once.
TEST(ReedSolomon, EveryErasurePatternOfSmallCodes)
{
    for (auto [k, m] : {std::pair{1, 1}, {1, 4}, {2, 2}, {3, 3}, {4, 2}, {5, 4}, {6, 6}, {8, 4}, {10, 3}}) {
        const int n = k + m;
        const Code code = makeCode(k, m);
        ASSERT_TRUE(code);
        // A length of 67 is no multiple of 16, 32 or 64, so each repair also has a tail to handle.
        Group group(code.get(), 67, static_cast<unsigned>(n));
        // Bit i of the pattern marks shard i, so pattern 5 loses shards 0 and 2. The range runs
        // from nothing lost to everything lost and so reaches the refusals as well; the largest
        // code here, 10+3, has 8192 patterns.
        for (unsigned pattern = 0; pattern < (1u << n); ++pattern) {
            SCOPED_TRACE(testing::Message() << k << "+" << m << " pattern " << pattern);
            std::vector<std::uint8_t> marks(n);
            for (int i = 0; i < n; ++i)
                marks[i] = (pattern >> i) & 1;
            expectRebuilds(code.get(), group, marks);
        }
    }
}

TEST(ReedSolomon, RandomErasurePatternsOfLargeCodes)
{
    struct Case
    {
        int k, m, size;
    };
    std::mt19937 random(11);
    for (const Case& c :
         {Case{16, 4, 1410}, Case{64, 16, 1410}, Case{128, 32, 1410}, Case{200, 50, 1410}, Case{200, 56, 1},
          Case{128, 128, 333}, Case{255, 1, 1410}, Case{1, 255, 17}, Case{30, 100, 1410}}) {
        const int n = c.k + c.m;
        const Code code = makeCode(c.k, c.m);
        ASSERT_TRUE(code);
        Group group(code.get(), c.size, static_cast<unsigned>(n));
        std::vector<int> order(n);
        for (int i = 0; i < n; ++i)
            order[i] = i;
        for (int trial = 0; trial < 24; ++trial) {
            // Up to m lost, biased towards the data shards, the work that matters.
            const int lost = trial < 2 ? c.m : 1 + static_cast<int>(random() % c.m);
            std::shuffle(order.begin(), order.begin() + c.k, random);
            std::shuffle(order.begin(), order.end(), random);
            std::vector<std::uint8_t> marks(n, 0);
            // Odd trials mark shards of any kind. Even trials fold the index onto the data shards:
            // with k = 16, entry 18 marks shard 2. Folded indices can meet, so fewer shards than
            // lost may be marked, but never more than m, which keeps each pattern repairable.
            for (int i = 0; i < lost; ++i)
                marks[trial % 2 ? order[i] : order[i] % c.k] = 1;
            SCOPED_TRACE(testing::Message() << c.k << "+" << c.m << " size " << c.size << " trial " << trial);
            expectRebuilds(code.get(), group, marks);
        }
    }
}

TEST(ReedSolomon, RebuildsEachWholeGroupOfTheList)
{
    const Code code = makeCode(3, 2);
    ASSERT_TRUE(code);
    Group first(code.get(), 90, 21);
    Group second(code.get(), 90, 22);
    // Two groups of 3+2 are laid end to end, ten pointers and ten marks in the same order. The
    // call gets the total of 10 and has to split it by the code's 5 shards per group.
    std::vector<std::uint8_t*> shards = first.pointers;
    shards.insert(shards.end(), second.pointers.begin(), second.pointers.end());
    std::vector<std::uint8_t> marks = marksOf(5, {1});
    const auto secondMarks = marksOf(5, {0, 2});
    marks.insert(marks.end(), secondMarks.begin(), secondMarks.end());
    first.lose(marksOf(5, {1}));
    second.lose(secondMarks);
    EXPECT_EQ(reed_solomon_reconstruct(code.get(), shards.data(), marks.data(), 10, 90), 0);
    EXPECT_TRUE(first.dataIntact());
    EXPECT_TRUE(second.dataIntact());
}

TEST(ReedSolomon, RepairAllocatesNothing)
{
    const Code code = makeCode(200, 56);
    ASSERT_TRUE(code);
    Group group(code.get(), 1410, 4);
    // Marks data shards 0, 3 and so on up to 165. These are 56 lost data shards against 56 parity
    // shards, the largest repair this code can make.
    std::vector<std::uint8_t> marks(256, 0);
    for (int i = 0; i < 56; ++i)
        marks[i * 3] = 1;
    group.lose(marks);
    VideoTests::startCountingAllocations();
    // The result is kept and checked after counting has stopped, so that allocations of the test's
    // own checks do not count.
    const int repaired = reed_solomon_reconstruct(code.get(), group.pointers.data(), marks.data(), 256, 1410);
    EXPECT_EQ(VideoTests::stopCountingAllocations(), 0);
    EXPECT_EQ(repaired, 0);
    EXPECT_TRUE(group.dataIntact());
    // Rows 56 to 255 of the encoding matrix form the 200 x 200 matrix left when the first 56 data
    // shards are lost: 144 identity rows, then all 56 parity rows. The copy is made before
    // counting starts.
    std::vector<std::uint8_t> matrix(code->encoding_matrix + 56 * 200, code->encoding_matrix + 256 * 200);
    VideoTests::startCountingAllocations();
    const int inverted = invert_mat(matrix.data(), 200);
    EXPECT_EQ(VideoTests::stopCountingAllocations(), 0);
    EXPECT_EQ(inverted, 0);
}

// Each receiver has its own code object; repairs on several threads at once stay exact.
TEST(ReedSolomon, CodeObjectsRepairConcurrently)
{
    // Done once before any thread starts, since the threads call reed_solomon_new directly and not
    // through makeCode.
    reed_solomon_init();
    std::vector<std::thread> threads;
    // One counter per thread, so no two threads write the same element; they are read only after
    // the joins.
    std::vector<int> failures(4, 0);
    for (int t = 0; t < 4; ++t)
        threads.emplace_back([t, &failures] {
            const Code code(reed_solomon_new(40 + t, 10));
            Group group(code.get(), 1410, static_cast<unsigned>(100 + t));
            for (int round = 0; round < 200; ++round) {
                std::vector<std::uint8_t> marks(code->total_shards, 0);
                // Marks ten different data shards each round, as many as there are parity shards.
                // Thread 0 in round 1 loses 7, 10 and so on up to 34 of its 40.
                for (int i = 0; i < 10; ++i)
                    marks[(round * 7 + i * (3 + t)) % code->data_shards] = 1;
                group.lose(marks);
                if (reed_solomon_reconstruct(code.get(), group.pointers.data(), marks.data(), code->total_shards,
                                             1410) != 0 ||
                    !group.dataIntact())
                    ++failures[t];
                group.restore();
            }
        });
    for (auto& thread : threads)
        thread.join();
    EXPECT_EQ(failures, std::vector<int>(4, 0));
}

TEST(ReedSolomonIsal, ParityMatchesIsal)
{
    struct Case
    {
        int k, m, size;
    };
    for (const Case& c :
         {Case{1, 1, 1}, Case{1, 1, 1410}, Case{4, 2, 1}, Case{4, 2, 1410}, Case{10, 4, 15}, Case{16, 4, 1410},
          Case{17, 3, 65}, Case{64, 16, 1410}, Case{128, 128, 1410}, Case{200, 56, 1410}, Case{255, 1, 1},
          Case{1, 255, 1410}, Case{32, 8, 4096}, Case{50, 20, 1409}}) {
        SCOPED_TRACE(testing::Message() << c.k << "+" << c.m << " size " << c.size);
        const Code code = makeCode(c.k, c.m);
        ASSERT_TRUE(code);
        Group group(code.get(), c.size, static_cast<unsigned>(c.k * 1000 + c.m));
        // ISA-L writes to blocks of its own, so our parity stays available for the comparison, and
        // the filler shows bytes it did not write.
        std::vector<std::vector<std::uint8_t>> isalParity(c.m, std::vector<std::uint8_t>(c.size, 0xCC));
        std::vector<std::uint8_t*> parityPointers;
        for (auto& block : isalParity)
            parityPointers.push_back(block.data());
        // The peer gets our parity matrix. With another matrix its parity would be different even
        // if both encoders were correct.
        IsalCode isal(c.k, c.m, code->parity_matrix);
        isal.encode(group.pointers.data(), parityPointers.data(), c.size);
        EXPECT_TRUE(std::equal(isalParity.begin(), isalParity.end(), group.shards.begin() + c.k));
    }
}

// Our inversion against ISA-L's on the full decode matrices of this code's construction:
// present data rows, then parity rows.
TEST(ReedSolomonIsal, InversionMatchesIsal)
{
    std::mt19937 random(5);
    for (auto [k, m] : {std::pair{2, 2}, {8, 4}, {40, 20}, {128, 64}, {200, 56}, {64, 192}}) {
        const Code code = makeCode(k, m);
        ASSERT_TRUE(code);
        for (int trial = 0; trial < 4; ++trial) {
            std::vector<int> order(k + m);
            for (int i = 0; i < k + m; ++i)
                order[i] = i;
            // Picks k random survivors out of all shards, and sorting them puts the data rows
            // before the parity rows. In a 2+2 code a pick of 3 and 0 becomes rows 0 and 3.
            std::shuffle(order.begin(), order.end(), random);
            std::sort(order.begin(), order.begin() + k);
            std::vector<std::uint8_t> matrix;
            for (int r = 0; r < k; ++r)
                matrix.insert(matrix.end(), code->encoding_matrix + order[r] * k,
                              code->encoding_matrix + (order[r] + 1) * k);
            std::vector<std::uint8_t> expected(matrix.size());
            // The peer goes first because invert_mat replaces the matrix with its inverse.
            ASSERT_EQ(IsalCode::invert(matrix.data(), expected.data(), k), 0);
            ASSERT_EQ(invert_mat(matrix.data(), k), 0);
            EXPECT_EQ(matrix, expected) << k << "+" << m << " trial " << trial;
        }
    }
}

// The rebuilt shards are the peer's, shard for shard, where both take the same parity shards.
TEST(ReedSolomonIsal, RebuildMatchesIsal)
{
    std::mt19937 random(9);
    for (auto [k, m] : {std::pair{4, 2}, {16, 4}, {64, 16}, {200, 50}, {100, 156}}) {
        const Code code = makeCode(k, m);
        ASSERT_TRUE(code);
        // The same seed gives both groups the same bytes, so the two repairs start from equal
        // shards.
        Group ours(code.get(), 1410, static_cast<unsigned>(k));
        Group peer(code.get(), 1410, static_cast<unsigned>(k));
        IsalCode isal(k, m, code->parity_matrix);
        for (int trial = 0; trial < 8; ++trial) {
            std::vector<std::uint8_t> marks(k + m, 0);
            // The bound never exceeds m, so at most m shards are marked and neither side may
            // refuse the group.
            for (int i = 0; i < 1 + static_cast<int>(random() % m); ++i)
                marks[random() % (k + m)] = 1;
            ours.lose(marks);
            peer.lose(marks);
            ASSERT_EQ(reed_solomon_reconstruct(code.get(), ours.pointers.data(), marks.data(), k + m, 1410), 0);
            ASSERT_EQ(isal.reconstruct(peer.pointers.data(), marks.data(), 1410), 0);
            EXPECT_TRUE(std::equal(ours.shards.begin(), ours.shards.begin() + k, peer.shards.begin()));
            EXPECT_TRUE(ours.dataIntact());
            ours.restore();
            peer.restore();
        }
    }
}

// A code object set to each kernel the CPU has encodes and rebuilds as ISA-L does with its entry
// point of the same instruction set; ISA-L has no affine kernels, so those meet its own pick.
TEST(ReedSolomonIsal, EveryKernelMatchesIsalAtItsLevel)
{
    struct Level
    {
        GaloisField::Kernel kernel;
        IsalCode::Path path;
    };
    // Pairs each kernel with the peer's entry point. A kernel missing from this table is not tried
    // here, so a new one needs its own row.
    const Level levels[] = {{GaloisField::Kernel::Scalar, IsalCode::Path::Base},
                            {GaloisField::Kernel::Ssse3, IsalCode::Path::Sse},
                            {GaloisField::Kernel::Avx2, IsalCode::Path::Avx2},
                            {GaloisField::Kernel::Avx512, IsalCode::Path::Avx512},
                            {GaloisField::Kernel::Gfni128, IsalCode::Path::Dispatched},
                            {GaloisField::Kernel::Gfni256, IsalCode::Path::Dispatched},
                            {GaloisField::Kernel::Gfni512, IsalCode::Path::Dispatched}};
    struct Shape
    {
        int k, m, size;
    };
    std::mt19937 random(13);
    for (const Level& level : levels) {
        if (!GaloisField::supported(level.kernel))
            continue;
        // The support checks of the two libraries are separate, so where ISA-L cannot run the
        // wanted path its base path is compared instead. The bytes must be the same on any path.
        const IsalCode::Path path = IsalCode::supported(level.path) ? level.path : IsalCode::Path::Base;
        for (const Shape& shape : {Shape{4, 2, 1410}, Shape{16, 4, 17}, Shape{64, 16, 1409}, Shape{200, 56, 1410}}) {
            SCOPED_TRACE(testing::Message() << GaloisField::name(level.kernel) << " against " << IsalCode::name(path)
                                            << ", " << shape.k << "+" << shape.m << " size " << shape.size);
            const Code code = makeCode(shape.k, shape.m);
            ASSERT_TRUE(code);
            // Set before the groups are built, because their constructor already encodes with this
            // code object.
            code->dot_product = GaloisField::dotProduct(level.kernel);
            const int n = shape.k + shape.m;
            Group ours(code.get(), shape.size, static_cast<unsigned>(n));
            Group peer(code.get(), shape.size, static_cast<unsigned>(n));
            IsalCode isal(shape.k, shape.m, code->parity_matrix, path);
            std::vector<std::vector<std::uint8_t>> isalParity(shape.m, std::vector<std::uint8_t>(shape.size));
            std::vector<std::uint8_t*> parityPointers;
            for (auto& block : isalParity)
                parityPointers.push_back(block.data());
            isal.encode(ours.pointers.data(), parityPointers.data(), shape.size);
            EXPECT_TRUE(std::equal(isalParity.begin(), isalParity.end(), ours.shards.begin() + shape.k));
            // Only data shards are marked, and a repeated draw may mark fewer than lost. Each
            // count is at most m, since the smallest m is 2, so both repairs must succeed.
            for (int lost : {1, 2, shape.m}) {
                std::vector<std::uint8_t> marks(n, 0);
                for (int i = 0; i < lost; ++i)
                    marks[random() % shape.k] = 1;
                ours.lose(marks);
                peer.lose(marks);
                ASSERT_EQ(reed_solomon_reconstruct(code.get(), ours.pointers.data(), marks.data(), n, shape.size), 0);
                ASSERT_EQ(isal.reconstruct(peer.pointers.data(), marks.data(), shape.size), 0);
                EXPECT_TRUE(ours.dataIntact()) << lost << " lost";
                EXPECT_TRUE(std::equal(ours.shards.begin(), ours.shards.begin() + shape.k, peer.shards.begin()));
                ours.restore();
                peer.restore();
            }
        }
    }
}

} // namespace
