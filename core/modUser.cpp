/*
 * Logs users in and maintains users, own enterprises, weighing types and waste card types through
 * stored procedures. Apart from SetAutoLoginUser, the database methods hand a lambda to runOn,
 * which starts the transaction, ends it and turns an exception into false; results leave the
 * lambda through captured variables. TUser logs in on the TransLogin of ModuleUser, so a
 * TModuleUser has to exist first. A password is turned into a salted hash or a legacy digest
 * before it is sent, and sentPassword asks the database which of the two a stored user needs.
 */
#include "core/modUser.h"


#include "core/ModuleDataBase.h"
#include "core/vykConst.h"
#include "core/vykDbFields.h"
#include "core/vykDbUtils.h"
#include "core/vykResources.h"
#include "core/vykPasswordHash.h"
#include "core/vykmd5.h"
#include "core/vykUtils.h"

TUser *CurrentUser = nullptr;
TModuleUser *ModuleUser = nullptr;

namespace {

// One work unit on a transaction: started when not active, committed when the work
// returns, rolled back on any error. False on error.
template <typename Work>
bool runOn(TDbTransaction *Transaction, Work work)
{
    try {
        // A transaction that is already running is joined, and the commit below then covers what
        // was done in it before as well.
        if (!Transaction->Active()) {
            // Bound again each time: the module may be older than the connection module.
            if (ModuleDataBase && Transaction->Connection() != ModuleDataBase->ConnectionVykDB)
                InitTransaction(Transaction);
            Transaction->StartTransaction();
        }
        work();
        // The work may have ended the transaction itself; then there is nothing left to commit.
        if (Transaction->Active())
            Transaction->Commit();
        return true;
    } catch (const std::exception &) {
        // The exception ends here: callers learn that the work failed, not why.
        Transaction->Rollback();
        return false;
    }
}

void setText(TDbDataSet *ds, const char *name, const QString &value)
{
    ds->ParamByName(QString::fromLatin1(name)).SetAsString(value);
}

void setInt(TDbDataSet *ds, const char *name, qint64 value)
{
    ds->ParamByName(QString::fromLatin1(name)).SetAsInteger(value);
}

// Outputs and fields read by core's row readers: NULL (or a field the row lacks) as 0
// or the empty text; an output parameter the procedure lacks raises.
const TDbValue &out(TDbDataSet *ds, const char *name) { return ds->ParamByName(QString::fromLatin1(name)); }
using vykdb::Int;
using vykdb::Text;

// The password as a login sends it: derived with the salt the database keeps for the
// user (by login name, or by ID when UserId > 0), or the legacy digest for a user
// without one. Raises when the database cannot be read.
QString sentPassword(TDbTransaction *Transaction, const QString &LoginName, int UserId, const QString &Password)
{
    // A local procedure object runs in the caller's transaction and leaves the caller's own
    // procedure, such as ProcLogin, undisturbed.
    TDbStoredProc salt;
    PrepareStoredProc(&salt, Transaction, QStringLiteral("PR_LOGIN_SALT"));
    setText(&salt, "LOGIN", LoginName);
    setInt(&salt, "ID_IN", UserId);
    salt.ExecProc();
    const int iterations = Int(out(&salt, "ITERATIONS"));
    // ITERATIONS of 0 or NULL means that no salt is stored, so the MD5 digest is sent; a positive
    // count selects the derivation with that salt and count.
    return iterations > 0 ? PasswordHashWithSalt(Password, Text(out(&salt, "SALT")), iterations) : MD5Hex(Password);
}

// The RES output of the delete procedures; NULL reads as -1, "not deleted".
int resultCode(TDbDataSet *ds)
{
    const TDbParam &r = ds->ParamByName(QStringLiteral("RES"));
    return r.IsNull() ? -1 : r.AsInteger();
}

// Opens the query, hands every row to row, closes it.
template <typename Row>
void forEachRow(TDbQuery *q, Row row)
{
    // The query must be prepared and its parameters set before the call; row takes no argument and
    // reads the current record from the query itself.
    q->Open();
    for (; !q->Eof(); q->Next())
        row();
    q->Close();
}

// The reference points into the list and holds only until the next append; CompanyRows uses it at
// once to set Object.
TListRow &addRow(QList<TListRow> &rows, const QStringList &texts, int id, int image)
{
    rows.append(TListRow{texts, id, image, 0});
    return rows.last();
}

} // namespace

