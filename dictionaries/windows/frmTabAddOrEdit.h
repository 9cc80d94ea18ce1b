#pragma once
// The editor of one record of a dictionary table two to eleven. One window serves
// them all: what a table's editor carries beyond its code and value (tab two's
// address, town, tax number and RFID card; the extra values of tabs three to five;
// the parent record of tabs three and four; a province on tabs two to six; tab
// five's type) is data of the table's editor description, and the station options
// decide which of those panels show.
//
// A window is made for adding or for editing and never switches. OK checks the
// input, stores through the table's data module (SaveRecord), and on success
// refreshes the table's grid query on the stored record and closes; a refusal keeps
// the window open with the operator's input. A record added from the weighing window
// goes into that window's lookup field of the table.
//
// The open editor of each table is held in its global slot (core/
// DictionaryEditorWindows.h); callers create one only when the slot is empty.

#include <QDialog>
#include <QPointer>

#include "dictionaries/modTab.h"

class QLabel;
class QLineEdit;
class QPushButton;
class QToolButton;
class TCnfTable;
class TFormStorage;
class TWeightOpt;

// A record as the editor holds it: the stored fields and the texts shown beside the
// province and parent ids.
struct TTabEditRecord : TTabRecord
{
    QString ParentText;
    QString ProvinceName;
};

// What a table's editor carries.
struct TTabEditorKind
{
    int Tab = 0;               // 2..11
    const char *ObjectName;    // "FormTabTwoAddOrEdit" ...
    const char *PositionFile;  // "tab2edt.ini" ...
    const char *StoragePath;   // "FormTabTwoAddOrEdit" ...
    bool Address = false;      // tab two: address, postcode, town, NIP, RFID
    int ExtraValues = 0;       // tab three 3, tabs four and five 2
    int ParentTab = 0;         // tab three: 2, tab four: 3
    bool Type = false;         // tab five keeps its type id
    bool ProvinceTable = false; // tabs two to six may show a province
};
const TTabEditorKind &TabEditorKind(int Tab);

class TFormTabAddOrEdit : public QDialog
{
    Q_OBJECT
public:
    // Record null: add mode. FromWeighing: opened by the weighing window's add-new
    // command (only then a stored record goes into its lookup field).
    TFormTabAddOrEdit(QWidget *Owner, TWeightOpt *Options, TCnfTable *Table, const TTabEditRecord *Record,
                      bool FromWeighing = false);
    ~TFormTabAddOrEdit() override;
    // The table's name as the header and the value's label show it: its name in
    // the settings, else "TABELA" and its number.
    static QString TableCaption(const TCnfTable *Table, int Tab);

    static TFormTabAddOrEdit *CreateForAdd(QWidget *Owner, TWeightOpt *Options, TCnfTable *Table,
                                           bool FromWeighing = false);
    static TFormTabAddOrEdit *CreateForEdit(QWidget *Owner, TWeightOpt *Options, TCnfTable *Table,
                                            const TTabEditRecord &Record);
    // The open editor of a table (2..11), null when none.
    static QDialog *OpenEditor(int Tab);

    const TTabEditorKind &Kind() const { return *m_kind; }
    TCnfTable *Table;
    int RecordId = 0;
    int TypeId = 0;
    double Size = 0;
    QString CaptionText;
    bool IsEditMode() const { return RecordId > 0; }
    // The id stored by the last successful OK (0 before).
    int SavedId = 0;

    // The first refusal shows its message, focuses the field and gives false.
    bool ValidateInput();
    void AkcOkTabExecute();
    void actProvinceSelExecute();
    void actProvinceDelExecute();
    void actTabMainSelectExecute();
    void actTabMainCancelExecute();
    // The record the fields hold now (trimmed), with the ids kept with the province
    // and parent fields.
    TTabEditRecord RecordFromFields() const;

    QLabel *LblInfoForm = nullptr;
    QLabel *ImgAdd = nullptr;
    QLabel *ImgEdit = nullptr;
    QLabel *LblCode = nullptr;
    QLineEdit *EdtCode = nullptr;
    QLabel *Lbl1 = nullptr;
    QLineEdit *Edt1 = nullptr;
    QWidget *pnlAddress = nullptr;
    QLineEdit *edtAddress = nullptr;
    QLineEdit *edtPostcode = nullptr;
    QLineEdit *edtCity = nullptr;
    QLineEdit *edtNip = nullptr;
    QWidget *pnlRFID = nullptr;
    QLineEdit *edtRFID = nullptr;
    QWidget *pnlExtra = nullptr;
    QLabel *lblExtra[3] = {};
    QLineEdit *edtExtraField[3] = {};
    QWidget *pnlTblDepUp = nullptr;
    QLabel *lblTblDepUp = nullptr;
    QLineEdit *edtTblDepUp = nullptr; // id in the "Tag" property
    QToolButton *BtnTblDepUpSel = nullptr;
    QToolButton *BtnTblDepUpDel = nullptr;
    QWidget *pnlProvince = nullptr;
    QLineEdit *edtProvince = nullptr; // id in the "Tag" property
    QToolButton *BtnProvinceSel = nullptr;
    QToolButton *BtnProvinceDel = nullptr;
    QPushButton *BtnOK = nullptr;
    QPushButton *BtnCancel = nullptr;

    // The code edit takes as many characters as OK accepts.
    static constexpr int CodeLimit = 20;
    static constexpr int ValueLimit = 250;

protected:
    void showEvent(QShowEvent *e) override;
    bool eventFilter(QObject *o, QEvent *e) override;

private:
    const TTabEditorKind *m_kind;
    TWeightOpt *m_options;
    TModuleTab *m_module;
    bool m_fromWeighing;
    TFormStorage *m_storage = nullptr;
    QPointer<QWidget> *slot() const;
    void enterNext(QWidget *from);
};
