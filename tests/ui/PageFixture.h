#pragma once

#include "PageWindow.h"
#include "controller/ControllerFixture.h"
#include "view/DetachedLayer.h"
#include "view/NavigationQml.h"

#include "base/Conf.h"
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
#include "view/TextsQml.h"
#include "view/User.h"

#include <QDir>
#include <QQmlContext>
#include <QQmlEngine>
#include <QQuickItem>
#include <QSslConfiguration>

#include <memory>

// The pages as the page framework makes and shows them, in a window of their own with the
// context objects the main window gives them, over a real controller whose store is the
// REST peer serving the generated catalogue (its pictures too, over the same TLS).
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
            VtrlUI::DetachedLayer::registerQmlType();
            VtrlUI::registerTextsSingleton();
            return true;
        }();
        (void)once;
        ControllerFixture::SetUp();
        ASSERT_TRUE(peer.listen());
        catalogue->setImageHost(QStringLiteral("https://localhost:%1").arg(peer.port()));
        peer.serveCatalogue(catalogue);
        Cloud::Http::HostOverrides::set("localhost", 443, "127.0.0.1", peer.port());
        user = controller->theUser();
        dialogs = std::make_unique<VtrlUI::ModalDialogs>(controller.get());
        pages = std::make_unique<VtrlUI::PageManager>(&conf, controller.get(), platform, dialogs.get());
        QQmlEngine::setObjectOwnership(TextsManager::_gTexts, QQmlEngine::CppOwnership);
        pageWindow = std::make_unique<PageWindow>(pages.get());
        QQmlContext* context = pageWindow->context();
        context->setContextProperty(QStringLiteral("cppConf"), &conf);
        context->setContextProperty(QStringLiteral("theUser"), user->view());
        context->setContextProperty(QStringLiteral("cppUIModel"), model);
        context->setContextProperty(QStringLiteral("updModel"), model->updModel());
        context->setContextProperty(QStringLiteral("cppModalDialogs"), dialogs.get());
        addContext(context);
        ASSERT_TRUE(pageWindow->open(QSize(1600, 900), overlay(), host()));
        // After the login page, which picks the first host of its selector when it is made.
        controller->sender()->setRemote("localhost");
    }

    void TearDown() override
    {
        pageWindow.reset();
        pages.reset();
        dialogs.reset();
        controller.reset();
        peer.stop();
        Cloud::Http::HostOverrides::clear();
    }

    // What a test puts over the pages, the type of the item the pages are shown in, and the
    // context objects they need.
    virtual QByteArray overlay() const { return {}; }
    virtual QByteArray host() const { return "Item"; }
    virtual void addContext(QQmlContext*) {}

    // The page's named item; null when it has none.
    QQuickItem* item(VtrlUI::PageID id, const char* name) const { return pageWindow->item(id, name); }

    // Saved into the build folder.
    void screenshot(const QString& name)
    {
        QDir().mkpath(QStringLiteral(VTRL_SCREENSHOT_DIR));
        EXPECT_TRUE(pageWindow->window()->grabWindow().save(QStringLiteral(VTRL_SCREENSHOT_DIR "/") + name +
                                                            QStringLiteral(".png")));
    }

    Global::Conf conf;
    std::shared_ptr<Peers::StoreCatalogue> catalogue = std::make_shared<Peers::StoreCatalogue>();
    Peers::RestPeer peer;
    Core::User* user = nullptr;
    std::unique_ptr<VtrlUI::ModalDialogs> dialogs;
    std::unique_ptr<VtrlUI::PageManager> pages;
    std::unique_ptr<PageWindow> pageWindow;
};
