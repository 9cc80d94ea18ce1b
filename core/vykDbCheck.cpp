/*
 * Runs the engine's validation service on a connection's database, reads its text report into
 * damaged tables and damaged indexes, and rebuilds the indexes that can be switched off and on.
 * ValidateDatabase fetches the lines over a service attachment of its own and hands them to
 * ReadValidationReport, which needs no database. RebuildDamagedIndexes works on such a report
 * through the SQL connection, then validates again and lets that second result decide what counts
 * as repaired. Separately, the last three functions find page entries whose table is gone and word
 * the advice for them.
 */
#include "core/vykDbCheck.h"

#include <firebird/Interface.h>
#include <ibase.h>

#include <QRegularExpression>

#include "core/vykDb.h"

using namespace Firebird;

namespace {

// The client library's error of a service call as the layer's exception.
EDatabaseError serviceError(IUtil *util, IStatus *status)
{
    // The buffer starts zeroed and its last byte is never offered to formatStatus, so the text
    // always ends in a zero.
    char text[2048] = {};
    util->formatStatus(text, sizeof text - 1, status);
    // The status vector holds pairs of type and value: only when the first type is isc_arg_gds is
    // the second element an engine error code, otherwise 0 is passed.
    const intptr_t *v = status->getErrors();
    return EDatabaseError(QString::fromUtf8(text).trimmed(), 0, QString(), v && v[0] == isc_arg_gds ? v[1] : 0);
}

// The service manager of the connection's server, or of the embedded engine.
QString serviceName(const TDbConnection &c)
{
    const QString server = c.Param(QStringLiteral("Server")).trimmed();
    const bool local = c.Param(QStringLiteral("Protocol")).compare(QLatin1String("Local"), Qt::CaseInsensitive) == 0;
    // A Server of "db1" gives "db1:service_mgr"; with the Local protocol any Server value is
    // ignored.
    return local || server.isEmpty() ? QStringLiteral("service_mgr") : server + QStringLiteral(":service_mgr");
}

} // namespace

// Raises no EDatabaseError to the caller: a failure ends up in the report's Error, with Ran left
// as it was constructed. The raw interfaces are released by hand below the catch, so the pointers
// start null and each is checked there.
TDbValidation ValidateDatabase(const TDbConnection &Connection)
{
    TDbValidation report;
    IMaster *master = fb_get_master_interface();
    IUtil *util = master->getUtilInterface();
    IProvider *provider = master->getDispatcher();
    IStatus *status = master->getStatus();
    // This wrapper records errors instead of throwing them, which is why the state is looked at
    // after the calls.
    CheckStatusWrapper st(status);
    IService *service = nullptr;
    IXpbBuilder *attach = nullptr;
    IXpbBuilder *start = nullptr;
    QStringList lines;
    try {
        attach = util->getXpbBuilder(&st, IXpbBuilder::SPB_ATTACH, nullptr, 0);
        const QByteArray user = Connection.Param(QStringLiteral("User_Name")).toUtf8();
        const QByteArray pass = Connection.Param(QStringLiteral("Password")).toUtf8();
        // An empty name or password is left out of the block rather than sent as an empty value.
        if (!user.isEmpty())
            attach->insertString(&st, isc_spb_user_name, user.constData());
        if (!pass.isEmpty())
            attach->insertString(&st, isc_spb_password, pass.constData());
        if (st.getState() & IStatus::STATE_ERRORS)
            throw serviceError(util, status);
        const QByteArray name = serviceName(Connection).toUtf8();
        service = provider->attachServiceManager(&st, name.constData(), attach->getBufferLength(&st),
                                                 attach->getBuffer(&st));
        if (st.getState() & IStatus::STATE_ERRORS)
            throw serviceError(util, status);
        start = util->getXpbBuilder(&st, IXpbBuilder::SPB_START, nullptr, 0);
        // The action tag has to come first in a start block; the database name after it is that
        // action's argument.
        start->insertTag(&st, isc_action_svc_validate);
        const QByteArray database = Connection.Param(QStringLiteral("Database")).toUtf8();
        start->insertString(&st, isc_spb_dbname, database.constData());
        service->start(&st, start->getBufferLength(&st), start->getBuffer(&st));
        if (st.getState() & IStatus::STATE_ERRORS)
            throw serviceError(util, status);
        // The report, a line per call, until the service has nothing more to say.
        const unsigned char request[] = {isc_info_svc_line};
        QByteArray buffer(32768, '\0');
        // start only sets the validation going; each query then brings the next line of its
        // output.
        for (;;) {
            service->query(&st, 0, nullptr, sizeof request, request, unsigned(buffer.size()),
                           reinterpret_cast<unsigned char *>(buffer.data()));
            if (st.getState() & IStatus::STATE_ERRORS)
                throw serviceError(util, status);
            const auto *b = reinterpret_cast<const unsigned char *>(buffer.constData());
            if (b[0] != isc_info_svc_line)
                break;
            // The reply is a tag byte, a two-byte length with the low byte first, then the text:
            // bytes 2C 01 give 44 + 256 = 300 characters starting at b + 3.
            const unsigned length = unsigned(b[1]) | (unsigned(b[2]) << 8);
            if (length == 0)
                break;
            lines << QString::fromUtf8(reinterpret_cast<const char *>(b + 3), int(length));
        }
        // Reached only once all lines are in, so an error during the loop drops the lines read
        // until then.
        report = ReadValidationReport(lines);
    } catch (const EDatabaseError &e) {
        report.Error = e.Message;
    }
    // The clean-up uses a status of its own, and a failure in it does not change the report.
    CheckStatusWrapper quiet(master->getStatus());
    if (service) {
        service->detach(&quiet);
        // A successful detach already gives up the service's reference, so release is due only
        // when it failed.
        if (quiet.getState() & IStatus::STATE_ERRORS)
            service->release();
    }
    if (start)
        start->dispose();
    if (attach)
        attach->dispose();
    quiet.dispose();
    provider->release();
    status->dispose();
    return report;
}

