// Report templates: the catalogue and description files shared with the
// designer, and the settings window's template import, logos and invoice
// template choices.
#include <QComboBox>
#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTableView>
#include <QTemporaryDir>

#include "core/ModuleDataBase.h"
#include "core/support/TempDatabase.h"
#include "core/vykPlatform.h"
#include "core/vykResources.h"
#include "options/OptionsPageActions.h"
#include "options/support/OptionsFixture.h"
#include "printouts/engine/vykReport.h"
#include "printouts/engine/vykReportCatalogue.h"
#include "printouts/frmAdditionalTicket.h"
#include "weighing/station/modTicket.h"

using vykreport::ReadTemplateDescription;
using vykreport::TemplateDescriptionFile;
using vykreport::WriteTemplateDescription;

namespace {

// Creates missing folders and replaces an existing file. The file is closed on return, so the
// caller can read it back at once. A failed ASSERT leaves only this function, not the test that
// called it.
void Write(const QString &path, const QByteArray &bytes)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly)) << path.toStdString();
    f.write(bytes);
}

// A temporary folder with three templates in printer. A test writes a catalogue with Catalog(),
// opens it with Open() and looks at the list that results.
class Catalogue : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        // The catalogue only needs the template files to exist, so an empty object is content
        // enough.
        Write(dir.filePath("printer/one.vrt"), "{}");
        Write(dir.filePath("printer/two.vrt"), "{}");
        Write(dir.filePath("printer/ten.vrt"), "{}");
    }
    // Writes six entries out of order, of which 10, 2 and 1 can be listed: 3 names a file that
    // does not exist, 4 has no FILE, and the FILE of 5 holds an element instead of text. The
    // blanks around " Ten ", " two.vrt " and " 1 " have to be trimmed. A second call overwrites
    // the same reports.vyk.
    QString Catalog(const QByteArray &programName, const QByteArray &language = "<LANGUAGE> 2 </LANGUAGE>")
    {
        const QString file = dir.filePath("reports.vyk");
        Write(file, "<?xml version=\"1.0\"?>\n<CATALOGUE>\n  " + language + "\n  " + programName +
                        "\n  <REPORTS>\n"
                        "    <R><ID>10</ID><NAME> Ten </NAME><FILE>ten.vrt</FILE></R>\n"
                        "    <R><ID>2</ID><NAME>Two</NAME><FILE> two.vrt </FILE></R>\n"
                        "    <R><ID>3</ID><NAME>Gone</NAME><FILE>missing.vrt</FILE></R>\n"
                        "    <R><ID>4</ID><NAME>No file element</NAME></R>\n"
                        "    <R><ID>5</ID><NAME>Nested</NAME><FILE><X>one.vrt</X></FILE></R>\n"
                        "    <R><ID> 1 </ID><NAME>One</NAME><FILE>one.vrt</FILE></R>\n"
                        "  </REPORTS>\n</CATALOGUE>\n");
        return file;
    }
    // The folders are set after construction but before the first GetReportList, which builds the
    // list once and then keeps it; a folder changed later would come too late.
    std::unique_ptr<TReportsXml> Open(const QString &file)
    {
        auto x = std::make_unique<TReportsXml>(file);
        x->TemplateFolder = dir.filePath("printer");
        x->UserTemplateFolder = dir.filePath("printertpl") + QLatin1Char('/');
        return x;
    }
    QTemporaryDir dir;
};

