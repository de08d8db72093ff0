/*
 * Copies the build's texts out of AppInfo once, at construction, and from then on changes only the
 * language state. setLocale() stores the locale, derives the language's display name from it and
 * emits a signal after each of the two.
 */
#include "base/Conf.h"

#include "base/AppInfo.h"

namespace Global {

namespace {

bool sameLanguage(const QLocale& a, QLocale::Language language)
{
    return a.language() == language;
}

} // namespace

Conf::Conf(QObject* parent)
    : QObject(parent),
      _qmlPrefix(QStringLiteral("qrc:/desktop/")),
      _appVersion(QString::fromStdString(AppInfo::AppVersion())),
      _appVersionFull(QString::fromStdString(AppInfo::AppVersionFull())),
      _appName(QString::fromStdString(AppInfo::AppName())),
      _companyName(QString::fromStdString(AppInfo::CompanyName())),
      _osName(QStringLiteral("osx"))
{
}

void Conf::setLocale(const QLocale& locale)
{
    _currLocale = locale;
    // A directly connected slot still reads the previous currLocaleCamel here, since that is
    // assigned further down.
    emit currLocaleChanged(_currLocale);

    QString name;
    // Only the language counts, so en_US and en_GB both give "English", where nativeLanguageName()
    // may name a regional variant.
    if (sameLanguage(locale, QLocale::English))
        name = QStringLiteral("English");
    else if (sameLanguage(locale, QLocale::Spanish))
        name = QStringLiteral("Español");
    else
        name = locale.nativeLanguageName();
    // Indexing needs a first character, and a locale such as C can have no native name; "français"
    // becomes "Français".
    if (!name.isEmpty())
        name[0] = name[0].toUpper();
    _currLocaleCamel = name;
    emit currLocaleCamelChanged(_currLocaleCamel);
}

} // namespace Global
