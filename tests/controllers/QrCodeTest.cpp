#include "DesktopFixture.h"
#include "cloud/RestFixture.h"
#include "cloud/http/Transfer.h"
#include "common/Wait.h"
#include "controllers/QrCodeController.h"
#include "controllers/QrCodeGenerator.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>
#include <QPainter>
#include <QQmlComponent>
#include <QQmlContext>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickWindow>
#include <QRegularExpression>
#include <QSignalSpy>
#include <QSvgRenderer>

#include <gtest/gtest.h>

#include <memory>

namespace {

using Ecc = QrCodeGenerator::Ecc;

// Each module of the code, read in the middle of its cell of a picture of the code with
// the border drawn at cell size: dark where the library says so, light elsewhere.
::testing::AssertionResult showsCode(const QImage& picture, const qrcodegen::QrCode& code, int border)
{
    const int cells = code.getSize() + 2 * border;
    const double cell = double(picture.width()) / cells;
    for (int y = -border; y < code.getSize() + border; ++y) {
        for (int x = -border; x < code.getSize() + border; ++x) {
            const QPoint at(int((x + border + 0.5) * cell), int((y + border + 0.5) * cell));
            const bool dark = qGray(picture.pixel(at)) < 128;
            const bool expected = x >= 0 && y >= 0 && x < code.getSize() && y < code.getSize() && code.getModule(x, y);
            if (dark != expected)
                return ::testing::AssertionFailure()
                       << "module " << x << "," << y << " is " << (dark ? "dark" : "light");
        }
    }
    return ::testing::AssertionSuccess();
}

QImage renderSvg(const QByteArray& svg, int size)
{
    QSvgRenderer renderer(svg);
    QImage image(size, size, QImage::Format_RGB32);
    image.fill(Qt::red);
    QPainter painter(&image);
    renderer.render(&painter);
    return image;
}

QByteArray svgOfDataUrl(const QString& url)
{
    const QString prefix = QStringLiteral("data:image/svg+xml;base64,");
    if (!url.startsWith(prefix))
        return {};
    return QByteArray::fromBase64(url.mid(prefix.size()).toLatin1(), QByteArray::AbortOnBase64DecodingErrors);
}

// The SVG text of a 21-module code, against the file it was checked in as; and every
// module as the library encodes it, in the SVG and in the picture.
TEST(QrCodeGenerator, SvgTextAndPictureShowTheLibrarysCode)
{
    QrCodeGenerator generator;
    const QString text = QStringLiteral("HELLO VANTRELIUM");
    const qrcodegen::QrCode code = qrcodegen::QrCode::encodeText(text.toUtf8().constData(), Ecc::MEDIUM);
    ASSERT_EQ(code.getSize(), 21);
    const QString svg = generator.generateSvgQr(text, 1, Ecc::MEDIUM);

    QFile golden(QStringLiteral(VTRL_DESKTOP_GOLDEN "/qr-hello.svg"));
    ASSERT_TRUE(golden.open(QIODevice::ReadOnly));
    EXPECT_EQ(svg.toUtf8(), golden.readAll().trimmed());
    EXPECT_TRUE(svg.contains(QStringLiteral("viewBox=\"0 0 23 23\"")));
    EXPECT_TRUE(svg.contains(QStringLiteral("<path d=\"M1,1h1v1h-1z M2,1h1v1h-1z")));
    EXPECT_FALSE(svg.contains(QLatin1Char('\n')));

    EXPECT_TRUE(showsCode(renderSvg(svg.toUtf8(), 230), code, 1));
    const QImage picture = generator.generateQr(text, 230, 1, Ecc::MEDIUM);
    EXPECT_EQ(picture.format(), QImage::Format_Mono);
    EXPECT_EQ(picture.size(), QSize(230, 230));
    EXPECT_TRUE(showsCode(picture, code, 1));

    // More than a QR code holds: no code at all.
    EXPECT_TRUE(generator.generateSvgQr(QString(3000, QLatin1Char('x')), 1, Ecc::HIGH).isEmpty());
}

// The sign-in against the REST peer: polls until another device opened the address, then
// one sign-in, and no poll after it.
class QrCodeTest : public CloudTest::RestFixture
{
protected:
    void SetUp() override
    {
        RestFixture::SetUp();
        peer.setQrSignIn({});
        qr = std::make_unique<Controllers::QrCodeController>(&host, sender());
        qr->setTiming({20, std::chrono::seconds(60)});
        qr->setSaveLogin([this](const QString& at, const nlohmann::json& data) {
            saved.push_back({at, QString::fromStdString(data.dump())});
        });
    }
    void TearDown() override
    {
        qr.reset();
        // Polls still on their way end with the peer.
        sender()->pool().waitForDone();
        RestFixture::TearDown();
    }

