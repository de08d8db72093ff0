#include "ClientDeskTest.h"
#include "ClientProcess.h"
#include "StreamSignals.h"
#include "common/TestMain.h"
#include "common/Wait.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRect>
#include <QRegularExpression>

#include <gtest/gtest.h>

#include <csignal>
#include <memory>

// Last: Xlib's macros would break the headers above.
#include <X11/keysym.h>

namespace {

// The connection test's colour for a great figure.
constexpr QRgb cGreat = qRgb(0x16, 0xC7, 0x5E);

using TestEnv::waitUntil;

// The first child process of pid, once it has one; 0 on timeout.
qint64 childOf(qint64 pid, int timeoutMs)
{
    qint64 child = 0;
    waitUntil(
        [&] {
            QFile children(QStringLiteral("/proc/%1/task/%1/children").arg(pid));
            if (!children.open(QIODevice::ReadOnly))
                return false;
            child = children.readAll().trimmed().split(' ').value(0).toLongLong();
            return child > 0;
        },
        timeoutMs);
    return child;
}

// The set-up of `scripts/run --local` on the built programs: the local service, which starts
// the real client on a fresh demonstration profile of its own, on an X server and a sound
// server of the test's own. The service runs in a network namespace of its own (only
// loopback up, and a default route through it so that the client's route check finds the
// machine online), so its fixed ports meet no other run's.
class LocalPlay : public ClientDeskTest
{
protected:
    LocalPlay()
        : ClientDeskTest(QStringLiteral("local"))
    {
    }

    void SetUp() override
    {
        ASSERT_NO_FATAL_FAILURE(ClientDeskTest::SetUp());
        QDir(profile).removeRecursively();
    }

    void TearDown() override
    {
        if (!service)
            return;
        if (HasFailure()) {
            if (desk)
                save(desk->grab(), QStringLiteral("failure.png"));
            QFile log(QStringLiteral(VTRL_SCREENSHOT_DIR "/local-failure.log"));
            QFile console(profile + QStringLiteral("/console.log"));
            if (log.open(QIODevice::WriteOnly) && console.open(QIODevice::ReadOnly))
                log.write(service->output().toUtf8() + "\n---- the client's console ----\n" + console.readAll());
        }
        // As Ctrl-C would: the service ends its client. (A pid of 0 would be this test's group.)
        if (service->pid() > 0)
            ::kill(static_cast<pid_t>(service->pid()), SIGINT);
        service->waitForExit(30000);
        service.reset();
    }

    // The service with its client; false when it did not come up with its window.
    bool start()
    {
        service = std::make_unique<ClientProcess>(
            QStringLiteral("unshare"),
            QStringList{QStringLiteral("--user"), QStringLiteral("--map-root-user"), QStringLiteral("--net"),
                        QStringLiteral("sh"), QStringLiteral("-c"),
                        QStringLiteral("ip link set lo up && ip route add default dev lo && exec \"$0\" \"$@\""),
                        QStringLiteral(VTRL_LOCAL_SERVICE_PATH), QStringLiteral("--profile"), profile,
                        QStringLiteral("--client"), QStringLiteral(VTRL_CLIENT_PATH)},
            QMap<QString, QString>{
                {"DISPLAY", display->name()}, {"VTRL_UI_PROBE", probe.name()}, {"PULSE_SERVER", pulse.server()}});
        if (!service->waitForOutput(QStringLiteral("Ctrl-C ends the client and the service."), 60000))
            return false;
        client = childOf(service->pid(), 10000);
        window = client ? ClientProcess::waitForWindowOf(client, display->name(), 1200) : 0;
        desk = std::make_unique<UserDesk>(display->name());
        return window != 0 && desk->open() && probe.connected(30000);
    }

    // What the service printed after "label" on its line.
    QString printed(const QString& label)
    {
        const QRegularExpression line(QStringLiteral("^  %1 +(\\S+)$").arg(label), QRegularExpression::MultilineOption);
        return line.match(service->output()).captured(1);
    }

