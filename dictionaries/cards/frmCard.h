#pragma once
#include "core/vykStationSlot.h"
// The card editor: one data set (a card) created or edited by the operator, with
// its card, remote-control or PIN number, identifier, vehicle and trailer,
// customer, own enterprise, default weighing type, masses, validity, the
// unattended-weighing permissions, one field per active dictionary table and
// information field, and, when card terminals are customised per card, the
// elements a terminal offers for it. A modal dialog; one at a time (FormCard),
// freed when it closes. OK stores through ModuleCard (with its event-log row) and
// closes only when the store succeeded.
//
// Openers:
//   TFormCard::CreateNew(...)        a new data set from the card list;
//   TFormCard::CreateForNewCard(...) a new data set for a number read or typed that
//                                    no data set holds (main window, weighing window);
//   TFormCard::CreateForCard(...)    an existing data set.
//   OpenCardEditorForNumber(...)     looks the number up and opens the right one.
// While the editor is open a card read on the first reader goes into the empty
// card-number edit (it is the dispatcher's CardEditor taker).
//
// The vehicle pickers, the vehicle's tare editor and the wagon sets belong to
// later subsystems; they reach the editor through the hooks below and their
// buttons stay disabled until a hook is set.

#include <QDialog>
#include <QPointer>

#include <array>
#include <functional>
#include <memory>
#include <vector>

#include "core/vykTypes.h"
#include "devices/cards/modCards.h"
#include "shell/CardReadDispatch.h"
#include "core/widgets/vykDecimalSpinBox.h"

class QAction;
class QCheckBox;
class QComboBox;
class QDateTimeEdit;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QScrollArea;
class QSpinBox;
class QStackedWidget;
class QTabBar;
class QTreeWidget;
class QVBoxLayout;
class TFrameCardAdd;
class TFrameCmpList;
class TWeightOpt;

// What a wagon set gives a new data set.
struct TCardWagonSet
{
    int CustomerId = 0;
    QString CustomerCode, CustomerName, CustomerAddress, CustomerPostCode, CustomerTaxId;
    int Tab1Id = 0;
    QString Tab1Name;
    int Tab2Id = 0;
    QString Tab2Name;
};

class TFormCard : public QDialog, public ICardTaker
{
    Q_OBJECT
public:
    static TFormCard *CreateNew(QWidget *Owner, bool HideCustomerDetails, int WagonSetId, QLineEdit *ReturnEdit,
                                TWeightOpt *Options);
    static TFormCard *CreateForNewCard(QWidget *Owner, bool HideCustomerDetails, TWeightOpt *Options,
                                       const QString &CardNumber);
    static TFormCard *CreateForCard(QWidget *Owner, bool HideCustomerDetails, const TCardRec &Card,
                                    TWeightOpt *Options);
    ~TFormCard() override;

    // ---- hooks of later subsystems (unset: the button is disabled) ----
    // The tare list: the picked plate and its tare.
    static inline TStationSlot<std::function<bool(QWidget *Owner, QString &Plate, TDecimal &Tare)>> ChooseVehicleFromTares{"TFormCard.ChooseVehicleFromTares"};
    // The plates of first weighings.
    static inline TStationSlot<std::function<bool(QWidget *Owner, QString &Plate)>> ChoosePlateFromTransit{"TFormCard.ChoosePlateFromTransit"};
    // The vehicle editor for a plate with its stored tare; true after OK.
    static inline TStationSlot<std::function<bool(QWidget *Owner, const QString &Plate, const TDecimal &Tare)>> EditVehicleTare{"TFormCard.EditVehicleTare"};
    // A wagon set's data; false when it cannot be read.
    static inline TStationSlot<std::function<bool(int WagonSetId, TCardWagonSet &Set)>> LoadWagonSet{"TFormCard.LoadWagonSet"};
    // The dictionary picker for a field: writes the element into the frame's edit
    // (text, "Tag") and, for a subordinate table, the parent into ParentId and
    // ParentValue; true after OK. The default is the table's dictionary list.
    static std::function<bool(QWidget *Owner, TWeightOpt *Options, TFrameCardAdd *Field)> &DictionaryPicker();

