#pragma once
// Stored fiscal receipts of weighings: the receipt record and its lines, and the
// one change the station makes, marking a stored receipt deleted.

#include <QByteArray>
#include <QString>

#include <memory>
#include <vector>

class TFiscalLine
{
public:
    QByteArray Name;
    unsigned char Values1[16] = {};
    QByteArray Code;
    unsigned char Values2[20] = {};
    QString Texts[6];
    qint32 Value = 0;
};

class TFiscalReceipt
{
public:
    std::vector<std::unique_ptr<TFiscalLine>> Lines;
    qint32 Number = 0;
    // True when the database accepted the change.
    bool MarkDeleted(int ReceiptId);
};
