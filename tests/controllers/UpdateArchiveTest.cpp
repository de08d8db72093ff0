/*
 * Feeds archives to UpdateArchive::extract and signatures to UpdateArchive::verify, one table row
 * at a time. An archive row comes either from the tar tool, run over real files in a source
 * folder, or from TarBuilder, which writes the members itself. For each row the temporary root is
 * recorded with snapshot once the archive lies in it and again after the unpacking, and the two
 * must agree outside deep/stage. The signature rows share one file on disk and vary the signature
 * and the key.
 */
#include "TarBuilder.h"
#include "UpdateFixture.h"

#include "controllers/UpdateArchive.h"

#include <functional>

using namespace UpdateTest;
using Controllers::UpdateArchive;
using UpdateTest::TarBuilder;

namespace {

// One row of the extraction table. The builder runs inside the test loop, once the row's source
// folder exists, so it may put files there.
struct ExtractCase
{
    const char* name;
    // Builds the archive from files made under the folder it gets.
    std::function<QByteArray(const QString& source)> archive;
    // Checked against both extract's result and the error text, which must be empty exactly when
    // the archive unpacks.
    bool unpacks;
    // The cap on unpacked bytes, then the cap on members. A row that gives none runs under the
    // defaults of UnpackLimits.
    Controllers::UnpackLimits limits = {};
};

// The tree the tar tool packs. Since it stays in the source folder, an accepted archive can be
// compared with it afterwards.
void makeInstallation(const QString& source)
{
    writeFile(source + QStringLiteral("/Vantrelium/vantrelium"), program("new"), cExecutable);
    writeFile(source + QStringLiteral("/Vantrelium/data/a.txt"), "a");
}

// The installation's folder, then the members given.
QByteArray built(const std::function<void(TarBuilder&)>& members)
{
    // The two members added here count towards the caps as well: a row that adds 8 files makes an
    // archive of 10 members.
    TarBuilder tar;
    tar.add("Vantrelium/", '5', {}, {}, 0755);
    tar.add("Vantrelium/vantrelium", '0', program("new"), {}, 0755);
    members(tar);
    return tar.gzipped();
}

// Puts a link into the data folder, so a relative target starts two levels below the staging
// folder: "a.txt" is the neighbouring file, while "../../../evil" goes up past data, Vantrelium
// and stage and ends at deep/evil.
QByteArray linked(const QString& source, const QString& target)
{
    makeInstallation(source);
    QFile::link(target, source + QStringLiteral("/Vantrelium/data/link"));
    return tarOf(source, QStringLiteral("Vantrelium"));
}

} // namespace