TEST_F(Catalogue, EntriesSortedByNumberWithoutMissingOnes)
{
    auto x = Open(Catalog("<PROGRAM_NAME>Other</PROGRAM_NAME>"));
    ASSERT_TRUE(x->Opened()) << x->Error().toStdString();
    EXPECT_EQ(x->Language, 2);
    const auto &items = x->GetReportList();
    ASSERT_EQ(items.size(), 3u);
    // Sorted as numbers: as text, 10 would come before 2.
    EXPECT_EQ(items[0].Id, QStringLiteral("1"));
    EXPECT_EQ(items[1].Id, QStringLiteral("2"));
    EXPECT_EQ(items[2].Id, QStringLiteral("10"));
    EXPECT_EQ(items[2].Name, QStringLiteral("Ten"));
    EXPECT_EQ(items[1].FileName, dir.filePath("printer/two.vrt"));
    EXPECT_EQ(items[1].GetFileTitle(), QStringLiteral("two.vrt"));
    EXPECT_EQ(&x->GetReportList(), &items) << "built once";
}

TEST_F(Catalogue, UserTemplatesOnlyForTheProgramNameExactly)
{
    // Three user templates that differ in their description: a has a line of text, b has no .tinf
    // file at all, c has an empty one. Only a and c are listed, hence the 2 below.
    Write(dir.filePath("printertpl/a.vrt"), "{}");
    Write(dir.filePath("printertpl/a.tinf"), ToAnsi(QStringLiteral("Kwit żółty")) + "\r\nsecond line\r\n");
    Write(dir.filePath("printertpl/b.vrt"), "{}");
    Write(dir.filePath("printertpl/c.vrt"), "{}");
    Write(dir.filePath("printertpl/c.tinf"), "");
    struct Case
    {
        QByteArray Program;
        size_t Users;
    };
    // The name must match to the letter: small letters, a leading blank or a missing element all
    // leave the user templates out.
    for (const Case &c : std::vector<Case>{{"<PROGRAM_NAME>Vyk</PROGRAM_NAME>", 2},
                                           {"<PROGRAM_NAME>vyk</PROGRAM_NAME>", 0},
                                           {"<PROGRAM_NAME> Vyk</PROGRAM_NAME>", 0},
                                           {"", 0}}) {
        auto x = Open(Catalog(c.Program));
        const auto &items = x->GetReportList();
        ASSERT_EQ(items.size(), 3 + c.Users) << c.Program.constData();
        if (c.Users == 0)
            continue;
        // User templates follow the three catalogue entries, a at index 3 and c at index 4, and
        // carry no number.
        EXPECT_TRUE(items[3].Id.isEmpty());
        EXPECT_EQ(items[3].Name, QStringLiteral("Kwit żółty")) << "the first line, in the ANSI code page";
        EXPECT_EQ(items[3].FileName, dir.filePath("printertpl/a.vrt"));
        EXPECT_EQ(items[4].Name, QString()) << "an empty description gives an empty name";
    }
}

TEST_F(Catalogue, LanguageWrittenBackOnlyIntoAnExistingElement)
{
    {
        // The inner block destroys x before the file is opened again, so the second object can
        // know the language only from the file.
        auto x = Open(Catalog("<PROGRAM_NAME>Vyk</PROGRAM_NAME>"));
        x->SetLanguage(3);
    }
    auto again = Open(dir.filePath("reports.vyk"));
    EXPECT_EQ(again->Language, 3);
    // The rewritten file still lists its entries. The program name would allow user templates, but
    // this test has no printertpl folder, and that adds nothing.
    EXPECT_EQ(again->GetReportList().size(), 3u);

    // Without a LANGUAGE element the language reads as 1, and setting another one must leave the
    // file as it was, byte for byte.
    const QString file = Catalog("<PROGRAM_NAME>Vyk</PROGRAM_NAME>", "");
    const QByteArray before = vyktest::ReadFile(file);
    {
        auto x = Open(file);
        EXPECT_EQ(x->Language, 1);
        x->SetLanguage(3);
    }
    EXPECT_EQ(vyktest::ReadFile(file), before);
}

