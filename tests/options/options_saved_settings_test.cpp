// Loading and saving cannot drift apart: a settings file that holds a value
// other than the default for every key the window's save table writes is
// opened, every control shows the stored value (so the station options read
// each key the window writes), OK writes nothing that was not there, and the
// file comes out of a save unchanged byte for byte.
#include <QAbstractButton>
#include <QComboBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QSet>
#include <QSpinBox>

#include "core/uEncryptStr.h"
#include "options/OptionsSaveEngine.h"
#include "options/support/OptionsFixture.h"
#include "support/WindowDriver.h"

namespace {

using vyktest::LinesNotIn;
using vyktest::ReadFile;

// Keys whose control the window sets by a rule of its own whatever the file holds.
const QSet<QString> kRuleSet{
    QStringLiteral("Tab1/Active"),              // table 1 has no switch and stays in use
    // Switches this station cannot turn on: shown off and saved off.
    QStringLiteral("Params/KPO_En"),
    QStringLiteral("Camera/MultiplexedInput"),
    QStringLiteral("Params/Store"),
    QStringLiteral("Params/IsStoreAutoStates"),
    QStringLiteral("Params/StoreAutoStateIndex"),
    QStringLiteral("Params/IsStoreNoConfirm"),
    QStringLiteral("Params/DivPercent"),
    QStringLiteral("Params/Package"),
    QStringLiteral("Params/ReceiptPriceChange"),
    QStringLiteral("Params/ReceiptPriceEnabled"),
    QStringLiteral("Params/WorkWithSwitchBridges"),
    QStringLiteral("Receipt/BoxSumOnly"),
};

// A value of the row's type that no fresh station holds, fitted to its control.
QVariant OddValue(QWidget *control, TOptionType type, const QString &section)
{
    switch (type) {
    case TOptionType::Bool:
        return true;
    case TOptionType::Index:
        if (auto *c = qobject_cast<QComboBox *>(control))
            return c->count() > 1 ? c->count() - 1 : 0;
        return 1;
    case TOptionType::Integer:
        if (auto *s = qobject_cast<QSpinBox *>(control))
            return qBound(s->minimum(), 7, s->maximum()) == s->value() ? qBound(s->minimum(), 3, s->maximum())
                                                                          : qBound(s->minimum(), 7, s->maximum());
        return 7;
    case TOptionType::ComboText:
        if (auto *c = qobject_cast<QComboBox *>(control); c && !c->isEditable())
            return c->count() > 0 ? c->itemText(c->count() - 1) : QString();
        return QStringLiteral("/dev/tty") + section; // no two devices share a port
    case TOptionType::Memo:
        return QStringLiteral("A@vyk@B");
    case TOptionType::Scrambled:
    case TOptionType::String:
        return QStringLiteral("17");
    case TOptionType::Float:
        return QVariant();
    }
    return QVariant();
}

QString Stored(TOptionType type, const QVariant &v)
{
    switch (type) {
    case TOptionType::Bool:
        return v.toBool() ? QStringLiteral("1") : QStringLiteral("0");
    case TOptionType::Scrambled:
        return TEncryptStr::EncryptText(v.toString());
    default:
        return v.toString();
    }
}

TEST_F(OptionsWindow, EveryKeyTheWindowWritesIsReadBackAndAnUnchangedSaveLeavesTheFile)
{
    // The controls of a fresh station, to fit each value to its control.
    Open("[TabKln]\r\nName=KONTRAHENT\r\n[Tab1]\r\nName=TOWAR\r\n");
    QMap<QString, QMap<QString, QString>> sections;
    QMap<QString, std::pair<QString, TOptionType>> shown; // "Section/Key" -> control, type
    for (const TOptionRow &r : form->SaveTable()) {
        if (r.Key.isEmpty() || r.Control.isEmpty() || r.Rule == TOptionRule::FillOnly || r.When || r.Value ||
            !r.Held)
            continue;
        const QString id = r.Section + QLatin1Char('/') + r.Key;
        QWidget *w = FindOptionControl(form, r.Control);
        if (!w || sections[r.Section].contains(r.Key))
            continue;
        const QVariant v = OddValue(w, r.Type, r.Section);
        if (!v.isValid())
            continue;
        sections[r.Section][r.Key] = Stored(r.Type, v);
        shown[id] = {r.Control, r.Type};
    }
    // The tables need their names; the password prompt's keys are not the window's.
    sections[QStringLiteral("TabKln")][QStringLiteral("Name")] = QStringLiteral("KONTRAHENT");
    sections[QStringLiteral("Tab1")][QStringLiteral("Name")] = QStringLiteral("TOWAR");
    // The cameras in use are checked at OK: each IP camera has its address.
    for (int k = 1; k <= 12; ++k)
        sections[QStringLiteral("Video%1").arg(k)][QStringLiteral("URL")] = QStringLiteral("rtsp://127.0.0.1/%1").arg(k);
    QByteArray ini;
    for (auto s = sections.cbegin(); s != sections.cend(); ++s) {
        ini += "[" + s.key().toUtf8() + "]\r\n";
        for (auto k = s.value().cbegin(); k != s.value().cend(); ++k)
            ini += k.key().toUtf8() + "=" + k.value().toUtf8() + "\r\n";
    }
    ASSERT_GT(shown.size(), 150) << "the save table covers the pages";

    Open(ini);
    QStringList notShown;
    for (auto it = shown.cbegin(); it != shown.cend(); ++it) {
        if (kRuleSet.contains(it.key()))
            continue;
        QWidget *w = FindOptionControl(form, it.value().first);
        const QStringList parts = it.key().split(QLatin1Char('/'));
        const QString want = sections[parts[0]][parts[1]];
        const QVariant have = OptionControlValue(w, it.value().second);
        const QString haveStored = it.value().second == TOptionType::Scrambled
                                       ? TEncryptStr::EncryptText(have.toString())
                                       : Stored(it.value().second, have);
        if (haveStored != want && !(it.value().second == TOptionType::Memo && have.toString() == QStringLiteral("A\nB")))
            notShown << it.key() + QStringLiteral(" (") + want + QStringLiteral(" shown as ") + have.toString() +
                            QStringLiteral(")");
    }
    EXPECT_TRUE(notShown.isEmpty()) << "keys the station options do not read back: "
                                    << notShown.join(QStringLiteral("; ")).toStdString();

    // OK keeps every line of the file, then a second save leaves it byte for byte.
    // (The export folder "17" does not exist: saved all the same.)
    vyktest::TBoxAnswer boxes;
    form->AskQuestion = [](const QString &) { return true; };
    ASSERT_TRUE(PressOK()) << boxes.Texts.join(QStringLiteral(" | ")).toStdString();
    const QByteArray first = ReadFile(file);
    std::string lost;
    for (const QByteArray &line : ini.split('\n')) {
        const QByteArray l = line.trimmed();
        if (l.isEmpty() || l.startsWith('['))
            continue;
        const QString key = QString::fromUtf8(l.left(l.indexOf('=')));
        bool ruled = false;
        for (const QString &r : kRuleSet)
            ruled = ruled || r.endsWith(QLatin1Char('/') + key);
        if (!ruled && !first.contains(l + "\r\n"))
            lost += l.toStdString() + "; ";
    }
    EXPECT_EQ(lost, std::string()) << "lines the first save changed";
    Open();
    form->AskQuestion = [](const QString &) { return true; };
    ASSERT_TRUE(PressOK());
    EXPECT_EQ(ReadFile(file), first) << "new: " << LinesNotIn(first, ReadFile(file))
                                     << " gone: " << LinesNotIn(ReadFile(file), first);
}

} // namespace
