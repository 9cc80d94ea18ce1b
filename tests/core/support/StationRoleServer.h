#pragma once
// A station database on a private Firebird server with a station user in the station
// role (VYKSTACJA, password "stacja-pw"), set up, with operators of given rights: the
// place where a test tries what a client holding the station's database login can do.
// The owner's attachment (owner()) writes the samples, names the administrator by its
// context and logs a station attachment in as a verified login records it.
#include <QList>
#include <QString>
#include <QStringList>

#include <memory>

#include "core/support/FirebirdServer.h"
#include "core/vykDb.h"

namespace vyktest {

class StationRoleServer
{
public:
    struct TOperator
    {
        int Id;
        // Rights of category 14 (weighings) and others as {category, right}.
        QList<QPair<int, int>> Rights;
    };

    // The operators most cases need: without rights, with the edit right of weighings
    // alone, with every edit right (weighings' and invoices'), with the delete right.
    enum : int { NoRights = 991, Edit = 992, AllEdits = 993, Delete = 994 };
    static QList<TOperator> operators(const QList<TOperator> &More = {});

    StationRoleServer(const QList<TOperator> &Operators);
    ~StationRoleServer();

    FirebirdServer &server() { return *m_server; }
    bool running() const { return m_server->running(); }
    bool installed() const { return m_server->installed(); }
    QString error() const { return m_server->error(); }

    QStringList params(const QString &user, const QString &pass, const QString &role = QString()) const;
    // Opens c as the station user in the station role.
    void station(TDbConnection &c) const;
    // The owner's attachment, opened at the first use, its user the administrator.
    TDbConnection &owner();
    // The user this attachment is logged in as, recorded as a verified login records it
    // (0: nobody); false when the database does not take it.
    bool logIn(TDbConnection &c, int user);

    static QString value(TDbConnection &c, const QString &sql);
    static bool refused(TDbConnection &c, const QString &sql);
    // Statements run in one transaction, committed; false when one is refused (and
    // nothing of them stays).
    static bool together(TDbConnection &c, const QStringList &statements);
    // The list's edit of the weighing's shared fields (PR_UPDATE_WAZENIE_WSPOLNE) as the
    // station sends it: every field as stored (read through the owner), but those named
    // in Changed (the procedure's parameter and its SQL literal, "NR_NACZEPY_NEW" ->
    // "'X'").
    QString weighingEdit(int weighingId, const QList<QPair<QString, QString>> &Changed);
    // The call of a procedure with the inputs named in Args (parameter and SQL literal,
    // or a variable of a block, named without its colon, which the client would take
    // for a parameter) and NULL for the others, in the procedure's own
    // order (read from the database); Returning adds its output variables.
    QString call(const QString &procedure, const QList<QPair<QString, QString>> &Args,
                 const QString &Returning = QString());

private:
    std::unique_ptr<FirebirdServer> m_server;
    std::unique_ptr<TDbConnection> m_owner;
};

} // namespace vyktest
