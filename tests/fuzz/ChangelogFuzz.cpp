// The repository's changelog as its host serves it, through the changelog controller's
// reading of it into the dialog's lines and the newest version.

#include "ControllerRig.h"
#include "FuzzEnv.h"

#include "controller/Controller.h"
#include "controllers/ChangelogController.h"
#include "peers/RawHttpsPeer.h"

#include <atomic>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    ControllerRig& rig = ControllerRig::instance();
    rig.api().setAnswer(Peers::RawHttpsPeer::answer(
        "200 OK", QByteArray(reinterpret_cast<const char*>(data), static_cast<int>(size)), "text/markdown"));
    Controllers::ChangelogController* changelog = rig.controller().changelogCtrl();
    std::atomic<bool> fetched{false};
    const QMetaObject::Connection connection = QObject::connect(
        changelog, &Controllers::ChangelogController::changelogFetched, [&fetched] { fetched.store(true); });
    changelog->fetchChangeLog(true, true);
    if (!FuzzEnv::waitUntil([&] { return fetched.load(); }, 30000))
        FuzzEnv::fail("no changelog within 30 s");
    QObject::disconnect(connection);
    rig.settle();
    return 0;
}
