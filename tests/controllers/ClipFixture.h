/*
 * Gives the clip tests their source units, the ffmpeg tools to inspect a clip with, and a fixture
 * around a real recorder. The helpers turn a tool's output into JSON or a list of picture
 * checksums, so a clip can be compared with the checksums stored next to its source. In the
 * fixture the recorder moves the model's clock and signals how a save ended; the waiting methods
 * poll that clock and the collected results. A test starts a clip, feeds it, waits for clip
 * seconds, stops it and waits for the save before it looks at the file.
 */
#pragma once

#include "common/Wait.h"
#include "controllers/VideoRecorderController.h"
#include "peers/AnnexBSplitter.h"
#include "peers/VideoFixtures.h"
#include "view/VideoRecordingModel.h"

#include <QDir>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace ClipTest {

inline QString fixture(const char* file)
{
    return QLatin1String(Peers::VideoFixtures::decodeDir) + QLatin1Char('/') + QLatin1String(file);
}

inline std::vector<QByteArray> units(const char* file, Peers::AnnexBSplitter::Codec codec)
{
    return Peers::AnnexBSplitter(codec).splitFile(fixture(file));
}

// The standard output of a tool of the ffmpeg family; empty when it failed.
inline QByteArray run(const QString& program, const QStringList& arguments)
{
    QProcess process;
    process.start(program, arguments);
    // A tool that cannot be started, runs over a minute, crashes or exits with an error gives an
    // empty array, which the parsers turn into an empty object or list.
    if (!process.waitForFinished(60000) || process.exitStatus() != QProcess::NormalExit || process.exitCode() != 0)
        return {};
    return process.readAllStandardOutput();
}

inline QJsonObject probe(const QString& file)
{
    const QByteArray out =
        run(QString::fromLatin1(Peers::VideoFixtures::ffprobePath),
            {QStringLiteral("-v"), QStringLiteral("error"), QStringLiteral("-print_format"), QStringLiteral("json"),
             QStringLiteral("-show_format"), QStringLiteral("-show_streams"), file});
    return QJsonDocument::fromJson(out).object();
}

inline QJsonObject stream(const QJsonObject& probed, const QString& type)
{
    for (const QJsonValue& s : probed.value(QStringLiteral("streams")).toArray())
        if (s.toObject().value(QStringLiteral("codec_type")).toString() == type)
            return s.toObject();
    return {};
}

inline std::vector<std::string> md5Lines(const QByteArray& framemd5)
{
    std::vector<std::string> sums;
    for (const QByteArray& raw : framemd5.split('\n')) {
        const QByteArray line = raw.trimmed();
        if (line.isEmpty() || line.startsWith('#'))
            continue;
        // The checksum is the last comma-separated field of a framemd5 line: "0, 1, 1, 1, 345600,
        // abc" gives "abc". Lines starting with # are the header.
        sums.push_back(line.mid(line.lastIndexOf(',') + 1).trimmed().toStdString());
    }
    return sums;
}

// The MD5 of every picture of the file's video track, each at its own size, as planar 4:2:0.
inline std::vector<std::string> videoFrameMd5(const QString& file)
{
    return md5Lines(
        run(QStringLiteral("ffmpeg"),
            {QStringLiteral("-hide_banner"), QStringLiteral("-loglevel"), QStringLiteral("error"), QStringLiteral("-i"),
             file, QStringLiteral("-map"), QStringLiteral("0:v"), QStringLiteral("-autoscale"), QStringLiteral("0"),
             QStringLiteral("-pix_fmt"), QStringLiteral("yuv420p"), QStringLiteral("-f"), QStringLiteral("framemd5"),
             QStringLiteral("-")}));
}

inline std::vector<std::string> fixtureMd5(const char* file)
{
    QFile f(fixture(file) + QStringLiteral(".framemd5"));
    return f.open(QIODevice::ReadOnly) ? md5Lines(f.readAll()) : std::vector<std::string>{};
}

// A recorder writing into a folder of its own, on a fast clip clock.
class RecorderTest : public testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(folder.isValid());
        recorder.setRecordFolder(folder.path());
        recorder.setTickInterval(20);
        QObject::connect(&recorder, &Controllers::VideoRecorderController::recordSaved,
                         [this](bool ok, const QString& path) {
                             saved.push_back({ok, path});
                         });
    }
    void TearDown() override
    {
        // Nothing of a clip may stay behind, whole or partial, before the test's checks.
        TestEnv::waitUntil([this] { return !recorder.isSaving(); }, 30000);
    }

    // Waits for the clip clock to count that many more seconds.
    bool waitSeconds(int seconds)
    {
        // Minutes and seconds are joined into one count, so a wait can cross a minute: from 0:59,
        // two more seconds give a target of 61, reached at 1:01.
        const int target = model.min() * 60 + model.sec() + seconds;
        return TestEnv::waitUntil([&] { return model.min() * 60 + model.sec() >= target; }, 10000);
    }
    bool waitSaved(std::size_t count)
    {
        // The count alone would return while a further clip is still being saved, so the recorder
        // must be idle as well.
        return TestEnv::waitUntil([&] { return saved.size() >= count && !recorder.isSaving(); }, 60000);
    }
    QStringList files() const { return QDir(folder.path()).entryList(QDir::Files); }

    struct Saved
    {
        bool ok;
        QString path;
    };
    // Declared first and so destroyed last: the folder is removed only after the recorder that
    // writes into it is gone.
    QTemporaryDir folder;
    VtrlUI::VideoRecordingModel model;
    Controllers::VideoRecorderController recorder{&model};
    std::vector<Saved> saved;
};

} // namespace ClipTest
