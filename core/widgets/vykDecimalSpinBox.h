#pragma once
// TDecimalSpinBox: the one editor of an exact amount, price or stored mass. It shows
// the station's decimal separator, takes a comma or a point as typed, never more
// decimals than it has, and gives its value as the exact decimal of its text (never
// a double's binary neighbour). Range and decimals follow the column it edits
// (SetColumn: NUMERIC(18,2) gives 2 decimals and up to 9999999999999999.99).
#include <QDoubleSpinBox>
#include <QLocale>

#include "core/decimal/Decimal.h"

// The locale of the station's number edits: its decimal separator, no grouping.
QLocale StationLocale();

class TDecimalSpinBox : public QDoubleSpinBox
{
    Q_OBJECT
public:
    explicit TDecimalSpinBox(QWidget *Parent = nullptr);
    // The value with the box's decimals, exactly.
    TDecimal DecimalValue() const;
    void SetDecimalValue(const TDecimal &Value);
    // Decimals and range of a NUMERIC(Precision, Scale) column; Negative allows values
    // below zero down to minus the same bound.
    void SetColumn(int Precision, int Scale, bool Negative = false);

protected:
    QString textFromValue(double Value) const override;
    double valueFromText(const QString &Text) const override;
    QValidator::State validate(QString &Text, int &Pos) const override;
};

// The exact value of a money or mass editor: a TDecimalSpinBox's own, else the box's
// double with its decimals.
TDecimal SpinDecimal(const QDoubleSpinBox *Box);

// Shows an exact value: a TDecimalSpinBox's own, else as the box's double.
void SetSpinDecimal(QDoubleSpinBox *Box, const TDecimal &Value);

// A mass editor's value in kilograms: its exact value times the kilograms of the unit
// it shows (1, or 1000 for Mg and t): 1,255 Mg is 1255 kg, never 1254.9999...
TDecimal SpinMassKg(const QDoubleSpinBox *Box, double KgPerUnit);
// Shows a mass in kilograms in the unit of the editor (divided by its kilograms, to
// the box's decimals).
void SetSpinMassKg(QDoubleSpinBox *Box, const TDecimal &Kg, double KgPerUnit);
