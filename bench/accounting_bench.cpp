// The branch exchange's speeds.
//  - 10^4 weighings of another branch's database through the branch import into the
//    station database, against as many raw prepared one-row inserts of the same
//    weighings into the same station table (WAZENIA, with its indexes and triggers),
//    each committed. Both sides run in fifty blocks of a fiftieth of the rows, taken in
//    turn. Goal: "ratio" at most 2.
//  - The backup service on a station database of about 200 MB, into a file, against
//    "gbak -b" of the same database. Goal: "ratio" at most 1.2.
#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>

#include "BenchSupport.h"

#include "core/ModuleDataBase.h"
#include "core/ModuleDispacher.h"
#include "exchange/vykBackupRestore.h"
#include "exchange/vykImportOuterManager.h"

namespace {

// VYK_BENCH_IMPORT_ROWS sets another count (for a profile of fewer rows).
const int kWeighings = qEnvironmentVariableIntValue("VYK_BENCH_IMPORT_ROWS") > 0
                           ? qEnvironmentVariableIntValue("VYK_BENCH_IMPORT_ROWS")
                           : 10000;
const int kBlocks = 50;
// The source weighings' change times: weighing i (1 .. kWeighings) changed i seconds
// after this.
const QDateTime kFirstChange(QDate(2024, 3, 5), QTime(9, 0));

struct BranchDbs
{
    QTemporaryDir dir;
    TDbConnection source, target;
    QString sourcePath() const { return dir.filePath(QStringLiteral("source.fdb")); }
    QString targetPath() const { return dir.filePath(QStringLiteral("target.fdb")); }
    BranchDbs()
    {
        source.Params = {QStringLiteral("Database=") + sourcePath(), QStringLiteral("User_Name=SYSDBA"),
                         QStringLiteral("Protocol=Local")};
        target.Params = {QStringLiteral("Database=") + targetPath(), QStringLiteral("User_Name=SYSDBA"),
                         QStringLiteral("Protocol=Local")};
        vykbench::CreateStation(source);
        vykbench::CreateStation(target);
        vykbench::TRawInsert::CreateTable(target, "T_RAW");
        source.ExecuteDirect(QStringLiteral(
            "execute block as declare i integer = 0; begin "
            "while (i < %1) do begin i = i + 1; "
            "insert into WAZENIA (ID, NR_WAZENIA, RODZ_WAZENIA, REJESTRACJA_SAMOCHODU, DATA_WJAZD, DATA_WYJAZD, "
            "CIEZAR_WJAZD, CIEZAR_WYJAZD, NETTO, ID_KLIENT, ID_KLIENT_WAZENIE, USUNIETY, DATA_MODYFIKACJI) values "
            "(:i + 1, 'W/' || :i, 3, 'KR ' || :i, '2024-03-05 08:00', '2024-03-05 08:30', 38000, 14000, 24000, "
            "1, 1, 0, dateadd(:i second to timestamp '2024-03-05 09:00')); end end")
                                 .arg(kWeighings));
    }
};

// The raw side: a weighing with the columns an imported one brings, inserted into the
// station's WAZENIA by the raw client, each row committed. Values go as text and the
// engine converts them to the columns' types.
class TRawWeighingInsert : public vykbench::TRawStatement
{
public:
    static constexpr unsigned kColumns = 14;
    explicit TRawWeighingInsert(const QString &path)
        : TRawStatement(path, "insert into WAZENIA (ID, NR_WAZENIA, RODZ_WAZENIA, REJESTRACJA_SAMOCHODU, DATA_WJAZD, "
                              "DATA_WYJAZD, CIEZAR_WJAZD, CIEZAR_WYJAZD, NETTO, ID_KLIENT, ID_KLIENT_WAZENIE, "
                              "USUNIETY, ID_FIRMA_LICENCJA, DATA_MODYFIKACJI) "
                              "values (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)")
    {
        Firebird::CheckStatusWrapper st(m_status);
        Firebird::IMessageMetadata *in = inputMetadata();
        Firebird::IMetadataBuilder *b = in->getBuilder(&st);
        check(st);
        for (unsigned i = 0; i < kColumns; ++i) {
            b->setType(&st, i, SQL_VARYING);
            b->setSubType(&st, i, 0);
            b->setScale(&st, i, 0);
            b->setLength(&st, i, kText);
            b->setCharSet(&st, i, 4); // UTF8
        }
        Firebird::IMessageMetadata *text = b->getMetadata(&st);
        check(st);
        b->release();
        in->release();
        useMetadata(text);
    }