// ---------------------------------------------------------------------------
// TUser

void TUser::Clear()
{
    // Id becomes 1, not 0, and Level gets the value LevelFromStatus gives for an unknown status.
    Id = 1;
    FirstName.clear();
    LastName.clear();
    LoginName.clear();
    Level = 3;
    CardNumber.clear();
}

// The comparison is exact and case-sensitive: "A" gives 1, while "a" or an empty text gives 3,
// which belongs to none of the three known statuses.
short TUser::LevelFromStatus(const QString &Status)
{
    if (Status == QLatin1String("O"))
        return 2;
    if (Status == QLatin1String("A"))
        return 1;
    if (Status == QLatin1String("S"))
        return 0;
    return 3;
}

// Trimming removes the joining space when one of the names is missing; with both missing the
// result is empty.
QString TUser::GetFullName() const { return (FirstName + QLatin1Char(' ') + LastName).trimmed(); }

// Gives the index that AddUser takes as StatusIndex: Level 2 is 0 ("O") and Level 1 is 1 ("A").
// Levels 0 and 3 have no index and give -1.
int TUser::GetStatusIndex() const
{
    switch (Level) {
    case 1:
        return 1;
    case 2:
        return 0;
    default:
        return -1;
    }
}

namespace {

// Reads the user's data from the outputs of a login procedure.
void readLoginOutputs(TDbStoredProc *p, TUser &read)
{
    // Shared by PR_LOGIN, PR_LOGIN_USER and PR_LOGIN_AUTO, so each of them needs all of these
    // outputs; a missing one raises and the login fails.
    read.FirstName = Text(out(p, "IMIE"));
    read.LastName = Text(out(p, "NAZWISKO"));
    read.Id = Int(out(p, "ID"));
    read.LoginName = Text(out(p, "LOGIN_OUT"));
    read.Level = TUser::LevelFromStatus(Text(out(p, "STATUS")));
    read.CardNumber = Text(out(p, "NR_RFID"));
}

// One login by login name (UserId 0) or by user ID: the salt the database keeps for
// the user, the derived text, the comparison in the database, and the upgrade of a
// legacy digest to a salted hash.
bool loginWith(TUser &user, const QString &LoginName, int UserId, const QString &Password,
               TUser::TLoginResult *Result)
{
    // Set before the first check, so that every early return leaves a definite answer; LoginLocked
    // or LoginOk replaces it further down.
    if (Result)
        *Result = TUser::LoginRefused;
    // A login by ID needs no name; a login by name with a blank one is turned away before the
    // database is asked, and so is an empty password.
    if (Password.isEmpty() || !ModuleUser || (UserId <= 0 && LoginName.trimmed().isEmpty()))
        return false;
    TModuleUser *m = ModuleUser;
    bool found = false;
    bool locked = false;
    // The outputs go into a copy, and the caller's user is replaced only after the commit, so a
    // refused or failed login leaves it as it was.
    TUser read = user;
    const bool ok = runOn(m->TransLogin, [&] {
        // This has to come first, because the text sent as PASS depends on the salt read here. An
        // error while reading it ends the login through runOn.
        const QString sent = sentPassword(m->TransLogin, LoginName, UserId, Password);
        TDbStoredProc *p = m->ProcLogin;
        // One procedure object serves both ways of logging in, so it is prepared anew each time:
        // PR_LOGIN_USER takes ID_IN, PR_LOGIN takes LOGIN.
        if (UserId > 0) {
            PrepareStoredProc(p, m->TransLogin, QStringLiteral("PR_LOGIN_USER"));
            setInt(p, "ID_IN", UserId);
        } else {
            PrepareStoredProc(p, m->TransLogin, QStringLiteral("PR_LOGIN"));
            setText(p, "LOGIN", LoginName);
        }
        setText(p, "PASS", sent);
        p->ExecProc();
        // Read before the ID is looked at, because a locked user is reported even when no ID comes
        // back.
        locked = Int(out(p, "LOCKED")) == 1;
        // The comparison itself happens in the database; a positive ID is its sign that the login
        // was accepted.
        if (Int(out(p, "ID")) > 0) {
            readLoginOutputs(p, read);
            found = true;
            if (Int(out(p, "NEEDS_UPGRADE")) == 1) {
                // The user is logged in on this connection now, so the own password
                // may be stored anew.
                // A failed upgrade keeps the login; the next one tries again.
                try {
                    // The inner try keeps an error from reaching runOn, which would roll back and
                    // report the whole login as failed.
                    TDbStoredProc change;
                    PrepareStoredProc(&change, m->TransLogin, QStringLiteral("PR_CHANGE_USER_PASSWORD"));
                    setInt(&change, "ID", read.Id);
                    setText(&change, "NEW_PASS", MakePasswordHash(Password));
                    // The same text the login has just been accepted with, so the old password
                    // need not be derived a second time.
                    setText(&change, "OLD_PASS", sent);
                    change.ExecProc();
                } catch (const std::exception &) {
                }
            }
        }
    });
    // Reported only when the transaction was committed; after a database error the answer stays
    // LoginRefused.
    if (ok && locked && Result)
        *Result = TUser::LoginLocked;
    if (!ok || !found)
        return false;
    user = read;
    if (Result)
        *Result = TUser::LoginOk;
    return true;
}

} // namespace

