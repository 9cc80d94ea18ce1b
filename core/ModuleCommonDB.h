#pragma once
// The data module of shared database routines. This unit holds the routines of the
// settings table KONFIGURACJA, which all stations sharing one database agree on:
// one row per key (compared exactly, letter case included), read through
// PR_KONFIG_SELECT and written through PR_KONFIG_INSERT_UPDATE. The names and in-use
// flags of the customer table, the dictionary tables and the info fields are kept
// there too, under TAB_CONFIG_T_0, TAB_CONFIG_T_<n> and TAB_CONFIG_I_<n>.
//
// The module's other common routines live in their own unit: when
// "core/ModuleCommonDBRoutines.h" exists, it is included before the class (its types)
// and "core/ModuleCommonDBRoutines.inc" inside it (its member declarations), and their
// code sits in that unit's .cpp.
//
// One instance, created by the main window with the station options; main thread only.

#include <QObject>
#include <QString>

#include "core/vykDb.h"
#include "core/vykPlatform.h"

#if __has_include("core/ModuleCommonDBRoutines.h")
#include "core/ModuleCommonDBRoutines.h"
#endif

// Which of the station options' table settings.
enum TTableSettingKind {
    tskCustomerTable, // the customer table (section TabKln), number 0
    tskDictionaryTable, // dictionary tables 1..DictionaryTableCount (sections Tab1..)
    tskInfoField,       // info fields 1..InfoFieldCount (sections Inf1..)
};

// What the settings-table routines need of the station options object: the Name and
// Active flag of each table setting. The station options implement it.
class IStationTableSettings
{
public:
    virtual ~IStationTableSettings() = default;
    virtual int DictionaryTableCount() const = 0; // 11 on a station
    virtual int InfoFieldCount() const = 0;       // 8 on a station
    // False for a number the station does not have.
    virtual bool GetTableSetting(TTableSettingKind kind, int number, QString &name, bool &active) const = 0;
    virtual void SetTableSetting(TTableSettingKind kind, int number, const QString &name, bool active) = 0;
};

class TModuleCommonDB : public QObject
{
    Q_OBJECT
public:
    TModuleCommonDB(QObject *owner, IStationTableSettings *options);
    ~TModuleCommonDB() override;

    IStationTableSettings *Options() const { return m_options; }

    // Components; both procedures run in TransConfig.
    TDbTransaction *TransConfig;
    TDbStoredProc *ProcReadConfig; // PR_KONFIG_SELECT
    TDbStoredProc *ProcSaveConfig; // PR_KONFIG_INSERT_UPDATE

    // Reads: true when the database call succeeded; the out values are set only then, a
    // NULL column (or a key without a row) giving the default.
    bool ReadDatabaseSetting(const QString &Key, QString &Text, int &IntValue, const QString &DefaultText,
                             int DefaultInt);
    bool ReadDatabaseSettingDateTime(const QString &Key, TDateTime &Value, TDateTime Default);
    bool ReadDatabaseSettingBool(const QString &Key, bool &Value, bool Default);
    bool ReadDatabaseSettingTextBool(const QString &Key, QString &Text, bool &Flag, const QString &DefaultText,
                                     bool DefaultFlag);
    // Replaces every column of the key's row: WARTOSC, WARTOSC_2, WARTOSC_INT, WARTOSC_DATETIME
    // (NULL unless above 0), WARTOSC_BOOL 1/0, WARTOSC_FLOAT_2 NULL. Errors are swallowed.
    void WriteDatabaseSetting(const QString &Key, const QString &Text, const QString &Text2, int IntValue,
                              TDateTime DateTimeValue, bool Flag);
    // While set, the writes of the settings window's save (WriteDatabaseSetting,
    // RenameComputerInTickets, AddScaleLegalization) go into this transaction of the
    // caller's and raise on a database error: the caller commits them together with
    // the settings file, or rolls them back when the file is not written.
    TDbTransaction *SettingsTransaction = nullptr;
    // The database's table names and flags into the options (they win over the ini file's).
    void LoadTableNames();
    // Every table setting of the options back into the database, all rows or none.
    void SaveTableNames();

#if __has_include("core/ModuleCommonDBRoutines.inc")
#include "core/ModuleCommonDBRoutines.inc"
#endif

private:
    IStationTableSettings *m_options;
    // One single-key read: prepare, KLUCZ, execute, hand the procedure to read.
    template <typename Read>
    bool readConfig(const QString &Key, Read read);
};

extern TModuleCommonDB *ModuleCommonDB;
