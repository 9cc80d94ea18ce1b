#pragma once
// The register of data sets ("cards"): a stored bundle of weighing data that an
// operator or an unattended terminal calls up by one key, the number of a
// proximity card, a remote control or a PIN, or by the vehicle's plate.
// TModuleCard reads and writes data sets, the elements a card terminal offers for
// each of them and their ordered allowed products, through the station database's
// procedures. It holds no state beyond its open lists.
//
// Every operation runs in the transaction named beside it, commits at its end and,
// on a database error, rolls that transaction back and returns its failure value.
// The module shows no message. Storing or deleting a data set writes one event-log
// row in the same transaction, so a refused store leaves no row.
//
// One instance, ModuleCard, created at start-up or by the first card window
// (EnsureModuleCard); main thread only.

#include <QList>
#include <QObject>
#include <QString>
#include <QStringList>

#include "core/vykDb.h"
#include "core/vykDbModel.h"
#include "core/vykTypes.h"
#include "devices/vykCardRead.h"

// The terminal elements are TItemCardTerminal (devices/vykCardRead.h).
using TCardTerminalList = QList<TItemCardTerminal>;
using TCardRecList = QList<TCardRec>;

// The grids' columns of a list: the query's fields with their labels (translated
// when the language changes) and visibility. Hidden fields stay in the model;
// views hide their columns (ApplyColumns).
class TCardGridModel : public TDbGridModel
{
    Q_OBJECT
public:
    struct Field
    {
        QString Name;
        QString Label;
        bool Visible = true;
    };
    TCardGridModel(TDbDataSet *dataSet, QList<Field> fields, QObject *parent);
    const QList<Field> &Fields() const { return m_fields; }
    int FieldColumn(const QString &name) const;
    void SetFieldLabel(const QString &name, const QString &label);
    void SetFieldVisible(const QString &name, bool visible);
    bool FieldVisible(const QString &name) const;
    QString FieldLabel(const QString &name) const;
    // Hides the view's columns of hidden fields, shows the others.
    void ApplyColumns(class QTableView *view) const;
    // Field names and visibility for the export wizard (vykFieldRoles.h).
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;

private:
    QList<Field> m_fields;
    void applyHeaders();
};

class TModuleCard : public QObject
{
    Q_OBJECT
public:
    explicit TModuleCard(QObject *owner = nullptr);
    ~TModuleCard() override;

    // Components, bound to the station connection.
    TDbTransaction *TransCardWgt;
    TDbStoredProc *ProcGetCardById;          // PR_KARTA_POBIERZ_DANE (by number)
    TDbStoredProc *ProcGetCardByIdFromTable; // PR_KARTA_POBIERZ_BY_ID
    TDbQuery *QGetCardByCarNumber;           // PR_KARTA_POBIERZ_BY_CAR
    TDbTransaction *TransCardEdit;
    TDbStoredProc *ProcAddNewCard;      // PR_KARTA_DODAJ_NEW
    TDbStoredProc *ProcDelCard;         // PR_KARTA_DEL
    TDbStoredProc *ProcAddFromAssembly; // PR_KARTA_SZUKAJ_PO_NUMERZE
    TDbTransaction *TransList;
    TDbQuery *QCardList; // PR_KARTA_LISTA_SZUKAJ
    TCardGridModel *DSCardList;
    TDbTransaction *TransVehicleTara;
    TDbStoredProc *ProcGetVehTara; // PR_POBIERZ_TARE_SAMOCHODU
    TDbTransaction *TransCardsProdOper;
    TDbStoredProc *ProcCardsProdInsert; // PR_KARTY_PRODUKTY_INSERT_UPDATE
    TDbQuery *QProdForCard;
    TDbTransaction *TransCardsProducts;
    TDbQuery *QCardsProducts; // PR_KARTY_DO_WAZENIA_SELECT
    TCardGridModel *DsCardsProducts;
    TDbQuery *QProductsForCards; // PR_KARTY_PRODUKTY_SELECT
    TCardGridModel *DsProductsForCards;

    // The id of the data set holding the number; 0 when none or on error.
    int FindCardIdByNumber(const QString &Number);
    // Clears the record; true when a data set holds the number (blanks only: false
    // without a database call). The number is looked up by its first 50 characters.
    bool LoadCardByNumber(const QString &Number, TCardRec &Card);
    bool LoadCardById(int Id, TCardRec &Card);
    // The data sets of a vehicle: into the record (the first one only) or into the list
    // (every one, in the procedure's order). A caller passes one of the two.
    void LoadCardsByVehicle(const QString &Plate, int WagonSetId, TCardRecList *List, TCardRec *Card);
    // Stores the data set (Id 0 new, else over that data set) with its terminal
    // elements; the id stored, 0 on failure (nothing stored then). A CustomerId of 0
    // and a first dictionary id of 0 become 1 in the caller's record.
    int AddCard(TCardRec &Card, const TCardTerminalList *Terminals);
    // Writes the terminal elements in the caller's transaction; raises on error.
    bool SaveCardTerminals(int CardId, const TCardTerminalList &Terminals, TDbTransaction *Transaction);
    // Deletes the data set, or only its card number.
    bool DeleteCard(int Id, bool OnlyCardNumber);
    // Above 0 when a data set of the vehicle exists.
    int FindCardByPlate(const QString &Plate);
    // The vehicle's stored tare in kg; 0 when none or on error.
    TDecimal GetVehicleTare(const QString &Plate);
    // Empties the list and reads the card's terminal elements in their stored order.
    void LoadCardTerminals(int CardId, TCardTerminalList &List);
    // A product line operation (see the cards-and-products window): the line id, 0 on failure.
    int SaveCardProduct(int LineId, int CardId, int ProductId, int Status, int OrderMove, int WeighingId);
    // The card's first allowed product; 0 and an empty name when none.
    int GetFirstCardProduct(int CardId, QString &ProductName);
    // Reopens the card list with the search text; positioned on CardId when above 0
    // (after the last row when it is not there). Errors are swallowed.
    void RefreshCardList(const QString &SearchText, int CardId);
    void CloseCardList();
    // Reopens the cards-with-products list (and the products of its current row).
    void RefreshCardsProducts(const QString &SearchText, int CardId);
    // Reopens the products of the cards list's current row (closes them when that is closed).
    void QCardsProductsAfterScroll();
    void CloseProductLists();

    // The list labels in the interface language.
    void ApplyLabels();

private:
    void readCard(TDbDataSet *from, TCardRec &card, const QString &numberField, bool readWeighing);
    void logCard(const QString &what, int id, const QString &number, const QString &plate, TDbTransaction *t);
};

extern TModuleCard *ModuleCard;
TModuleCard *EnsureModuleCard();
