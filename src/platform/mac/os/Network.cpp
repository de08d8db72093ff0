/*
 * Watches the kernel's routing socket for link, IPv4 address and IPv4 route changes and reports
 * the interfaces concerned as service keys. create() subscribes and takes a snapshot of the links,
 * then attachToCurrentThread() starts a reader thread that turns each burst of notices into a set
 * of names. The keys are posted to the attaching thread, where the patterns filter them and the
 * callback runs, so that thread needs an event loop. The link table passes from the creating
 * thread to the reader, while the patterns are used only on the attached side, which is why
 * neither has a lock. internetRouteExists() stands apart and asks the kernel directly.
 */
#include "platform/mac/os/Network.h"

#include "base/ThreadName.h"

#include <QObject>
#include <QPointer>
#include <QRegularExpression>

#include <arpa/inet.h>
#include <linux/netlink.h>
#include <linux/rtnetlink.h>
#include <net/if.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/eventfd.h>
#include <sys/socket.h>
#include <syslog.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <map>
#include <set>
#include <string>
#include <system_error>
#include <thread>
#include <vector>

namespace Platform::Mac::Os {

namespace {

// Room for one datagram; a longer one is cut off and handled as lost notices.
constexpr size_t bufferSize = 64 * 1024;
constexpr int dumpWaitMs = 1000;
constexpr unsigned lowerUp = 0x10000; // IFF_LOWER_UP, which <net/if.h> does not name
constexpr unsigned linkStateFlags = IFF_UP | IFF_RUNNING | lowerUp;

struct Link
{
    std::string name;
    unsigned flags = 0;
};

// The interface name takes the place of the service, so eth0 gives
// State:/Network/Service/eth0/IPv4.
QString keyFor(const std::string& service)
{
    return QStringLiteral("State:/Network/Service/%1/IPv4").arg(QString::fromLocal8Bit(service.c_str()));
}

// The payload may count a closing null byte: five bytes holding eth0 and the null give "eth0".
// Without a null, the payload's length is the limit.
std::string attrString(const rtattr* attr)
{
    const char* data = static_cast<const char*>(RTA_DATA(attr));
    return std::string(data, strnlen(data, RTA_PAYLOAD(attr)));
}

} // namespace

struct NetworkStore::Impl
{
    QString name;
    Callback callback = nullptr;
    void* info = nullptr;
    // Set by create() once the store exists, before a reader can be started.
    NetworkStore* owner = nullptr;
    std::vector<QRegularExpression> patterns;

    int socket = -1;
    int wake = -1;
    std::thread reader;
    QObject* receiver = nullptr; // lives on the attaching thread; posted batches die with it

    // Reader thread only (and create(), before the thread exists).
    std::map<int, Link> links;
    std::vector<char> buffer = std::vector<char>(bufferSize);

    // The order matters. The write ends the reader's endless poll, and the join makes sure nobody
    // uses the socket or posts any more. Deleting the receiver then discards queued batches, whose
    // lambdas point to this object, and only then are the descriptors closed. The receiver belongs
    // to the attaching thread, so the store has to be destroyed there.
    ~Impl()
    {
        if (reader.joinable()) {
            const uint64_t one = 1;
            [[maybe_unused]] ssize_t n = ::write(wake, &one, sizeof one);
            reader.join();
        }
        delete receiver;
        if (socket >= 0)
            ::close(socket);
        if (wake >= 0)
            ::close(wake);
    }

    // Tries the table, then the system, then makes up a name such as "if7", so a key can be built
    // even for an interface that is already gone.
    std::string linkName(int index)
    {
        auto it = links.find(index);
        if (it != links.end() && !it->second.name.empty())
            return it->second.name;
        char name[IF_NAMESIZE] = {};
        if (if_indextoname(unsigned(index), name))
            return name;
        return "if" + std::to_string(index);
    }

