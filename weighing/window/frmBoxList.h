#pragma once
// The packaging windows: the dictionary of packaging kinds and the packaging of one
// weighing part, in one window of two modes, and the packaging frame of the weighing
// windows' side panel.
//
// TFormBoxList::Create (owner, container wording, options): the dictionary of kinds
// ("Opakowania..." of the main menu): searched as the operator types, added, changed
// and deleted through TFormBoxEdit; a kind that stored weighings use is not deleted
// and the operator is told why. The kinds are kept by the stock library, which fills
// PackagingDictionary(); until it does, the dictionary lists nothing and offers nothing.
//
// TFormBoxList::CreateForWeighing (owner, container wording, the part's packaging,
// options, weighing module): the modal window over one part. The left list holds the
// packaging kinds of the station (containers excluded); a double click adds one piece
// taken of the chosen kind, Enter and "Dodaj" ask the pieces taken and returned
// (TFormChooseList). The right list holds the part's lines with the pieces taken and
// returned, changed in place or through "Lba. sztuk" (TFormBoxAmount); "Usuń" drops
// the chosen line. OK writes the lines back into the part (a line with no piece taken
// or returned is dropped); Cancel leaves the part as it was.
//
// TFramePackage: the part's packaging taken and returned with the two mass totals
// (ShowWeighing), the wide button of the host's packaging action and two small
// buttons that make a new packaging kind and add one piece of it, taken or returned,
// to the bound part. RegisterPackageFrame() makes the side panel's containers page
// build it.
#include <QDateTime>
#include <QDialog>
#include <QFrame>
#include <QPointer>

#include <functional>
#include <vector>

#include "weighing/record/WeighingItem.h"

class QAction;
class QLabel;
class QLineEdit;
class QPushButton;
class QSpinBox;
class QTableWidget;
class QTimer;
class TModuleDoubleWeight;
class TWeightOpt;

// One packaging kind of the dictionary grid.
struct TPackagingKindRow
{
    int Id = 0;
    QString Code;
    QString Name;
    TDecimal Mass;          // one piece, kg, as stored (DECIMAL(18, 2))
    QDateTime LastWeighing; // the last stored weighing that used the kind; null for none
    bool FromErp = false;
};

// What a deletion of a kind came to.
enum class TPackagingDeletion { Deleted, Refused, Failed };

// The dictionary of packaging kinds as the stock library keeps it. Masses go in as
// exact decimal text in kilograms ("12.50").
struct TPackagingDictionary
{
    std::function<std::vector<TPackagingKindRow>(const QString &Text)> Search;
    // The kind's id (0 adds one); 0 on a failure, with its text in Error.
    std::function<int(int Id, const QString &Code, const QString &Mass, const QString &Name, QString &Error)> Save;
    // Refused: stored weighings use the kind; Failed: a database error, its text in Error.
    std::function<TPackagingDeletion(int Id, QString &Error)> Delete;
    // Whether another kind or container than Id has the code or the name.
    std::function<bool(int Id, const QString &Code, const QString &Name)> CodeOrNameTaken;
    // The kind as stored now (BoxId, Code, Name, UnitMass); false when it is gone, which
    // the operator is told, or cannot be read.
    std::function<bool(int Id, TBoxItem &Kind)> Get;
    // The container recorded with a stored weighing: its id (0 for none), code and name.
    std::function<int(int WeighingId, QString &Code, QString &Name)> WeighingContainer;
    bool Ready() const { return Search && Save && Delete && CodeOrNameTaken; }
};
TPackagingDictionary &PackagingDictionary();

// Adds pieces taken and returned of a kind to the part's line of that kind (a new line
// when it has none that is not deleted); counts of 0 add nothing. The kind is read
// from the dictionary first: its code and name as they are now go into the line, and
// a kind deleted meanwhile adds nothing (the operator has been told). False when
// nothing was added.
bool AddBoxPieces(TBoxOper &Boxes, const TBoxItem &Kind, int Taken, int Returned);

class TFormBoxList : public QDialog
{
    Q_OBJECT
public:
    enum TMode { ModeDictionary = 0, ModeWeighing = 1 };

    static TFormBoxList *Create(QWidget *Owner, bool ContainerWording, TWeightOpt *Options);
    static TFormBoxList *CreateForWeighing(QWidget *Owner, bool ContainerWording, TBoxOper *Boxes,
                                           TWeightOpt *Options, TModuleDoubleWeight *Module);
    TMode Mode() const { return m_mode; }

