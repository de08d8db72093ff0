/*
 * Holds one shortcut as a single modifier plus a key, with its display texts and error state, and
 * signals each change. New, restored and remembered values all enter through appendKey, so an old
 * value is checked for conflicts again when it comes back. The last valid and the remembered value
 * outlive clear(), which lets an edit be undone.
 */
#include "events/shortcuts/Sequence.h"

#include "base/GTexts.h"
#include "events/shortcuts/IsUsed.h"

#include <QKeySequence>
#include <QLoggingCategory>
#include <QMap>

Q_LOGGING_CATEGORY(shortcuts, "Shortcuts")

namespace Core::Events::Shortcuts {

namespace {

// Display glyphs of the one modifier a shortcut may have.
const QMap<int, QString>& cStrModifiers()
{
    static const QMap<int, QString> cGlyphs = {
        {Qt::ShiftModifier, QStringLiteral("⇧")},
        {Qt::ControlModifier, QStringLiteral("⌘")},
        {Qt::AltModifier, QStringLiteral("⌥")},
        {Qt::MetaModifier, QStringLiteral("⌃")},
    };
    return cGlyphs;
}

QString text(GTexts::TextIDs id)
{
    // A default-built GTexts serves while no shared one is set.
    if (TextsManager::_gTexts)
        return TextsManager::_gTexts->get(id);
    return GTexts().get(id);
}

} // namespace

Sequence::Sequence(IsUsed* checker, QObject* parent)
    : QObject(parent),
      _checker(checker)
{
}

Sequence::Sequence(IsUsed* checker, QObject* parent, int modifiers, int key)
    : Sequence(checker, parent)
{
    // This already asks the checker, so the checker must be able to answer during construction.
    appendKey(modifiers | key);
}

void Sequence::_setModifierText(const QString& value)
{
    _modifierText = value;
    emit modifierChanged(value);
}

void Sequence::_setKeyText(const QString& value)
{
    _keyText = value;
    emit keyChanged(value);
}

void Sequence::_setInUse(bool value)
{
    _inUse = value;
    emit isAlreadyUsedChanged(value);
}

void Sequence::_setErrorMessage(const QString& value)
{
    _errorMessage = value;
    emit errorMessageChanged(value);
}

void Sequence::clear()
{
    _modifiers = 0;
    _key = 0;
    _setModifierText(QString());
    _setKeyText(QString());
    _setInUse(false);
    _setErrorMessage(QString());
}

bool Sequence::appendKey(int value)
{
    const auto bits = static_cast<unsigned>(value);
    // A value without a modifier is refused before clear(), so the current shortcut stays. This
    // also makes restoring 0 do nothing.
    if (!(bits & cModifierMask))
        return false;
    // Keypad keys count as their plain keys.
    const int modifiers = static_cast<int>(bits & cModifierMask & ~static_cast<unsigned>(Qt::KeypadModifier));
    clear();
    // The lookup needs an exact match, so two modifiers together, such as 0x06000000, find no
    // glyph and are refused.
    const auto glyph = cStrModifiers().constFind(modifiers);
    if (glyph == cStrModifiers().constEnd()) {
        qCDebug(shortcuts, "Cant find modifiers: 0x%X", static_cast<unsigned>(modifiers));
        // The in-use flag also marks an unusable value, which makes forSave return 0.
        _setInUse(true);
        _setErrorMessage(text(GTexts::Txt_Cpp_PleaseUseModifier));
        return false;
    }
    _modifiers = modifiers;
    _setModifierText(*glyph);
    _key = static_cast<int>(bits & cKeyMask);
    QString keyText = QKeySequence(_key).toString(QKeySequence::NativeText);
    if (keyText == QLatin1String("Return"))
        keyText = QStringLiteral("Enter");
    _setKeyText(keyText);
    qCDebug(shortcuts).noquote() << "Added sequence:" << _modifierText + QLatin1Char('+') + _keyText;
    // Modifier and key must be stored before this call, because the checker judges the sequence
    // itself.
    _setInUse(_checker && _checker->isAlreadyUsed(this));
    // A conflicting value stays in the fields for display but does not replace the last valid one.
    if (!_inUse)
        _lastValid = static_cast<unsigned>(_modifiers | _key);
    else
        _setErrorMessage(text(GTexts::Txt_Cpp_CombinationInUse));
    emit sequenceChanged();
    // True means the value was taken in, even when it conflicts; _inUse tells the two apart.
    return true;
}

unsigned Sequence::forSave() const
{
    return _inUse ? 0u : static_cast<unsigned>(_modifiers | _key);
}

void Sequence::restore(unsigned value)
{
    appendKey(static_cast<int>(value));
}

unsigned Sequence::rememberCurrent()
{
    if (!_key)
        return 0;
    // A conflicting value is remembered as 0, and restoring that changes nothing. Without a key
    // the earlier remembered value is kept.
    _remembered = forSave();
    return _remembered;
}

void Sequence::restoreRemembered()
{
    appendKey(static_cast<int>(_remembered));
}

void Sequence::restoreLastValid()
{
    // Still 0 if no value was ever accepted.
    if (_lastValid)
        appendKey(static_cast<int>(_lastValid));
}

} // namespace Core::Events::Shortcuts