    void onLink(const nlmsghdr* h, std::set<std::string>& keys)
    {
        if (h->nlmsg_len < NLMSG_LENGTH(sizeof(ifinfomsg)))
            return;
        const auto* ifi = static_cast<const ifinfomsg*>(NLMSG_DATA(h));
        std::string name;
        int len = int(IFLA_PAYLOAD(h));
        for (const rtattr* a = IFLA_RTA(ifi); RTA_OK(a, len); a = RTA_NEXT(a, len))
            if (a->rta_type == IFLA_IFNAME)
                name = attrString(a);
        auto it = links.find(ifi->ifi_index);
        if (h->nlmsg_type == RTM_DELLINK) {
            // Done before the entry is erased, because the system may no longer know the name of a
            // removed interface.
            keys.insert(name.empty() ? linkName(ifi->ifi_index) : name);
            if (it != links.end())
                links.erase(it);
            return;
        }
        const unsigned flags = ifi->ifi_flags & linkStateFlags;
        // Links announce much besides their state (statistics, wireless scans): only a new
        // link, a rename or a change of up/running matters.
        if (it == links.end() || it->second.flags != flags || (!name.empty() && it->second.name != name)) {
            // A rename from eth0 to lan0 reports both names. When only the flags changed, the same
            // name is inserted twice and the set keeps one.
            if (it != links.end() && !it->second.name.empty())
                keys.insert(it->second.name);
            Link& link = links[ifi->ifi_index];
            link.flags = flags;
            // A notice without a name leaves the known one in place.
            if (!name.empty())
                link.name = name;
            keys.insert(linkName(ifi->ifi_index));
        }
    }

    // Added and removed addresses are treated alike: the key says that the service changed, not
    // how.
    void onAddress(const nlmsghdr* h, std::set<std::string>& keys)
    {
        if (h->nlmsg_len < NLMSG_LENGTH(sizeof(ifaddrmsg)))
            return;
        const auto* ifa = static_cast<const ifaddrmsg*>(NLMSG_DATA(h));
        if (ifa->ifa_family == AF_INET)
            keys.insert(linkName(int(ifa->ifa_index)));
    }

    void onRoute(const nlmsghdr* h, std::set<std::string>& keys)
    {
        if (h->nlmsg_len < NLMSG_LENGTH(sizeof(rtmsg)))
            return;
        const auto* rt = static_cast<const rtmsg*>(NLMSG_DATA(h));
        if (rt->rtm_family != AF_INET)
            return;
        unsigned table = rt->rtm_table;
        // Stays -1 when the route names no single output interface, and such a route gives no key.
        int oif = -1;
        int len = int(RTM_PAYLOAD(h));
        for (const rtattr* a = RTM_RTA(rt); RTA_OK(a, len); a = RTA_NEXT(a, len)) {
            // The header's table field has only eight bits; this attribute carries the full number
            // and replaces it.
            if (a->rta_type == RTA_TABLE && RTA_PAYLOAD(a) >= sizeof(uint32_t))
                std::memcpy(&table, RTA_DATA(a), sizeof(uint32_t));
            else if (a->rta_type == RTA_OIF && RTA_PAYLOAD(a) >= sizeof(int))
                std::memcpy(&oif, RTA_DATA(a), sizeof(int));
        }
        // The local table follows every address change on its own.
        if (table == RT_TABLE_MAIN && oif > 0)
            keys.insert(linkName(oif));
    }

    // Returns false at the end of a dump.
    bool parse(size_t length, std::set<std::string>& keys)
    {
        // One datagram can hold several messages. NLMSG_NEXT lowers len by each aligned message
        // size, which can take it below zero, so it has to be signed.
        int len = int(length);
        for (const auto* h = reinterpret_cast<const nlmsghdr*>(buffer.data()); NLMSG_OK(h, len);
             h = NLMSG_NEXT(h, len)) {
            switch (h->nlmsg_type) {
            case NLMSG_DONE:
            // An error also ends the dump, so a refused request does not keep dumpLinks() waiting.
            // run() ignores the result.
            case NLMSG_ERROR:
                return false;
            case RTM_NEWLINK:
            case RTM_DELLINK:
                onLink(h, keys);
                break;
            case RTM_NEWADDR:
            case RTM_DELADDR:
                onAddress(h, keys);
                break;
            case RTM_NEWROUTE:
            case RTM_DELROUTE:
                onRoute(h, keys);
                break;
            default:
                break;
            }
        }
        return true;
    }

    // Empty also covers an interrupted call, to be tried again after the next poll. Overrun means
    // notices were lost but reading can go on; Error ends the reader.
    enum class Read { Data, Empty, Overrun, Error };

