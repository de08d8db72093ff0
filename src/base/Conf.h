/*
 * Exposes build facts and the interface language to QML as properties that it can bind to but not
 * write, since none has a WRITE accessor. The getters return copies of members that the
 * constructor filled. The language pair is the only state that changes later: C++ calls
 * setLocale(), which is neither a slot nor invokable, and QML follows through the two locale
 * signals.
 */
#pragma once

#include <QLocale>
#include <QObject>
#include <QString>

namespace Global {

// What QML reads of the build and the current interface language ("cppConf").
class Conf : public QObject
{
    Q_OBJECT
    Q_PROPERTY(QString qmlPrefix READ qmlPrefix NOTIFY qmlPrefixChanged)
    Q_PROPERTY(QString appVersion READ appVersion NOTIFY appVersionChanged)
    Q_PROPERTY(QString appVersionFull READ appVersionFull NOTIFY appVersionFullChanged)
    Q_PROPERTY(QString appName READ appName NOTIFY appNameChanged)
    Q_PROPERTY(QString companyName READ companyName NOTIFY companyNameChanged)
    Q_PROPERTY(bool isProduction READ isProduction NOTIFY isProductionChanged)
    Q_PROPERTY(QString osName READ osName NOTIFY osNameChanged)
    Q_PROPERTY(QLocale currLocale READ currLocale NOTIFY currLocaleChanged)
    Q_PROPERTY(QString currLocaleCamel READ currLocaleCamel NOTIFY currLocaleCamelChanged)

public:
    explicit Conf(QObject* parent = nullptr);

    QString qmlPrefix() const { return _qmlPrefix; }
    QString appVersion() const { return _appVersion; }
    QString appVersionFull() const { return _appVersionFull; }
    QString appName() const { return _appName; }
    QString companyName() const { return _companyName; }
    bool isProduction() const { return _isProduction; }
    QString osName() const { return _osName; }
    QLocale currLocale() const { return _currLocale; }
    QString currLocaleCamel() const { return _currLocaleCamel; }

    // Does not compare with the current locale, so both signals go out even when the same one is
    // set again.
    void setLocale(const QLocale& locale);

signals:
    // The build values keep what they got at construction; having a NOTIFY signal lets QML bind to
    // them without a warning about non-notifiable properties.
    void qmlPrefixChanged(const QString& value);
    void appVersionChanged(const QString& value);
    void appVersionFullChanged(const QString& value);
    void appNameChanged(const QString& value);
    void companyNameChanged(const QString& value);
    void isProductionChanged(bool value);
    void osNameChanged(const QString& value);
    void currLocaleChanged(const QLocale& value);
    void currLocaleCamelChanged(const QString& value);

private:
    QString _qmlPrefix;
    QString _appVersion;
    QString _appVersionFull;
    QString _appName;
    QString _companyName;
    bool _isProduction = true;
    QString _osName;
    QLocale _currLocale{QLocale::English, QLocale::AnyCountry};
    // Empty until the first setLocale(), although _currLocale already starts as English.
    QString _currLocaleCamel;
};

} // namespace Global
