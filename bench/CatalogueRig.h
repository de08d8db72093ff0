#pragma once

#include "base/GTexts.h"
#include "cloud/http/HostOverrides.h"
#include "cloud/http/TrustStore.h"
#include "cloud/messages/Sender.h"
#include "controller/Controller.h"
#include "peers/RestPeer.h"
#include "peers/StoreCatalogue.h"
#include "peers/TestCa.h"
#include "platform/IPlatform.h"
#include "ui/ModalDialogs.h"
#include "view/DetachedLayer.h"
#include "view/NavigationQml.h"
#include "view/TextsQml.h"
#include "view/UIModel.h"
#include "view/UpdaterModel.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QLoggingCategory>
#include <QQmlEngine>
#include <QSslConfiguration>
#include <QTemporaryDir>

#include <functional>
#include <memory>

namespace BenchRig {

// Runs the event loop until done() or the time is up; false on timeout.
inline bool processUntil(const std::function<bool()>& done, int timeoutMs)
{
    QElapsedTimer timer;
    timer.start();
    while (!done()) {
        if (timer.elapsed() > timeoutMs)
            return false;
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
    }
    return true;
}

// The REST peer serving a generated catalogue of the given size (its pictures too) over TLS
// the client trusts, and a real controller with its root model and generic dialog pointed at
// it, in a settings home of their own. The QML types and the text table the pages use are
// registered.
struct CatalogueRig
{
    explicit CatalogueRig(int games)
        : catalogue(std::make_shared<Peers::StoreCatalogue>(games, 100))
    {
        qputenv("XDG_CONFIG_HOME", (home.path() + QStringLiteral("/config")).toLocal8Bit());
        qputenv("XDG_DATA_HOME", (home.path() + QStringLiteral("/data")).toLocal8Bit());
        QLoggingCategory::setFilterRules(QStringLiteral("*.debug=false\n*.info=false"));
        const QByteArray ca = Peers::TestCa::instance().caCertificate().toPem();
        Cloud::Http::TrustStore::addCaCertificates(ca.toStdString());
        QSslConfiguration ssl = QSslConfiguration::defaultConfiguration();
        ssl.addCaCertificates(QSslCertificate::fromData(ca, QSsl::Pem));
        QSslConfiguration::setDefaultConfiguration(ssl);
        static const bool registered = [] {
            VtrlUI::Navigation::registerQmlTypes();
            VtrlUI::DetachedLayer::registerQmlType();
            VtrlUI::registerTextsSingleton();
            return true;
        }();
        (void)registered;
        QQmlEngine::setObjectOwnership(TextsManager::_gTexts, QQmlEngine::CppOwnership);

        peer.listen();
        catalogue->setImageHost(QStringLiteral("https://localhost:%1").arg(peer.port()));
        peer.serveCatalogue(catalogue);
        Cloud::Http::HostOverrides::set("localhost", 443, "127.0.0.1", peer.port());
        platform = Platform::IPlatform::makePlatform(nullptr);
        controller = std::make_unique<Global::Controller>(nullptr, nullptr, platform);
        model = new VtrlUI::UIModel(controller.get());
        model->setUpdModel(new VtrlUI::UpdaterModel(model));
    }

    ~CatalogueRig()
    {
        peer.stop();
        Cloud::Http::HostOverrides::clear();
    }

    // After the models the caller adds: the controller reads them as it starts.
    void start()
    {
        controller->init(nullptr, model);
        controller->sender()->setRemote("localhost");
        dialogs = std::make_unique<VtrlUI::ModalDialogs>(controller.get());
    }

    QTemporaryDir home;
    std::shared_ptr<Peers::StoreCatalogue> catalogue;
    Peers::RestPeer peer;
    Platform::IPlatform* platform = nullptr;
    std::unique_ptr<Global::Controller> controller;
    VtrlUI::UIModel* model = nullptr;
    std::unique_ptr<VtrlUI::ModalDialogs> dialogs;
};

} // namespace BenchRig
