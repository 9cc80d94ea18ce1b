/*
 * Builds a station database on a private server, adds a station user and a set of operators, and
 * then serves tests that act on it through two kinds of attachment. The constructor does the
 * preparing writes over a connection of its own and closes it; later owner work goes through the
 * one attachment that owner() opens and keeps. Station connections belong to the caller: station()
 * opens them, and logIn() ties them to an operator, writing the session row over the owner's
 * attachment. weighingEdit() and call() read through the owner and return only SQL text, which the
 * caller runs on the connection under test.
 */
#include "StationRoleServer.h"

#include "support/DbStatements.h"
#include "support/StationTemplate.h"

namespace vyktest {

namespace {

// The owner's attachment names its user by the context alone (the owner may write
// anything anyway): the administrator, whose writes of the sample records pass.
void asAdministrator(TDbConnection &c)
{
    // A context variable is set by a function, so a select from the one-row table rdb$database
    // calls it and the result is dropped. USER_SESSION variables live as long as their attachment,
    // so each new owner connection has to come through here again.
    DbValue(c, QStringLiteral("select rdb$set_context('USER_SESSION', 'VYK_USER_ID', 2) from rdb$database"));
}

} // namespace

QList<StationRoleServer::TOperator> StationRoleServer::operators(const QList<TOperator> &More)
{
    return QList<TOperator>{{NoRights, {}},
                            {Edit, {{14, 2}}},
                            {AllEdits, {{14, 2}, {14, 11}, {14, 6}, {14, 12}, {21, 2}}},
                            {Delete, {{14, 3}}}}
           + More;
}

StationRoleServer::StationRoleServer(const QList<TOperator> &Operators) : m_server(std::make_unique<FirebirdServer>())
{
    // Without a running server nothing is prepared, so a test has to ask running() before it uses
    // station() or owner().
    if (!m_server->running())
        return;
    TDbConnection admin;
    admin.Params = params(QStringLiteral("SYSDBA"), m_server->adminPassword());
    OpenStationCopy(admin, m_server->databasePath(QStringLiteral("station.fdb")));
    // Has to come before the inserts and updates below, which count on this user.
    asAdministrator(admin);
    admin.ExecuteDirect(QStringLiteral("create or alter user VYKSTACJA password 'stacja-pw' using plugin Srp"));
    admin.ExecuteDirect(QStringLiteral("grant VYK_STACJA to user VYKSTACJA"));
    // The administrator has a password: the station is no longer being set up.
    admin.ExecuteDirect(QStringLiteral("update UZYTKOWNICY set HASLO = 'pbkdf2-sha256$1000$73$00' where ID = 2"));
    // With matching (KLUCZ) the row is updated when the copied database already has it and
    // inserted when it does not.
    admin.ExecuteDirect(QStringLiteral("update or insert into VYK_SEKRETY (KLUCZ, WARTOSC, WLACZONY) "
                                       "values ('STANOWISKO_USTAWIONE', '1', 1) matching (KLUCZ)"));
    // Counted on across the operators so that no two rights share an ID. The four of operators()
    // take 990101 for Edit, 990102 to 990106 for AllEdits and 990107 for Delete.
    int right = 990100;
    for (const TOperator &u : Operators) {
        // One arg() fills every %1, so operator 991 becomes 'Operator 991' with the login 'op991'.
        admin.ExecuteDirect(QStringLiteral("insert into UZYTKOWNICY (ID, IMIE, NAZWISKO, STATUS, HASLO, LOGIN) "
                                           "values (%1, 'Olek', 'Operator %1', 'O', 'x', 'op%1')")
                                .arg(u.Id));
        // A right is one row with DOSTEP 1; for Edit it reads (990101, 992, 14, 2, 1).
        for (const auto &r : u.Rights)
            admin.ExecuteDirect(QStringLiteral("insert into UPRAWNIENIA (ID, ID_UZYTKOWNIK, KATEGORIA, "
                                               "TYP_UPRAWNIENIA, DOSTEP) values (%1, %2, %3, %4, 1)")
                                    .arg(++right)
                                    .arg(u.Id)
                                    .arg(r.first)
                                    .arg(r.second));
    }
    admin.Close();
}

StationRoleServer::~StationRoleServer()
{
    // The owner's attachment ends here while the server still exists; m_server is destroyed only
    // after this body.
    m_owner.reset();
}

QStringList StationRoleServer::params(const QString &user, const QString &pass, const QString &role) const
{
    // The file name has to be the one the constructor passed to databasePath().
    return m_server->connectionParams(QStringLiteral("station.fdb"), user, pass, role);
}

void StationRoleServer::station(TDbConnection &c) const
{
    // The role is named because the grant alone does not put it in force: Firebird applies it to
    // an attachment that asks for it.
    c.Params = params(QStringLiteral("VYKSTACJA"), QStringLiteral("stacja-pw"), QStringLiteral("VYK_STACJA"));
    c.Open();
}

TDbConnection &StationRoleServer::owner()
{
    // Later calls return the same attachment, so its context is set just once, right after
    // opening.
    if (!m_owner) {
        m_owner = std::make_unique<TDbConnection>();
        m_owner->Params = params(QStringLiteral("SYSDBA"), m_server->adminPassword());
        m_owner->Open();
        asAdministrator(*m_owner);
    }
    return *m_owner;
}

bool StationRoleServer::logIn(TDbConnection &c, int user)
{
    // Asked over c itself, since current_connection names the attachment that runs the select;
    // over owner() it would be the owner's number.
    const QString attachment = value(c, QStringLiteral("select current_connection from rdb$database"));
    // Logging out undoes both marks, the session row and the context variable, and then expects
    // the database to report user 0.
    if (user <= 0) {
        owner().ExecuteDirect(QStringLiteral("delete from VYK_SESJE where ATTACHMENT_ID = %1").arg(attachment));
        value(c, QStringLiteral("select rdb$set_context('USER_SESSION', 'VYK_USER_ID', null) from rdb$database"));
        return value(c, QStringLiteral("select FN_VYK_USER_ID() from rdb$database")) == QStringLiteral("0");
    }
    // Matching on ATTACHMENT_ID makes a second login on the same connection replace the first user
    // instead of adding a row.
    owner().ExecuteDirect(QStringLiteral("update or insert into VYK_SESJE (ATTACHMENT_ID, ID_UZYTKOWNIK) "
                                         "values (%1, %2) matching (ATTACHMENT_ID)")
                              .arg(attachment)
                              .arg(user));
    // Set over c, because the owner cannot reach another attachment's session variables.
    value(c, QStringLiteral("select rdb$set_context('USER_SESSION', 'VYK_USER_ID', %1) from rdb$database").arg(user));
    // The answer is what the database itself takes the user for, compared as text since value()
    // returns text.
    return value(c, QStringLiteral("select FN_VYK_USER_ID() from rdb$database")) == QString::number(user);
}

QString StationRoleServer::value(TDbConnection &c, const QString &sql)
{
    return DbValue(c, sql);
}

bool StationRoleServer::refused(TDbConnection &c, const QString &sql)
{
    return DbRefused(c, sql);
}

bool StationRoleServer::together(TDbConnection &c, const QStringList &statements)
{
    TDbTransaction t(&c);
    t.StartTransaction();
    try {
        // The first statement that throws ends the loop, so those after it are not run.
        for (const QString &sql : statements) {
            TDbQuery q;
            q.SetTransaction(&t);
            q.SetSQL(sql);
            q.ExecSQL();
        }
        // Inside the try, so that an error raised only at the commit counts as a refusal too.
        t.Commit();
    } catch (const EDatabaseError &e) {
        // Said, so that a case that fails tells why.
        qInfo("refused: %s", qPrintable(e.Message));
        t.Rollback();
        return false;
    }
    return true;
}

QString StationRoleServer::weighingEdit(int weighingId, const QList<QPair<QString, QString>> &Changed)
{
    // The procedure's parameters in order, with the column each is sent from.
    QList<QPair<QString, QString>> params = {
        {QStringLiteral("ID"), QStringLiteral("ID")},
        {QStringLiteral("NR_WAZENIA_NEW"), QStringLiteral("NR_WAZENIA")},
        {QStringLiteral("ID_FIRMA_LICENCJA_NEW"), QStringLiteral("ID_FIRMA_LICENCJA")},
        {QStringLiteral("NR_REJESTRACYJNY_NEW"), QStringLiteral("REJESTRACJA_SAMOCHODU")},
        {QStringLiteral("NR_NACZEPY_NEW"), QStringLiteral("NR_NACZEPY")},
        {QStringLiteral("ID_CUSTOMER_NEW"), QStringLiteral("ID_KLIENT")}};
    // The call passes its values by position, so the appends from here on have to keep the
    // procedure's parameter order. Here ID_TAB3_NEW, for instance, is read from column ID_TAB_3.
    for (int n = 1; n <= 11; ++n)
        params.append({QStringLiteral("ID_TAB%1_NEW").arg(n), QStringLiteral("ID_TAB_%1").arg(n)});
    params.append({QStringLiteral("PRZYJECIE_WYDANIE"), QStringLiteral("PRZYJECIE_WYDANIE")});
    params.append({QStringLiteral("TYP_KWITU_NEW"), QStringLiteral("TYP_KWITU")});
    params.append({QStringLiteral("MASA_DEKLAROWANA_NEW"), QStringLiteral("MASA_DEKLAROWANA")});
    for (int n = 1; n <= 8; ++n)
        params.append({QStringLiteral("INFO%1_NEW").arg(n), QStringLiteral("WARTOSC_INFO%1").arg(n)});
    for (const char *c : {"CENA_JEDN", "CENA_1", "CENA_2", "VAT", "CENA_T3_JEDN", "CENA_T3_1", "CENA_T3_2", "VAT_T3",
                          "OBJETOSC", "GESTOSC", "ID_PODZIAL_WAZENIA", "WARTOSC_PODZIALU"})
        params.append({QString::fromLatin1(c), QString::fromLatin1(c)});
    params.append({QStringLiteral("ZANIECZYSZCZENIE_KG"), QStringLiteral("ZANIECZYSZCZENIE_KG_VALUE")});
    params.append({QStringLiteral("ZANIECZYSZCZENIE_PROC"), QStringLiteral("ZANIECZYSZCZENIE_PROC_VALUE")});
    params.append({QStringLiteral("USER_ID"), QStringLiteral("ID_OPERATOR")});
    for (const char *c : {"KOD_FIRMY", "NAZWA_FIRMY", "ID_TAB_1_ODPAD"})
        params.append({QString::fromLatin1(c), QString::fromLatin1(c)});
    for (int n = 1; n <= 11; ++n)
        params.append({QStringLiteral("KOD%1").arg(n), QStringLiteral("KOD%1").arg(n)});
    for (int n = 1; n <= 11; ++n)
        params.append({QStringLiteral("WARTOSC%1").arg(n), QStringLiteral("WARTOSC%1").arg(n)});
    QStringList columns;
    // Selected in the order of params, so that field i below belongs to params[i].
    for (const auto &p : params)
        columns << p.second;
    TDbTransaction t(&owner());
    TDbQuery q;
    q.SetTransaction(&t);
    q.SetSQL(QStringLiteral("select %1 from WAZENIA where ID = %2").arg(columns.join(QStringLiteral(", "))).arg(weighingId));
    t.StartTransaction();
    q.Open();
    QStringList values;
    for (int i = 0; i < params.size(); ++i) {
        QString literal;
        // Names are compared exactly and the last match wins. A name that is no parameter changes
        // nothing, and an empty literal counts as not given, so the stored value is sent.
        for (const auto &c : Changed)
            if (c.first == params[i].first)
                literal = c.second;
        if (literal.isEmpty()) {
            // Stored values go out as quoted text with inner quotes doubled, a'b as 'a''b', and
            // the database converts them to the parameter's type. NULL stays null, and so does
            // every unchanged field when no weighing has this ID.
            const TDbValue &v = q.Fields(i);
            literal = q.Eof() || v.IsNull() ? QStringLiteral("null")
                                            : QLatin1Char('\'') + v.AsString().replace(QLatin1Char('\''),
                                                                                       QStringLiteral("''")) +
                                                  QLatin1Char('\'');
        }
        values << literal;
    }
    q.Close();
    t.Commit();
    return QStringLiteral("execute procedure PR_UPDATE_WAZENIE_WSPOLNE(%1)").arg(values.join(QStringLiteral(", ")));
}

QString StationRoleServer::call(const QString &procedure, const QList<QPair<QString, QString>> &Args,
                                const QString &Returning)
{
    TDbTransaction t(&owner());
    TDbQuery q;
    q.SetTransaction(&t);
    // Type 0 selects the inputs, and the package condition keeps out a packaged procedure of the
    // same name. The name is compared as stored, which is upper case for a procedure created
    // without quotes.
    q.SetSQL(QStringLiteral("select trim(RDB$PARAMETER_NAME) from RDB$PROCEDURE_PARAMETERS "
                            "where RDB$PROCEDURE_NAME = '%1' and RDB$PARAMETER_TYPE = 0 and RDB$PACKAGE_NAME is null "
                            "order by RDB$PARAMETER_NUMBER")
                 .arg(procedure));
    t.StartTransaction();
    q.Open();
    QStringList values;
    // One value for each input: for inputs A, B, C and Args naming only B as 5 the list is null,
    // 5, null.
    for (; !q.Eof(); q.Next()) {
        const QString name = q.Fields(0).AsString();
        QString literal = QStringLiteral("null");
        for (const auto &a : Args)
            if (a.first == name)
                literal = a.second;
        values << literal;
    }
    q.Close();
    t.Commit();
    QString sql = QStringLiteral("execute procedure %1(%2)").arg(procedure, values.join(QStringLiteral(", ")));
    // returning_values is procedural SQL, so a text with it has to stand inside an execute block.
    if (!Returning.isEmpty())
        sql += QStringLiteral(" returning_values ") + Returning;
    return sql;
}

} // namespace vyktest
