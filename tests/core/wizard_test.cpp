// The grid export wizard: columns, rows, CSV and spreadsheet files read back.
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QHeaderView>
#include <QLabel>
#include <QListWidget>
#include <QMessageBox>
#include <QProcess>
#include <QPushButton>
#include <QRadioButton>
#include <QStandardItemModel>
#include <QTimer>
#include <QTreeWidget>
#include <gtest/gtest.h>

#include "core/ModuleDispacher.h"
#include "core/frmRes.h"
#include "core/widgets/frmWizard.h"
#include "core/vykFieldRoles.h"
#include "core/vykResources.h"
#include "support/TestFolders.h"
#include "message_catcher.h"

namespace {

// The wizard with the save dialog answered by the test.
class TTestWizard : public TFormWizard
{
public:
    // Kept by the test (not deleted on close); Answer is what the save dialog gives.
    explicit TTestWizard(QAbstractItemModel *Model, const QString &SaveAnswer = QString())
        : TFormWizard(nullptr, Model)
    {
        // The tests keep the wizard as a local variable. Deleting it on close would free an object
        // that was not made with new, and the checks after closing would read a dead one.
        setAttribute(Qt::WA_DeleteOnClose, false);
        // Left empty, the answer acts as a cancelled save dialog.
        Answer = SaveAnswer;
    }
    QString Answer;
    // What the wizard passed to the last save dialog, kept so that a test can check the proposed
    // file type and folder.
    QString AskedFilter, AskedSuffix, AskedFolder;
    // Counts the calls: 0 proves that the wizard stopped before asking for a file, 1 that it got
    // that far.
    int Asked = 0;

protected:
    // Takes the place of the real dialog, which would wait for a user and block the test.
    QString AskSaveFileName(const QString &Filter, const QString &Suffix, const QString &Folder) override
    {
        ++Asked;
        AskedFilter = Filter;
        AskedSuffix = Suffix;
        AskedFolder = Folder;
        return Answer;
    }
};

// Called at the start of each test here, because the texts are shared by the whole program and one
// test switches the language. Language 1 is the Polish one the expected texts are written in.
void EnsureTexts()
{
    // Made once and kept for the tests that follow.
    if (!FormRes)
        FormRes = new TFormRes();
    EnsureModuleDispacher()->SetActiveLanguage(1);
}

// Weighings as a list window shows them: a text, a float mass, an integer, a
// date-time, a hidden id and a picture.
std::unique_ptr<QStandardItemModel> MakeWeighings()
{
    auto m = std::make_unique<QStandardItemModel>(3, 6);
    const char *names[] = {"NR_REJ", "NETTO", "ILOSC", "DATA", "ID", "ZDJECIE"};
    const char *labels[] = {"Nr rej.", "Netto", "Ilość", "Data", "Id", "Zdjęcie"};
    // Each column has two header values: the label for display and the field name under its own
    // role.
    for (int c = 0; c < 6; ++c) {
        m->setHeaderData(c, Qt::Horizontal, QString::fromUtf8(labels[c]));
        m->setHeaderData(c, Qt::Horizontal, QString::fromLatin1(names[c]), FieldNameRole);
    }
    // One column is hidden and one is binary, which leaves four of the six for the wizard to
    // offer.
    m->setHeaderData(4, Qt::Horizontal, false, FieldVisibleRole);
    m->setHeaderData(5, Qt::Horizontal, true, FieldBlobRole);
    // The second and third texts are hard cases for CSV: one has quotes and a comma, the other a
    // semicolon and a line break, so each tested separator also occurs inside a field.
    const QString plates[] = {QStringLiteral("WA 12345"), QStringLiteral("KR \"SZYBKI\", 7"),
                              QStringLiteral("PO;1\nLINIA")};
    // Halves and quarters are exact in a binary double, so the expected texts need no rounding.
    // The last one must come out as "-3", without decimals.
    const double masses[] = {12500.5, 0.25, -3.0};
    for (int r = 0; r < 3; ++r) {
        m->setData(m->index(r, 0), plates[r], Qt::EditRole);
        m->setData(m->index(r, 1), masses[r], Qt::EditRole);
        m->setData(m->index(r, 2), r + 1, Qt::EditRole);
        m->setData(m->index(r, 3), QDateTime(QDate(2024, 3, 1 + r), QTime(8, 30, 15)), Qt::EditRole);
        m->setData(m->index(r, 4), 100 + r, Qt::EditRole);
        m->setData(m->index(r, 5), QByteArray("\x89PNG"), Qt::EditRole);
    }
    return m;
}

// A file that cannot be opened reads as empty, so a test that needs to tell the two apart checks
// that the file exists first.
QByteArray ReadAll(const QString &path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// Runs the external unzip program, whose -p option writes the member to standard output. If the
// program is absent or the member is not found the result is empty, so a check that some text is
// missing means something only beside one that finds text.
QString Unzip(const QString &zip, const QString &member)
{
    QProcess p;
    p.start(QStringLiteral("unzip"), {QStringLiteral("-p"), zip, member});
    p.waitForFinished(10000);
    return QString::fromUtf8(p.readAllStandardOutput());
}

// The tick of a whole row sits in column 0 of its item.
void Tick(QTreeWidget *list, int row, bool on)
{
    list->topLevelItem(row)->setCheckState(0, on ? Qt::Checked : Qt::Unchecked);
}

} // namespace

TEST(FormWizard, OffersVisibleNonBinaryFieldsTicked)
{
    EnsureTexts();
    auto model = MakeWeighings();
    TTestWizard w(model.get());
    // isVisible is true only when the window itself is shown, so the visibility checks below need
    // this.
    w.show();
    ASSERT_EQ(w.LstView->count(), 4);
    EXPECT_EQ(w.LstView->item(0)->text(), QStringLiteral("Nr rej."));
    EXPECT_EQ(w.LstView->item(3)->text(), QStringLiteral("Data"));
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(w.LstView->item(i)->checkState(), Qt::Checked);
    EXPECT_EQ(w.windowTitle(), QStringLiteral("Eksport danych"));
    EXPECT_EQ(w.LblTitle->text(), QStringLiteral("Krok 1"));
    EXPECT_TRUE(w.chbAll->isVisible());
    EXPECT_TRUE(w.BtnNext->isVisible());
    EXPECT_FALSE(w.BtnBack->isVisible());
    // The wizard starts with CSV chosen; RBtn1 is the spreadsheet.
    EXPECT_TRUE(w.RBtn2->isChecked());
    EXPECT_EQ(w.CmbBoxSepar->currentIndex(), 0);

    // Unticking all columns with the box, then ticking them back.
    w.chbAll->click();
    EXPECT_EQ(w.LstView->item(2)->checkState(), Qt::Unchecked);
    w.chbAll->click();
    EXPECT_EQ(w.LstView->item(2)->checkState(), Qt::Checked);

    w.BtnNext->click();
    EXPECT_EQ(w.ActivePage(), TFormWizard::PageFormat);
    EXPECT_FALSE(w.chbAll->isVisible());
    EXPECT_EQ(w.LblSubtitle->text(), QStringLiteral("Wybierz format pliku oraz rodzaj eksportu"));

    // The wizard is already open here, so this checks that its texts change in place, and that the
    // step number (now 2) is kept.
    EnsureModuleDispacher()->SetActiveLanguage(2);
    EXPECT_EQ(w.windowTitle(), QStringLiteral("Data export"));
    EXPECT_EQ(w.LblTitle->text(), QStringLiteral("Step 2"));
    EXPECT_EQ(strtxtWizExportDone, QStringLiteral("Export is finished"));
    // Back to Polish, which also shows that the shared texts follow the language in both
    // directions.
    EnsureModuleDispacher()->SetActiveLanguage(1);
    EXPECT_EQ(strtxtWizExportDone, QStringLiteral("Eksport danych został zakończony"));
}

// The first field is hidden and the second binary, so no column can be offered, yet the pages can
// still be walked through to the end.
TEST(FormWizard, OnlyHiddenOrBinaryFieldsGiveEmptyPages)
{
    EnsureTexts();
    QStandardItemModel m(2, 2);
    m.setHeaderData(0, Qt::Horizontal, false, FieldVisibleRole);
    m.setHeaderData(1, Qt::Horizontal, true, FieldBlobRole);
    TTestWizard w(&m);
    EXPECT_EQ(w.LstView->count(), 0);
    w.NextPage();
    w.NextPage();
    EXPECT_EQ(w.ActivePage(), TFormWizard::PageExport);
    EXPECT_TRUE(w.ChosenFields.isEmpty());
    EXPECT_EQ(w.ListExp->topLevelItemCount(), 0);
    // Has to be in place before the finish call, as it takes the messages shown while it exists.
    TMessageCatcher catcher;
    w.JvPageEksportFinishButtonClick();
    EXPECT_EQ(catcher.Texts, QStringList{QStringLiteral("Brak danych do eksportu")});
    // The warning comes before the save dialog, so the user is not asked for a file that would
    // stay empty.
    EXPECT_EQ(w.Asked, 0);
}

TEST(FormWizard, RowTicksSurviveGoingBackUnlessColumnsChange)
{
    EnsureTexts();
    auto model = MakeWeighings();
    TTestWizard w(model.get());
    w.NextPage();
    w.NextPage();
    ASSERT_EQ(w.ListExp->topLevelItemCount(), 3);
    ASSERT_EQ(w.ListExp->columnCount(), 4);
    // Column 1 is Netto, shown with a decimal point.
    EXPECT_EQ(w.ListExp->topLevelItem(0)->text(1), QStringLiteral("12500.5"));
    Tick(w.ListExp, 1, false);

    // One step back and forward with the same columns keeps the list as it was, including the
    // unticked row.
    w.PreviousPage();
    w.NextPage();
    EXPECT_EQ(w.ListExp->topLevelItem(1)->checkState(0), Qt::Unchecked);

    w.PreviousPage();
    w.PreviousPage();
    // Removing one column makes the old list useless: it is rebuilt with three columns, and every
    // row is ticked again.
    w.LstView->item(2)->setCheckState(Qt::Unchecked);
    w.NextPage();
    w.NextPage();
    EXPECT_EQ(w.ListExp->columnCount(), 3);
    EXPECT_EQ(w.ListExp->topLevelItem(1)->checkState(0), Qt::Checked);
    EXPECT_TRUE(w.chbAll->isChecked());
}

TEST(FormWizard, NoTickedRowWarnsAndWritesNothing)
{
    vyktest::TempStation station;
    EnsureTexts();
    auto model = MakeWeighings();
    TTestWizard w(model.get(), station.path(QStringLiteral("none.csv")));
    w.NextPage();
    w.NextPage();
    w.show();
    // The same box serves two pages: on the first it ticks columns, on the export page it ticks
    // rows.
    w.chbAll->click(); // untick every row
    EXPECT_EQ(w.ListExp->topLevelItem(2)->checkState(0), Qt::Unchecked);
    TMessageCatcher catcher;
    w.BtnFinish->click();
    EXPECT_EQ(catcher.Texts, QStringList{QStringLiteral("Brak danych do eksportu")});
    EXPECT_EQ(w.Asked, 0);
    EXPECT_FALSE(QFile::exists(w.Answer));
    EXPECT_EQ(w.ActivePage(), TFormWizard::PageExport);
}

namespace {

// The row of the separator combo and the character expected in the file. The name becomes part of
// the test's name.
struct TCsvCase
{
    const char *name;
    int separatorIndex;
    QChar separator;
};

class FormWizardCsv : public ::testing::TestWithParam<TCsvCase>
{
};

} // namespace

TEST_P(FormWizardCsv, QuotesEveryFieldAndKeepsTheRegionalFormat)
{
    const TCsvCase &c = GetParam();
    vyktest::TempStation station;
    EnsureTexts();
    // The decimal separator is set to the comma on purpose: the file must still hold "0.25", and
    // the setting must be a comma again afterwards.
    FormatSettings().DecimalSeparator = QLatin1Char(',');
    auto model = MakeWeighings();
    TTestWizard w(model.get(), station.path(QStringLiteral("eksport"))); // no extension: the wizard adds it
    w.LstView->item(2)->setCheckState(Qt::Unchecked);   // Nr rej., Netto, Data
    w.NextPage();
    w.CmbBoxSepar->setCurrentIndex(c.separatorIndex);
    w.NextPage();
    // Leaves rows 2 and 3, the ones with the awkward texts, so the expected file starts with the
    // KR plate.
    Tick(w.ListExp, 0, false);
    w.show();
    TMessageCatcher catcher;
    w.BtnFinish->click();
    EXPECT_TRUE(catcher.Texts.isEmpty()) << catcher.Texts.join('|').toStdString();
    EXPECT_EQ(w.AskedSuffix, QStringLiteral("csv"));
    EXPECT_TRUE(w.AskedFilter.contains(QStringLiteral("*.csv")));
    // Answer is only the test's own copy of the path, so the added extension has to be repeated
    // here.
    const QString file = w.Answer + QStringLiteral(".csv");
    ASSERT_TRUE(QFile::exists(file));
    const QString s(c.separator);
    // Every value is quoted, numbers and dates too. A quote inside a field is doubled, so KR
    // "SZYBKI", 7 becomes "KR ""SZYBKI"", 7". The line break inside the last plate stays a single
    // LF, while each record ends with CR LF.
    const QString expected = QStringLiteral("\"Nr rej.\"") + s + QStringLiteral("\"Netto\"") + s
                             + QStringLiteral("\"Data\"\r\n") + QStringLiteral("\"KR \"\"SZYBKI\"\", 7\"") + s
                             + QStringLiteral("\"0.25\"") + s + QStringLiteral("\"2024-03-02 08:30:15\"\r\n")
                             + QStringLiteral("\"PO;1\nLINIA\"") + s + QStringLiteral("\"-3\"") + s
                             + QStringLiteral("\"2024-03-03 08:30:15\"\r\n");
    EXPECT_EQ(FromAnsi(ReadAll(file)), expected);
    // The program's decimal separator is what it was.
    EXPECT_EQ(FormatSettings().DecimalSeparator, QLatin1Char(','));
    // Finished: the finish page with the close caption.
    EXPECT_EQ(w.ActivePage(), TFormWizard::PageFinish);
    EXPECT_EQ(w.LblFinish->text(), QStringLiteral("Eksport danych został zakończony"));
    // And where the file went.
    EXPECT_EQ(w.LblFinishFile->text(), QDir::toNativeSeparators(file));
    // isVisibleTo asks whether the label would show with its window.
    EXPECT_TRUE(w.LblFinishFile->isVisibleTo(&w));
    EXPECT_EQ(w.BtnCancel->text(), QStringLiteral("&Zamknij"));
    EXPECT_FALSE(w.BtnNext->isVisible());
    EXPECT_TRUE(w.BtnCancel->isVisible());
}

// The last argument names each case in the test report. Google Test needs these names to be unique
// and made of letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P(Separators, FormWizardCsv,
                         ::testing::Values(TCsvCase{"Comma", 0, QLatin1Char(',')},
                                           TCsvCase{"Semicolon", 1, QLatin1Char(';')}),
                         [](const auto &info) { return std::string(info.param.name); });