bool TUser::Login(const QString &LoginName, const QString &Password, TLoginResult *Result)
{
    // Blanks around the name are dropped, so " operator1 " and "operator1" ask for the same user;
    // the password is passed on unchanged.
    return loginWith(*this, LoginName.trimmed(), 0, Password, Result);
}

bool TUser::LoginUser(int UserId, const QString &Password, TLoginResult *Result)
{
    // To loginWith an ID of 0 or less means a login by name, so such an ID is refused here before
    // it can be read that way.
    if (UserId <= 0) {
        if (Result)
            *Result = LoginRefused;
        return false;
    }
    return loginWith(*this, QString(), UserId, Password, Result);
}

bool TUser::LoginAutomatically(int UserId)
{
    if (UserId <= 0 || !ModuleUser)
        return false;
    TModuleUser *m = ModuleUser;
    bool found = false;
    // A copy takes the outputs, as in loginWith, so that a refusal or an error leaves this object
    // unchanged.
    TUser read = *this;
    const bool ok = runOn(m->TransLogin, [&] {
        TDbStoredProc p;
        PrepareStoredProc(&p, m->TransLogin, QStringLiteral("PR_LOGIN_AUTO"));
        setInt(&p, "ID_IN", UserId);
        // No password is sent: the procedure gets the user ID and this computer's name, and a
        // positive ID in its answer means that the user is logged in.
        setText(&p, "STANOWISKO", GetComputerNameText());
        p.ExecProc();
        if (Int(out(&p, "ID")) > 0) {
            readLoginOutputs(&p, read);
            found = true;
        }
    });
    if (!ok || !found)
        return false;
    *this = read;
    return true;
}

const TUser &CurrentUserOrDefault()
{
    // Created at the first call and kept until the program ends, so this reference stays valid;
    // one to CurrentUser lasts only as long as that object.
    static const TUser defaultUser;
    return CurrentUser ? *CurrentUser : defaultUser;
}

// ---------------------------------------------------------------------------
// TModuleUser

