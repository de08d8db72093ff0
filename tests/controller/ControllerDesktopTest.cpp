#include "ControllerFixture.h"

#include "base/Settings.h"
#include "cloud/messages/Sender.h"
#include "controllers/DiscordController.h"
#include "controllers/QrCodeController.h"
#include "view/User.h"

namespace {

using ControllerDesktopTest = ControllerFixture;

// A confirmed QR code becomes the session as a password sign-in does: the tokens in the
// request sender and the user's state, the login record in the store.
TEST_F(ControllerDesktopTest, QrSignInBecomesTheSession)
{
    ASSERT_NE(controller->qrCodeCtrl(), nullptr);
    ASSERT_NE(controller->discordCtrl(), nullptr);
    const nlohmann::json data = {{"access_token", "qr-access"},
                                 {"refresh_token", "qr-refresh"},
                                 {"user_data", "qr-user"},
                                 {"user", {{"email", "qr@example.com"}}}};
    controller->saveLoginQr(QStringLiteral("api.example"), data);
    EXPECT_EQ(controller->sender()->accessToken(), "qr-access");
    EXPECT_EQ(controller->sender()->refreshToken(), "qr-refresh");
    EXPECT_EQ(controller->theUser()->refreshToken(), "qr-refresh");
    const Global::Settings::UserInfo saved = controller->settings()->loadUser();
    EXPECT_EQ(saved.email, QStringLiteral("qr@example.com"));
    EXPECT_EQ(saved.host, QStringLiteral("api.example"));
    EXPECT_EQ(saved.accessToken, QStringLiteral("qr-access"));
    EXPECT_EQ(saved.userData, QStringLiteral("qr-user"));
    EXPECT_EQ(saved.refreshToken, QStringLiteral("qr-refresh"));
}

} // namespace
