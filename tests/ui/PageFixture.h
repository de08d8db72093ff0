#pragma once

#include "controller/ControllerFixture.h"
#include "view/NavigationQml.h"

#include "base/GTexts.h"
#include "cloud/http/HostOverrides.h"
#include "cloud/http/TrustStore.h"
#include "cloud/messages/Sender.h"
#include "common/Wait.h"
#include "peers/RestPeer.h"
#include "peers/StoreCatalogue.h"
#include "peers/TestCa.h"
#include "ui/ModalDialogs.h"
#include "ui/PageManager.h"
#include "view/User.h"

#include <QDir>
#include <QQmlContext>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickView>
#include <QSslConfiguration>

#include <memory>

// A page's QML in a window of its own, with the context objects the main window gives it,
// over a real controller whose store is the REST peer serving the generated catalogue (its
// pictures too, over the same TLS).
class PageFixture : public ControllerFixture
{
protected:
    void SetUp() override
    {
        ASSERT_FALSE(qEnvironmentVariableIsEmpty("DISPLAY")) << "the pages need the rig's X server";
        static const bool once = [] {
            const QByteArray ca = Peers::TestCa::instance().caCertificate().toPem();
            Cloud::Http::TrustStore::addCaCertificates(ca.toStdString());
            QSslConfiguration ssl = QSslConfiguration::defaultConfiguration();
            ssl.addCaCertificates(QSslCertificate::fromData(ca, QSsl::Pem));
            QSslConfiguration::setDefaultConfiguration(ssl);
            VtrlUI::Navigation::registerQmlTypes();
            qmlRegisterSingletonType<GTexts>("GTexts", 1, 0, "GTexts",
                                             [](QQmlEngine*, QJSEngine*) -> QObject* { return TextsManager::_gTexts; });
            return true;
        }();
        (void)once;
        ControllerFixture::SetUp();
        ASSERT_TRUE(peer.listen());
        catalogue->setImageHost(QStringLiteral("https://localhost:%1").arg(peer.port()));
        peer.serveCatalogue(catalogue);
        Cloud::Http::HostOverrides::set("localhost", 443, "127.0.0.1", peer.port());
        controller->sender()->setRemote("localhost");
        user = controller->theUser();
        dialogs = std::make_unique<VtrlUI::ModalDialogs>(controller.get());
        pages = std::make_unique<VtrlUI::PageManager>(nullptr, controller.get(), platform, dialogs.get());
        QQmlEngine::setObjectOwnership(TextsManager::_gTexts, QQmlEngine::CppOwnership);
    }

    void TearDown() override
    {
        view.reset();
        pages.reset();
        dialogs.reset();
        controller.reset();
        peer.stop();
        Cloud::Http::HostOverrides::clear();
    }

    // Loads the page's QML with cppPage set; true when it has no errors.
    bool load(const QString& qml, QObject* page, const QSize& size = QSize(1600, 900))
    {
        view = std::make_unique<QQuickView>();
        view->engine()->addImportPath(QStringLiteral(":/"));
        QQmlContext* context = view->rootContext();
        context->setContextProperty(QStringLiteral("cppPage"), page);
        context->setContextProperty(QStringLiteral("theUser"), user->view());
        context->setContextProperty(QStringLiteral("cppUIModel"), model);
        context->setContextProperty(QStringLiteral("updModel"), model->updModel());
        context->setContextProperty(QStringLiteral("cppPageMgr"), pages.get());
        context->setContextProperty(QStringLiteral("cppModalDialogs"), dialogs.get());
        view->setResizeMode(QQuickView::SizeRootObjectToView);
        view->resize(size);
        // A page is made with its object, as the page controller makes it.
        view->setInitialProperties({{QStringLiteral("cppPage"), QVariant::fromValue<QObject*>(page)}});
        view->setSource(QUrl(qml));
        for (const QQmlError& error : view->errors())
            ADD_FAILURE() << error.toString().toStdString();
        if (view->status() != QQuickView::Ready)
            return false;
        view->show();
        return TestEnv::waitUntil([&] { return view->isExposed(); }, 5000);
    }

    QQuickItem* item(const char* name) const { return view->rootObject()->findChild<QQuickItem*>(name); }

    // Saved into the build folder.
    void screenshot(const QString& name)
    {
        QDir().mkpath(QStringLiteral(VTRL_SCREENSHOT_DIR));
        EXPECT_TRUE(view->grabWindow().save(QStringLiteral(VTRL_SCREENSHOT_DIR "/") + name + QStringLiteral(".png")));
    }

    std::shared_ptr<Peers::StoreCatalogue> catalogue = std::make_shared<Peers::StoreCatalogue>();
    Peers::RestPeer peer;
    Core::User* user = nullptr;
    std::unique_ptr<VtrlUI::ModalDialogs> dialogs;
    std::unique_ptr<VtrlUI::PageManager> pages;
    std::unique_ptr<QQuickView> view;
};
