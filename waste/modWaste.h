#pragma once
// The waste data module: the storage of waste transfer cards (KPO) and waste record
// cards (KEO), the process catalogues, the card types and the shared card defaults,
// the card lists of the windows and the printing of a transfer card. Everything goes
// through the stored procedures of db/waste/ on the station's main connection.
//
// Every operation runs in an explicit transaction (started when inactive, committed at
// the end, rolled back on any error) and reports a failure only through its result;
// LastError then holds the reason (the database's message), so that a window can say
// why a load, save or delete did not happen.
//
// Entry points for the other subsystems:
//   - EnsureModuleWaste(Options) gives the one module (the stock-process and contract
//     windows create it so when they open before the waste windows);
//   - LoadProcessCatalogues(TDefaultValues &) fills the recovery (R), disposal (D) and
//     transfer-kind catalogues; their ids are the database's (Rn and Dn have id n);
//   - DeleteKpoOfWeighing is what the weighing list's delete of a weighing runs.
// The waste statements read record cards through LoadKeo and SearchKeoItems.
//
// Main thread only; the module's transactions are shared by its callers, one call at
// a time.
#include <QDateTime>
#include <memory>
#include <vector>
#include <QObject>
#include <QString>

#include <functional>

#include "core/vykDb.h"
#include "waste/uWasteKPO.h"
#include "waste/uWasteSprEnvPayment.h"
#include "waste/uWasteSprElectro.h"
#include "waste/uWasteSprQuartet.h"

class TDbGridModel;
class TWeightOpt;
namespace vykreport {
class TReport;
struct TPreparedReport;
}

class TModuleWaste : public QObject
{
    Q_OBJECT
public:
    TModuleWaste(QObject *Owner, TWeightOpt *Options);
    ~TModuleWaste() override;

    TWeightOpt *Options() const { return m_options; }
    void SetOptions(TWeightOpt *Options) { m_options = Options; }
    // Why the last failed operation failed (empty after a success).
    QString LastError;

    // ---- catalogues, card types, defaults ----
    void LoadProcessCatalogues(TDefaultValues &Values);
    void LoadKpoCatalogues(TWasteKPO &Card);
    void LoadDefaultValues(TDefaultValues &Values);
    // False (LastError set) when the defaults were not stored.
    bool SaveDefaultValues(const TDefaultValues &Values);

    // ---- transfer cards ----
    bool LoadKpo(TWasteKPO &Card);
    int LoadKpoFromWeighing(TWasteKPO &Card, int WeighingId, bool AddWeighing);
    void GetKpoNumberForNew(int CardTypeId, int CustomerId, int Month, int Year, QString &Number);
    // The card id; 0 on failure; the database's refusal (-1) as it came.
    int SaveKpo(TWasteKPO &Card);
    // The count of cards deleted; 0 on failure.
    int DeleteKpo(int CardId);
    // A deleted weighing's card: deleted when it covers no other live weighing, else it
    // only lets go of this one. 1 a card deleted, 2 a weighing let go, 0 none or failure.
    int DeleteKpoOfWeighing(int WeighingId);
    // The running number of a card number: the part before the first "/", 0 when it is
    // not a number.
    static int RunningNumberOf(const QString &CardNumber);
    // What a refused save (-1) tells the operator: the number that another live card
    // holds, counted as the numbering format counts it (format 1: per sender).
    static QString NumberTakenText(const TWasteKPO &Card, int NumberFormat);

    // Prints the card on the form of its date (a preview, or silently on the printer
    // named, empty for the default one) and, with Pdf, writes its PDF copy into the
    // station's KPO folder. False (LastError says why) when a template, the folder, the
    // printer or the PDF file failed; a missing template is reported too.
    bool PrintKpo(const TWasteKPO &Card, bool Preview, bool FullToolbar, const QString &PrinterName, int Copies,
                  bool Pdf, bool Print);
    // The template of a card's date for the station's print settings ("repcard1_2019").
    static QString KpoTemplateName(const QDateTime &CardDate, bool Graphic, int PaperFormat);
    // The PDF file of a card: <folder>/<prefix number, "/" as "_">.pdf.
    static QString KpoPdfFileName(const QString &Folder, const TWasteKPO &Card);
    // The last print's PDF file (empty when none was written).
    QString LastPdfFile;

