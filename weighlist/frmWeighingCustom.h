#pragma once
// A weighing of a pallet or belt scale typed in by the operator: a pallet weighing
// is one mass at one moment (stored as a single weighing), a belt weighing a first
// mass at a start and a second, not smaller mass at an end (stored as a first
// weighing completed at once). New weighings go through the weighing registration,
// edits through the list's data module. A save that fails is shown and the window
// stays open; a belt weighing whose completion fails leaves no open first weighing
// behind.
//
// At most one window exists (FormWeighingCustom); it frees itself when closed.

#include <QDialog>
#include <QList>
#include <QPointer>

#include "core/ModuleCommonDBRoutines.h"
#include "core/vykPlatform.h"

class QComboBox;
class QDateEdit;
class QDoubleSpinBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QTimeEdit;
class QWidget;
class TFrameCmpList;
class TFrmWgtType;
class TModuleDoubleWeight;
class TModuleWeighList;
class TWeightOpt;

// What the window is asked for and gives back; the caller owns it.
struct TItemCustomWeighing
{
    int Kind = 0; // 1 pallet scale, 2 belt scale
    int WeighingId = 0;
    QString WeighingNumber;
    QString ProductName;
    int ProductId = 0;
    int ScaleNo = 0; // the scale's database id
    TDecimal Mass1, Mass2; // kg
    TDateTime Date1 = 0, Date2 = 0;
    int EnterpriseId = 0;
    int ReceiptType = 0;
    int StoreId1 = 0, StoreId2 = 0;
};

class TFormWeighingCustom : public QDialog
{
    Q_OBJECT
public:
    // Module: the program's list module (ModuleWeighList) unless given.
    TFormWeighingCustom(QWidget *Owner, TItemCustomWeighing *Item, TWeightOpt *Options,
                        TModuleWeighList *Module = nullptr);
    ~TFormWeighingCustom() override;

    QLabel *LblInfoForm, *lblUnit, *lblUnit2;
    QDoubleSpinBox *seMass, *seMass2;
    QLineEdit *edtProduct;
    QPushButton *BtnChange, *BtnOK, *BtnCancel;
    QComboBox *cmbScales;
    QWidget *PnlWgtTypes, *pnlBelt;
    TFrmWgtType *WgtType = nullptr;
    TFrameCmpList *FrameCmpLst1 = nullptr;
    QDateEdit *DT_From, *DT_From2;
    QTimeEdit *DTH_From, *DTH_From2;
    QList<TScaleFromDB> Scales;

    // The checks before a save, in order: the warning text and the control to focus
    // (empty text: accepted).
    QString Validate(QWidget **Focus) const;
    // Save: true when stored and the window accepted.
    bool AkcOkExecute();
    void AkcProductChooseExecute();

private:
    TItemCustomWeighing *m_item;
    TWeightOpt *m_options;
    TModuleWeighList *m_module;
    void loadStored();
    int store();
};

extern QPointer<TFormWeighingCustom> FormWeighingCustom;