// What the archive may hold decides where files land: only below the staging folder, never
// through a link, never beside it.
TEST(UpdateArchive, UnpacksOnlyBelowItsFolder)
{
    const ExtractCase cases[] = {
        {"an installation with an inner link", [](const QString& s) { return linked(s, QStringLiteral("a.txt")); },
         true},
        {"absolute names",
         [](const QString& s) {
             // -P keeps tar from stripping the leading slash, and the transform puts the source
             // folder's own path before each name. A reader that obeyed such names would write to
             // source/evil, which the snapshots cover.
             makeInstallation(s);
             return tarOf(s, QStringLiteral("Vantrelium"), QStringLiteral("-P --transform 's,^,%1/evil/,'").arg(s));
         },
         false},
        {"names that climb",
         [](const QString& s) {
             // Names become "../evil/Vantrelium/...", which from the staging folder means
             // deep/evil.
             makeInstallation(s);
             return tarOf(s, QStringLiteral("Vantrelium"), QStringLiteral("-P --transform 's,^,../evil/,'"));
         },
         false},
        {"a link to an absolute path", [](const QString& s) { return linked(s, QStringLiteral("/etc")); }, false},
        {"a link that climbs out", [](const QString& s) { return linked(s, QStringLiteral("../../../evil")); }, false},
        {"a member written through a link",
         [](const QString& s) {
             makeInstallation(s);
             QFile::link(QStringLiteral("."), s + QStringLiteral("/Vantrelium/loop"));
             writeFile(s + QStringLiteral("/second/Vantrelium/loop/x"), "x");
             // The link "loop" goes in first, then a file whose path runs through it. Appending
             // works on an uncompressed tar, so gzip comes last. The link points to "." and is
             // harmless by itself; what must be refused is the write through it.
             const int code = TestEnv::run(QStringLiteral("cd '%1' && tar -cf all.tar Vantrelium && tar -rf all.tar "
                                                          "-C second Vantrelium/loop/x && gzip -c all.tar > all.tgz")
                                               .arg(s));
             EXPECT_EQ(code, 0);
             return readFile(s + QStringLiteral("/all.tgz"));
         },
         false},
        {"a hard link",
         [](const QString& s) {
             makeInstallation(s);
             // tar stores the second name of the same file as a hard link member instead of
             // packing the content twice.
             EXPECT_EQ(TestEnv::run(QStringLiteral("ln '%1/Vantrelium/data/a.txt' '%1/Vantrelium/data/b.txt'").arg(s)),
                       0);
             return tarOf(s, QStringLiteral("Vantrelium"));
         },
         false},
        {"a truncated archive",
         [](const QString& s) {
             makeInstallation(s);
             writeFile(s + QStringLiteral("/Vantrelium/big"), QByteArray(200000, 'b'));
             const QByteArray whole = tarOf(s, QStringLiteral("Vantrelium"));
             // Half of the compressed stream, so the gzip data ends before its trailer.
             return whole.left(whole.size() / 2);
         },
         false},
        {"no archive at all", [](const QString&) { return QByteArray(4096, 'z'); }, false},
        // The kernel follows the links unpacked before: "u" is the staging folder itself.
        {"chained links that climb out",
         [](const QString&) {
             // Read as plain text, "u/../evil" is Vantrelium/evil and looks harmless. Followed on
             // disk, u is the staging folder, ".." from there is deep, and the link ends at
             // deep/evil.
             return built([](TarBuilder& t) {
                 t.add("Vantrelium/u", '2', {}, "..");
                 t.add("Vantrelium/out", '2', {}, "u/../evil");
             });
         },
         false},
        {"a link a later link turns outwards",
         [](const QString&) {
             // When "a" is unpacked there is no "b" yet, and its target reads as stage/evil. Once
             // "b" points to the staging folder, the same target leads to deep, then the root,
             // then root/evil, so checking each link just once on arrival would not do.
             return built([](TarBuilder& t) {
                 t.add("Vantrelium/a", '2', {}, "b/../../evil");
                 t.add("Vantrelium/b", '2', {}, "..");
             });
         },
         false},
        {"links in a loop",
         [](const QString&) {
             // Neither name ever resolves to a file, so following them must end in a refusal
             // rather than go on.
             return built([](TarBuilder& t) {
                 t.add("Vantrelium/a", '2', {}, "b");
                 t.add("Vantrelium/b", '2', {}, "a");
             });
         },
         false},
        {"links that stay inside through each other",
         [](const QString&) {
             // "up" resolves to Vantrelium and "current" through it to Vantrelium/data/a.txt. A
             // target holding ".." is thus no reason for refusal as long as it ends inside.
             return built([](TarBuilder& t) {
                 t.add("Vantrelium/data/", '5', {}, {}, 0755);
                 t.add("Vantrelium/data/a.txt", '0', "a");
                 t.add("Vantrelium/up", '2', {}, "data/..");
                 t.add("Vantrelium/current", '2', {}, "up/data/a.txt");
             });
         },
         true},
        {"a FIFO", [](const QString&) { return built([](TarBuilder& t) { t.add("Vantrelium/pipe", '6'); }); }, false},
        {"a character device",
         [](const QString&) { return built([](TarBuilder& t) { t.add("Vantrelium/tty", '3'); }); }, false},
        {"a block device", [](const QString&) { return built([](TarBuilder& t) { t.add("Vantrelium/disk", '4'); }); },
         false},
        // A size that wraps the running total would let any amount through the cap.
        {"a base-256 size near the largest number",
         [](const QString&) {
             // The size is 2^63 - 512: a whole number of tar blocks that still fits a signed
             // 64-bit number.
             return built([](TarBuilder& t) {
                 t.addSized("Vantrelium/big", '0', TarBuilder::base256(0x7FFFFFFFFFFFFE00ull), QByteArray(1024, 'b'));
             });
         },
         false},
        {"a base-256 size that does not fit",
         [](const QString&) {
             // The first byte marks the field as base-256; the eleven bytes after it make an
             // 88-bit number, too wide for 64 bits.
             return built([](TarBuilder& t) {
                 t.addSized("Vantrelium/big", '0', QByteArray(1, char(0x80)) + QByteArray(11, char(0xFF)),
                            QByteArray(1024, 'b'));
             });
         },
         false},
        {"a negative base-256 size",
         [](const QString&) {
             // With every bit set the field reads as -1 in two's complement.
             return built([](TarBuilder& t) {
                 t.addSized("Vantrelium/big", '0', QByteArray(12, char(0xFF)), QByteArray(1024, 'b'));
             });
         },
         false},
        {"a member above the unpack cap",
         [](const QString&) {
             // The header declares 5 GiB, which takes 11 octal digits of the 12-byte field, while
             // 1024 bytes follow.
             return built([](TarBuilder& t) {
                 t.addSized("Vantrelium/big", '0', TarBuilder::octal(qint64(5) << 30, 12), QByteArray(1024, 'b'));
             });
         },
         false},
        {"members that together pass the unpack cap",
         [](const QString&) {
             // Each file fits the 100000 bytes alone; together they make 120000, so the cap has to
             // count across members.
             return built([](TarBuilder& t) {
                 t.add("Vantrelium/one", '0', QByteArray(60000, '1'));
                 t.add("Vantrelium/two", '0', QByteArray(60000, '2'));
             });
         },
         false,
         {100000, 100}},
        {"members up to the unpack cap",
         [](const QString&) {
             return built([](TarBuilder& t) { t.add("Vantrelium/one", '0', QByteArray(60000, '1')); });
         },
         true,
         {100000, 100}},
        {"more members than the cap",
         [](const QString&) {
             // Two members from built and nine here make 11, one over the cap of 10.
             return built([](TarBuilder& t) {
                 for (int i = 0; i < 9; ++i)
                     t.add("Vantrelium/f" + QByteArray::number(i), '0', "f");
             });
         },
         false,
         {qint64(1) << 20, 10}},
        {"as many members as the cap",
         [](const QString&) {
             // Two and eight make exactly 10: the cap itself is still allowed.
             return built([](TarBuilder& t) {
                 for (int i = 0; i < 8; ++i)
                     t.add("Vantrelium/f" + QByteArray::number(i), '0', "f");
             });
         },
         true,
         {qint64(1) << 20, 10}},
    };
    for (const ExtractCase& c : cases) {
        SCOPED_TRACE(c.name);
        QTemporaryDir root;
        const QString source = root.filePath(QStringLiteral("source"));
        // Two levels below the root, so that a climb of one or two levels still lands where the
        // snapshots look.
        const QString stage = root.filePath(QStringLiteral("deep/stage"));
        QDir().mkpath(source);
        QDir().mkpath(stage);
        writeFile(root.filePath(QStringLiteral("archive.tar.gz")), c.archive(source));
        // Taken after the archive is written, so the builder's own files belong to the starting
        // state.
        const auto outside = snapshot(root.path());

        QString error;
        EXPECT_EQ(UpdateArchive::extract(root.filePath(QStringLiteral("archive.tar.gz")), stage, &error, c.limits),
                  c.unpacks)
            << error.toStdString();
        EXPECT_EQ(c.unpacks, error.isEmpty()) << error.toStdString();
        // Nothing changed but what lies under the staging folder.
        auto after = snapshot(root.path());
        // The trailing slash matters: the entry "deep/stage" itself stays in the comparison, and
        // so would a neighbour whose name merely begins with "stage".
        for (auto it = after.begin(); it != after.end();)
            it = it.key().startsWith(QLatin1String("deep/stage/")) ? after.erase(it) : std::next(it);
        EXPECT_EQ(after, outside);
        // The places the climbing rows aim at: root/evil and deep/evil.
        EXPECT_FALSE(QFileInfo::exists(root.filePath(QStringLiteral("evil"))));
        EXPECT_FALSE(QFileInfo::exists(root.filePath(QStringLiteral("deep/evil"))));
        // Rows made with TarBuilder leave no source tree to compare with. For the others,
        // contents, modes and link targets must all match.
        if (c.unpacks && QFileInfo::exists(source + QStringLiteral("/Vantrelium"))) {
            EXPECT_EQ(snapshot(stage + QStringLiteral("/Vantrelium")),
                      snapshot(source + QStringLiteral("/Vantrelium")));
        }
    }
}