TModuleUser::TModuleUser(QObject *Owner) : QObject(Owner)
{
    setObjectName(QStringLiteral("ModuleUser"));
    // Both helpers make this module the Qt parent of what they create, so the transactions and
    // procedures are deleted with it.
    auto trans = [this] {
        auto *t = new TDbTransaction(this);
        InitTransaction(t);
        return t;
    };
    auto proc = [this](TDbTransaction *t, const char *name) {
        auto *p = new TDbStoredProc(this);
        p->SetTransaction(t);
        p->SetStoredProcName(QString::fromLatin1(name));
        return p;
    };
    TransLogin = trans();
    ProcLogin = proc(TransLogin, "PR_LOGIN");
    TransEditUser = trans();
    ProcAddUser = proc(TransEditUser, "PR_DODAJ_UZYTKOWNIKA");
    ProcDelUser = proc(TransEditUser, "PR_USUN_UZYTKOWNIKA");
    ProcChangePass = proc(TransEditUser, "PR_CHANGE_USER_PASSWORD");
    // Shared by the enterprise list, the enterprise and weighing type edits and the card types.
    // Since runOn ends the transaction after each piece of work, they use it one after another.
    TransUsersList = trans();
    // The list is only read: read-only, so the read shares an open read batch (the start's).
    TransUsersRead = trans();
    TransUsersRead->ReadOnly = true;
    QUsersList = new TDbQuery(this);
    QUsersList->SetTransaction(TransUsersRead);
    QUsersList->SetSQL(QStringList{QStringLiteral("select id, imie, nazwisko, status from"),
                                   QStringLiteral("PR_GET_LISTA_UZYTKOWNIKOW")});
    QCmpList = new TDbQuery(this);
    QCmpList->SetTransaction(TransUsersList);
    QCmpList->SetSQL(QStringList{QStringLiteral("select"),
                                 QStringLiteral("  id, krotka_nazwa, nazwa_firmy, tel, fax, nip, bank, konto, "),
                                 QStringLiteral("  regon, wojewodztwo, miejscowosc, kod_pocz, nr_lokalu, "),
                                 QStringLiteral("  nr_domu, ulica,"),
                                 QStringLiteral("  wydruk_linia_1, wydruk_linia_2, wydruk_linia_3, "),
                                 QStringLiteral("  wydruk_linia_4, wydruk_linia_5, wydruk_linia_6,"),
                                 QStringLiteral("  wydruk_wlaczony"), QStringLiteral("from PR_CMP_GET_ALL;")});
    ProcEditCmp = proc(TransUsersList, "PR_CMP_EDIT");
    ProcDelCmp = proc(TransUsersList, "PR_CMP_DEL");
    ProcAddWgtType = proc(TransUsersList, "PR_TYPY_WAZEN_ADD");
    ProcEditWgtType = proc(TransUsersList, "PR_TYPY_WAZEN_EDIT");
    ProcDelWgt = proc(TransUsersList, "PR_TYPY_WAZEN_USUN");
    // The first instance becomes the one TUser logs in through; a later one does not replace it.
    if (!ModuleUser)
        ModuleUser = this;
}

TModuleUser::~TModuleUser()
{
    clearCompanies();
    if (ModuleUser == this)
        ModuleUser = nullptr;
}

void TModuleUser::clearCompanies()
{
    // The list owns its items, so they are deleted before their pointers are dropped.
    qDeleteAll(m_companies);
    m_companies.clear();
}

int TModuleUser::AddUser(int Id, const QString &FirstName, const QString &LastName, const QString &Password,
                         const QString &LoginName, const QString &CardNumber, int StatusIndex)
{
    // A new user always gets a password; an edit (Id > 0) keeps the stored one and
    // ignores this argument.
    if (Id <= 0 && Password.isEmpty())
        return 0;
    int newId = 0;
    const bool ok = runOn(TransEditUser, [&] {
        PrepareStoredProc(ProcAddUser, TransEditUser, QStringLiteral("PR_DODAJ_UZYTKOWNIKA"));
        setInt(ProcAddUser, "ID", Id);
        setText(ProcAddUser, "IMIE", FirstName);
        setText(ProcAddUser, "NAZWISKO", LastName);
        // An edit keeps the stored password: nothing to derive.
        if (Id <= 0)
            setText(ProcAddUser, "PASS", MakePasswordHash(Password));
        else
            ProcAddUser->ParamByName(QStringLiteral("PASS")).Clear();
        setText(ProcAddUser, "LOGIN", LoginName);
        // Index 1 is stored as "A" and any other index as "O", in step with GetStatusIndex.
        setText(ProcAddUser, "STATUS", StatusIndex == 1 ? QStringLiteral("A") : QStringLiteral("O"));
        setText(ProcAddUser, "NR_RFID", CardNumber);
        ProcAddUser->ExecProc();
        newId = Int(out(ProcAddUser, "NEW_ID"));
    });
    // NEW_ID is read before the commit, so it counts only when the commit worked too; otherwise
    // the answer is 0.
    return ok ? newId : 0;
}

bool TModuleUser::DeleteUser(int Id, const QString &DeletingUserName)
{
    // True means that the procedure raised nothing and the commit went through; no output is read.
    return runOn(TransEditUser, [&] {
        PrepareStoredProc(ProcDelUser, TransEditUser, QStringLiteral("PR_USUN_UZYTKOWNIKA"));
        setInt(ProcDelUser, "ID", Id);
        setText(ProcDelUser, "USUWAJACY", DeletingUserName);
        ProcDelUser->ExecProc();
    });
}

