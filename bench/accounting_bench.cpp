// The branch exchange's speeds.
//  - 10^4 weighings of another branch's database through the branch import into the
//    station database, against 10^4 raw prepared one-row inserts into the same
//    database, each committed. Goal: "ratio" at most 2.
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

} // namespace

static void BM_BranchImportOfWeighingsVersusRawInserts(benchmark::State &state)
{
    BranchDbs dbs;
    EnsureModuleDispacher();
    TModuleDataBase module;
    module.ConnectionVykDB->Params = dbs.target.Params;
    module.ConnectionVykDB->Open();
    vykbench::TRawInsert raw(dbs.targetPath(), "T_RAW");
    const QByteArray text = QByteArrayLiteral("WE 12345 Kowalski");
    int rawId = 0;
    double importUs = 0, rawUs = 0;
    qint64 importWrites = 0, rawWrites = 0;
    for (auto _ : state) {
        module.ConnectionVykDB->ExecuteDirect(QStringLiteral("delete from WAZENIA"));
        module.ConnectionVykDB->ExecuteDirect(QStringLiteral("delete from IMPORT_POWIAZANIA"));
        module.ConnectionVykDB->ExecuteDirect(QStringLiteral("delete from KONFIGURACJA where KLUCZ starting with 'IMPORT_'"));
        TVykImportOuterManager worker;
        worker.IsLocal = true;
        worker.Database = dbs.sourcePath();
        worker.UserName = QStringLiteral("SYSDBA");
        worker.SourceFirmId = 1;
        int added = 0;
        worker.OnProgress = [&added](int Kind, const QString &, const QString &) {
            added += Kind == TVykImportOuterManager::KindAdded;
        };
        if (!worker.Connect()) {
            state.SkipWithError("source not reached");
            return;
        }
        qint64 before = vykbench::PageWrites(*module.ConnectionVykDB);
        importUs += vykbench::TPairs::timed([&] { worker.ImportTable(QStringLiteral("WAZENIA")); });
        importWrites += vykbench::PageWrites(*module.ConnectionVykDB) - before;
        if (added != kWeighings) {
            state.SkipWithError("not every weighing was imported");
            return;
        }
        before = vykbench::PageWrites(*module.ConnectionVykDB);
        rawUs += vykbench::TPairs::timed([&] {
            for (int i = 0; i < kWeighings; ++i)
                raw.Row(++rawId, i, text);
        });
        rawWrites += vykbench::PageWrites(*module.ConnectionVykDB) - before;
    }
    // Where the time goes: the pages each imported row and each raw insert write.
    const double rows = double(kWeighings) * double(state.iterations());
    state.counters["page_writes_per_imported_row"] = double(importWrites) / rows;
    state.counters["page_writes_per_raw_insert"] = double(rawWrites) / rows;
    state.counters["import_s"] = importUs / 1e6 / double(state.iterations());
    state.counters["raw_s"] = rawUs / 1e6 / double(state.iterations());
    state.counters["ratio"] = importUs / rawUs;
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

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
