/*
 * Checks the table of interface texts: its bounds, exact wording, exposure through Qt's
 * meta-object system and translation. All tests read one shared instance through texts(). The
 * translation test writes a small .ts source, has lrelease compile it and installs the result for
 * a moment, so it needs that tool on the machine. The other tests expect the English texts and
 * therefore rely on no translator being left installed.
 */
#include "base/GTexts.h"

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <QLibraryInfo>
#include <QMetaEnum>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTranslator>

#include <gtest/gtest.h>

#include <climits>

namespace {

// The instance is reached through a static pointer, so it must exist before the first call.
GTexts& texts()
{
    return *TextsManager::_gTexts;
}

// Prefers the lrelease in the directory of the Qt in use, then searches the PATH. The result is
// empty when neither place has it.
QString findLrelease()
{
    const QString bundled = QLibraryInfo::location(QLibraryInfo::BinariesPath) + QStringLiteral("/lrelease");
    if (QFileInfo(bundled).isExecutable())
        return bundled;
    return QStandardPaths::findExecutable(QStringLiteral("lrelease"));
}

// Compiles `tsXml` with lrelease into `dir` and returns the .qm path, or an
// empty string with `error` set.
QString compileTranslation(const QTemporaryDir& dir, const QByteArray& tsXml, QString& error)
{
    const QString lrelease = findLrelease();
    if (lrelease.isEmpty()) {
        error = QStringLiteral("lrelease not found");
        return QString();
    }
    const QString tsPath = dir.filePath(QStringLiteral("texts_xx.ts"));
    const QString qmPath = dir.filePath(QStringLiteral("texts_xx.qm"));
    QFile ts(tsPath);
    // A short write counts as a failure too, since lrelease would otherwise be given half a
    // document.
    if (!ts.open(QIODevice::WriteOnly) || ts.write(tsXml) != tsXml.size()) {
        error = QStringLiteral("cannot write ") + tsPath;
        return QString();
    }
    // Closed before lrelease starts, so that the buffered text is in the file when the other
    // process reads it.
    ts.close();

    QProcess proc;
    // Error output is merged in, so the message built on failure holds whatever lrelease printed
    // on either channel.
    proc.setProcessChannelMode(QProcess::MergedChannels);
    proc.start(lrelease, {tsPath, QStringLiteral("-qm"), qmPath});
    // Covers a tool that does not start, runs over 30 seconds, crashes or returns an error, and
    // also one that reports success without leaving a .qm file.
    if (!proc.waitForFinished(30000) || proc.exitStatus() != QProcess::NormalExit || proc.exitCode() != 0 ||
        !QFileInfo::exists(qmPath)) {
        error = QStringLiteral("lrelease failed: ") + QString::fromLocal8Bit(proc.readAll());
        return QString();
    }
    return qmPath;
}

} // namespace

// Txt_Count is itself the first id out of range. Both the int and the enum form of get must return
// a null string, which is stricter than an empty one.
TEST(GTextsTest, IdsOutsideTheTableGiveNullString)
{
    for (int id : {int(GTexts::Txt_Count), GTexts::Txt_Count + 1, 1000, INT_MAX, -1, INT_MIN}) {
        SCOPED_TRACE(id);
        EXPECT_TRUE(texts().get(id).isNull());
        EXPECT_TRUE(texts().get(static_cast<GTexts::TextIDs>(id)).isNull());
    }
}

// An id added to the enum without a text fails here under its number.
TEST(GTextsTest, EveryIdHasText)
{
    for (int id = 0; id < GTexts::Txt_Count; ++id) {
        SCOPED_TRACE(id);
        EXPECT_FALSE(texts().get(id).isEmpty());
    }
}

