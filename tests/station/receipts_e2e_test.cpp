// The receipts of the assembled station: a stored weighing prints with the custom
// ticket this workstation assigned to its product, customer and weighing type (the
// most particular assignment, one made for its kind of weighing), and its receipt
// carries the weighing type's description, the customer's e-mail address and the
// extra values of the entries it chose. The weighing list's "Utwórz PDF" tells a
// receipt whose file could not be made and a station without a PDF folder.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QPointer>
#include <QTableView>
#include <QTemporaryDir>

#include "core/vykResources.h"
#include "core/vykUtils.h"
#include "printouts/cManagerReceipt.h"
#include "shell/frmMainVyk.h"
#include "shell/vykWeightClasses.h"
#include "station/support/AssembledStation.h"
#include "support/TestFolders.h"
#include "support/WindowDriver.h"
#include "weighing/record/WeighingItem.h"
#include "weighlist/WeighListHooks.h"
#include "weighlist/frmWeighList.h"
#include "weighlist/modWeighList.h"

using vyktest::AssembledStation;

namespace {

class StationReceipts : public ::testing::Test
{
protected:
    void SetUp() override { start(); }
    // The station with more whole sections of settings.
    void start(const QByteArray &sections = {})
    {
        station = std::make_unique<AssembledStation>();
        station->WriteConfig(sections);
        ASSERT_TRUE(station->Start()) << station->Messages.join(QLatin1Char('|')).toStdString();
        station->CollectMessages();
        station->CollectReportOutput();
        o = station->Main().GetStationOptions();
        o->PdfFolder = pdfs.path();
        PrinterTemplateFolderOverride = QStringLiteral(VYK_SOURCE_DIR "/printouts/printer");
        // The custom templates of the workstation: copies of the standard receipt.
        const QString folder = CustomTemplateFolder();
        ASSERT_TRUE(QDir().mkpath(folder));
        for (const char *name : {"station", "wheat", "wheat_acme", "acme", "issue", "multi", "other"})
            QFile::copy(QStringLiteral(VYK_SOURCE_DIR "/printouts/printer/receipt_graphic.vrt"),
                        JoinPath(folder, QString::fromLatin1(name) + QStringLiteral(".vrt")));
        AssembledStation::Exec(QStringLiteral("insert into KLIENCI (ID, KOD, NAZWA_FIRMY, EMAIL) values "
                                              "(7001, 'ACM', 'ŚWIT ACME', 'biuro@acme.pl')"));
        AssembledStation::Exec(QStringLiteral("insert into KLIENCI (ID, KOD, NAZWA_FIRMY) values (7002, 'BET', 'BETA')"));
        AssembledStation::Exec(QStringLiteral("insert into TAB_1 (ID, KOD, WARTOSC) values (7101, 'PSZ', 'PSZENICA')"));
        AssembledStation::Exec(QStringLiteral("insert into TAB_1 (ID, KOD, WARTOSC) values (7102, 'OWS', 'OWIES')"));
        AssembledStation::Exec(QStringLiteral("insert into TAB_3 (ID, KOD, WARTOSC, WARTOSC_2, WARTOSC_3) values "
                                              "(7201, 'S2', 'SILOS 2', 'HALA B', 'RZĄD 4')"));
        const QString ws = o->CompStationName;
        // (id, template, workstation, product, customer, weighing type, multiple)
        const struct
        {
            int Id;
            const char *File;
            QString Station;
            const char *Product, *Customer, *Type;
            int Multi;
        } rows[] = {{1, "station.fr3", ws, "NULL", "NULL", "NULL", 0},
                    {2, "wheat.fr3", ws, "7101", "NULL", "NULL", 0},
                    {3, "wheat_acme.fr3", ws, "7101", "7001", "NULL", 0},
                    {4, "acme.fr3", ws, "NULL", "7001", "NULL", 0},
                    {5, "issue.fr3", ws, "NULL", "NULL", "1", 0},
                    {6, "multi.fr3", ws, "NULL", "NULL", "NULL", 1},
                    {7, "other.fr3", QStringLiteral("INNE-STANOWISKO"), "7102", "7002", "NULL", 0}};
        for (const auto &r : rows)
            AssembledStation::Exec(QStringLiteral("insert into KWITY (ID, NAZWA_KWITU, STANOWISKO_KOMP, ID_PRODUKTU, "
                                                  "ID_KLIENT, ID_TYP_WAZENIA, TYP_KWITU, OPIS_KWITU) values "
                                                  "(%1, '%2', '%3', %4, %5, %6, %7, 'opis')")
                                       .arg(r.Id)
                                       .arg(QString::fromLatin1(r.File), r.Station, QString::fromLatin1(r.Product),
                                            QString::fromLatin1(r.Customer), QString::fromLatin1(r.Type))
                                       .arg(r.Multi));
    }
    void TearDown() override
    {
        PrinterTemplateFolderOverride.clear();
        station.reset();
    }
    // A first (or a single) weighing stored as the weighing window stores it.
    int store(int product, int customer, int type, bool single = false)
    {
        TWeighingItem w(o);
        w.Reset(true);
        w.Parts[0]->InitTitlesFromOptions(*o);
        w.Parts[0]->CustomerId = customer;
        w.Parts[0]->CustomerName =
            AssembledStation::Scalar(QStringLiteral("select NAZWA_FIRMY from KLIENCI where ID = %1").arg(customer));
        w.Parts[0]->Tab(1).TabId = product;
        w.Parts[0]->Tab(3).TabId = 7201;
        const int id = station->StoreWeighing(w, QStringLiteral("WA 7000"), 24000, single ? TDecimal(9000) : TDecimal(), type);
        EXPECT_GT(id, 0) << station->Messages.join(QLatin1Char('|')).toStdString();
        return id;
    }
    // The template the weighing list's "Utwórz PDF" printed the weighing with.
    QString printedWith(int id)
    {
        TWeighListReceiptCall call;
        call.WeighingId = id;
        call.Print = false;
        call.SavePdf = true;
        EXPECT_TRUE(WeighListReceiptPrinter()(o, call));
        return QFileInfo(TManagerReceipt::GetInstance(o)->LastTemplate).completeBaseName();
    }

