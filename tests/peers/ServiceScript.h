#pragma once

#include <QByteArray>
#include <QList>
#include <QString>

#include <vector>

namespace Peers {

// What one stream gateway of the local service does with a session. Plain data: a test or
// the stand-alone service writes the script, the gateway plays it. Later steps add their own
// members (the queue, the streaming flow) next to these.
struct GatewayScript
{
    // A name under ".vtrl.test", pointed at the address by the client's host overrides; the
    // twin rule applies to it ("gw02" pairs with "gw03").
    QByteArray name;
    // 127.0.0.2 and up, one per gateway: each runs ndt7 on port 4443 of its own address.
    QByteArray address;
    bool priority = true;
    // When false the gateway list gives the entry no usable address (null), so the ping step
    // has nothing to ping for it.
    bool listedWithAddress = true;
    // When false nothing listens: probes and pings are refused.
    bool listening = true;
    // Answers the gateway pings, then stops listening before the host search probes it.
    bool refuseAfterPings = false;
    // Answers the gateway pings, then its port drops every connection attempt, so the host
    // search's probes wait out their limit.
    bool silentAfterPings = false;
    // Instead of the media description: a terminate message with this code ("no_res",
    // "no_apps"); empty sends none.
    QByteArray terminateCode;
    // What the gateway leaves out of the media (Withheld flags); the session then stalls at
    // that stage.
    enum Withheld { VideoSettings = 1, VideoData = 2, AudioData = 4 };
    int withheld = 0;
    // Never sends "udpforward": the control channel opens and the session waits.
    bool sendUdpForward = true;
    // After this many video frames: media stop (the client runs out of packets); -1 never.
    int stallAfterFrames = -1;
    // After this many video frames the gateway goes away: its listener and connections end
    // without a close frame; -1 never.
    int vanishAfterFrames = -1;
    // After this many video frames the control socket closes with closeCode; -1 never.
    int closeAfterFrames = -1;
    quint16 closeCode = 1011;
    // The gateway's echoes (pings, input round trips) wait this long: the pinger ranks
    // gateways by their pings.
    int pingDelayMs = 0;
    // Frames of the video loop per second.
    int framesPerSecond = 30;
    // The stream's bit rate as the host orders it ("stream"/"bitrate") after its settings,
    // before the key; 0 orders none.
    qint64 bitrateOrder = 0;
    // Hexadecimal digits of the key's text: fewer than 32 cut the key, more follow it with
    // digits of the host's own.
    int keyDigits = 32;
    // The sound's RTP payload type, and the marker bit on every packet.
    int audioPayloadType = 105;
    bool audioMarker = false;

    // The connection test's view of the gateway: the city the gateway list names (none when
    // empty), the round trips its ndt7 upload reports (TCPInfo.MinRTT, microseconds; none
    // sent when empty) and the pace of its ndt7 download.
    QByteArray city;
    QList<qint64> ndtMinRttsUs;
    qint64 ndtBitsPerSecond = 20'000'000;
    // The port of its ndt7, the client's default; 0 takes a free one (the client's speed
    // tester is then pointed at it).
    quint16 ndtPort = 4443;
};

struct ServiceScript
{
    std::vector<GatewayScript> gateways;
    // The session details name this gateway (its name) as the preferred one; empty: none.
    QByteArray preferredGateway;
    // The session's id and the query string of its control connection.
    QByteArray sessionId = "local-session-1";
    QByteArray queryString = "session=local-session-1&token=local";
    // An Annex B H.264 stream, sent in a loop; the first frame is a key frame.
    QString videoFile;
    // The ports of the REST API and of the game queue on 127.0.0.1, and of every gateway's
    // control websocket on its own address; 0 takes free ones (the gateways then share the
    // first one's).
    quint16 restPort = 0;
    quint16 queuePort = 0;
    quint16 gatewayPort = 0;
};

} // namespace Peers
