#pragma once
// The waste transfer card editor ("Karta przekazania odpadu"): a new card, made from
// weighings or empty, or a stored card found by its id or by a weighing it covers.
// The operator picks the parties, the waste, the activities and processes; the save
// stores the card with its weighings and prints it (or only writes its PDF copy when
// the station exports cards). One editor at a time (FormKPO), shown modally; the
// modal result is OK only after a successful save.
#include <QDate>
#include <QDialog>
#include <QPointer>

#include <functional>

#include <vector>

#include "dictionaries/cManagerDictionary.h"
#include "waste/uWasteKPO.h"
#include "core/widgets/vykDecimalSpinBox.h"

class QAction;
class QCheckBox;
class QComboBox;
class QDateEdit;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QRadioButton;
class QTabWidget;
class QTreeWidget;
class TWeightOpt;

class TFormKPO : public QDialog
{
    Q_OBJECT
public:
    // A new card covering copies of the given weighing lines (possibly none).
    static TFormKPO *CreateFromWeighings(QWidget *Owner, TWeightOpt *Options, const std::vector<TWasteKpoDetail> &Lines);
    // A stored card: by its id, or (CardId below 1) the one covering WeighingId.
    static TFormKPO *CreateForCard(QWidget *Owner, int CardId, int WeighingId, TWeightOpt *Options);
    ~TFormKPO() override;

    TWasteKPO &Card() { return m_card; }
    // The window's controls into the card (the save and the preview run it).
    void ReadCardFromControls();
    // The first failed check's text, empty when the card may be saved.
    QString ValidateCard() const;
    void FillWeighingsList();
    // "Dodaj ważenie" of "Lista szczegółów": a stored weighing by its number joins the
    // card. The first one fills the card as a card made from that weighing would be
    // (parties, waste, date, plate, mass); later ones must be of the same waste and add
    // their mass. A weighing that is no waste, is on a card already or is not found
    // is told and nothing changes. True when it joined.
    bool TakeWeighing(const QString &Number);
    void AkcAddWeighingExecute();
    // Asks for the weighing number (tests replace it; empty: nothing).
    static std::function<QString(QWidget *Owner)> AskWeighingNumber;

    void actOkExecute();
    void actCancelExecute();
    void actChangeSourceExecute();
    void actChangeTransportExecute();
    void actChangeDestExecute();
    void actChangePlaceExecute();
    void actChangeWasteTypeExecute();
    void AkcChangeCommunityExecute();
    void AkcR_t_LExecute();
    void AkcL_t_RExecute();
    void actDest_t_TransExecute();
    void actSourceSwitchExecute();
    void AkcPrintPreviewExecute();
    void ChBoxPrzetwClick();
    void ChBoxUnieszClick();
    void ChBoxPrzekClick();
    void CmbBoxCardTypeSelect();

    QTabWidget *pcMain = nullptr;
    QComboBox *CmbBoxCardType = nullptr;
    QLineEdit *edtNumber = nullptr;
    QLineEdit *edrNrRej = nullptr;
    TDecimalSpinBox *seMass = nullptr;
    QDateEdit *dtpDate = nullptr;
    QPlainTextEdit *memoSource_ = nullptr, *memoTransport_ = nullptr, *memoDest_ = nullptr, *memoPlace_ = nullptr;
    QLineEdit *edtWasteCode = nullptr, *edtWasteName = nullptr, *edtCommunity = nullptr;
    QCheckBox *ChBoxW = nullptr, *ChBoxZb = nullptr, *ChBoxOd = nullptr, *ChBoxUn = nullptr, *ChBoxOk = nullptr;
    QCheckBox *ChBoxPrzetw = nullptr, *ChBoxUniesz = nullptr, *ChBoxPrzek = nullptr;
    QComboBox *CmbBoxOdzysk = nullptr, *CmbBoxUniesz = nullptr, *CmbBoxPrzekazanie = nullptr;
    QRadioButton *rbMedicYes = nullptr, *rbMedicNo = nullptr;
    QRadioButton *RBtnYes = nullptr, *RBtnNo = nullptr, *RBtnNotApp = nullptr;
    QComboBox *cmbStatus = nullptr;
    QCheckBox *chbMiesiac = nullptr;
    QCheckBox *chbPrint = nullptr;
    QTreeWidget *lvWeighings = nullptr;
    QPushButton *BtnPrintPrev = nullptr, *BtnOk = nullptr, *BtnCancel = nullptr, *BtnAddWeighing = nullptr;
    QAction *actOk = nullptr, *actCancel = nullptr, *actChangeSource = nullptr, *actChangeTransport = nullptr,
            *actChangeDest = nullptr, *actChangePlace = nullptr, *actChangeWasteType = nullptr,
            *AkcChangeCommunity = nullptr, *AkcR_t_L = nullptr, *AkcL_t_R = nullptr, *actDest_t_Trans = nullptr,
            *actSourceSwitch = nullptr, *AkcPrintPreview = nullptr;

protected:
    void showEvent(QShowEvent *e) override;

private:
    TFormKPO(QWidget *Owner, TWeightOpt *Options);
    void build();
    void FormCreate();
    void fillCombos(int RecoveryId, int DisposalId, int TransferId, bool Last);
    void selectProcesses();
    // The parties, waste, origin, date and plate of a card made from the weighing Probe
    // was read from, its number, and the defaults for a missing receiver and destination.
    void fillFromWeighing(const TWasteKPO &Probe, const TDefaultValues &Defaults);
    void showParties();
    void showWaste();
    void showOrigin();
    void renewNumber();
    void setRecycling(int Value);
    void setMedical(int Value);
    void setMassEditable();
    int selectedCardTypeId() const;

    TWasteKPO m_card;
    TWeightOpt *m_options;
    TDictionaryItems m_statuses;
    // The number the database proposed and the date it was proposed for.
    QString m_proposedNumber;
    QDate m_proposedDate;
    QString m_loadError;
};

extern QPointer<TFormKPO> FormKPO;