// Reads the report as a sequence: a Relation or Index line sets the context, and each "Error:"
// line belongs to the latest one. After "Relation 128 (ORDERS)" an error marks the table ORDERS;
// after a further "Index 1 (ORDERS_IDX)" it goes to that index instead.
TDbValidation ReadValidationReport(const QStringList &Lines)
{
    TDbValidation report;
    static const QRegularExpression stamp(QStringLiteral("^\\d\\d:\\d\\d:\\d\\d\\.\\d+\\s+"));
    static const QRegularExpression relation(QStringLiteral("^Relation\\s+\\d+\\s+\\((.+)\\)\\s*$"));
    static const QRegularExpression index(QStringLiteral("^Index\\s+\\d+\\s+\\((.+)\\)\\s*$"));
    QString table;
    QString current; // the index whose pages are being checked
    for (const QString &raw : Lines) {
        QString line = raw;
        line.remove(stamp);
        line = line.trimmed();
        report.Lines << line;
        if (line.isEmpty())
            continue;
        if (line.startsWith(QLatin1String("Validation finished"))) {
            // Ran depends on this closing line, so a report that breaks off is not taken for a
            // finished one.
            report.Ran = true;
            continue;
        }
        if (const auto m = relation.match(line); m.hasMatch()) {
            table = m.captured(1).trimmed();
            // Without this, errors in the new table's own pages would be put down to the last
            // index of the table before.
            current.clear();
            continue;
        }
        if (const auto m = index.match(line); m.hasMatch()) {
            current = m.captured(1).trimmed();
            continue;
        }
        if (!line.startsWith(QLatin1String("Error:")))
            continue;
        if (current.isEmpty()) {
            if (!report.DamagedTables.contains(table))
                report.DamagedTables << table;
            continue;
        }
        // Several errors of one index are gathered in a single entry.
        auto it = std::find_if(report.Damaged.begin(), report.Damaged.end(),
                               [&](const TDbIndexDamage &d) { return d.Index == current; });
        if (it == report.Damaged.end()) {
            report.Damaged.append(TDbIndexDamage{table, current, {}, false, QString()});
            // Appending may move the list's storage, so the iterator is taken anew.
            it = std::prev(report.Damaged.end());
        }
        it->Errors << line;
    }
    return report;
}

