#pragma once
// The confirmation window before a measurement ("INFORMACJE O WAŻENIU"): the
// weighing type, the plate, the scale and the masses of the weighing about to be
// made, following the live reading, with OK and "Anuluj".
//
// Public interface, for the weighing window:
//   TFormWndBeforeWgt(owner, modal, record, options)
//       - shows what the record holds for its kind (1 first, 2 second, 3 single) and
//         the current mass (the record's typed mass for a manual measurement, else the
//         station's current reading). The window keeps its own copy of the record, so
//         the caller's record is never changed or freed by it.
//   ShowMass(massKg) - called with every new reading while the window is open; a
//                      reading of NoReadingMass (-10000) clears the net and says in
//                      place of the mass that the scale gives no reading
//   exec() == QDialog::Accepted - OK (with the modal flag); anything else: do not weigh
//   FormWndBeforeWgt - the open window, if any (the reading distributor's target)
// The window frees itself when it closes.
#include <QDialog>
#include <QPointer>

#include <memory>

#include "core/decimal/Decimal.h"

class QLabel;
class QPushButton;
class TWeighingItem;
class TWeightOpt;

class TFormWndBeforeWgt : public QDialog
{
    Q_OBJECT
public:
    static constexpr double NoReadingMass = -10000;

    TFormWndBeforeWgt(QWidget *Owner, bool Modal, const TWeighingItem *Record, TWeightOpt *Options);
    ~TFormWndBeforeWgt() override;

    void ShowMass(double Mass);
    // What the mass row says while the scale gives no valid reading.
    static QString NoReadingText();
    // The net shown now (kg, rounded to two decimals); -1 when none is shown.
    double ShownNet() const { return m_net; }
    const TWeighingItem *Record() const { return m_record.get(); }
    bool IsModalFlag() const { return m_modalFlag; }

    void AkcOkExecute();
    void AkcCancelExecute();

    QLabel *LblInfoForm;
    QLabel *lblWgtTypeValue;
    QLabel *lblCarNbr;
    QLabel *lblScaleName;
    QLabel *lblWgt1Caption, *lblWgt1Value;
    QLabel *lblWgt2Caption, *lblWgt2Value;
    QLabel *lblNetCaption, *lblNetValue;
    QLabel *lblInfo1;
    QPushButton *BtnOk;
    QPushButton *BtnCancel;

private:
    QString massText(double Mass) const;
    QString massText(const TDecimal &Mass) const;

    TWeightOpt *m_options;
    bool m_modalFlag;
    std::unique_ptr<TWeighingItem> m_record;
    double m_net = -1;
};

extern QPointer<TFormWndBeforeWgt> FormWndBeforeWgt;
