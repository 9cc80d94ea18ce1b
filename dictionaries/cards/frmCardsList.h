#pragma once
// The list of the station's data sets (cards) with a search, from which the
// operator adds, edits, deletes and exports them. Opened from the main menu it
// browses (item Id below 0) without blocking the main window; opened with an item
// Id of 0 or more it is a modal picker whose OK returns the chosen data set's id
// in the item's Id and its first dictionary element in LinkId. One at a time
// (FormCardList); it frees itself when it closes. While it is open (and no card
// editor is) a card read on the first reader goes into its empty search edit.
#include <QDialog>
#include <QPointer>
#include <QTimer>

#include <memory>

#include "core/vykTypes.h"
#include "shell/CardReadDispatch.h"

class QAction;
class QLabel;
class QLineEdit;
class QMenu;
class QPushButton;
class QToolBar;
class QToolButton;
class TCardGridView;
class TFormStorage;
class TGridSaveColumnHelper;
class TWeightOpt;

class TFormCardList : public QDialog, public ICardTaker
{
    Q_OBJECT
public:
    TFormCardList(QWidget *Owner, TSimpleItem *Item, TWeightOpt *Options);
    ~TFormCardList() override;

    QToolBar *ToolBar = nullptr;
    QAction *AkcExit = nullptr;
    QAction *AkcFirst = nullptr;
    QAction *AkcPrevious = nullptr;
    QAction *AkcNext = nullptr;
    QAction *AkcLast = nullptr;
    QAction *AkcReload = nullptr;
    QAction *AkcAdd = nullptr;
    QAction *AkcEdit = nullptr;
    QAction *AkcDelete = nullptr;
    QAction *AkcFind = nullptr;
    QAction *AkcExport = nullptr;
    QAction *AkcExportAll = nullptr;
    QAction *AkcExportCards = nullptr;
    QMenu *PopupExport = nullptr;
    QWidget *PnlSearch = nullptr;
    QLineEdit *EdtSearch = nullptr;
    QToolButton *BtnClearSearch = nullptr;
    TCardGridView *DBGrid = nullptr;
    QWidget *PnlBottom = nullptr;
    QPushButton *BtnOk = nullptr;
    QPushButton *BtnCancel = nullptr;
    QTimer *TimerSearch = nullptr;

    TSimpleItem *Item;
    QString SearchText;
    bool CanDelete = true;
    bool HideCustomerDetails = false;
    bool PickingMode() const;

    void UpdateActions();
    void Reload(const QString &Text, int Id);
    void AkcAddExecute();
    void AkcEditExecute();
    void AkcDeleteExecute();
    void AkcOkExecute();
    void AkcFindExecute();
    // The export of every data set, or of the rows with a card number only. Runner
    // shows the wizard for a model (the export wizard by default).
    void ExportAll();
    void ExportCardsOnly();
    static std::function<void(QWidget *Owner, class QAbstractItemModel *Model)> &ExportRunner();

    void TakeCard(int slot, const QString &number) override;
    QString CardFieldText() const override;

protected:
    void showEvent(QShowEvent *e) override;
    void done(int r) override;
    bool eventFilter(QObject *o, QEvent *e) override;

private:
    TWeightOpt *m_options;
    TFormStorage *m_storage = nullptr;
    std::unique_ptr<TGridSaveColumnHelper> m_columns;
    std::unique_ptr<TCardTakerRegistration> m_taker;
    void applyColumnSettings();
};

extern QPointer<TFormCardList> FormCardList;
