#pragma once

#include "cloud/actions/Action.h"

#include <string>

namespace Cloud::Actions::User {

// Polls whether the code shown in the QR code was confirmed on a signed-in device.
class QrCodeSync : public Action<Messages::Method::POST>
{
public:
    QrCodeSync(const std::string& host, const std::string& code);
};

} // namespace Cloud::Actions::User
