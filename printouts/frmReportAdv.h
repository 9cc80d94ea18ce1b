#pragma once
// The advanced report "Generator raportów" (Raport Adv): three steps of criteria
// and layout kept in a TReportAdvItem, with the options of a TReportAdvDictionary;
// its output buttons generate the report, generate and mail it, write it to a
// spreadsheet, and save the criteria as a template file.

#include "core/vykTestSeam.h"
#include <QDialog>

#include <functional>
#include <memory>

#include "printouts/engine/vykReport.h"
#include "printouts/uReportAdv.h"

class QCheckBox;
class QComboBox;
class QDateEdit;
class QFormLayout;
class QLineEdit;
class QListWidget;
class QPlainTextEdit;
class QPushButton;
class QRadioButton;
class QTimeEdit;

class TFormReportAdv : public QDialog
{
    Q_OBJECT
public:
    TFormReportAdv(QWidget *Owner, TWeightOpt *Options);
    ~TFormReportAdv() override;

    void ApplyDateRange();
    void ReportKindClick(QCheckBox *Sender);
    // "Sumowanie po polu:" for a summary or group report, the three "Grupowanie po
    // polu:" for a group report, each caption with its combo.
    void ShowKindFields();
    void MoveColumn(int From, int To);
    void ChooseTableElements(int Table);
    // The ticked columns in list order.
    std::vector<const TRepTableItemIdsExt *> TickedColumns() const;
    TReportAdvRun RunData() const;

    bool GenerateReport(bool ByEmail);
    bool ExportExcel();
    bool SaveTemplate();

    static TTestSeam<bool(int Table, QList<TSimpleItem> &Items)> PickTableElements;
    static std::function<QString(QWidget *, const QString &Filter)> AskFile;

    std::unique_ptr<TReportAdvItem> Criteria;
    std::unique_ptr<TReportAdvDictionary> Catalogue;
    QComboBox *CmbCompany = nullptr, *CmbScale = nullptr, *CmbSumField = nullptr, *CmbSort = nullptr;
    std::array<QComboBox *, 3> CmbGroup{};
    QCheckBox *ChbScale = nullptr;
    QRadioButton *RBtnDay = nullptr, *RBtnWeek = nullptr, *RBtnMonth = nullptr, *RBtnAny = nullptr;
    QDateEdit *DTFrom = nullptr, *DTTo = nullptr;
    QTimeEdit *TimeFrom = nullptr, *TimeTo = nullptr;
    QLineEdit *EdtVehNbr = nullptr;
    std::vector<QLineEdit *> TableEdits; // by table index 0..10 (null when not in use)
    std::vector<QLineEdit *> InfoEdits;
    QCheckBox *ChBoxDetail = nullptr, *ChBoxSum = nullptr, *ChBoxGroup = nullptr;
    QListWidget *LvColumns = nullptr, *LvWgtTypes = nullptr;
    QPlainTextEdit *MemoNote = nullptr;
    QPushButton *BtnGenerate = nullptr, *BtnGenerateSend = nullptr, *BtnExcel = nullptr, *BtnSaveTemplate = nullptr;
    vykreport::TReport Report;
    vykreport::TTableDataset Rows;
    QString LastFile;

private:
    TWeightOpt *m_options = nullptr;
    QFormLayout *m_fields = nullptr;
};
