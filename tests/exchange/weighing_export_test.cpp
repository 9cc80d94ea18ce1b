// The export of a weighing to the outer files: a weighing stored through the
// station's weighing store, read back by the export's database routines and
// written in each format, byte for byte against the files another program reads
// (code pages, byte-order mark, CR LF, document names); the edge rules of each
// format on records; and a folder that cannot be written leaves nothing behind.
#include "weighing/support/WeighingFixture.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>
#include <QXmlStreamReader>

#include <csignal>
#include <sys/resource.h>
#include <unistd.h>

#include "core/ModuleCommonDB.h"
#include "core/message_catcher.h"
#include "core/vykPlatform.h"
#include "exchange/WeighingExportFiles.h"
#include "shell/StationAdapters.h"
#include "weighing/record/modDoubleWeight.h"

namespace {

const QString DataDir = QStringLiteral(VYK_SOURCE_DIR "/tests/exchange/data/");

QByteArray readAll(const QString &path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

void writeFile(const QString &path, const QByteArray &bytes)
{
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(bytes);
}

// A record as the export reads it, for the rules that need no database.
TAdditionalInfoRecWgt sampleRecord()
{
    TAdditionalInfoRecWgt r;
    r.WeighingId = 42;
    r.TicketNumber = QStringLiteral("12/2021/W");
    r.WeighingKind = 2;
    r.VehicleNumber = QStringLiteral("WX 12345 AB");
    r.EntryDate = QDateTime(QDate(2021, 3, 4), QTime(7, 15, 30));
    r.ExitDate = QDateTime(QDate(2021, 3, 4), QTime(8, 40, 0));
    r.NetMass = TDecimal::FromScaled(123405, 1);
    r.NetWithoutDirt = 12000;
    r.TabValue1 = QStringLiteral("Pszenica");
    r.CustomerTaxId = QStringLiteral("1234567890123");
    return r;
}

} // namespace

TEST(WeighingExportRules, DocumentNamesHoldNoPathCharacter)
{
    const struct
    {
        const char *number, *name;
    } cases[] = {{"12/2021/W", "12_2021_W"},   {"A\\B:C*D?E", "A_B_C_D_E"}, {"\"<>|", "____"},
                 {"..", "_.."},                {"", "_"},                   {"K\n1\t2", "K_1_2"},
                 {"Ważenie 7", "Ważenie 7"}};
    for (const auto &c : cases)
        EXPECT_EQ(SafeDocumentName(QString::fromUtf8(c.number)), QString::fromUtf8(c.name)) << c.number;
    EXPECT_EQ(SplitIndexLines(QString()), QStringList());
    EXPECT_EQ(SplitIndexLines(QStringLiteral("1\r\n2\n3\r")), (QStringList{"1", "2", "3"}));
    EXPECT_EQ(SplitIndexLines(QStringLiteral("1\r\n\r\n2")), (QStringList{"1", "", "2"}));
}

TEST(WeighingExportRules, TheLineOfCodePage852)
{
    TAdditionalInfoRecWgt r = sampleRecord();
    TAdditionalInfoCode c;
    c.Tab1Code = QStringLiteral("PSZ");
    c.CustomerCode = QStringLiteral("K01");
    const QString line = WeighingExportCp852Line(r, c);
    EXPECT_EQ(line.count(QLatin1Char(';')), 18);
    EXPECT_TRUE(line.endsWith(QLatin1Char(';')));
    const QStringList f = line.split(QLatin1Char(';'));
    EXPECT_EQ(f[4], QStringLiteral("2021-03-04"));
    EXPECT_EQ(f[5], QStringLiteral("08:40"));
    EXPECT_EQ(f[11], QStringLiteral("1234567890")); // tax number cut to 10
    EXPECT_EQ(f[12], QStringLiteral("WX12345A"));   // blanks removed, then cut to 8
    EXPECT_EQ(f[14], QStringLiteral("2021-03-04"));
    EXPECT_EQ(f[15], QStringLiteral("07:15"));
    // Without an exit date the exit fields are empty; the separators stay.
    r.ExitDate = QDateTime();
    const QStringList g = WeighingExportCp852Line(r, c).split(QLatin1Char(';'));
    EXPECT_EQ(g.size(), 19);
    EXPECT_TRUE(g[4].isEmpty());
    EXPECT_TRUE(g[5].isEmpty());
}

// Masses and the unit price are written with the digits they are stored with, also
// beyond the 15 a double keeps: a mass column holds 18 digits.
TEST(WeighingExportRules, MassesAndPricesAreWrittenExactly)
{
    TAdditionalInfoRecWgt r = sampleRecord();
    r.EntryMass = TDecimal::FromString(QStringLiteral("9999999999999999.99"));
    r.VehicleTare = TDecimal::FromString(QStringLiteral("1234567890123456.78"));
    r.DirtPercent = TDecimal::FromString(QStringLiteral("2.50"));
    TAdditionalInfoCode c;
    c.ProductUnitPrice = TDecimal::FromString(QStringLiteral("0.12345"));
    const QString sep = FormatSettings().DecimalSeparator;
    const QStringList lines = WeighingExportLines(r, c);
    for (const QString &text : {QStringLiteral("9999999999999999") + sep + QStringLiteral("99"),
                                QStringLiteral("1234567890123456") + sep + QStringLiteral("78"),
                                QStringLiteral("12340") + sep + QStringLiteral("5"), QStringLiteral("12000"),
                                QStringLiteral("2") + sep + QStringLiteral("5"),
                                QStringLiteral("0") + sep + QStringLiteral("12345")})
        EXPECT_TRUE(lines.contains(text)) << text.toStdString();
}

TEST(WeighingExportRules, TheLineListAndTheXmlDocument)
{
    TAdditionalInfoRecWgt r = sampleRecord();
    TAdditionalInfoCode c;
    EXPECT_EQ(WeighingExportLines(r, c).size(), 104);
    EXPECT_EQ(WeighingExportLines(r, c)[12], QStringLiteral("2021-03-04 08:40:00"));
    // A single weighing has no exit line even with an exit date.
    r.WeighingKind = 1;
    EXPECT_TRUE(WeighingExportLines(r, c)[12].isEmpty());

    // Texts with markup characters stay one well-formed document.
    c.CustomerCode = QStringLiteral("K&<1>\"'");
    c.Tab1Code = QStringLiteral("P&P");
    r.TicketType = 7;
    const QString xml = WeighingExportOptimaXml(r, c, QStringLiteral("urn:x&y")).join(QStringLiteral("\r\n"));
    QXmlStreamReader reader(xml);
    QStringList codes;
    bool anyType = false;
    while (!reader.atEnd()) {
        if (reader.readNext() == QXmlStreamReader::StartElement) {
            if (reader.name() == QLatin1String("KOD"))
                codes << reader.readElementText();
            else if (reader.name() == QLatin1String("TYP_DOKUMENTU") || reader.name() == QLatin1String("RODZAJ_DOKUMENTU"))
                anyType = true;
            else if (reader.name() == QLatin1String("ROOT"))
                EXPECT_EQ(reader.namespaceUri(), QLatin1String("urn:x&y"));
        }
    }
    EXPECT_FALSE(reader.hasError()) << reader.errorString().toStdString();
    EXPECT_EQ(codes, (QStringList{"K&<1>\"'", "K&<1>\"'", "P&P"}));
    EXPECT_FALSE(anyType); // receipt type 7 names no document type
    r.TicketType = 1;
    EXPECT_TRUE(WeighingExportOptimaXml(r, c, QString()).contains(QStringLiteral("<TYP_DOKUMENTU>306</TYP_DOKUMENTU>")));
}

// A control character typed into a value (a scanner's, a pasted one) becomes a
// blank, so that the document can be read back.
TEST(WeighingExportRules, ControlCharactersNeverBreakTheXmlDocument)
{
    TAdditionalInfoRecWgt r = sampleRecord();
    TAdditionalInfoCode c;
    c.CustomerCode = QStringLiteral("K") + QChar(0x01) + QStringLiteral("1") + QChar(0x1B) + QChar(0xFFFF);
    const QString xml = WeighingExportOptimaXml(r, c, QString()).join(QStringLiteral("\r\n"));
    QXmlStreamReader reader(xml);
    QStringList codes;
    while (!reader.atEnd())
        if (reader.readNext() == QXmlStreamReader::StartElement && reader.name() == QLatin1String("KOD"))
            codes << reader.readElementText();
    EXPECT_FALSE(reader.hasError()) << reader.errorString().toStdString();
    ASSERT_FALSE(codes.isEmpty());
    EXPECT_EQ(codes[0], QStringLiteral("K 1  "));
}

// ---------------------------------------------------------------------------

class WeighingExport : public WeighingDbTest
{
protected:
    void SetUp() override
    {
        WeighingDbTest::SetUp();
        FormatSettings() = TFormatSettings::Polish();
        opt().RoundingIndex = 0;
        opt().CustomerTable->Active = true;
        opt().CustomerTable->Name = QStringLiteral("Kontrahent");
        opt().DictionaryTables[0]->Active = true;
        opt().DictionaryTables[0]->Name = QStringLiteral("Produkt");
        opt().InfoFields[0]->Active = true;
        opt().InfoFields[0]->Name = QStringLiteral("Uwagi");
        adapter = std::make_unique<TStationOptionsAdapter>(opt());
        common = std::make_unique<TModuleCommonDB>(nullptr, adapter.get());
        common->Station = adapter.get();
        dw = std::make_unique<TModuleDoubleWeight>(nullptr, &opt());
    }
    void TearDown() override
    {
        dw.reset();
        common.reset();
        adapter.reset();
        WeighingDbTest::TearDown();
    }

