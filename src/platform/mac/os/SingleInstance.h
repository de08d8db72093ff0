#pragma once

#include <functional>

class QObject;

namespace Platform::Mac::Os {

// One running client per user and data folder. The first start holds a private
// local socket; a later start finds it, asks the holder to come forward and gives up.
class SingleInstance
{
public:
    // True when this process now holds the instance (also when no guard can be set up,
    // so a broken runtime folder never keeps the client from starting).
    static bool claim();

    // Answers later starts: onComeForward runs on context's thread for each request from
    // a process of the same user. Needs the application object.
    static void listen(QObject* context, std::function<void()> onComeForward);

    // Gives the instance up (at exit; also lets tests claim again).
    static void release();
};

} // namespace Platform::Mac::Os
