/*
 * Encodes text as a QR code, draws the code as an SVG document and derives the other forms from
 * that document. The picture is the SVG painted by QSvgRenderer, and the data URL is the SVG in
 * Base64. Both generating methods encode the text's UTF-8 bytes and turn the encoder's length
 * error into a null result, so callers test for an empty return instead of catching. No state is
 * kept between calls.
 */
#include "controllers/QrCodeGenerator.h"

#include <QPainter>
#include <QSvgRenderer>

#include <stdexcept>

QrCodeGenerator::QrCodeGenerator(QObject* parent)
    : QObject(parent)
{
}

QString QrCodeGenerator::generateSvgQr(const QString& text, int border, Ecc ecc) const
{
    try {
        return toSvgString(qrcodegen::QrCode::encodeText(text.toUtf8().constData(), ecc), border);
    } catch (const std::length_error&) {
        return {};
    }
}

QString QrCodeGenerator::toSvgString(const qrcodegen::QrCode& code, int border)
{
    const int size = code.getSize();
    // The border is counted in modules and lies on both sides: 21 modules with a border of 4 give
    // a view box 29 units wide.
    const QString side = QString::number(size + 2 * border);
    QString svg =
        QStringLiteral("<?xml version=\"1.0\" encoding=\"UTF-8\"?>"
                       "<!DOCTYPE svg PUBLIC \"-//W3C//DTD SVG 1.1//EN\" "
                       "\"http://www.w3.org/Graphics/SVG/1.1/DTD/svg11.dtd\">"
                       "<svg xmlns=\"http://www.w3.org/2000/svg\" version=\"1.1\" viewBox=\"0 0 ") +
        side + QLatin1Char(' ') + side +
        QStringLiteral("\" stroke=\"none\"><rect width=\"100%\" height=\"100%\" fill=\"#FFFFFF\"/><path d=\"");
    for (int y = 0; y < size; ++y) {
        for (int x = 0; x < size; ++x) {
            if (!code.getModule(x, y))
                continue;
            // The module at 0,0 belongs to a finder pattern and is dark, so it opens the path and
            // needs no separator before it.
            if (x != 0 || y != 0)
                svg += QLatin1Char(' ');
            // Each dark module is a closed unit square: the one at 0,0 with a border of 4 becomes
            // "M4,4h1v1h-1z".
            svg += QLatin1Char('M') + QString::number(x + border) + QLatin1Char(',') + QString::number(y + border) +
                   QStringLiteral("h1v1h-1z");
        }
    }
    svg += QStringLiteral("\" fill=\"#000000\"/></svg>");
    return svg;
}

// Base64: the colours' "#" would end an address that carried the text as it is.
QString QrCodeGenerator::toDataUrl(const QString& svg)
{
    if (svg.isEmpty())
        return {};
    return QStringLiteral("data:image/svg+xml;base64,") + QString::fromLatin1(svg.toUtf8().toBase64());
}

QImage QrCodeGenerator::generateQr(const QString& text, int size, int border, Ecc ecc) const
{
    try {
        return qrCodeToImage(qrcodegen::QrCode::encodeText(text.toUtf8().constData(), ecc), border, size);
    } catch (const std::length_error&) {
        return {};
    }
}

QImage QrCodeGenerator::qrCodeToImage(const qrcodegen::QrCode& code, int border, int size)
{
    QSvgRenderer renderer(toSvgString(code, border).toUtf8());
    // Painted in colour, then reduced: a painter cannot draw on a one-bit picture.
    QImage painted(size, size, QImage::Format_RGB32);
    // A new QImage holds uninitialised pixels.
    painted.fill(Qt::white);
    QPainter painter(&painted);
    painter.setRenderHint(QPainter::Antialiasing);
    renderer.render(&painter);
    // Painting must be finished before the picture is read for the conversion.
    painter.end();
    return painted.convertToFormat(QImage::Format_Mono, Qt::ThresholdDither);
}
