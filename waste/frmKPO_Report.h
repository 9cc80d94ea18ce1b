#pragma once
// The report over the stored waste transfer cards ("Generator raportów z kart
// przekazania odpadów"): a two-page wizard of a date range, the criteria the cards
// must meet (card type, the four parties, the waste, the activities, the processes,
// the transfer, the recycling request) and a note; "Generuj raport" reads the cards of
// the range that meet them and shows the report in the preview. One at a time
// (FormKPO_Report), shown modally; it stays open for further reports.
#include <QDialog>
#include <QHash>
#include <QPointer>
#include <QVariant>

#include "printouts/engine/vykReport.h"
#include "waste/uWasteKPO.h"

class QAction;
class QCheckBox;
class QComboBox;
class QDateEdit;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QRadioButton;
class QStackedWidget;
class TWeightOpt;

class TFormKPO_Report : public QDialog
{
    Q_OBJECT
public:
    TFormKPO_Report(QWidget *Owner, TWeightOpt *Options);
    ~TFormKPO_Report() override;

    // Checks the criteria, reads the cards and shows the report. False when a check
    // refused, the cards could not be read, no card matched or the report failed
    // (each told to the operator).
    bool GenerateReport();
    void ShowChosenWaste();
    void AkcDoReportExecute() { GenerateReport(); }
    void actChangeSourceExecute();
    void actChangeTransportExecute();
    void actChangeDestExecute();
    void actChangePlaceExecute();
    void actChangeWasteTypeExecute();

    // The last generation's query, its bound values by name, its variables and the
    // number of cards read.
    QString LastSql;
    QHash<QString, QVariant> LastParams;
    QHash<QString, QString> Variables;
    int LastRows = 0;
    // The last report's pages as prepared for the preview.
    vykreport::TPreparedReport LastPrepared;

    QStackedWidget *ReportWizard = nullptr;
    QDateEdit *DateFrom = nullptr, *DateTo = nullptr;
    QCheckBox *ChBoxTypKarty = nullptr, *ChBoxPrzekazujacyOdpad = nullptr, *ChBoxTranspOdpad = nullptr,
              *ChBoxPrzejmujacyOdp = nullptr, *ChBoxMiejscePrzezn = nullptr, *ChBoxOdpad = nullptr;
    QCheckBox *ChBoxW = nullptr, *ChBoxZb = nullptr, *ChBoxOd = nullptr, *ChBoxUn = nullptr, *ChBoxOk = nullptr;
    QCheckBox *ChBoxPrzetw = nullptr, *ChBoxUniesz = nullptr, *ChBoxPrzek = nullptr, *ChBoxWniosek = nullptr;
    QComboBox *CmbBoxCardType = nullptr, *CmbBoxOdzysk = nullptr, *CmbBoxUniesz = nullptr, *CmbBoxPrzekazanie = nullptr;
    QLineEdit *EdtPrzekazujacyOdpad = nullptr, *EdtTranspOdpad = nullptr, *EdtPrzejmujacyOdp = nullptr,
              *EdtMiejscePrzezn = nullptr, *edtWasteCode = nullptr, *edtWasteName = nullptr;
    QPushButton *BtnSource = nullptr, *BtnTransport = nullptr, *BtnDest = nullptr, *BtnPlace = nullptr,
                *BtnCode = nullptr;
    QRadioButton *RBtnYes = nullptr, *RBtnNo = nullptr;
    QPlainTextEdit *MemoNote = nullptr;
    QLabel *LblStep1 = nullptr, *LblStep2 = nullptr;
    QAction *AkcDoReport = nullptr, *actCancel = nullptr;

private:
    bool validate();
    QString AddReportColumns(QString Sql, int &Count);
    QString AddReportFilters(QString Sql);
    TWasteKPO m_holder;
    TWeightOpt *m_options;
};

extern QPointer<TFormKPO_Report> FormKPO_Report;