bool TModuleUser::ChangePassword(int Id, const QString &Password, const QString &OldPassword)
{
    if (Password.isEmpty())
        return false;
    return runOn(TransEditUser, [&] {
        QString old;
        // The old password is sent as a login sends it, with the user's own salt.
        if (!OldPassword.isEmpty())
            old = sentPassword(TransEditUser, QString(), Id, OldPassword);
        PrepareStoredProc(ProcChangePass, TransEditUser, QStringLiteral("PR_CHANGE_USER_PASSWORD"));
        setInt(ProcChangePass, "ID", Id);
        setText(ProcChangePass, "NEW_PASS", MakePasswordHash(Password));
        // Without an old password the parameter is sent as NULL, not as an empty text, and what
        // that allows is decided by the procedure.
        if (old.isEmpty())
            ProcChangePass->ParamByName(QStringLiteral("OLD_PASS")).Clear();
        else
            setText(ProcChangePass, "OLD_PASS", old);
        ProcChangePass->ExecProc();
    });
}

bool TModuleUser::SetAutoLoginUser(int Id, TDbTransaction *Batch, QString *Error)
{
    TDbTransaction own;
    // The local transaction gets its connection only when it is going to be used; with a Batch it
    // stays idle.
    if (!Batch)
        InitTransaction(&own);
    TDbTransaction *trans = Batch ? Batch : &own;
    const auto choose = [&] {
        TDbStoredProc p;
        PrepareStoredProc(&p, trans, QStringLiteral("PR_VYK_LOGOWANIE_AUTO_USTAW"));
        setText(&p, "STANOWISKO", GetComputerNameText());
        // A negative ID is sent as 0: both -5 and 0 arrive as 0.
        setInt(&p, "ID_UZYTKOWNIK", qMax(0, Id));
        p.ExecProc();
        // Reached only when ExecProc did not raise, so true stands for a choice that was stored in
        // this transaction.
        return true;
    };
    // In the caller's batch the caller commits or rolls back, with its other records.
    TDbRunOptions o;
    o.Commit = !Batch;
    o.RollBack = !Batch;
    o.AnyException = true;
    const TDbOutcome<bool> r = RunDbOperationWith(trans, false, o, choose);
    if (Error)
        *Error = r.Message;
    return r.Value;
}

bool TModuleUser::UserHasPassword(int Id)
{
    if (Id <= 0)
        return false;
    TDbTransaction trans;
    InitTransaction(&trans);
    trans.ReadOnly = true; // a read alone: it shares an open read batch
    TDbStoredProc p;
    bool has = false;
    const bool ok = runOn(&trans, [&] {
        PrepareStoredProc(&p, &trans, QStringLiteral("PR_USER_HAS_PASSWORD"));
        setInt(&p, "ID_IN", Id);
        p.ExecProc();
        has = Int(out(&p, "HAS_PASSWORD")) == 1;
    });
    // A failed read answers false, just as a user without a password does, so false alone does not
    // prove that there is none.
    return ok && has;
}

int TModuleUser::SessionUserId()
{
    TDbTransaction trans;
    InitTransaction(&trans);
    // Declared after the transaction and therefore destroyed before it, while the transaction it
    // uses still exists. The other methods with local objects keep the same order.
    TDbQuery q;
    int id = 0;
    const bool ok = runOn(&trans, [&] {
        // Asks the database whom it holds as logged in, not CurrentUser. RDB$DATABASE is
        // Firebird's system table with exactly one row, so the function gives one result.
        PrepareQuery(&q, &trans, QStringLiteral("select FN_VYK_USER_ID() as ID from RDB$DATABASE"));
        q.Open();
        if (!q.Eof())
            id = Int(&q, "ID");
        q.Close();
    });
    // 0 covers a NULL answer as well as a failed read.
    return ok ? id : 0;
}

bool TModuleUser::Logout()
{
    TDbTransaction trans;
    InitTransaction(&trans);
    TDbStoredProc p;
    // Ends the login on the database side; CurrentUser is not touched here and is left to the
    // caller.
    return runOn(&trans, [&] {
        PrepareStoredProc(&p, &trans, QStringLiteral("PR_LOGOUT"));
        p.ExecProc();
    });
}

