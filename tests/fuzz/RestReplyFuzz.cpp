// What the service's REST API answers, through the transfer, the action framework and the
// controllers that read the replies, into the models: an input is an operation (its first
// byte), then the answer's status line (up to the first line feed; without one the status
// is 200) and its body, which the API host sends for every request of the operation. One
// operation answers 401 first, so its answer is the token refresh's.

#include "ControllerRig.h"
#include "FuzzEnv.h"

#include "cloud/messages/Sender.h"
#include "controller/Controller.h"
#include "controllers/DiscordController.h"
#include "controllers/PaymentsController.h"
#include "controllers/QueueController.h"
#include "controllers/StreamingController.h"
#include "controllers/SysTrayController.h"
#include "controllers/UserController.h"
#include "controllers/VanstoreController.h"
#include "peers/RawHttpsPeer.h"

#include <QThread>

#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

namespace {

using Global::Controller;

// Whose proof of work is quick: the nonce is 6869.
const char cEmail[] = "player@vantrelium.test";
const char cPassword[] = "Correct-Horse-9";

void signIn(Controller& c, bool remember)
{
    auto done = std::make_shared<std::atomic<bool>>(false);
    c.login([] { return true; }, [done](const Controllers::INetOperation::ResultPtr&) { done->store(true); }, cEmail,
            cPassword, "localhost", remember);
    FuzzEnv::waitUntil([&] { return done->load(); }, 60000);
}

const std::vector<std::function<void(Controller&)>>& operations()
{
    static const std::vector<std::function<void(Controller&)>> all = {
        [](Controller& c) { signIn(c, true); },
        [](Controller& c) { signIn(c, false); },
        [](Controller& c) { c.userCtrl()->updateInfo(); },
        [](Controller& c) { c.forgotPassword(cEmail); },
        [](Controller& c) { c.userCtrl()->create(cEmail, cPassword, cPassword, 0); },
        [](Controller& c) { c.userCtrl()->resendConfirmation(cEmail); },
        [](Controller& c) { c.userCtrl()->updateCloudSessions(); },
        [](Controller& c) { c.userCtrl()->saveUser("Name", cEmail, "m", 1, 2, 1990, "+100", "fb"); },
        [](Controller& c) { c.userCtrl()->savePass("old", "new-Pass-1", "new-Pass-1"); },
        [](Controller& c) { c.userCtrl()->updateRegion(true); },
        [](Controller& c) { c.userCtrl()->updateLanguage("de"); },
        [](Controller& c) { c.userCtrl()->loginGoogle("google-access", "google-refresh", "localhost", true); },
        [](Controller& c) { c.streamingCtrl()->checkLastSession(); },
        [](Controller& c) { c.streamingCtrl()->isAbleToPlay(7); },
        [](Controller& c) { c.streamingCtrl()->getStreamingDetails(); },
        [](Controller& c) { c.streamingCtrl()->fetchGatewayList(); },
        [](Controller& c) { c.vanstoreCtrl()->listAll(0, 0, 0, "", "", "", 1); },
        [](Controller& c) { c.vanstoreCtrl()->listAll(0, 0, 0, "", "", "", 2); },
        [](Controller& c) { c.vanstoreCtrl()->listInstalled(0, 0, "", "", "", 1); },
        [](Controller& c) { c.vanstoreCtrl()->updatePlatformsAndGenre(); },
        [](Controller& c) { c.vanstoreCtrl()->updateCollections(); },
        [](Controller& c) { c.vanstoreCtrl()->updateCarousel(); },
        [](Controller& c) { c.vanstoreCtrl()->fetchGame(7); },
        [](Controller& c) { c.vanstoreCtrl()->addRemoveGame(7, true); },
        [](Controller& c) { c.vanstoreCtrl()->addRemoveGame(7, false); },
        [](Controller& c) { c.vanstoreCtrl()->searchGames("quest"); },
        [](Controller& c) { c.paymentsCtrl()->updateSubscriptions(); },
        [](Controller& c) { c.discordCtrl()->fetchGame(7); },
        [](Controller& c) { c.queueCtrl()->enqueue(7); },
        [](Controller& c) { c.queueCtrl()->dequeue(); },
        [](Controller& c) { c.sysTrayCtrl()->getHistory(); },
        [](Controller& c) { c.tryLogin(); },
        [](Controller& c) { c.userCtrl()->logout(); },
    };
    return all;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    if (size == 0)
        return 0;
    const QByteArray rest(reinterpret_cast<const char*>(data + 1), static_cast<int>(size - 1));
    const int lineEnd = rest.indexOf('\n');
    const QByteArray answer = lineEnd < 0 ? Peers::RawHttpsPeer::answer("200 OK", rest)
                                          : Peers::RawHttpsPeer::answer(rest.left(lineEnd), rest.mid(lineEnd + 1));
    ControllerRig& rig = ControllerRig::instance();
    Controller& controller = rig.controller();
    // The session the operations run in: signed in, whatever the last input left.
    controller.sender()->setTokens("rig-access", "rig-user-data", "rig-refresh");
    const std::size_t count = operations().size();
    const std::size_t chosen = data[0] % (count + 1);
    if (chosen == count) {
        // A request the service refuses as expired: the refresh gets the answer.
        rig.api().setAnswers({Peers::RawHttpsPeer::answer("401 Unauthorized", "{}"), answer});
        controller.userCtrl()->updateInfo();
    } else {
        rig.api().setAnswer(answer);
        operations()[chosen](controller);
    }
    rig.settle();
    return 0;
}
