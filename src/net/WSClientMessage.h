#pragma once

#include <QMetaType>
#include <QString>

#include <nlohmann/json.hpp>

#include <cstdint>

namespace Core::Net {

// One incoming control message for the application controller.
class WSClientMessage
{
public:
    enum Action : std::int32_t {
        Terminating = 0,
        Cursor = 1,
        Bitrate = 2,
        Framerate = 3,
        Service = 4,
        EncryptionKey = 5,
        LoadingProgress = 6,
        Status = 7,
        SetStatus = 8,
    };

    WSClientMessage() = default;
    WSClientMessage(Action action, QString text, nlohmann::json json);

    QString strAction(Action action) const;
    // "<action name>: <text>". The encryption key's text is masked: this form is for logs.
    QString message() const;

    Action action = Terminating;
    QString text;
    nlohmann::json json;
};

} // namespace Core::Net

Q_DECLARE_METATYPE(Core::Net::WSClientMessage)