    // The dictionary mode.
    QAction *AkcExit = nullptr;
    QAction *AkcFirst = nullptr;
    QAction *AkcPrevious = nullptr;
    QAction *AkcNext = nullptr;
    QAction *AkcLast = nullptr;
    QAction *AkcReload = nullptr;
    QAction *AkcAdd = nullptr;
    QAction *AkcDel = nullptr;
    QAction *AkcEdit = nullptr;
    QAction *AkcFind = nullptr;
    QAction *AkcExport = nullptr;
    QWidget *PnlSearch = nullptr;
    QLineEdit *EdtSearch = nullptr;
    QTimer *TimerSearch = nullptr;
    QTableWidget *DBGrid = nullptr; // Kod, Nazwa, Masa, Data ważenia; the kind's id in the first cell
    bool CanAdd = false;
    bool CanEdit = false;
    bool CanDelete = false;

    void AkcAddExecute();
    void AkcEditExecute();
    void AkcDelExecute();
    void AkcReloadExecute();
    void AkcFindExecute();
    void AkcExportExecute();
    void AkcReloadUpdate();
    // The id of the grid's current kind; 0 with none.
    int CurrentKindId() const;

    // The weighing mode.
    QTableWidget *GridBoxes = nullptr; // the packaging kinds
    QTableWidget *GridLines = nullptr; // the part's lines: code, name, taken, returned
    QPushButton *BtnAdd = nullptr;
    QPushButton *BtnAddReturn = nullptr;
    QPushButton *BtnPiecesTaken = nullptr;
    QPushButton *BtnPiecesReturned = nullptr;
    QPushButton *BtnDelete = nullptr;
    QPushButton *BtnOk = nullptr;
    QPushButton *BtnCancel = nullptr;

    const std::vector<TBoxItem> &Kinds() const { return m_kinds; }
    // One piece taken of the kind in row KindRow of GridBoxes.
    void AddKind(int KindRow);
    // The pieces of the current kind asked with TFormChooseList, Side 1 taken and 2
    // returned starting at 1 (0 neither).
    void ChooseAmounts(int Side);
    // The pieces of the chosen line's side asked with TFormBoxAmount.
    void EditPieces(bool Returned);
    void DeleteSelectedLine();
    void AkcOkExecute();

protected:
    bool eventFilter(QObject *Watched, QEvent *Event) override;

private:
    TFormBoxList(QWidget *Owner, TMode Mode, bool ContainerWording, TBoxOper *Boxes, TWeightOpt *Options,
                 TModuleDoubleWeight *Module);
    void buildDictionary();
    void buildWeighing();
    void search();
    void showLines();
    void readCounts();
    TBoxItem *selectedLine();

    TMode m_mode;
    bool m_containers;
    TWeightOpt *m_options;
    TBoxOper *m_target;
    TBoxOper m_lines;
    std::vector<TBoxItem> m_kinds;
    QString m_searchText;
};

class TFramePackage : public QFrame
{
    Q_OBJECT
public:
    TFramePackage(QWidget *Parent, TWeightOpt *Options);
    void ShowWeighing(const TBoxOper &Boxes);
    // The part the two small buttons add to (none: they do nothing).
    void BindPart(TBoxOper *Boxes) { m_part = Boxes; }
    // The host's packaging action, run by the wide button.
    void SetPackagingAction(QAction *Action);
    void SetLargeFonts();
    // A new packaging kind (TFormBoxEdit) and one piece of it taken or returned.
    void actAddGetExecute();
    void actAddReturnExecute();

    QTableWidget *GridLines = nullptr;
    QLabel *LblTakenMass = nullptr;
    QLabel *LblReturnedMass = nullptr;
    QPushButton *BtnOpak = nullptr;
    QPushButton *BtnAddGet = nullptr;
    QPushButton *BtnAddReturn = nullptr;

private:
    void addNew(bool Taken);
    TWeightOpt *m_options;
    TBoxOper *m_part = nullptr;
    QPointer<QAction> m_action;
};

// Mass of the pieces taken and of the pieces returned (kg).
TDecimal BoxesTakenMass(const TBoxOper &Boxes);
TDecimal BoxesReturnedMass(const TBoxOper &Boxes);

void RegisterPackageFrame();
