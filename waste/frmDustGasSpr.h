/*
 * Declares a main window that owns three tables over the vectors of one part, and three
 * modal-style editors that each change one line. The main window holds the part by reference and
 * passes lines to the editors by reference too, so the referenced data must outlive the window
 * using it. An editor writes to its line in OnOk, and the main window then stores that line and
 * rebuilds the table concerned.
 */
#pragma once
// The dust and gas emission part of an environmental-fee statement: two places of
// use, the emission sources (with the permit from the statement-document register),
// the emitted substances with their fees, and the fuels; each line edited in its own
// editor.
#include <QPointer>

#include "waste/EnvSprWidgets.h"
#include "waste/uWasteSprEnvPayment.h"

class QLabel;
class QLineEdit;
class QPlainTextEdit;
class TWeightOpt;

class TFormDustGasSpr : public TSprDialog
{
    Q_OBJECT
public:
    TFormDustGasSpr(QWidget *Owner, TWasteSprDustGas &Part, TWeightOpt *Options);
    ~TFormDustGasSpr() override;

    QLineEdit *edtPlaceAddress1 = nullptr, *edtPlaceCommunity1 = nullptr, *edtPlaceDistrict1 = nullptr;
    QLineEdit *edtPlaceAddress2 = nullptr, *edtPlaceCommunity2 = nullptr, *edtPlaceDistrict2 = nullptr;
    QLineEdit *edtEmission = nullptr;
    QLineEdit *edtEmissionSource = nullptr;
    // The rows of these tables carry indices into the vectors of m_part, so a table has to be
    // rebuilt after its vector changes.
    QTreeWidget *lvSourceLines = nullptr;
    QTreeWidget *lvDustLines = nullptr;
    QTreeWidget *lvFuelLines = nullptr;
    // Set by RefreshDustLines together with the substance table.
    QLabel *lblWastePaymentSum = nullptr;
    QPushButton *BitBtn5 = nullptr;

    void AkcPreviewExecute();

protected:
    bool OnOk() override;

private:
    void RefreshSourceLines();
    void RefreshDustLines();
    void RefreshFuelLines();
    void StoreHeader();
    // These templates are defined in the .cpp file, so they can be used just there.
    template <typename Line, typename Editor>
    void AddLine(std::vector<Line> &List, QPointer<Editor> &Global, void (TFormDustGasSpr::*Refresh)());
    template <typename Line, typename Editor>
    void EditLine(QTreeWidget *View, std::vector<Line> &List, QPointer<Editor> &Global,
                  void (TFormDustGasSpr::*Refresh)());
    template <typename Line>
    void DeleteLine(QTreeWidget *View, std::vector<Line> &List, void (TFormDustGasSpr::*Refresh)());
    // Changed during the session, not just on OK.
    TWasteSprDustGas &m_part;
    TWeightOpt *m_options;
};

class TFormWasteSprSourceLine : public TSprDialog
{
    Q_OBJECT
public:
    TFormWasteSprSourceLine(QWidget *Owner, TWasteSprDustGasSource &Source, TWeightOpt *Options);
    ~TFormWasteSprSourceLine() override;
    QLineEdit *edtAddress = nullptr;
    QLineEdit *edtInstallationKind = nullptr;
    TDecimalSpinBox *sePowerMW = nullptr;
    QLineEdit *edtProtectDevice = nullptr;
    QPlainTextEdit *memoDok = nullptr;
    TDecimalSpinBox *seMatUsed = nullptr;
    void actDokSelExecute();

protected:
    bool OnOk() override;

private:
    TWasteSprDustGasSource &m_source;
    // Working copy; it reaches m_source in OnOk.
    TWasteSprStoredDok m_doc; // the permit of the source
    TWeightOpt *m_options;
};

class TFormWasteSprDustLine : public TSprDialog
{
    Q_OBJECT
public:
    TFormWasteSprDustLine(QWidget *Owner, TWasteSprDustGasDust &Substance, TWeightOpt *Options);
    ~TFormWasteSprDustLine() override;
    QLineEdit *edtMaterial = nullptr;
    // Whole percents, although the line stores a decimal.
    QSpinBox *seEfficiency = nullptr;
    TDecimalSpinBox *seEmission = nullptr;
    TDecimalSpinBox *seEmissionValue = nullptr;
    TDecimalSpinBox *sePaymentOne = nullptr;

protected:
    bool OnOk() override;

private:
    // Refers to the copy or new line held by the main window's template method, not to the element
    // in the vector.
    TWasteSprDustGasDust &m_line;
};

class TFormWasteSprFuelLine : public TSprDialog
{
    Q_OBJECT
public:
    TFormWasteSprFuelLine(QWidget *Owner, TWasteSprDustGasFuel &Fuel, TWeightOpt *Options);
    ~TFormWasteSprFuelLine() override;
    QLineEdit *edtFuelName = nullptr;
    TDecimalSpinBox *seFuelUsed = nullptr;
    TDecimalSpinBox *seCaloricValue = nullptr;
    TDecimalSpinBox *seAshContent = nullptr;
    TDecimalSpinBox *seSulfurContent = nullptr;

protected:
    bool OnOk() override;

private:
    TWasteSprDustGasFuel &m_line;
};

// Cleared by QPointer when the window is destroyed.
extern QPointer<TFormDustGasSpr> FormDustGasSpr;
extern QPointer<TFormWasteSprSourceLine> FormWasteSprSourceLine;
extern QPointer<TFormWasteSprDustLine> FormWasteSprDustLine;
extern QPointer<TFormWasteSprFuelLine> FormWasteSprFuelLine;
