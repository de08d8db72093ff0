/*
 * Lets store tests send real requests to a local peer in place of a service. The test CA is
 * trusted first; each SetUp then starts the peer, since its port is needed for both the
 * catalogue's image host and the redirect of localhost:443. TearDown stops the peer and drops the
 * redirect.
 */
#pragma once

#include "cloud/ErrorSender.h"
#include "cloud/http/HostOverrides.h"
#include "cloud/http/TrustStore.h"
#include "cloud/messages/Sender.h"
#include "peers/RestPeer.h"
#include "peers/StoreCatalogue.h"
#include "peers/TestCa.h"
#include "view/User.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include <gtest/gtest.h>

#include <memory>

// The store controller's world: a REST peer over TLS serving the generated catalogue as the
// API host "localhost", a request sender pointed at it and a user state.
class StoreFixture : public testing::Test
{
protected:
    static void SetUpTestSuite()
    {
        // A static local runs its lambda once per process, however many suites built on this
        // fixture call the function.
        static const bool trusted = [] {
            Cloud::Http::TrustStore::addCaCertificates(Peers::TestCa::instance().caCertificate().toPem().toStdString());
            return true;
        }();
        (void)trusted;
    }

    void SetUp() override
    {
        ASSERT_TRUE(peer.listen());
        catalogue->setImageHost(QStringLiteral("https://localhost:%1").arg(peer.port()));
        peer.serveCatalogue(catalogue);
        Cloud::Http::HostOverrides::set("localhost", 443, "127.0.0.1", peer.port());
        sender->setRemote("localhost");
    }

    void TearDown() override
    {
        peer.stop();
        Cloud::Http::HostOverrides::clear();
    }

    static QJsonArray array(const QString& text) { return QJsonDocument::fromJson(text.toUtf8()).array(); }
    static QJsonObject object(const QString& text) { return QJsonDocument::fromJson(text.toUtf8()).object(); }

    std::shared_ptr<Peers::StoreCatalogue> catalogue = std::make_shared<Peers::StoreCatalogue>();
    Peers::RestPeer peer;
    // errors is not constructed yet, so only its address can be passed here; errors reads
    // sender.get() and must stay declared after sender.
    std::unique_ptr<Cloud::Messages::Sender> sender{Cloud::Messages::Sender::makeSender(&errors)};
    ErrorSender errors{sender.get()};
    Core::User user;
};
