/*
 * Holds one client message as an action, a text and a JSON value, and renders it as readable text
 * with the encryption key masked.
 */
#include "net/WSClientMessage.h"

#include <QDebug>

#include <array>
#include <utility>

namespace Core::Net {

namespace {

// Indexed by the numeric value of Action, so the order must follow the enum and a new action needs
// an entry here.
const std::array<const char*, 9> cActionStr = {"Terminating",    "Cursor",           "Bitrate", "Framerate", "Service",
                                               "Encryption Key", "Loading progress", "Status",  "SetStatus"};

} // namespace

WSClientMessage::WSClientMessage(Action action_, QString text_, nlohmann::json json_)
    : action(action_),
      text(std::move(text_)),
      json(std::move(json_))
{
}

QString WSClientMessage::strAction(Action value) const
{
    // Cast to unsigned, so one comparison also catches negative values.
    const auto index = static_cast<std::uint32_t>(value);
    if (index >= cActionStr.size()) {
        qWarning() << "Invalid message, strAction";
        return {};
    }
    return QString::fromLatin1(cActionStr[index]);
}

QString WSClientMessage::message() const
{
    // An action out of range has an empty name, leaving ": " and the text.
    const QString shown = action == EncryptionKey ? QStringLiteral("***") : text;
    return strAction(action) + QStringLiteral(": ") + shown;
}

} // namespace Core::Net
