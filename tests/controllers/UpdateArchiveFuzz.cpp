// Random mutations of a few tar archives, gzipped and fed to the update archive's reader,
// which unpacks each into a fresh folder. Whatever the bytes, nothing may land outside that
// folder and no link unpacked may lead out of it; built with the sanitizers, a read past
// the data or an overflow ends the run with a report.
//   update_archive_fuzz <corpus folder> <inputs> [seed]

#include "TarBuilder.h"

#include "common/MutationRun.h"
#include "controllers/UpdateArchive.h"

#include <QCoreApplication>
#include <QDir>
#include <QDirIterator>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <random>

namespace {

using UpdateTest::TarBuilder;

// Header fields the reader trusts least: size, mode, type, link name, name, prefix, and a
// member's first data bytes.
const int cFieldOffsets[] = {0, 100, 124, 130, 135, 156, 157, 345, 512};
const QByteArray cInteresting[] = {
    QByteArray("00000000000", 12),
    QByteArray("77777777777", 12),
    QByteArray("\x80\0\0\0\0\0\0\0\0\0\0\x01", 12),
    QByteArray(12, char(0xFF)),
    QByteArray("\x80\x7F\xFF\xFF\xFF\xFF\xFF\xFF\xFF\xFF\xFF\xFF", 12),
    QByteArray("2"),
    QByteArray("1"),
    QByteArray("3"),
    QByteArray("6"),
    QByteArray("5"),
    QByteArray("L"),
    QByteArray("x"),
    QByteArray(".."),
    QByteArray("../"),
    QByteArray("/"),
    QByteArray("u/../.."),
    QByteArray("Vantrelium/u"),
    QByteArray("40000000000", 12),
};

QByteArray mutate(QByteArray data, std::mt19937& random)
{
    const int rounds = 1 + static_cast<int>(random() % 4);
    for (int r = 0; r < rounds; ++r) {
        const int size = data.size();
        switch (random() % 6) {
        case 0:
            TestEnv::mutateBytes(data, TestEnv::Mutation::FlipBit, random);
            break;
        case 1: // a field of some member takes an edge value
        {
            const int members = std::max(1, size / TarBuilder::cBlock);
            const int at = static_cast<int>(random() % members) * TarBuilder::cBlock +
                           cFieldOffsets[random() % std::size(cFieldOffsets)];
            const QByteArray& value = cInteresting[random() % std::size(cInteresting)];
            for (int i = 0; i < value.size() && at + i < size; ++i)
                data[at + i] = value.at(i);
            break;
        }
        case 2:
            TestEnv::mutateBytes(data, TestEnv::Mutation::CutShort, random);
            break;
        case 3:
            TestEnv::mutateBytes(data, TestEnv::Mutation::DropMiddle, random);
            break;
        case 4: // a whole block appears again elsewhere
            if (size >= TarBuilder::cBlock) {
                const int blocks = size / TarBuilder::cBlock;
                const QByteArray block =
                    data.mid(static_cast<int>(random() % blocks) * TarBuilder::cBlock, TarBuilder::cBlock);
                data.insert(static_cast<int>(random() % blocks) * TarBuilder::cBlock, block);
            }
            break;
        default:
            TestEnv::mutateBytes(data, TestEnv::Mutation::RandomByte, random);
            break;
        }
    }
    // Mostly with sound checksums, or the reader would refuse nearly everything at once.
    if (random() % 8 != 0) {
        for (int at = 0; at + TarBuilder::cBlock <= data.size(); at += TarBuilder::cBlock) {
            if (data.mid(at + 257, 5) == "ustar")
                data.replace(at, TarBuilder::cBlock, TarBuilder::withChecksum(data.mid(at, TarBuilder::cBlock)));
        }
    }
    return data;
}

// What the reader must never do, whatever it accepted: put anything beside the folder, or
// leave a link in it that leads out of it.
bool stayedInside(const QString& root, const QString& stage)
{
    const QStringList beside = QDir(root).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot);
    if (beside != QStringList{QStringLiteral("archive.tar.gz"), QStringLiteral("stage")})
        return false;
    const QString inside = QFileInfo(stage).canonicalFilePath() + QLatin1Char('/');
    QDirIterator it(stage, QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
                    QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QFileInfo entry(it.next());
        if (!entry.isSymLink())
            continue;
        const QString target = entry.canonicalFilePath();
        if (!target.isEmpty() && !(target + QLatin1Char('/')).startsWith(inside))
            return false;
    }
    return true;
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    std::optional<TestEnv::MutationRun> run = TestEnv::mutationRun(argc, argv, QStringLiteral("*.tar"));
    if (!run)
        return 2;
    // Small limits: each input is unpacked onto the disk.
    const Controllers::UnpackLimits limits{1 << 20, 64};
    QTemporaryDir root;
    const QString archive = root.filePath(QStringLiteral("archive.tar.gz"));
    const QString stage = root.filePath(QStringLiteral("stage"));
    QElapsedTimer timer;
    timer.start();
    long long unpacked = 0;
    for (long long i = 0; i < run->inputs; ++i) {
        const QByteArray tar = mutate(run->pick(), run->random);
        QByteArray packed = TarBuilder::gzip(tar);
        if (run->random() % 16 == 0)
            packed = mutate(packed, run->random);
        QFile file(archive);
        if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) || file.write(packed) != packed.size()) {
            std::fprintf(stderr, "cannot write %s\n", qPrintable(archive));
            return 2;
        }
        file.close();
        QDir().mkpath(stage);
        unpacked += Controllers::UpdateArchive::extract(archive, stage, nullptr, limits);
        if (!stayedInside(root.path(), stage)) {
            const QString kept = QDir::current().filePath(QStringLiteral("escaped-%1.tar").arg(i));
            QFile out(kept);
            if (out.open(QIODevice::WriteOnly))
                out.write(tar);
            std::fprintf(stderr, "input %lld unpacked outside its folder; kept as %s\n", i, qPrintable(kept));
            std::abort();
        }
        QDir(stage).removeRecursively();
    }
    std::printf("%lld inputs, %lld unpacked, %.1f s\n", run->inputs, unpacked, timer.elapsed() / 1000.0);
    return 0;
}
