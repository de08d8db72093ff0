#pragma once

#include <QByteArray>
#include <QLoggingCategory>

Q_DECLARE_LOGGING_CATEGORY(lgGzip)

namespace Core {

// zlib-format (RFC 1950) helpers; the control channel sends cursor images this way.
class Gzip
{
public:
    static QByteArray compress(const QByteArray& data, int unused = 0);
    // Output is capped: one try at 92160 bytes, one at three times that.
    static bool decompress(const QByteArray& input, QByteArray& output);

    static constexpr int cFirstAttempt = 92160;
    static constexpr int cSecondAttempt = cFirstAttempt * 3;
};

} // namespace Core
