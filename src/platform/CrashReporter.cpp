/*
 * Records crashes to disk while the process dies and sends them from a later start. A signal or
 * terminate handler writes a small text record using buffers that start has prepared; start then
 * prunes old records and launches a detached thread that parses each one, builds a Sentry envelope
 * and posts it over HTTPS. Consent is stored in the record and checked again at sending, and both
 * must agree before personal data is included. The handlers share atomics and fixed buffers with
 * the rest, while a mutex and a running flag keep sending to one thread at a time.
 */
#include "platform/CrashReporter.h"

#include "base/AppInfo.h"
#include "base/ThreadName.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLoggingCategory>
#include <QStandardPaths>
#include <QUrl>
#include <QUuid>

#include <curl/curl.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <csignal>
#include <cstdio>
#include <cstring>
#include <cxxabi.h>
#include <dlfcn.h>
#include <exception>
#include <fcntl.h>
#include <limits.h>
#include <mutex>
#include <thread>
#include <time.h>
#include <typeinfo>
#include <ucontext.h>
#include <unistd.h>

Q_LOGGING_CATEGORY(crashReporting, "Crash Reporting")

namespace Platform {

namespace {

// Everything the handlers touch is prepared here beforehand: fixed buffers, no heap.
constexpr int cHandledSignals[] = {SIGSEGV, SIGABRT, SIGBUS, SIGFPE, SIGILL};
// Includes the terminating null, so at most 255 bytes of an address are kept.
constexpr std::size_t cEmailMax = 256;

// The four paths are composed before the signal handlers are installed. While they are still
// empty, writeRecord refuses to write.
char gSignalRecord[PATH_MAX];
char gSignalTemp[PATH_MAX];
char gExceptionRecord[PATH_MAX];
char gExceptionTemp[PATH_MAX];
char gRelease[256];
// Two slots, so that a handler reads a complete address while setUserEmail fills the other one.
char gEmail[2][cEmailMax];
std::atomic<int> gEmailSlot{0};
std::atomic<bool> gConsent{false};
// Set by terminateHandler, so that the SIGABRT it ends in can be told from a crash of its own.
std::atomic<bool> gAlreadyReported{false};
// Claimed by the first thread to enter the signal handler; that thread alone writes the record.
std::atomic<bool> gHandling{false};
// Tells threads waiting in the signal handler that the record is finished, or was deliberately
// left out.
std::atomic<bool> gRecordDone{false};
std::atomic<bool> gSignalsInstalled{false};
// Indexed by signal number; holds the dispositions to return to after a crash or in close.
struct sigaction gPrevious[NSIG];
std::terminate_handler gPreviousTerminate = nullptr;
bool gTerminateInstalled = false;
alignas(16) char gAltStack[64 * 1024];

static_assert(std::atomic<bool>::is_always_lock_free, "handlers need lock-free flags");
static_assert(std::atomic<int>::is_always_lock_free, "handlers need lock-free flags");

// The sending of pending records runs on a thread of its own. Its state is never destroyed:
// a sending that outlived the bounded waits may still finish during the process's exit.
struct Sender
{
    // Guards running; idle is notified when running turns false.
    std::mutex mutex;
    std::condition_variable idle;
    bool running = false;
};

Sender& sender()
{
    // Allocated and never freed, so static destruction at exit cannot pull the mutex from under
    // the detached thread.
    static Sender* const cSender = new Sender;
    return *cSender;
}

std::mutex gStartMutex; // one start at a time
std::atomic<int> gWaitLimitMs{CrashReporter::cWaitLimitMs};
// Read and changed with gStartMutex held.
bool gCurlInitialised = false;

// --- async-signal-safe helpers: stack buffers, no allocation ---

struct Buffer
{
    // Left uninitialised; length tells how much of it counts.
    char data[1024];
    std::size_t length = 0;

