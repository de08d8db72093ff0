#pragma once

#include <QImage>
#include <QObject>
#include <QString>

#include <qrcodegen.hpp>

// Turns a text into a QR code, as SVG text or as a picture.
class QrCodeGenerator : public QObject
{
    Q_OBJECT
public:
    using Ecc = qrcodegen::QrCode::Ecc;

    explicit QrCodeGenerator(QObject* parent = nullptr);

    // Of the text's UTF-8 bytes; an empty text when it does not fit in a QR code.
    QString generateSvgQr(const QString& text, int border, Ecc ecc) const;
    static QString toSvgString(const qrcodegen::QrCode& code, int border);
    // The SVG text as an address an image element takes.
    static QString toDataUrl(const QString& svg);

    QImage generateQr(const QString& text, int size, int border, Ecc ecc) const;
    static QImage qrCodeToImage(const qrcodegen::QrCode& code, int border, int size);
};