    // Reads one datagram without blocking. more is written only when a kernel message was parsed,
    // so callers set it beforehand.
    Read readOne(std::set<std::string>& keys, bool* more = nullptr)
    {
        sockaddr_nl from{};
        iovec iov{buffer.data(), buffer.size()};
        msghdr msg{};
        msg.msg_name = &from;
        msg.msg_namelen = sizeof from;
        msg.msg_iov = &iov;
        msg.msg_iovlen = 1;
        const ssize_t n = ::recvmsg(socket, &msg, MSG_DONTWAIT);
        if (n < 0) {
            if (errno == EAGAIN || errno == EWOULDBLOCK || errno == EINTR)
                return Read::Empty;
            return errno == ENOBUFS ? Read::Overrun : Read::Error;
        }
        if (msg.msg_flags & MSG_TRUNC)
            return Read::Overrun;
        // Only the kernel speaks on this socket; anything else is not believed.
        if (msg.msg_namelen != sizeof from || from.nl_pid != 0)
            return Read::Data;
        const bool notDone = parse(size_t(n), keys);
        if (more)
            *more = notDone;
        return Read::Data;
    }

    bool dumpLinks()
    {
        struct
        {
            nlmsghdr header;
            ifinfomsg body;
        } request{};
        request.header.nlmsg_len = NLMSG_LENGTH(sizeof(ifinfomsg));
        request.header.nlmsg_type = RTM_GETLINK;
        // The kernel answers with one RTM_NEWLINK per link, so the replies fill the table through
        // the same onLink() as later notices.
        request.header.nlmsg_flags = NLM_F_REQUEST | NLM_F_DUMP;
        request.header.nlmsg_seq = 1;
        request.body.ifi_family = AF_UNSPEC;
        sockaddr_nl kernel{};
        kernel.nl_family = AF_NETLINK;
        if (::sendto(socket, &request, request.header.nlmsg_len, 0, reinterpret_cast<sockaddr*>(&kernel),
                     sizeof kernel) < 0)
            return false;
        // Changes arriving during the dump use the same socket and still update the table, but
        // their keys are dropped because nobody is attached yet.
        std::set<std::string> ignored;
        // A wait lasts 1000 / 10 = 100 ms and there are at most 100, so create() can block for
        // about ten seconds if the kernel stays silent.
        for (int waits = 0; waits < 100; ++waits) {
            pollfd p{socket, POLLIN, 0};
            if (::poll(&p, 1, dumpWaitMs / 10) <= 0)
                continue;
            bool more = true;
            while (readOne(ignored, &more) == Read::Data)
                if (!more)
                    return true;
        }
        return false;
    }

    void run()
    {
        pollfd fds[2] = {{wake, POLLIN, 0}, {socket, POLLIN, 0}};
        for (;;) {
            if (::poll(fds, 2, -1) < 0) {
                if (errno == EINTR)
                    continue;
                return;
            }
            // Looked at before the socket, so a steady stream of notices cannot hold up the
            // destructor's join.
            if (fds[0].revents)
                return;
            // Everything queued is drained into one set: a pulled cable may raise link, address
            // and route notices for eth0, yet they become one key in one batch. An overrun does
            // not stop the draining.
            std::set<std::string> keys;
            bool overrun = false;
            for (Read r = Read::Data; r == Read::Data || r == Read::Overrun;) {
                r = readOne(keys);
                overrun = overrun || r == Read::Overrun;
                if (r == Read::Error)
                    return;
            }
            // Notices were lost: every service may have changed.
            if (overrun)
                for (const auto& [index, link] : links)
                    keys.insert(link.name.empty() ? linkName(index) : link.name);
            // Notices that changed nothing of interest, such as link statistics, leave the set
            // empty and wake nobody.
            if (!keys.empty())
                post(keys);
        }
    }

    void post(const std::set<std::string>& names)
    {
        QStringList changed;
        for (const std::string& n : names)
            changed << keyFor(n);
        // The list is copied into the lambda, while the Impl is only pointed to; that holds
        // because the receiver, and the queued calls with it, is deleted before the Impl is gone.
        QMetaObject::invokeMethod(
            receiver, [this, changed] { deliver(changed); }, Qt::QueuedConnection);
    }