TEST_F(Catalogue, ABrokenCatalogueGivesAnEmptyList)
{
    // The elements are not closed, so parsing fails. The list may still be asked for and is empty.
    Write(dir.filePath("bad.vyk"), "<CATALOGUE><REPORTS>");
    auto x = Open(dir.filePath("bad.vyk"));
    EXPECT_FALSE(x->Opened());
    EXPECT_FALSE(x->Error().isEmpty());
    EXPECT_TRUE(x->GetReportList().empty());
}

TEST(TemplateDescriptions, WrittenAsOneAnsiLineAndReadBackByTheTicketList)
{
    QTemporaryDir dir;
    // The ticket list is read from the folder's templates, so the description needs its .vrt file
    // beside it.
    Write(dir.filePath("x.vrt"), "{}");
    ASSERT_TRUE(WriteTemplateDescription(TemplateDescriptionFile(dir.filePath("x.vrt")), QStringLiteral("Kwit łączony")));
    // Compared as bytes: in UTF-8 the Polish letters would take two bytes each and the comparison
    // would fail.
    EXPECT_EQ(vyktest::ReadFile(dir.filePath("x.tinf")), ToAnsi(QStringLiteral("Kwit łączony")) + "\r\n");
    const auto list = ListCustomTicketTemplates(dir.path());
    ASSERT_EQ(list.size(), 1u);
    EXPECT_EQ(list[0].Description, QStringLiteral("Kwit łączony"));
}

// ---------------------------------------------------------------------------

class TemplateActions : public OptionsWindow
{
protected:
    // Points the template and logo folders into the temporary folder and answers the dialogs from
    // the fields below, read at the moment of the call. TicketWithLogo=1 makes the logo switch
    // start ticked, which the logo test needs.
    TOptionsPageActions *OpenActions()
    {
        Open("[TabKln]\r\nName=KONTRAHENT\r\n[Tab1]\r\nName=TOWAR\r\n[Receipt]\r\nTicketWithLogo=1\r\n");
        TOptionsPageActions *a = form->PageActions;
        a->TemplateFolder = dir.filePath("printertpl");
        a->LogoFolder = dir.filePath("logofiles");
        a->Tell = [this](bool warning, const QString &text) { told << QString(warning ? "W: " : "I: ") + text; };
        a->Ask = [this](const QString &text) {
            asked << text;
            return answerAsk;
        };
        a->ChooseFile = [this](const QString &, const QString &, const QString &) { return chosen; };
        a->AskDescription = [this](QString &d) {
            ++described;
            // The text is handed over even when the answer is Cancel, so the import has to go by
            // the returned value and not by whether d was filled.
            d = description;
            return describe;
        };
        return a;
    }
    // What the page said and asked, the answers it will get, and how often a description was
    // wanted. A test changes the answers between calls.
    QStringList told, asked;
    QString chosen, description = QStringLiteral("Opis kwitu");
    bool answerAsk = true, describe = true;
    int described = 0;
};

