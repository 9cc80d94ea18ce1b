#pragma once
// The manual weighing entry window ("Dodaj ważenie"): a single weighing typed by hand
// (gross, tare, net, declared net, scale, weighing type, date and time, plate and
// trailer, customer, the eleven tabs and the eight info fields), stored as manual.
// With a base weighing it adds a further weighing of that multiple weighing: the
// vehicle, customer, own enterprise, type and scale come from the base and are locked.
//
// TFormWeightListAdd(owner, customerRestricted, scaleKind, weighingTypeId (-1: the
// station's default), baseWeighingId (0: plain entry), options); exec() == Accepted
// once the weighing is stored (StoredId). A failed store keeps the window open with
// the typed values and the reason shown.
//
// The customer and the tab pickers are reached through ManualEntryHooks(); unset, the
// simple pickers of the dictionaries serve the customer and tabs one to three.
#include "core/vykTestSeam.h"
#include <QDialog>
#include <QPointer>

#include <array>
#include <functional>
#include <memory>

#include "core/decimal/Decimal.h"
#include "core/vykPlatform.h"

class QComboBox;
class QDateEdit;
class QDoubleSpinBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QStackedWidget;
class QTabBar;
class QTimeEdit;
class TFrameCmpList;
class TFrameWLstEdit;
class TFrameWLstInfo;
class TModuleDoubleWeight;
class TWeighingItem;
class TWeightOpt;
class TWgtTypeList;

// What a customer or tab picker hands back.
struct TManualPick
{
    int Id = 0;
    QString Code;
    QString Name;
    QString Address;
    QString PostCode;
    QString TaxId;
    int WasteId = 0;
    int ParentId = 0; // tabs three and four: the superior tab's record
    QString ParentValue;
};

struct TManualEntryHooks
{
    // The customer picker (empty: the station's customer list).
    TTestSeam<bool(QWidget *Owner, TManualPick &Pick)> PickCustomer;
    // Tab 1..11; for tab one the tab-four id (0 when tab four is not in use).
    std::function<bool(QWidget *Owner, int Tab, int CustomerId, int TabFourId, int CurrentId, TManualPick &Pick)>
        PickTab;
    // The export of a stored weighing (the common database routine by default).
    std::function<void(int ScaleDbId, int WeighingId)> ExportWeighing;
};
TManualEntryHooks &ManualEntryHooks();

class TFormWeightListAdd : public QDialog
{
    Q_OBJECT
public:
    TFormWeightListAdd(QWidget *Owner, bool CustomerRestricted, int ScaleKind, int WeighingTypeId, int BaseWeighingId,
                       TWeightOpt *Options, TModuleDoubleWeight *Module = nullptr);
    ~TFormWeightListAdd() override;

    // The entry checks, each giving the warning text (empty: accepted).
    // The plate by the kind of the scale: 0 truck, 1 rail, 2 axle, other none.
    static QString CheckPlate(int ScaleKind, const QString &TrimmedPlate);
    // The typed net against gross and tare (all kg): with gross or tare given the net
    // must be |gross - tare| (to the hundredth of a kilogram); with both 0 the net
    // stands alone. The message names the check made.
    // True when accepted; otherwise Message is the warning.
    static bool CheckNet(const TWeightOpt *Options, const TDecimal &GrossKg, const TDecimal &TareKg,
                         const TDecimal &NetKg, QString *Message);

    // The position (1 to 5) of the chosen scale.
    int GetSelectedScalePosition() const;
    // The store (OK): true when the weighing was stored and the window closed.
    bool AkcOkExecute();
    void AkcCustomerExecute();
    void AkcTabExecute(int Tab);
    void AkcTareExecute();
    void AkcCarListExecute();

    QTabBar *Pages;
    QStackedWidget *PageStack;
    QLineEdit *EdtCarNbr, *EdtTrailer;
    QPushButton *BtnCarList, *BtnTare, *BtnCustomer, *BtnOk, *BtnCancel;
    QPlainTextEdit *MemoCustomer;
    int CustomerId = 0; // the customer box's tag
    QLabel *LblCustomer;
    QDoubleSpinBox *SeGross, *SeTare, *SeNet, *SeDeclared;
    QComboBox *CmbWgtType;
    QComboBox *CmbScale;
    TFrameCmpList *FrameCmpLst1 = nullptr; // the own-enterprise chooser, when the station chooses
    QDateEdit *DtDate;
    QTimeEdit *DtTime;
    std::array<TFrameWLstEdit *, 11> TabFrames{};
    std::array<TFrameWLstInfo *, 8> InfoFrames{};

    TDecimal NetKg;
    int StoredId = 0;
    int BaseWeighingId() const { return m_baseId; }
    TWeighingItem *Record() const { return m_record.get(); }

protected:
    void showEvent(QShowEvent *Event) override;
    bool eventFilter(QObject *Watched, QEvent *Event) override;

private:
    TWeightOpt *m_options;
    TModuleDoubleWeight *m_dw;
    std::unique_ptr<TModuleDoubleWeight> m_ownDw;
    std::unique_ptr<TWeighingItem> m_record;
    std::unique_ptr<TWgtTypeList> m_types;
    bool m_restricted;
    int m_baseId;
    bool m_settingNet = false;
    void applyMassFormat();
    void grossOrTareChanged();
    void fillPart();
    void setCustomerBox(const TManualPick &Pick);
    void afterTabPick(int Tab);
    void focusField(int FieldCode);
};

extern QPointer<TFormWeightListAdd> FormWeightListAdd;
