// Random mutations of a few cursor files, fed to the cursor reader. Built with the
// sanitizers, a read past the data ends the run with a report.
//   cursor_fuzz <corpus folder> <inputs> [seed]

#include "common/MutationRun.h"
#include "events/BCursor.h"

#include <QElapsedTimer>
#include <QGuiApplication>
#include <QPixmap>

#include <cstdint>
#include <cstdio>
#include <optional>
#include <random>

namespace {

// Fields the reader trusts least: sizes, offsets, depth and the pixel bytes' alpha.
const int cFieldOffsets[] = {4, 6, 7, 10, 12, 14, 18, 22, 26, 30, 34, 36, 62, 65};
const std::uint32_t cInteresting[] = {0,      1,      2,          8,          16,         22,        24,
                                      32,     40,     62,         127,        128,        255,       256,
                                      0x7FFF, 0xFFFF, 0x7FFFFFFF, 0x80000000, 0xFFFFFFFF, 0xFFFFFFF0};

QByteArray mutate(QByteArray data, std::mt19937& random)
{
    const int rounds = 1 + static_cast<int>(random() % 4);
    for (int r = 0; r < rounds; ++r) {
        const int size = data.size();
        switch (random() % 6) {
        case 0:
            TestEnv::mutateBytes(data, TestEnv::Mutation::FlipBit, random);
            break;
        case 1: // a field takes an edge value
        {
            const int offset = cFieldOffsets[random() % std::size(cFieldOffsets)];
            const std::uint32_t value = cInteresting[random() % std::size(cInteresting)];
            const int width = 1 << (random() % 3);
            for (int i = 0; i < width && offset + i < size; ++i)
                data[offset + i] = static_cast<char>((value >> (8 * i)) & 0xFF);
            break;
        }
        case 2:
            TestEnv::mutateBytes(data, TestEnv::Mutation::CutShort, random);
            break;
        case 3:
            TestEnv::mutateBytes(data, TestEnv::Mutation::DropMiddle, random);
            break;
        case 4: // bytes appear
            data.insert(size > 0 ? static_cast<int>(random() % size) : 0,
                        QByteArray(static_cast<int>(random() % 32) + 1, static_cast<char>(random())));
            break;
        default:
            TestEnv::mutateBytes(data, TestEnv::Mutation::RandomByte, random);
            break;
        }
    }
    return data;
}

} // namespace

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    std::optional<TestEnv::MutationRun> run = TestEnv::mutationRun(argc, argv, QStringLiteral("*.cur"));
    if (!run)
        return 2;
    QElapsedTimer timer;
    timer.start();
    long long pictures = 0;
    for (long long i = 0; i < run->inputs; ++i) {
        const VtrlUI::BCursor cursor(mutate(run->pick(), run->random));
        pictures += !cursor.pixmap().isNull();
    }
    std::printf("%lld inputs, %lld gave a picture, %.1f s\n", run->inputs, pictures, timer.elapsed() / 1000.0);
    return 0;
}
