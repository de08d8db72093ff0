// An image-format plugin that only tells that it was loaded: the file $VTRL_PLUGIN_MARKER
// names is written when a process loads it. Qt loads it for the formats it claims.
#include <QByteArray>
#include <QFile>
#include <QImageIOPlugin>

namespace {

[[maybe_unused]] const bool cMarked = [] {
    const QByteArray path = qgetenv("VTRL_PLUGIN_MARKER");
    QFile marker(QString::fromLocal8Bit(path));
    if (!path.isEmpty() && marker.open(QIODevice::WriteOnly))
        marker.write("loaded\n");
    return true;
}();

} // namespace

class MarkerImagePlugin : public QImageIOPlugin
{
    Q_OBJECT
    Q_PLUGIN_METADATA(IID "org.qt-project.Qt.QImageIOHandlerFactoryInterface" FILE "MarkerImagePlugin.json")
public:
    Capabilities capabilities(QIODevice*, const QByteArray&) const override { return {}; }
    QImageIOHandler* create(QIODevice*, const QByteArray&) const override { return nullptr; }
};

#include "MarkerImagePlugin.moc"
