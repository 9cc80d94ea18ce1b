#pragma once
// The packaging of one weighing part: the packaging window and the containers frame
// of the weighing window's side panel.
//
// TFormBoxList::CreateForWeighing (owner, container wording, the part's packaging,
// options, weighing module): the modal window. The left list holds the packaging
// kinds of the station (containers excluded); a double click (or Enter, or "Dodaj")
// adds one piece taken of the chosen kind. The right list holds the part's lines with
// the pieces taken and returned; "Usuń" drops the chosen line. OK writes the lines
// back into the part (a line with no piece taken or returned is dropped); Cancel
// leaves the part as it was.
//
// TFramePackage: the part's packaging taken and returned with the two mass totals
// (ShowWeighing). RegisterPackageFrame() makes the side panel's containers page build
// it.
#include <QDialog>
#include <QFrame>

#include <vector>

#include "weighing/record/WeighingItem.h"

class QLabel;
class QPushButton;
class QTableWidget;
class TModuleDoubleWeight;
class TWeightOpt;

class TFormBoxList : public QDialog
{
    Q_OBJECT
public:
    static TFormBoxList *CreateForWeighing(QWidget *Owner, bool ContainerWording, TBoxOper *Boxes,
                                           TWeightOpt *Options, TModuleDoubleWeight *Module);

    QTableWidget *GridBoxes = nullptr; // the packaging kinds
    QTableWidget *GridLines = nullptr; // the part's lines: code, name, taken, returned
    QPushButton *BtnAdd = nullptr;
    QPushButton *BtnDelete = nullptr;
    QPushButton *BtnOk = nullptr;
    QPushButton *BtnCancel = nullptr;

    const std::vector<TBoxItem> &Kinds() const { return m_kinds; }
    // One piece taken of the kind in row KindRow of GridBoxes.
    void AddKind(int KindRow);
    void DeleteSelectedLine();
    void AkcOkExecute();

private:
    TFormBoxList(QWidget *Owner, bool ContainerWording, TBoxOper *Boxes, TWeightOpt *Options,
                 TModuleDoubleWeight *Module);
    void showLines();
    void readCounts();

    TBoxOper *m_target;
    TBoxOper m_lines;
    std::vector<TBoxItem> m_kinds;
};

class TFramePackage : public QFrame
{
    Q_OBJECT
public:
    TFramePackage(QWidget *Parent, TWeightOpt *Options);
    void ShowWeighing(const TBoxOper &Boxes);
    void SetLargeFonts();

    QTableWidget *GridLines = nullptr;
    QLabel *LblTakenMass = nullptr;
    QLabel *LblReturnedMass = nullptr;

private:
    TWeightOpt *m_options;
};

// Mass of the pieces taken and of the pieces returned (kg).
double BoxesTakenMass(const TBoxOper &Boxes);
double BoxesReturnedMass(const TBoxOper &Boxes);

void RegisterPackageFrame();