    // A two-pass weighing stored by the weighing store, its number and times fixed
    // as the golden files have them.
    int storeTwoPassWeighing()
    {
        // The golden files carry the weighing's id: the register starts again at 42.
        exec(QStringLiteral("delete from WAZENIA"));
        exec(QStringLiteral("alter sequence GEN_WAZENIA_ID restart with 41"));
        exec(QStringLiteral("update or insert into KLIENCI (ID, KOD, NAZWA_FIRMY, TEL, REGON, USUNIETY) "
                            "values (5, 'K&01', 'Rolnik Sp. z o.o.', '61 123 45 67', '301234567', 0) matching (ID)"));
        exec(QStringLiteral("update or insert into LICENCJA (ID, NAZWA_FIRMY, ADRES, KOD_POCZTOWY, TEL, FAX, NIP, "
                            "KONTO, BANK) values (1, 'Skup Zbóż S.A.', 'ul. Młyńska 3', '62-100 Wągrowiec', "
                            "'67 262 00 00', '67 262 00 01', '7660000000', '12 1020 0000 0000 0000 0000 0000', "
                            "'PKO BP') matching (ID)"));
        exec(QStringLiteral("update or insert into TAB_1 (ID, KOD, WARTOSC, CENA_JEDN, STAWKA_VAT) "
                            "values (7, 'PSZ', 'Pszenica ozima', 0.85, 8) matching (ID)"));
        auto w = std::make_unique<TWeighingItem>(&opt());
        w->Reset(true);
        w->Parts[0]->InitTitlesFromOptions(opt());
        w->Parts[0]->CustomerId = 5;
        w->Parts[0]->CustomerCode = QStringLiteral("K&01");
        w->Parts[0]->CustomerName = QStringLiteral("Rolnik Sp. z o.o.");
        w->Parts[0]->Tab(1).TabId = 7;
        w->Parts[0]->Tab(1).TabCode = QStringLiteral("PSZ");
        w->Parts[0]->Tab(1).TabValue = QStringLiteral("Pszenica ozima");
        w->Parts[0]->Info(1).InfoValue = QStringLiteral("żółta plandeka");
        TWeighingRequest r;
        r.CompanyId = 1;
        r.ScaleNumber = 1;
        r.ScaleDbId = 1;
        r.ScaleKindLetter = QStringLiteral("S");
        r.StationName = QStringLiteral("STANOWISKO-1");
        r.CarNumber = QStringLiteral("WX 12345 AB");
        r.Mass = 14500;
        r.UserId = 1;
        r.WeighingTypeId = 1; // WYDANIE (the types are numbered from 0)
        const TWeighingStoreResult first = dw->DoFirstWeighing(*w, r);
        EXPECT_TRUE(first.Stored) << first.Reason.toStdString();
        auto loaded = std::make_unique<TWeighingItem>(&opt());
        EXPECT_EQ(dw->LoadWeighing(first.Id, 1, *loaded), 1);
        r.Mass = 40120.5;
        const TWeighingStoreResult second = dw->DoSecondWeighing(*loaded, r);
        EXPECT_TRUE(second.Stored) << second.Reason.toStdString();
        const int id = second.Id;
        exec(QStringLiteral("update WAZENIA set NR_WAZENIA = '12/2021/W', "
                            "DATA_WJAZD = '2021-03-04 07:15:30', DATA_WYJAZD = '2021-03-04 08:40:00', "
                            "KLIENT_ADRES = 'Polna 1', KLIENT_KOD_POCZTOWY = '62-100 Wągrowiec', "
                            "KLIENT_NIP_NR_DOWODU = '7661234567', KLIENT_REGON = '301234567' where ID = %1")
                 .arg(id));
        return id;
    }

