#pragma once
// "Lista licencji": the station's own enterprises, from which the invoice's seller
// is chosen. OK (double click, Enter) copies the current enterprise into the party
// record; an empty list offers neither navigation nor export. Its size, position and
// columns are kept in "tablicence.ini".
//
// At most one exists (FormLicenceGrid); shown modally; frees itself when closed.

#include <QDialog>
#include <QPointer>

#include <memory>

#include "core/vykDb.h"
#include "core/vykDbModel.h"

class QAction;
class QPushButton;
class QTableView;
class TFormStorage;
class TGridSaveColumnHelper;
class TInvoiceAddress;

class TFormLicenceGrid : public QDialog
{
    Q_OBJECT
public:
    TFormLicenceGrid(QWidget *Owner, TInvoiceAddress *Party);
    ~TFormLicenceGrid() override;

    QTableView *DBGrid;
    QPushButton *BtnOk, *BtnCancel;
    QAction *AkcFirst, *AkcPrevious, *AkcNext, *AkcLast, *AkcReload, *AkcExport, *AkcExit, *AkcOk, *AkcCancel;
    TDbTransaction *TransLicences;
    TDbQuery *QLicences;
    TDbGridModel *DsLicences;
    TFormStorage *JvFormStorage;

    void AkcFirstExecute();
    void AkcPreviousExecute();
    void AkcNextExecute();
    void AkcLastExecute();
    void AkcReloadExecute();
    void AkcReloadUpdate();
    void AkcExportExecute();
    void AkcExitExecute();
    void AkcOkExecute();
    void AkcCancelExecute();

protected:
    void showEvent(QShowEvent *Event) override;
    void done(int Result) override;
    bool eventFilter(QObject *Watched, QEvent *Event) override;

private:
    void MoveTo(int Row);
    int CurrentRow() const;

    TInvoiceAddress *m_party;
    std::unique_ptr<TGridSaveColumnHelper> m_columns;
    bool m_shown = false;
};

extern QPointer<TFormLicenceGrid> FormLicenceGrid;