TEST_F(TemplateActions, ImportAsksForADescriptionOnceAndTheReplaceQuestionAfter)
{
    TOptionsPageActions *a = OpenActions();
    QTemporaryDir src;
    Write(src.filePath("special.vrt"), "{\"name\":\"v1\"}");
    Write(src.filePath("upper.VRT"), "{}");

    // The extension is compared with its letter case: upper.VRT is passed over without a message,
    // a question or a copy.
    chosen = src.filePath("upper.VRT");
    a->AkcImportTicketExecute();
    EXPECT_TRUE(told.isEmpty() && asked.isEmpty() && described == 0) << "a wrong letter case does nothing";
    EXPECT_FALSE(QFile::exists(dir.filePath("printertpl/upper.VRT")));

    chosen = src.filePath("special.vrt");
    describe = false;
    a->AkcImportTicketExecute();
    EXPECT_EQ(described, 1);
    EXPECT_FALSE(QFile::exists(dir.filePath("printertpl/special.vrt"))) << "Cancel of the description stops";

    describe = true;
    a->AkcImportTicketExecute();
    // The whole list is compared, so the cancelled import before must not have reported anything.
    EXPECT_EQ(told, QStringList{QStringLiteral("I: ") + strtxtAddTicketTplFile});
    EXPECT_EQ(vyktest::ReadFile(dir.filePath("printertpl/special.vrt")), QByteArray("{\"name\":\"v1\"}"));
    EXPECT_EQ(vyktest::ReadFile(dir.filePath("printertpl/special.tinf")), ToAnsi(description) + "\r\n");

    // Again, now with its own description file beside it: only the replace question.
    Write(src.filePath("special.vrt"), "{\"name\":\"v2\"}");
    // A .tinf file beside the chosen template takes the place of the typed description and is
    // copied unchanged.
    Write(src.filePath("special.tinf"), "Nowy opis\r\n");
    told.clear();
    answerAsk = false;
    a->AkcImportTicketExecute();
    ASSERT_EQ(asked.size(), 1);
    EXPECT_TRUE(asked[0].contains(QStringLiteral("special.vrt")));
    EXPECT_EQ(vyktest::ReadFile(dir.filePath("printertpl/special.vrt")), QByteArray("{\"name\":\"v1\"}")) << "No keeps it";
    answerAsk = true;
    a->AkcImportTicketExecute();
    // Still 2, from the cancelled import and the first finished one: neither of the two later
    // imports asked.
    EXPECT_EQ(described, 2) << "no description asked when the file has one";
    EXPECT_EQ(vyktest::ReadFile(dir.filePath("printertpl/special.vrt")), QByteArray("{\"name\":\"v2\"}"));
    EXPECT_EQ(vyktest::ReadFile(dir.filePath("printertpl/special.tinf")), QByteArray("Nowy opis\r\n"));
}

TEST_F(TemplateActions, OneLogoPerEnterpriseSavedAtOnce)
{
    TOptionsPageActions *a = OpenActions();
    auto *company = Child<QComboBox>(QStringLiteral("CmbBoxLogoCmp"));
    auto *image = Child<QLabel>(QStringLiteral("ImageLogo"));
    auto *active = Child<QCheckBox>(QStringLiteral("ChBoxLogoActive"));
    ASSERT_TRUE(company && image && active);
    ASSERT_TRUE(active->isChecked());
    // The item's data is the enterprise number that ends the key: index 1 holds 2, so its logo is
    // saved under PathToLogoFile2.
    company->addItem(QStringLiteral("Firma 1"), 1);
    company->addItem(QStringLiteral("Firma 2"), 2);
    QTemporaryDir src;
    QImage picture(20, 10, QImage::Format_RGB32);
    picture.fill(Qt::red);
    ASSERT_TRUE(picture.save(src.filePath("logo.png")));
    Write(src.filePath("anim.gif"), "GIF89a");

    company->setCurrentIndex(1);
    chosen = src.filePath("anim.gif");
    a->AkcOpenLogoExecute();
    // A .gif must change neither the preview nor the settings.
    EXPECT_TRUE(image->pixmap().isNull()) << "a .gif does nothing";
    EXPECT_FALSE(Saved()->Elements().Find(QStringLiteral("Logo"), QStringLiteral("PathToLogoFile2")));

    chosen = src.filePath("logo.png");
    a->AkcOpenLogoExecute();
    EXPECT_FALSE(image->pixmap().isNull());
    const QString copy = dir.filePath("logofiles/logo.png");
    EXPECT_TRUE(QFile::exists(copy));
    EXPECT_EQ(Saved()->ReadString(QStringLiteral("Logo"), QStringLiteral("PathToLogoFile2"), QString()), copy)
        << "saved to the file at once";

    company->setCurrentIndex(0);
    // Looking at an enterprise without a logo must empty the preview left by the other one, and
    // must not write an empty key for it.
    a->ShowEnterpriseLogo();
    EXPECT_TRUE(image->pixmap().isNull()) << "enterprise 1 has none";
    EXPECT_FALSE(Saved()->Elements().Find(QStringLiteral("Logo"), QStringLiteral("PathToLogoFile1")))
        << "showing adds no key";
    // Showing "Ustawienia dodatkowe" shows the chosen enterprise's logo.
    company->setCurrentIndex(1);
    auto *more = Child<QTabWidget>(QStringLiteral("TabSheetTicket2"));
    QTabWidget *tabs = nullptr;
    // Climbs through the parents because a tab page sits in a container inside the QTabWidget, not
    // directly in it.
    for (QWidget *w = more->parentWidget(); w && !tabs; w = w->parentWidget())
        tabs = qobject_cast<QTabWidget *>(w);
    ASSERT_TRUE(tabs);
    // Another page is chosen first, since making the current page current again sends no signal.
    // With the label cleared as well, a picture afterwards can only come from the change of page.
    tabs->setCurrentIndex(0);
    image->clear();
    tabs->setCurrentWidget(more);
    EXPECT_FALSE(image->pixmap().isNull());

    // With the switch off, deleting clears what is shown but leaves the saved path; with it on,
    // the path is emptied as well.
    active->setChecked(false);
    a->AkcDelLogoExecute();
    EXPECT_TRUE(image->pixmap().isNull());
    EXPECT_EQ(Saved()->ReadString(QStringLiteral("Logo"), QStringLiteral("PathToLogoFile2"), QString()), copy)
        << "unticked: only the preview is emptied";
    active->setChecked(true);
    a->AkcDelLogoExecute();
    // The default "x" tells an emptied value from a missing key: an empty result means that the
    // key is there and holds nothing.
    EXPECT_EQ(Saved()->ReadString(QStringLiteral("Logo"), QStringLiteral("PathToLogoFile2"), QStringLiteral("x")),
              QString());
    EXPECT_TRUE(QFile::exists(copy)) << "the copy stays";
}