    void signIn(bool remember = false);

    // Presses the button until the dialog goes: a panel still settling into its place may move
    // away from under the first press.
    bool dismiss(const QByteArray& dialog, const QByteArray& button)
    {
        return probe.waitShown(dialog, 30000) && waitUntil(
                                                     [&] {
                                                         const QRect at = probe.locate(button);
                                                         if (!at.isEmpty())
                                                             desk->click(at.center());
                                                         return probe.waitGone(dialog, 2000);
                                                     },
                                                     20000);
    }

    const QString profile = QDir(TestEnv::home()).filePath(QStringLiteral("local-profile"));
    std::unique_ptr<ClientProcess> service;
    qint64 client = 0;
    unsigned long window = 0;
    QString email;
};

// A new user's first start up to the home page: the crash-report question skipped, the printed
// password typed under the e-mail the login page shows already, the home page's walkthrough
// skipped.
void LocalPlay::signIn(bool remember)
{
    ASSERT_TRUE(start()) << service->output().toStdString();
    email = printed(QStringLiteral("e-mail"));
    const QString password = printed(QStringLiteral("password"));
    ASSERT_FALSE(email.isEmpty());
    ASSERT_FALSE(password.isEmpty());
    ASSERT_TRUE(dismiss("firstRunDialog.step", "multiStepDialog.left"));
    ASSERT_TRUE(probe.waitShown("loginPage", 10000));
    save(desk->grab(), QStringLiteral("login.png"));
    if (remember)
        click("login.rememberMe");
    click("login.password");
    desk->type(password.toLatin1());
    desk->tap(XK_Return);
    ASSERT_TRUE(service->waitForOutput(QStringLiteral("service: Signed in: ") + email, 30000));
    ASSERT_TRUE(probe.waitShown("home.gameCard.frame0", 30000));
    ASSERT_TRUE(dismiss("tutor", "multiStepDialog.left"));
}

TEST_F(LocalPlay, ANewUserSignsInWithThePrintedAccountPlaysAGameAndRatesIt)
{
    ASSERT_NO_FATAL_FAILURE(signIn());

    // Play on the first card.
    const QRect card = probe.locate("home.gameCard.frame0");
    desk->hover(card.center());
    save(desk->grab(), QStringLiteral("home.png"));
    click("home.gameCard.play0");
    // Before the queue, the notice of the game's launcher, where it is one the client knows.
    ASSERT_TRUE(waitUntil([&] { return probe.shown("modalDialog") || probe.shown("gameQueue"); }, 15000));
    if (probe.shown("modalDialog"))
        click("modalDialog.btn1");

    // The service's queue walks the line by itself, and the stream starts from it.
    ASSERT_TRUE(probe.waitShown("gameQueue", 15000));
    save(desk->grab(), QStringLiteral("queue.png"));
    ASSERT_TRUE(service->waitForOutput(QStringLiteral("service: Session local-session-1 of "), 30000));
    QImage screen;
    ASSERT_TRUE(waitUntil(
        [&] {
            screen = desk->grab();
            return StreamSignals::barsInOrder(screen, screen.height() / 3) == 6;
        },
        60000))
        << "the bars seen in order: " << StreamSignals::barsInOrder(screen, screen.height() / 3);
    save(desk->grab(), QStringLiteral("stream.png"));
    const StreamSignals::Tone tone = StreamSignals::measureTone(pulse.record(1000));
    EXPECT_GT(tone.rms, 300) << "silence on the sink";
    EXPECT_NEAR(tone.hertz, 440, 60);

    // Escape held until the overlay comes, which ends the session; four stars on the way out.
    desk->focus(window);
    desk->press(XK_Escape);
    const bool overlay = probe.waitShown("streaming.overlay", 20000);
    desk->release(XK_Escape);
    ASSERT_TRUE(overlay);
    save(desk->grab(), QStringLiteral("overlay.png"));
    ASSERT_NO_FATAL_FAILURE(endFromOverlay());
    ASSERT_NO_FATAL_FAILURE(rate(4));
    ASSERT_TRUE(service->waitForOutput(QStringLiteral("service: Session local-session-1 rated 4 of 5"), 15000));

    // What the service saw, in order.
    const QString output = service->output();
    const QStringList road = {QStringLiteral("service: Signed in: ") + email, QStringLiteral("service: In line for "),
                              QStringLiteral("service: Session local-session-1 of "),
                              QStringLiteral("service: Session local-session-1 rated 4 of 5")};
    int at = 0;
    for (const QString& step : road) {
        const int next = output.indexOf(step, at);
        EXPECT_GE(next, at) << step.toStdString();
        at = std::max(at, next);
    }

    // Closing the client's window (this display has no tray: the client quits) ends the service too.
    ASSERT_TRUE(ClientProcess::closeWindowOf(client, display->name()));
    ASSERT_TRUE(service->waitForExit(30000));
    EXPECT_EQ(service->exitCode(), 0);
    EXPECT_TRUE(service->output().contains(QStringLiteral("The client has ended, and so does the service.")));
}

// The connection test reaches the service's gateways: their round trips (well under 20 ms) and
// a download above the recommendation both grade as great.
TEST_F(LocalPlay, TheConnectionTestMeasuresTheLocalGateways)
{
    ASSERT_NO_FATAL_FAILURE(signIn());
    click("topPanel.rectSpeedTest");
    // The gateways' pings while it runs, then the graded results.
    ASSERT_TRUE(probe.waitShown("contest.pings", 15000));
    ASSERT_TRUE(probe.waitShown("pingrow.ping", 30000));
    save(desk->grab(), QStringLiteral("connection-pings.png"));
    ASSERT_TRUE(probe.waitShown("contest.results", 60000));
    // Both figures in the colour of a great one, once the screen shows them.
    const auto greatPixels = [&](const char* figure) {
        const QRect at = probe.locate(figure);
        const QImage image = at.isEmpty() ? QImage() : desk->grab(at);
        int count = 0;
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x)
                count += image.pixel(x, y) == cGreat ? 1 : 0;
        return count;
    };
    EXPECT_TRUE(
        waitUntil([&] { return greatPixels("contest.bandwidth") > 50 && greatPixels("contest.latency") > 50; }, 15000))
        << greatPixels("contest.bandwidth") << " " << greatPixels("contest.latency");
    save(desk->grab(), QStringLiteral("connection-test.png"));
}