    // The source's weighing i, under the id given.
    void Row(int id, int i)
    {
        const QByteArray values[kColumns] = {
            QByteArray::number(id),
            "W/" + QByteArray::number(i),
            "3",
            "KR " + QByteArray::number(i),
            "2024-03-05 08:00",
            "2024-03-05 08:30",
            "38000",
            "14000",
            "24000",
            "1",
            "1",
            "0",
            "1",
            kFirstChange.addSecs(i).toString(QStringLiteral("yyyy-MM-dd HH:mm:ss")).toLatin1(),
        };
        std::memset(m_buf.data(), 0, m_buf.size()); // no value NULL
        for (unsigned c = 0; c < kColumns; ++c) {
            const auto len = static_cast<unsigned short>(values[c].size());
            std::memcpy(&m_buf[m_offsets[c]], &len, sizeof len);
            std::memcpy(&m_buf[m_offsets[c] + sizeof len], values[c].constData(), len);
        }
        executeCommitted();
    }

private:
    static constexpr unsigned kText = 32;
};

} // namespace

// The import reads the weighings changed in one block of seconds at a time (a period of
// its own each), so that the blocks alternate with the raw inserts of as many rows.
// Beside the goal's ratio, "ratio_to_plain_table" compares the import with one-row
// inserts into a table of four columns and its primary key only.
static void BM_BranchImportOfWeighingsVersusRawInserts(benchmark::State &state)
{
    BranchDbs dbs;
    EnsureModuleDispacher();
    TModuleDataBase module;
    module.ConnectionVykDB->Params = dbs.target.Params;
    module.ConnectionVykDB->Open();
    if (!vykbench::ForcedWritesOn(*module.ConnectionVykDB)) {
        state.SkipWithError("the station database does not write synchronously");
        return;
    }
    TRawWeighingInsert raw(dbs.targetPath());
    vykbench::TRawInsert plain(dbs.targetPath(), "T_RAW");
    const QByteArray text = QByteArrayLiteral("WE 12345 Kowalski");
    const int block = std::max(1, kWeighings / kBlocks);
    vykbench::TPairs pairs;
    double importUs = 0, rawUs = 0, plainUs = 0;
    qint64 importWrites = 0, rawWrites = 0, plainWrites = 0;
    int added = 0, rawRows = 0, plainRows = 0;
    for (auto _ : state) {
        TVykImportOuterManager worker;
        worker.IsLocal = true;
        worker.Database = dbs.sourcePath();
        worker.UserName = QStringLiteral("SYSDBA");
        worker.SourceFirmId = 1;
        worker.OnProgress = [&added](int Kind, const QString &, const QString &) {
            added += Kind == TVykImportOuterManager::KindAdded;
        };
        if (!worker.Connect()) {
            state.SkipWithError("source not reached");
            return;
        }
        for (int first = 0; first < kWeighings; first += block) {
            const int last = std::min(kWeighings, first + block);
            qint64 importBlockWrites = 0, rawBlockWrites = 0;
            auto importBlock = [&] {
                const qint64 before = vykbench::PageWrites(*module.ConnectionVykDB);
                worker.ImportTable(QStringLiteral("WAZENIA"), kFirstChange.addSecs(first + 1),
                                   kFirstChange.addSecs(last + 1));
                importBlockWrites = vykbench::PageWrites(*module.ConnectionVykDB) - before;
            };
            auto rawBlock = [&] {
                const qint64 before = vykbench::PageWrites(*module.ConnectionVykDB);
                for (int i = first + 1; i <= last; ++i)
                    raw.Row(1000000 + i, i);
                rawBlockWrites = vykbench::PageWrites(*module.ConnectionVykDB) - before;
                rawRows += last - first;
            };
            // The side that goes first changes from block to block.
            double importBlockUs = 0, rawBlockUs = 0;
            if (pairs.Count() % 2 == 0) {
                importBlockUs = vykbench::TPairs::timed(importBlock);
                rawBlockUs = vykbench::TPairs::timed(rawBlock);
            } else {
                rawBlockUs = vykbench::TPairs::timed(rawBlock);
                importBlockUs = vykbench::TPairs::timed(importBlock);
            }
            pairs.Add(importBlockUs, rawBlockUs);
            importUs += importBlockUs;
            rawUs += rawBlockUs;
            importWrites += importBlockWrites;
            rawWrites += rawBlockWrites;
            const qint64 before = vykbench::PageWrites(*module.ConnectionVykDB);
            plainUs += vykbench::TPairs::timed([&] {
                for (int i = first; i < last; ++i)
                    plain.Row(++plainRows, i, text);
            });
            plainWrites += vykbench::PageWrites(*module.ConnectionVykDB) - before;
        }
    }
    if (added != kWeighings) {
        state.SkipWithError("not every weighing was imported");
        return;
    }
    pairs.Report(state, "ratio", "import_block", "raw_block");
    // Where the time goes: the pages each imported row and each raw insert write.
    state.counters["page_writes_per_imported_row"] = double(importWrites) / added;
    state.counters["page_writes_per_raw_insert"] = double(rawWrites) / rawRows;
    state.counters["page_writes_per_plain_insert"] = double(plainWrites) / plainRows;
    state.counters["import_s"] = importUs / 1e6;
    state.counters["raw_s"] = rawUs / 1e6;
    state.counters["plain_s"] = plainUs / 1e6;
    state.counters["ratio_total"] = importUs / rawUs;
    state.counters["ratio_to_plain_table"] = importUs / plainUs;
}
BENCHMARK(BM_BranchImportOfWeighingsVersusRawInserts)->Iterations(1)->Unit(benchmark::kSecond)->UseRealTime();