    // The card list (QKpoList stays open in TransKPOList while shown).
    void SearchKpoList(int SenderId, int TransporterId, int ReceiverId, int WasteId, const QDateTime &From,
                       const QDateTime &To, const QString &CardNumber);
    void CloseKpoList();
    QString KpoListMassTitle() const { return m_massTitle; }

    // ---- record cards ----
    void SearchKeoList(const TWasteKEO &Filter, int Month);
    void CloseKeoSearch();
    int FindKeoId(int WasteId, int CommunityId, int Year);
    bool LoadKeo(int Id, TWasteKEO &Card);
    bool SearchKeoItems(bool AdditionalOnly, TWasteKEO &Card, const QDateTime &Start, const QDateTime &End);
    // The card's id; -1 on failure (the card, its lines, entries and files keep the ids
    // they had before the call, and the copies this save made are removed).
    int SaveKeo(TWasteKEO &Card);
    bool DeleteKeo(int Id, int Year);
    void RenumberKeo(int Year);
    // Where a record-card line's file is kept: <attached-files folder>/KEO/<card>/<file>/<name>.
    QString KeoFilePath(int CardId, int FileId, const QString &FileName) const;


    // ---- environmental-fee statements (modWasteEnvPayment.cpp) ----
    // True when the reading ran (also for an id without a statement, which stays empty).
    bool LoadEnvPaymentSpr(int Id, TWasteSprEnvPayment &Statement);
    // The statement's id; 0 on failure or when nothing was to be saved. Everything or
    // nothing is stored; a failed save leaves every id of the statement as it was.
    int SaveEnvPaymentSpr(TWasteSprEnvPayment &Statement);
    // Marks the statement deleted (its year and enterprise stay).
    bool DeleteEnvPaymentSpr(int Id);
    // The save of a fee rate and of a statement document: its id, 0 on failure.
    int SaveEnvPrice(TWasteEnvPrice &Price, bool FromImport);
    int SaveSprDok(TWasteSprStoredDok &Doc);
    // The grids of the fee-rate list and of the document register: each query stays open
    // in its transaction while its window shows it (LastError says why it did not open).
    // The rates of one product, or of every product for 0; the documents whose text
    // holds Text (every live one for an empty text).
    void OpenEnvPriceList(int ProductId);
    void CloseEnvPriceList();
    TDbTransaction *TransEnvPriceList = nullptr;
    TDbQuery *QEnvPriceList = nullptr;
    void OpenSprDokList(const QString &Text);
    void CloseSprDokList();
    TDbTransaction *TransSprDokList = nullptr;
    TDbQuery *QSprDokList = nullptr;
    // The enterprise of a statement, for its print; an empty record when none.
    TLicenceItem LoadLicence(int CompanyId);

    // Prints of a statement (modWasteEnvPrint.cpp). The whole statement: its summary
    // page and every live part in one preview. A part: a preview, a silent print, or
    // appended to the pages prepared so far (Append). False with LastError when a
    // template is missing or the print failed; the other pages are still shown.
    bool PrintEnvPaymentSpr(const TWasteSprEnvPayment &Statement, bool AllowPrint);
    bool PrintSprStored(const TWasteSprStored &Part, bool Preview, bool AllowPrint, bool Append);
    bool PrintSprDustGas(const TWasteSprDustGas &Part, bool Preview, bool AllowPrint, bool Append);
    bool PrintSprBoiler(const TWasteSprBoiler &Part, bool Preview, bool AllowPrint, bool Append);
    bool PrintSprTransport(const TWasteSprTransport &Part, bool Preview, bool AllowPrint, bool Append);
    // The statement's pages as the preview would show them (also for a PDF).
    bool PrepareEnvPaymentSpr(const TWasteSprEnvPayment &Statement, vykreport::TPreparedReport &Pages);
    // Which kind the report in preparation shows: 0 summary, 1 stored waste, 2 dust and
    // gas, 3 boiler house, 4 engines.
    int EnvPrintKind = 0;
    // The report, row sources and print copies of those prints (modWasteEnvPrint.cpp).
    class TEnvPrint;
    // ---- periodic statements (modWasteSpr.cpp) ----
    // The quarterly statement: false (LastError) on a database error; an id without a
    // stored statement gives a cleared one and true.
    bool LoadQuartet(int Id, TWasteQuartet &Statement);
    // The statement id; 0 or less when nothing was stored (a failure leaves the
    // statement, its lines and owners with the ids they had before the call).
    int SaveQuartet(TWasteQuartet &Statement);
    // Marks the statement deleted; what it holds stays stored.
    bool DeleteQuartet(int Id);
    // The statement without its deleted lines: a preview, or silently on the station's
    // report printer; with PdfFile, written there instead. False (LastError) when the
    // template is missing or the print failed.
    bool PrintQuartet(const TWasteQuartet &Statement, bool Preview, bool FullToolbar, const QString &PdfFile = {});