// Works through the indexes one at a time; a database error is kept in that entry's Why and the
// next index still gets its turn. Returns the verdict of the second validation.
bool RebuildDamagedIndexes(TDbConnection &Connection, TDbValidation &Report)
{
    if (Report.Damaged.isEmpty())
        return Report.DamagedTables.isEmpty();
    QStringList rebuilt;
    for (TDbIndexDamage &d : Report.Damaged) {
        try {
            // The index of a primary, unique or foreign key cannot be switched off.
            TDbTransaction t(&Connection);
            TDbQuery q;
            q.SetTransaction(&t);
            q.SetSQL(QStringLiteral("select count(*) as N from RDB$RELATION_CONSTRAINTS where RDB$INDEX_NAME = :NAME"));
            q.ParamByName(QStringLiteral("NAME")).SetAsString(d.Index);
            t.StartTransaction();
            q.Open();
            const bool constraint = q.FieldByName(QStringLiteral("N")).AsInteger() > 0;
            q.Close();
            // The lookup's transaction ends before the index is altered.
            t.Commit();
            if (constraint) {
                d.Why = QStringLiteral("the index of a key constraint: only a backup and restore of the database "
                                       "builds it again");
                continue;
            }
            // Names come from the engine's own report; quoted as identifiers all the same.
            const QString quoted = QLatin1Char('"') + QString(d.Index).replace(QLatin1Char('"'), QStringLiteral("\"\"")) +
                                   QLatin1Char('"');
            // Switching an index off discards its contents and switching it on builds it anew from
            // the table's rows, so the order matters.
            Connection.ExecuteDirect(QStringLiteral("alter index %1 inactive").arg(quoted));
            Connection.ExecuteDirect(QStringLiteral("alter index %1 active").arg(quoted));
            rebuilt << d.Index;
        } catch (const EDatabaseError &e) {
            d.Why = e.Message;
        }
    }
    // What the validation still finds damaged stays in the report.
    const TDbValidation again = ValidateDatabase(Connection);
    for (TDbIndexDamage &d : Report.Damaged) {
        // A second validation that did not finish proves nothing, so every index then counts as
        // still damaged and none is marked Rebuilt.
        const bool still = !again.Ran || std::any_of(again.Damaged.begin(), again.Damaged.end(),
                                                     [&](const TDbIndexDamage &a) { return a.Index == d.Index; });
        d.Rebuilt = rebuilt.contains(d.Index) && !still;
        if (rebuilt.contains(d.Index) && still && d.Why.isEmpty())
            d.Why = QStringLiteral("still damaged after it was built again");
    }
    // The earlier table list is kept when there is no finished second one to replace it.
    Report.DamagedTables = again.Ran ? again.DamagedTables : Report.DamagedTables;
    return again.Sound();
}

// With page entries for tables 128 and 130 and only 128 in the table list, the result is 130. One
// table can own several page entries, hence the distinct.
QString OrphanedTablePagesSql(const QString &PageList, const QString &TableList)
{
    return QStringLiteral("select distinct P.RDB$RELATION_ID from %1 P where P.RDB$RELATION_ID is not null "
                          "and not exists (select 1 from %2 R where R.RDB$RELATION_ID = P.RDB$RELATION_ID) "
                          "order by 1")
        .arg(PageList, TableList);
}

// Gives the ids in ascending order, empty when there are none. Nothing is caught here, so a
// database error reaches the caller.
QList<int> OrphanedTablePages(TDbConnection &Connection)
{
    QList<int> ids;
    TDbTransaction t(&Connection);
    t.ReadOnly = true;
    TDbQuery q;
    q.SetConnection(&Connection);
    q.SetTransaction(&t);
    q.SetSQL(OrphanedTablePagesSql());
    t.StartTransaction();
    for (q.Open(); !q.Eof(); q.Next())
        ids.append(q.Fields(0).AsInteger());
    q.Close();
    t.Commit();
    return ids;
}

// Meant for a list that is not empty: ids 130 and 131 read as "table id 130, 131".
QString OrphanedTablePagesAdvice(const QList<int> &TableIds)
{
    QStringList ids;
    for (int id : TableIds)
        ids << QString::number(id);
    return QStringLiteral("the database holds pages of a table that no longer exists (table id %1), left by a "
                          "server cut off while it committed a new table; the set-up cannot go on over them and "
                          "gfix -mend does not remove them. Make a backup of the database and restore it "
                          "(gbak -b, then gbak -c into a new file or -rep over it), then run VykSetup again.")
        .arg(ids.join(QStringLiteral(", ")));
}