static void BM_ServiceBackupVersusGbak(benchmark::State &state)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("station.fdb"));
    {
        TDbConnection c;
        c.Params = {QStringLiteral("Database=") + path, QStringLiteral("User_Name=SYSDBA"), QStringLiteral("Protocol=Local")};
        vykbench::CreateStation(c);
        // About 200 MB of weighing-like rows.
        c.ExecuteDirect(QStringLiteral("create table T_FILL (ID integer not null primary key, A varchar(500), "
                                       "B varchar(500), N numeric(18,2), D timestamp)"));
        c.ExecuteDirect(QStringLiteral(
            "execute block as declare i integer = 0; begin while (i < 220000) do begin i = i + 1; "
            "insert into T_FILL values (:i, lpad(:i, 400, 'Wazenie '), lpad(:i, 400, 'Kontrahent '), :i * 1.25, "
            "current_timestamp); end end"));
        c.Close();
    }
    state.counters["database_mb"] = double(QFileInfo(path).size()) / 1e6;
    vykbench::TPairs pairs;
    int n = 0;
    for (auto _ : state) {
        const QString serviceFile = dir.filePath(QStringLiteral("service%1.fbk").arg(n));
        const QString gbakFile = dir.filePath(QStringLiteral("gbak%1.fbk").arg(n++));
        bool ok = true;
        pairs.Pair(
            [&] {
                TVykBackupRestore b;
                b.IsLocal = true;
                b.UserName = QStringLiteral("SYSDBA");
                b.DatabaseName = path;
                ok = b.Backup(serviceFile) && ok;
            },
            [&] {
                ok = QProcess::execute(QStringLiteral("gbak"),
                                       {QStringLiteral("-b"), QStringLiteral("-user"), QStringLiteral("SYSDBA"), path,
                                        gbakFile}) == 0 &&
                     ok;
            });
        QFile::remove(serviceFile);
        QFile::remove(gbakFile);
        if (!ok) {
            state.SkipWithError("a backup failed");
            return;
        }
    }
    pairs.Report(state, "ratio", "service", "gbak");
}
BENCHMARK(BM_ServiceBackupVersusGbak)->Iterations(5)->Unit(benchmark::kSecond)->UseRealTime();

VYKBENCH_MAIN()