    // The electrical-equipment statement: true when a stored statement was read.
    bool LoadElectro(int Id, TWasteElectro &Statement);
    // True when the statement is stored (its kinds too); a failure leaves the ids as
    // they were before the call.
    bool SaveElectro(TWasteElectro &Statement);
    bool DeleteElectro(int Id);
    // The tree from the weighings of the half-year, in place of the one the statement
    // held; its stored kinds are kept in Replaced for the next save to mark deleted.
    bool LoadElectroFromWeighings(int Year, int HalfYear, TWasteElectro &Statement);
    void LoadUsedEquipmentCatalogue(std::vector<TUsedEquipmentEntry> &List);
    bool PrintElectro(const TWasteElectro &Statement, bool Preview, bool FullToolbar, const QString &PdfFile = {});

    // The statement list (QWasteSprList stays open in TransWasteSprList while shown):
    // Kind 0 every kind, 1 electrical equipment, 2 environmental fees, 3 quarterly.
    void OpenWasteSprList(int Year, int Kind);
    void CloseWasteSprList();
    // The list's kind column ("Sprzęt elektryczny", "Opłaty za środowisko", "Kwartalne").
    static QString WasteSprKindText(int Typ);
    TDbTransaction *TransWasteSprList = nullptr;
    TDbQuery *QWasteSprList = nullptr;

    // The archive of waste summaries (QWasteStatementList stays open in
    // TransWasteStatementList while shown): Year 0 every year.
    void OpenWasteStatementList(int Year, int Kind);
    void CloseWasteStatementList();
    TDbTransaction *TransWasteStatementList = nullptr;
    TDbQuery *QWasteStatementList = nullptr;

    TDbTransaction *TransKPOSave;
    TDbTransaction *TransKPOLoad;
    TDbTransaction *TransKEOSave;
    TDbTransaction *TransKEOLoad;
    TDbTransaction *TransLoadProcesy;
    TDbTransaction *TransKPOList;
    TDbTransaction *TransKEOSearch;
    TDbQuery *QKpoList;
    TDbQuery *QKEOSearch;

private:
    std::shared_ptr<TEnvPrint> m_envPrint; // made by the first statement print
    TWeightOpt *m_options;
    QString m_massTitle;
    // The card being printed: the report reads this stable copy while it is prepared.
    TWasteKPO m_printCopy;
    TWasteQuartet m_quartetPrintCopy;
    TWasteElectro m_electroPrintCopy;
    void CreateStatementList();
    template <typename Result, typename Body> Result run(TDbTransaction *Transaction, Result Failure, Body &&Run);
    // A card list: opened in its own long transaction (LastError says why it did not open).
    void openList(TDbQuery *Query, TDbTransaction *Transaction, const std::function<void()> &Bind);
    void closeList(TDbQuery *Query, TDbTransaction *Transaction);
};

extern TModuleWaste *ModuleWaste;
// ModuleWaste, created (owned by the application) when there is none.
TModuleWaste *EnsureModuleWaste(TWeightOpt *Options);

// A row of the fee-rate list's grid and of the document register's grid (empty past
// the last row).
TWasteEnvPrice EnvPriceOfRow(const TDbGridModel &Model, int Row);
TWasteSprStoredDok SprDokOfRow(const TDbGridModel &Model, int Row);
