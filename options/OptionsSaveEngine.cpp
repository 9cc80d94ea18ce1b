/*
 * Moves values between the controls of the settings window and the settings store, driven by a
 * table of rows. FillOptionControls looks up each row's control and shows the held value in it.
 * SaveOptionControls reads the control, or calls the row's own Value function, applies the row's
 * rule against the held value, converts memo and scrambled text to stored form and passes the
 * result to WriteOptionValue. That last step compares with the store itself, so a key can pass the
 * rule and still leave the store as it was.
 */
#include "options/OptionsSaveEngine.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QSpinBox>

#include "core/uEncryptStr.h"
#include "core/vykConfig.h"

namespace {

const QString kLineBreakToken = QStringLiteral("@vyk@");

bool IsTextType(TOptionType t)
{
    return t == TOptionType::String || t == TOptionType::ComboText || t == TOptionType::Memo ||
           t == TOptionType::Scrambled;
}

// The text a memo is stored as, and back.
QString MemoToStored(const QString &text)
{
    QString t = text.trimmed();
    // The two-character break goes first, or its \r would be left behind in the text: "a\r\nb\nc"
    // becomes "a@vyk@b@vyk@c".
    t.replace(QStringLiteral("\r\n"), kLineBreakToken);
    t.replace(QLatin1Char('\n'), kLineBreakToken);
    return t;
}

QString StoredToMemo(const QString &stored)
{
    QString t = stored;
    t.replace(kLineBreakToken, QStringLiteral("\n"));
    return t;
}

} // namespace

QWidget *FindOptionControl(QWidget *Root, const QString &Name)
{
    // Each part is searched for at any depth below the widget found so far, which starts as Root;
    // a part equal to that widget's own name stays on it. A part that is not found ends the search
    // with null.
    QWidget *w = Root;
    for (const QString &part : Name.split(QLatin1Char('/'))) {
        if (!w)
            return nullptr;
        w = w->objectName() == part ? w : w->findChild<QWidget *>(part);
    }
    return w;
}

// A control of the wrong class gives a neutral value for the type: false, -1, 0 or empty text.
QVariant OptionControlValue(const QWidget *Control, TOptionType Type)
{
    switch (Type) {
    case TOptionType::Bool:
        if (auto *b = qobject_cast<const QAbstractButton *>(Control))
            return b->isChecked();
        return false;
    case TOptionType::Index:
        if (auto *c = qobject_cast<const QComboBox *>(Control))
            return c->currentIndex();
        return -1;
    case TOptionType::ComboText:
        if (auto *c = qobject_cast<const QComboBox *>(Control))
            return c->currentText();
        return QString();
    case TOptionType::Integer:
        if (auto *s = qobject_cast<const QSpinBox *>(Control))
            return s->value();
        // Text that is not a number reads as 0.
        if (auto *e = qobject_cast<const QLineEdit *>(Control))
            return e->text().trimmed().toInt();
        return 0;
    case TOptionType::Memo:
        if (auto *m = qobject_cast<const QPlainTextEdit *>(Control))
            return m->toPlainText();
        return QString();
    case TOptionType::String:
    case TOptionType::Scrambled:
        if (auto *e = qobject_cast<const QLineEdit *>(Control))
            return e->text();
        if (auto *c = qobject_cast<const QComboBox *>(Control))
            return c->currentText();
        return QString();
    case TOptionType::Float:
        return QVariant();
    }
    return QVariant();
}

void SetOptionControlValue(QWidget *Control, TOptionType Type, const QVariant &Value)
{
    switch (Type) {
    case TOptionType::Bool:
        if (auto *b = qobject_cast<QAbstractButton *>(Control))
            b->setChecked(Value.toBool());
        return;
    case TOptionType::Index:
        // An index past the last item selects nothing: with 3 items, 2 is shown as it is and 3
        // becomes -1.
        if (auto *c = qobject_cast<QComboBox *>(Control))
            c->setCurrentIndex(Value.toInt() < c->count() ? Value.toInt() : -1);
        return;
    case TOptionType::ComboText:
        if (auto *c = qobject_cast<QComboBox *>(Control)) {
            const int i = c->findText(Value.toString());
            // A text missing from the list can be shown just by an editable combo; a fixed one
            // gets index -1, so nothing is chosen.
            if (i >= 0 || !c->isEditable())
                c->setCurrentIndex(i);
            else
                c->setEditText(Value.toString());
        }
        return;
    case TOptionType::Integer:
        if (auto *s = qobject_cast<QSpinBox *>(Control))
            s->setValue(Value.toInt());
        else if (auto *e = qobject_cast<QLineEdit *>(Control))
            e->setText(QString::number(Value.toInt()));
        return;
    case TOptionType::Memo:
        if (auto *m = qobject_cast<QPlainTextEdit *>(Control))
            m->setPlainText(StoredToMemo(Value.toString()));
        return;
    case TOptionType::String:
    case TOptionType::Scrambled:
        if (auto *e = qobject_cast<QLineEdit *>(Control))
            e->setText(Value.toString());
        return;
    case TOptionType::Float:
        return;
    }
}

void FillOptionControls(QWidget *Root, const TOptionTable &Table)
{
    for (const TOptionRow &row : Table) {
        QWidget *w = row.Control.isEmpty() ? nullptr : FindOptionControl(Root, row.Control);
        if (!w || !row.Held)
            continue;
        // No held value (no options, or a value the control cannot show): the
        // control keeps its design value.
        const QVariant held = row.Held();
        if (held.isValid())
            SetOptionControlValue(w, row.Type, held);
    }
}