    void read(int id, TAdditionalInfoRecWgt &rec, TAdditionalInfoCode &codes)
    {
        common->GetWeighingForExport(id, rec);
        common->GetWeighingCodes(id, codes);
        ASSERT_TRUE(rec.Loaded);
    }

    void expectGolden(const QString &written, const QString &golden)
    {
        const QByteArray got = readAll(written), want = readAll(DataDir + golden);
        ASSERT_FALSE(want.isEmpty()) << golden.toStdString();
        EXPECT_EQ(got, want) << golden.toStdString() << ":\n" << got.toStdString();
    }

    std::unique_ptr<TStationOptionsAdapter> adapter;
    std::unique_ptr<TModuleCommonDB> common;
    std::unique_ptr<TModuleDoubleWeight> dw;
    QTemporaryDir dir;
};

TEST_F(WeighingExport, AStoredWeighingIsWrittenAsTheOtherProgramsReadIt)
{
    TAdditionalInfoRecWgt rec;
    TAdditionalInfoCode codes;
    read(storeTwoPassWeighing(), rec, codes);
    // Each format into a folder that does not exist yet (made with its parents).
    const QString folder = dir.filePath(QStringLiteral("eksport/wagi"));
    ASSERT_TRUE(ExportWeighingToFile(0, folder, rec, codes));
    expectGolden(folder + QStringLiteral("/12_2021_W.txt"), QStringLiteral("export_list.txt"));
    ASSERT_TRUE(ExportWeighingToFile(2, folder, rec, codes));
    expectGolden(folder + QStringLiteral("/12_2021_W.xml"), QStringLiteral("export_optima.xml"));
    // Format 1 next to an index of two numbers whose last line is ended.
    writeFile(folder + QStringLiteral("/WAGA.TXT"), ToCodePage(QStringLiteral("10/2021/W\r\n11/2021/Ż\r\n"), 852));
    ASSERT_TRUE(ExportWeighingToFile(1, folder, rec, codes));
    expectGolden(folder + QStringLiteral("/12_2021_W.TXT"), QStringLiteral("export_cp852.TXT"));
    EXPECT_EQ(readAll(folder + QStringLiteral("/WAGA.TXT")),
              ToCodePage(QStringLiteral("10/2021/W\r\n11/2021/Ż\r\n12/2021/W"), 852));
    // Nothing else is left in the folder: no temporary files.
    EXPECT_EQ(QDir(folder).entryList(QDir::Files, QDir::Name),
              (QStringList{"12_2021_W.TXT", "12_2021_W.txt", "12_2021_W.xml", "WAGA.TXT"}));
    // Another format value writes the line list.
    ASSERT_TRUE(ExportWeighingToFile(5, dir.filePath(QStringLiteral("piec")), rec, codes));
    expectGolden(dir.filePath(QStringLiteral("piec/12_2021_W.txt")), QStringLiteral("export_list.txt"));
}

TEST_F(WeighingExport, TheIndexGrowsByOneLinePerExport)
{
    TAdditionalInfoRecWgt rec = sampleRecord();
    TAdditionalInfoCode codes;
    const QString folder = dir.path();
    // An empty index becomes CR LF and the number; a new one holds just the number.
    writeFile(dir.filePath(QStringLiteral("WAGA.TXT")), QByteArray());
    ASSERT_TRUE(ExportWeighingToFile(1, folder, rec, codes));
    EXPECT_EQ(readAll(dir.filePath(QStringLiteral("WAGA.TXT"))), QByteArray("\r\n12/2021/W"));
    QFile::remove(dir.filePath(QStringLiteral("WAGA.TXT")));
    ASSERT_TRUE(ExportWeighingToFile(1, folder, rec, codes));
    rec.TicketNumber = QStringLiteral("13/2021/W");
    ASSERT_TRUE(ExportWeighingToFile(1, folder, rec, codes));
    EXPECT_EQ(readAll(dir.filePath(QStringLiteral("WAGA.TXT"))), QByteArray("12/2021/W\r\n13/2021/W"));
    EXPECT_TRUE(QFile::exists(dir.filePath(QStringLiteral("13_2021_W.TXT"))));
}

TEST_F(WeighingExport, AFolderThatCannotBeWrittenGivesFalseAndNoPartialFile)
{
    const TAdditionalInfoRecWgt rec = sampleRecord();
    const TAdditionalInfoCode codes;
    // A folder that cannot be made (a file is in its way).
    writeFile(dir.filePath(QStringLiteral("plik")), "x");
    for (int format : {0, 1, 2})
        EXPECT_FALSE(ExportWeighingToFile(format, dir.filePath(QStringLiteral("plik/eksport")), rec, codes));
    EXPECT_FALSE(ExportWeighingToFile(0, QString(), rec, codes));

    // A folder without write permission (the permission binds users other than root).
    const QString locked = dir.filePath(QStringLiteral("zablokowany"));
    ASSERT_TRUE(QDir().mkpath(locked));
    writeFile(locked + QStringLiteral("/WAGA.TXT"), "11/2021/W");
    if (geteuid() != 0) {
        QFile::setPermissions(locked, QFileDevice::ReadOwner | QFileDevice::ExeOwner);
        for (int format : {0, 1, 2})
            EXPECT_FALSE(ExportWeighingToFile(format, locked, rec, codes));
        QFile::setPermissions(locked, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
        EXPECT_EQ(QDir(locked).entryList(QDir::Files), QStringList{"WAGA.TXT"});
    }

    // A write that fails half way (the disk takes only 64 bytes more per file): no
    // document, no temporary file, and the index as it was.
    std::signal(SIGXFSZ, SIG_IGN);
    rlimit old{};
    getrlimit(RLIMIT_FSIZE, &old);
    rlimit small = old;
    small.rlim_cur = 64;
    ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &small), 0);
    bool results[3];
    for (int format : {0, 1, 2})
        results[format] = ExportWeighingToFile(format, locked, rec, codes);
    setrlimit(RLIMIT_FSIZE, &old);
    for (int format : {0, 1, 2})
        EXPECT_FALSE(results[format]) << "format " << format;
    EXPECT_EQ(QDir(locked).entryList(QDir::Files | QDir::Hidden), QStringList{"WAGA.TXT"});
    EXPECT_EQ(readAll(locked + QStringLiteral("/WAGA.TXT")), QByteArray("11/2021/W"));
}

