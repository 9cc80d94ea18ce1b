#pragma once
// The gate entry register window: the entries of a period (from the start of the
// first day to the end of the last), for one firm (a part of its name) or for all,
// in a grid; the same list as the printed register, previewed or printed. Opened by
// the main window's register action, modal; frees itself when closed.

#include <QDialog>

#include "exchange/modGuardSecurity.h"

class QAction;
class QDateEdit;
class QLabel;
class QLineEdit;
class QPushButton;
class QTableWidget;

class TFormRegistryEntry : public QDialog
{
    Q_OBJECT
public:
    TFormRegistryEntry(QWidget *Owner, TModuleGuardSecurity *Module);
    ~TFormRegistryEntry() override;

    QDateTime PeriodStart() const;
    QDateTime PeriodEnd() const;
    // Reads the list again for the period and firm.
    void AkcShowExecute();
    // The register laid out for the period and firm; false (told to the operator)
    // when the list or the template cannot be read.
    bool PrepareRegister(vykreport::TReport &Report, vykreport::TTableDataset &Rows);
    void AkcPreviewExecute();
    void AkcPrintExecute();

    QDateEdit *DTFrom = nullptr;
    QDateEdit *DTTo = nullptr;
    QLineEdit *EdtFirm = nullptr;
    QTableWidget *Grid = nullptr;
    QLabel *LblCount = nullptr;
    QAction *AkcShow = nullptr;
    QAction *AkcPreview = nullptr;
    QAction *AkcPrint = nullptr;
    QAction *AkcClose = nullptr;

private:
    TModuleGuardSecurity *m_module;
};

extern TFormRegistryEntry *FormRegistryEntry;
