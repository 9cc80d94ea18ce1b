#pragma once
// The vehicle register: one row per plate (or wagon number) with its stored tare,
// tare date, maximum gross mass, alibi number and the user who stored it, and the
// tare history of every change. The tare windows list, add, change and delete
// vehicles through this module and read the history; the lists keep their read
// transactions open while a window browses them and the window ends them (End...).
//
// One instance for the program; main thread only.

#include <QObject>
#include <QString>
#include <QTimer>

#include <functional>

#include "core/decimal/Decimal.h"
#include "core/vykDb.h"

// The vehicle a tare window hands to the vehicle editor.
class TVehicleData
{
public:
    int Id = 0; // 0 until stored; the editor writes the new id here after an add
    QString CarNumber;
    TDecimal Tare;    // kg, as stored (DECIMAL(18, 2))
    TDecimal MaxLoad; // kg, as stored (DECIMAL(18, 2))
};

class TModuleVehicle : public QObject
{
    Q_OBJECT
public:
    explicit TModuleVehicle(QObject *owner, TDbConnection *connection = nullptr);
    ~TModuleVehicle() override;

    TDbTransaction *TransVehicle;
    TDbTransaction *TransTara;
    TDbTransaction *TransTaraHistory;
    TDbTransaction *TransOperation;
    TDbTransaction *TransMaxLoad;
    TDbQuery *QVehicle;     // ID, NR_REJESTRACYJNY, TARA, DATA_TAROWANIA, MAX_LADOWNOSC, DSD_NBR, IMIE, NAZWISKO
    TDbQuery *QTara;        // ID, NR_REJESTRACYJNY, TARA, DATA_TAROWANIA, DSD_NBR
    TDbQuery *QTaraHistory; // the twelve history columns
    QTimer *TimerScroll;

    void OpenVehicleList(int vehicleId, const QString &searchText);
    void OpenTarePicker(const QString &searchText);
    void OpenTareHistory(const QString &carNumber, bool partialMatch, int id, int vehicleId);
    void EndVehicleList();
    void EndTarePicker();
    void EndTareHistory();

    // The new vehicle's id; below 0 (minus the existing vehicle's id) when the plate is
    // registered already (warned); 0 after a database failure. Masses in kg, stored
    // rounded half away from zero to the register's two decimals.
    int AddTare(const QString &carNumber, bool typedByHand, const TDecimal &tare, const TDecimal &maxLoad);
    bool EditTare(int vehicleId, const QString &carNumber, bool typedByHand, const TDecimal &tare,
                  const TDecimal &maxLoad);
    bool DeleteTare(int vehicleId);
    void SetMaxLoadAndRefresh(const QString &carNumber, const TDecimal &maxLoad);
    bool SetMaxLoad(const QString &carNumber, int maxLoadKg);

    // The date texts the lists show beside the hidden dates: short date, a blank and
    // the long time; the time is left out at midnight exactly.
    static QString TareDateText(const QDateTime &date);

    // How a warning reaches the operator (a message box with the application title);
    // tests replace it.
    std::function<void(const QString &)> Warn;
    // Asked when the operator stops on a vehicle of the list (after the 300 ms scroll
    // timer): shows that vehicle's first tare picture in the tare window.
    std::function<void(int vehicleId)> ShowTarePicture;

public Q_SLOTS:
    void QVehicleAfterScroll();

private:
    void bind(TDbTransaction *t);
    int setMaxLoad(const QString &carNumber, const TDecimal &maxLoad);
    TDbConnection *m_connection = nullptr;
};
