/*
 * Checks that an update archive carries the expected Ed25519 signature and unpacks its gzipped tar
 * content below one folder. Verification and extraction are independent: extract does not look at
 * a signature, so a caller that relies on one has to call verify first. Extraction reads the
 * stream once from front to back, judges a member by its header and path before creating it, and
 * rescans the links at the end marker. The first failure stops the work with a text in error, and
 * what was unpacked until then stays on disk for the caller to remove.
 */
#include "controllers/UpdateArchive.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QStringList>

#include <openssl/evp.h>

#include <zlib.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstring>
#include <limits>
#include <memory>
#include <optional>

Q_LOGGING_CATEGORY(updateArchive, "Update Archive")

namespace Controllers {

namespace {

// The tar unit: a header fills one block, and member data is padded up to a whole number of
// blocks.
constexpr int cBlock = 512;

struct PkeyFree
{
    void operator()(EVP_PKEY* key) const { EVP_PKEY_free(key); }
};
struct MdFree
{
    void operator()(EVP_MD_CTX* context) const { EVP_MD_CTX_free(context); }
};
// gzclose also closes the descriptor that was handed to gzdopen, so nothing else may close it once
// the stream exists.
struct GzClose
{
    void operator()(gzFile_s* file) const { gzclose(file); }
};

// Returns false so that a caller can report and leave in one statement, or write "condition ||
// fail(...)". A null error is allowed and drops the text.
bool fail(QString* error, const QString& text)
{
    if (error)
        *error = text;
    return false;
}

// gzread may deliver less than was asked, so the loop goes on until the full count has arrived.
// Zero (end of stream) and negative (damaged data) both count as failure; a request for 0 bytes
// succeeds without reading.
bool readFully(gzFile file, char* into, qint64 bytes)
{
    while (bytes > 0) {
        // gzread takes an unsigned count and returns an int, so requests are kept to 1 MiB, well
        // within both.
        const int chunk = int(std::min<qint64>(bytes, 1 << 20));
        const int got = gzread(file, into, unsigned(chunk));
        if (got <= 0)
            return false;
        into += got;
        bytes -= got;
    }
    return true;
}

// Reads and discards, because the stream is consumed strictly forwards and the next header starts
// right after the padded data.
bool skip(gzFile file, qint64 bytes)
{
    char buffer[cBlock * 8];
    while (bytes > 0) {
        const qint64 chunk = std::min<qint64>(bytes, sizeof buffer);
        if (!readFully(file, buffer, chunk))
            return false;
        bytes -= chunk;
    }
    return true;
}

// Sizes reach here only within the limits, far from wrapping.
qint64 padded(qint64 bytes)
{
    // 700 gives 1 * 512 + 512 = 1024, while 512 stays 512 and 0 stays 0.
    return bytes / cBlock * cBlock + (bytes % cBlock ? cBlock : 0);
}

// Octal digits, or base-256 when the first byte has its top bit set; -1 for a damaged
// field, a negative value or one that does not fit.
qint64 number(const char* field, int width)
{
    const auto first = static_cast<unsigned char>(field[0]);
    if (first & 0x80) {
        if (first & 0x40)
            return -1; // negative, in two's complement
        qint64 value = first & 0x3f;
        for (int i = 1; i < width; ++i) {
            // Tested before the shift: a value up to max >> 8 still has room for eight more bits,
            // so the result stays a non-negative qint64.
            if (value > (std::numeric_limits<qint64>::max() >> 8))
                return -1;
            value = (value << 8) | static_cast<unsigned char>(field[i]);
        }
        return value;
    }
    // "0000644" gives 6 * 64 + 4 * 8 + 4 = 420. The widest field read here has 12 digits, 36 bits,
    // so this branch needs no overflow test. Spaces are skipped, a NUL ends the number, and an
    // empty field is 0.
    qint64 value = 0;
    for (int i = 0; i < width && field[i]; ++i) {
        if (field[i] == ' ')
            continue;
        if (field[i] < '0' || field[i] > '7')
            return -1;
        value = value * 8 + (field[i] - '0');
    }
    return value;
}

// A tar field that is filled completely has no closing NUL, hence the length bounded by width.
QByteArray text(const char* field, int width)
{
    return QByteArray(field, int(strnlen(field, size_t(width))));
}

// The sum covers the whole header with the eight bytes of the checksum field itself (148 to 155)
// counted as spaces, since its value was not known when the sum was made. Bytes are added
// unsigned, so those above 127 do not lower the sum.
bool checksumMatches(const char* header)
{
    unsigned sum = 0;
    for (int i = 0; i < cBlock; ++i)
        sum += (i >= 148 && i < 156) ? unsigned(' ') : static_cast<unsigned char>(header[i]);
    return qint64(sum) == number(header + 148, 8);
}

// The member's path as components under the root; empty for the root itself, nullopt when
// it is absolute or climbs.
std::optional<QStringList> components(const QString& name)
{
    if (name.startsWith(QLatin1Char('/')))
        return std::nullopt;
    // "./a//b/" becomes [a, b]. A ".." is refused even where it would stay inside, as in "a/../b",
    // so the parts can be joined under the root as they are.
    QStringList parts;
    for (const QString& part : name.split(QLatin1Char('/'), Qt::SkipEmptyParts)) {
        if (part == QLatin1String("."))
            continue;
        if (part == QLatin1String(".."))
            return std::nullopt;
        parts << part;
    }
    return parts;
}

std::optional<QString> linkTarget(const QByteArray& path)
{
    char target[PATH_MAX];
    const ssize_t length = ::readlink(path.constData(), target, sizeof target);
    // readlink adds no NUL and cuts silently, so a result that fills the buffer may be incomplete
    // and counts as a failure.
    if (length < 0 || length == ssize_t(sizeof target))
        return std::nullopt;
    return QFile::decodeName(QByteArray(target, int(length)));
}

// The kernel follows at most this many links in one path.
constexpr int cMaxHops = 40;

// Walks target from the folder at (components under root) as the kernel resolves a path,
// through every link already under root; false when the walk leaves root or links chain
// deeper than the kernel follows. at ends where the walk ended.
bool resolvesInside(const QString& root, QStringList& at, const QString& target, int& hops)
{
    if (target.isEmpty() || target.startsWith(QLatin1Char('/')))
        return false;
    for (const QString& part : target.split(QLatin1Char('/'), Qt::SkipEmptyParts)) {
        if (part == QLatin1String("."))
            continue;
        if (part == QLatin1String("..")) {
            if (at.isEmpty())
                return false;
            at.removeLast();
            continue;
        }
        at << part;
        const QByteArray path = QFile::encodeName(root + QLatin1Char('/') + at.join(QLatin1Char('/')));
        struct stat status;
        // A name that does not exist yet is walked like a plain folder. A later member may still
        // put a link there, which is why the links are checked again after unpacking.
        if (::lstat(path.constData(), &status) != 0 || !S_ISLNK(status.st_mode))
            continue;
        const std::optional<QString> next = linkTarget(path);
        // A relative target starts from the folder that holds the link, so the link's own name
        // goes before its target is walked. The hops counter is shared by the whole recursion,
        // which bounds its depth and ends link loops.
        at.removeLast();
        if (!next || ++hops > cMaxHops || !resolvesInside(root, at, *next, hops))
            return false;
    }
    return true;
}

// A link at parts (its path under root) whose target stays under root.
bool linkStaysInside(const QString& root, const QStringList& parts, const QString& target)
{
    // The walk starts in the link's folder. For a link a/b/l to ../../c, at goes from [a, b]
    // through [a] and [] to [c], which is inside; one more ".." would meet the empty list and be
    // refused.
    QStringList at = parts.mid(0, parts.size() - 1);
    int hops = 0;
    return resolvesInside(root, at, target, hops);
}

// pax records "<length> <key>=<value>\n": the path and the link target.
void readPax(const QByteArray& records, QByteArray& path, QByteArray& link)
{
    int at = 0;
    while (at < records.size()) {
        const int space = records.indexOf(' ', at);
        if (space < 0)
            return;
        const int length = records.mid(at, space - at).toInt();
        if (length <= 0 || at + length > records.size())
            return;
        // The length counts the whole record, its own digits, the space and the newline included.
        // For "12 path=a/b\n" at 0, space is 2 and the record is the 12 - 2 - 2 = 8 bytes from
        // offset 3, "path=a/b".
        const QByteArray record = records.mid(space + 1, at + length - space - 2);
        if (record.startsWith("path="))
            path = record.mid(5);
        else if (record.startsWith("linkpath="))
            link = record.mid(9);
        at += length;
    }
}

// One pass over one archive: the stream position and the unpacked total carry over between
// members, so an object serves a single run. It borrows file and error, which have to outlive it.
class Extractor
{
public:
    Extractor(gzFile file, const QString& root, QString* error, const UnpackLimits& limits)
        : _file(file),
          _root(root),
          _error(error),
          _limits(limits)
    {
    }