// With "Remember me", the next start of the service and its client on the profile goes straight
// to the home page: the ports are the same, and so is the host the sign-in is kept for.
TEST_F(LocalPlay, ARememberedSignInOutlivesARestartOfBoth)
{
    ASSERT_NO_FATAL_FAILURE(signIn(true));
    ASSERT_TRUE(ClientProcess::closeWindowOf(client, display->name()));
    ASSERT_TRUE(service->waitForExit(30000));
    ASSERT_TRUE(start()) << service->output().toStdString();
    ASSERT_TRUE(probe.waitShown("home.gameCard.frame0", 30000));
    EXPECT_FALSE(probe.shown("loginPage"));
    EXPECT_FALSE(service->output().contains(QStringLiteral("Signed in:")));
}

// Ctrl-C reaches the whole terminal's process group; the service alone interrupted still
// ends its client before it goes.
TEST_F(LocalPlay, AnInterruptedServiceEndsItsClient)
{
    ASSERT_TRUE(start()) << service->output().toStdString();
    ASSERT_GT(service->pid(), 0) << service->output().toStdString();
    ASSERT_EQ(::kill(static_cast<pid_t>(service->pid()), SIGINT), 0);
    ASSERT_TRUE(service->waitForExit(30000));
    EXPECT_EQ(service->exitCode(), 0);
    EXPECT_TRUE(waitUntil([&] { return !QFileInfo::exists(QStringLiteral("/proc/%1").arg(client)); }, 10000));
}

} // namespace