TEST_F(TemplateActions, InvoiceTemplateChoiceAndRemoval)
{
    TOptionsPageActions *a = OpenActions();
    // The plain invoice and the correction have controls of their own and must behave alike. The
    // edit's Tag records what was done: 1 after a choice, -1 after a confirmed removal.
    for (const bool correction : {false, true}) {
        auto *edit = Child<QLineEdit>(correction ? QStringLiteral("edtInvoiceCorCustom") : QStringLiteral("edtInvoiceCustom"));
        auto *del = Child<QPushButton>(correction ? QStringLiteral("actInvoiceCorCustomDel")
                                                  : QStringLiteral("actInvoiceCustomDel"));
        auto *add = Child<QPushButton>(correction ? QStringLiteral("actInvoiceCorCustomAdd")
                                                  : QStringLiteral("actInvoiceCustomAdd"));
        ASSERT_TRUE(edit && del && add);
        asked.clear();
        del->click();
        EXPECT_TRUE(asked.isEmpty()) << "empty: no question";
        // Deleting from an empty field must not be marked as a removal.
        EXPECT_FALSE(edit->property("Tag").isValid() && edit->property("Tag").toInt() == -1);
        // This file is not created in the test: choosing stores the path and does not need the
        // template to exist.
        chosen = dir.filePath("faktura.vrt");
        add->click();
        EXPECT_EQ(edit->text(), chosen);
        EXPECT_EQ(edit->property("Tag").toInt(), 1);
        answerAsk = false;
        del->click();
        EXPECT_EQ(edit->text(), chosen) << "No keeps it";
        answerAsk = true;
        del->click();
        // Two questions, the one answered No and the one answered Yes; the click on the empty
        // field added none.
        EXPECT_EQ(asked.size(), 2);
        EXPECT_TRUE(edit->text().isEmpty());
        EXPECT_EQ(edit->property("Tag").toInt(), -1);
        add->click();
        EXPECT_EQ(edit->property("Tag").toInt(), 1) << "a choice after a removal";
    }
}

} // namespace