void TModuleUser::LoadUser(int Id, const QString &CardNumber, TUser &User)
{
    TDbTransaction trans;
    InitTransaction(&trans);
    TDbQuery q;
    // The row is read into a copy, and User is replaced only after a row was found and the
    // transaction committed; no match leaves the caller's data as it was.
    TUser read = User;
    bool found = false;
    const bool ok = runOn(&trans, [&] {
        // The ID and the card number are both passed and the procedure does the matching; "first
        // 1" keeps a single row when several match.
        PrepareQuery(&q, &trans,
                     QStringLiteral("select first 1 ID, IMIE, NAZWISKO, STATUS, LOGIN, NR_RFID from "
                                    "PR_UZYTKOWNICY_SELECT(:ID_IN, :NR_RFID_IN)"));
        setInt(&q, "ID_IN", Id);
        setText(&q, "NR_RFID_IN", CardNumber);
        q.Open();
        if (!q.Eof()) {
            read.Id = Int(&q, "ID");
            read.FirstName = Text(&q, "IMIE");
            read.LastName = Text(&q, "NAZWISKO");
            read.LoginName = Text(&q, "LOGIN");
            read.CardNumber = Text(&q, "NR_RFID");
            read.Level = TUser::LevelFromStatus(Text(&q, "STATUS"));
            found = true;
        }
        q.Close();
    });
    if (ok && found)
        User = read;
}

QList<TListRow> TModuleUser::UserRows(int AutoLoginUserId)
{
    QList<TListRow> rows;
    runOn(TransUsersRead, [&] {
        // An earlier read that stopped at an error may have left the query open, so it is closed
        // before it is prepared again.
        QUsersList->Close();
        PrepareQuery(QUsersList, TransUsersRead, QString());
        forEachRow(QUsersList, [&] {
            const int id = Int(QUsersList, "ID");
            const QString status = Text(QUsersList, "STATUS");
            QString statusText;
            // -1 stands for a row without an image. Only status "A" changes it, and a status other
            // than "O" or "A" also keeps an empty text.
            int image = -1;
            if (status == QLatin1String("O")) {
                statusText = strOPERATOR_NAME;
            } else if (status == QLatin1String("A")) {
                statusText = strADMIN_NAME;
                image = 1;
            }
            // The mark is appended to the status text, so the automatic user's row shows the role,
            // a blank and then the mark.
            if (id == AutoLoginUserId)
                statusText += QLatin1Char(' ') + strtxt_UserAutLogin;
            addRow(rows, {Text(QUsersList, "IMIE"), Text(QUsersList, "NAZWISKO"), statusText}, id, image);
        });
    });
    // After an error the list holds the rows read up to then, possibly none.
    return rows;
}

// ---------------------------------------------------------------------------
// Own enterprises

QList<TListRow> TModuleUser::CompanyRows()
{
    QList<TListRow> rows;
    // Deletes the items of the previous list, so rows from an earlier call must not be used any
    // more: their Object holds the addresses of these items.
    clearCompanies();
    runOn(TransUsersList, [&] {
        QCmpList->Close();
        PrepareQuery(QCmpList, TransUsersList, QString());
        forEachRow(QCmpList, [&] {
            auto *c = new TLicenceItem;
            c->Id = Int(QCmpList, "ID");
            c->CompanyName = Text(QCmpList, "NAZWA_FIRMY");
            c->ShortName = Text(QCmpList, "KROTKA_NAZWA");
            c->Street = Text(QCmpList, "ULICA");
            c->HouseNumber = Text(QCmpList, "NR_DOMU");
            c->FlatNumber = Text(QCmpList, "NR_LOKALU");
            c->PostCode = Text(QCmpList, "KOD_POCZ");
            c->City = Text(QCmpList, "MIEJSCOWOSC");
            c->Phone = Text(QCmpList, "TEL");
            c->Fax = Text(QCmpList, "FAX");
            c->Bank = Text(QCmpList, "BANK");
            c->Province = Text(QCmpList, "WOJEWODZTWO");
            c->Account = Text(QCmpList, "KONTO");
            c->Nip = Text(QCmpList, "NIP");
            c->Regon = Text(QCmpList, "REGON");
            c->PrintLine1 = Text(QCmpList, "WYDRUK_LINIA_1");
            c->PrintLine2 = Text(QCmpList, "WYDRUK_LINIA_2");
            c->PrintLine3 = Text(QCmpList, "WYDRUK_LINIA_3");
            c->PrintLine4 = Text(QCmpList, "WYDRUK_LINIA_4");
            c->PrintLine5 = Text(QCmpList, "WYDRUK_LINIA_5");
            // NULL reads as 0 and switches printing off; 1 or more switches it on.
            c->PrintEnabled = Int(QCmpList, "WYDRUK_WLACZONY") >= 1;
            // From here the module owns the item. The row only carries its address as a number,
            // good until the next CompanyRows call or the end of the module.
            m_companies.append(c);
            addRow(rows, {c->CompanyName, c->GetStreetText(), c->GetPostCodeCity(), c->Phone, c->Fax, c->Nip}, c->Id, -1)
                .Object = quintptr(c);
        });
    });
    return rows;
}