    // Text beyond 1023 characters is dropped silently and the content stays null-terminated. The
    // longest header built here, with type, release and email at 255 bytes each, still fits.
    void add(const char* text)
    {
        while (*text && length + 1 < sizeof data)
            data[length++] = *text++;
        data[length] = '\0';
    }
    // Digits come out lowest first and are then turned round: 0x2F yields F, 2 and is written as
    // "0x2F". Zero still yields one digit, "0x0". The 19 bytes hold the prefix, 16 digits and the
    // null.
    void addHex(std::uint64_t value)
    {
        char digits[19] = "0x";
        char reversed[16];
        int count = 0;
        do {
            reversed[count++] = "0123456789abcdef"[value & 0xF];
            value >>= 4;
        } while (value && count < 16);
        for (int i = 0; i < count; ++i)
            digits[2 + i] = reversed[count - 1 - i];
        digits[2 + count] = '\0';
        add(digits);
    }
    void addDecimal(long long value)
    {
        char reversed[24];
        int count = 0;
        const bool negative = value < 0;
        // Negating in unsigned arithmetic also works for the smallest long long, whose negation
        // would overflow as a signed value.
        unsigned long long magnitude =
            negative ? 0ULL - static_cast<unsigned long long>(value) : static_cast<unsigned long long>(value);
        do {
            reversed[count++] = static_cast<char>('0' + magnitude % 10);
            magnitude /= 10;
        } while (magnitude && count < 23);
        if (negative)
            add("-");
        char digits[24];
        for (int i = 0; i < count; ++i)
            digits[i] = reversed[count - 1 - i];
        digits[count] = '\0';
        add(digits);
    }
};

// Carries on after a partial write or an interruption; any other failure ends it without telling
// the caller.
void writeAll(int fd, const char* data, std::size_t length)
{
    while (length > 0) {
        const ssize_t written = ::write(fd, data, length);
        if (written < 0 && errno == EINTR)
            continue;
        if (written <= 0)
            return;
        data += written;
        length -= static_cast<std::size_t>(written);
    }
}

// The module list lets the next start turn the address into module and offset.
void copyModuleMap(int fd)
{
    const int maps = ::open("/proc/self/maps", O_RDONLY | O_CLOEXEC);
    if (maps < 0)
        return;
    char chunk[4096];
    // The bound keeps a crashing process from reading without end: 4096 rounds of at most 4096
    // bytes make 16 MiB.
    for (int rounds = 0; rounds < 4096; ++rounds) {
        const ssize_t got = ::read(maps, chunk, sizeof chunk);
        if (got < 0 && errno == EINTR)
            continue;
        if (got <= 0)
            break;
        writeAll(fd, chunk, static_cast<std::size_t>(got));
    }
    ::close(maps);
}

// The consent line is what buildEnvelope checks later. Without consent the address is not even
// written to disk.
void addIdentity(Buffer& header, bool consent)
{
    header.add("consent=");
    header.add(consent ? "1\n" : "0\n");
    header.add("release=");
    header.add(gRelease);
    header.add("\n");
    if (consent) {
        header.add("email=");
        // The slot is loaded once, so the whole address comes from the same buffer.
        header.add(gEmail[gEmailSlot.load()]);
        header.add("\n");
    }
}

// Written under a temporary name and renamed, so a half-written record is never sent.
bool writeRecord(const char* temp, const char* final, const Buffer& header, const char* tail, bool withModules)
{
    if (final[0] == '\0')
        return false;
    // The record holds paths and perhaps an address, hence access for the owner alone. The
    // temporary name ends in ".tmp", which pendingRecords does not list.
    const int fd = ::open(temp, O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
    if (fd < 0)
        return false;
    writeAll(fd, header.data, header.length);
    if (withModules) {
        // The module list has no end mark: readRecord takes everything after this line as modules,
        // so nothing else may follow it.
        static const char marker[] = "maps:\n";
        writeAll(fd, marker, sizeof marker - 1);
        copyModuleMap(fd);
    }
    if (tail)
        writeAll(fd, tail, std::strlen(tail));
    ::close(fd);
    return ::rename(temp, final) == 0;
}

// Returns 0 when the address is unknown, which buildEnvelope reports as a crash without a
// location.
std::uint64_t programCounter(void* context)
{
    if (!context)
        return 0;
    const auto* uc = static_cast<const ucontext_t*>(context);
#if defined(__x86_64__)
    return static_cast<std::uint64_t>(uc->uc_mcontext.gregs[REG_RIP]);
#elif defined(__aarch64__)
    return static_cast<std::uint64_t>(uc->uc_mcontext.pc);
#else
    (void)uc;
    return 0;
#endif
}

void restorePrevious(int signal)
{
    ::sigaction(signal, &gPrevious[signal], nullptr);
}

// Writes one record per process, then gives the signal back to whatever handled it before, so that
// a core dump or another handler still gets its turn. It runs in signal context: only
// async-signal-safe calls and lock-free atomics may be used here and in what it calls.
void onFatalSignal(int signal, siginfo_t* info, void* context)
{
    const int savedErrno = errno;
    bool expected = false;
    // Exactly one thread wins the exchange; the others take the waiting branch, which lasts at
    // most 200 times 10 ms, or about two seconds.
    if (gHandling.compare_exchange_strong(expected, true)) {
        // After the terminate handler reported, the abort that follows adds nothing unless
        // the user agreed to full reports.
        const bool consent = gConsent.load();
        if (!gAlreadyReported.load() || consent) {
            Buffer header;
            header.add("kind=signal\nsignal=");
            header.addDecimal(signal);
            header.add("\npc=");
            header.addHex(programCounter(context));
            header.add("\n");
            addIdentity(header, consent);
            writeRecord(gSignalTemp, gSignalRecord, header, nullptr, true);
        }
        gRecordDone.store(true);
    } else {
        // Another thread is writing the record: give it a bounded while before the
        // previous disposition ends the process.
        const timespec pauseTime{0, 10 * 1000 * 1000};
        for (int i = 0; i < 200 && !gRecordDone.load(); ++i)
            ::nanosleep(&pauseTime, nullptr);
    }

    restorePrevious(signal);
    // A fault raised by the kernel comes back when the instruction runs again, now under the
    // previous disposition; a sent signal has to be sent again.
    if (!info || info->si_code <= 0 || signal == SIGABRT)
        ::raise(signal);
    errno = savedErrno;
}

void installSignalHandlers()
{
    stack_t current{};
    // An alternate stack that is already set up is left alone. The setting belongs to the calling
    // thread, so this covers the thread that runs start.
    if (::sigaltstack(nullptr, &current) == 0 && (current.ss_flags & SS_DISABLE)) {
        // A stack overflow must still reach the handler.
        stack_t alternate{};
        alternate.ss_sp = gAltStack;
        alternate.ss_size = sizeof gAltStack;
        ::sigaltstack(&alternate, nullptr);
    }
    // Each previous disposition is saved as the new one goes in, since the handler needs it to
    // pass the signal on.
    for (const int signal : cHandledSignals) {
        struct sigaction action
        {};
        action.sa_sigaction = &onFatalSignal;
        action.sa_flags = SA_SIGINFO | SA_ONSTACK;
        sigemptyset(&action.sa_mask);
        ::sigaction(signal, &action, &gPrevious[signal]);
    }
    gSignalsInstalled.store(true);
}

// Cuts the text to capacity minus one bytes and terminates it; the capacity must be at least 1.
void copyInto(char* target, std::size_t capacity, const QByteArray& text)
{
    const std::size_t length = std::min<std::size_t>(capacity - 1, static_cast<std::size_t>(text.size()));
    std::memcpy(target, text.constData(), length);
    target[length] = '\0';
}

// --- sending, on the worker thread ---

struct Dsn
{
    // True only for an https address with a host, a project and a key; sendPending sends nothing
    // otherwise.
    bool valid = false;
    QString key;
    QString endpoint;
    // Host, port and project without the key, fit for the log. It is filled even when the scheme
    // or key makes the address unusable.
    QString described;
};

// The last path section is the project and what precedes it is kept as a prefix: the path "/a/42"
// gives project "42" and the endpoint path "/a/api/42/envelope/". The key is left out of the
// endpoint, because post sends it in a header.
Dsn parseDsn(const QString& text)
{
    Dsn dsn;
    const QUrl url(text, QUrl::StrictMode);
    const QString project = url.path().section(QLatin1Char('/'), -1, -1, QString::SectionSkipEmpty);
    if (!url.isValid() || url.host().isEmpty() || project.isEmpty())
        return dsn;
    QString hostPort = url.host();
    if (url.port() > 0)
        hostPort += QLatin1Char(':') + QString::number(url.port());
    dsn.described = hostPort + QStringLiteral(", project ") + project;
    dsn.key = url.userName();
    dsn.valid = url.scheme() == QLatin1String("https") && !dsn.key.isEmpty();
    QUrl endpoint;
    endpoint.setScheme(QStringLiteral("https"));
    endpoint.setHost(url.host());
    // A missing port is -1, which leaves the endpoint on the https default.
    endpoint.setPort(url.port());
    const QString prefix = url.path().section(QLatin1Char('/'), 0, -2);
    endpoint.setPath(prefix + QStringLiteral("/api/") + project + QStringLiteral("/envelope/"));
    dsn.endpoint = endpoint.toString();
    return dsn;
}

struct Record
{
    QString path;
    QHash<QByteArray, QByteArray> fields;
    QByteArray modules;
    QByteArray what;
    // The file's modification time, used as the time of the event.
    QDateTime written;
};

// Reads "name=value" lines until "maps:" or "what:", after which the rest of the file is taken as
// it stands, line breaks included. A file that cannot be opened gives a record with just its path.
Record readRecord(const QString& path)
{
    Record record;
    record.path = path;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return record;
    record.written = QFileInfo(file).lastModified();
    const QByteArray text = file.readAll();
    int at = 0;
    while (at < text.size()) {
        int end = text.indexOf('\n', at);
        if (end < 0)
            end = text.size();
        const QByteArray line = text.mid(at, end - at);
        at = end + 1;
        if (line == "maps:") {
            record.modules = text.mid(at);
            break;
        }
        if (line == "what:") {
            record.what = text.mid(at);
            break;
        }
        const int equals = line.indexOf('=');
        // Splits at the first equals sign, so a value may contain more of them; lines without a
        // name are skipped.
        if (equals > 0)
            record.fields.insert(line.left(equals), line.mid(equals + 1));
    }
    return record;
}

struct Mapping
{
    std::uint64_t start = 0;
    std::uint64_t end = 0;
    std::uint64_t fileOffset = 0;
    QByteArray path;
};

// Takes the address range, file offset and path from columns 0, 2 and 5 of each line. Anonymous
// memory and entries such as "[heap]" are skipped, as their name does not start with a slash.
QList<Mapping> parseMaps(const QByteArray& maps)
{
    QList<Mapping> result;
    for (const QByteArray& line : maps.split('\n')) {
        const QList<QByteArray> parts = line.simplified().split(' ');
        if (parts.size() < 6 || !parts.at(5).startsWith('/'))
            continue;
        const QList<QByteArray> range = parts.at(0).split('-');
        if (range.size() != 2)
            continue;
        Mapping mapping;
        mapping.start = range.at(0).toULongLong(nullptr, 16);
        mapping.end = range.at(1).toULongLong(nullptr, 16);
        mapping.fileOffset = parts.at(2).toULongLong(nullptr, 16);
        // A path with spaces was split into several parts and is joined again here.
        mapping.path = parts.mid(5).join(' ');
        result << mapping;
    }
    return result;
}

// One file is usually mapped in several pieces, so the lowest start counts as its base: pieces at
// 0x4000 and 0x5000 give 0x4000. Returns 0 when the path is not mapped.
std::uint64_t loadBase(const QList<Mapping>& maps, const QByteArray& path)
{
    std::uint64_t base = 0;
    bool found = false;
    for (const Mapping& mapping : maps) {
        if (mapping.path == path && (!found || mapping.start < base)) {
            base = mapping.start;
            found = true;
        }
    }
    return base;
}

QString demangled(const QByteArray& name)
{
    int status = 0;
    char* plain = abi::__cxa_demangle(name.constData(), nullptr, nullptr, &status);
    const QString result = status == 0 && plain ? QString::fromUtf8(plain) : QString::fromUtf8(name);
    // The demangler allocates its result with malloc, so it is released with free; on failure the
    // pointer is null, which free accepts.
    std::free(plain);
    return result;
}

// The defaults stand when the address falls into no mapped file; offset then holds the raw
// address.
struct Fault
{
    QString module = QStringLiteral("unknown");
    QString symbol;
    QString offset;
};

// The module and offset come from the crashed process's map; the symbol is looked up in
// this process when it has the same file loaded.
Fault resolveFault(std::uint64_t pc, const QByteArray& modules)
{
    Fault fault;
    fault.offset = QString::asprintf("0x%llX", static_cast<unsigned long long>(pc));
    const QList<Mapping> maps = parseMaps(modules);
    for (const Mapping& mapping : maps) {
        if (pc < mapping.start || pc >= mapping.end)
            continue;
        // With the address 0x5120 in a piece at 0x5000 and the file's base at 0x4000, the offset
        // is 0x1120. Unlike the address, it stays the same when the module is loaded elsewhere.
        const std::uint64_t offset = pc - loadBase(maps, mapping.path);
        fault.module = QString::fromUtf8(mapping.path.mid(mapping.path.lastIndexOf('/') + 1));
        fault.offset = QString::asprintf("0x%llX", static_cast<unsigned long long>(offset));

        QFile self(QStringLiteral("/proc/self/maps"));
        if (!self.open(QIODevice::ReadOnly))
            break;
        const QList<Mapping> own = parseMaps(self.readAll());
        // The same file usually sits at another address in this process, so the offset is applied
        // to the base found here.
        const std::uint64_t ownBase = loadBase(own, mapping.path);
        if (ownBase == 0)
            break;
        Dl_info info{};
        const auto address = reinterpret_cast<void*>(static_cast<uintptr_t>(ownBase + offset));
        // dladdr may name the file through a symbolic link, so canonical paths are compared before
        // its symbol is believed. The address is only looked up, not read from.
        if (::dladdr(address, &info) && info.dli_sname && info.dli_fname &&
            QFileInfo(QString::fromUtf8(info.dli_fname)).canonicalFilePath() ==
                QFileInfo(QString::fromUtf8(mapping.path)).canonicalFilePath())
            fault.symbol = demangled(info.dli_sname);
        break;
    }
    return fault;
}

// The limit counts UTF-8 bytes, and text that reaches it is shortened to one byte less: with 256,
// a text of 300 ASCII characters keeps 255.
QString cut(const QString& text, int bytes)
{
    QByteArray utf8 = text.toUtf8();
    if (utf8.size() < bytes)
        return text;
    utf8.truncate(bytes - 1);
    return QString::fromUtf8(utf8);
}

struct Attachment
{
    QString name;
    QByteArray content;
};

struct Envelope
{
    QJsonObject event;
    QList<Attachment> attachments;
};

// The log is read when the report is built, not when the crash happened. A longer file is entered
// in the middle, so the first line may be incomplete.
QByteArray logTail(const QString& path)
{
    QFile file(path);
    if (path.isEmpty() || !file.open(QIODevice::ReadOnly))
        return {};
    if (file.size() > CrashReporter::cMaxLogAttachment)
        file.seek(file.size() - CrashReporter::cMaxLogAttachment);
    return file.readAll();
}

// Turns a record into the event and its attachments, branching on its kind; whatever is neither
// "message" nor "exception" is treated as a signal. Without consent the report still names the
// signal, module and symbol, but leaves out the exception text, module list, user and log.
Envelope buildEnvelope(const Record& record, bool consentNow, const CrashReporter::Settings& settings,
                       const QString& release)
{
    // What was written without consent stays reduced even if the answer changed since.
    const bool consent = consentNow && record.fields.value("consent") == "1";
    const QByteArray kind = record.fields.value("kind");

    Envelope envelope;
    QJsonObject& event = envelope.event;
    event.insert(QStringLiteral("event_id"), QUuid::createUuid().toString(QUuid::Id128));
    event.insert(QStringLiteral("timestamp"), record.written.toUTC().toString(Qt::ISODateWithMs));
    event.insert(QStringLiteral("platform"), QStringLiteral("native"));
    event.insert(QStringLiteral("logger"), QStringLiteral("custom"));
    const QString recordedRelease = QString::fromUtf8(record.fields.value("release"));
    event.insert(QStringLiteral("release"), recordedRelease.isEmpty() ? release : recordedRelease);

    QString message;
    if (kind == "message") {
        event.insert(QStringLiteral("level"), QString::fromUtf8(record.fields.value("level", "info")));
        message = QString::fromUtf8(record.fields.value("text"));
    } else if (kind == "exception") {
        event.insert(QStringLiteral("level"), QStringLiteral("fatal"));
        const QByteArray type = record.fields.value("type", "unknown");
        // These two texts are placeholders from terminateHandler, not mangled type names, and must
        // not go through the demangler.
        const bool named = type != "unknown" && type != "non-std exception";
        message = QStringLiteral("Uncaught exception: ") + (named ? demangled(type) : QString::fromUtf8(type));
        if (consent && !record.what.isEmpty()) {
            event.insert(QStringLiteral("extra"),
                         QJsonObject{{QStringLiteral("what"), QString::fromUtf8(record.what)}});
        }
    } else {
        event.insert(QStringLiteral("level"), QStringLiteral("fatal"));
        const int signal = record.fields.value("signal").toInt();
        // A missing or unreadable value becomes 0, the same as an unknown address.
        const std::uint64_t pc = record.fields.value("pc").toULongLong(nullptr, 16);
        const QString name = QString::fromLatin1(CrashReporter::signalName(signal));
        QJsonObject tags{{QStringLiteral("exception_code"), name}};
        if (pc == 0) {
            message = consent ? QStringLiteral("Crash!") : QStringLiteral("Crash without info!");
        } else {
            const Fault fault = resolveFault(pc, record.modules);
            const QString where = fault.symbol.isEmpty() ? fault.module : fault.symbol;
            // Both values go in with one arg call, so a percent sign in a symbol cannot be taken
            // for a placeholder. A typical result is "Crash! SIGSEGV in libfoo.so".
            message = (consent ? QStringLiteral("Crash! %1 in %2") : QStringLiteral("Crash without info! %1 in %2"))
                          .arg(name, where);
            tags.insert(QStringLiteral("faulting_module"), fault.module);
            if (!fault.symbol.isEmpty())
                tags.insert(QStringLiteral("faulting_symbol"), fault.symbol);
            tags.insert(QStringLiteral("module_offset"), cut(fault.offset, 64));
        }
        event.insert(QStringLiteral("tags"), tags);
        // The module list names folders of this machine: only with consent.
        if (consent && !record.modules.isEmpty())
            envelope.attachments << Attachment{QStringLiteral("modules.txt"), record.modules};
    }
    event.insert(QStringLiteral("message"), QJsonObject{{QStringLiteral("formatted"), cut(message, 256)}});

    if (consent) {
        const QString email = QString::fromUtf8(record.fields.value("email"));
        // This value asks the collector to fill in the address the connection came from.
        QJsonObject user{{QStringLiteral("ip_address"), QStringLiteral("{{auto}}")}};
        if (!email.isEmpty())
            user.insert(QStringLiteral("email"), email);
        event.insert(QStringLiteral("user"), user);
        const QByteArray log = logTail(settings.logFilePath);
        if (!log.isEmpty())
            envelope.attachments << Attachment{QFileInfo(settings.logFilePath).fileName(), log};
    }
    return envelope;
}

// Builds a header line, then for each item a line with its type and length followed by the
// content. Compact JSON keeps each header on one line, and the length in bytes lets attachments
// contain line breaks.
QByteArray serialise(const Envelope& envelope)
{
    const QByteArray payload = QJsonDocument(envelope.event).toJson(QJsonDocument::Compact);
    QByteArray body =
        QJsonDocument(QJsonObject{{QStringLiteral("event_id"), envelope.event.value(QStringLiteral("event_id"))}})
            .toJson(QJsonDocument::Compact);
    body += '\n';
    body += QJsonDocument(QJsonObject{{QStringLiteral("type"), QStringLiteral("event")},
                                      {QStringLiteral("length"), payload.size()}})
                .toJson(QJsonDocument::Compact);
    body += '\n' + payload + '\n';
    for (const Attachment& attachment : envelope.attachments) {
        body += QJsonDocument(QJsonObject{{QStringLiteral("type"), QStringLiteral("attachment")},
                                          {QStringLiteral("length"), attachment.content.size()},
                                          {QStringLiteral("filename"), attachment.name},
                                          {QStringLiteral("content_type"), QStringLiteral("text/plain")}})
                    .toJson(QJsonDocument::Compact);
        body += '\n' + attachment.content + '\n';
    }
    return body;
}

// Reporting the full size tells curl that all was consumed; a smaller number would abort the
// transfer. Without this callback the reply would go to standard output.
size_t discardBody(char*, size_t size, size_t count, void*)
{
    return size * count;
}

// Accepted and Rejected both let the record be deleted; Unreachable keeps it and ends this round
// of sending.
enum class Outcome { Accepted, Rejected, Unreachable };

// The blob set in post replaces curl's default certificate file, so the system's certificates are
// put in front of the extra ones. If the system file cannot be read, the extra ones stand alone.
QByteArray trustBundle(CURL* curl, const QByteArray& extra)
{
    char* systemPath = nullptr;
    curl_easy_getinfo(curl, CURLINFO_CAINFO, &systemPath);
    QByteArray bundle;
    QFile system(QString::fromLocal8Bit(systemPath ? systemPath : "/etc/ssl/certs/ca-certificates.crt"));
    if (system.open(QIODevice::ReadOnly))
        bundle = system.readAll();
    // The line break keeps the two texts apart when the first does not end in one.
    return bundle + '\n' + extra;
}

Outcome post(const Dsn& dsn, const QByteArray& body, const CrashReporter::Settings& settings, long& status)
{
    CURL* curl = curl_easy_init();
    if (!curl)
        return Outcome::Unreachable;
    const QByteArray url = dsn.endpoint.toUtf8();
    const QByteArray auth =
        "X-Sentry-Auth: Sentry sentry_version=7, sentry_client=vantrelium-crash/1.0, sentry_key=" + dsn.key.toUtf8();
    const QByteArray agent = QByteArray::fromStdString(AppInfo::AppName() + "/" + AppInfo::AppVersion());
    curl_slist* headers = nullptr;
    headers = curl_slist_append(headers, "Content-Type: application/x-sentry-envelope");
    headers = curl_slist_append(headers, auth.constData());

    curl_easy_setopt(curl, CURLOPT_URL, url.constData());
    curl_easy_setopt(curl, CURLOPT_PROTOCOLS_STR, "https");
    curl_easy_setopt(curl, CURLOPT_SSL_VERIFYPEER, 1L);
    curl_easy_setopt(curl, CURLOPT_SSL_VERIFYHOST, 2L);
    // Keeps curl from using signals for timeouts, which is needed on a thread that is not the main
    // one.
    curl_easy_setopt(curl, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(curl, CURLOPT_HTTPHEADER, headers);
    curl_easy_setopt(curl, CURLOPT_USERAGENT, agent.constData());
    curl_easy_setopt(curl, CURLOPT_POST, 1L);
    // curl keeps just the pointer, so body must live until the transfer is over. The size is given
    // separately because attachments may contain null bytes.
    curl_easy_setopt(curl, CURLOPT_POSTFIELDS, body.constData());
    curl_easy_setopt(curl, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(body.size()));
    curl_easy_setopt(curl, CURLOPT_CONNECTTIMEOUT_MS, static_cast<long>(settings.connectTimeoutMs));
    curl_easy_setopt(curl, CURLOPT_TIMEOUT_MS, static_cast<long>(settings.transferTimeoutMs));
    curl_easy_setopt(curl, CURLOPT_WRITEFUNCTION, &discardBody);
    // Declared outside the block because the blob is not copied: curl reads from it during the
    // transfer.
    QByteArray bundle;
    if (!settings.extraCaPem.isEmpty()) {
        bundle = trustBundle(curl, settings.extraCaPem);
        curl_blob blob{bundle.data(), static_cast<size_t>(bundle.size()), CURL_BLOB_NOCOPY};
        curl_easy_setopt(curl, CURLOPT_CAINFO_BLOB, &blob);
    }

    const CURLcode result = curl_easy_perform(curl);
    // Stays 0 when no reply arrived, which is what sendPending then logs.
    status = 0;
    curl_easy_getinfo(curl, CURLINFO_RESPONSE_CODE, &status);
    curl_slist_free_all(headers);
    curl_easy_cleanup(curl);

    if (result != CURLE_OK) {
        // curl's texts name the host at most, never the key (it travels in a header).
        qCWarning(crashReporting) << "  Collector not reached:" << curl_easy_strerror(result);
        return Outcome::Unreachable;
    }
    if (status >= 200 && status < 300)
        return Outcome::Accepted;
    // Retrying later helps with overload; any other refusal would repeat forever.
    if (status == 429 || status >= 500)
        return Outcome::Unreachable;
    // For example, 400 ends here and the record is dropped, while 429 and 503 were sent back above
    // for a later try. Redirects are not followed and count as refusals too.
    return Outcome::Rejected;
}

// The oldest first: the names start with the time they were written.
QStringList pendingRecords(const QString& db)
{
    QDir dir(db);
    QStringList paths;
    for (const QString& name :
         dir.entryList({QStringLiteral("*.crash"), QStringLiteral("*.msg")}, QDir::Files, QDir::Name))
        paths << dir.filePath(name);
    return paths;
}

// Whether or not anything is sent: records pile up on every start without a collector.
void prune(const QString& db)
{
    QStringList paths = pendingRecords(db);
    const QDateTime oldest = QDateTime::currentDateTime().addDays(-CrashReporter::cMaxRecordAgeDays);
    for (const QString& path : paths) {
        if (QFileInfo(path).lastModified() < oldest)
            QFile::remove(path);
    }
    paths = pendingRecords(db);
    while (paths.size() > CrashReporter::cMaxPendingRecords)
        QFile::remove(paths.takeFirst());
}

// True when no sending is running, false when the time is up. An idle sender returns at once, and
// a timeout of 0 just checks.
bool waitForSender(int timeoutMs)
{
    Sender& s = sender();
    std::unique_lock<std::mutex> lock(s.mutex);
    return s.idle.wait_for(lock, std::chrono::milliseconds(timeoutMs), [&s] { return !s.running; });
}

// Runs on the worker thread. A record is deleted only after the collector has answered for good,
// so an interrupted round loses nothing but may send a report twice.
void sendPending(const QString& db, bool consent, const CrashReporter::Settings& settings, const QString& release)
{
    const Dsn dsn = parseDsn(settings.dsn);
    // The records stay on disk for a start with a usable address, until prune removes them.
    if (!dsn.valid)
        return;
    for (const QString& path : pendingRecords(db)) {
        // Pruned by a later start meanwhile.
        if (!QFileInfo::exists(path))
            continue;
        const Record record = readRecord(path);
        long status = 0;
        const Outcome outcome =
            post(dsn, serialise(buildEnvelope(record, consent, settings, release)), settings, status);
        if (outcome == Outcome::Unreachable) {
            qCInfo(crashReporting) << "  Keeping pending reports for the next start, status" << status;
            // The others would most likely fail the same way, each after its own timeout, so the
            // round ends here.
            return;
        }
        if (outcome == Outcome::Rejected)
            qCWarning(crashReporting) << "  Collector refused a report, status" << status;
        QFile::remove(path);
    }
}

// The time is padded to 13 digits so that sorting by name sorts by time: 1234 becomes
// "0000000001234". For crash records it is the time the handlers were set up, as the name has to
// be ready before the crash.
QString recordStem(const QString& db)
{
    return db +
           QStringLiteral("/%1-%2").arg(QDateTime::currentMSecsSinceEpoch(), 13, 10, QLatin1Char('0')).arg(::getpid());
}

// Text and release must be single lines, since readRecord splits at line breaks. The fixed
// "consent=0" keeps such a message reduced even if consent is given before it is sent.
void writeMessage(const QString& db, const char* level, const QString& text, const QString& release)
{
    // Tells apart messages written in the same millisecond. It needs no lock of its own because
    // start calls this with gStartMutex held.
    static int sequence = 0;
    QFile file(recordStem(db) + QStringLiteral("-%1.msg").arg(++sequence));
    if (!file.open(QIODevice::WriteOnly))
        return;
    file.write("kind=message\nconsent=0\nlevel=" + QByteArray(level) + "\nrelease=" + release.toUtf8() +
               "\ntext=" + text.toUtf8() + '\n');
}

} // namespace

// Names the handled signals; others, including the 0 from an unreadable record, become "signal".
const char* CrashReporter::signalName(int signal)
{
    switch (signal) {
    case SIGILL:
        return "SIGILL";
    case SIGABRT:
        return "SIGABRT";
    case SIGFPE:
        return "SIGFPE";
    case SIGBUS:
        return "SIGBUS";
    case SIGSEGV:
        return "SIGSEGV";
    default:
        return "signal";
    }
}

QString CrashReporter::databasePath()
{
    return QStandardPaths::writableLocation(QStandardPaths::AppDataLocation) + QStringLiteral("/db");
}

QString CrashReporter::describeDsn(const QString& dsn)
{
    return parseDsn(dsn).described;
}

// May be called again, for instance with a new answer on consent. Handlers already in place stay,
// along with their paths and release, while the consent flag and the sending take the new values.
void CrashReporter::start(bool consent, const Settings& settings)
{
    // Stored before the lock and the wait, so that a crash during them already follows the new
    // answer.
    gConsent.store(consent);

    const QString db = databasePath();
    qCInfo(crashReporting).noquote() << "Starting sentry: DB path" << db;
    if (!QDir().mkpath(db))
        qCWarning(crashReporting).noquote() << "  Failed to create DB directory:" << db;
    // Records hold module paths of this machine.
    QFile::setPermissions(db, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);

    const Dsn dsn = parseDsn(settings.dsn);
    if (!settings.dsn.isEmpty()) {
        qCInfo(crashReporting).noquote() << "  Reporting to" << dsn.described;
        if (!dsn.valid)
            qCWarning(crashReporting) << "  Crash-report address is not https with a key: nothing is sent";
    }

    const QString release = settings.release.isEmpty()
                                ? QString::fromStdString(AppInfo::AppName() + "@" + AppInfo::AppVersion())
                                : settings.release;

    std::lock_guard<std::mutex> lock(gStartMutex);
    // A sending from the last start (a collector that does not answer) holds up neither the
    // start nor the consent dialog's answer for long; what it did not send waits.
    const bool idle = waitForSender(gWaitLimitMs);

    if (!gCurlInitialised) {
        curl_global_init(CURL_GLOBAL_DEFAULT);
        gCurlInitialised = true;
    }

    if (!gSignalsInstalled.load()) {
        // The buffers are filled before the handlers go in, because a signal may arrive as soon as
        // they are installed.
        const QByteArray stem = QFile::encodeName(recordStem(db));
        copyInto(gSignalRecord, sizeof gSignalRecord, stem + "-signal.crash");
        copyInto(gSignalTemp, sizeof gSignalTemp, stem + "-signal.tmp");
        copyInto(gExceptionRecord, sizeof gExceptionRecord, stem + "-exception.crash");
        copyInto(gExceptionTemp, sizeof gExceptionTemp, stem + "-exception.tmp");
        // A line break in the release would start a new field in the record.
        copyInto(gRelease, sizeof gRelease, release.toUtf8().replace('\n', ' '));
        installSignalHandlers();
    }
    // Done once: a second set_terminate would return this very handler as the previous one.
    if (!gTerminateInstalled) {
        gPreviousTerminate = std::set_terminate(&CrashReporter::terminateHandler);
        gTerminateInstalled = true;
    }
    qCDebug(crashReporting) << "  Started successfuly.";

    if (!consent)
        writeMessage(db, "info", QStringLiteral("Starting without consent"), release);
    // Comes after the message above so that it counts towards the limit too.
    prune(db);

    if (!idle) {
        qCInfo(crashReporting) << "  Reports are still being sent; the rest waits for the next start";
        return;
    }
    {
        std::lock_guard<std::mutex> running(sender().mutex);
        // Set before the thread exists, so a waiter arriving right now does not take the sender
        // for idle.
        sender().running = true;
    }
    // The thread is detached and may outlive this call, so it works on copies of the settings.
    std::thread([db, consent, settings, release] {
        setCurrentThreadName("vtrl-crashsend");
        sendPending(db, consent, settings, release);
        Sender& s = sender();
        std::lock_guard<std::mutex> running(s.mutex);
        s.running = false;
        s.idle.notify_all();
    }).detach();
}

// Writes the slot not in use and then switches to it: with slot 0 current, slot 1 is filled and
// published. Two calls at once would pick the same slot, so callers must take turns. Line breaks
// become spaces because the record is read line by line.
void CrashReporter::setUserEmail(const std::string& email)
{
    QByteArray text = QByteArray::fromStdString(email);
    text.replace('\n', ' ').replace('\r', ' ');
    const int next = 1 - gEmailSlot.load();
    copyInto(gEmail[next], cEmailMax, text);
    gEmailSlot.store(next);
}

bool CrashReporter::waitIdle(int timeoutMs)
{
    return waitForSender(timeoutMs);
}

// A negative limit becomes 0, which means checking without waiting.
void CrashReporter::setWaitLimit(int ms)
{
    gWaitLimitMs = std::max(ms, 0);
}

void CrashReporter::endSession()
{
    if (!waitIdle(200))
        qCInfo(crashReporting) << "  Reports still being sent at the end of the session";
}

// Waits up to 200 ms for the sender, gives the signals back, then waits again up to the set limit
// before releasing libcurl. The terminate handler stays installed.
void CrashReporter::close()
{
    endSession();
    // The exchange makes a second call skip this step.
    if (gSignalsInstalled.exchange(false)) {
        for (const int signal : cHandledSignals) {
            struct sigaction current
            {};
            // A handler that someone else installed in the meantime is left in place. The flag is
            // checked first because sa_sigaction is meaningful only with SA_SIGINFO.
            if (::sigaction(signal, nullptr, &current) == 0 && (current.sa_flags & SA_SIGINFO) &&
                current.sa_sigaction == &onFatalSignal)
                restorePrevious(signal);
        }
    }
    std::lock_guard<std::mutex> lock(gStartMutex);
    if (!waitForSender(gWaitLimitMs)) {
        // libcurl stays set up for the sending that is still under way.
        qCInfo(crashReporting) << "  Reports still being sent at exit; the rest waits for the next start";
        return;
    }
    if (gCurlInitialised) {
        curl_global_cleanup();
        gCurlInitialised = false;
    }
}

// Records the uncaught exception, then passes on to the previous handler or aborts. The abort
// raises SIGABRT, which reaches onFatalSignal while the signal handlers are installed.
void CrashReporter::terminateHandler()
{
    // The heap may be damaged: fixed buffers and plain system calls only.
    const char* type = "unknown";
    const char* what = "";
    // Null when terminate was called without an exception in flight; the type then stays
    // "unknown".
    if (std::exception_ptr current = std::current_exception()) {
        try {
            std::rethrow_exception(current);
        } catch (const std::exception& e) {
            type = typeid(e).name();
            what = e.what();
        } catch (...) {
            type = "non-std exception";
        }
    }
    const bool consent = gConsent.load();
    Buffer header;
    header.add("kind=exception\ntype=");
    char typeLine[256];
    // Limits the type name to 255 bytes so that the fields after it still fit into the header.
    std::snprintf(typeLine, sizeof typeLine, "%s", type);
    for (char* c = typeLine; *c; ++c)
        if (*c == '\n')
            *c = ' ';
    header.add(typeLine);
    header.add("\n");
    addIdentity(header, consent);
    if (consent && what && *what)
        header.add("what:\n");
    // The exception text is passed as the tail instead of through the header, so the header's size
    // does not cut it. It comes last because readRecord takes everything after "what:" as text.
    writeRecord(gExceptionTemp, gExceptionRecord, header, consent && what && *what ? what : nullptr, false);
    // Set before the abort below, whose signal handler reads it.
    gAlreadyReported.store(true);

    // The comparison prevents endless recursion if this handler was recorded as its own
    // predecessor.
    if (gPreviousTerminate && gPreviousTerminate != &CrashReporter::terminateHandler)
        gPreviousTerminate();
    // Reached when there is no other previous handler or when it returns, since a terminate
    // handler must not return.
    std::abort();
}

} // namespace Platform
