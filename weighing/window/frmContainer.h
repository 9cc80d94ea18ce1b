#pragma once
// The editor of a packaging kind and the two small windows of a container weighing.
//
// TFormBoxEdit: a new packaging kind (CreateNew) or a change of one (CreateEdit),
// stored through the packaging dictionary of the stock library; and the container's
// code and name asked before a weighing of the container weighing type
// (CreateForContainer; nothing is stored there). After the store of a container
// weighing TFormBoxTakenRemove asks whether the container was taken by the customer
// or returned.
#include <QDialog>

#include "weighing/record/WeighingItem.h"

class QDoubleSpinBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class TWeightOpt;

class TFormBoxEdit : public QDialog
{
    Q_OBJECT
public:
    // The container of a weighing; the code and name start with those of the container
    // already recorded for the stored weighing WeighingId (none for 0), whose id goes
    // into Result().BoxId.
    static TFormBoxEdit *CreateForContainer(QWidget *Owner, int WeighingId, TWeightOpt *Options);
    // A new packaging kind; the caption names the table of packaging or of containers.
    static TFormBoxEdit *CreateNew(QWidget *Owner, bool ContainerWording, TWeightOpt *Options);
    // A change of the kind Item (its BoxId, Code, Name and UnitMass).
    static TFormBoxEdit *CreateEdit(QWidget *Owner, bool ContainerWording, TWeightOpt *Options, const TBoxItem &Item);
    // OK: both the code and the name are needed (the container is found by its code).
    void AkcAddContainerExecute();
    // OK of a new or changed kind: the name and the code filled in (the station finds a
    // kind by its code), a mass above 0, a code and a name no other kind has; then the
    // kind is stored and the window closes with it in Result().
    void AkcAddExecute();
    void AkcEditExecute();
    // The first fault of the input told and focused; false when there is none.
    bool HasInvalidInput();
    QString Code() const;
    QString Name() const;
    // The stored kind: BoxId, Code, Name, UnitMass.
    const TBoxItem &Result() const { return m_result; }

    QLabel *LblCode = nullptr;
    QLabel *LblName = nullptr;
    QLabel *LblMass = nullptr;
    QLabel *LblUnit = nullptr;
    QLineEdit *EdtCode = nullptr;
    QLineEdit *EdtName = nullptr;
    QDoubleSpinBox *EdtMass = nullptr;
    QPushButton *BtnOk = nullptr;

private:
    enum TKind { KindContainer, KindNew, KindEdit };
    TFormBoxEdit(QWidget *Owner, TKind Kind, bool ContainerWording);
    void store();
    TKind m_kind;
    TBoxItem m_result;
};

class TFormBoxTakenRemove : public QDialog
{
    Q_OBJECT
public:
    explicit TFormBoxTakenRemove(QWidget *Owner);
    // Taken (1) or returned (0), as chosen at OK.
    bool Taken() const { return m_taken; }
    void AkcOkExecute();

    QRadioButton *rbTaken = nullptr;
    QRadioButton *rbRemove = nullptr;
    QPushButton *BtnOk = nullptr;

private:
    void showChoice();
    bool m_taken = false;
};
