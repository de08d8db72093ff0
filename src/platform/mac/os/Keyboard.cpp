/*
 * Answers questions about the X keyboard: the names of its groups, the layout in force, the lock
 * indicators, and the language of a layout. Each query of the server opens its own connection and
 * closes it on return, so nothing is kept between calls. Languages come from the XKB rules file,
 * which is parsed on first use into a table that stays for the life of the process; currentSource
 * joins the two through languageOf. The remaining methods are plain tests and conversions that
 * need no display.
 */
#include "platform/mac/os/Keyboard.h"

#include <QFile>
#include <QHash>
#include <QXmlStreamReader>

#include <X11/XKBlib.h>
#include <X11/Xlib.h>
#include <X11/extensions/XKBrules.h>

#include <memory>

namespace Platform::Mac::Os {

namespace {

const char* const cRulesFile = "/usr/share/X11/xkb/rules/evdev.xml";

// The keyboard database names languages by ISO 639-2; callers want ISO 639-1.
const QHash<QString, QString>& twoLetterCodes()
{
    // Languages with two ISO 639-2 codes are listed under both, as "deu" and "ger" for "de". A
    // code that is not here looks up as an empty string.
    static const QHash<QString, QString> cCodes = {
        {"afr", "af"}, {"ara", "ar"}, {"bel", "be"}, {"bul", "bg"}, {"cat", "ca"}, {"ces", "cs"}, {"cze", "cs"},
        {"chi", "zh"}, {"zho", "zh"}, {"dan", "da"}, {"deu", "de"}, {"ger", "de"}, {"ell", "el"}, {"gre", "el"},
        {"eng", "en"}, {"est", "et"}, {"eus", "eu"}, {"baq", "eu"}, {"fao", "fo"}, {"fas", "fa"}, {"per", "fa"},
        {"fin", "fi"}, {"fra", "fr"}, {"fre", "fr"}, {"heb", "he"}, {"hin", "hi"}, {"hrv", "hr"}, {"hun", "hu"},
        {"ind", "id"}, {"isl", "is"}, {"ice", "is"}, {"ita", "it"}, {"jpn", "ja"}, {"kor", "ko"}, {"lav", "lv"},
        {"lit", "lt"}, {"mkd", "mk"}, {"mac", "mk"}, {"mlt", "mt"}, {"msa", "ms"}, {"may", "ms"}, {"nld", "nl"},
        {"dut", "nl"}, {"nor", "no"}, {"nob", "nb"}, {"nno", "nn"}, {"pol", "pl"}, {"por", "pt"}, {"ron", "ro"},
        {"rum", "ro"}, {"rus", "ru"}, {"slk", "sk"}, {"slo", "sk"}, {"slv", "sl"}, {"spa", "es"}, {"sqi", "sq"},
        {"alb", "sq"}, {"srp", "sr"}, {"swe", "sv"}, {"tha", "th"}, {"tur", "tr"}, {"ukr", "uk"}, {"urd", "ur"},
        {"vie", "vi"},
    };
    return cCodes;
}

// "layout" or "layout(variant)" -> first listed language, read once from the rules file.
const QHash<QString, QString>& layoutLanguages()
{
    static const QHash<QString, QString> cLanguages = [] {
        QHash<QString, QString> result;
        QFile file(QString::fromLatin1(cRulesFile));
        // Without the file the empty table is kept for good, and languageOf then answers with
        // empty strings.
        if (!file.open(QIODevice::ReadOnly))
            return result;
        QXmlStreamReader xml(&file);
        QString layout;
        QString current;
        bool inVariant = false;
        // The reader also counts as at its end after a parse error, so a damaged file still yields
        // the entries before the damage.
        while (!xml.atEnd()) {
            xml.readNext();
            if (xml.isStartElement()) {
                const auto name = xml.name();
                if (name == QLatin1String("layout")) {
                    // The new layout's own name comes before its variants, so inVariant must be
                    // off again here or that name would be taken for a variant of the layout
                    // before.
                    layout.clear();
                    inVariant = false;
                } else if (name == QLatin1String("variant")) {
                    inVariant = true;
                } else if (name == QLatin1String("name") && current.isNull()) {
                    // Only the first name in a configItem counts: current stays set until that
                    // item ends. For layout "ch" with a variant "fr" the keys become "ch" and then
                    // "ch(fr)".
                    const QString text = xml.readElementText();
                    if (!inVariant)
                        layout = text;
                    current = inVariant ? layout + QLatin1Char('(') + text + QLatin1Char(')') : layout;
                } else if (name == QLatin1String("iso639Id") && !current.isEmpty() && !result.contains(current)) {
                    // The first language wins, since later ones find the key present. One without
                    // a two-letter code is stored as an empty string and still blocks those after
                    // it.
                    result.insert(current, twoLetterCodes().value(xml.readElementText()));
                }
            } else if (xml.isEndElement() && xml.name() == QLatin1String("configItem")) {
                current = QString();
            }
        }
        return result;
    }();
    return cLanguages;
}

struct DisplayCloser
{
    void operator()(Display* d) const { XCloseDisplay(d); }
};
using DisplayPtr = std::unique_ptr<Display, DisplayCloser>;

// A connection of our own per query: callable from any thread without sharing Xlib state.
DisplayPtr openDisplay()
{
    // Null when no display can be opened or it lacks a usable keyboard extension; the callers test
    // for that.
    return DisplayPtr(XkbOpenDisplay(nullptr, nullptr, nullptr, nullptr, nullptr, nullptr));
}

QString atomName(Display* display, Atom atom)
{
    if (atom == None)
        return {};
    char* name = XGetAtomName(display, atom);
    const QString result = QString::fromUtf8(name);
    XFree(name);
    return result;
}

} // namespace

bool Keyboard::enabledSourceNames(QStringList& names)
{
    // Cleared before anything can fail, so a false return leaves no names of an earlier call
    // behind.
    names.clear();
    DisplayPtr display = openDisplay();
    if (!display)
        return false;
    XkbDescPtr desc = XkbAllocKeyboard();
    if (!desc)
        return false;
    const bool ok = XkbGetNames(display.get(), XkbGroupNamesMask, desc) == Success;
    if (ok) {
        for (int group = 0; group < XkbNumKbdGroups; ++group) {
            // Groups not in use have no name atom; atomName gives an empty string for them and
            // they are left out.
            const QString name = atomName(display.get(), desc->names->groups[group]);
            if (!name.isEmpty())
                names << name;
        }
    }
    // True frees the whole description, names included, whatever the mask says.
    XkbFreeKeyboard(desc, 0, True);
    return ok;
}

Keyboard::Source Keyboard::currentSource()
{
    DisplayPtr display = openDisplay();
    if (!display)
        return {};
    XkbStateRec state{};
    if (XkbGetState(display.get(), XkbUseCoreKbd, &state) != Success)
        return {};
    XkbRF_VarDefsRec defs{};
    char* rulesFile = nullptr;
    if (!XkbRF_GetNamesProp(display.get(), &rulesFile, &defs))
        return {};
    // The two lists run in parallel by group. Layouts "us,ch" with variants ",fr" give "us" for
    // group 0 and "ch(fr)" for group 1.
    const QStringList layouts = QString::fromLatin1(defs.layout ? defs.layout : "").split(QLatin1Char(','));
    const QStringList variants = QString::fromLatin1(defs.variant ? defs.variant : "").split(QLatin1Char(','));
    XFree(rulesFile);
    XFree(defs.model);
    XFree(defs.layout);
    XFree(defs.variant);
    XFree(defs.options);

    const int group = state.group;
    // The group number comes from the server's state and the list from a property of the root
    // window, so the group may lie beyond the list.
    if (group >= layouts.size() || layouts.at(group).isEmpty())
        return {};
    const QString layout = layouts.at(group).trimmed();
    // The variant list may be shorter than the layout list; a group beyond its end has no variant.
    const QString variant = group < variants.size() ? variants.at(group).trimmed() : QString();
    Source source;
    source.identifier = variant.isEmpty() ? layout : layout + QLatin1Char('(') + variant + QLatin1Char(')');
    source.language = languageOf(layout, variant);
    return source;
}

Keyboard::LockStates Keyboard::lockStates()
{
    LockStates states;
    DisplayPtr display = openDisplay();
    if (!display)
        return states;
    states.serviceFound = true;
    // Returns whether the indicator could be read and puts its state in on, which is false when it
    // could not. Callers can thus tell "off" from "unknown".
    auto read = [&display](const char* indicator, bool& on) {
        const Atom atom = XInternAtom(display.get(), indicator, False);
        Bool state = False;
        const bool ok = atom != None && XkbGetNamedIndicator(display.get(), atom, nullptr, &state, nullptr, nullptr);
        on = ok && state;
        return ok;
    };
    states.capsRead = read("Caps Lock", states.caps);
    states.numRead = read("Num Lock", states.num);
    return states;
}

QString Keyboard::languageOf(const QString& layout, const QString& variant)
{
    const auto& languages = layoutLanguages();
    if (!variant.isEmpty()) {
        // A variant with no language of its own, or with an empty one, takes that of its layout.
        const QString own = languages.value(layout + QLatin1Char('(') + variant + QLatin1Char(')'));
        if (!own.isEmpty())
            return own;
    }
    return languages.value(layout);
}

bool Keyboard::isSwissFrench(const QString& identifier)
{
    // Matches by prefix, so "ch(fr)" and "ch(fr_nodeadkeys)" both count.
    return identifier.startsWith(QLatin1String("ch(fr"));
}

bool Keyboard::isSwissGerman(const QString& identifier)
{
    // Plain "ch" is the German layout, and so is any "ch" variant that isSwissFrench does not
    // claim, such as "ch(de_nodeadkeys)".
    return identifier == QLatin1String("ch") ||
           (identifier.startsWith(QLatin1String("ch(")) && !isSwissFrench(identifier));
}

std::uint32_t Keyboard::evdevCode(std::uint32_t nativeScanCode)
{
    // X numbers its keys from 8 upwards over the kernel's codes.
    constexpr std::uint32_t cXOffset = 8;
    // Key code 9 gives 1; 8 and below give 0 instead of wrapping round to a huge number.
    return nativeScanCode > cXOffset ? nativeScanCode - cXOffset : 0;
}

bool Keyboard::isCommandKey(int qtKey)
{
    return qtKey == Qt::Key_Super_L || qtKey == Qt::Key_Super_R || qtKey == Qt::Key_Meta;
}

Qt::KeyboardModifier Keyboard::controlModifier()
{
    return Qt::ControlModifier;
}

} // namespace Platform::Mac::Os