bool WriteOptionValue(TConfig &Config, const QString &Section, const QString &Key, TOptionType Type,
                      const QVariant &Value)
{
    // The value the store holds now, read without adding the key.
    const bool autoCreate = Config.AutoCreate;
    // Reads could add a missing key while AutoCreate is on, so it is off during the comparison and
    // put back before the write.
    Config.AutoCreate = false;
    const TConfigElement *existing = Config.Elements().Find(Section, Key);
    bool same = false;
    // A missing key counts as different, so it gets written even when the value is false, 0 or
    // empty.
    if (existing) {
        switch (Type) {
        case TOptionType::Bool:
            // Both defaults agree only when the stored text reads as this boolean.
            same = Config.ReadBool(Section, Key, !Value.toBool()) == Value.toBool() &&
                   Config.ReadBool(Section, Key, Value.toBool()) == Value.toBool();
            break;
        case TOptionType::Index:
        case TOptionType::Integer:
            // The defaults lie on either side of the value: for 5 they are 6 and 4, so a default
            // handed back for unreadable text cannot pass for a match.
            same = Config.ReadInteger(Section, Key, Value.toInt() + 1) == Value.toInt() &&
                   Config.ReadInteger(Section, Key, Value.toInt() - 1) == Value.toInt();
            break;
        case TOptionType::Float:
            same = Config.ReadFloat(Section, Key, Value.toDouble() + 1) == Value.toDouble();
            break;
        default:
            same = Config.ReadString(Section, Key, QString()) == Value.toString();
            break;
        }
    }
    Config.AutoCreate = autoCreate;
    if (same)
        return false;
    switch (Type) {
    case TOptionType::Bool:
        Config.WriteBool(Section, Key, Value.toBool());
        break;
    case TOptionType::Index:
    case TOptionType::Integer:
        Config.WriteInteger(Section, Key, Value.toInt());
        break;
    case TOptionType::Float:
        Config.WriteFloat(Section, Key, Value.toDouble());
        break;
    default:
        Config.WriteString(Section, Key, Value.toString());
        break;
    }
    return true;
}

QStringList SaveOptionControls(QWidget *Root, const TOptionTable &Table, TConfig &Config,
                               const std::function<void(size_t, size_t)> &Progress)
{
    QStringList written;
    size_t done = 0;
    for (const TOptionRow &row : Table) {
        // Called before the count goes up: three rows report 0, 1 and 2 of 3, and the full count
        // is not reported.
        if (Progress)
            Progress(done, Table.size());
        ++done;
        if (row.Rule == TOptionRule::FillOnly || (row.When && !row.When()))
            continue;
        QVariant value;
        if (row.Value) {
            // A computed key with no value this time is not written.
            value = row.Value();
            if (!value.isValid())
                continue;
        } else {
            QWidget *w = row.Control.isEmpty() ? nullptr : FindOptionControl(Root, row.Control);
            if (!w)
                continue;
            value = OptionControlValue(w, row.Type);
        }
        // Held runs now, not when the window opened, so the options must keep their old values
        // until the save is done; updated earlier, they would hide the change.
        const QVariant held = row.Held ? row.Held() : QVariant();
        bool write = false;
        switch (row.Rule) {
        case TOptionRule::Always:
            write = true;
            break;
        case TOptionRule::AlwaysTrimmed:
            value = value.toString().trimmed();
            write = true;
            break;
        case TOptionRule::Changed:
            // Without a held value there is nothing to compare, so the row is written. Otherwise
            // both sides are compared in the row's type.
            write = !held.isValid() || (IsTextType(row.Type)               ? value.toString() != held.toString()
                                        : row.Type == TOptionType::Bool  ? value.toBool() != held.toBool()
                                        : row.Type == TOptionType::Float ? value.toDouble() != held.toDouble()
                                                                         : value.toInt() != held.toInt());
            break;
        case TOptionRule::ChangedTrimmed:
            value = value.toString().trimmed();
            write = !held.isValid() || value.toString() != held.toString().trimmed();
            break;
        case TOptionRule::ChangedRaw:
            // Compared before trimming: with "abc" held, typing "abc " counts as a change here but
            // not under ChangedTrimmed.
            write = !held.isValid() || value.toString() != held.toString();
            value = value.toString().trimmed();
            break;
        case TOptionRule::FillOnly:
            break;
        }
        if (!write)
            continue;
        // Converted after the rule has run, so the comparison above saw the control's text with
        // its line breaks.
        if (row.Type == TOptionType::Memo)
            value = MemoToStored(value.toString());
        if (row.Type == TOptionType::Scrambled) {
            // Compared plain above; the store keeps only the scrambled text. An
            // unchanged credential keeps its stored text as it stands.
            const QString plain = value.toString();
            const QString stored = Config.ReadString(row.Section, row.Key, QString());
            // An empty or missing key skips the decryption and gets a new scrambled text.
            if (!stored.isEmpty() && TEncryptStr::DecryptText(stored) == plain)
                continue;
            value = TEncryptStr::EncryptText(plain);
        }
        WriteOptionValue(Config, row.Section, row.Key, row.Type, value);
        // The result of WriteOptionValue is not used, so this lists the keys whose rule asked for
        // a write, even when the store already held the value.
        written << row.Section + QLatin1Char('/') + row.Key;
    }
    return written;
}
