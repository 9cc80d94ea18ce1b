#pragma once
// The list of stored waste transfer cards ("Karty przekazania odpadów"): filters by
// dates, card number, parties and waste; a new card, editing, deleting, preview and
// print of the current card, and the export of the list. One at a time
// (FormKPOSummary), shown modally.
#include <QDialog>
#include <QPointer>

class QAction;
class QDateTimeEdit;
class QLineEdit;
class QPushButton;
class QTableView;
class QToolBar;
class TDbGridModel;
class TWeightOpt;

class TFormKPOSummary : public QDialog
{
    Q_OBJECT
public:
    TFormKPOSummary(QWidget *Owner, int Unused, TWeightOpt *Options);
    ~TFormKPOSummary() override;

    void actKpoSearchExecute();
    void actKpoAddExecute();
    void actKpoEditExecute();
    void actKpoDelExecute();
    void actKpoPreviewExecute();
    void actKpoPrintExecute();
    void actKpoExportExecute();
    // The current row's card id (0 without an open list or a row).
    int CurrentId() const;

    QToolBar *ToolBar = nullptr;
    QDateTimeEdit *dtpDateStart = nullptr, *dtpDateStop = nullptr;
    QLineEdit *edtKpoNr = nullptr, *edtSource = nullptr, *edtTransport = nullptr, *edtDesc = nullptr, *edtWaste = nullptr;
    QPushButton *BtnFind = nullptr;
    QTableView *gridKPOList = nullptr;
    TDbGridModel *Model = nullptr;
    QAction *actClose, *actFirst, *actPrevious, *actNext, *actLast, *actKpoAdd, *actKpoEdit, *actKpoDel,
        *actKpoExport, *actKpoPreview, *actKpoPrint, *actKpoSearch;

private:
    void printCurrent(bool Preview);
    // True for a card id above 0; otherwise the operator is asked to choose one.
    static bool cardChosen(int Id);
    void choose(QLineEdit *Edit, int Which);
    TWeightOpt *m_options;
};

extern QPointer<TFormKPOSummary> FormKPOSummary;