    QString code() const
    {
        const QString address = qr->validationAddress();
        return address.mid(address.indexOf(QStringLiteral("auth-code=")) + 10);
    }
    int syncs() const { return peer.requests("/auth/login/qr-code/sync").size(); }
    // What the other device does: open the address of the code on the screen.
    void confirm(const QString& address)
    {
        Cloud::Http::Request request;
        request.url = address.toStdString();
        EXPECT_EQ(Cloud::Http::Transfer::perform(request).status, 200);
    }

    DesktopTest::Host host;
    std::unique_ptr<Controllers::QrCodeController> qr;
    std::vector<std::pair<QString, QString>> saved;
};

TEST_F(QrCodeTest, OneSignInPerConfirmedCodeAndNoPollAfterIt)
{
    QSignalSpy loggedIn(qr.get(), &Controllers::QrCodeController::loggedIn);
    qr->start(QStringLiteral("localhost"));
    ASSERT_TRUE(TestEnv::waitUntil([&] { return syncs() >= 3; }, 5000));
    EXPECT_EQ(loggedIn.size(), 0);
    EXPECT_TRUE(qr->hasInternet());

    const QByteArray body = peer.requests("/auth/login/qr-code/sync").front().body;
    EXPECT_EQ(QJsonDocument::fromJson(body).object().value("auth-code").toString(), code());
    // Expected failures of polling are not the service's errors.
    EXPECT_TRUE(peer.requests("/streaming/session/log").isEmpty());

    confirm(qr->validationAddress());
    ASSERT_TRUE(TestEnv::waitUntil([&] { return loggedIn.size() == 1; }, 5000));
    const int after = syncs();
    TestEnv::settle(200);
    EXPECT_EQ(syncs(), after);
    EXPECT_EQ(loggedIn.size(), 1);
    ASSERT_EQ(saved.size(), 1u);
    EXPECT_EQ(saved.front().first, QStringLiteral("localhost"));
    const QJsonObject data = QJsonDocument::fromJson(saved.front().second.toUtf8()).object();
    EXPECT_EQ(data.value("access_token").toString(), QStringLiteral("qr-access"));
    EXPECT_EQ(data.value("user").toObject().value("email").toString(), QStringLiteral("qr@example.com"));
}

// A slow service gets one poll at a time; the answer for a code that was replaced
// meanwhile signs nobody in.
TEST_F(QrCodeTest, OnePollInFlightAndStaleAnswersDropped)
{
    QSignalSpy loggedIn(qr.get(), &Controllers::QrCodeController::loggedIn);
    qr->start(QStringLiteral("localhost"));
    qr->stop();
    const QString first = qr->validationAddress();
    confirm(first);
    Peers::RestPeer::QrSignIn slow;
    slow.delayMs = 300;
    peer.setQrSignIn(slow);
    // The polls of the confirmed code go on from here.
    emit qr->startSyncTimer();
    ASSERT_TRUE(TestEnv::waitUntil([&] { return syncs() >= 1; }, 5000));
    qr->regenerate();
    EXPECT_NE(qr->validationAddress(), first);
    TestEnv::settle(700);
    EXPECT_EQ(loggedIn.size(), 0);
    EXPECT_TRUE(saved.empty());
    EXPECT_EQ(peer.mostAtOnce(), 1);
    // 20 ms ticks over about a second, each poll taking 300 ms.
    EXPECT_LE(syncs(), 4);
}

// A code expires after its lifetime: no poll after it; a new code polls again.
TEST_F(QrCodeTest, ExpiryStopsThePollsAndRegenerateStartsANewCode)
{
    qr->setTiming({20, std::chrono::milliseconds(500)});
    QSignalSpy expired(qr.get(), &Controllers::QrCodeController::qrExpiredChanged);
    QElapsedTimer lifetime;
    lifetime.start();
    qr->start(QStringLiteral("localhost"));
    ASSERT_TRUE(TestEnv::waitUntil([&] { return qr->qrExpired(); }, 5000));
    EXPECT_GE(lifetime.elapsed(), 500);
    sender()->pool().waitForDone();
    EXPECT_GE(syncs(), 1);
    const int after = syncs();
    TestEnv::settle(200);
    EXPECT_EQ(syncs(), after);

    const QString old = code();
    qr->regenerate();
    EXPECT_FALSE(qr->qrExpired());
    EXPECT_NE(code(), old);
    ASSERT_TRUE(TestEnv::waitUntil([&] { return syncs() > after; }, 5000));
    EXPECT_GE(expired.size(), 3);
}

// The owner's sign-in state stops the polls, and a sign-out starts a new code.
TEST_F(QrCodeTest, LoginStateStopsAndRestarts)
{
    qr->start(QStringLiteral("localhost"));
    ASSERT_TRUE(TestEnv::waitUntil([&] { return syncs() >= 1; }, 5000));
    qr->setLoginState(true);
    sender()->pool().waitForDone();
    const int after = syncs();
    TestEnv::settle(150);
    EXPECT_EQ(syncs(), after);
    const QString old = code();
    qr->setLoginState(false);
    EXPECT_NE(code(), old);
    EXPECT_TRUE(TestEnv::waitUntil([&] { return syncs() > after; }, 5000));
}

// The address: HTTPS to the host, a fresh version-4 code each time, the default API host
// for an empty one.
TEST_F(QrCodeTest, AddressCarriesAFreshCodeForTheHost)
{
    const QRegularExpression uuid(
        QStringLiteral("^[0-9a-f]{8}-[0-9a-f]{4}-4[0-9a-f]{3}-[89ab][0-9a-f]{3}-[0-9a-f]{12}$"));
    qr->start(QString());
    EXPECT_EQ(qr->host(), QStringLiteral("api.vantrelium.com"));
    EXPECT_TRUE(qr->validationAddress().startsWith(
        QStringLiteral("https://api.vantrelium.com/api/v1/auth/login/qr-code/validate?auth-code=")));
    EXPECT_TRUE(uuid.match(code()).hasMatch()) << code().toStdString();
    qr->stop();
    {
        DesktopTest::ServiceSetting api(QStringLiteral("apiHost"), QStringLiteral("staging.example"));
        qr->start(QString());
        EXPECT_EQ(qr->host(), QStringLiteral("staging.example"));
        qr->stop();
    }
    const QString first = code();
    qr->regenerate();
    EXPECT_NE(code(), first);
    EXPECT_TRUE(uuid.match(code()).hasMatch());
    qr->stop();
}

// The codes of the sign-in and of the documents reach QML as base64 SVG addresses, and an
// Image shows them module for module.
TEST_F(QrCodeTest, QmlImageShowsTheCodes)
{
    ASSERT_FALSE(qEnvironmentVariableIsEmpty("DISPLAY")) << "the rig's display is needed";
    DesktopTest::ServiceSetting site(QStringLiteral("documentsSite"), QStringLiteral("https://docs.example"));
    Controllers::QrCodeController withDocs(&host, sender());
    withDocs.start(QStringLiteral("localhost"));
    withDocs.stop();

    struct Case
    {
        const char* property;
        QString text;
    };
    const std::vector<Case> cases = {
        {"qrCode", withDocs.validationAddress()},
        {"qrTerms", QStringLiteral("https://docs.example/media/terms_of_use.pdf")},
        {"qrPrivacy", QStringLiteral("https://docs.example/media/privacy_policy.pdf")},
    };
    QQmlEngine engine;
    engine.rootContext()->setContextProperty(QStringLiteral("qrCtrl"), &withDocs);
    QDir().mkpath(QStringLiteral("screenshots"));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.property);
        const QString url = withDocs.property(c.property).toString();
        EXPECT_FALSE(svgOfDataUrl(url).isEmpty()) << url.left(60).toStdString();
        QQmlComponent component(&engine);
        component.setData(QStringLiteral("import QtQuick 2.15\nimport QtQuick.Window 2.15\n"
                                         "Window { width: 260; height: 260; visible: true; color: \"red\"\n"
                                         "  Image { objectName: \"qr\"; x: 15; y: 15; width: 230; height: 230;"
                                         " smooth: false; sourceSize: Qt.size(230, 230); source: qrCtrl.%1 } }")
                              .arg(QLatin1String(c.property))
                              .toUtf8(),
                          QUrl());
        std::unique_ptr<QObject> made(component.create());
        ASSERT_TRUE(made) << component.errorString().toStdString();
        auto* window = qobject_cast<QQuickWindow*>(made.get());
        ASSERT_TRUE(window);
        auto* image = window->findChild<QQuickItem*>(QStringLiteral("qr"));
        ASSERT_TRUE(
            TestEnv::waitUntil([&] { return image->property("status").toInt() == 1 && window->isExposed(); }, 5000))
            << "status " << image->property("status").toInt();
        TestEnv::settle(100);
        const QImage shot = window->grabWindow();
        shot.save(QStringLiteral("screenshots/qr-%1.png").arg(QLatin1String(c.property)));
        const qrcodegen::QrCode code = qrcodegen::QrCode::encodeText(c.text.toUtf8().constData(), Ecc::MEDIUM);
        EXPECT_TRUE(showsCode(shot.copy(15, 15, 230, 230), code, 1));
    }
}

// The first poll comes after the interval the service expects, in real time.
TEST_F(QrCodeTest, RealTimePollInterval)
{
    qr->setTiming({});
    QElapsedTimer timer;
    timer.start();
    qr->start(QStringLiteral("localhost"));
    ASSERT_TRUE(TestEnv::waitUntil([&] { return syncs() >= 1; }, 6000));
    EXPECT_GE(timer.elapsed(), 2700);
    EXPECT_LT(timer.elapsed(), 4500);
}

} // namespace