int TModuleUser::SaveCompany(const TLicenceItem &Item)
{
    int newId = 0;
    const bool ok = runOn(TransUsersList, [&] {
        TDbStoredProc *p = ProcEditCmp;
        PrepareStoredProc(p, TransUsersList, QStringLiteral("PR_CMP_EDIT"));
        setInt(p, "ID", Item.Id);
        setText(p, "NAZWA_FIRMY", Item.CompanyName);
        // An empty short name is sent as NULL, unlike the other texts, which are sent as they are.
        if (Item.ShortName.isEmpty())
            p->ParamByName(QStringLiteral("KROTKA_NAZWA")).Clear();
        else
            setText(p, "KROTKA_NAZWA", Item.ShortName);
        // The address is sent twice: joined here in ADRES and KOD_POCZTOWY, and below in its
        // separate parts. Both come from the same Item and so agree.
        setText(p, "ADRES", Item.GetStreetText());
        setText(p, "KOD_POCZTOWY", Item.GetPostCodeCity());
        setText(p, "TEL", Item.Phone);
        setText(p, "FAX", Item.Fax);
        setText(p, "NIP", Item.Nip);
        setText(p, "BANK", Item.Bank);
        setText(p, "KONTO", Item.Account);
        setText(p, "REGON", Item.Regon);
        setText(p, "WOJEWODZTWO", Item.Province);
        setText(p, "MIEJSCOWOSC", Item.City);
        setText(p, "KOD_POCZ", Item.PostCode);
        setText(p, "NR_LOKALU", Item.FlatNumber);
        setText(p, "NR_DOMU", Item.HouseNumber);
        setText(p, "ULICA", Item.Street);
        setText(p, "WYDRUK_LINIA_1", Item.PrintLine1);
        setText(p, "WYDRUK_LINIA_2", Item.PrintLine2);
        setText(p, "WYDRUK_LINIA_3", Item.PrintLine3);
        setText(p, "WYDRUK_LINIA_4", Item.PrintLine4);
        setText(p, "WYDRUK_LINIA_5", Item.PrintLine5);
        // The sixth line is not edited here: NULL keeps what is stored.
        p->ParamByName(QStringLiteral("WYDRUK_LINIA_6")).Clear();
        setInt(p, "WYDRUK_WLACZONY", Item.PrintEnabled ? 1 : 0);
        p->ExecProc();
        newId = Int(out(p, "NEW_ID"));
    });
    // As in AddUser, the new ID is answered only after a successful commit, and 0 stands for a
    // failure.
    return ok ? newId : 0;
}

int TModuleUser::DeleteCompany(int Id)
{
    // Stands for "not deleted" until the procedure has answered.
    int res = -1;
    const bool ok = runOn(TransUsersList, [&] {
        PrepareStoredProc(ProcDelCmp, TransUsersList, QStringLiteral("PR_CMP_DEL"));
        setInt(ProcDelCmp, "ID", Id);
        ProcDelCmp->ExecProc();
        res = resultCode(ProcDelCmp);
    });
    // RES is passed on only when the commit worked: a 1 read before a failed commit still comes
    // back as -1.
    return ok ? res : -1;
}

// ---------------------------------------------------------------------------
// Weighing types

QList<TListRow> TModuleUser::WeighingTypeRows(int DefaultTypeId)
{
    QList<TListRow> rows;
    TDbTransaction trans;
    InitTransaction(&trans);
    TDbQuery q;
    runOn(&trans, [&] {
        PrepareQuery(&q, &trans, QStringLiteral("select id, nazwa, opis , pozycja, aktywny from PR_TYPY_WAZEN_GET_ALL"));
        forEachRow(&q, [&] {
            const int id = Int(&q, "ID");
            // The third column says yes for AKTYWNY 1 and no for anything else, NULL included.
            // Image 22 marks the default type, and the other rows have none.
            addRow(rows,
                   {Text(&q, "NAZWA"), Text(&q, "OPIS"), Int(&q, "AKTYWNY") == 1 ? strYES_PARAM : strNO_PARAM},
                   id, id == DefaultTypeId ? 22 : -1);
        });
    });
    return rows;
}

