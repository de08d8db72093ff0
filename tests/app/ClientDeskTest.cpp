/*
 * Runs the shared steps of the client session tests: it finds items through the probe, presses
 * them through desk and saves pictures of the screen. SetUp makes the display but not desk, which
 * must be set before a helper presses or grabs anything.
 */
#include "ClientDeskTest.h"

#include "common/Wait.h"

#include <QDir>
#include <QPoint>
#include <QRect>

ClientDeskTest::ClientDeskTest(const QString& prefix)
    : prefix(prefix),
      pulse(prefix + QStringLiteral("-pulse")),
      probe(prefix + QStringLiteral("-probe"))
{
}

void ClientDeskTest::SetUp()
{
    ASSERT_TRUE(pulse.ok()) << "no sound server for the client";
    display = std::make_unique<TestEnv::ExtraDisplay>(1920, 1080);
    ASSERT_FALSE(display->name().isEmpty()) << "no X server for the client";
}

void ClientDeskTest::click(const QByteArray& objectName)
{
    QRect at;
    // The lambda keeps the last rectangle found, so the press uses the position that ended the
    // wait.
    ASSERT_TRUE(TestEnv::waitUntil([&] { return !(at = probe.locate(objectName)).isEmpty(); }, 15000))
        << objectName.data();
    desk->click(at.center());
}

void ClientDeskTest::save(const QImage& image, const QString& name) const
{
    QDir().mkpath(QStringLiteral(VTRL_SCREENSHOT_DIR));
    image.save(QStringLiteral(VTRL_SCREENSHOT_DIR "/") + prefix + QLatin1Char('-') + name);
}

void ClientDeskTest::endFromOverlay()
{
    click("overlay.btnEndSession");
    ASSERT_TRUE(probe.waitShown("modalDialog", 5000));
    // The picture is taken before the press that confirms the dialog.
    save(desk->grab(), QStringLiteral("end-session.png"));
    click("modalDialog.btn1");
}

void ClientDeskTest::rate(int stars)
{
    ASSERT_TRUE(probe.waitShown("terminate.stars", 15000));
    // Stars of 35 pixels, 12 apart.
    const QRect row = probe.locate("terminate.stars");
    // Stars count from 1. Each step is 47 pixels and 17 reaches the middle of a star, so the third
    // is pressed at left + 94 + 17.
    desk->click(QPoint(row.left() + (stars - 1) * (35 + 12) + 17, row.center().y()));
    save(desk->grab(), QStringLiteral("terminate.png"));
    click("terminate.home");
}
