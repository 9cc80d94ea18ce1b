#pragma once
// The gate log's data: vehicle passages through the yard gate, written by the
// gate controller and only read here (BRAMA_SELECT), for a period, a part of the
// plate and a passage type. One instance, created with the other data modules;
// main thread only.

#include <QDateTime>
#include <QObject>
#include <QTimer>

#include "core/vykDb.h"
#include "core/vykDbModel.h"

// The list's grid model: the query's fields plus the texts computed from them
// (KIERUNEK_STR, ROZPOZNANO_STR, OTWARCIE_RECZNE_STR, NR_SZLABANU_STR).
class TGateListModel : public TDbGridModel
{
    Q_OBJECT
public:
    using TDbGridModel::TDbGridModel;
    void SetGateColumns(const QStringList &Fields, const QStringList &Captions);
    QVariant data(const QModelIndex &Index, int Role = Qt::DisplayRole) const override;

    // The computed texts, by field name, for a row's values.
    static QString DirectionText(const TDbValue &Direction);
    static QString YesNoText(const TDbValue &Flag);
    static QString BarrierText(const TDbValue &Barrier);

private:
    QStringList m_gateFields;
};

class TModuleGate : public QObject
{
    Q_OBJECT
public:
    explicit TModuleGate(QObject *Owner = nullptr);
    ~TModuleGate() override;

    TDbTransaction *transGateList;
    TDbQuery *qGateList;
    TGateListModel *dsGateList;
    QTimer *tmrGateListScroll; // 300 ms after the last move, the photo follows

    // (Re)opens the list; an invalid date leaves that end open. A database error
    // leaves the list closed and rolls back, without a message.
    void OpenGateList(const QString &PlateText, int PassageType, const QDateTime &From, const QDateTime &To);
    void CloseGateList();

    // Grid columns in the window's order with their widths (0: the default width).
    static QStringList GridFields();
    static QList<int> GridWidths();
};

extern TModuleGate *ModuleGate;
