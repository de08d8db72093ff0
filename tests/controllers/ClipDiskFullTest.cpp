// A clip saved onto a full disk: a tiny tmpfs mounted in a user and mount namespace of a
// helper process (no root needed), so that the writes really meet ENOSPC.
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QTemporaryDir>

#include <gtest/gtest.h>

TEST(ClipDiskFull, AFullDiskFailsTheSaveClearlyAndLeavesNoPartialFile)
{
    QTemporaryDir mountPoint;
    ASSERT_TRUE(mountPoint.isValid());
    QProcess helper;
    helper.start(QStringLiteral("unshare"),
                 {QStringLiteral("--user"), QStringLiteral("--map-root-user"), QStringLiteral("--mount"),
                  QStringLiteral("sh"), QStringLiteral("-c"),
                  QStringLiteral("mount -t tmpfs -o size=64k none \"$1\" && exec \"$2\" \"$1\""), QStringLiteral("sh"),
                  mountPoint.path(), QStringLiteral(VTRL_CLIP_DISK_FULL)});
    ASSERT_TRUE(helper.waitForFinished(60000));
    const QByteArray errors = helper.readAllStandardError();
    ASSERT_EQ(helper.exitCode(), 0) << errors.toStdString();
    const QJsonObject result = QJsonDocument::fromJson(helper.readAllStandardOutput().trimmed()).object();
    EXPECT_FALSE(result.value(QStringLiteral("ok")).toBool(true));
    EXPECT_TRUE(result.value(QStringLiteral("hasErrors")).toBool());
    EXPECT_TRUE(result.value(QStringLiteral("files")).toArray().isEmpty())
        << QJsonDocument(result).toJson().toStdString();
    EXPECT_TRUE(errors.contains("Recording failed!")) << errors.toStdString();
}