namespace {

// The assignment list over a real station database.
class TicketAssignments : public TemplateActions
{
protected:
    void SetUp() override
    {
        // The database module is opened before a test calls OpenActions, so the window finds a
        // working connection when it lists the assignments.
        TemplateActions::SetUp();
        module = std::make_unique<TModuleDataBase>();
        module->ConnectionVykDB->Params = db.params();
        module->ConnectionVykDB->Open();
    }
    void TearDown() override
    {
        // The base class is taken down first and the module after it, so the database module
        // outlives that step.
        TemplateActions::TearDown();
        module.reset();
    }
    // Declared before module and so destroyed after it: the connection is gone before its database
    // is.
    vyktest::TempDatabase db;
    std::unique_ptr<TModuleDataBase> module;
};

TEST_F(TicketAssignments, TheListFollowsTheDatabaseAndDeleteAsksFirst)
{
    TOptionsPageActions *a = OpenActions();
    TModuleTicket tickets(nullptr, options.get());
    // Two assignments exist before the page is shown; the grid has to list them in the order they
    // were added.
    ASSERT_TRUE(tickets.AddTicket(0, 0, QStringLiteral("special.vrt"), QStringLiteral("Kwit specjalny"), false, -1));
    ASSERT_TRUE(tickets.AddTicket(0, 0, QStringLiteral("other.vrt"), QStringLiteral("Kwit drugi"), true, -1));
    form->ShowPage(opTicket);
    auto *grid = Child<QTableView>(QStringLiteral("DBGridTicket"));
    ASSERT_TRUE(grid);
    ASSERT_EQ(grid->model()->rowCount(), 2);
    EXPECT_EQ(grid->model()->index(0, 0).data().toString(), QStringLiteral("Kwit specjalny"));

    // "Dodaj": the list is read again after OK only.
    int windows = 0;
    // Adds a row on both calls but reports OK only for the first. After the second, the table
    // holds four rows while the grid still shows three.
    a->ExecAssignmentWindow = [&] {
        ++windows;
        tickets.AddTicket(0, 0, QStringLiteral("third.vrt"), QStringLiteral("Trzeci"), false, -1);
        return windows == 1;
    };
    Child<QPushButton>(QStringLiteral("ToolButton1"))->click();
    EXPECT_EQ(grid->model()->rowCount(), 3);
    Child<QPushButton>(QStringLiteral("ToolButton1"))->click();
    EXPECT_EQ(grid->model()->rowCount(), 3) << "Cancel leaves the list as shown";

    // "Usuń": No keeps it, Yes deletes the chosen row's assignment.
    grid->setCurrentIndex(grid->model()->index(1, 0));
    answerAsk = false;
    Child<QPushButton>(QStringLiteral("ToolButton2"))->click();
    // Four, not three: the row added behind the cancelled window is in the table although the grid
    // does not show it.
    EXPECT_EQ(db.scalar(QStringLiteral("select count(*) from KWITY")), QStringLiteral("4"));
    answerAsk = true;
    // The row is chosen again before the second try, so the check does not depend on whether the
    // refused one kept the selection.
    grid->setCurrentIndex(grid->model()->index(1, 0));
    Child<QPushButton>(QStringLiteral("ToolButton2"))->click();
    EXPECT_EQ(db.scalar(QStringLiteral("select count(*) from KWITY")), QStringLiteral("3"));
    // The count alone would not tell which row went. Row 1 of the grid is "Kwit drugi", and that
    // is the one that has to be missing.
    EXPECT_EQ(db.scalar(QStringLiteral("select count(*) from KWITY where OPIS_KWITU = 'Kwit drugi'")), QStringLiteral("0"));
    // The list was read again after the deletion: four rows less one give 3. Merely dropping the
    // row from the three shown would leave 2.
    ASSERT_EQ(grid->model()->rowCount(), 3);
}

} // namespace