TEST(FormWizard, CsvIsWrittenInTheWindowsCodePage)
{
    vyktest::TempStation station;
    EnsureTexts();
    // No visibility or binary role is set here, which shows that a plain column is offered by
    // default.
    QStandardItemModel m(1, 1);
    m.setHeaderData(0, Qt::Horizontal, QStringLiteral("Żwir"));
    m.setData(m.index(0, 0), QStringLiteral("łódź"));
    TTestWizard w(&m, station.path(QStringLiteral("pl.csv")));
    w.NextPage();
    w.NextPage();
    w.JvPageEksportFinishButtonClick();
    // The raw bytes are compared without decoding, so the encoding itself is tested, in the header
    // as well as in the data.
    EXPECT_EQ(ReadAll(w.Answer), ToAnsi(QStringLiteral("\"Żwir\"\r\n\"łódź\"\r\n")));
}

TEST(FormWizard, SpreadsheetHoldsHeaderTickedRowsAndNumbers)
{
    vyktest::TempStation station;
    EnsureTexts();
    auto model = MakeWeighings();
    TTestWizard w(model.get(), station.path(QStringLiteral("wazenia.xlsx")));
    w.NextPage();
    // Chosen on the format page, before moving on to the rows.
    w.RBtn1->setChecked(true);
    w.NextPage();
    Tick(w.ListExp, 1, false);
    TMessageCatcher catcher;
    w.JvPageEksportFinishButtonClick();
    EXPECT_TRUE(catcher.Texts.isEmpty()) << catcher.Texts.join('|').toStdString();
    EXPECT_EQ(w.AskedSuffix, QStringLiteral("xlsx"));
    EXPECT_TRUE(w.AskedFilter.contains(QStringLiteral("(*.xlsx)"))) << w.AskedFilter.toStdString();
    // The dialog is to start in the user's documents folder.
    EXPECT_EQ(w.AskedFolder, GetSpecialFolder(CSIDL_PERSONAL));
    ASSERT_TRUE(QFile::exists(w.Answer));
    // An .xlsx file is a ZIP archive, and those begin with these two letters.
    EXPECT_EQ(ReadAll(w.Answer).left(2), QByteArray("PK"));

    // Texts are looked for in the workbook's shared string table, numbers in the sheet itself.
    const QString strings = Unzip(w.Answer, QStringLiteral("xl/sharedStrings.xml"));
    const QString sheet = Unzip(w.Answer, QStringLiteral("xl/worksheets/sheet1.xml"));
    const QString book = Unzip(w.Answer, QStringLiteral("xl/workbook.xml"));
    for (const char *t : {"Nr rej.", "Netto", "Ilość", "Data", "WA 12345", "PO;1\nLINIA"})
        EXPECT_TRUE(strings.contains(QString::fromUtf8(t))) << t;
    EXPECT_FALSE(strings.contains(QStringLiteral("SZYBKI"))); // the unticked row
    EXPECT_FALSE(strings.contains(QStringLiteral("Zdjęcie")));
    // A number standing directly in the cell's value shows it was stored as a number: a shared
    // text would leave only its index there.
    EXPECT_TRUE(sheet.contains(QStringLiteral("<v>12500.5</v>")));
    EXPECT_TRUE(sheet.contains(QStringLiteral("<v>-3</v>")));
    // 0.25 is the mass of the unticked row.
    EXPECT_FALSE(sheet.contains(QStringLiteral("<v>0.25</v>")));
    EXPECT_TRUE(sheet.contains(QStringLiteral("width=\"30.7")) || sheet.contains(QStringLiteral("width=\"30")));
    // The header and two ticked rows fill rows 1 to 3. A fourth row would mean that the unticked
    // one was written or left a gap.
    EXPECT_TRUE(sheet.contains(QStringLiteral("<row r=\"3\"")));
    EXPECT_FALSE(sheet.contains(QStringLiteral("<row r=\"4\"")));
    // The sheet is named after the file, extension included.
    EXPECT_TRUE(book.contains(QStringLiteral("name=\"wazenia.xlsx\""))) << book.toStdString();
    // No temporary file is left beside the result.
    EXPECT_EQ(QDir(station.root()).entryList(QDir::Files | QDir::Hidden).filter(QStringLiteral(".vyk_export")).size(), 0);
}

