// Records a clip into the folder it is given, which the test has mounted as a tiny file
// system, and prints as JSON how the save ended and which files the folder holds after it.
#include "controllers/VideoRecorderController.h"
#include "peers/AnnexBSplitter.h"
#include "peers/VideoFixtures.h"
#include "view/VideoRecordingModel.h"

#include <QCoreApplication>
#include <QDir>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTimer>

#include <cstdio>

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    if (argc < 2)
        return 2;
    const QString folder = QString::fromLocal8Bit(argv[1]);
    const auto units =
        Peers::AnnexBSplitter(Peers::AnnexBSplitter::H264)
            .splitFile(QLatin1String(Peers::VideoFixtures::decodeDir) + QStringLiteral("/h264_1280x720.h264"));
    if (units.empty())
        return 3;
    VtrlUI::VideoRecordingModel model;
    Controllers::VideoRecorderController recorder(&model);
    recorder.setRecordFolder(folder);
    recorder.setTickInterval(20);
    QJsonObject result;
    QObject::connect(&recorder, &Controllers::VideoRecorderController::recordSaved, &app, [&](bool ok) {
        result.insert(QStringLiteral("ok"), ok);
        result.insert(QStringLiteral("hasErrors"), model.recordingHasErrors());
        result.insert(QStringLiteral("files"), QJsonArray::fromStringList(QDir(folder).entryList(QDir::Files)));
        app.quit();
    });
    QObject::connect(&model, &VtrlUI::VideoRecordingModel::secChanged, &app, [&](int sec) {
        if (sec == 2)
            recorder.startRecord();
    });
    recorder.startRecord();
    for (const QByteArray& unit : units)
        recorder.addVideoData(unit.constData(), static_cast<unsigned>(unit.size()));
    QTimer::singleShot(30000, &app, [&] { app.exit(4); });
    const int code = app.exec();
    std::printf("%s\n", QJsonDocument(result).toJson(QJsonDocument::Compact).constData());
    return code;
}
