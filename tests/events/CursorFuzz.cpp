// Random mutations of a few cursor files, fed to the cursor reader. Built with the
// sanitizers, a read past the data ends the run with a report.
//   cursor_fuzz <corpus folder> <inputs> [seed]

#include "events/BCursor.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QGuiApplication>
#include <QPixmap>

#include <cstdint>
#include <cstdio>
#include <random>
#include <vector>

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
        case 0: // flip a bit
            if (size > 0) {
                const int at = static_cast<int>(random() % size);
                data[at] = static_cast<char>(data.at(at) ^ (1 << (random() % 8)));
            }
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
        case 2: // cut short
            if (size > 0)
                data.truncate(static_cast<int>(random() % size));
            break;
        case 3: // bytes go missing in the middle
            if (size > 1) {
                const int at = static_cast<int>(random() % size);
                data.remove(at, static_cast<int>(random() % (size - at)) % 64 + 1);
            }
            break;
        case 4: // bytes appear
            data.insert(size > 0 ? static_cast<int>(random() % size) : 0,
                        QByteArray(static_cast<int>(random() % 32) + 1, static_cast<char>(random())));
            break;
        default: // a random byte
            if (size > 0)
                data[static_cast<int>(random() % size)] = static_cast<char>(random());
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
    if (argc < 3) {
        std::fprintf(stderr, "usage: %s <corpus folder> <inputs> [seed]\n", argv[0]);
        return 2;
    }
    std::vector<QByteArray> corpus;
    const QDir folder(QString::fromLocal8Bit(argv[1]));
    for (const QString& name : folder.entryList({QStringLiteral("*.cur")}, QDir::Files, QDir::Name)) {
        QFile file(folder.filePath(name));
        if (file.open(QIODevice::ReadOnly))
            corpus.push_back(file.readAll());
    }
    if (corpus.empty()) {
        std::fprintf(stderr, "no .cur files in %s\n", argv[1]);
        return 2;
    }
    const long long inputs = std::atoll(argv[2]);
    std::mt19937 random(argc > 3 ? static_cast<std::uint32_t>(std::atoll(argv[3])) : 1u);
    QElapsedTimer timer;
    timer.start();
    long long pictures = 0;
    for (long long i = 0; i < inputs; ++i) {
        const VtrlUI::BCursor cursor(mutate(corpus[random() % corpus.size()], random));
        pictures += !cursor.pixmap().isNull();
    }
    std::printf("%lld inputs, %lld gave a picture, %.1f s\n", inputs, pictures, timer.elapsed() / 1000.0);
    return 0;
}
