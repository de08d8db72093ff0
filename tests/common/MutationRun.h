#pragma once

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QStringList>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <random>
#include <vector>

namespace TestEnv {

// What a mutation fuzzer's command line gives it: "<corpus folder> <inputs> [seed]", the
// corpus being the folder's files that match pattern.
struct MutationRun
{
    std::vector<QByteArray> corpus;
    long long inputs = 0;
    std::mt19937 random;

    const QByteArray& pick() { return corpus[random() % corpus.size()]; }
};

// Reads the command line and the corpus; says what is wrong and gives nothing when either is.
inline std::optional<MutationRun> mutationRun(int argc, char** argv, const QString& pattern)
{
    if (argc < 3) {
        std::fprintf(stderr, "usage: %s <corpus folder> <inputs> [seed]\n", argv[0]);
        return std::nullopt;
    }
    MutationRun run;
    const QDir folder(QString::fromLocal8Bit(argv[1]));
    for (const QString& name : folder.entryList({pattern}, QDir::Files, QDir::Name)) {
        QFile file(folder.filePath(name));
        if (file.open(QIODevice::ReadOnly))
            run.corpus.push_back(file.readAll());
    }
    if (run.corpus.empty()) {
        std::fprintf(stderr, "no %s files in %s\n", qPrintable(pattern), argv[1]);
        return std::nullopt;
    }
    run.inputs = std::atoll(argv[2]);
    run.random.seed(argc > 3 ? static_cast<std::uint32_t>(std::atoll(argv[3])) : 1u);
    return run;
}

// The mutations every reader's fuzzer shares, on data of the given size: a bit flipped, the
// data cut short, bytes gone from the middle, a random byte. Which one is the caller's choice,
// so each fuzzer mixes them with mutations of its own format.
enum class Mutation { FlipBit, CutShort, DropMiddle, RandomByte };

inline void mutateBytes(QByteArray& data, Mutation mutation, std::mt19937& random)
{
    const int size = data.size();
    switch (mutation) {
    case Mutation::FlipBit:
        if (size > 0) {
            const int at = static_cast<int>(random() % size);
            data[at] = static_cast<char>(data.at(at) ^ (1 << (random() % 8)));
        }
        break;
    case Mutation::CutShort:
        if (size > 0)
            data.truncate(static_cast<int>(random() % size));
        break;
    case Mutation::DropMiddle:
        if (size > 1) {
            const int at = static_cast<int>(random() % size);
            data.remove(at, static_cast<int>(random() % (size - at)) % 64 + 1);
        }
        break;
    case Mutation::RandomByte:
        if (size > 0)
            data[static_cast<int>(random() % size)] = static_cast<char>(random());
        break;
    }
}

} // namespace TestEnv