    std::unique_ptr<AssembledStation> station;
    TWeightOpt *o = nullptr;
    QTemporaryDir pdfs;
};

TEST_F(StationReceipts, EachWeighingPrintsWithTheTemplateAssignedToIt)
{
    const struct
    {
        int Product, Customer, Type;
        bool Multiple;
        const char *Template;
    } cases[] = {
        {7101, 7001, 0, false, "wheat_acme"}, // product and customer before product alone
        {7101, 7002, 0, false, "wheat"},      // product before customer
        {7102, 7001, 0, false, "acme"},       // customer before weighing type
        {7102, 7002, 1, false, "issue"},      // the issue type's own
        {7102, 7002, 0, false, "station"},    // the workstation's for everything else
        {7101, 7001, 0, true, "multi"},       // a multiple weighing: the one made for it first
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.Template);
        const int id = store(c.Product, c.Customer, c.Type);
        ASSERT_GT(id, 0);
        if (c.Multiple)
            AssembledStation::Exec(
                QStringLiteral("update WAZENIA set WAZENIE_WIELOKROTNE = 1, ID_GLOWNEGO_WAZENIA = %1 where ID = %1").arg(id));
        EXPECT_EQ(printedWith(id), QString::fromLatin1(c.Template));
    }
    // Without any assignment that fits, the standard receipt.
    AssembledStation::Exec(QStringLiteral("delete from KWITY where ID = 1"));
    EXPECT_EQ(printedWith(store(7102, 7002, 0)), QStringLiteral("receipt_graphic"));
}

TEST_F(StationReceipts, TheReceiptCarriesTheTypeTheAddressAndTheEntriesValues)
{
    const int id = store(7101, 7001, 1);
    printedWith(id);
    const TReceiptData &d = TManagerReceipt::GetInstance(o)->ReceiptData;
    EXPECT_EQ(d.ReceiptTypeDescription,
              AssembledStation::Scalar(QStringLiteral("select OPIS from TYPY_WAZEN where ID = 1")));
    EXPECT_EQ(d.CustomerEmail, QStringLiteral("biuro@acme.pl"));
    ASSERT_EQ(d.Tables.size(), 10u);
    EXPECT_EQ(d.Tables[1]->Value2, QStringLiteral("HALA B"));
    EXPECT_EQ(d.Tables[1]->Value3, QStringLiteral("RZĄD 4"));
}

TEST_F(StationReceipts, PdfOfSeveralWeighingsTellsEveryReceiptItCouldNotMake)
{
    o->PdfIsWeighList = true;
    const int first = store(7101, 7001, 0, true);
    const int second = store(7102, 7002, 0, true);
    station->Main().ExecuteAction(QStringLiteral("AkcWeighList"));
    ASSERT_NE(FormWeighList, nullptr);
    QPointer<TFormWeighList> list = FormWeighList;
    QTableView *g = list->DBGrid;
    const auto selectBoth = [&] {
        g->clearSelection();
        for (int row = 0; row < g->model()->rowCount(); ++row)
            if (const int id = list->Module()->ListModel(1)->IdOfRow(row); id == first || id == second)
                g->selectionModel()->select(g->model()->index(row, 0),
                                            QItemSelectionModel::Select | QItemSelectionModel::Rows);
    };
    ASSERT_TRUE(list->AkcCreatePdf->isVisible());
    // The list fills once it is on screen.
    ASSERT_TRUE(vyktest::waitUntil([&] { return g->model()->rowCount() >= 2; }, 5000));

    // No PDF folder: the operator is told where to set one, and nothing is made.
    o->PdfFolder.clear();
    selectBoth();
    {
        vyktest::TBoxAnswer boxes;
        list->AkcCreatePdf->trigger();
        EXPECT_EQ(boxes.Texts, QStringList{strtxtPdfNoFolder});
    }

    // The first receipt's file cannot be written (a folder holds its name), the second
    // can: the failure is told, with the folder, instead of "created".
    o->PdfFolder = pdfs.path();
    const QString number =
        AssembledStation::Scalar(QStringLiteral("select NR_WAZENIA from WAZENIA where ID = %1").arg(first));
    ASSERT_TRUE(QDir(pdfs.path()).mkpath(QString(number).replace(QLatin1Char('/'), QLatin1Char('_')) +
                                         QStringLiteral(".pdf/blocked")));
    selectBoth();
    {
        vyktest::TBoxAnswer boxes;
        list->AkcCreatePdf->trigger();
        EXPECT_EQ(boxes.Texts,
                  QStringList{FormatText(strtxtPdfNotCreated, {1, 2, QDir::toNativeSeparators(pdfs.path())})});
    }
    delete list.data();
}

