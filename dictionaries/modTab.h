#pragma once
// The data modules of dictionary tables two to eleven. One class serves them all:
// what a table has beyond its code and value (the address data of tab two, the
// extra values, parent record, mass and date of tab three, the parent of tab four,
// the type of tab five, the default mark of tabs six and seven, a province on tabs
// two to six) is data of the table's description, read by the one search, save,
// delete and read code.
//
// Each table has one module, created at start-up and alive until the program ends:
// ModuleTab(n) for n = 2..11. Main thread only.

#include <QList>
#include <QObject>
#include <QString>

#include <array>
#include <vector>

#include "core/vykDb.h"
#include "core/vykTypes.h"
#include "dictionaries/dictData.h"

class TWeightOpt;

// A record as the editors store it. Which fields a table takes is its own: the
// others are ignored.
struct TTabRecord
{
    int Id = 0;         // 0 adds
    int ProvinceId = 0; // tabs two to six; 0 or less: none
    int ParentId = 0;   // tab three: its tab-two record; tab four: its tab-three record
    int TypeId = 0;     // tab five
    QString Code;
    QString Value;
    QString Value2; // tabs three to five
    QString Value3;
    QString Value4; // tab three
    // Tab two.
    QString Address;
    QString PostCode;
    QString Town;
    QString Nip;
    QString Rfid;
    double Size = 0;
};

class TModuleTab : public QObject
{
    Q_OBJECT
public:
    TModuleTab(int Tab, QObject *owner, TWeightOpt *options);
    ~TModuleTab() override;

    int TabNumber() const { return m_tab; }
    TWeightOpt *Options() const { return m_options; }
    // The table's settings (name, use) from the station options; none without options.
    const class TCnfTable *Table() const;

    TDictQuery Tab;        // QTab / DSTab in TransQuery
    TDictQuery CmbGrid;    // QCmbGrid / DSForCmbGrid in TransCmbGrid
    TDictQuery SimpleGrid; // tabs two and three only (Query null otherwise)
    TDbTransaction *TransOperation;

    bool HasSimpleGrid() const { return SimpleGrid.Query != nullptr; }

    // ShowDeleted: tab three only.
    void SearchTab(const QString &Text, const QString &OrderBy, const TElemFilterItem *Filter,
                   bool ShowDeleted = false);
    // ParentId: tab three's tab-two record, tab four's tab-three record (1, the
    // built-in record, means any parent for tab four). Plate, customer and product go
    // to tabs two to five.
    void SearchCmbGrid(int ParentId, const QString &Text, const QString &Plate, int CustomerId, int ProductId);
    void SearchSimple(const QString &Text, const QString &OrderBy);
    void CloseSimpleSearch();

    // The record's id; -1 a duplicate code, -2 an empty code while codes are obligatory,
    // 0 a database error.
    int SaveRecord(const TTabRecord &r);
    // True when deleted; false when refused (weighings or child records name it) or after
    // an error. Tab three keeps its records: use SetDeleted.
    bool DeleteRecord(int Id);
    // Tab three: marks a record deleted, or restores it.
    bool SetDeleted(int Id, bool Restore);
    // Tabs six and seven: makes the record the tab's default (the search marks it),
    // logged as an edit of the dictionary. False without the edit right, for a record
    // that is not there, or after an error.
    bool SetDefault(int Id);
    bool HasDefault() const { return m_tab == 6 || m_tab == 7; }
    bool DeleteFromDate(TDateTime Date);
    // Tab three: the records under a tab-two record.
    void GetChildren(int TabTwoId, QList<TSimpleItem> &Items);
    // The value text of a record (tab two by card number when Id is 0 or less; tab three
    // with IncludeDeleted, and its mass in Mass). Empty when there is none.
    QString GetValue(int Id, const QString &CardNumber = QString(), bool IncludeDeleted = false,
                     double *Mass = nullptr);
    // Tab five: the value and the second and third values.
    QString GetValues(int Id, QString &Value2, QString &Value3);
    // Column labels and visibility from the station options.
    void ApplyOptions(TWeightOpt *Options = nullptr);

    // The station's province-tab number (2..6; 0 none) and the tab-two RFID column:
    // no station setting feeds them yet.
    static inline int ProvinceTabNumber = 0;

private:
    int m_tab;
    TWeightOpt *m_options;
    TDbStoredProc *ProcAddNew;
    TDbStoredProc *ProcDel;
    TDbStoredProc *ProcGetValueByID;
};

// The module of tab n (2..11), null before it exists.
TModuleTab *ModuleTab(int Tab);
TModuleTab *EnsureModuleTab(int Tab, TWeightOpt *options);
// Frees all ten (program end, tests).
void FreeModuleTabs();
// English words of the delete procedures' names ("TWO" .. "ELEVEN").
QString TabNumberWord(int Tab);
