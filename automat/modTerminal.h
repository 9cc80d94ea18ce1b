#pragma once
// The terminal module: the one entry point of unattended weighing for every
// device that identifies a vehicle (card readers, the three LCD terminals, the
// remote control, the control module). It finds out which vehicle stands at a
// device and whether its first weighing is still open, registers the weighing
// the device asks for (entry, exit, single weighing or taring) through the
// weighing register's store, prints the tickets of unattended weighing and
// keeps the event trail (the dated terminal log files and the event lists of
// the automatic weighing window).
//
// Terminal weighings are stored in the name of the terminal's own user (the
// operator card logged in at an LCD terminal, else the [AUTOMAT] TerminalUserId
// setting), never in the name of whoever sits at the desk. The unattended flag
// and an indicator's own weighing date are written in the weighing's own
// transaction, so a weighing is never stored half marked.
//
// Barcode tickets carry a check: the printed number is the weighing id followed
// by three check digits computed over the id with the station's secret
// ([AUTOMAT] BarcodeTicketSecret; a random one is made and kept on first use).
// A scanned number whose check does not match, or that names no open first
// weighing, completes nothing and opens no barrier.
//
// Database work runs in the module's own transactions on the station
// connection; a failure rolls back and gives the operation's empty value; no
// message box is shown. Main thread only.

#include <QByteArray>
#include <QObject>
#include <QString>

#include <array>
#include <functional>
#include <memory>

#include "core/vykDb.h"
#include "core/vykPlatform.h"
#include "core/vykTypes.h"
#include "scale/Scale.h"

class TCardRead;
class TDadeCard;
class TDadeLCD;
class TModuleCard;
class TModuleDoubleWeight;
class TModuleWeighList;

// A weighing made in one go, or one of the two passes of a long vehicle.
enum class TWeighingPass { Whole, First, Second };
class TOuterPrinter;
class TOuterPrinterLink;
class TReceiptData;
class TRemoteCtrl;
class TWeighingItem;
class TWeightOpt;

// One identifying device as the module sees it.
struct TTerminalDevice
{
    TTerminalDeviceKind Kind = TTerminalDeviceKind::None;
    TCardRead *Reader = nullptr;
    TDadeLCD *Lcd = nullptr;
    TRemoteCtrl *Remote = nullptr;
    TDadeCard *Module = nullptr;

    static TTerminalDevice Of(TCardRead *d);
    static TTerminalDevice Of(TDadeLCD *d);
    static TTerminalDevice Of(TRemoteCtrl *d);
    static TTerminalDevice Of(TDadeCard *d);
    // The device behind a scale's requester.
    static TTerminalDevice Of(const TTerminalRequester &r);

    bool IsValid() const { return Kind != TTerminalDeviceKind::None; }
    int TerminalNumber() const; // LCD terminals 1..3, else 0
    // The card record of the device (the LCD terminal's own, the others' owned records).
    TCardRec *Card() const;
};

// One line of the event trail as the automatic weighing window shows it.
struct TTerminalEvent
{
    int Icon = -1;
    QString Caption;
    QString Text;
    QString Time;
    int ScaleIndex = 0;
    int TerminalNumber = 0;
};

class TModuleTerminal : public QObject
{
    Q_OBJECT
public:
    TModuleTerminal(QObject *owner, TWeightOpt *options, TDbConnection *connection = nullptr);
    ~TModuleTerminal() override;

    TWeightOpt *Options() const { return m_options; }

    // ---- identification ---------------------------------------------------
    void IdentifyVehicle(int mode, int scaleIndex, const TTerminalDevice &device, TResultTerminalWgt &result);
    // The open first weighing of a card number or plate; 0 when none (or both empty).
    int FindOpenFirstWeighing(const QString &cardNumber, const QString &plate, bool firstOnly);
    void FillTerminalNames(int tableFilter, TTranzytRec &transit);
    QString GetCompanyShortName(int companyId);
    QString GetWeighingTypeName(int weighingTypeId);
    int UpdateCardField(const TTerminalDevice &device, int terminalNumber, const QString &text, int tableType);
    bool UpdateTerminalCard(int tableType, int cardId, int &added, QString &numberText, QString &name, int &itemId,
                            bool addToTerminal, bool doUpdate, const QString &productName,
                            const QString &productCode);
    void LoadTerminalUser(TDadeLCD &lcd);
    int CheckCardForModule(int direction, const QString &cardNumber);
    void ReportCardReadError();

    // ---- registration -----------------------------------------------------
    void RegisterWeighing(int kind, int scaleIndex, const TTerminalDevice &device, TResultTerminalWgt &result);
    int CloseStaleFirstWeighing(int firstWeighingId, int cardMinutes);
    // The card's permit onto its weighing; in the caller's transaction when one is
    // given (then a failure raises), else in one of its own. Always 0.
    int UpdateCardPermission(const QString &cardNumber, int weighingId, int permit,
                             TDbTransaction *transaction = nullptr);
    // A weighing the indicator itself reported complete (scale 1..5); false when
    // nothing was stored (the reason is in the event trail and the log).
    bool RegisterIndicatorWeighing(int scaleNumber, TDateTime date, double firstMass, double secondMass);

