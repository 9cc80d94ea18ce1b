/*
 * Builds one database for a whole test suite and fresh per-test state on top of it. The suite
 * set-up opens the connection and fills in the company header, and the suite tear-down takes it
 * all apart. Around each test, the options and the current user are set and dropped again. Rows
 * stored by one test therefore stay visible to later tests of the same suite.
 */
#include "printouts/support/PrintoutsFixture.h"

// The shared database and options helpers of the core and shell tests.
#include "../../core/support/TempDatabase.cpp"
#include "../../shell/support/OptionsFixture.cpp"

#include "core/vykPlatform.h"
#include "printouts/cManagerReceipt.h"
#include "core/vykUtils.h"

void PrintoutsDbTest::SetUpTestSuite()
{
    EnsureModuleDispacher();
    formConst = new TFormConst;
    formRes = new TFormRes;
    db = new vyktest::TempDatabase;
    module = new TModuleDataBase;
    // The connection takes its parameters from the temporary database, so that must exist before
    // the module opens.
    module->ConnectionVykDB->Params = db->params();
    module->ConnectionVykDB->Open();
    common = new TModuleCommonDB(nullptr, nullptr);
    // An update, not an insert: it relies on row 1 being there already. Sample weighings refer to
    // this company by default.
    db->exec(QStringLiteral("update LICENCJA set NAZWA_FIRMY = 'Skup Zbóż Kowalski', ADRES = 'ul. Polna 7', "
                            "KOD_POCZTOWY = '00-950 Warszawa', TEL = '22 111 22 33', NIP = '5250000000', "
                            "WYDRUK_LINIA_1 = 'Linia 1', WYDRUK_WLACZONY = 0 where ID = 1"));
}

void PrintoutsDbTest::TearDownTestSuite()
{
    delete common;
    common = nullptr;
    // The module holding the open connection goes before the database it is connected to.
    delete module;
    module = nullptr;
    delete db;
    db = nullptr;
    delete formRes;
    delete formConst;
    delete ModuleDispacher;
}

void PrintoutsDbTest::SetUp()
{
    qputenv("VYK_COMMON_APPDATA", dir.path().toUtf8());
    options = std::make_unique<vyktest::OptionsFixture>();
    current.Clear();
    current.Id = 1;
    current.FirstName = QStringLiteral("Jan");
    current.LastName = QStringLiteral("Nowak");
    CurrentUser = &current;
}

void PrintoutsDbTest::TearDown()
{
    // The global points into this fixture object, which is destroyed after the test, so it must
    // not outlive it.
    CurrentUser = nullptr;
    options.reset();
}

// Call after SetUp, since opt() dereferences the options created there.
void PrintoutsDbTest::UseReceiptPrinting()
{
    PrinterTemplateFolderOverride = QStringLiteral(VYK_SOURCE_DIR "/printouts/printer");
    TicketPrintSettings = TTicketPrintSettings();
    opt().PrintInCopy = 1;
    opt().PrintOutCopy = 1;
    opt().PrintToDefault = true;
    opt().PdfFolder = dir.filePath(QStringLiteral("pdf"));
    opt().CompStationName = QStringLiteral("STAN1");
}

void PrintoutsDbTest::StoreWeighing(const SampleWeighing &w)
{
    // Each arg() fills the lowest-numbered marker left, so the calls must follow the marker order.
    // Kind 2 gets an exit time and weight, other kinds NULL; kind 1 has no net either. Net is
    // stored as given, not computed: the defaults 41380 - 15240 = 26140 agree by hand. A MainId of
    // 0 becomes NULL.
    db->exec(QStringLiteral("insert into WAZENIA (ID, NR_WAZENIA, RODZ_WAZENIA, REJESTRACJA_SAMOCHODU, NR_NACZEPY, "
                            "DATA_WJAZD, DATA_WYJAZD, CIEZAR_WJAZD, CIEZAR_WYJAZD, NETTO, TARA_SAMOCHODU, "
                            "ID_FIRMA_LICENCJA, DSD_NBR_WJAZD, DSD_NBR_WYJAZD, ID_GLOWNEGO_WAZENIA, "
                            "WAZENIE_WIELOKROTNE, RODZAJ_WAGI, USUNIETY, CZY_WYDRUKOWANO) values "
                            "(%1, '%2', %3, '%4', '%5', '2024-03-05 08:15:00', %6, %7, %8, %9, %10, %11, %12, %13, "
                            "%14, %15, '%16', 0, 0)")
                 .arg(w.Id)
                 .arg(w.Number)
                 .arg(w.Kind)
                 .arg(w.Plate)
                 .arg(w.Trailer)
                 .arg(w.Kind == 2 ? QStringLiteral("'2024-03-05 09:40:00'") : QStringLiteral("NULL"))
                 .arg(w.Entry)
                 .arg(w.Kind == 2 ? QString::number(w.Exit) : QStringLiteral("NULL"))
                 .arg(w.Kind == 1 ? QStringLiteral("NULL") : QString::number(w.Net))
                 .arg(w.Tare)
                 .arg(w.Company)
                 .arg(w.EntryAlibi)
                 .arg(w.ExitAlibi)
                 .arg(w.MainId > 0 ? QString::number(w.MainId) : QStringLiteral("NULL"))
                 .arg(w.Multiple ? 1 : 0)
                 .arg(w.ScaleKind));
}
