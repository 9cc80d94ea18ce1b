#pragma once
// The waste record cards ("Karty ewidencji odpadów"). The list page searches the
// stored cards by year, waste and holder and opens, deletes, previews and exports
// them; the card page builds or edits one card: the waste, the holder and the place
// of activity or the community, "Generuj KEO" fetches the entries of a month or of the
// year and spreads them into month lines; entries and lines are edited in their
// editors, the card is previewed and saved. One at a time (FormKEOList), shown modally.
#include <QDialog>
#include <QPointer>

#include <functional>

#include "waste/uWasteKPO.h"

class QAction;
class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QSpinBox;
class QTabWidget;
class QTableView;
class QToolBar;
class QToolButton;
class QTreeWidget;
class TDbGridModel;
class TFormStorage;
class TGridSaveColumnHelper;
class TWeightOpt;

class TFormKEOList : public QDialog
{
    Q_OBJECT
public:
    // Page 1: the card page; any other: the list page.
    TFormKEOList(QWidget *Owner, int Page, TWeightOpt *Options);
    ~TFormKEOList() override;

    // List page.
    void actSearchExecute();
    void actWasteFormExecute();
    void actWasteCancelExecute();
    void actOwnerFormExecute();
    void actOwnerCancelExecute();
    void actEditKEOExecute();
    void actKeoDeleteExecute();
    void actPreviewKEOExecute();
    void actKeoExcelExecute();
    void chbAllYearsClick();
    // Card page.
    void actKeoProductExecute();
    void actKeoProductClearExecute();
    void actKeoOwnerExecute();
    void actKeoOwnerClearExecute();
    void actKeoAddressExecute();
    void actKeoAddressClearExecute();
    void actKeoAddressAddExecute();
    void actKeoSearchElemExecute();
    void actKeoItemEditExecute();
    void actKeoLineEditExecute();
    void actKeoPreviewExecute();
    void actKeoPreviewMonthExecute();
    void actKeoSaveExecute();
    void ChBoxPCBClick();
    void CommunityCardClick();

    void ShowCard(bool YearEditable);
    void ShowHolder();
    void ShowPlace();
    void ShowLines(int Month);
    void ShowPendingItems();
    void DistributeAndShow(int Month, int LineIndex);
    void ReadHeaderControls();
    // The card id of the list's current row (0 without an open list or a row).
    int CurrentId() const;

    TWasteKEO &Card() { return m_card; }
    TWasteKEO &Filter() { return m_filter; }

    // The workbook's file (a save dialog; tests replace it).
    static std::function<QString(QWidget *Owner)> ChooseWorkbookFile;

    QTabWidget *PageControl = nullptr;
    QWidget *tsList = nullptr, *tsCard = nullptr;
    // List page.
    QToolBar *ToolBar = nullptr;
    QAction *actClose, *actFirst, *actPrevious, *actNext, *actLast, *actEditKEO, *actKeoDelete, *actPreviewKEO,
        *actKeoExcel, *actKeoItemEdit;
    QSpinBox *edtYearFilter = nullptr;
    QCheckBox *chbAllYears = nullptr;
    QLineEdit *edtWasteFilter = nullptr, *edtOwnerFilter = nullptr;
    QPushButton *BtnSearch = nullptr;
    QTableView *gridKEO = nullptr;
    TDbGridModel *Model = nullptr;
    // Card page.
    QLabel *lblTitle = nullptr;
    QSpinBox *edtYear = nullptr, *edtPCB = nullptr;
    QComboBox *cmbMonth = nullptr;
    QLineEdit *edtCardNr = nullptr, *edtWaste = nullptr;
    QCheckBox *ChBoxPCB = nullptr, *chbW = nullptr, *chbZb = nullptr, *chbOd = nullptr, *chbUn = nullptr, *chbOk = nullptr,
              *chbCommunity = nullptr;
    QPlainTextEdit *memoOwner = nullptr, *memoAddress = nullptr;
    QToolButton *BtnAddCommunity = nullptr;
    QPushButton *BtnGenerate = nullptr, *BtnPreviewYear = nullptr,
                *BtnPreviewMonth = nullptr, *BtnSave = nullptr;
    QTreeWidget *lvKeoLines = nullptr, *lvKeoItems = nullptr;

private:
    bool pickCommunity(TItemIdAndName &Chosen, QString &Province, int PresetId);
    // A new card of the controls' year and activities.
    void startNew();
    void findOrStart(int CommunityId);
    void loadWithPending(int Id);
    bool loadCurrent(TWasteKEO &Into);
    // True for a card id above 0; otherwise the operator is asked to choose one.
    static bool cardChosen(int Id);
    void connectCommunityClick(bool On);
    // ReadHeaderControls, then whether the card has lines (the operator is told when not).
    bool hasLinesAfterHeader();
    void preview(const TWasteKEO &Card, bool FullToolbar);

    TWeightOpt *m_options;
    TWasteKEO m_filter;
    TWasteKEO m_card;
    TFormStorage *m_storage = nullptr;
    TGridSaveColumnHelper *m_columns = nullptr;
};

extern QPointer<TFormKEOList> FormKEOList;
