#pragma once
// Custom receipt templates assigned to products, customers and weighing types at one
// workstation; vehicle tares stored after a weighing or a taring; and the conversion
// of the Polish letters of an 8-bit text (Windows-1250) into the code page of a
// printer or terminal.
//
// One instance for the program; main thread only. No call shows a message: the
// callers decide what the operator sees.

#include <QByteArray>
#include <QObject>
#include <QString>

#include "core/decimal/Decimal.h"
#include "core/vykDb.h"
#include "core/vykPlatform.h"

class TWeightOpt;

// The values of one stored tare, in the order every caller gives them.
struct TVehicleTareRequest
{
    QString CarNumber;
    int AlibiNumber = 0;      // 0 or less: none
    TDecimal Tare;            // kg
    TDecimal IndicatorTare;   // the tare the indicator reported; 0 or less: none
    TDateTime TareDate = 0;   // 0 or less: the database dates it
    TDateTime IndicatorDate = 0;
    int ScaleNumber = 0;      // the scale the tare was measured on
};

class TModuleTicket : public QObject
{
    Q_OBJECT
public:
    TModuleTicket(QObject *owner, TWeightOpt *options, TDbConnection *connection = nullptr);
    ~TModuleTicket() override;

    TDbTransaction *TransTicketProductList;
    TDbTransaction *TransAddTicket;
    TDbTransaction *TransAddNewTara;
    TDbQuery *QTicketProductList;

    // The workstation name the assignments are kept under: CompStationName, or the
    // computer's name when that is empty.
    QString WorkstationName() const;

    void OpenTicketList();
    void CloseTicketList();
    // productId / customerId 0 or less: every product / customer; weighingTypeId below
    // 0: every weighing type (0 is a real type).
    bool AddTicket(int productId, int customerId, const QString &templateName, const QString &description,
                   bool multiWeighing, int weighingTypeId);
    void DeleteTicket(int id);
    // The stored tare's id (the vehicle's), 0 after a failure.
    int AddVehicleTare(const TVehicleTareRequest &tare);

    // Mode 0 Mazovia, 1 ISO 8859-2, 2 code page 852, 3 the letters without their
    // marks; any other mode returns the text unchanged.
    static QByteArray ConvertPolishChars(const QByteArray &text, int mode);

private:
    void bind(TDbTransaction *t);
    TWeightOpt *m_options = nullptr;
    TDbConnection *m_connection = nullptr;
};
