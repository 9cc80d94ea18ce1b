#pragma once
// The weighing-type choice: one combo box over the database's weighing types,
// put into a panel of the window that offers it (the weighing window, manual
// entry, pallet weighing, the weighing list and its editor, the card window, the
// contract window, the receipt-template assignment). The combo shows each type's
// description; the entries behind it keep id, name and description.
#include <QList>
#include <QString>
#include <QDialog>
#include <QWidget>

class QComboBox;

struct TWgtTypes_Rec
{
    int Id = 0;          // the type's id; -1 "all weighings", -2 the empty entry
    QString Name;        // its name
    QString Description; // its description (what the combo shows)
    int ComboIndex = 0;  // its item in the combo
};

class TFrmWgtType : public QWidget
{
    Q_OBJECT
public:
    // The weighing window and pallet weighing: the empty entry when WithEmpty, then the
    // active types. Named "nnWgtTypeC".
    static TFrmWgtType *CreateForWeighing(QWidget *Owner, QWidget *Panel, bool WithEmpty);
    // The contract window: "ALL WEIGHINGS" (every type) first, then the active types with
    // id 0 or 1 only, small font. Named after
    // the contract window and the panel, + "nnWgtTypePzWz".
    static TFrmWgtType *CreateForContract(QWidget *Owner, QWidget *Panel, QWidget *ContractWindow);
    // Manual entry, the weighing list's editor, the card window: small font. Named after
    // the panel + "nnWgtTypeS".
    static TFrmWgtType *CreateSmall(QWidget *Owner, QWidget *Panel, bool WithEmpty);
    // Reports and filters: "ALL WEIGHINGS" first, then the active types, with the basic
    // types 0-4 (even inactive) when WithBasicTypes, and the type ExtraId when above 0.
    // Named after the panel + "nnWgtTypeR".
    static TFrmWgtType *CreateForReport(QWidget *Owner, QWidget *Panel, int ExtraId, bool WithBasicTypes);

    // Fills the combo and the entries anew; the first item is selected. A database
    // failure keeps what was read before it, silently (logged).
    void LoadTypes(bool WithAll, bool WithEmpty, bool WithBasicTypes, bool OnlyFirstTwo, int ExtraId, bool ShowNames);

    // The selected entry's id; 0 when nothing is selected.
    int GetSelectedId() const;
    // The selected entry's description; empty when nothing is selected.
    QString GetSelectedDescription() const;
    // Selects the first entry of that id; no such entry keeps the selection.
    void SelectById(qint16 Id);
    void EnableCombo();
    void DisableCombo();
    void SetLargeFont();
    void SetBold(bool Bold);

    const QList<TWgtTypes_Rec> &Entries() const { return m_entries; }
    QComboBox *CmbWgtTypes = nullptr;

private:
    TFrmWgtType(QWidget *Owner, QWidget *Panel, const QString &Name);

    QList<TWgtTypes_Rec> m_entries;
};

class QLabel;
class QLineEdit;
class QPushButton;
class QAction;

// The small editor with which the settings add a weighing type or change its name
// and description. Shown modally; OK closes it only when the database took the change.
class TFormWgtType : public QDialog
{
    Q_OBJECT
public:
    static TFormWgtType *CreateForAdd(QWidget *Owner);
    static TFormWgtType *CreateForEdit(QWidget *Owner, int Id, const QString &Name, const QString &Description);
    ~TFormWgtType() override;

    QLabel *LblInfoForm = nullptr;
    QLabel *LblName = nullptr;
    QLabel *LblNote = nullptr;
    QLineEdit *EdtName = nullptr;
    QLineEdit *EdtNote = nullptr;
    QPushButton *BtnOk = nullptr;
    QPushButton *BtnCancel = nullptr;
    QAction *AkcOk = nullptr;
    QAction *AkcEdit = nullptr;
    QAction *AkcCancel = nullptr;

    int EditedId() const { return m_id; }

protected:
    bool eventFilter(QObject *Watched, QEvent *Event) override;

private:
    explicit TFormWgtType(QWidget *Owner);
    bool ValidateInput();
    void AkcOkExecute();
    void AkcEditExecute();

    int m_id = 0;
};

// The one open editor, if any.
extern TFormWgtType *FormWgtType;