// The ticket settings of text printing and of the entry ticket act on the printed
// receipt: the printer's internal condensed font, a left margin of three blanks, the
// Latin 2 letters; the entry ticket on its own paper, twice a page; the site's safety
// instructions after every receipt.
TEST_F(StationReceipts, TicketSettingsShapeThePrintedReceipt)
{
    QTemporaryDir dir;
    const QString printer = dir.filePath(QStringLiteral("lpt1"));
    const QString bhp = dir.filePath(QStringLiteral("bhp.txt"));
    {
        QFile f(bhp);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("ZASADY BHP\r\nKask obowiązkowy na placu\r\n");
    }
    station.reset();
    start("[Receipt]\r\nPrintMode=txt\r\nPrintCharSet=1\r\nMatrixOEM=0\r\nMatrixESC=0\r\nRawMode=1\r\n"
          "FontType=2\r\nLeftMargin=3\r\nPrintToDefault=0\r\nPrinterName=" +
          printer.toUtf8() + "\r\nPaperSizeIn=1\r\nPaperSizeOut=0\r\nTicketPerPageIn=2\r\nBhp=1\r\nBhpFile=" +
          bhp.toUtf8() + "\r\n");
    AssembledStation::Exec(QStringLiteral("delete from KWITY")); // the standard text-mode receipt
    TManagerReceipt *m = TManagerReceipt::GetInstance(o);
    const auto printed = [&](int id) {
        QFile::remove(printer);
        EXPECT_TRUE(m->PrintReceipt(id, 1, true, true, true, false));
        QFile f(printer);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    };
    const auto pageTexts = [&](size_t page) {
        QStringList t;
        const auto &pages = m->Report.Prepared().Pages;
        if (page < pages.size())
            for (const auto &obj : pages[page].Objects)
                t << obj.Text;
        return t;
    };

    // The entry ticket: condensed after the reset, every line three blanks in, the
    // customer's "Ś" as Latin 2 writes it; A4, two tickets a page.
    const int entry = store(7101, 7001, 0);
    QByteArray bytes = printed(entry);
    ASSERT_TRUE(bytes.startsWith(QByteArray("\x1b\x40\x0f", 3))) << bytes.left(16).toHex().toStdString();
    for (const QByteArray &line : bytes.mid(3).split('\n'))
        if (!line.trimmed().isEmpty() && !line.startsWith('\x0c'))
            EXPECT_TRUE(line.startsWith("   ")) << line.toStdString();
    EXPECT_TRUE(bytes.contains(QByteArray("\xa6WIT ACME")));
    ASSERT_FALSE(m->Report.Prepared().Pages.empty());
    EXPECT_EQ(m->Report.Prepared().Pages[0].PaperSize, 9);
    const auto ticketsPerPage = [&] {
        const vykreport::TReportBand *b = m->Report.FindBand(QStringLiteral("MasterDataMain"));
        return b ? b->Rows : 0;
    };
    EXPECT_EQ(ticketsPerPage(), 2);
    // The safety instructions follow on a page of their own.
    EXPECT_TRUE(pageTexts(m->Report.Prepared().Pages.size() - 1).contains(QStringLiteral("Kask obowiązkowy na placu")));
    EXPECT_TRUE(bytes.contains("Kask obowi"));

    // A single weighing prints as the exit ticket: A5, once.
    const int single = store(7102, 7002, 0, true);
    printed(single);
    EXPECT_EQ(m->Report.Prepared().Pages[0].PaperSize, 11);
    EXPECT_EQ(ticketsPerPage(), 1);

    // Without the internal fonts no font is chosen.
    TicketPrintSettings.RawMode = false;
    bytes = printed(single);
    EXPECT_FALSE(bytes.startsWith(QByteArray("\x1b\x40\x0f", 3)));
    EXPECT_TRUE(bytes.startsWith(QByteArray("\x1b\x40", 2)));
}

} // namespace
