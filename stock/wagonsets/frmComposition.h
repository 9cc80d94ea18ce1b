#pragma once
// "Składy wagonów": the wagon sets of the station. The operator finds sets (by a
// part of the name or the beginning of a wagon number, else by the creation
// period), adds, edits and deletes them, opens, finishes and marks them current,
// fills them with wagons (data sets of the card register, also picked from the
// vehicles in transit), orders the wagons, moves wagons between sets (cut and
// paste, in one transaction) and previews the set reports. A finished set is
// neither edited nor deleted and its wagons stay as they are.
//
// Modal, one at a time (FormComposition). On close the set under the cursor goes
// into the opener's id holder.
#include <QDialog>
#include <QPointer>

#include <vector>

#include "stock/wagonsets/modComposition.h"

class QAction;
class QCheckBox;
class QDateEdit;
class QLabel;
class QLineEdit;
class QMenu;
class QTableView;
class QTimeEdit;
class QToolBar;

namespace sidewin {
class TSideGrid;
}

class TFormComposition : public QDialog
{
    Q_OBJECT
public:
    TFormComposition(QWidget *Owner, TWeightOpt *Options, TItemID *Holder);
    ~TFormComposition() override;

    void RefreshCompositions(int LocateId);

    QAction *AkcExit, *AkcFirst, *AkcPrevious, *AkcNext, *AkcLast, *AkcReload, *AkcSearch, *AkcAdd, *AkcEdit,
        *AkcDel, *AkcUnlock, *AkcLock, *AkcDefault, *AkcPrint;
    QAction *AkcTrainTranzyt, *AkcTrainAdd, *AkcTrainEdit, *AkcTrainDel, *AkcTrainUp, *AkcTrainDown,
        *AkcTrainReverse, *AkcTrainCut, *AkcTrainPaste;
    QAction *AkcPrint23, *AkcPrint0, *AkcPrint1, *AkcPrint2, *AkcPrint3, *AkcPrintNettoDecl;
    QMenu *pmReceipt;
    QLineEdit *EdtSearch, *EdtDefault;
    QDateEdit *DT_From, *DT_To;
    QTimeEdit *DTH_From, *DTH_To;
    QCheckBox *chbSearchOnlyActive;
    QLabel *LblCreatedDateValue;
    QTableView *DBGridComp, *DBGridTrain;
    sidewin::TSideGrid *CompGrid = nullptr, *TrainGrid = nullptr;

    // The wagons cut to the clipboard.
    const std::vector<TItemCompCut> &CutList() const { return m_cut; }

    void AkcAddExecute();
    void AkcEditExecute();
    void AkcDelExecute();
    void SetStatus(int Status); // AkcDefault, AkcUnlock, AkcLock
    void PreviewReport(int Kind);
    void AkcTrainTranzytExecute();
    void AkcTrainAddExecute();
    void AkcTrainEditExecute();
    void AkcTrainDelExecute();
    void MoveWagon(int OrderCommand); // 1 up, 2 down, 3 reverse
    void AkcTrainCutExecute();
    void AkcTrainPasteExecute();

protected:
    void done(int Result) override;
    bool eventFilter(QObject *Watched, QEvent *Event) override;

private:
    static void tellRefused(const QString &What);
    static bool chosen(int Id, bool Wagon = false);
    int currentSetId() const;
    bool currentSetFinished() const;
    int currentWagonId() const;
    // The set of the wagon actions: none (0) when there is no row or it is finished
    // (then the warning is shown).
    int editableSetId();
    void reloadWagons(int LocateId);
    void widenFilter(const QDateTime &Created);
    TCompositionItem itemOfRow() const;

    TWeightOpt *m_options;
    TItemID *m_holder;
    std::vector<TItemCompCut> m_cut;
};

extern QPointer<TFormComposition> FormComposition;
// Opens the wagon-set window modally (one at a time); the chosen set goes into Holder.
void ShowCompositionWindow(QWidget *Owner, TWeightOpt *Options, TItemID &Holder);
