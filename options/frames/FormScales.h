#pragma once
// The scales registered in the station database, opened from a scale frame's
// "..." button: the operator adds a scale or renames it and changes its kind,
// and chooses the scale the frame's slot stands for. Choosing puts the scale's
// name into the frame's name edit and its database id into the edit's "Tag"
// property, which the settings window saves.
//
// Pallet and belt scales cannot stand for a slot: choosing one is refused.

#include <QDialog>
#include <QList>

#include "core/ModuleCommonDBRoutines.h"

class QAction;
class QComboBox;
class QLineEdit;
class QPushButton;
class QTableWidget;

// The name of a database scale kind (TYP_WAGI 0..5); empty for any other.
QString ScaleKindName(int Kind);

class TFormScaleAddOrEdit : public QDialog
{
    Q_OBJECT
public:
    // ScaleId 0 adds a scale.
    TFormScaleAddOrEdit(QWidget *Owner, int KindIndex, const QString &Name, int ScaleId);

    // Stores the scale and closes with OK; a blank name, or a database that
    // refuses the row, keeps the window open with a message.
    void AkcAddOkExecute();
    int NewId() const { return m_newId; }

    QLineEdit *EdtScaleName = nullptr;
    QComboBox *CmbWgtKind = nullptr;
    QPushButton *BtnOk = nullptr, *BtnCancel = nullptr;

private:
    int m_scaleId = 0;
    int m_newId = 0;
};

class TFormScales : public QDialog
{
    Q_OBJECT
public:
    // Shows the scales with the one of NameEdit's tag chosen (the first one
    // when the tag names none). CallerTag: the slot the list was opened for.
    TFormScales(QWidget *Owner, int CallerTag, QLineEdit *NameEdit);

    // Reads the list again; with an id above 0 the row of that scale is chosen.
    void Refresh(int Id);
    void AkcAddExecute();
    void AkcEditExecute();
    void AkcOkExecute();

    // The rows shown, in the database's order.
    const QList<TScaleFromDB> &Rows() const { return m_rows; }
    int CallerTag() const { return m_callerTag; }

    QTableWidget *Grid = nullptr;
    QAction *AkcAdd = nullptr, *AkcEdit = nullptr, *AkcOk = nullptr, *AkcCancel = nullptr;

private:
    const TScaleFromDB *Current() const;

    int m_callerTag = 0;
    QLineEdit *m_nameEdit = nullptr; // the caller's, not owned
    QList<TScaleFromDB> m_rows;
};

// The indicator set-up viewer: how to set an R420 (kind 1), a Rinstrum Auto
// (kind 15) or a WE2110 ScalexCC (kind 35) up to talk to the station, over TCP
// or the serial line.
class TFormShowR420Conf : public QDialog
{
    Q_OBJECT
public:
    TFormShowR420Conf(QWidget *Owner, int Kind, bool Tcp);

    // The WE2110 ScalexCC listing, line by line.
    static QStringList We2110Listing();
    // The lines the picture of an R420 / Rinstrum Auto set-up shows.
    static QStringList PictureLines(int Kind, bool Tcp);
};

// Installs the two windows as the scale frames' scales list and set-up viewer
// (a hook already set, say by a test, is kept).
void InstallScaleFrameWindows();
