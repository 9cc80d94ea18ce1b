#pragma once
#include "core/vykStationSlot.h"
// The transit window ("Tranzyt - lista samochodów/wagonów, dla których wykonano
// pierwsze ważenie"): the open first weighings, searched, sorted by a click on a
// column title, edited, deleted, ended without a second weighing, merged in pairs,
// printed, exported, with the camera picture of the entry; and, with the station's
// mass update on, handed to the weighing window for a mass update.
//
// TFormTranzyt(owner, allowMassUpdate, options): the list window. The program's one
// list window sits in FormTranzyt (see IsShared); the menu action shows it without
// blocking, the weighing window modally.
// TFormTranzyt::CreateForSelection(owner, shared, target, options): a picker that
// returns weighing id, card id and plate of the chosen rows (exec() == Accepted).
//
// What belongs to later parts of the program (the stored-weighing editor, receipts,
// bookings, the weighing window, the main window's transit count) is reached through
// the hooks of TransitHooks(), filled when the station starts; a command whose hook
// is unset is not offered.
#include <QDialog>
#include <QList>
#include <QPointer>

#include <functional>
#include <memory>

class QAction;
class QCheckBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;
class QTableView;
class QTimer;
class TFormStorage;
class TGridSaveColumnHelper;
class TTransitData;
class TWeightOpt;

namespace sidewin {
class TSearchBox;
class TSideGrid;
} // namespace sidewin

// One chosen first weighing of the picker.
struct TItemIDCard
{
    int WeighingId = 0;
    int CardId = 0;
    QString CarNumber;
};

struct TTransitHooks
{
    // The stored-weighing editor, modal; true when it saved.
    TStationSlot<std::function<bool(QWidget *Owner, int WeighingId, bool CustomerDetailsRestricted)>> EditWeighing{
        "TransitHooks.EditWeighing"};
    // A receipt of a stored weighing: printed at once, or previewed (PrintAllowed:
    // whether the preview may print and export); false when nothing could be printed.
    TStationSlot<std::function<bool(int WeighingId, bool Preview, bool PrintAllowed)>> PrintReceipt{"TransitHooks.PrintReceipt"};
    // The weighing's booking id (0 when not booked).
    TStationSlot<std::function<int(int WeighingId)>> GetBookingId{"TransitHooks.GetBookingId"};
    // Whether the weighing window is open, and its mass update of a stored weighing.
    TStationSlot<std::function<bool()>> WeighingWindowOpen{"TransitHooks.WeighingWindowOpen"};
    TStationSlot<std::function<void(int WeighingId)>> StartMassUpdate{"TransitHooks.StartMassUpdate"};
    // The main window's count of vehicles in transit.
    TStationSlot<std::function<void(int Count)>> TransitCountChanged{"TransitHooks.TransitCountChanged"};
    // Whether the ticket of a weighing was printed (the common database routine by default).
    std::function<bool(int WeighingId)> IsWeighingPrinted;
    // The export of a changed weighing (the common database routine by default).
    std::function<void(int ScaleDbId, int WeighingId)> ExportWeighing;
    // "Składy wagonów": the chosen first weighings given to the wagons of a set
    // (unset: the action is hidden); true when they were assigned.
    TStationSlot<std::function<bool(QWidget *Owner, const QList<int> &WeighingIds)>> AssignToWagonSet{
        "TransitHooks.AssignToWagonSet"};
};
TTransitHooks &TransitHooks();

class TFormTranzyt : public QDialog
{
    Q_OBJECT
public:
    TFormTranzyt(QWidget *Owner, bool AllowMassUpdate, TWeightOpt *Options, TTransitData *Data = nullptr);
    static TFormTranzyt *CreateForSelection(QWidget *Owner, bool Shared, QList<TItemIDCard> *Target,
                                            TWeightOpt *Options, TTransitData *Data = nullptr);
    ~TFormTranzyt() override;

    TTransitData *Data() const { return m_data; }
    sidewin::TSideGrid *List() const { return m_grid; }
    sidewin::TSearchBox *SearchBox() const { return m_search; }
    bool IsShared() const { return m_shared; }
    bool IsPicker() const { return m_target != nullptr; }

    QAction *AkcExit, *AkcFirst, *AkcPrevious, *AkcNext, *AkcLast, *AkcReload, *AkcEdit, *AkcDel, *AkcCloseWgt,
        *AkcExport, *AkcPrint, *AkcPrintPreview, *AkcShowBigImg1, *AkcMergeWgt, *AkcAddWgt1, *AkcAddWgt2, *AkcPlate1,
        *AkcPlate2, *AkcMassUpdating, *AkcSearchDel, *AkcAddToSel, *actOk, *actCancel, *AkcCompositions;
    QLineEdit *EdtSearch;
    QLineEdit *EdtMergePlate;
    QLabel *LblMerge1, *LblMerge2;
    QTableView *Grid;
    QWidget *PnlRight;
    QWidget *PnlMerge;
    QCheckBox *ChkShowPicture;
    QLabel *ImgEntry;
    QWidget *PnlOkCancel;
    QListWidget *LstSelection;

    bool CanEdit = false, CanDelete = false, CustomerDetailsRestricted = false;
    // The merge pair: ids (0 = none), numbers and plates.
    int MergeId1 = 0, MergeId2 = 0;
    QString MergeNumber1, MergeNumber2, MergePlate1, MergePlate2;
    QString PictureFolder;
    QList<TItemIDCard> Selection;

    void AkcReloadExecute();
    void AkcEditExecute();
    void AkcDelExecute();
    void AkcCloseWgtExecute();
    void AkcPrintExecute();
    void AkcPrintPreviewExecute();
    void AkcMergeWgtExecute();
    void AkcMassUpdatingExecute();
    void AkcDelUpdate();
    void SetFirstMergeWeighing(int Id, const QString &Number, const QString &Plate);
    void SetSecondMergeWeighing(int Id, const QString &Number, const QString &Plate);
    void ShowFirstCameraImage(int WeighingId);
    void SortByColumn(int Column);
    void AddCurrentToSelection();
    // "Składy wagonów": the selection (else the selected rows, else the current row)
    // to the wagons of a set.
    void AkcCompositionsExecute();
    // OK of the picker: the target list from the selection, else the selected rows,
    // else the current row; rows without a card are left out. True when it closed.
    bool CollectSelection();

protected:
    void showEvent(QShowEvent *Event) override;
    void done(int Result) override;

private:
    TWeightOpt *m_options;
    TTransitData *m_data;
    std::unique_ptr<TTransitData> m_ownData;
    sidewin::TSideGrid *m_grid;
    sidewin::TSearchBox *m_search;
    TFormStorage *m_storage;
    std::unique_ptr<TGridSaveColumnHelper> m_columns;
    QList<TItemIDCard> *m_target = nullptr;
    bool m_shared = true;
    bool m_massUpdate = false;
    QString m_orderBy;
    QList<int> m_sortTags;
    void refreshMergeLabels();
    void updateTransitCount();
    void refreshSelectionList();
};

extern QPointer<TFormTranzyt> FormTranzyt;
