#pragma once

#include <QString>

namespace Core::View {

// One gateway of the connection test: its place, its best round trip and its bar.
class PingItem
{
public:
    QString name;
    unsigned ping = 0;
    float value = 0.0f;
};

} // namespace Core::View