    // On the attached thread.
    void deliver(const QStringList& changed)
    {
        QStringList matching;
        for (const QString& key : changed)
            for (const QRegularExpression& re : patterns)
                if (re.match(key).hasMatch()) {
                    matching << key;
                    // A key that fits several patterns is reported once. Until patterns are set
                    // nothing matches, and the callback is not called.
                    break;
                }
        if (!matching.isEmpty())
            callback(owner, matching, info);
    }
};

QString NetworkStore::ipv4ServicePattern()
{
    return QStringLiteral("State:/Network/Service/[^/]+/IPv4");
}

std::unique_ptr<NetworkStore> NetworkStore::create(const QString& name, Callback callback, void* info)
{
    if (!callback)
        return nullptr;
    auto impl = std::make_unique<Impl>();
    impl->name = name;
    impl->callback = callback;
    impl->info = info;
    impl->socket = ::socket(AF_NETLINK, SOCK_RAW | SOCK_CLOEXEC | SOCK_NONBLOCK, NETLINK_ROUTE);
    // On this and the later early returns, the Impl's destructor closes whatever was opened so
    // far.
    if (impl->socket < 0)
        return nullptr;
    sockaddr_nl local{};
    local.nl_family = AF_NETLINK;
    // The groups are joined before the links are dumped, so a change made between the two steps is
    // still received.
    local.nl_groups = RTMGRP_IPV4_IFADDR | RTMGRP_LINK | RTMGRP_IPV4_ROUTE;
    if (::bind(impl->socket, reinterpret_cast<sockaddr*>(&local), sizeof local) < 0)
        return nullptr;
    impl->wake = ::eventfd(0, EFD_CLOEXEC | EFD_NONBLOCK);
    if (impl->wake < 0)
        return nullptr;
    // Names and states of the links as they are now, so that only changes are reported; without
    // them names are looked up as notices come.
    impl->dumpLinks();
    std::unique_ptr<NetworkStore> store(new NetworkStore(std::move(impl)));
    store->_impl->owner = store.get();
    return store;
}

NetworkStore::NetworkStore(std::unique_ptr<Impl> impl)
    : _impl(std::move(impl))
{
}

NetworkStore::~NetworkStore() = default;

// Patterns must match a whole key. They are all compiled before the old set is replaced, so one
// invalid pattern leaves the previous set in force. deliver() reads them without a lock, so call
// this on the attached thread or before attaching.
bool NetworkStore::setNotificationPatterns(const QStringList& patterns)
{
    std::vector<QRegularExpression> compiled;
    for (const QString& p : patterns) {
        QRegularExpression re(QRegularExpression::anchoredPattern(p));
        if (!re.isValid())
            return false;
        compiled.push_back(re);
    }
    _impl->patterns = std::move(compiled);
    return true;
}

bool NetworkStore::attachToCurrentThread()
{
    // Stays true even after the reader has stopped on an error, so a store can be attached
    // successfully only once.
    if (_impl->reader.joinable())
        return false;
    // Made before the thread starts, as the reader may post at once. Its thread affinity decides
    // where the callback runs.
    _impl->receiver = new QObject;
    try {
        _impl->reader = std::thread([impl = _impl.get()] {
            setCurrentThreadName("vtrl-netlink");
            impl->run();
        });
    } catch (const std::system_error&) {
        // No thread was started, so undoing this lets a later call try again.
        delete _impl->receiver;
        _impl->receiver = nullptr;
        return false;
    }
    return true;
}

const QString& NetworkStore::name() const
{
    return _impl->name;
}

void NetworkStore::systemLog(const QString& line)
{
    // The line is passed as an argument and not as the format, so percent signs in it are logged
    // as they are.
    syslog(LOG_USER | LOG_INFO, "%s", line.toLocal8Bit().constData());
}

namespace {

// Connecting a datagram socket sends nothing: the kernel only picks a route and a source address,
// and fails when there is none.
bool routes(int family, const sockaddr* address, socklen_t length)
{
    const int fd = ::socket(family, SOCK_DGRAM | SOCK_CLOEXEC, 0);
    if (fd < 0)
        return false;
    const bool connected = ::connect(fd, address, length) == 0;
    ::close(fd);
    return connected;
}

} // namespace

// Both targets lie in ranges reserved for documentation, and IPv6 is tried only when IPv4 has no
// route. True means that the routing table has a way out, not that anything answers.
bool internetRouteExists()
{
    sockaddr_in v4{};
    v4.sin_family = AF_INET;
    v4.sin_port = htons(9);
    ::inet_pton(AF_INET, "198.51.100.1", &v4.sin_addr);
    if (routes(AF_INET, reinterpret_cast<const sockaddr*>(&v4), sizeof v4))
        return true;
    sockaddr_in6 v6{};
    v6.sin6_family = AF_INET6;
    v6.sin6_port = htons(9);
    ::inet_pton(AF_INET6, "2001:db8::1", &v6.sin6_addr);
    return routes(AF_INET6, reinterpret_cast<const sockaddr*>(&v6), sizeof v6);
}

} // namespace Platform::Mac::Os
