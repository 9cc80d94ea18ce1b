#pragma once
#include "core/vykStationSlot.h"
// The windows over the vehicle register:
//  - TFormVehTara ("Tary samochodów / wagonów"): browses the registered vehicles with
//    their tares, adds, edits and deletes them, shows the tare history and the picture
//    of a taring; with a target tare item it is a picker that returns a vehicle's
//    plate and tare (rounded to whole kilograms);
//  - TFormVehicle: adds a vehicle or changes one (plate, tare, maximum gross mass);
//  - TFormTara ("Wybierz pojazd/wagon z listy"): the short list from which a weighing
//    takes the plate and the tare as stored;
//  - TFormEditCarMaxLoad: asks for a vehicle's maximum gross mass.
//
// Each is modal (exec()); the result is Accepted or Rejected, and the pickers fill
// their target on Accepted. The windows free themselves when they close
// (WA_DeleteOnClose) unless the caller keeps them on the stack.
//
// Every window works through a TModuleVehicle: the one it is given (the program's
// one module) or one of its own when none is given.
#include <QDialog>
#include <QPointer>

#include <functional>
#include <memory>

#include "core/vykTypes.h"

class QAction;
class QCheckBox;
class QDoubleSpinBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QStackedWidget;
class QTabBar;
class QTableView;
class QTimer;
class QToolBar;
class TFormStorage;
class TGridSaveColumnHelper;
class TModuleVehicle;
class TVehicleData;
class TWeightOpt;

namespace sidewin {
class TSearchBox;
class TSideGrid;
} // namespace sidewin

class TFormVehTara : public QDialog
{
    Q_OBJECT
public:
    // Target: picker mode (the OK/Cancel bar shows); none: browse mode.
    TFormVehTara(QWidget *Owner, TTareItem *Target, TWeightOpt *Options, TModuleVehicle *Module = nullptr);
    ~TFormVehTara() override;

    TModuleVehicle *Module() const { return m_module; }
    bool IsPicker() const { return m_target != nullptr; }

    // Tare-list page.
    QAction *AkcExit, *AkcFirst, *AkcPrevious, *AkcNext, *AkcLast, *AkcReload, *AkcAdd, *AkcEdit, *AkcDel,
        *AkcExport, *AkcFind, *AkcShowHistory, *AkcOk, *AkcCancel;
    // History page.
    QAction *AkcHistFirst, *AkcHistPrevious, *AkcHistNext, *AkcHistLast, *AkcHistReload, *AkcHistExport;
    QTabBar *Pages;
    QStackedWidget *PageStack;
    QWidget *PnlSearch;
    QLineEdit *EdtSearch;
    QLineEdit *EdtHistorySearch;
    QTableView *GridVehicles;
    QTableView *GridHistory;
    QCheckBox *ChkShowPicture;
    QLabel *ImgTare;
    QWidget *PnlPicture;
    QWidget *PnlPicker;
    sidewin::TSideGrid *Vehicles() const { return m_vehicles; }
    sidewin::TSideGrid *History() const { return m_history; }
    sidewin::TSearchBox *SearchBox() const { return m_search; }
    sidewin::TSearchBox *HistorySearchBox() const { return m_historySearch; }

    bool CanAdd = false, CanEdit = false, CanDelete = false;
    QString PictureFolder; // the folder of the picture shown, empty when none

    void AkcReloadExecute();
    void AkcAddExecute();
    void AkcEditExecute();
    void AkcDelExecute();
    void AkcFindExecute();
    void AkcShowHistoryExecute();
    void AkcOkExecute();
    void AkcReloadUpdate();
    void ShowTarePicture(int VehicleId);
    void OpenHistory(const QString &Text, bool Partial);

protected:
    void showEvent(QShowEvent *Event) override;
    void done(int Result) override;

private:
    TTareItem *m_target;
    TWeightOpt *m_options;
    TModuleVehicle *m_module;
    std::unique_ptr<TModuleVehicle> m_ownModule;
    sidewin::TSideGrid *m_vehicles;
    sidewin::TSideGrid *m_history;
    sidewin::TSearchBox *m_search;
    sidewin::TSearchBox *m_historySearch;
    TFormStorage *m_storage;
    std::unique_ptr<TGridSaveColumnHelper> m_columns1, m_columns2;
    bool m_shown = false;
    void exportGrid(sidewin::TSideGrid *Grid);
};

