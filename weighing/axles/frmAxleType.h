#pragma once
// The station's own vehicle classes (axle types of country 3):
//  - TFrameOptAxleTypeCnf, one axle group row: its axle numbers ("1,2"), permitted
//    load and tolerance;
//  - TFormAxleType ("Edycja klasy pojazdu"), the editor of one type with its groups;
//    OK stores the type through the shared axle-type routine and keeps the window
//    open when the store fails.
#include <QDialog>
#include <QFrame>

#include <memory>
#include <vector>

#include "core/widgets/vykDecimalSpinBox.h"

class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QRadioButton;
class QScrollArea;
class QSpinBox;
class QVBoxLayout;
class TItemAxleType;
class TItemAxleTypeDetail;
class TWeightOpt;

class TFrameOptAxleTypeCnf : public QFrame
{
    Q_OBJECT
public:
    TFrameOptAxleTypeCnf(QWidget *Owner, TItemAxleTypeDetail *Group, int Number);

    QString GetAxleNumbers() const;
    TDecimal GetPermittedLoad() const;
    TDecimal GetToleranceKg() const;
    TDecimal GetTolerancePercent() const;
    bool IsToleranceInKg() const;
    bool IsDeleted() const { return m_deleted; }
    void SetDeleted(bool Deleted);
    bool Validate();
    TItemAxleTypeDetail *Group() const { return m_group; }

    // The axle list's buttons: "Dodaj oś", "Usuń oś", down and up.
    void AddAxle();
    void RemoveAxle();
    void AxleDown();
    void AxleUp();

    QLabel *LblNumber;
    QLineEdit *EdtAxleNumbers;
    QPushButton *BtnAddAxle, *BtnRemoveAxle, *BtnDown, *BtnUp;
    TDecimalSpinBox *EdtLimit;
    QRadioButton *RbPercent, *RbKg;
    TDecimalSpinBox *EdtTolerancePercent;
    TDecimalSpinBox *EdtToleranceKg;

protected:
    bool eventFilter(QObject *Watched, QEvent *Event) override;

private:
    QString cleanedText() const;
    TItemAxleTypeDetail *m_group;
    bool m_deleted = false;
};

class TFormAxleType : public QDialog
{
    Q_OBJECT
public:
    TFormAxleType(QWidget *Owner, TItemAxleType *Type, TWeightOpt *Options);
    ~TFormAxleType() override;

    static TFormAxleType *Instance();
    static constexpr int NameMaxLength = 255;
    static constexpr int DescriptionMaxLength = 500;

    void AddGroupFrame(TItemAxleTypeDetail *Group);
    bool Validate();
    void AddGroupExecute();
    void DeleteGroupExecute();
    void OkExecute();
    const std::vector<TFrameOptAxleTypeCnf *> &Rows() const { return m_rows; }

    QLineEdit *EdtName;
    QPlainTextEdit *EdtDescription;
    QSpinBox *EdtAxleCount;
    TDecimalSpinBox *EdtGrossLimit;
    QRadioButton *RbKg, *RbPercent;
    TDecimalSpinBox *EdtToleranceKg;
    TDecimalSpinBox *EdtTolerancePercent;
    QPushButton *BtnAddGroup, *BtnDeleteGroup, *BtnOk, *BtnCancel;
    QScrollArea *ScrollGroups;

private:
    TFrameOptAxleTypeCnf *lastLiveRow() const;
    TItemAxleType *m_type;
    TWeightOpt *m_options;
    std::vector<TFrameOptAxleTypeCnf *> m_rows;
    QWidget *m_groupsHost;
    QVBoxLayout *m_groupsLayout;
};
