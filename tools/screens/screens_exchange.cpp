// The data exchange's windows: the registration of a remote scale server and the
// gate entry register over a few sample entries of today.
#include "tools/screens/Screens.h"

#include <QDate>

#include "core/ModuleDataBase.h"
#include "core/vykDb.h"
#include "core/vykDbUtils.h"
#include "exchange/frmRegistryEntry.h"
#include "exchange/frmRemoteConnection.h"
#include "exchange/modGuardSecurity.h"

namespace {

// Registers the remote connection window and the gate register. Before its first window opens, the
// register builder writes three sample entries to the database in one transaction; it then makes
// the window over a module shared by all openings and runs its show action, by which time the rows
// are committed.
QWidget *registryEntry(QWidget *main)
{
    static TModuleGuardSecurity *module = new TModuleGuardSecurity;
    static bool filled = false;
    if (!filled && ModuleDataBase) {
        // Set before the work starts, so a failed insert is not tried again. Without a database
        // module the flag stays false and a later opening can still fill the table.
        filled = true;
        TDbTransaction t;
        try {
            InitTransaction(&t);
            t.StartTransaction();
            // Declared inside the try block, so the query is gone before the handler rolls its
            // transaction back.
            TDbQuery q;
            PrepareQuery(&q, &t, QStringLiteral("insert into KS_POJAZDY (DATA_WEJSCIA, DATA_WYJSCIA, IMIE_NAZWISKO, "
                                                "NAZWA_FIRMY, NR_REJ, CEL, DO_KOGO) values (:A, :B, :C, :D, :E, :F, :G)"));
            const struct
            {
                // An h2 of -1 means no exit yet: the 9:05 entry gets an empty QDateTime as B,
                // while the first row gets 8:40 today.
                int h1, m1, h2, m2;
                const char *who, *firm, *plate, *why, *whom;
            } rows[] = {{7, 15, 8, 40, "Jan Kowalski", "Transbud Sp. z o.o.", "PO 12345", "Dostawa żwiru", "Magazyn"},
                        {9, 5, -1, 0, "Anna Nowak", "Agro-Młyn", "WGR 7A11", "Odbiór mąki", "Biuro"},
                        {10, 0, 10, 30, "Piotr Zieliński", "Serwis Wag S.A.", "PZ 10203", "Legalizacja wagi", "Kierownik"}};
            for (const auto &r : rows) {
                const QDate today = QDate::currentDate();
                q.ParamByName(QStringLiteral("A")).SetAsDateTime(QDateTime(today, QTime(r.h1, r.m1)));
                q.ParamByName(QStringLiteral("B")).SetAsDateTime(r.h2 < 0 ? QDateTime() : QDateTime(today, QTime(r.h2, r.m2)));
                q.ParamByName(QStringLiteral("C")).SetAsString(QString::fromUtf8(r.who));
                q.ParamByName(QStringLiteral("D")).SetAsString(QString::fromUtf8(r.firm));
                q.ParamByName(QStringLiteral("E")).SetAsString(QString::fromUtf8(r.plate));
                q.ParamByName(QStringLiteral("F")).SetAsString(QString::fromUtf8(r.why));
                q.ParamByName(QStringLiteral("G")).SetAsString(QString::fromUtf8(r.whom));
                q.ExecSQL();
            }
            t.Commit();
        } catch (const EDatabaseError &) {
            // The error may come before the transaction has started, so the rollback runs only
            // when one is active.
            if (t.Active())
                t.Rollback();
        }
    }
    auto *w = new TFormRegistryEntry(main, module);
    w->AkcShowExecute();
    return w;
}

} // namespace

static const TScreenAdd add{
    {"FormRemoteConnection", [](QWidget *main) { return new TFormRemoteConnection(main, QStringLiteral("WAGA-1")); }},
    {"FormRegistryEntry", registryEntry},
};
