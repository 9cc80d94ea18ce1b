#pragma once
// The link to the Subiekt accounting system: a stored weighing becomes a warehouse
// document there (a goods receipt PZ or a goods issue WZ), and Subiekt's customers,
// products and stores are copied into the station's own customers and dictionaries 1
// and 2.
//
// Documents are made through Sfera, Subiekt's automation interface, which exists only
// on Windows: here the session is never connected, so a document ends with "Brak
// połączenia z systemem SUBIEKT!". The document's steps go through TSferaApplication,
// so a session of another kind can be put in its place. The copies read Subiekt's SQL
// Server database over the main SQL Server connection.
#include <QDate>
#include <QDateTime>
#include <QString>
#include <QVariant>

#include <functional>
#include <memory>
#include <stdexcept>

#include "core/decimal/Decimal.h"

class TSqlServerSource;
class TWeightOpt;

// A failed call of the automation interface, with its text.
class ESferaError : public std::runtime_error
{
public:
    explicit ESferaError(const QString &Message) : std::runtime_error(Message.toStdString()), Message(Message) {}
    QString Message;
};

// The objects of a Sfera session the station calls, in the order the document needs
// them. Every call may raise ESferaError.
class TSferaPosition
{
public:
    virtual ~TSferaPosition() = default;
    virtual void SetIloscJm(const TDecimal &Quantity) = 0;
};

class TSferaDocument
{
public:
    virtual ~TSferaDocument() = default;
    virtual void SetOdbiorcaId(int Id) = 0;
    virtual void SetDataMagazynowa(const QDate &Date) = 0;
    virtual void SetDataOtrzymania(const QDate &Date) = 0;
    virtual void SetDataWystawienia(const QDate &Date) = 0;
    // Pozycje.Dodaj with the product's id: the new position.
    virtual std::unique_ptr<TSferaPosition> DodajPozycje(int ProductId) = 0;
    virtual void SetUwagi(const QString &Text) = 0;
    virtual void Zapisz() = 0;
    virtual void Drukuj(bool ShowWindow) = 0;
    virtual QVariant Numer() const = 0;
};

class TSferaApplication
{
public:
    virtual ~TSferaApplication() = default;
    virtual void SetMagazynId(int Id) = 0;
    // SuDokumentyManager.DodajWZ / DodajPZ: the new document.
    virtual std::unique_ptr<TSferaDocument> DodajWZ() = 0;
    virtual std::unique_ptr<TSferaDocument> DodajPZ() = 0;
};

// The Sfera session, one per process.
class TConnectionSfera
{
public:
    ~TConnectionSfera();
    // 0 the current instance (possibly none), 1 the instance (made when there is none),
    // 2 forget it; any other request raises "Illegal request %d in AccessInstance".
    static TConnectionSfera *AccessInstance(int Request);
    static TConnectionSfera *Instance() { return AccessInstance(1); }

    // Sfera cannot be started on this system: false, the session stays as it is.
    bool Connect();
    bool IsConnected() const { return Application != nullptr; }
    void Disconnect() { Application.reset(); }

    // The session's application object; none unless one is put here.
    std::unique_ptr<TSferaApplication> Application;
};

// The weighing as the link needs it.
class TItemWeighingSubiekt
{
public:
    int WeighingId = 0;
    int StoreId = 0, ProductId = 0, CustomerId = 0, Dictionary4Id = 0;
    int SubiektStoreId = 0, SubiektProductId = 0, SubiektCustomerId = 0, SubiektDictionary4Id = 0;
    TDecimal EntryMass, ExitMass, Net; // kg
    QString WeighingNumber;
    int ReceiptType = 0, WeighingKind = 0;
    QString Driver, Plate;
    bool Dirt = false;
    TDecimal DirtPercent, DirtKg, NetWithoutDirt;
};

class TSubiektService
{
public:
    // Customers, products and stores for SyncCustomersAndStores.
    enum { SyncCustomers = 0, SyncProducts = 1, SyncStores = 2 };
    static constexpr const char *SyncPointKey = "SUBIEKT_TG_KLIENT_POBIERZ";

    explicit TSubiektService(TWeightOpt *Options = nullptr);

    bool PrepareWeighing(int WeighingId, TItemWeighingSubiekt &Item, QString &Error);
    bool CreateIssueDocument(const TItemWeighingSubiekt &Item, QString &Error, int PrintMode);
    bool CreateReceiptDocument(const TItemWeighingSubiekt &Item, QString &Error, int PrintMode);
    bool MarkWeighingSent(int WeighingId);
    // Copies the rows into the station in one transaction: all or nothing. Customers
    // only read those changed since the last successful copy.
    bool SyncCustomersAndStores(int Kind);

    // The document's notes: plate, driver and weighing number on three lines.
    static QString DocumentNotes(const TItemWeighingSubiekt &Item);

    // Where the copies read from: the main SQL Server connection (with the ERP
    // database settings of the station) unless another source is given.
    TSqlServerSource *Source = nullptr;
    // The message of a failed copy; a plain message box by default.
    std::function<void(const QString &)> OnError;
    // The time written as the records' change time; now by default.
    std::function<QDateTime()> Now;

private:
    bool createDocument(const TItemWeighingSubiekt &Item, QString &Error, int PrintMode, bool Receipt);
    TSqlServerSource *source();
    void tellError(const QString &Text);
    TWeightOpt *m_options;
};