// verify reads the archive from its path, so the file stays the same for all rows and a refusal
// can come just from the signature or the key.
TEST(UpdateArchive, VerifiesTheDetachedSignature)
{
    Peers::UpdateRepository repository;
    Peers::UpdateRepository stranger;
    QTemporaryDir root;
    const QString path = root.filePath(QStringLiteral("archive.tar.gz"));
    const QByteArray archive = QByteArray(100000, 'v') + "end";
    writeFile(path, archive);
    QByteArray altered = archive;
    // One byte differs, so the signature made over this copy is valid for nearly the same data but
    // not for the file.
    altered[500] = 'w';

    struct
    {
        const char* name;
        QByteArray signature;
        QByteArray key;
        bool verifies;
    } const cases[] = {
        {"its own signature", repository.sign(archive), repository.publicKey(), true},
        {"another key's signature", stranger.sign(archive), repository.publicKey(), false},
        {"the signature of another archive", repository.sign(altered), repository.publicKey(), false},
        {"a cut signature", repository.sign(archive).left(63), repository.publicKey(), false},
        {"no signature", QByteArray(), repository.publicKey(), false},
        {"a key that is no key", repository.sign(archive), repository.publicKey().left(31), false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        QString error;
        EXPECT_EQ(UpdateArchive::verify(path, c.signature, c.key, &error), c.verifies) << error.toStdString();
    }
}
