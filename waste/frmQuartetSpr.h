#pragma once
// The quarterly municipal-waste statement ("Sprawozdanie"): the header (year, quarter,
// addressee, date, enterprise, registry number, installation address, the preparing
// person), the property owners, the waste lines of the five kinds, the masses of
// waste 20 03 01 and the achieved levels; and its four line editors. Everything edits
// the statement the caller passes; "Zapisz sprawozdanie" stores it and closes with OK.
// One window of each kind at a time, shown modally.
#include <QDialog>
#include <QPointer>

#include "waste/WasteSprWidgets.h"
#include "waste/uWasteSprQuartet.h"
#include "core/widgets/vykDecimalSpinBox.h"

class QDateEdit;
class QComboBox;
class QLineEdit;
class QPlainTextEdit;
class QSpinBox;
class QTabWidget;
class QTreeWidget;
class QTreeWidgetItem;
class TFrameCmpList;
class TWeightOpt;

class TFormQuartetSpr : public QDialog
{
    Q_OBJECT
public:
    TFormQuartetSpr(QWidget *Owner, TWasteQuartet *Statement, TWeightOpt *Options);
    ~TFormQuartetSpr() override;

    void actOkExecute();
    void AkcPreviewExecute();
    void actOwnerAddExecute();
    void actOwnerEditExecute();
    void actOwnerDelExecute();
    void actWasteMainAddExecute();
    void actWasteMainEditExecute();
    void actWasteMainDelExecute();
    void actWaste203001Execute();
    void actBioKomAddStoredExecute();
    void actBioKomAddNotStoredExecute();
    void actBioKomEditExecute();
    void lvWasteBioDblClick();
    void actBioKomDelExecute();
    void actRecPaperAddExecute();
    void actRecPaperEditExecute();
    void actRecPaperDelExecute();
    void actRecOtherAddExecute();
    void actRecOtherEditExecute();
    void actRecOtherDelExecute();
    // The controls into the statement (before a save or a preview).
    void ReadControls();
    void FillLists();

    QTabWidget *PageControl = nullptr;
    QSpinBox *seYear = nullptr, *seQuartet = nullptr, *seOwnerNbr = nullptr, *seAttachmentNbr = nullptr;
    QPlainTextEdit *memoAdresat = nullptr;
    QDateEdit *dtpSprDate = nullptr;
    TFrameCmpList *FrameCmp = nullptr;
    QLineEdit *edtRejNbr = nullptr, *edtCity = nullptr, *edtPostCode = nullptr, *edtStreet = nullptr,
              *edtHomeNbr = nullptr, *edtLokNbr = nullptr, *edtUserName = nullptr, *edtUserMail = nullptr,
              *edtUserTel = nullptr, *edtUserFax = nullptr;
    QTreeWidget *lvOwnerLine = nullptr, *lvWasteMain = nullptr, *lv200301 = nullptr, *lvWasteBio = nullptr,
                *lvRecPaper = nullptr, *lvRecOther = nullptr;
    TDecimalSpinBox *seBioKomLevel = nullptr, *seRecPaperLevel = nullptr, *seRecOtherLevel = nullptr;

private:
    TWasteQuartet *m_statement;
    TWeightOpt *m_options;
    bool m_new;
    TSprHeaderEdits m_edits;
    void closeEvent(QCloseEvent *e) override;
    void RememberHeader();
    // The line of a list view's current row (null for none or a heading).
    TWasteQuartetLine *CurrentLine(QTreeWidget *List, int *Kind = nullptr) const;
    void AddLine(int Kind, bool WithProcess, bool Rec, bool OtherRecovery);
    void EditLine(QTreeWidget *List, bool Rec, bool OtherRecovery);
    void DeleteLine(QTreeWidget *List);
};

// An owner: name and property address.
class TFormWasteSprQOwnerLine : public QDialog
{
    Q_OBJECT
public:
    TFormWasteSprQOwnerLine(QWidget *Owner, TWasteQuartetHouseHolder *Item, TWeightOpt *Options);
    void actOkExecute();
    QPlainTextEdit *memoOwnerName = nullptr, *memoOwnerAddress = nullptr;

private:
    TWasteQuartetHouseHolder *m_item;
};

// A waste line: the product, its mass and, with the process, its management method.
class TFormWasteSprQMainLine : public QDialog
{
    Q_OBJECT
public:
    TFormWasteSprQMainLine(QWidget *Owner, bool WithProcess, TWasteQuartetLine *Item, TWeightOpt *Options);
    void actOkExecute();
    void BtnChooseClick();
    QLineEdit *edtProductCode = nullptr, *edtProductName = nullptr;
    TDecimalSpinBox *seMass = nullptr;
    QComboBox *CmbBoxOdzysk = nullptr;
    int ProductId = 0;

private:
    TWasteQuartetLine *m_item;
    TWeightOpt *m_options;
};

// The three masses of waste 20 03 01 of urban (Row 0) or rural (Row 1) areas.
class TFormWasteSprQ200301Line : public QDialog
{
    Q_OBJECT
public:
    TFormWasteSprQ200301Line(QWidget *Owner, const QString &Caption, int Row, TWasteQuartet *Statement,
                             TWeightOpt *Options);
    void actOkExecute();
    QLineEdit *edtName = nullptr;
    TDecimalSpinBox *seMassSum = nullptr, *seMassSklad = nullptr, *seMassProcess = nullptr;

private:
    int m_row;
    TWasteQuartet *m_statement;
};

// A recycling line: the product, the collected, recycled and re-used masses and, with
// other recovery, the mass put to recovery by other methods.
class TFormWasteSprQRecLine : public QDialog
{
    Q_OBJECT
public:
    TFormWasteSprQRecLine(QWidget *Owner, bool WithOtherRecovery, TWasteQuartetLine *Item, TWeightOpt *Options);
    void actOkExecute();
    void BtnChooseClick();
    QLineEdit *edtProductCode = nullptr, *edtProductName = nullptr;
    TDecimalSpinBox *seMass = nullptr, *seMassRec = nullptr, *seMassReuse = nullptr, *seMassOther = nullptr;
    int ProductId = 0;

private:
    TWasteQuartetLine *m_item;
    TWeightOpt *m_options;
};

extern QPointer<TFormQuartetSpr> FormQuartetSpr;
extern QPointer<QDialog> FormWasteSprQLine;
