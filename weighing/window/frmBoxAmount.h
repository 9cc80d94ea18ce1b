#pragma once
// The piece counts of the packaging window.
//
// TFormChooseList (owner, preset side, the part's packaging, the kind): the pieces of
// one kind taken ("POBRANIE") and returned ("ZWROT"); the preset side (1 taken, 2
// returned, 0 neither) starts at 1. OK adds both counts to the part (a count of 0 adds
// nothing).
//
// TFormBoxAmount (owner, returned flag, the line, the part's packaging): the pieces of
// one side of a line. With pieces on that side the count shows them and OK sets them
// (a count above 0); without, OK adds the count to that side of the line's kind.
#include <QDialog>

#include "weighing/record/WeighingItem.h"

class QPushButton;
class QSpinBox;

class TFormChooseList : public QDialog
{
    Q_OBJECT
public:
    TFormChooseList(QWidget *Owner, int PresetSide, TBoxOper *Boxes, const TBoxItem &Kind);
    void AkcOkExecute();

    QSpinBox *EdtAmountTake = nullptr;
    QSpinBox *EdtAmountRemove = nullptr;
    QPushButton *BtnOk = nullptr;

private:
    TBoxOper *m_boxes;
    TBoxItem m_kind;
};

class TFormBoxAmount : public QDialog
{
    Q_OBJECT
public:
    TFormBoxAmount(QWidget *Owner, bool Returned, const TBoxItem &Line, TBoxOper *Boxes);
    // OK: AkcEditExecute for a line with pieces on the side, else AkcOkExecute.
    void Accept();
    void AkcOkExecute();
    void AkcEditExecute();

    QSpinBox *EdtAmount = nullptr;
    QPushButton *BtnOk = nullptr;

private:
    TBoxItem *line();
    bool m_returned;
    bool m_editing;
    TBoxItem m_line;
    TBoxOper *m_boxes;
};
