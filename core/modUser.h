#pragma once
// Users of the station and the small lists the administrator keeps beside them.
//
// TUser is one user; CurrentUser is the logged-in user of the process, whose Id and
// full name every event-log row and every rights change carry. TModuleUser is the
// data module of the user operations (login, reading, listing, adding, deleting,
// password change, password uniqueness, the stored digest for automatic login) and of
// the own enterprises, weighing types and waste card types.
//
// Passwords: the operations that take a Password take the typed text and hash it
// themselves (vykPasswordHash.h, with the salt the database keeps for the user); only
// the derived text reaches the database, which compares it, counts failures and
// locks a user after five of them. No procedure returns a stored hash, and no list,
// grid or log of this module ever shows one. Passwords need not be unique: a login
// always names its user. A legacy MD5 digest is replaced by a salted hash at the
// user's next successful login.
//
// A successful login also names the user to the database for this connection; the
// procedures that add, change or delete users and rights check that user there.
//
// Lists come as rows (TListRow: texts, record ID, image index); the Fill*
// functions, defined with the core's windows (core/widgets/modUserLists.cpp),
// put them into QTreeWidgets. Each item keeps its record's ID in column 0's
// ListItemIdRole data, the image index (-1 none) in ListItemImageRole.
//
// Every operation catches database errors, rolls its transaction back and returns its
// failure value without a message. Main thread only.

#include <QList>
#include <QObject>
#include <QString>
#include <QStringList>

#include "core/vykDb.h"
#include "core/vykTypes.h"

class QTreeWidget;
class QTreeWidgetItem;

constexpr int ListItemIdRole = Qt::UserRole;
constexpr int ListItemImageRole = Qt::UserRole + 1;
// Column 0 of an enterprise row: the TLicenceItem it shows (as quintptr).
constexpr int ListItemObjectRole = Qt::UserRole + 2;

// One row of a list: its column texts, the record's ID, the image index (-1
// none) and, for enterprises, the TLicenceItem it shows.
struct TListRow
{
    QStringList Texts;
    int Id = 0;
    int Image = -1;
    quintptr Object = 0;
};

class TUser
{
public:
    TUser() { Clear(); }

    int Id = 1;
    QString FirstName;
    QString LastName;
    QString LoginName;
    short Level = 3; // 0 service, 1 administrator, 2 operator, 3 none
    QString CardNumber;

    // The default user: Id 1, no names, login or card, level 3.
    void Clear();
    enum TLoginResult { LoginOk, LoginRefused, LoginLocked };
    // Logs in with the login name and the typed password. True when the database
    // knew them; a failed login leaves the user as it was. An empty login name or
    // password logs nobody in. Result (when given) tells a locked user apart.
    bool Login(const QString &LoginName, const QString &Password, TLoginResult *Result = nullptr);
    // The same for the user picked from the list by Id.
    bool LoginUser(int UserId, const QString &Password, TLoginResult *Result = nullptr);
    // The station's automatic login of the user its settings name, without a password
    // (a live, unlocked user that has one). A connection other than the database's
    // owner's logs in only the user an administrator chose for this computer
    // (TModuleUser::SetAutoLoginUser).
    bool LoginAutomatically(int UserId);
    QString GetFullName() const;
    // The status choice of the user window: 1 administrator, 0 operator, -1 any other.
    int GetStatusIndex() const;
    void SetAdministratorLevel() { Level = 1; }

    // "O" 2, "A" 1, "S" 0, anything else 3 (compared exactly).
    static short LevelFromStatus(const QString &Status);
};

// The logged-in user; created by the main window at start-up. Null before that: the
// readers then use the default user.
extern TUser *CurrentUser;
// CurrentUser, or a default user while there is none.
const TUser &CurrentUserOrDefault();

class TModuleUser : public QObject
{
    Q_OBJECT
public:
    explicit TModuleUser(QObject *Owner = nullptr);
    ~TModuleUser() override;

