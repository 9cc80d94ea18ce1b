#pragma once
// The small weighing window of service weighings and manual tarings on scale 1:
//  - service weighing ("Ważenie usługowe"): the vehicle is weighed only for a service
//    receipt with its plate and mass; no weighing is stored;
//  - taring ("Tarowanie pojazdów/wagonów"): the stable mass is stored as the vehicle's
//    tare.
// TFormInwards::CreateForWeighing / CreateForTaring (owner, options); exec() shows it.
// The measurement window hands the stable reading to SaveServiceReading and then
// calls AfterWeighingSaved (through the measurement partners the window installs
// while it is open, in front of any others); the reading distributor shows the live
// mass through the TLiveMassWindow side.
//
// What belongs to later parts of the program (the measurement window's start, the
// service receipt, the light and display signal, the position-override question)
// goes through Hooks; unset hooks do the least that is safe (a failed position check
// without its question refuses the weighing).
#include <QDialog>
#include <QPointer>

#include <functional>
#include <memory>

#include "core/decimal/Decimal.h"
#include "shell/ReadingDistributor.h"

class QLabel;
class QLineEdit;
class QPushButton;
class QTimer;
class TModuleDoubleWeight;
class TModuleTicket;
class TStabilityPartners;
class TWeightOpt;

struct TInwardsHooks
{
    // Starts the measurement (the measurement window in the given mode).
    std::function<void(TWeightOpt *Options, int Mode)> StartMeasurement;
    // Asks whether to weigh although the vehicle stands badly; true weighs on.
    std::function<bool(QWidget *Owner, bool CanOverride)> AskPositionOverride;
    // The service receipt; false when it could not be printed.
    std::function<bool(const QString &Plate, int AlibiNumber, const TDecimal &Mass, int CompanyId)> PrintInwardsTicket;
    // The end of a weighing for the scale's lights and displays (scale index, kind).
    std::function<void(int ScaleIndex, int Kind)> SignalWeighingFinished;
    // The tare photos of the scale under the tare id.
    std::function<void(int ScaleIndex, int TareId)> SaveTarePhotos;
    // The indicator's own tare value and date with the reading (0: none).
    std::function<void(int ScaleNumber, double &Tare, double &Date)> IndicatorTare;
};

// The station's service receipt (the receipt manager of the printouts, filled when
// the station starts); every new service window takes it into its hooks.
using TInwardsTicketPrinter =
    std::function<bool(const QString &Plate, int AlibiNumber, const TDecimal &Mass, int CompanyId)>;
TInwardsTicketPrinter &InwardsTicketPrinter();

class TFormInwards : public QDialog, public TLiveMassWindow
{
    Q_OBJECT
public:
    static TFormInwards *CreateForWeighing(QWidget *Owner, TWeightOpt *Options);
    static TFormInwards *CreateForTaring(QWidget *Owner, TWeightOpt *Options);
    ~TFormInwards() override;

    TInwardsHooks Hooks;
    bool IsTaring() const { return m_taring; }

    QLabel *LblVehicleNbr;
    QLineEdit *EdtCarNbr;
    QLabel *LblMeasure;
    QLabel *LblInfo;
    QPushButton *BtnWeight;
    QPushButton *BtnOpenTara;
    QWidget *PnlMain;
    QWidget *PnlExt;

    // The last accepted reading.
    TDecimal AcceptedMass;
    int AcceptedAlibi = 0;
    int AcceptedMode = 0;
    bool PositionOverridden = false;
    int LastTareId = 0;

    void AkcDoMeasureExecute();
    void AkcDoTaraExecute();
    void AkcTaraFromTblExecute();
    bool SaveServiceReading(int Mode, int AlibiNumber);
    void AfterWeighingSaved();
    void ClearVehicleNumber();
    void ShowValidReadingColors();
    void ShowNoReadingColors();
    void SetPlateCaption();

    // TLiveMassWindow
    bool IsLiveMassWindowOpen() const override { return isVisible(); }
    void ShowLiveMass(int ScaleNo, double Mass, const QString &MeasureLabel) override;
    void ShowNoLiveMass(int ScaleNo) override;
    // Scale 1's status line; while the display shows no reading it says why.
    void ShowScaleStatus(int ScaleNo, const QString &Text, int Kind) override;

    TModuleDoubleWeight *WeighingModule();
    TModuleTicket *TicketModule();

protected:
    void showEvent(QShowEvent *Event) override;
    bool eventFilter(QObject *Watched, QEvent *Event) override;

private:
    TFormInwards(QWidget *Owner, TWeightOpt *Options, bool Taring);
    bool startChecks(bool taring);
    TWeightOpt *m_options;
    bool m_taring;
    bool m_running = false;
    bool m_reading = false; // the last reading of scale 1 was valid
    std::unique_ptr<TModuleDoubleWeight> m_dw;
    std::unique_ptr<TModuleTicket> m_tickets;
    std::unique_ptr<TStabilityPartners> m_partners;
    TStabilityPartners *m_previousPartners = nullptr;
};

extern QPointer<TFormInwards> FormInwards;
