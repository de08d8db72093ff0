/*
 * Supplies tests with the surroundings of an account controller by implementing the controllers'
 * interface itself: the overrides hand out the settings, view model and dialog queue that SetUp
 * builds anew for each test. Requests go to localhost on port 443 and are redirected to the port
 * the peer got, so the peer must listen before the redirect is set.
 */
#pragma once

#include "base/Settings.h"
#include "cloud/http/HostOverrides.h"
#include "cloud/http/TrustStore.h"
#include "cloud/messages/Sender.h"
#include "common/TestMain.h"
#include "controllers/IController.h"
#include "controllers/ModalsController.h"
#include "peers/RestPeer.h"
#include "peers/TestCa.h"
#include "platform/IPlatform.h"
#include "view/SettingsModel.h"
#include "view/UIModel.h"

#include <QSettings>

#include <gtest/gtest.h>

#include <memory>

// The account controllers as the application controller builds them: one request sender
// against the REST peer on 127.0.0.1 over TLS with the tests' CA, a fresh store, the root
// model with its user and settings model, and the dialog queue.
class AccountFixture : public testing::Test, public Global::IController
{
public:
    Global::Settings* settings() const override { return _settings.get(); }
    Platform::IPlatform* platform() const override { return TestEnv::platform(); }
    VtrlUI::UIModel* uiModel() const override { return _model.get(); }
    Global::ModalsController* modalsCtrl() const override { return _modals.get(); }
    void redirectCursorToOverlay(bool) override {}

protected:
    static void SetUpTestSuite()
    {
        Cloud::Http::TrustStore::addCaCertificates(Peers::TestCa::instance().caCertificate().toPem().toStdString());
    }

    void SetUp() override
    {
        // The store is emptied and written out before the settings object is built on it, so no
        // value from an earlier test is read.
        QSettings().clear();
        QSettings().sync();
        ASSERT_TRUE(peer.listen());
        Cloud::Http::HostOverrides::set("localhost", 443, "127.0.0.1", peer.port());
        _settings = std::make_unique<Global::Settings>(TestEnv::platform());
        _model = std::make_unique<VtrlUI::UIModel>();
        _model->setSettingsModel(new VtrlUI::SettingsModel(_model.get()));
        // The queue receives this fixture as its controller, so settings and model are built
        // first; before that the accessors return null.
        _modals = std::make_unique<Global::ModalsController>(this);
        sender = Cloud::Messages::Sender::makeSender(nullptr);
        sender->setRemote("localhost");
    }

    void TearDown() override
    {
        // Requests still running need the peer and the redirect, so they finish first.
        sender->pool().waitForDone();
        peer.stop();
        Cloud::Http::HostOverrides::clear();
    }

    Core::User* user() const { return _model->user(); }

    Peers::RestPeer peer;
    std::unique_ptr<Cloud::Messages::Sender> sender;

private:
    // Members are destroyed in reverse order: the dialog queue, then the model, then the settings.
    std::unique_ptr<Global::Settings> _settings;
    std::unique_ptr<VtrlUI::UIModel> _model;
    std::unique_ptr<Global::ModalsController> _modals;
};
