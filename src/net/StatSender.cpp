#include "net/StatSender.h"

#include "net/Client.h"
#include "net/InitialStatistics.h"
#include "net/Statistics.h"

#include <QDebug>

namespace Core::Net {

namespace {

// Logged text must never throw on a stray byte from the system's own strings.
std::string readable(const nlohmann::json& message, int indent)
{
    return message.dump(indent, ' ', false, nlohmann::json::error_handler_t::replace);
}

} // namespace

StatSender::StatSender(Websocket::Client* client)
    : client(client)
{
}

// The client drops what it cannot send; asking first is what lets the caller know.
bool StatSender::sendInitialStat(const InitialStatistics& stats)
{
    const nlohmann::json message = stats.to_json();
    qDebug().noquote() << QString::fromStdString("Send initial statistic:\n" + readable(message, 2));
    if (!client || !client->isConnected())
        return false;
    client->sendRawMessage(message);
    return true;
}

bool StatSender::sendRegularStat(const Statistics& stats)
{
    const nlohmann::json message = stats.to_json();
    qDebug().noquote() << QString::fromStdString("Send regular statistic:\n" + readable(message, -1));
    if (!client || !client->isConnected())
        return false;
    client->sendRawMessage(message);
    return true;
}

} // namespace Core::Net