    // ---- the control module's scanned ticket (program 12) -------------------
    // The number as scanned: true when its check matches and it names an open first
    // weighing, which identification in mode 4 then takes.
    bool AcceptScannedTicket(qint64 scannedNumber);
    // The number printed on a barcode ticket of a weighing id (id and check digits).
    QString BarcodeTicketNumber(int weighingId);
    // The weighing id of a scanned number; 0 when its check does not match.
    int WeighingIdOfTicket(qint64 scannedNumber);
    int ScannedTransitId() const { return m_scannedTransitId; }

    // ---- tickets ------------------------------------------------------------
    QByteArray BuildPrinterTicket(int weighingId, bool oneLine);
    // The bytes of the barcode ticket (empty when the weighing cannot be read).
    QByteArray BuildBarcodeTicket(int weighingId);
    bool PrintBarcodeTicket(int weighingId);
    void PrintAt06Ticket(int weighingId);
    void BuildTerminalPrintout(int scaleIndex, int terminalNumber, int weighingId);
    void PrintTicketBody(TDadeLCD &lcd, const TReceiptData &receipt);
    void AppendPrintLine(TDadeLCD &lcd, const QByteArray &text, bool cut, bool reset, bool closing, bool skip,
                         bool raw);
    // A text for a ticket printer: code page 1250, Polish letters as plain letters.
    static QByteArray PrinterText(const QString &text);
    // Word-wrapped at the column: breaks after a blank, tab or hyphen, CR LF between
    // lines, a longer word kept whole.
    static QString WrapText(const QString &text, int columns);
    // The module's own network printer (barcode and AT06 tickets).
    TOuterPrinterLink &OwnPrinter() { return *m_printerLink; }

    // ---- event trail --------------------------------------------------------
    void AddEvent(int icon, const QString &caption, const QString &text, const QString &time, int scaleIndex,
                  int terminalNumber);
    void WriteLog(const QString &text, int scaleIndex);
    // The log file of a scale index for a moment.
    QString LogFilePath(int scaleIndex, const QDateTime &moment) const;
    // Where events go besides the log (the automatic weighing window); unset: nowhere.
    std::function<void(const TTerminalEvent &event)> OnEvent;
    static QString NowText();

    // ---- progress of list uploads (the progress window) ----------------------
    void StepSendProgress();
    void CloseSendWindow();

    // ---- station hooks (unset: nothing happens) -----------------------------
    // Photos of a weighing or taring (sequence 1 entry, 2 exit or single); on the
    // second pass of a two-pass vehicle the first pass's pictures are kept beside.
    std::function<void(int scaleIndex, int id, bool tare, int sequence, bool secondPass)> SaveScalePhotos;
    // The receipt of a stored weighing (PDF as configured).
    std::function<void(int weighingId, bool pdf)> PrintReceipt;
    // The scale finished: the light sequence continues after the delay.
    std::function<void(int scaleIndex, int weighingId, int delaySeconds)> SignalWeighingFinished;
    std::function<void()> RefreshTransitCount;

    // ---- installation -------------------------------------------------------
    // Installs the scales' request hooks and the terminals' events of the options.
    void InstallScaleHooks();
    // After a weighing that the control module asked the scale for: its light state
    // and, in program 11, the light sequence, the output pulse and the "OK" display.
    void AfterControlModuleWeighing(TDadeCard &Module, const TResultTerminalWgt &Result);
    void BindTerminal(TDadeLCD &lcd);

    TModuleDoubleWeight &Weighings() { return *m_weighings; }
    // The weighing list's module the second pass of a long vehicle updates through.
    TModuleWeighList *EnsureWeighList();
    // The user the terminal weighings of a device are stored under.
    int TerminalUserId(const TTerminalDevice &device) const;

private:
    TDbTransaction *bindTransaction(TDbTransaction *t);
    void finishRegistration(int kind, int weighingKind, int weighingId, const TTerminalDevice &device,
                            int scaleIndex, TScale &scale, double mass, TWeighingPass pass,
                            TResultTerminalWgt &result);
    void refuse(TScale &scale, int scaleIndex, int terminalNumber, TResultTerminalWgt &result);
    bool tabActiveFor(int n) const;
    void logPositionOverride(int weighingId, int kind, const QString &plate, double mass, int terminalNumber,
                             int scaleIndex);
    QString barcodeSecret();
    int checkDigits(int weighingId);

    TWeightOpt *m_options = nullptr;
    TDbConnection *m_connection = nullptr;
    TDbTransaction *m_transGetTranzyt = nullptr;
    std::unique_ptr<TModuleDoubleWeight> m_weighings;
    std::unique_ptr<TModuleWeighList> m_weighList;
    std::unique_ptr<TOuterPrinter> m_printer;
    std::unique_ptr<TOuterPrinterLink> m_printerLink;
    std::array<std::unique_ptr<TOuterPrinterLink>, 2> m_outerLinks; // the outer ticket printers
    TTranzytRec m_moduleTransit; // the control module's transit record
    int m_scannedTransitId = 0;
    TDateTime m_created = 0;
};

extern TModuleTerminal *ModuleTerminal;

// The progress window of list uploads hands the module its step and close (unset:
// the module's calls do nothing).
void SetTerminalProgressHooks(std::function<void()> step, std::function<void()> close);
