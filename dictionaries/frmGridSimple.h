#pragma once
// The small modal pickers that choose one record from a searchable list: a record of
// dictionary table two or three for a parent edit (TFormTabGridSimple), a product
// for a recipe line (TFormProdGridSimple) and a customer's address
// (TFormCustGridSimple). One window design: a toolbar (Close, First, Previous, Next,
// Last, Refresh, Search), a search box that reloads 300 ms after the last change,
// the read-only grid and OK / Cancel. The members differ in their list, caption,
// position file and in what OK writes.

#include <QDialog>
#include <QPointer>
#include <QTimer>

#include <functional>
#include <memory>

#include "core/vykTypes.h"

class QAction;
class QLabel;
class QLineEdit;
class QPushButton;
class QTableView;
class QToolBar;
class TCnfTable;
class TDictDataSource;
class TFormStorage;
class TGridSaveColumnHelper;
class TWeightOpt;

class TFormGridSimple : public QDialog
{
    Q_OBJECT
public:
    ~TFormGridSimple() override;

    QToolBar *ToolBar = nullptr;
    QAction *AkcExit = nullptr;
    QAction *AkcFirst = nullptr;
    QAction *AkcPrevious = nullptr;
    QAction *AkcNext = nullptr;
    QAction *AkcLast = nullptr;
    QAction *AkcReload = nullptr;
    QAction *AkcFind = nullptr;
    QAction *AkcOk = nullptr;
    QWidget *PnlSearch = nullptr;
    QLabel *LblTextToFind = nullptr;
    QLineEdit *EdtSearch = nullptr;
    QTableView *DBGrid = nullptr;
    QWidget *PnlBottom = nullptr;
    QPushButton *BtnOk = nullptr;
    QPushButton *BtnCancel = nullptr;
    QTimer *TimerSearch = nullptr;
    QString SearchText;

    TDictDataSource *Source() const { return m_source; }
    // Moves the list to the row whose ID is Id (errors ignored).
    void LocateId(int Id);
    void AkcReloadExecute();
    void AkcOkExecute();
    void AkcFindExecute();

protected:
    TFormGridSimple(QWidget *owner, TWeightOpt *options, TDictDataSource *source, const QString &storagePath,
                    const QString &positionFile);
    // The member's search, the end of its search, OK on the current row (true closes
    // with OK), and the id the list opens on.
    std::function<void(const QString &)> m_search;
    std::function<void()> m_closeSearch;
    std::function<bool(int row)> m_ok;
    std::function<int()> m_startId;
    void showEvent(QShowEvent *e) override;
    void done(int r) override;
    bool eventFilter(QObject *o, QEvent *e) override;
    TWeightOpt *m_options;

private:
    TDictDataSource *m_source;
    TFormStorage *m_storage = nullptr;
    std::unique_ptr<TGridSaveColumnHelper> m_columns;
    bool m_syncing = false;
    void move(int how);
    void syncGrid();
};

// A record of tab two (Table index 1) or tab three (index 2) for a parent edit: OK
// puts the record's id into the edit's "Tag" property and its value into the text.
class TFormTabGridSimple : public TFormGridSimple
{
    Q_OBJECT
public:
    TFormTabGridSimple(QWidget *owner, TWeightOpt *options, const TCnfTable *Table, QLineEdit *TargetEdit);
    ~TFormTabGridSimple() override;
    const TCnfTable *Table;
    QPointer<QLineEdit> TargetEdit;
};

// A product: OK fills Id, Code and Name of the caller's item.
class TFormProdGridSimple : public TFormGridSimple
{
    Q_OBJECT
public:
    TFormProdGridSimple(QWidget *owner, TWeightOpt *options, TSimpleItem *Item);
    ~TFormProdGridSimple() override;
    TSimpleItem *Item;
};

// A customer's address: OK fills Id, Code, Name, the postcode (Description) and the
// community and province text (ExtraText) of the caller's item.
class TFormCustGridSimple : public TFormGridSimple
{
    Q_OBJECT
public:
    TFormCustGridSimple(QWidget *owner, TWeightOpt *options, TSimpleItem *Item);
    ~TFormCustGridSimple() override;
    TSimpleItem *Item;
};

extern QPointer<TFormTabGridSimple> FormTabGridSimple;
extern QPointer<TFormProdGridSimple> FormProdGridSimple;
extern QPointer<TFormCustGridSimple> FormCustGridSimple;
