#pragma once
// The provinces with their communities: TFormProvinceGrid lists the provinces on the
// left and the communities of the current province on the right, adds, renames and
// deletes communities, and as a picker returns the chosen province and community
// (or the province alone); TFormCommunityEdit asks for a community's name.
//
// The windows work on a copy of the caller's record: OK writes the choice back,
// Cancel and closing leave the caller's record as it was.

#include <QDialog>
#include <QPointer>
#include <QTimer>

#include "core/vykTypes.h"

class QAction;
class QLabel;
class QLineEdit;
class QPushButton;
class QSplitter;
class QTableView;
class QToolBar;
class QToolButton;
class TWeightOpt;

class TFormProvinceGrid : public QDialog
{
    Q_OBJECT
public:
    TFormProvinceGrid(QWidget *Owner, TWeightOpt *Options, bool ShowOkCancel, bool ProvinceOnly,
                      TCommunity *Community);
    ~TFormProvinceGrid() override;

    QToolBar *ToolBar = nullptr;
    QAction *AkcExit, *AkcFirst, *AkcPrevious, *AkcNext, *AkcLast, *AkcReload, *AkcAdd, *AkcDel, *AkcEdit,
        *AkcFind, *AkcOk, *AkcCancel;
    QWidget *PnlSearch = nullptr;
    QLineEdit *EdtSearch = nullptr;
    QTableView *DBGrid = nullptr;
    QTableView *gridCommunity = nullptr;
    QWidget *PnlBottom = nullptr;
    QTimer *TimerSearch = nullptr;

    // The working record (the caller's record receives it on OK).
    TCommunity Record;

    void ReloadLists(bool ProvinceOnly);
    void AkcAddExecute();
    void AkcEditExecute();
    void AkcDelExecute();
    void AkcReloadExecute();
    void AkcFindExecute();
    void AkcOkExecute();
    void AkcFirstUpdate();

protected:
    bool eventFilter(QObject *o, QEvent *e) override;
    void done(int r) override;
    void keyPressEvent(QKeyEvent *e) override;

private:
    TWeightOpt *m_options;
    TCommunity *m_caller;
    bool m_showOkCancel;
    bool m_provinceOnly;
    bool m_syncing = false;
    void moveProvince(int how);
    void syncGrids();
    int currentId(bool community) const;
    QString currentName(bool community) const;
};

class TFormCommunityEdit : public QDialog
{
    Q_OBJECT
public:
    TFormCommunityEdit(QWidget *Owner, TWeightOpt *Options, TCommunity *Community);

    QLabel *LblInfoForm = nullptr;
    QLineEdit *EdtCode = nullptr;
    QPushButton *BtnOK = nullptr;
    QPushButton *BtnCancel = nullptr;
    bool ValidateName();
    void AkcOKExecute();

protected:
    bool eventFilter(QObject *o, QEvent *e) override;

private:
    TWeightOpt *m_options;
    TCommunity *m_record;
};

extern QPointer<TFormProvinceGrid> FormProvinceGrid;
extern QPointer<TFormCommunityEdit> FormCommunityEdit;