    bool run()
    {
        QByteArray longName;
        QByteArray longLink;
        char header[cBlock];
        for (int entries = 0;; ++entries) {
            // Name, link and pax headers count as well as real members. With a limit of 2, the
            // third header read has to be the end marker for the archive to be accepted.
            if (entries > _limits.entries)
                return fail(_error, QStringLiteral("too many members"));
            if (!readFully(_file, header, cBlock))
                return fail(_error, QStringLiteral("the archive ends without its end marker"));
            // A link made early may be turned outwards by links made after it.
            if (std::all_of(header, header + cBlock, [](char c) { return c == 0; }))
                return UpdateArchive::linksStayInside(_root, _error);
            if (!checksumMatches(header))
                return fail(_error, QStringLiteral("a member header is damaged"));
            const qint64 size = number(header + 124, 12);
            if (size < 0)
                return fail(_error, QStringLiteral("a member size is damaged"));
            // Applied to all member types before the size is padded or narrowed to int, which the
            // arithmetic below depends on.
            if (size > _limits.unpackedBytes)
                return fail(_error, QStringLiteral("a member is larger than the archive may unpack"));
            const char type = header[156];
            if (type == 'L' || type == 'K' || type == 'x') {
                // This data is held in memory whole, so its size is capped before the buffer is
                // allocated.
                if (size > 64 * 1024)
                    return fail(_error, QStringLiteral("a member name is too long"));
                QByteArray data(int(padded(size)), '\0');
                if (!readFully(_file, data.data(), data.size()))
                    return fail(_error, QStringLiteral("the archive is truncated"));
                // The padding had to be read to reach the next header but is not part of the name
                // or the records.
                data.truncate(int(size));
                if (type == 'L')
                    longName = text(data.constData(), data.size());
                else if (type == 'K')
                    longLink = text(data.constData(), data.size());
                else
                    readPax(data, longName, longLink);
                continue;
            }
            if (type == 'g') {
                if (!skip(_file, padded(size)))
                    return fail(_error, QStringLiteral("the archive is truncated"));
                continue;
            }
            // A long name or link from a preceding header replaces the header's short field, and
            // both are cleared below so that they apply to one member only. Otherwise a ustar name
            // is the prefix and the 100-byte field joined by a slash.
            QByteArray name = longName;
            if (name.isEmpty()) {
                name = text(header, 100);
                const QByteArray prefix = text(header + 345, 155);
                if (std::memcmp(header + 257, "ustar", 5) == 0 && !prefix.isEmpty())
                    name = prefix + '/' + name;
            }
            const QByteArray link = longLink.isEmpty() ? text(header + 157, 100) : longLink;
            longName.clear();
            longLink.clear();
            // A damaged mode field yields -1, which becomes 0 here instead of a value with all
            // bits set.
            const int mode = int(std::max<qint64>(number(header + 100, 8), 0) & 07777);
            if (!_member(QString::fromUtf8(name), type, size, mode, QString::fromUtf8(link)))
                return false;
        }
    }

private:
    bool _member(const QString& name, char type, qint64 size, int mode, const QString& link)
    {
        const std::optional<QStringList> parts = components(name);
        if (!parts)
            return fail(_error, QStringLiteral("member outside the folder: ") + name);
        // Archives often list their root as "./"; the folder exists already, so that entry is
        // accepted and changes nothing.
        if (parts->isEmpty()) {
            if (type != '5')
                return fail(_error, QStringLiteral("a member without a name"));
            return true;
        }
        if (!_makeParents(*parts))
            return false;
        const QByteArray path = QFile::encodeName(_root + QLatin1Char('/') + parts->join(QLatin1Char('/')));
        switch (type) {
        case '5': {
            struct stat status;
            // A folder may be there already, made as a parent of an earlier member or listed
            // twice. lstat does not follow links, so a link to a folder is not accepted as one.
            if (::lstat(path.constData(), &status) == 0)
                return S_ISDIR(status.st_mode) || fail(_error, QStringLiteral("a folder over a member: ") + name);
            if (::mkdir(path.constData(), 0755) != 0)
                return fail(_error, QStringLiteral("cannot make ") + name + QStringLiteral(": ") + strerror(errno));
            return true;
        }
        case '2':
            if (!linkStaysInside(_root, *parts, link))
                return fail(_error, QStringLiteral("link out of the folder: ") + name);
            if (::symlink(QFile::encodeName(link).constData(), path.constData()) != 0)
                return fail(_error, QStringLiteral("cannot link ") + name + QStringLiteral(": ") + strerror(errno));
            return true;
        // Besides '0', old archives mark a regular file with a NUL type, and '7' is a contiguous
        // file, handled as a regular one.
        case '0':
        case '\0':
        case '7':
            return _writeFile(name, path, size, mode);
        default:
            return fail(_error, QStringLiteral("member of a refused kind: ") + name);
        }
    }