bool TModuleUser::AddWeighingType(const QString &Name, const QString &Description)
{
    int id = 0;
    const bool ok = runOn(TransUsersList, [&] {
        PrepareStoredProc(ProcAddWgtType, TransUsersList, QStringLiteral("PR_TYPY_WAZEN_ADD"));
        setText(ProcAddWgtType, "NAZWA", Name);
        setText(ProcAddWgtType, "OPIS", Description);
        ProcAddWgtType->ExecProc();
        id = Int(out(ProcAddWgtType, "ID"));
    });
    // Success needs the commit and a positive ID, so a NULL or 0 from the procedure counts as not
    // added.
    return ok && id > 0;
}

bool TModuleUser::EditWeighingType(int Id, const QString &Name, const QString &Description)
{
    return runOn(TransUsersList, [&] {
        PrepareStoredProc(ProcEditWgtType, TransUsersList, QStringLiteral("PR_TYPY_WAZEN_EDIT"));
        setInt(ProcEditWgtType, "ID", Id);
        setText(ProcEditWgtType, "NAZWA", Name);
        setText(ProcEditWgtType, "OPIS", Description);
        ProcEditWgtType->ExecProc();
    });
}

int TModuleUser::DeleteWeighingType(int Id)
{
    // The same rule as for enterprises: -1 covers an error, a failed commit and a NULL result.
    int res = -1;
    const bool ok = runOn(TransUsersList, [&] {
        PrepareStoredProc(ProcDelWgt, TransUsersList, QStringLiteral("PR_TYPY_WAZEN_USUN"));
        setInt(ProcDelWgt, "ID", Id);
        ProcDelWgt->ExecProc();
        res = resultCode(ProcDelWgt);
    });
    return ok ? res : -1;
}

void TModuleUser::SetWeighingTypeActive(int Id, bool Active)
{
    TDbTransaction trans;
    InitTransaction(&trans);
    TDbStoredProc p;
    // The outcome of runOn is not passed on; after an error the change is rolled back, so a caller
    // that must know has to read the list again.
    runOn(&trans, [&] {
        PrepareStoredProc(&p, &trans, QStringLiteral("PR_TYPY_WAZEN_AKTYWUJ"));
        setInt(&p, "ID", Id);
        setInt(&p, "PARAM", Active ? 1 : 0);
        p.ExecProc();
    });
}

// ---------------------------------------------------------------------------
// Waste card types

QList<TListRow> TModuleUser::KpoCardTypeRows()
{
    QList<TListRow> rows;
    TDbQuery q;
    runOn(TransUsersList, [&] {
        PrepareQuery(&q, TransUsersList, QStringLiteral("select id, nazwa, opis, aktywne from PR_KPO_POBIERZ_TYPY_KART"));
        // Each row carries its ID beside the two visible texts, which is what SaveKpoCardType
        // needs to find the type again.
        forEachRow(&q, [&] { addRow(rows, {Text(&q, "NAZWA"), Text(&q, "OPIS")}, Int(&q, "ID"), -1); });
    });
    return rows;
}

bool TModuleUser::SaveKpoCardType(int Id, const QString &Name, const QString &Description, bool Deleted)
{
    TDbStoredProc p;
    int newId = 0;
    const bool ok = runOn(TransUsersList, [&] {
        PrepareStoredProc(&p, TransUsersList, QStringLiteral("PR_KPO_DODAJ_TYP_KARTY"));
        setInt(&p, "ID", Id);
        setText(&p, "NAZWA", Name);
        setText(&p, "OPIS", Description);
        // One procedure both saves and deletes: a deletion is a save with this flag at 1, and the
        // name and description are sent along with it.
        setInt(&p, "USUNIETY", Deleted ? 1 : 0);
        p.ExecProc();
        newId = Int(out(&p, "NEW_ID"));
    });
    // NEW_ID has to be positive for an edit and a deletion too, not just for a new type.
    return ok && newId > 0;
}
