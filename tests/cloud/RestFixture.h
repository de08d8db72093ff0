#pragma once

#include "cloud/ErrorSender.h"
#include "cloud/actions/ActionBase.h"
#include "cloud/actions/IMaintenanceHandler.h"
#include "cloud/actions/IR401Handler.h"
#include "cloud/actions/ITooManyRequestsHandler.h"
#include "cloud/actions/user/Login.h"
#include "cloud/http/HostOverrides.h"
#include "cloud/http/TrustStore.h"
#include "cloud/messages/Sender.h"
#include "peers/RestPeer.h"
#include "peers/TestCa.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <memory>

namespace CloudTest {

// Every call of the process trusts the tests' CA, besides the system's.
inline void trustTestCa()
{
    static const bool trusted = [] {
        Cloud::Http::TrustStore::addCaCertificates(Peers::TestCa::instance().caCertificate().toPem().toStdString());
        return true;
    }();
    (void)trusted;
}

// Stands in for the user interface: counts what the action framework hands it.
struct Handlers : Cloud::Actions::IR401Handler,
                  Cloud::Actions::IMaintenanceHandler,
                  Cloud::Actions::ITooManyRequestsHandler
{
    void performLogout() override { ++logouts; }
    void performMaintenance() override { ++maintenance; }
    void showTooManyRequests() override { ++tooMany; }

    std::atomic<int> logouts{0};
    std::atomic<int> maintenance{0};
    std::atomic<int> tooMany{0};
};

// The Sender and the error reporter as the application controller holds them.
struct Service
{
    Service()
        : sender(Cloud::Messages::Sender::makeSender(&errors)),
          errors(sender.get())
    {
    }
    std::unique_ptr<Cloud::Messages::Sender> sender;
    ErrorSender errors;
};

// A REST peer reached as "localhost" (the API host) and as "127.0.0.1" (another host),
// both on port 443 through the host overrides, a Sender pointed at it, and the user
// interface's handlers installed.
class RestFixture : public testing::Test
{
protected:
    static constexpr const char* cClientId = "7";
    static constexpr const char* cClientSecret = "0123456789abcdefghijABCDEFGHIJ0123456789";

    static void SetUpTestSuite() { trustTestCa(); }

    void SetUp() override
    {
        ASSERT_TRUE(peer.listen());
        route("localhost", peer);
        route("127.0.0.1", peer);
        Cloud::Actions::User::Login::configure({"localhost", cClientId, cClientSecret}, {});
        service = std::make_unique<Service>();
        sender()->setRemote("localhost");
        Cloud::Actions::ActionBase::setR401Handler(&handlers);
        Cloud::Actions::ActionBase::setMaintenanceHandler(&handlers);
        Cloud::Actions::ActionBase::setTooManyRequestsHandler(&handlers);
    }

    void TearDown() override
    {
        // The reporter first: what it still sends reaches the peer.
        service.reset();
        peer.stop();
        Cloud::Actions::ActionBase::setR401Handler(nullptr);
        Cloud::Actions::ActionBase::setMaintenanceHandler(nullptr);
        Cloud::Actions::ActionBase::setTooManyRequestsHandler(nullptr);
        Cloud::Http::HostOverrides::clear();
    }

    static void route(const char* host, const Peers::RestPeer& to)
    {
        Cloud::Http::HostOverrides::set(host, 443, "127.0.0.1", to.port());
    }

    Cloud::Messages::Sender* sender() { return service->sender.get(); }
    ErrorSender& errors() { return service->errors; }

    // The refresh the peer grants a stale session: it expects the fixture's credentials and
    // refresh token and gives out "current-access".
    static Peers::RestPeer::Refresh expectedRefresh()
    {
        Peers::RestPeer::Refresh refresh;
        refresh.clientId = cClientId;
        refresh.clientSecret = cClientSecret;
        refresh.refreshToken = "refresh-1";
        refresh.accessToken = "current-access";
        return refresh;
    }

    // A signed-in session whose access token the peer no longer accepts.
    void staleSession()
    {
        sender()->setTokens("stale-access", "user-data", "refresh-1");
        peer.requireAccessToken("current-access");
        peer.setRefresh(expectedRefresh());
    }

    Peers::RestPeer peer;
    Handlers handlers;
    std::unique_ptr<Service> service;
};

inline double msSince(std::chrono::steady_clock::time_point start)
{
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
}

} // namespace CloudTest
