#pragma once

#include "base/Settings.h"
#include "common/TestMain.h"
#include "controllers/IController.h"
#include "controllers/ModalsController.h"
#include "peers/TestCa.h"
#include "peers/UpdateRepository.h"
#include "platform/IPlatform.h"
#include "view/UIModel.h"
#include "view/UpdaterModel.h"

#include <QCryptographicHash>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QMap>
#include <QSettings>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>

#include <unistd.h>

namespace UpdateTest {

inline QByteArray caPem()
{
    return Peers::TestCa::instance().caCertificate().toPem();
}

inline void writeFile(const QString& path, const QByteArray& data, QFile::Permissions mode = {})
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate)) << path.toStdString();
    file.write(data);
    file.close();
    if (mode)
        file.setPermissions(mode);
}

inline QByteArray readFile(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// A client installation's program: a script that says which build it is, and writes that
// into the file $VTRL_STARTED names when it runs.
inline QByteArray program(const QByteArray& build)
{
    return "#!/bin/sh\necho " + build + "\n[ -n \"$VTRL_STARTED\" ] && echo " + build +
           " > \"$VTRL_STARTED\"\nexit 0\n";
}

constexpr QFile::Permissions cExecutable = QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner | QFile::ReadGroup |
                                           QFile::ExeGroup | QFile::ReadOther | QFile::ExeOther;

// Every entry under root with its kind, mode and content (or link target): equal
// snapshots are byte-identical trees.
inline QMap<QString, QByteArray> snapshot(const QString& root)
{
    QMap<QString, QByteArray> entries;
    QDirIterator it(root, QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System,
                    QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString path = it.next();
        const QFileInfo info(path);
        QByteArray value = QByteArray::number(int(info.permissions()), 16) + ':';
        if (info.isSymLink()) {
            char target[4096];
            const ssize_t length = ::readlink(QFile::encodeName(path).constData(), target, sizeof target);
            value += "link:" + QByteArray(target, int(std::max<ssize_t>(length, 0)));
        } else if (info.isDir())
            value += "dir";
        else
            value += QCryptographicHash::hash(readFile(path), QCryptographicHash::Sha256).toHex();
        entries.insert(QDir(root).relativeFilePath(path), value);
    }
    return entries;
}

// Packs the folder's members (given in the shell, relative to folder) with the tar tool.
inline QByteArray tarOf(const QString& folder, const QString& members, const QString& options = QString())
{
    // Inside the folder: a neighbour of a temporary folder is shared with other processes.
    const QString out = folder + QStringLiteral("/packed.tar.gz");
    QFile::remove(out);
    const int code = TestEnv::run(QStringLiteral("cd '%1' && tar %2 -czf '%3' %4").arg(folder, options, out, members));
    EXPECT_EQ(code, 0);
    return readFile(out);
}

// The application controller's part the update controllers need, over real parts: the
// store, the root model with the updater model, the dialog queue and the platform.
class Host : public Global::IController
{
public:
    Host()
        : _settings(TestEnv::platform())
    {
        _model.setUpdModel(new VtrlUI::UpdaterModel(&_model));
        _modals = std::make_unique<Global::ModalsController>(this);
    }

    Global::Settings* settings() const override { return &_settings; }
    Platform::IPlatform* platform() const override { return TestEnv::platform(); }
    VtrlUI::UIModel* uiModel() const override { return &_model; }
    Global::ModalsController* modalsCtrl() const override { return _modals.get(); }
    void redirectCursorToOverlay(bool) override {}

    VtrlUI::UpdaterModel* updModel() const { return _model.updModel(); }
    QVector<Global::ModalsController::ModalDialogIndex> dialogs() const { return _modals->queue(); }

private:
    mutable Global::Settings _settings;
    mutable VtrlUI::UIModel _model;
    std::unique_ptr<Global::ModalsController> _modals;
};

} // namespace UpdateTest
