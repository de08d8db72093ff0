#include "common/TestMain.h"

#include <QMap>
#include <QProcess>
#include <QProcessEnvironment>

#include <gtest/gtest.h>

namespace {

struct ClientRun
{
    int exitCode = -1;
    QString output;
};

// The real client, started the way a user starts it, in this test's private home.
ClientRun runClient(const QStringList& arguments, const QMap<QString, QString>& extra = {})
{
    QProcess client;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    for (auto it = extra.begin(); it != extra.end(); ++it)
        environment.insert(it.key(), it.value());
    client.setProcessEnvironment(environment);
    client.setProcessChannelMode(QProcess::MergedChannels);
    client.start(QStringLiteral(VTRL_CLIENT_PATH), arguments);
    if (!client.waitForFinished(30000)) {
        client.kill();
        client.waitForFinished();
    }
    return {client.exitStatus() == QProcess::NormalExit ? client.exitCode() : -1,
            QString::fromUtf8(client.readAll())};
}

class Startup : public testing::Test
{
protected:
    void SetUp() override
    {
        if (qEnvironmentVariableIsEmpty("DISPLAY"))
            GTEST_SKIP() << "needs an X display (scripts/test starts Xvfb)";
    }
};

TEST_F(Startup, ProbesOpenGLAndReadsTheCommandLine)
{
    const ClientRun run = runClient({QStringLiteral("-h264"), QStringLiteral("-u"), QStringLiteral("/tmp/feed")});
    EXPECT_EQ(run.exitCode, 0) << run.output.toStdString();
    EXPECT_TRUE(run.output.contains(QLatin1String("Having -h264: Force h264 codec")));
    EXPECT_TRUE(run.output.contains(QLatin1String("Having custom update path -u: /tmp/feed")));
    EXPECT_TRUE(run.output.contains(QLatin1String("[MacOS OpenGL Checker]: OpenGL ")));
    EXPECT_TRUE(run.output.contains(QLatin1String("\"Vantrelium\" \"1.10.24 (Beta)\" 4981582f (c) \"Vantrelium Games\"")));
}

TEST_F(Startup, NoOpenGLEndsTheProcessBeforeAnyWindow)
{
    const ClientRun run = runClient({}, {{QStringLiteral("QT_XCB_GL_INTEGRATION"), QStringLiteral("none")}});
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_TRUE(run.output.contains(QLatin1String("Failed to probe OpenGL, aborting...")));
    EXPECT_FALSE(run.output.contains(QLatin1String("\"Vantrelium\" \"1.10.24 (Beta)\"")));
}

} // namespace