TEST(FormWizard, UnwritableLocationIsReportedAndNotFinished)
{
    vyktest::TempStation station;
    EnsureTexts();
    auto model = MakeWeighings();
    // The target folder does not exist, so writing fails for both formats, and both must report it
    // in the same way.
    for (bool spreadsheet : {false, true}) {
        TTestWizard w(model.get(),
                      station.path(QStringLiteral("missing/folder/out.") + (spreadsheet ? "xlsx" : "csv")));
        w.NextPage();
        w.RBtn1->setChecked(spreadsheet);
        w.NextPage();
        TMessageCatcher catcher;
        w.JvPageEksportFinishButtonClick();
        // Must hold before Texts[0] is read, and shows that the failure is reported once, not
        // twice.
        ASSERT_EQ(catcher.Texts.size(), 1);
        EXPECT_TRUE(catcher.Texts[0].startsWith(QStringLiteral("Plik nie został zapisany")));
        EXPECT_EQ(w.ActivePage(), TFormWizard::PageExport);
        // The wizard stays on the export page with the button enabled, so the user can try another
        // place.
        EXPECT_TRUE(w.BtnFinish->isEnabled());
    }
}

// The wizard gets an empty answer. Rows are ticked, so the dialog is reached and Asked is 1,
// unlike in the tests with nothing to export.
TEST(FormWizard, CancelledSaveDialogDoesNothing)
{
    EnsureTexts();
    auto model = MakeWeighings();
    TTestWizard w(model.get());
    w.NextPage();
    w.NextPage();
    w.JvPageEksportFinishButtonClick();
    EXPECT_EQ(w.Asked, 1);
    EXPECT_EQ(w.ActivePage(), TFormWizard::PageExport);
}