TEST_F(WeighingExport, TheStationExportsAfterAStoredWeighingWhenSwitchedOn)
{
    const int id = storeTwoPassWeighing();
    InstallWeighingFileExporter();
    opt().ExportWgtToFile = true;
    opt().ExportWgtToFileFormat = 2;
    opt().PathToExportFolder = dir.path();
    opt().Scales[0]->SclId_DB = 1;
    opt().Scales[0]->ExportWgt = true;
    EXPECT_TRUE(common->ExportWeighing(1, id));
    EXPECT_TRUE(QFile::exists(dir.filePath(QStringLiteral("12_2021_W.xml"))));
    WeighingFileExporter = nullptr;
}

// A control character in a stored value: the XML file is still written whole and
// readable, and the operator is told which weighing and which elements got blanks,
// in a box that leaves the weighing going on.
TEST_F(WeighingExport, ReplacedControlCharactersAreToldToTheOperator)
{
    const int id = storeTwoPassWeighing();
    TAdditionalInfoRecWgt rec;
    TAdditionalInfoCode codes;
    read(id, rec, codes);
    codes.CustomerCode = QStringLiteral("K") + QChar(0x01) + QStringLiteral("1") + QChar(0x01);
    codes.Tab1Code = QStringLiteral("P") + QChar(0x1B);
    const QString folder = dir.filePath(QStringLiteral("xml"));
    QString notice = QStringLiteral("stale");
    ASSERT_TRUE(ExportWeighingToFile(2, folder, rec, codes, QString::fromLatin1(DefaultOptimaXmlNamespace), &notice));
    QXmlStreamReader reader(readAll(folder + QStringLiteral("/12_2021_W.xml")));
    while (!reader.atEnd())
        reader.readNext();
    EXPECT_FALSE(reader.hasError()) << reader.errorString().toStdString();
    const QStringList replaced = {QStringLiteral("PLATNIK/KOD: U+0001"), QStringLiteral("ODBIORCA/KOD: U+0001"),
                                  QStringLiteral("TOWAR/KOD: U+001B")};
    EXPECT_EQ(notice, WeighingExportReplacedText(rec, replaced));
    for (const QString &part : {rec.TicketNumber, QStringLiteral("ID %1").arg(id), replaced.join(QStringLiteral("; "))})
        EXPECT_TRUE(notice.contains(part)) << notice.toStdString() << " / " << part.toStdString();
    // Clean values: no notice, nor for the other formats.
    TAdditionalInfoCode clean;
    read(id, rec, clean);
    for (int format : {0, 1, 2}) {
        ASSERT_TRUE(ExportWeighingToFile(format, folder, rec, format == 2 ? clean : codes,
                                         QString::fromLatin1(DefaultOptimaXmlNamespace), &notice));
        EXPECT_TRUE(notice.isEmpty()) << format;
    }

    // The station's exporter shows it.
    InstallWeighingFileExporter();
    TMessageCatcher catcher;
    ASSERT_TRUE(WeighingFileExporter(2, folder, rec, codes));
    QElapsedTimer t;
    t.start();
    while (catcher.Texts.isEmpty() && t.elapsed() < 5000)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    WeighingFileExporter = nullptr;
    ASSERT_EQ(catcher.Texts.size(), 1);
    EXPECT_EQ(catcher.Texts[0], WeighingExportReplacedText(rec, replaced));
}