    // Every folder on the way is a real folder under the root, never a link.
    bool _makeParents(const QStringList& parts)
    {
        QString at = _root;
        // Stops before the last part, the member itself: for a/b/c it checks or makes a and a/b.
        // Archives need not list folders before their content.
        for (int i = 0; i + 1 < parts.size(); ++i) {
            at += QLatin1Char('/') + parts.at(i);
            const QByteArray path = QFile::encodeName(at);
            struct stat status;
            if (::lstat(path.constData(), &status) == 0) {
                if (!S_ISDIR(status.st_mode))
                    return fail(_error, QStringLiteral("a member goes through a link or file: ") + parts.join('/'));
                continue;
            }
            if (::mkdir(path.constData(), 0755) != 0)
                return fail(_error, QStringLiteral("cannot make a folder: ") + strerror(errno));
        }
        return true;
    }

    bool _writeFile(const QString& name, const QByteArray& path, qint64 size, int mode)
    {
        // Compared by subtraction so that the sum cannot overflow. The declared size is charged
        // before any data is written.
        if (size > _limits.unpackedBytes - _unpacked)
            return fail(_error, QStringLiteral("the archive unpacks too large"));
        _unpacked += size;
        // O_EXCL makes an existing file or link at this path an error instead of overwriting or
        // following it. The mask drops setuid, setgid, sticky and write access for group and
        // others.
        const int fd = ::open(path.constData(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, mode & 0755);
        if (fd < 0)
            return fail(_error, QStringLiteral("cannot write ") + name + QStringLiteral(": ") + strerror(errno));
        char buffer[cBlock * 64];
        qint64 left = padded(size);
        qint64 data = size;
        bool written = true;
        while (left > 0) {
            const qint64 chunk = std::min<qint64>(left, sizeof buffer);
            if (!readFully(_file, buffer, chunk)) {
                ::close(fd);
                return fail(_error, QStringLiteral("the archive is truncated"));
            }
            // The padding is read but not written. For 40000 bytes, left starts at 40448: the
            // first chunk writes 32768, the second reads 7680 and writes the remaining 7232.
            const qint64 useful = std::min(chunk, data);
            if (useful > 0 && ::write(fd, buffer, size_t(useful)) != useful)
                written = false;
            data -= useful;
            left -= chunk;
        }
        // umask may have narrowed the mode; the archive's (masked) bits are what run.
        written = ::fchmod(fd, mode_t(mode & 0755)) == 0 && written;
        written = ::close(fd) == 0 && written;
        return written || fail(_error, QStringLiteral("cannot write ") + name);
    }

    gzFile _file;
    QString _root;
    QString* _error;
    const UnpackLimits _limits;
    // The sum of the file sizes accepted so far; it stays at or below the unpackedBytes limit.
    qint64 _unpacked = 0;
};

} // namespace

bool UpdateArchive::verify(const QString& archivePath, const QByteArray& signature, const QByteArray& publicKey,
                           QString* error)
{
    if (publicKey.size() != 32)
        return fail(error, QStringLiteral("the update key is not an Ed25519 public key"));
    if (signature.size() != 64)
        return fail(error, QStringLiteral("the signature is not an Ed25519 signature"));
    QFile file(archivePath);
    if (!file.open(QIODevice::ReadOnly))
        return fail(error, QStringLiteral("cannot read the archive: ") + file.errorString());
    const qint64 size = file.size();
    // Ed25519 is verified in one call over the complete message, so the file is mapped rather than
    // read in pieces. An empty file has no mapping and is refused. The mapping lasts as long as
    // file, which outlives the check.
    const uchar* data = size > 0 ? file.map(0, size) : nullptr;
    if (!data)
        return fail(error, QStringLiteral("cannot read the archive"));

    std::unique_ptr<EVP_PKEY, PkeyFree> key(EVP_PKEY_new_raw_public_key(
        EVP_PKEY_ED25519, nullptr, reinterpret_cast<const unsigned char*>(publicKey.constData()), 32));
    std::unique_ptr<EVP_MD_CTX, MdFree> context(EVP_MD_CTX_new());
    // The digest argument is null because Ed25519 does its own hashing; naming one makes the setup
    // fail.
    if (!key || !context || EVP_DigestVerifyInit(context.get(), nullptr, nullptr, nullptr, key.get()) != 1)
        return fail(error, QStringLiteral("cannot set up the signature check"));
    const int verified = EVP_DigestVerify(context.get(), reinterpret_cast<const unsigned char*>(signature.constData()),
                                          size_t(signature.size()), data, size_t(size));
    // Only 1 means a match; 0 is a mismatch and a negative value an error, so a plain truth test
    // would accept errors.
    return verified == 1 || fail(error, QStringLiteral("the signature does not match the archive"));
}

bool UpdateArchive::extract(const QString& archivePath, const QString& into, QString* error, const UnpackLimits& limits)
{
    const int fd = ::open(QFile::encodeName(archivePath).constData(), O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        return fail(error, QStringLiteral("cannot read the archive: ") + strerror(errno));
    // From here the stream owns the descriptor; only when gzdopen fails is it still ours to close.
    std::unique_ptr<gzFile_s, GzClose> file(gzdopen(fd, "rb"));
    if (!file) {
        ::close(fd);
        return fail(error, QStringLiteral("cannot read the archive"));
    }
    // zlib accepts a new buffer size only before the first read.
    gzbuffer(file.get(), 128 * 1024);
    return Extractor(file.get(), into, error, limits).run();
}

// Judges links by the final tree. Say l points to p/d/../../x while p/d does not exist: the walk
// ends at x, inside. Once p/d is a link to ../q, the same walk reaches q, climbs to the root and
// then out of it, so l is refused here.
bool UpdateArchive::linksStayInside(const QString& folder, QString* error)
{
    // The iterator does not descend through links.
    QDirIterator it(folder, QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System,
                    QDirIterator::Subdirectories);
    const QDir root(folder);
    while (it.hasNext()) {
        const QString path = it.next();
        const QByteArray native = QFile::encodeName(path);
        struct stat status;
        // Entries other than links are passed over, and a folder without links gives true.
        // QDir::System above is needed for dangling links to be listed.
        if (::lstat(native.constData(), &status) != 0 || !S_ISLNK(status.st_mode))
            continue;
        const QString name = root.relativeFilePath(path);
        const std::optional<QString> target = linkTarget(native);
        if (!target || !linkStaysInside(folder, name.split(QLatin1Char('/')), *target))
            return fail(error, QStringLiteral("link out of the folder: ") + name);
    }
    return true;
}

} // namespace Controllers
