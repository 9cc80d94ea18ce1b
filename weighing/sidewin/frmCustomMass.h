#pragma once
// The small windows the weighing, manual-entry and editing windows use:
//  - TFormCustomMass ("WARTOŚĆ WPISANA RĘCZNIE"): a mass, or a number of pieces of a
//    product, typed by the operator, with its date and time; the caller's
//    TItemValueDbl receives the result on Accepted (Rejected: the caller abandons);
//  - TFormBigInfoBarier: a large message that closes itself after its interval;
//  - TFormCmbAssembly: the drop-down list of data sets found for a typed plate; on
//    Accepted the result list holds the index of the chosen record;
//  - TFrameWLstEdit / TFrameWLstInfo: one dictionary tab / one info field of a
//    weighing entered or edited by hand.
#include <QDialog>
#include <QFrame>
#include <QList>
#include <QPointer>
#include <QTimer>

#include <functional>
#include <vector>

#include "core/vykPlatform.h"
#include "core/vykTypes.h"

class QDateEdit;
class QDoubleSpinBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QTimeEdit;
class QTreeWidget;
class TFormStorage;
class TWeightOpt;

// The value passed to and from TFormCustomMass (owned by the caller).
class TItemValueDbl
{
public:
    TItemValueDbl();
    TDecimal Mass;       // kg
    quint8 CallerTag = 0;
    int Mode = 0;        // 1 a mass is typed, 2 a number of pieces
    TDecimal Pieces;
    TDecimal UnitMass;   // kg of one piece (mode 2)
    int ProductId = 0;
    TDateTime DateTime = 0;
};

class TFormCustomMass : public QDialog
{
    Q_OBJECT
public:
    // ScaleNumber: the active scale (1-5; 0 none), for its small-weighing decimals.
    // UnitMassKg: the product's mass of one piece in mode 2; below 0 reads it from
    // the product table.
    TFormCustomMass(QWidget *Owner, TWeightOpt *Options, TItemValueDbl *Value, int ScaleNumber = 0,
                    const TDecimal &UnitMassKg = -1);
    ~TFormCustomMass() override;

    QLabel *LblInfoForm;
    QLabel *lblInfo;
    QLabel *LblUnit;
    QLabel *lblItemOneMass;
    QDoubleSpinBox *edtMass;
    QDateEdit *dtpDate;
    QTimeEdit *dtpTime;
    QPushButton *BtnOk;
    TDecimal ProductUnitMass;

    void AkcOkExecute();

protected:
    bool eventFilter(QObject *Watched, QEvent *Event) override;
    void showEvent(QShowEvent *Event) override;

private:
    TWeightOpt *m_options;
    TItemValueDbl *m_value;
    TFormStorage *m_storage;
};

class TFormBigInfoBarier : public QDialog
{
    Q_OBJECT
public:
    TFormBigInfoBarier(QWidget *Owner, int IntervalMs, const QString &Text);
    QLabel *LblInfo;
    QTimer *Timer;

protected:
    void showEvent(QShowEvent *Event) override;
};

class TFormCmbAssembly : public QDialog
{
    Q_OBJECT
public:
    TFormCmbAssembly(QWidget *Owner, int Left, int Top, const std::vector<TCardRec> &Records, QList<int> *Result,
                     TWeightOpt *Options = nullptr);
    QTreeWidget *lvAssembly;
    void AkcOkExecute();

protected:
    void showEvent(QShowEvent *Event) override;
    bool eventFilter(QObject *Watched, QEvent *Event) override;

private:
    QList<int> *m_result;
    QPoint m_pos;
};

// One dictionary tab of a weighing typed by hand.
class TFrameWLstEdit : public QFrame
{
    Q_OBJECT
public:
    explicit TFrameWLstEdit(QWidget *Owner);
    QLabel *LblTitle;
    QLineEdit *EdtValue;
    QPushButton *BtnChange;

    int Id = 0;
    QString Title;
    QString Value;
    QString InitialValue;
    int InitialId = 0;
    bool Active = false;
    int WasteId = 0;
    int ParentId = 0;
    QString ParentValue;

    void Reset();
    void SetActive(bool Flag);
    void SetTitle(const QString &Text);
    void SetValue(const QString &Text);

protected:
    bool eventFilter(QObject *Watched, QEvent *Event) override;
};

// One info field of a weighing typed by hand.
class TFrameWLstInfo : public QFrame
{
    Q_OBJECT
public:
    explicit TFrameWLstInfo(QWidget *Owner);
    QLabel *LblTitle;
    QLineEdit *EdtValue;

    QString Value() const;
    QString Title;
    int Id = 0;
    bool Active = false;
    bool NumericOnly = false;
    bool Required = false;

    void Reset();
    void SetActive(bool Flag);
    void SetNumericOnly(bool Flag) { NumericOnly = Flag; }
    void SetTitle(const QString &Text);
    void SetValue(const QString &Text);

protected:
    bool eventFilter(QObject *Watched, QEvent *Event) override;
};

extern QPointer<TFormCustomMass> FormCustomMass;
extern QPointer<TFormBigInfoBarier> FormBigInfoBarier;
extern QPointer<TFormCmbAssembly> FormCmbAssembly;

// The frame colours while a frame's control has the focus (orange), and of an edit
// that has it (light yellow).
QColor FrameFocusColor();
