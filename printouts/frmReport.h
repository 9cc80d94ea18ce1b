#pragma once
// The report wizard "Generator raportów": the own enterprise, the period, all or
// chosen customers or one vehicle, a scale, dictionary items and info values, the
// weighing types, the report kind with its columns, sort and note; then a preview
// through the report templates, a preview sent as a PDF by e-mail, or a spreadsheet.

#include "core/vykTestSeam.h"
#include <QDialog>
#include <QStringList>

#include <functional>
#include <memory>
#include <vector>

#include "core/vykTypes.h"
#include "printouts/engine/vykReport.h"
#include "printouts/uReportQuery.h"
#include "printouts/uReportSpreadsheet.h"

class QCheckBox;
class QFormLayout;
class QComboBox;
class QDateEdit;
class QLineEdit;
class QListWidget;
class QPlainTextEdit;
class QPushButton;
class QRadioButton;
class QStackedWidget;
class QTimeEdit;
class QAction;
class TElemFilterItem;
class TWeightOpt;

// One chosen customer as the customer picker gives it.
struct TReportCustomer
{
    int Id = 0;
    QString Name, Code, Address, PostCode, Nip, Email;
};

class TFormReport : public QDialog, public vykreport::IReportHost
{
    Q_OBJECT
public:
    TFormReport(QWidget *Owner, TWeightOpt *Options);
    ~TFormReport() override;

    // The three output actions.
    bool RunReport(bool ToSpreadsheet, bool ByEmail);
    void ReportKindClick(QCheckBox *Sender);
    // The controls of the report kind: "Sumowanie po polu:" for a summary or group
    // report, "Grupowanie po polu:" and "Z ważeniami" for a group report, "Lista
    // modyfikacji" for a detailed one.
    void ShowKindControls(bool Summary, bool Group);
    void RebuildSortChoices();
    TReportSelection Selection() const;

    // Hooks for what needs a person or the desktop: the spreadsheet file name (empty
    // cancels), the customer and dictionary pickers (empty: the station's own
    // pickers over the report's period), and the mail composer.
    static std::function<QString(QWidget *)> AskSpreadsheetFile;
    static TTestSeam<bool(QList<TReportCustomer> &Customers)> PickCustomers;
    static TTestSeam<bool(int Table, QList<TSimpleItem> &Items)> PickTableItems;
    static std::function<void(const QString &Subject, const QStringList &To, const QString &Attachment)> ComposeMail;

    // The e-mail recipients of the chosen customers: each whole address once.
    QStringList MailRecipients() const;

    QComboBox *CmbCompany = nullptr;
    QDateEdit *DTFrom = nullptr, *DTTo = nullptr;
    QTimeEdit *TimeFrom = nullptr, *TimeTo = nullptr;
    QRadioButton *RBtnAllCustomer = nullptr, *RBtnCustomer = nullptr, *RBtnVehNbr = nullptr;
    QLineEdit *EdtVehNbr = nullptr;
    QPlainTextEdit *MemoCustomers = nullptr;
    QCheckBox *ChbScale = nullptr;
    QComboBox *CmbScale = nullptr;
    std::vector<QLineEdit *> TabFrames;  // tables 1..11
    std::vector<QLineEdit *> InfoFrames; // info fields 1..8
    QCheckBox *ChBoxDetailNew = nullptr, *chbReportSum = nullptr, *chbReportGroup = nullptr;
    QCheckBox *chbGroupDetails = nullptr, *chbIsModyfList = nullptr;
    QListWidget *lvTabs = nullptr, *lvInfos = nullptr, *lvAdditionalData = nullptr, *lvWgtType = nullptr;
    QComboBox *cmbSumField = nullptr, *cmbGroupField = nullptr, *CmbBoxSort = nullptr;
    QPlainTextEdit *MemoNote = nullptr;
    QAction *AkcDoNewReport = nullptr, *AkcReportEmail = nullptr, *AkcExportExcel = nullptr;
    QStackedWidget *Pages = nullptr;

    QList<TReportCustomer> Customers;
    std::array<QList<TSimpleItem>, 11> TableItems;
    std::vector<int> ScaleIds;
    QStringList SortClauses;
    bool CustomerCodeRight = false;
    bool OwnWeighingsRight = false;
    vykreport::TReport Report;
    vykreport::TTableDataset Detail, CustomerGroups, TabOneGroups, GroupData;
    TReportQuery LastQuery;
    QString LastPdf;

    void BeforePrint(vykreport::TReportObject &Object) override;

private:
    QFormLayout *m_combos = nullptr;
    // The pickers of the customers and of the dictionary items over the report's
    // period (used unless a caller set PickCustomers / PickTableItems).
    TElemFilterItem periodFilter() const;
    bool pickCustomers();
    bool pickTableItems(int Table);
    // The changes of the report's weighings written under their rows ("Lista modyfikacji").
    TReportModificationList modificationList() const;
    void FillLists();
    void CheckItem(QListWidget *list, int code, bool on);
    bool ItemChecked(const QListWidget *list, int code) const;
    bool OpenQuery(const TReportQuery &q, QDateTime from, QDateTime to, int companyId);
    void BuildGroupTables(int k, bool withWeighings);
    void SetReportVariables(const TReportQuery &q);

    TWeightOpt *m_options = nullptr;
    QString m_sortCaption;
    bool m_inKindClick = false;
    QString m_companyName, m_companyAddress, m_companyPostCode, m_companyPhone, m_companyFax;
};

extern TFormReport *FormReport;
