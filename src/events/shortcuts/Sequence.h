#pragma once

#include <QObject>
#include <QString>

namespace Core::Events::Shortcuts {

class IsUsed;

// One shortcut: exactly one modifier and one key, stored as the Qt modifier bit ORed with
// the Qt key code (0 when none).
class Sequence : public QObject
{
    Q_OBJECT
    Q_PROPERTY(QString modifier READ modifier NOTIFY modifierChanged)
    Q_PROPERTY(QString key READ key NOTIFY keyChanged)
    Q_PROPERTY(bool isAlreadyUsed READ isAlreadyUsed NOTIFY isAlreadyUsedChanged)
    Q_PROPERTY(QString errorMessage READ errorMessage NOTIFY errorMessageChanged)
public:
    Sequence(IsUsed* checker, QObject* parent);
    Sequence(IsUsed* checker, QObject* parent, int modifiers, int key);

    // False, with nothing changed, for a value without any modifier.
    bool appendKey(int value);
    // 0 while the sequence is in use.
    unsigned forSave() const;
    void restore(unsigned value);
    unsigned rememberCurrent();
    void restoreRemembered();
    void restoreLastValid();
    // Back to empty, with every change signalled.
    void clear();

    QString modifier() const { return _modifierText; }
    QString key() const { return _keyText; }
    bool isAlreadyUsed() const { return _inUse; }
    QString errorMessage() const { return _errorMessage; }

    static constexpr unsigned cModifierMask = 0xFE000000;
    static constexpr unsigned cKeyMask = 0x01FFFFFF;

signals:
    void modifierChanged(const QString& value);
    void keyChanged(const QString& value);
    void isAlreadyUsedChanged(bool value);
    void errorMessageChanged(const QString& value);
    void sequenceChanged();

private:
    void _setModifierText(const QString& text);
    void _setKeyText(const QString& text);
    void _setInUse(bool inUse);
    void _setErrorMessage(const QString& text);

    QString _modifierText;
    QString _keyText;
    bool _inUse = false;
    QString _errorMessage;
    IsUsed* _checker;
    int _modifiers = 0;
    int _key = 0;
    unsigned _remembered = 0;
    unsigned _lastValid = 0;
};

} // namespace Core::Events::Shortcuts