    // Components (all on ModuleDataBase->ConnectionVykDB, automatic stop off).
    TDbTransaction *TransLogin;
    TDbStoredProc *ProcLogin;       // PR_LOGIN
    TDbTransaction *TransEditUser;
    TDbStoredProc *ProcAddUser;     // PR_DODAJ_UZYTKOWNIKA
    TDbStoredProc *ProcDelUser;     // PR_USUN_UZYTKOWNIKA
    TDbStoredProc *ProcChangePass;  // PR_CHANGE_USER_PASSWORD
    TDbTransaction *TransUsersList; // the list readers
    TDbTransaction *TransUsersRead; // the users' list, read-only
    TDbQuery *QUsersList;
    TDbQuery *QCmpList;
    TDbStoredProc *ProcEditCmp;     // PR_CMP_EDIT
    TDbStoredProc *ProcDelCmp;      // PR_CMP_DEL
    TDbStoredProc *ProcAddWgtType;  // PR_TYPY_WAZEN_ADD
    TDbStoredProc *ProcEditWgtType; // PR_TYPY_WAZEN_EDIT
    TDbStoredProc *ProcDelWgt;      // PR_TYPY_WAZEN_USUN

    // Users. A new user (Id 0 or less) with an empty password, and a password changed
    // to an empty one, are refused (0 / false) and nothing is stored; so is anything
    // the database refuses to the logged-in user (see above).
    int AddUser(int Id, const QString &FirstName, const QString &LastName, const QString &Password,
                const QString &LoginName, const QString &CardNumber, int StatusIndex);
    bool DeleteUser(int Id, const QString &DeletingUserName);
    // An administrator may change anyone's password; a user their own only with the
    // old one (OldPassword; empty: none given).
    bool ChangePassword(int Id, const QString &Password, const QString &OldPassword = QString());
    // Tells the database this computer's automatic user (0: none), as an administrator
    // chose it in the settings; false when the database refuses (Error, when given, gets
    // its message). In Batch, when given, with the caller's other records (the caller
    // commits); else in a transaction of its own.
    static bool SetAutoLoginUser(int Id, TDbTransaction *Batch = nullptr, QString *Error = nullptr);
    // True when the live user Id has a password; false for Id 0 or less or on error.
    bool UserHasPassword(int Id);
    // The user the database knows this connection as (0 for none or on error).
    int SessionUserId();
    // The database forgets the connection's user (nobody is logged in on it).
    bool Logout();
    void LoadUser(int Id, const QString &CardNumber, TUser &User);
    // One row per user: first name, last name, status text. FillUserList appends them.
    QList<TListRow> UserRows(int AutoLoginUserId);
    void FillUserList(QTreeWidget *ListView, int AutoLoginUserId);

    // Own enterprises.
    QList<TListRow> CompanyRows(); // reloads Companies()
    void FillCompanyList(QTreeWidget *ListView);
    int SaveCompany(const TLicenceItem &Item);
    int DeleteCompany(int Id);
    // The enterprises of the last FillCompanyList (owned; rows point at them).
    const QList<TLicenceItem *> &Companies() const { return m_companies; }

    // Weighing types.
    QList<TListRow> WeighingTypeRows(int DefaultTypeId);
    void FillWeighingTypes(QTreeWidget *ListView, int DefaultTypeId);
    bool AddWeighingType(const QString &Name, const QString &Description);
    bool EditWeighingType(int Id, const QString &Name, const QString &Description);
    int DeleteWeighingType(int Id);
    void SetWeighingTypeActive(int Id, bool Active);

    // Waste card types.
    QList<TListRow> KpoCardTypeRows();
    void FillKpoCardTypes(QTreeWidget *ListView);
    bool SaveKpoCardType(int Id, const QString &Name, const QString &Description, bool Deleted);

    // The ID a row of these lists keeps; 0 for none.
    static int ItemId(const QTreeWidgetItem *Item);
    static int ItemImageIndex(const QTreeWidgetItem *Item);

private:
    QList<TLicenceItem *> m_companies;
    void clearCompanies();
};

extern TModuleUser *ModuleUser;