TEST(GTextsTest, EnglishTextsWithoutTranslator)
{
    struct Row
    {
        GTexts::TextIDs id;
        QString expected;
    };
    // Chosen for what is easily lost in editing: two kinds of apostrophe, a Cyrillic first letter,
    // a line break, markup and a leading space.
    const Row rows[] = {
        {GTexts::Txt_Global_OK, QStringLiteral("OK")},
        {GTexts::Txt_User_MicOnOff, QStringLiteral("Microphone on/off")},
        {GTexts::Txt_Global_WhatsNew, QStringLiteral("What's new")},
        {GTexts::Txt_Global_WatsNew, QStringLiteral("What\u2019s new")},
        {GTexts::Txt_Queue_TimesOut, QStringLiteral("Time\u2019s out")},
        {GTexts::Txt_Global_AutoConnectToNetwork, QStringLiteral("\u0421onnect to the Network Automatically")},
        {GTexts::Txt_Cpp_AllUnsavedLost, QStringLiteral("Are you sure?\nAll unsaved data will be lost")},
        {GTexts::Txt_Cpp_HWDecoderIsMissing,
         QStringLiteral("The hardware decoder is missing or defective. Stream quality may be "
                        "degraded.")},
        {GTexts::Txt_Updates_YouAreRecomendedToUpgrade,
         QStringLiteral("You are recommended to upgrade to the <font color=\"white\">Latest "
                        "version</font>. You can revert to the Stable version any time.")},
        {GTexts::Txt_Loading_OnKeyboard, QStringLiteral(" ON KEYBOARD")},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.id);
        const QString text = texts().get(row.id);
        EXPECT_EQ(text, row.expected);
    }

    // Look-alikes would pass a glance at the strings above; check code points.
    EXPECT_EQ(texts().get(GTexts::Txt_Global_AutoConnectToNetwork).at(0).unicode(), 0x0421);
    // Index 4 is the apostrophe, after the four letters of "What".
    EXPECT_EQ(texts().get(GTexts::Txt_Global_WatsNew).at(4).unicode(), 0x2019);
    // The text must hold a real line break, not a backslash followed by the letter n.
    EXPECT_TRUE(texts().get(GTexts::Txt_Cpp_AllUnsavedLost).contains(QChar('\n')));
    EXPECT_FALSE(texts().get(GTexts::Txt_Cpp_AllUnsavedLost).contains(QStringLiteral("\\n")));
}

TEST(GTextsTest, MetaObjectExposesIdsAndSelf)
{
    const QMetaObject& mo = GTexts::staticMetaObject;
    const QMetaEnum ids = mo.enumerator(mo.indexOfEnumerator("TextIDs"));
    ASSERT_TRUE(ids.isValid());
    // Txt_Count is a key as well, hence one more key than there are texts. With each value equal
    // to its position, the ids have no gaps or duplicates.
    ASSERT_EQ(ids.keyCount(), GTexts::Txt_Count + 1);
    for (int i = 0; i < ids.keyCount(); ++i)
        EXPECT_EQ(ids.value(i), i) << ids.key(i);
    // Fixed numbers catch an id inserted or removed further up, which would shift those after it
    // while the loop above still passed.
    EXPECT_EQ(ids.keyToValue("Txt_Cpp_HWDecoderIsMissing"), 366);
    EXPECT_EQ(ids.keyToValue("Txt_Count"), 477);

    // The property must lead back to the very same object, not to a copy or a null pointer.
    EXPECT_EQ(texts().property("texts").value<QObject*>(), &texts());

    QString viaMeta;
    ASSERT_TRUE(QMetaObject::invokeMethod(&texts(), "get", Q_RETURN_ARG(QString, viaMeta),
                                          Q_ARG(GTexts::TextIDs, GTexts::Txt_Global_Cancel)));
    EXPECT_EQ(viaMeta, QStringLiteral("CANCEL"));
}

TEST(GTextsTest, TranslatorOverridesOnlyItsEntry)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());

    // Keyed on the U+2019 variant, so the ASCII "What's new" (id 6) must not match.
    const QByteArray ts = R"(<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="de_DE">
<context>
    <name>GTexts</name>
    <message>
        <source>What’s new</source>
        <translation>Neuigkeiten</translation>
    </message>
</context>
</TS>
)";
    QString error;
    const QString qm = compileTranslation(dir, ts, error);
    // Compares with the exact message that compileTranslation sets, so the two must be changed
    // together. A missing tool fails the test instead of skipping it.
    if (qm.isEmpty() && error == QStringLiteral("lrelease not found"))
        GTEST_FAIL() << "lrelease (qttools5-dev-tools) is not installed";
    ASSERT_FALSE(qm.isEmpty()) << error.toStdString();

    QTranslator translator;
    ASSERT_TRUE(translator.load(qm));

    // Includes the ASCII look-alike of the translated entry. The English texts are collected
    // before the translator is installed, to have something to compare with.
    const GTexts::TextIDs untouched[] = {GTexts::Txt_Global_OK, GTexts::Txt_Global_WhatsNew,
                                         GTexts::Txt_Global_AutoConnectToNetwork, GTexts::Txt_User_MicOnOff};
    QStringList english;
    for (GTexts::TextIDs id : untouched)
        english << texts().get(id);
    const QString englishWhatsNew = texts().get(GTexts::Txt_Global_WatsNew);

    ASSERT_TRUE(QCoreApplication::installTranslator(&translator));
    const QString translated = texts().get(GTexts::Txt_Global_WatsNew);
    QStringList others;
    for (GTexts::TextIDs id : untouched)
        others << texts().get(id);
    // Removed before the comparisons, so no later test sees the translation. The last check also
    // shows that the text is looked up on each call and not kept from the translated one.
    QCoreApplication::removeTranslator(&translator);

    EXPECT_EQ(translated, QStringLiteral("Neuigkeiten"));
    EXPECT_EQ(others, english);
    EXPECT_EQ(texts().get(GTexts::Txt_Global_WatsNew), englishWhatsNew);
}