class TFormVehicle : public QDialog
{
    Q_OBJECT
public:
    enum TMode { ModeAdd, ModeEdit, ModeFullEdit };
    // ModeAdd: TareFlag is the station's tare lock (the tare is read-only when set).
    // ModeEdit: TareFlag says whether the tare may be changed. ModeFullEdit: ignored.
    TFormVehicle(QWidget *Owner, TMode Mode, bool TareFlag, TVehicleData *Data, TWeightOpt *Options,
                 TModuleVehicle *Module = nullptr);
    ~TFormVehicle() override;

    TMode Mode() const { return m_mode; }
    QLineEdit *EdtCarNbr;
    QDoubleSpinBox *SeTara;
    QDoubleSpinBox *SeMaxLoad;
    QLabel *LblUnit;
    QPushButton *BtnOk;
    QPushButton *BtnCancel;

    // The checks before a store; false (with the warning shown and the field focused)
    // when the input is refused.
    bool Validate();
    void AkcAddExecute();
    void AkcEditExecute();
    void AkcEditMaxWgtExecute();
    // The masses to store, in kg: an edit left as it was shown keeps the record's own
    // value exactly (the edits show whole kilograms and a limited range); a changed
    // edit gives what it holds.
    TDecimal TareValue() const;
    TDecimal MaxLoadValue() const;

protected:
    void showEvent(QShowEvent *Event) override;
    bool eventFilter(QObject *Watched, QEvent *Event) override;

private:
    TMode m_mode;
    TVehicleData *m_data;
    TDecimal m_shownTare, m_shownMaxLoad; // what the edits showed of the record
    TWeightOpt *m_options;
    TModuleVehicle *m_module;
    std::unique_ptr<TModuleVehicle> m_ownModule;
};

class TFormTara : public QDialog
{
    Q_OBJECT
public:
    TFormTara(QWidget *Owner, TTareItem *Target, TWeightOpt *Options = nullptr, TModuleVehicle *Module = nullptr);
    ~TFormTara() override;

    QLineEdit *EdtSearch;
    QTableView *Grid;
    QPushButton *BtnOk;
    QPushButton *BtnCancel;
    QTimer *TimerHidePickers;
    sidewin::TSideGrid *List() const { return m_grid; }
    sidewin::TSearchBox *SearchBox() const { return m_search; }
    QString SearchText;
    // Run by the one-shot timer after showing: closes the drop-down pickers of the
    // weighing window when it is open (the weighing window sets it).
    static inline TStationSlot<std::function<void()>> HideWeighingDropDowns{"TFormTara.HideWeighingDropDowns"};

    void Reload();
    void AkcOkExecute();

protected:
    void showEvent(QShowEvent *Event) override;

private:
    TTareItem *m_target;
    TWeightOpt *m_options;
    TModuleVehicle *m_module;
    std::unique_ptr<TModuleVehicle> m_ownModule;
    sidewin::TSideGrid *m_grid;
    sidewin::TSearchBox *m_search;
    TFormStorage *m_storage;
    std::unique_ptr<TGridSaveColumnHelper> m_columns;
};

class TFormEditCarMaxLoad : public QDialog
{
    Q_OBJECT
public:
    TFormEditCarMaxLoad(QWidget *Owner, const QString &CarNumber, TWeightOpt *Options,
                        TModuleVehicle *Module = nullptr);
    ~TFormEditCarMaxLoad() override;

    QDoubleSpinBox *SeMaxLoad;
    QPushButton *BtnOk;
    QString CarNumber;
    // Whether the store of the last OK succeeded (the prompt closes with OK either way).
    bool Stored = false;
    void AkcOkExecute();

protected:
    void showEvent(QShowEvent *Event) override;
    bool eventFilter(QObject *Watched, QEvent *Event) override;

private:
    TWeightOpt *m_options;
    TModuleVehicle *m_module;
    std::unique_ptr<TModuleVehicle> m_ownModule;
};

extern QPointer<TFormVehTara> FormVehTara;
extern QPointer<TFormVehicle> FormVehicle;
extern QPointer<TFormTara> FormTara;
extern QPointer<TFormEditCarMaxLoad> FormEditCarMaxLoad;
