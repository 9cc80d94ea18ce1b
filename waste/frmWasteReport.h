#pragma once
// The waste summaries ("Zestawienia"): the kind, year, months and customer of a
// summary, whether to save it in a chosen place and to add it to the archive; and the
// archive of summaries ("Archiwum zestawień") that lists, opens, re-describes and
// deletes them. One window of each at a time, shown modally.
#include <QDialog>
#include <QPointer>

#include <memory>

#include "waste/uWasteStatement.h"

class QAction;
class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QListWidgetItem;
class QPlainTextEdit;
class QSpinBox;
class QTableView;
class TDbGridModel;
class TFormStorage;
class TGridSaveColumnHelper;
class TWeightOpt;

class TFormWasteReport : public QDialog
{
    Q_OBJECT
public:
    TFormWasteReport(QWidget *Owner, TWeightOpt *Options);

    void cmbReportTypeChange();
    void lvMonthsItemChecked(QListWidgetItem *Item);
    void chbCheckAllClick();
    void chbArchiveAddClick();
    void AkcCustSelectExecute();
    void AkcCustClearExecute();
    void LblStatementListClick();
    void AkcGenerateReportExecute();

    QSpinBox *seYear = nullptr;
    QLabel *lblCustomer = nullptr;
    QLineEdit *edtCustomer = nullptr;
    QComboBox *cmbReportType = nullptr;
    QListWidget *lvMonths = nullptr;
    QCheckBox *chbCheckAll = nullptr, *chbSave = nullptr, *chbArchiveAdd = nullptr;
    QPlainTextEdit *memoDesc = nullptr;
    TWasteStatementManager Manager;

protected:
    void showEvent(QShowEvent *e) override;

private:
    TWeightOpt *m_options;
    bool m_checking = false;
    bool m_shown = false;
};

class TFormWasteStatementList : public QDialog
{
    Q_OBJECT
public:
    TFormWasteStatementList(QWidget *Owner, TWeightOpt *Options);
    ~TFormWasteStatementList() override;

    void actSearchExecute();
    void actOpenExecute();
    void actEditExecute();
    void actDelExecute();
    int CurrentId() const;

    QSpinBox *seYear = nullptr;
    QCheckBox *chbAllYears = nullptr;
    QComboBox *cmbReportType = nullptr;
    QTableView *gridList = nullptr;
    TDbGridModel *Model = nullptr;
    QAction *actClose, *actFirst, *actPrevious, *actNext, *actLast, *actEdit, *actDel, *actOpen;
    TWasteStatementManager Manager;
    // The window's size and place and the grid's columns, in "statement_waste_list.ini".
    TFormStorage *FormStorage = nullptr;

private:
    TWeightOpt *m_options;
    std::unique_ptr<TGridSaveColumnHelper> m_columns;
};

extern QPointer<TFormWasteReport> FormWasteReport;
extern QPointer<TFormWasteStatementList> FormWasteStatementList;