    // ---- controls ----
    QLabel *LblHeader = nullptr;
    QTabBar *TabStrip = nullptr;
    QStackedWidget *Pages = nullptr;
    QLineEdit *EdtCardNbr = nullptr;
    QPushButton *BtnGenerateNbr = nullptr;
    QPushButton *BtnCheckNbr = nullptr;
    QLineEdit *EdtAssemblyId = nullptr;
    QLineEdit *EdtCarNbr = nullptr;
    QPushButton *BtnCarFromTransit = nullptr;
    QPushButton *BtnCarFromTares = nullptr;
    QLineEdit *EdtTrailerNbr = nullptr;
    QPushButton *BtnTrailerFromTares = nullptr;
    QLabel *LblTare = nullptr;
    QPushButton *BtnRefreshTare = nullptr;
    QPushButton *BtnEditTare = nullptr;
    QLabel *LblCustomer = nullptr;
    QPlainTextEdit *MemoCustomer = nullptr; // "Tag": the customer id
    QPushButton *BtnChooseCustomer = nullptr;
    TFrameCmpList *FrameCmpLst1 = nullptr;
    QWidget *PnlWgtType = nullptr;
    class TFrmWgtType *FrmWgtType = nullptr;
    QComboBox *CmbWgtType = nullptr; // the frame's combo
    QSpinBox *EdtMinutes = nullptr;
    TDecimalSpinBox *EdtDeclaredMass = nullptr;
    TDecimalSpinBox *EdtMinMass = nullptr;
    QLabel *LblDeclaredUnit = nullptr;
    QLabel *LblMinMassUnit = nullptr;
    QCheckBox *ChBoxOneOff = nullptr;
    QDateTimeEdit *DateFrom = nullptr;
    QCheckBox *ChBoxTo = nullptr;
    QDateTimeEdit *DateTo = nullptr;
    QCheckBox *ChBoxTaring = nullptr;
    QCheckBox *ChBoxSingle = nullptr;
    QCheckBox *ChBoxDouble = nullptr;
    QCheckBox *ChBoxMaster = nullptr;
    QCheckBox *ChBoxDataOnly = nullptr;
    QTreeWidget *LvTerminal = nullptr; // only with IsCustomizedCardGlobal
    QPushButton *BtnOk = nullptr;
    QPushButton *BtnCancel = nullptr;
    QAction *AkcEditTare = nullptr;
    QAction *AkcChooseCustomer = nullptr;

    // The dictionary fields (active tables, table order) and information fields.
    std::vector<TFrameCardAdd *> DictFrames;
    std::vector<TFrameCardAdd *> InfoFrames;
    std::vector<QAction *> FieldActions;

    // ---- state ----
    int CurrentId = 0;
    bool EditMode = false;
    bool HideCustomerDetails = false;
    QPointer<QLineEdit> ReturnEdit;
    int AxleTypeId = 0;
    std::array<int, TCardRec::TabCount> DictIds{};
    std::array<QString, TCardRec::InfoCount> InfoTexts;
    TWeightOpt *Options() const { return m_options; }

    // ---- operations ----
    void BuildDataFields();
    void ShowCard(const TCardRec &Card);
    void SetFieldValue(int Index, int ElementId, bool Info, const QString &Text);
    void ChooseDictionaryValue(int TableIndex);
    void FillTerminalList(int CardId);
    TCardTerminalList ReadTerminalList() const;
    bool ValidateInput();
    // The record OK stores (after ValidateInput).
    TCardRec BuildRecord() const;
    void BtnOkClick();
    void CheckNumber();
    void GenerateNumber();
    void RefreshTare();
    void ShowCustomer(int Id, const QString &Code, const QString &Name, const QString &Address,
                      const QString &PostCode, const QString &TaxId);
    void ChooseCustomer();
    int CustomerId() const;

    // The size the window opens at on a screen whose usable room (less the title bar)
    // is Room: its whole content where that fits, so nothing scrolls or is cut at the
    // right; within Room.
    QSize OpeningSize(const QSize &Room);

    // ICardTaker: the first reader's number into the empty card-number edit.
    void TakeCard(int slot, const QString &number) override;
    QString CardFieldText() const override;

protected:
    void showEvent(QShowEvent *e) override;
    bool eventFilter(QObject *o, QEvent *e) override;

private:
    TFormCard(QWidget *Owner, bool HideCustomerDetails, TWeightOpt *Options, bool Edit);
    void buildWindow();
    void prepareNew();
    QString tareText(const TDecimal &kg) const;
    void moveAfterChoice(size_t frameIndex);
    void focusOn(QWidget *w);

    TWeightOpt *m_options;
    QScrollArea *m_fieldsBox = nullptr;
    QVBoxLayout *m_fieldsLayout = nullptr;
    QVBoxLayout *m_firstPageFields = nullptr;
    std::unique_ptr<TCardTakerRegistration> m_taker;
    class TFormStorage *m_storage = nullptr;
};

extern QPointer<TFormCard> FormCard;

// Looks the number up and opens the editor for its data set, or for a new data set
// with that number, modally; nothing when an editor is open already. True after OK.
bool OpenCardEditorForNumber(QWidget *Owner, TWeightOpt *Options, const QString &CardNumber);
// Whether the current user holds the right (levels 0 and 1 hold every right).
bool CardUserHasRight(int Category, int RightType);
