#pragma once
// The dirt lines of one weighing part: products and impurities deducted from its
// net, each a product of tab one with a mass. Shown on the dirt page of the side
// panel of the weighing windows and in the stored-weighing editor. A line whose
// product carries a waste-catalogue id is an impurity line; the sums of the
// impurity lines replace the part's directly typed dirt mass and percentage.
// Nothing is stored from here: the lines travel with the weighing record.
//
// Public interface of TFrameDirtList, for the windows that embed it:
//   TFrameDirtList(parent, options)
//   SetPart(part)             - binds a part (or none) and refreshes; rebind whenever
//                               the window switches to another part. The frame never
//                               owns the part.
//   ClearLines()              - empties the bound part's dirt lines (a scale change)
//   Refresh()                 - the list again, then the impurity sums to the owner
//   SetupColumns(), SetLargeFonts(), Cleanup()
//   SumMass / SumPercent / SumImpurityMass / SumImpurityPercent / CountImpurityLines
//                             - sums over the lines not marked deleted (0 unbound)
//   IsSmallWeighingScale()    - the SmallScale hook's answer (false without one)
//   actAddDirtExecute / actEditDirtExecute / actDelDirtExecute - the three actions
// What the owner sets:
//   SmallScale                - the small-weighing flag of the window's current scale
//   PartNetKg                 - the net of the bound part in kg (0: no net limit); unset,
//                               the part's own Net
//   OnImpuritySums            - receives the sums after every refresh; HandSumsTo(frame)
//                               sets it to show them on a split-and-dirt row
//   (the manual entry window leaves OnImpuritySums unset and reads the sums itself)
//
// TFormDirtLine edits one line: TFormDirtLine(owner, options, line, percent of the
// other lines, mass of the other lines in kg, net of the part in kg, small-scale
// flag); exec() == Accepted once the line took the values. Its product choice opens
// the dictionary window of tab one (DirtProductPicker() replaces it).
#include "core/vykTestSeam.h"
#include <QDialog>
#include <QFrame>

#include <functional>

#include "weighing/record/DirtLines.h"

class QAction;
class QDoubleSpinBox;
class TDecimalSpinBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QToolBar;
class QTreeWidget;
class QTreeWidgetItem;
class TFrmWeightDiv;
class TItemDirt;
class TSimpleItem;
class TWeighingSingleItem;
class TWeightOpt;

class TFrameDirtList : public QFrame
{
    Q_OBJECT
public:
    TFrameDirtList(QWidget *Parent, TWeightOpt *Options);

    void SetPart(TWeighingSingleItem *Part);
    TWeighingSingleItem *Part() const { return m_part; }
    void ClearLines();
    void Refresh();
    void SetupColumns();
    void SetLargeFonts();
    void Cleanup() {}

    TDecimal SumMass() const;
    TDecimal SumPercent() const;
    TDecimal SumImpurityMass() const;
    TDecimal SumImpurityPercent() const;
    int CountImpurityLines() const;
    bool IsSmallWeighingScale() const;

    void actAddDirtExecute();
    void actEditDirtExecute();
    void actDelDirtExecute();

    std::function<bool()> SmallScale;
    // The part's net for the impurity percentages (empty: the part's stored net).
    TTestSeam<TDecimal(const TWeighingSingleItem &Part)> PartNetKg;
    std::function<void(const TDirtSums &Sums)> OnImpuritySums;
    // The sums go to the row's dirt edits, locked while impurity lines exist.
    void HandSumsTo(TFrmWeightDiv *Frame);

    // The line of the selected row; none when no line row is selected.
    TItemDirt *SelectedLine() const;
    // Selects the row of the line (none: clears the selection).
    void SelectLine(const TItemDirt *Line);
    // The rows under a group: 0 impurities, 1 products.
    QTreeWidgetItem *Group(int Index) const;

    QLabel *pnlTitle;
    QToolBar *ToolBar;
    QTreeWidget *lvDirt;
    QAction *actAddDirt;
    QAction *actEditDirt;
    QAction *actDelDirt;

private:
    TDirtSums sums() const;
    TDecimal partNet() const;
    TWeightOpt *m_options;
    TWeighingSingleItem *m_part = nullptr;
};

// The product choice of a dirt line: true when Item took a product of tab one (its
// id, name and waste-catalogue id). Unset, the dictionary window of tab one in its
// choose mode.
using TDirtProductPicker = std::function<bool(QWidget *Owner, TWeightOpt *Options, TSimpleItem &Item)>;
TDirtProductPicker &DirtProductPicker();

class TFormDirtLine : public QDialog
{
    Q_OBJECT
public:
    TFormDirtLine(QWidget *Owner, TWeightOpt *Options, TItemDirt *Line, const TDecimal &OtherPercent,
                  const TDecimal &OtherMassKg, const TDecimal &NetKg, bool SmallScale);

    // The checks, then the values into the line and OK; false (the window stays,
    // the warning shown, the field focused) when a check refused.
    bool actOkExecute();
    void actProductChooseExecute();

    // The chosen product: the name edit's tag and the choose button's tag.
    int ProductId() const;
    int ChoiceValue() const;

    QLabel *LblInfoForm;
    QLineEdit *edtProductName;
    QPushButton *btnProductChoose;
    TDecimalSpinBox *seValueKg;
    QLabel *lblUnit;
    TDecimalSpinBox *seValueProc;
    QLabel *lblValueProc;
    QLabel *lblPercent;
    QPushButton *BtnOk;
    QPushButton *BtnCancel;

protected:
    bool eventFilter(QObject *Watched, QEvent *Event) override;

private:
    TWeightOpt *m_options;
    TItemDirt *m_line;
    TDecimal m_otherPercent;
    TDecimal m_otherMassKg;
    TDecimal m_netKg;
};
