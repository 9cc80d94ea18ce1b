// The save's progress, the folder buttons, and the settings of the invoice, ERP,
// light-state database and cash slip pages going to the file and back.
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QLineEdit>
#include <QProgressBar>
#include <QRadioButton>
#include <QSpinBox>
#include <QToolButton>

#include "core/uEncryptStr.h"
#include "devices/TrfLgtDbSettings.h"
#include "options/OptionsModuleKeys.h"
#include "options/OptionsPageActions.h"
#include "options/support/OptionsFixture.h"

namespace {

// A short station text that names only the TabKln and Tab1 tables. Settings it does not mention
// take their defaults when the window opens.
const QByteArray kStation = "[TabKln]\r\nName=KONTRAHENT\r\n[Tab1]\r\nName=TOWAR\r\n";

using ModulePages = OptionsWindow;

TEST_F(ModulePages, TheSaveProgressAdvancesStepByStepAndEndsAtAHundred)
{
    Open(kStation);
    QList<int> positions;
    // Connected after Open, so the list holds only the positions that the save itself reports.
    QObject::connect(form->ProgressBar, &QProgressBar::valueChanged, [&](int v) { positions << v; });
    ASSERT_TRUE(PressOK());
    // Must stop the test on an empty list, because first() and last() below may not be called on
    // one.
    ASSERT_FALSE(positions.isEmpty());
    EXPECT_GE(positions.size(), 10) << "one position per step, not one jump";
    for (int i = 1; i < positions.size(); ++i)
        EXPECT_GE(positions[i], positions[i - 1]) << i;
    EXPECT_EQ(positions.last(), 100);
    // Together with the check of the last position this rules out a bar that reaches 100 early,
    // falls back and reaches it again. A run such as 5, 50, 100 would pass here but fail the
    // minimum of ten positions.
    EXPECT_EQ(positions.count(100), 1) << "100 only at the end";
    EXPECT_LT(positions.first(), 10);
}

TEST_F(ModulePages, FolderButtonsRefuseAFolderThatDoesNotExist)
{
    Open(kStation);
    TOptionsPageActions *a = form->PageActions;
    QStringList told;
    // Tell and ChooseFolder are replaced, so no message box or folder dialog opens. The prefix
    // keeps a warning apart from a plain message with the same text.
    a->Tell = [&](bool warning, const QString &text) { told << QString(warning ? "W: " : "I: ") + text; };
    QString chosen;
    // chosen is captured by reference, so each assignment in the loop decides what the next call
    // returns. An empty text is how a cancelled dialog looks to the caller.
    a->ChooseFolder = [&](const QString &, const QString &) { return chosen; };
    // Each edit is paired with its button by name: the button is called like the edit with
    // "Button" added.
    for (const QString &name : TOptionsPageActions::FolderEditNames()) {
        auto *edit = form->findChild<QLineEdit *>(name);
        auto *button = form->findChild<QToolButton *>(name + QStringLiteral("Button"));
        ASSERT_TRUE(edit && button) << name.toStdString();
        // A marker that must survive the refusal. It shows that the folder is checked before the
        // edit is written, not written and then cleared.
        edit->setText(QStringLiteral("/kept"));
        told.clear();
        chosen = dir.filePath(QStringLiteral("no-such-folder"));
        a->ChooseFolderFor(edit);
        EXPECT_EQ(edit->text(), QStringLiteral("/kept")) << name.toStdString();
        EXPECT_EQ(told, QStringList{QStringLiteral("W: ") + a->Text("FolderRefused")}) << name.toStdString();
        told.clear();
        chosen = dir.path();
        a->ChooseFolderFor(edit);
        EXPECT_EQ(edit->text(), dir.path()) << name.toStdString();
        EXPECT_TRUE(told.isEmpty());
        chosen.clear(); // the dialog cancelled
        a->ChooseFolderFor(edit);
        EXPECT_EQ(edit->text(), dir.path());
        // The button goes with its edit.
        edit->setEnabled(false);
        EXPECT_FALSE(button->isEnabled()) << name.toStdString();
        edit->setEnabled(true);
        EXPECT_TRUE(button->isEnabled()) << name.toStdString();
    }
}

TEST_F(ModulePages, EveryModuleSettingHasItsControlAndItsRow)
{
    Open(kStation);
    for (const QString &name : ModuleSettingControls()) {
        EXPECT_NE(FindOptionControl(form, name), nullptr) << name.toStdString();
        // A control needs exactly one row with a key. With none its value would not be saved, and
        // with two it would be tied to two settings. Rows with an empty key are not counted.
        int rows = 0;
        for (const TOptionRow &row : form->SaveTable())
            rows += row.Control == name && !row.Key.isEmpty() ? 1 : 0;
        EXPECT_EQ(rows, 1) << name.toStdString();
    }
}

TEST_F(ModulePages, LightDatabaseInvoiceAndErpSettingsAreSavedAndShownAgain)
{
    Open(kStation);
    // The first OK turns the short station text into the file as the window writes it. The values
    // below are then set in a window opened on that saved file.
    ASSERT_TRUE(PressOK());
    Open();
    Child<QCheckBox>(QStringLiteral("chbTrLgtActive"))->setChecked(true);
    Child<QLineEdit>(QStringLiteral("edtTrLgtSrv"))->setText(QStringLiteral("127.0.0.1:3307"));
    Child<QLineEdit>(QStringLiteral("edtTrLgtDB"))->setText(QStringLiteral("gates"));
    Child<QLineEdit>(QStringLiteral("edtTrLgtUser"))->setText(QStringLiteral("gateuser"));
    Child<QLineEdit>(QStringLiteral("edtTrLgtPassw"))->setText(QStringLiteral("gate-pw"));
    Child<QLineEdit>(QStringLiteral("edtTrLgtTable"))->setText(QStringLiteral("LIGHTS"));
    Child<QComboBox>(QStringLiteral("cmbTrLgtType"))->setCurrentIndex(2);
    Child<QSpinBox>(QStringLiteral("seTrLgtTareTolerance"))->setValue(40);
    Child<QLineEdit>(QStringLiteral("edtInvoiceFooter1"))->setText(QStringLiteral("Dziękujemy"));
    Child<QComboBox>(QStringLiteral("cmbInvoiceFormat"))->setCurrentIndex(1);
    Child<QLineEdit>(QStringLiteral("edtAxaptaPass"))->setText(QStringLiteral("erp-pw"));
    ASSERT_TRUE(PressOK());

    const QByteArray text = vyktest::ReadFile(file);
    // The file is searched for the plain texts typed above. The user name is checked in the same
    // way, so it is scrambled as well as the two passwords.
    EXPECT_FALSE(text.contains("gate-pw")) << "passwords are stored scrambled";
    EXPECT_FALSE(text.contains("erp-pw"));
    EXPECT_FALSE(text.contains("gateuser"));
    // The light-state publisher reads what the window wrote.
    auto saved = Saved();
    TTrfLgtDbSettings light;
    // Reading through the settings class checks that section, key names and scrambling agree on
    // both sides. The combo index 2, for example, must arrive as Mode 2.
    light.LoadFromConfig(*saved);
    EXPECT_TRUE(light.Active);
    EXPECT_EQ(light.Server, QStringLiteral("127.0.0.1:3307"));
    EXPECT_EQ(light.Database, QStringLiteral("gates"));
    EXPECT_EQ(light.UserName, QStringLiteral("gateuser"));
    EXPECT_EQ(light.Password, QStringLiteral("gate-pw"));
    EXPECT_EQ(light.TableName, QStringLiteral("LIGHTS"));
    EXPECT_EQ(light.Mode, 2);
    EXPECT_EQ(TEncryptStr::DecryptText(saved->ReadString(QStringLiteral("Axapta"), QStringLiteral("Pass"), QString())),
              QStringLiteral("erp-pw"));

    // Opened again, the window shows them, and an unchanged OK keeps the file.
    Open();
    EXPECT_TRUE(Child<QCheckBox>(QStringLiteral("chbTrLgtActive"))->isChecked());
    EXPECT_EQ(Child<QLineEdit>(QStringLiteral("edtTrLgtPassw"))->text(), QStringLiteral("gate-pw"));
    EXPECT_EQ(Child<QSpinBox>(QStringLiteral("seTrLgtTareTolerance"))->value(), 40);
    EXPECT_EQ(Child<QComboBox>(QStringLiteral("cmbTrLgtType"))->currentIndex(), 2);
    EXPECT_EQ(Child<QLineEdit>(QStringLiteral("edtInvoiceFooter1"))->text(), QStringLiteral("Dziękujemy"));
    EXPECT_EQ(Child<QComboBox>(QStringLiteral("cmbInvoiceFormat"))->currentIndex(), 1);
    EXPECT_EQ(Child<QLineEdit>(QStringLiteral("edtAxaptaPass"))->text(), QStringLiteral("erp-pw"));
    // The content is taken just before the second OK, so a value that changes its form between
    // reading and writing would show up as a difference.
    const QByteArray before = vyktest::ReadFile(file);
    ASSERT_TRUE(PressOK());
    EXPECT_EQ(vyktest::ReadFile(file), before) << vyktest::LinesNotIn(before, vyktest::ReadFile(file));
}

TEST_F(ModulePages, CashSlipPrintModeIsSavedAndShownAgain)
{
    Open(kStation);
    ASSERT_TRUE(PressOK());
    Open();
    EXPECT_TRUE(Child<QRadioButton>(QStringLiteral("rbKpGraphicMode"))->isChecked());
    // A new station shows the date with the time on its slips.
    EXPECT_TRUE(Child<QCheckBox>(QStringLiteral("chbKpDayWithHour"))->isChecked());
    // The two modes exclude each other, so checking one radio button clears the other, and one
    // stored flag, GraphicMode, is enough for both.
    Child<QRadioButton>(QStringLiteral("rbKpMatrixMode"))->setChecked(true);
    ASSERT_TRUE(PressOK());
    // The default is the opposite of the expected value, so a missing key would fail the test. The
    // check at the end turns the default round for the same reason.
    EXPECT_FALSE(Saved()->ReadBool(QStringLiteral("Kp"), QStringLiteral("GraphicMode"), true));
    Open();
    EXPECT_TRUE(Child<QRadioButton>(QStringLiteral("rbKpMatrixMode"))->isChecked());
    Child<QRadioButton>(QStringLiteral("rbKpGraphicMode"))->setChecked(true);
    ASSERT_TRUE(PressOK());
    EXPECT_TRUE(Saved()->ReadBool(QStringLiteral("Kp"), QStringLiteral("GraphicMode"), false));
}

} // namespace
